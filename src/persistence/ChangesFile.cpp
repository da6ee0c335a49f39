/*
 * Reads a scheduled-changes file whole and turns it, line by line, into CScheduledChange entries,
 * stopping at the first damaged line with a message naming the file and the line. Read only loads
 * the bytes and hands the text to Parse, so Parse can also take text that never was a file. Blank
 * and comment lines are skipped before any check. The header must be the first other line, and
 * each later line is split by CsvLine::Fields into exactly five fields.
 */
#include "ChangesFile.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "CsvLine.h"

namespace {

const char* const Header = "cycle,kind,name,key,value";

bool IsSkipped(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    // npos covers both an empty line and one of only blanks; "   # note" is skipped, but "x #
    // note" is not.
    return first == std::string::npos || line[first] == '#';
}

} // namespace

std::optional<std::vector<CScheduledChange>> CChangesFile::Read(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    // The text is read before the open check; a stream that failed to open gives an empty range,
    // and is_open then reports it.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        error = "cannot read the changes file " + path;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<std::vector<CScheduledChange>> CChangesFile::Parse(const std::string& text, const std::string& path,
                                                                 std::string& error)
{
    std::vector<CScheduledChange> changes;
    std::istringstream lines(text);
    std::string line;
    bool headerSeen = false;
    // number counts every line, skipped ones too, so a message points at the line as it stands in
    // the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Drops the carriage return of a CRLF line end, so such a header still equals Header.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsSkipped(line)) continue;
        const std::string where = path + " line " + std::to_string(number);
        if (!headerSeen) {
            if (line != Header) {
                error = where + ": the first line must be the header " + Header;
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        const std::optional<std::vector<std::string>> fields = CsvLine::Fields(line);
        if (!fields || fields->size() != 5) {
            error = where + ": not five fields cycle,kind,name,key,value";
            return std::nullopt;
        }
        const std::vector<std::string>& f = *fields;
        const std::optional<std::int32_t> cycle = CScheduledChange::ParseCycle(f[0]);
        if (!cycle) {
            error = where + ": the cycle \"" + f[0] + "\" is not a whole number from 0";
            return std::nullopt;
        }
        // The value f[4] may be empty; only the kind, the name and the key must hold text.
        if (f[1].empty() || f[2].empty() || f[3].empty()) {
            error = where + ": the kind, name and key must not be empty";
            return std::nullopt;
        }
        // where is kept in the change, so later messages can name its line.
        changes.push_back(CScheduledChange{*cycle, CFieldPath{f[1], f[2], f[3]}, f[4], where});
    }
    // A file of only blanks and comments is refused, while a header with no changes under it gives
    // an empty vector.
    if (!headerSeen) {
        error = path + ": no header " + Header + " (an empty changes file)";
        return std::nullopt;
    }
    return changes;
}
