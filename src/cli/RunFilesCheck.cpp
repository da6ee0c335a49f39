/*
 * Decides before a run writes anything whether its files may go where the options put them, and
 * returns a line for the user when not. With --results the base is checked in order: it must not
 * name a folder. None of its files may be a link or the model. Existing files need --overwrite.
 * Without --results only the default results folder is checked for being a link.
 */
#include "RunFilesCheck.h"

#include <filesystem>
#include <system_error>

#include "FileIdentity.h"
#include "RunFileNames.h"

namespace fs = std::filesystem;

namespace RunFilesCheck {

namespace {

const char* const Prefix = "outbrax-cli: ";

bool IsLink(const std::string& path)
{
    std::error_code ec;
    // A missing path, or one whose status cannot be read, is not a link.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// A base whose last part is empty, "." or "..": its files would be hidden
// files in that folder (".log") or beside it ("..log").
bool NamesAFolder(const std::string& base)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole base is taken:
    // "out/" gives "" and "run" gives "run".
    const std::string last = base.substr(base.rfind('/') + 1);
    return last.empty() || last == "." || last == "..";
}

std::string LinkRefusal(const std::string& path)
{
    return Prefix + path + " is a symbolic link; a run's files are never written through links";
}

std::optional<std::string> RefusalOfBase(const std::string& modelPath, const std::string& base, bool overwrite)
{
    if (NamesAFolder(base)) {
        return Prefix + std::string("--results ") + base +
               " names a folder; give the base name of the run's files, such as " +
               (base.empty() || base.back() == '/' ? base : base + "/") + "run";
    }
    const std::vector<std::string> paths = RunFilePaths(base);
    for (const std::string& path : paths) {
        if (IsLink(path)) return LinkRefusal(path);
    }
    // Links are all refused before identities are compared, so a link to the model gets the link
    // message.
    for (const std::string& path : paths) {
        if (FileIdentity::Same(modelPath, path)) {
            return Prefix + path + " is the model being run; give --results another name";
        }
    }
    // Only the check for existing files gives way to --overwrite.
    if (overwrite) return std::nullopt;
    const std::optional<std::string> existing = ExistingRunFile(base);
    if (!existing) return std::nullopt;
    return Prefix + *existing + " exists; give --overwrite to replace the run files of " + base;
}

} // namespace

std::optional<std::string> Refusal(const std::string& modelPath, const CRunSession::Setup& setup)
{
    if (setup.ResultsBase) return RefusalOfBase(modelPath, *setup.ResultsBase, setup.Overwrite);
    const std::optional<std::string> folder = ModelResultsFolder(modelPath);
    if (folder && IsLink(*folder)) return LinkRefusal(*folder) + " (give --results to write them elsewhere)";
    return std::nullopt;
}

} // namespace RunFilesCheck
