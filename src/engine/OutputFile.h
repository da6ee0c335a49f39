#pragma once
// A file that a run writes from start to end through a buffer: its log or
// its results. Closed when destroyed.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class COutputFile {
public:
    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Closes the file if open, then opens path: emptied (replacing a file of
    // that name) or to append to what it holds.
    enum class Mode { Replace, Append };
    bool Open(const std::string& path, Mode mode);
    // false when the file is not open or the bytes could not be written.
    bool Write(std::string_view bytes);
    // Writes out what is buffered; false when that failed.
    bool Flush();
    // Closes the file when open; false when what was buffered could not be written.
    bool Close();
    bool IsOpen() const { return File != nullptr; }

private:
    std::FILE* File = nullptr;
};
