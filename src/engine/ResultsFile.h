#pragma once
// The results file of a run (".rpx"): a header naming the configuration,
// then for each display cycle a cycle line and one line per area with that
// area's newest totals:
//
//   Cycle 
//   Area-Name, Living-Population, Incubating, Prodrome, Manifestation, Chronic, Disease-Dead, Immune, Removed; 
//   (empty line)
//   ************************************************************
//   Configuration=Base
//   0; 
//   Northtown, 100, 3, 0, 0, 0, 2, 1, 0; 
//
// Lines end with a single line feed. Area names hold no commas or
// semicolons, so a line with a comma before its semicolon is an area line
// and one with a semicolon and no comma is a cycle line.

#include <string>
#include <vector>

#include "OutputFile.h"

class CAreaRun;
class CRunConfiguration;

class CResultsFile {
public:
    // Closes the file if open, then creates path empty (replacing a file of
    // that name). The path is kept either way.
    bool Create(const std::string& path);
    // Appends the text of ResultsText when the configuration's WriteFiles is
    // on; false when the file is not open or the text could not be written.
    bool WriteResults(const CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems, int cycle);
    bool Flush() { return File.Flush(); }
    // Closes the file when open; false when what was buffered could not be written.
    bool Close() { return File.Close(); }
    bool IsOpen() const { return File.IsOpen(); }
    const std::string& Path() const { return ResultsPath; }
    // Why the file could not be created or written, in the system's words;
    // empty when nothing failed.
    std::string ErrorText() const { return File.ErrorText(); }

    // What one display cycle adds to the file: the header when cycle is 0;
    // then, unless there are no area items, the cycle line and one line per
    // resolved area item (a non-null entry of areaItems) from its area's
    // newest totals (all counts 0 when it has none).
    static std::string ResultsText(const CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems,
                                   int cycle);

private:
    COutputFile File;
    std::string ResultsPath;
};
