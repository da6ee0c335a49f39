#pragma once
// Where the files of a run go and what they are called.
//
// A run proposes one base name for its files: the model's folder, then
// "Results", then the model's file name without its extension, then "-",
// the configuration's name and the run's start time in UTC, for example
//   /home/me/models/Results/town-Base_GMT-Feb_01_06_09_05_03
// The log is the base name with ".log" appended; the results file is the log
// path with its extension replaced by ".rpx"; the snapshot, by ".snap".
//
// The model's and the configuration's names are made safe first: a name
// becomes part of one file name in the Results folder, never a path. They
// are shortened, when they must, so that the name fits the system's limit
// on a file name (255 bytes) with any "-N" numbering and the ".snap"
// extension, each cut between whole UTF-8 characters.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A name as part of a file name: "/", zero bytes and other control
// characters become "_", and a name made only of dots becomes as many "_",
// so that it can neither name a folder nor climb out of one.
std::string FileNamePart(std::string_view name);

// The "_GMT-%b_%d_%y_%H_%M_%S" stamp of a time in UTC, with the English
// month abbreviation whatever the locale: "_GMT-Feb_01_06_09_05_03".
std::string RunTimeStamp(std::time_t time);

// The proposed base name of a run of the named configuration of the model
// saved at modelPath, started at startTime. None when the model's path has
// no folder (no "/" after its first character) or its file name has no
// extension dot after the first character.
std::optional<std::string> RunBaseName(const std::string& modelPath, const std::string& configurationName,
                                       std::time_t startTime);

// How many numbered names are tried to find a free one.
constexpr int MaxNumberedNames = 10000;

// The first bytes of text, at most the given number, without cutting a
// UTF-8 character in two.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t bytes);

// The base name of the number'th try to find a free name: the base name
// itself for 1, followed by "-" and the number from 2 on.
std::string NumberedBaseName(const std::string& baseName, int number);

// The three files of a run: its log, results and snapshot.
std::vector<std::string> RunFilePaths(const std::string& baseName);

// The first of the run's three files that exists already (a link counts,
// even when it points nowhere); none when the name is free.
std::optional<std::string> ExistingRunFile(const std::string& baseName);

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
