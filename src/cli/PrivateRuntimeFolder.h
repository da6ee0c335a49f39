#pragma once
// A runtime folder of the process's own for the libraries that want one:
// when XDG_RUNTIME_DIR is not set, Qt warns about it on stderr as it
// starts and falls back to a shared folder. While this lives, a new empty
// folder that only the user may enter is made, named in XDG_RUNTIME_DIR,
// and removed with whatever was put in it at the end. When the variable is
// set already, nothing is done.

#include <string>

class CPrivateRuntimeFolder {
public:
    CPrivateRuntimeFolder();
    ~CPrivateRuntimeFolder();
    CPrivateRuntimeFolder(const CPrivateRuntimeFolder&) = delete;
    CPrivateRuntimeFolder& operator=(const CPrivateRuntimeFolder&) = delete;

private:
    std::string Folder; // empty when none was made
};
