/*
 * Bool is tested before str and before the str() fallback, since str(True) would give "True"
 * rather than "1".
 */
#include "PythonText.h"

namespace PythonText {

std::string ValueText(pybind11::handle value)
{
    if (pybind11::isinstance<pybind11::bool_>(value)) return value.cast<bool>() ? "1" : "0";
    if (pybind11::isinstance<pybind11::str>(value)) return value.cast<std::string>();
    return pybind11::str(value).cast<std::string>();
}

} // namespace PythonText
