// Loaded into a program by a test (LD_PRELOAD) to meet a save with faults
// that a real machine has only now and then, as the environment asks:
//   QUARTAPLOT_FAULT_NO_UNNAMED  the file system seems to have no unnamed
//                                files (O_TMPFILE)
//   QUARTAPLOT_FAULT_FILE=TEXT   the files whose path holds TEXT are watched
//   QUARTAPLOT_FAULT_STOP        at the first write into a watched file,
//                                SIGTERM, after "mode NNNN" of the file on
//                                standard error
//   QUARTAPLOT_FAULT_FAIL=N      the N-th write into watched files fails
//                                (EIO); "N-": that one and every later one

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int MaxFds = 1024;
bool Watched[MaxFds];
int Writes = 0;

bool Watching(int Fd) { return Fd >= 0 && Fd < MaxFds && Watched[Fd]; }

int Open(const char* Name, const char* Path, int Flags, va_list Arguments)
{
    const mode_t mode = (Flags & O_CREAT) || (Flags & O_TMPFILE) == O_TMPFILE ? va_arg(Arguments, mode_t) : 0;
    if ((Flags & O_TMPFILE) == O_TMPFILE && std::getenv("QUARTAPLOT_FAULT_NO_UNNAMED"))
    {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, Name));
    const int fd = real(Path, Flags, mode);
    const char* watched = std::getenv("QUARTAPLOT_FAULT_FILE");
    if (fd >= 0 && fd < MaxFds)
        Watched[fd] = watched && std::strstr(Path, watched);
    return fd;
}

// Whether this write into Fd is to fail; it may stop the program instead.
bool Fails(int Fd)
{
    if (!Watching(Fd))
        return false;
    static bool stopped = false;
    if (!stopped && std::getenv("QUARTAPLOT_FAULT_STOP"))
    {
        stopped = true;
        struct stat file;
        fstat(Fd, &file);
        std::fprintf(stderr, "mode %04o\n", unsigned(file.st_mode & 07777));
        std::raise(SIGTERM);
    }
    const char* fail = std::getenv("QUARTAPLOT_FAULT_FAIL");
    if (!fail)
        return false;
    const int from = std::atoi(fail);
    ++Writes;
    if (Writes == from || (Writes > from && std::strchr(fail, '-')))
    {
        errno = EIO;
        return true;
    }
    return false;
}

template <class TFunction>
TFunction* Real(const char* Name)
{
    return reinterpret_cast<TFunction*>(dlsym(RTLD_NEXT, Name));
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
    return Fails(Fd) ? -1 : Real<ssize_t(int, const void*, size_t)>("write")(Fd, Bytes, Count);
}

extern "C" ssize_t pwrite(int Fd, const void* Bytes, size_t Count, off_t At)
{
    return Fails(Fd) ? -1 : Real<ssize_t(int, const void*, size_t, off_t)>("pwrite")(Fd, Bytes, Count, At);
}

extern "C" ssize_t pwrite64(int Fd, const void* Bytes, size_t Count, off64_t At)
{
    return Fails(Fd) ? -1 : Real<ssize_t(int, const void*, size_t, off64_t)>("pwrite64")(Fd, Bytes, Count, At);
}
