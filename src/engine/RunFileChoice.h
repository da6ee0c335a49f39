#pragma once
// The base name a run's files get, as whoever drives the run chose it, and
// what happens when files of that name exist already.

#include <string>
#include <utility>

enum class RunFileReuse {
    // The user agreed to replace them (the desktop's file dialog asks).
    Replace,
    // The run is refused.
    Refuse,
    // The next free name is used: the base name followed by "-2", "-3", ...
    NextFree,
};

struct CRunFileChoice {
    // A name given alone was confirmed by the user, replacing what is there.
    explicit CRunFileChoice(std::string base, RunFileReuse reuse = RunFileReuse::Replace)
        : Base(std::move(base)), Reuse(reuse)
    {
    }

    std::string Base;
    RunFileReuse Reuse;
    // The folder of Base, and those above it, may be made when missing (a
    // name given on the command line). Otherwise only the model's own
    // results folder is made, and only when Base lies in it. Folders made
    // for a log that still cannot be created are removed again.
    bool MakeFolders = false;
};
