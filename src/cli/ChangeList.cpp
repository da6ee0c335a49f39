/*
 * Collects scheduled changes in command-line order; Add parses one change for --change, or reads a
 * changes file and appends all its changes after those already held.
 */
#include "ChangeList.h"

#include "ChangesFile.h"

bool CChangeList::IsChangeOption(const std::string& option) { return option == "--change" || option == "--changes"; }

bool CChangeList::Add(const std::string& option, const std::string& value, std::string& error)
{
    if (option == "--change") {
        std::optional<CScheduledChange> change = CScheduledChange::Parse(value, "--change " + value, error);
        if (!change) return false;
        List.push_back(std::move(*change));
        return true;
    }
    // Any option other than --change is read as a changes file, so callers check IsChangeOption
    // first; on failure nothing is appended.
    std::optional<std::vector<CScheduledChange>> read = CChangesFile::Read(value, error);
    if (!read) return false;
    List.insert(List.end(), read->begin(), read->end());
    return true;
}
