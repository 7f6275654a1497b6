// Loaded into quartaplot-cli by a test (LD_PRELOAD): the file system seems to
// have no unnamed files (O_TMPFILE), so that a save makes a hidden one, and
// the program is stopped with SIGTERM at its first write into it.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>

namespace
{

int Hidden = -1;

int Open(const char* Name, const char* Path, int Flags, va_list Arguments)
{
    const mode_t mode = (Flags & O_CREAT) || (Flags & O_TMPFILE) == O_TMPFILE ? va_arg(Arguments, mode_t) : 0;
    if ((Flags & O_TMPFILE) == O_TMPFILE)
    {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, Name));
    const int fd = real(Path, Flags, mode);
    if (fd >= 0 && std::strstr(Path, "/.quartaplot-"))
        Hidden = fd;
    return fd;
}

} // namespace

extern "C" int open(const char* Path, int Flags, ...)
{
    va_list arguments;
    va_start(arguments, Flags);
    const int fd = Open("open", Path, Flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open64(const char* Path, int Flags, ...)
{
    va_list arguments;
    va_start(arguments, Flags);
    const int fd = Open("open64", Path, Flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" ssize_t write(int Fd, const void* Bytes, size_t Count)
{
    if (Fd == Hidden)
        std::raise(SIGTERM);
    const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    return real(Fd, Bytes, Count);
}
