#pragma once
// Where the files of a run go and what they are called.
//
// A run proposes one base name for its files: the model's folder, then
// "Results", then the model's file name without its extension, then "-",
// the configuration's name and the run's start time in UTC, for example
//   /home/me/models/Results/town-Base_GMT-Feb_01_06_09_05_03
// The log is the base name with ".log" appended; the results file is the log
// path with its extension replaced by ".rpx"; the snapshot, by ".snap".

#include <ctime>
#include <optional>
#include <string>

// The "_GMT-%b_%d_%y_%H_%M_%S" stamp of a time in UTC, with the English
// month abbreviation whatever the locale: "_GMT-Feb_01_06_09_05_03".
std::string RunTimeStamp(std::time_t time);

// The proposed base name of a run of the named configuration of the model
// saved at modelPath, started at startTime. None when the model's path has
// no folder (no "/" after its first character) or its file name has no
// extension dot after the first character.
std::optional<std::string> RunBaseName(const std::string& modelPath, const std::string& configurationName,
                                       std::time_t startTime);

// The model's own results folder: the model's folder followed by
// "/Results". None when the path has no folder, as for RunBaseName.
std::optional<std::string> ModelResultsFolder(const std::string& modelPath);

// The folder part of a path: what comes before its last "/" ("/" itself
// for a file in the root folder); empty when the path has no "/".
std::string FolderOf(const std::string& path);

// The log path of a base name: the base name followed by ".log".
std::string LogPathOf(const std::string& baseName);

// The results path of a log path: the path cut at its last dot, then
// ".rpx". None when the last dot is the first character or there is none.
std::optional<std::string> ResultsPathFromLogPath(const std::string& logPath);
