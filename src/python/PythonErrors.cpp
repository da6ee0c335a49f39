/*
 * OSError is set through the C API and carried out by error_already_set; ValueError uses
 * pybind11's value_error.
 */
#include "PythonErrors.h"

#include <pybind11/pybind11.h>

namespace PythonErrors {

void RaiseOSError(const std::string& message)
{
    PyErr_SetString(PyExc_OSError, message.c_str());
    throw pybind11::error_already_set();
}

void RaiseValueError(const std::string& message) { throw pybind11::value_error(message); }

} // namespace PythonErrors
