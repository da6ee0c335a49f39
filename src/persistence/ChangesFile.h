#pragma once
// A file of scheduled changes: comma-separated values under the header
// `cycle,kind,name,key,value`, one change a line; a field may be quoted
// with double quotes (a doubled quote inside stands for one). Blank lines
// and lines whose first character other than a blank is `#` are skipped.

#include <optional>
#include <string>
#include <vector>

#include "ScheduledChange.h"

class CChangesFile {
public:
    // The changes in the file's order; none, with why in error (naming the
    // file and the line), when it cannot be read or a line is damaged.
    static std::optional<std::vector<CScheduledChange>> Read(const std::string& path, std::string& error);
    // The same for the text of such a file, named path in messages.
    static std::optional<std::vector<CScheduledChange>> Parse(const std::string& text, const std::string& path,
                                                              std::string& error);
};
