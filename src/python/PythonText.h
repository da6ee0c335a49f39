#pragma once
// How the module reads a value given from Python as the text that a model
// file or a command line would hold.

#include <string>

#include <pybind11/pybind11.h>

namespace PythonText {

// The text of a value: a string as it is, True and False as 1 and 0 (as a
// flag is written), anything else as str() gives it (so 0.25 is "0.25").
std::string ValueText(pybind11::handle value);

} // namespace PythonText
