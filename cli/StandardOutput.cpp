#include "cli/StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

void WriteStandardOutput(std::string_view Bytes)
{
    const auto fail = [] { throw std::runtime_error(std::string("standard output: ") + std::strerror(errno)); };
    while (!Bytes.empty())
    {
        const ssize_t written = write(STDOUT_FILENO, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail();
        Bytes.remove_prefix(std::size_t(written));
    }
    // A file on some file systems (NFS) reports its write errors only here.
    if (close(STDOUT_FILENO) != 0)
        fail();
}
