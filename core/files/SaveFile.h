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
// system has no unnamed files or there is no /proc, hidden, and removed on a
// signal that RemoveUnfinishedSaveWhenStopped handles), every write checked
// and synced, which is then renamed over it. An existing file's new one
// keeps its owner, group, ACLs, extended attributes and permission bits
// (without set-user-ID, set-group-ID and sticky). Where a new file cannot
// (a file of several names, another user's, a group or attributes this
// process cannot give, a folder that takes no new file), the file itself is
// rewritten: its old bytes are kept aside until the new ones are written and
// synced and put back on failure (TFileNotRestoredError where they cannot
// be, naming where they are kept). A device or a FIFO that FileName names
// (/dev/stdout) is written to as it is.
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

// Handles SIGTERM, SIGINT and SIGHUP for the rest of the run: the file of a
// save that has not ended is removed (if it has a name yet), and a file
// being rewritten is first whole again; then the program ends as the signal
// would have ended it.
void RemoveUnfinishedSaveWhenStopped();

} // namespace Core
