#pragma once
// What `outbrax-cli run` checks before a run may write its files, so that a
// run refused for where its files would go leaves everything as it was:
//   - a --results name must name files, not a folder ("out/", "out/.", "..");
//   - none of the run's files may be a symbolic link, and a default Results
//     folder beside the model may not be one either: a run's files are
//     never written through a link, with or without --overwrite (a folder
//     named in --results is the user's own choice and may be a link);
//   - none of the run's files may be the model being run, even with
//     --overwrite;
//   - files of a name given exist only when --overwrite replaces them.

#include <optional>
#include <string>

#include "RunSession.h"

namespace RunFilesCheck {

// Why the run of the model at modelPath (absolute) may not write its files
// as the options say, as a line for the user; none when it may.
std::optional<std::string> Refusal(const std::string& modelPath, const CRunSession::Setup& setup);

} // namespace RunFilesCheck
