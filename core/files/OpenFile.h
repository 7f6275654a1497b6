#pragma once

#include <unistd.h>

namespace Core
{

// An open file (its descriptor, or -1), closed with its scope. For files
// only read, or written and synced before the scope ends: what closing
// says then no longer matters.
struct TOpenFile
{
    explicit TOpenFile(int Descriptor) : Fd(Descriptor) {}
    const int Fd;
    ~TOpenFile()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
};

} // namespace Core
