#pragma once
// A file that a run writes from start to end through a buffer: its log or
// its results. Closed when destroyed.
//
// Every failure is kept: the first one the system reports (while opening,
// writing out the buffer or closing) stays as Error() until the next Open,
// and from then on nothing more is written, so the file keeps what could be
// written before it.
//
// A file is never opened through a symbolic link: a link of the name fails
// the opening, in every mode, before anything is emptied.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CWriteBehind;

class COutputFile {
public:
    COutputFile();
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Replace: created or emptied. Append: an existing file, written at its
    // end. CreateNew: created, failing (with EEXIST) when the name is
    // taken, even by a dangling link; the way to claim a name atomically.
    enum class Mode { Replace, Append, CreateNew };
    // Closes the file if open, then opens path as mode says.
    bool Open(const std::string& path, Mode mode);
    // false when the file is not open, has failed before, or the bytes
    // could not be written.
    bool Write(std::string_view bytes);
    // Writes out what is buffered; false when that failed or failed before.
    bool Flush();
    // Closes the file when open; false when what was buffered could not be
    // written, the system reported a failure on closing, or a write had
    // failed before.
    bool Close();
    bool IsOpen() const { return Descriptor >= 0; }
    // From now on, full buffers are written by a thread of their own while
    // the caller goes on (for this file and any it is opened on later).
    // The bytes are the same; a failure shows at a later Write, Flush or
    // Close instead of the one that filled the buffer.
    void WriteBehind();

    // The system's error number of the first failure since Open; 0 when none.
    int Error() const { return FirstError; }
    // The system's text for Error(), or that the name is a symbolic link;
    // empty when there was none.
    std::string ErrorText() const;

private:
    bool WriteOut(std::string_view bytes);
    bool Fail(int error);
    // Waits for the buffer the writing thread has in hand, if any.
    bool WaitForWriteBehind();

    int Descriptor = -1;
    int FirstError = 0;
    bool NameIsLink = false;
    std::string Buffer;
    bool BehindWanted = false;
    std::unique_ptr<CWriteBehind> Behind;
};
