#include "framework/SaveFile.h"

#include "framework/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

namespace Core
{

namespace
{

std::string FolderOf(const std::string& Path)
{
    const auto slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

// The file that FileName names once its links are followed; it may not
// exist yet. Resolved here rather than by the kernel's open because the
// file is replaced by a rename, which does not follow links; the kernel's
// rule for sticky folders is applied at every link.
std::string FollowLinks(const std::string& FileName)
{
    constexpr int MaxLinks = 40; // the kernel's own limit
    std::string path = FileName;
    for (int links = 0; links <= MaxLinks; ++links)
    {
        struct stat link;
        if (lstat(path.c_str(), &link) != 0)
        {
            if (errno == ENOENT)
                return path;
            throw TFileCreateError(FileName);
        }
        if (!S_ISLNK(link.st_mode))
            return path;
        const std::string folder = FolderOf(path);
        struct stat dir;
        if (stat(folder.c_str(), &dir) != 0)
            throw TFileCreateError(FileName);
        const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        if (shared && link.st_uid != geteuid() && link.st_uid != dir.st_uid)
            throw TFileCreateError(FileName);
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || length == ssize_t(sizeof target))
            throw TFileCreateError(FileName);
        const std::string next(target, std::size_t(length));
        path = next.starts_with('/') ? next : folder + "/" + next;
    }
    throw TFileCreateError(FileName); // a loop
}

// A new, empty file in Folder with a name of its own, created with the
// permissions that the user's umask leaves of Mode.
int CreateBeside(const std::string& Folder, mode_t Mode, std::string& Name)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", unsigned(random()));
        Name = Folder + "/.quartaplot-" + suffix;
        const int fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int Fd, std::string_view Bytes)
{
    while (!Bytes.empty())
    {
        const ssize_t written = write(Fd, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        Bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

void SaveFile(const std::string& FileName, std::string_view Bytes)
{
    SaveFile(FileName, [&](const TByteSink& Write) { Write(Bytes); });
}

void SaveFile(const std::string& FileName, const std::function<void(const TByteSink&)>& Produce)
{
    const std::string target = FollowLinks(FileName);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0))
        throw TFileCreateError(FileName);

    std::string temporary;
    const int fd = CreateBeside(FolderOf(target), 0666, temporary);
    if (fd < 0)
        throw TFileCreateError(FileName);
    // A full disk shows in a write, in the sync or in the close; only a
    // file that passed all three replaces the old one.
    bool whole = true;
    try
    {
        Produce([&](std::string_view Piece) { whole = whole && WriteAll(fd, Piece); });
    }
    catch (...)
    {
        close(fd);
        unlink(temporary.c_str());
        throw;
    }
    bool written = whole && (!exists || fchmod(fd, old.st_mode & 07777) == 0) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0)
    {
        unlink(temporary.c_str());
        throw TFileCreateError(FileName);
    }
}

} // namespace Core
