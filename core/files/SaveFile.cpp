#include "core/files/SaveFile.h"

#include "core/errors/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace Core
{

namespace
{

// The name of a file that a save made visible before it is complete (only
// where the file system has no unnamed files), for RemoveUnfinishedSave.
char Unfinished[PATH_MAX];
volatile std::sig_atomic_t HasUnfinished = 0;

std::string FolderOf(const std::string& Path)
{
    const auto slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string Joined(const std::string& Folder, std::string_view Name)
{
    return Folder == "/" ? "/" + std::string(Name) : Folder + "/" + std::string(Name);
}

// The file that FileName names once its links are followed, as an absolute
// path without links; the file itself may not exist yet. Resolved here
// rather than by the kernel because the file is replaced by a rename, which
// does not follow a link at its end, and because the kernel's rule for
// sticky folders (fs.protected_symlinks) may be off: here it holds for the
// link at every part of the path. In a sticky, world-writable folder such as
// /tmp, a link owned neither by this user nor by the folder's owner is not
// followed.
std::string FollowLinks(const std::string& FileName)
{
    constexpr int MaxLinks = 40; // the kernel's own limit
    int links = 0;
    std::string resolved = "/";
    std::string rest = FileName;
    if (!FileName.starts_with('/'))
    {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            throw TFileCreateError(FileName, errno);
        resolved = cwd;
    }
    while (!rest.empty())
    {
        const std::size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
        {
            resolved = FolderOf(resolved);
            continue;
        }
        const std::string path = Joined(resolved, part);
        struct stat link;
        if (lstat(path.c_str(), &link) != 0)
        {
            // The file to be made may be new; a folder on the way may not.
            if (errno == ENOENT && rest.find_first_not_of('/') == std::string::npos)
                return path;
            throw TFileCreateError(FileName, errno);
        }
        if (!S_ISLNK(link.st_mode))
        {
            resolved = path;
            continue;
        }
        struct stat folder;
        if (stat(resolved.c_str(), &folder) != 0)
            throw TFileCreateError(FileName, errno);
        const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
        if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid)
            throw TFileCreateError(FileName, EACCES);
        if (++links > MaxLinks)
            throw TFileCreateError(FileName, ELOOP);
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || length == ssize_t(sizeof target))
            throw TFileCreateError(FileName, length < 0 ? errno : ENAMETOOLONG);
        const std::string_view next(target, std::size_t(length));
        rest = rest.empty() ? std::string(next) : std::string(next) + "/" + rest;
        if (next.starts_with('/'))
            resolved = "/";
    }
    return resolved;
}

// Another name in Folder for a new file, one that no file has yet.
std::string RandomName(const std::string& Folder)
{
    static std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", unsigned(random()));
    return Folder + "/.quartaplot-" + suffix;
}

// Marks Name as the file to remove if the program is stopped before the save
// ends; an empty Name unmarks it.
void MarkUnfinished(const std::string& Name)
{
    HasUnfinished = 0;
    if (Name.empty() || Name.size() >= sizeof Unfinished)
        return;
    std::memcpy(Unfinished, Name.c_str(), Name.size() + 1);
    HasUnfinished = 1;
}

// A new file in Folder for the save, created with the permissions that the
// user's umask leaves of 0666: an unnamed one where the file system has them,
// so that nothing is left behind whatever stops the program; else a hidden
// one with a name of its own (Name), marked as unfinished.
int CreateIn(const std::string& Folder, std::string& Name)
{
    Name.clear();
    const int fd = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        Name = RandomName(Folder);
        MarkUnfinished(Name);
        const int named = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (named >= 0 || errno != EEXIST)
        {
            if (named < 0)
                MarkUnfinished({});
            return named;
        }
    }
    MarkUnfinished({});
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file Fd a hidden name (Name) in Folder, marked as
// unfinished, so that a rename can put it in place.
bool NameHidden(int Fd, const std::string& Folder, std::string& Name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(Fd);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        Name = RandomName(Folder);
        MarkUnfinished(Name);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    Name.clear();
    MarkUnfinished({});
    errno = error;
    return false;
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

// A device or a FIFO that the user names (/dev/stdout, /dev/null) takes the
// bytes as they come: it cannot be replaced. The name is opened as the user
// gave it, since links such as /dev/stdout lead where no path goes (a pipe),
// and without waiting for a FIFO's reader.
void WriteToDevice(const std::string& FileName, const std::function<void(const TByteSink&)>& Produce)
{
    const int fd = open(FileName.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw TFileCreateError(FileName, errno);
    int error = 0;
    struct stat device;
    if (fstat(fd, &device) != 0)
        error = errno;
    else if (!S_ISCHR(device.st_mode) && !S_ISFIFO(device.st_mode))
        error = NotRegularFile; // it changed since it was looked at
    else if (fcntl(fd, F_SETFL, 0) != 0)
        error = errno;
    try
    {
        Produce([&](std::string_view Piece) {
            if (!error && !WriteAll(fd, Piece))
                error = errno;
        });
    }
    catch (...)
    {
        close(fd);
        throw;
    }
    if (close(fd) != 0 && !error)
        error = errno;
    if (error)
        throw TFileCreateError(FileName, error);
}

} // namespace

void RemoveUnfinishedSave() noexcept
{
    if (HasUnfinished)
        unlink(Unfinished);
}

void SaveFile(const std::string& FileName, std::string_view Bytes)
{
    SaveFile(FileName, [&](const TByteSink& Write) { Write(Bytes); });
}

void SaveFile(const std::string& FileName, const std::function<void(const TByteSink&)>& Produce)
{
    struct stat named;
    if (stat(FileName.c_str(), &named) == 0 && (S_ISCHR(named.st_mode) || S_ISFIFO(named.st_mode)))
        return WriteToDevice(FileName, Produce);
    const std::string target = FollowLinks(FileName);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw TFileCreateError(FileName, S_ISDIR(old.st_mode) ? EISDIR : NotRegularFile);
    if (exists && access(target.c_str(), W_OK) != 0)
        throw TFileCreateError(FileName, errno);

    std::string name;
    const int fd = CreateIn(FolderOf(target), name);
    if (fd < 0)
        throw TFileCreateError(FileName, errno);
    // A full disk shows in a write, in the sync or in the close; only a
    // file that passed all three replaces the old one.
    int error = 0;
    const auto failed = [&](bool Failed) {
        if (Failed && !error)
            error = errno;
        return Failed;
    };
    try
    {
        Produce([&](std::string_view Piece) {
            if (!error)
                failed(!WriteAll(fd, Piece));
        });
    }
    catch (...)
    {
        close(fd);
        if (!name.empty())
            unlink(name.c_str());
        MarkUnfinished({});
        throw;
    }
    // The old file's permissions, but not its set-user-ID, set-group-ID and
    // sticky bits: the new file is this user's, not the old owner's.
    if (exists)
        failed(fchmod(fd, old.st_mode & 0777) != 0);
    failed(fsync(fd) != 0);
    if (!error && name.empty())
        failed(!NameHidden(fd, FolderOf(target), name));
    failed(close(fd) != 0);
    if (!error)
        failed(rename(name.c_str(), target.c_str()) != 0);
    if (error && !name.empty())
        unlink(name.c_str());
    MarkUnfinished({});
    if (error)
        throw TFileCreateError(FileName, error);
}

} // namespace Core
