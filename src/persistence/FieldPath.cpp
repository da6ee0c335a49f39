/*
 * Splits KIND:NAME:KEY text into a CFieldPath.
 */
#include "FieldPath.h"

std::optional<CFieldPath> CFieldPath::Parse(const std::string& text)
{
    const std::size_t first = text.find(':');
    const std::size_t last = text.rfind(':');
    // first == last means a single colon. "Disease:Flu:a:b" gives the name "Flu:a" and the key
    // "b".
    if (first == std::string::npos || first == last) return std::nullopt;
    CFieldPath path{text.substr(0, first), text.substr(first + 1, last - first - 1), text.substr(last + 1)};
    if (path.Kind.empty() || path.Name.empty() || path.Key.empty()) return std::nullopt;
    return path;
}
