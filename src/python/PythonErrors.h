#pragma once
// Raising Python's own exceptions from the module's C++ code, with the
// project's messages as their text.

#include <string>

namespace PythonErrors {

// Raises OSError with the message (for files that cannot be read or written).
[[noreturn]] void RaiseOSError(const std::string& message);
// Raises ValueError with the message (for names and values refused).
[[noreturn]] void RaiseValueError(const std::string& message);

} // namespace PythonErrors
