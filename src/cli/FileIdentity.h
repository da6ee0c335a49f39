#pragma once
// Whether two paths name one file, however they are spelt: through links,
// with "./" or "..", or as hard links of one another.

#include <string>

namespace FileIdentity {

// True when a and b are one file: the same device and inode when both
// exist, else the same path once made absolute, normalised and its
// existing links resolved.
bool Same(const std::string& a, const std::string& b);

} // namespace FileIdentity
