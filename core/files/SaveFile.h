#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Core
{

// Takes a file's bytes a piece at a time.
using TByteSink = std::function<void(std::string_view)>;

// Writes Bytes to the file FileName (a name in the file system's own bytes)
// so that it ends up either whole or exactly as it was: the bytes go to a new
// file in the same folder, unnamed until it is complete (where the file
// system has no unnamed files, hidden, and removed by RemoveUnfinishedSave),
// every write checked and synced, which is then renamed over it. An existing
// file keeps its permission bits, without set-user-ID, set-group-ID and
// sticky. A device or a FIFO that FileName names (/dev/stdout) is written to
// as it is.
//
// Symbolic links are followed, in every part of the path, except where the
// kernel's rule for sticky folders forbids it: in a sticky, world-writable
// folder (such as /tmp), a link owned neither by this user nor by the
// folder's owner. A link loop, such a link, an existing file that is not a
// regular, writable file (or a device or FIFO), or any failed write:
// TFileCreateError with FileName and the reason, and nothing changes.
void SaveFile(const std::string& FileName, std::string_view Bytes);

// The same, with the bytes handed to the sink by Produce piece by piece, so
// that a large file need not be held in memory whole. An error that Produce
// raises leaves everything as it was and goes on.
void SaveFile(const std::string& FileName, const std::function<void(const TByteSink&)>& Produce);

// Removes the file of a save that has not ended, if it has a name yet; for a
// signal handler (it only calls unlink).
void RemoveUnfinishedSave() noexcept;

} // namespace Core
