#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A tmpfs of 4 MiB of its own, which LeaveFree fills up: where a save meets
// a full disk. Mounting needs root, as the tests have; Mounted says whether
// it worked.
class TSmallDisk
{
public:
    TSmallDisk() : Mounted(mount("quartaplot-test", QFile::encodeName(Folder.path()), "tmpfs", 0, "size=4m") == 0) {}
    ~TSmallDisk()
    {
        if (Mounted)
            umount2(QFile::encodeName(Folder.path()), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    static constexpr qint64 PageBytes = 4096;
    const QTemporaryDir Folder;
    const bool Mounted;

    QString FilePath(const QString& Name) const { return Folder.filePath(Name); }

    // Fills the disk with a file named "filler" until only Pages pages are
    // free; false when that cannot be arranged.
    bool LeaveFree(qint64 Pages) const
    {
        const int fd = open(QFile::encodeName(FilePath("filler")), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(64 * 1024, 'f');
        qint64 size = 0;
        for (ssize_t written; (written = write(fd, block.constData(), block.size())) > 0;)
            size += written;
        const bool shrunk = size >= Pages * PageBytes && ftruncate(fd, size - Pages * PageBytes) == 0;
        close(fd);
        struct statvfs disk;
        return shrunk && statvfs(QFile::encodeName(Folder.path()), &disk) == 0 &&
               qint64(disk.f_bavail) * qint64(disk.f_frsize) == Pages * PageBytes;
    }
};
