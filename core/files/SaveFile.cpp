#include "core/files/SaveFile.h"

#include "core/errors/Errors.h"
#include "core/files/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace Core
{

namespace
{

// The name of a file that a save made visible before it is complete (only
// where the file system has no unnamed files), for the signal handler.
char Unfinished[PATH_MAX];
volatile std::sig_atomic_t HasUnfinished = 0;

// While a file is rewritten in place, a signal to stop waits until it holds
// its new bytes or its old ones again: the signal that came, else 0.
std::atomic<bool> Rewriting = false;
std::atomic<int> Deferred = 0;

void Stop(int Signal)
{
    if (Rewriting)
    {
        Deferred = Signal;
        return;
    }
    if (HasUnfinished)
        unlink(Unfinished);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

class TRewriting
{
public:
    TRewriting() { Rewriting = true; }
    ~TRewriting()
    {
        Rewriting = false;
        if (const int signal = Deferred.exchange(0))
            std::raise(signal);
    }
    TRewriting(const TRewriting&) = delete;
    TRewriting& operator=(const TRewriting&) = delete;
};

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

// A new file in Folder for the save, created with the permissions Mode (what
// the user's umask leaves of them): an unnamed one where the file system has
// them and /proc can give it a name once it is complete, so that nothing is
// left behind whatever stops the program; else (without /proc, in a chroot or
// a sandbox) a hidden one with a name of its own (Name), marked as unfinished.
int CreateIn(const std::string& Folder, mode_t Mode, std::string& Name)
{
    Name.clear();
    if (access("/proc/self/fd", F_OK) == 0)
    {
        const int fd = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        Name = RandomName(Folder);
        MarkUnfinished(Name);
        const int named = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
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

// The names of a file's extended attributes (its ACLs among them), as List
// (listxattr or flistxattr) gives them; none where the file system has none.
std::optional<std::vector<std::string>> AttributeNames(const std::function<ssize_t(char*, std::size_t)>& List)
{
    for (;;)
    {
        const ssize_t size = List(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>()) : std::nullopt;
        std::string list(std::size_t(size), '\0');
        const ssize_t listed = List(list.data(), list.size());
        if (listed < 0 && errno == ERANGE)
            continue; // one was added meanwhile
        if (listed < 0)
            return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t at = 0; at < std::size_t(listed); at += names.back().size() + 1)
            names.emplace_back(list.c_str() + at);
        return names;
    }
}

// Gives the new file Fd what the old one (Path, with Old) is besides its
// bytes: its owner and group, its extended attributes and ACLs (no more than
// the old one had), and its permission bits, without set-user-ID,
// set-group-ID and sticky. False where this process cannot: another user's
// file, a group the user is not in, attributes it may not set.
bool TakeIdentity(int Fd, const std::string& Path, const struct stat& Old)
{
    struct stat made;
    if (fstat(Fd, &made) != 0)
        return false;
    if ((made.st_uid != Old.st_uid || made.st_gid != Old.st_gid) && fchown(Fd, Old.st_uid, Old.st_gid) != 0)
        return false;
    const auto old = AttributeNames([&](char* List, std::size_t Size) { return listxattr(Path.c_str(), List, Size); });
    const auto inherited = AttributeNames([&](char* List, std::size_t Size) { return flistxattr(Fd, List, Size); });
    if (!old || !inherited)
        return false;
    for (const std::string& name : *inherited)
        if (std::find(old->begin(), old->end(), name) == old->end() && fremovexattr(Fd, name.c_str()) != 0)
            return false;
    for (const std::string& name : *old)
    {
        const ssize_t size = getxattr(Path.c_str(), name.c_str(), nullptr, 0);
        std::string value(std::size_t(std::max<ssize_t>(size, 0)), '\0');
        if (size < 0 || getxattr(Path.c_str(), name.c_str(), value.data(), value.size()) != size ||
            fsetxattr(Fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return fchmod(Fd, Old.st_mode & 0777) == 0;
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

using TScratch = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// An unnamed file in the temporary folder, for bytes a rewrite keeps aside.
TScratch Scratch(const std::string& FileName)
{
    TScratch file(std::tmpfile(), &std::fclose);
    if (!file)
        throw TFileCreateError(FileName, errno);
    return file;
}

// Copies the first Size bytes of From over the start of To; false, with
// errno, at the first failure.
bool CopyBytes(int From, int To, off_t Size)
{
    char buffer[64 * 1024];
    for (off_t at = 0; at < Size;)
    {
        const ssize_t read = pread(From, buffer, std::size_t(std::min<off_t>(sizeof buffer, Size - at)), at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
        {
            if (read == 0)
                errno = EIO; // shorter than it was
            return false;
        }
        for (ssize_t done = 0; done < read;)
        {
            const ssize_t written = pwrite(To, buffer + done, std::size_t(read - done), at + done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
        at += read;
    }
    return true;
}

// The bytes of Kept in a new file of the temporary folder named after the
// file they were (File), or an empty string where none can be made.
std::string KeepAside(int Kept, off_t Size, const std::string& File)
{
    std::string name = std::string(P_tmpdir) + "/quartaplot-XXXXXX-" + File.substr(File.rfind('/') + 1);
    const int fd = mkstemps(name.data(), int(name.size() - name.rfind('-')));
    if (fd < 0)
        return {};
    const bool kept = CopyBytes(Kept, fd, Size) && fsync(fd) == 0;
    if (close(fd) != 0 || !kept)
    {
        unlink(name.c_str());
        return {};
    }
    return name;
}

// Writes the new bytes over the existing file Target itself, for where no
// new file can take its place with all it is: its other names (hard links),
// an owner, group or attributes this process cannot give a new file, a
// folder that takes no new file. The bytes are made in full first, what the
// file held is kept aside, and the file holds either its new bytes, written
// and synced, or its old ones again; where even they cannot be put back, the
// error says where they are kept.
void Rewrite(const std::string& FileName, const std::string& Target,
             const std::function<void(const TByteSink&)>& Produce)
{
    const TScratch fresh = Scratch(FileName);
    off_t size = 0;
    int error = 0;
    Produce([&](std::string_view Piece) {
        if (!error && !WriteAll(fileno(fresh.get()), Piece))
            error = errno;
        size += off_t(Piece.size());
    });
    if (error)
        throw TFileCreateError(FileName, error);

    const TOpenFile file{open(Target.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
    const int fd = file.Fd;
    if (fd < 0)
        throw TFileCreateError(FileName, errno);
    struct stat old;
    if (fstat(fd, &old) != 0)
        throw TFileCreateError(FileName, errno);
    if (!S_ISREG(old.st_mode))
        throw TFileCreateError(FileName, NotRegularFile); // it changed since it was looked at
    const TScratch kept = Scratch(FileName);
    if (!CopyBytes(fd, fileno(kept.get()), old.st_size))
        throw TFileCreateError(FileName, errno);
    // A full disk shows before the file is touched, where the file system
    // can set the blocks aside.
    if (size > old.st_size && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP)
        throw TFileCreateError(FileName, errno);

    const TRewriting rewriting;
    if (CopyBytes(fileno(fresh.get()), fd, size) && ftruncate(fd, size) == 0 && fsync(fd) == 0)
        return;
    error = errno;
    if (!CopyBytes(fileno(kept.get()), fd, old.st_size) || ftruncate(fd, old.st_size) != 0 || fsync(fd) != 0)
        throw TFileNotRestoredError(FileName, error, KeepAside(fileno(kept.get()), old.st_size, Target));
    throw TFileCreateError(FileName, error);
}

} // namespace

void RemoveUnfinishedSaveWhenStopped()
{
    struct sigaction stop = {};
    stop.sa_handler = Stop;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &stop, nullptr);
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
    // A new file would take only this one of its names.
    if (exists && old.st_nlink > 1)
        return Rewrite(FileName, target, Produce);

    std::string name;
    const int fd = CreateIn(FolderOf(target), exists ? old.st_mode & 0777 : 0666, name);
    // A folder that takes no new file, where the file itself may be written.
    if (fd < 0 && exists && (errno == EACCES || errno == EPERM))
        return Rewrite(FileName, target, Produce);
    if (fd < 0)
        throw TFileCreateError(FileName, errno);
    const auto discard = [&] {
        close(fd);
        if (!name.empty())
            unlink(name.c_str());
        MarkUnfinished({});
    };
    if (exists && !TakeIdentity(fd, target, old))
    {
        discard();
        return Rewrite(FileName, target, Produce);
    }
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
        discard();
        throw;
    }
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
