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
// file beside it, every write checked and synced, which is then renamed over
// it. An existing file keeps its permissions.
//
// A symbolic link at FileName is followed, except where the kernel itself
// would refuse to follow it: in a sticky, world-writable folder (such as
// /tmp), a link owned neither by this user nor by the folder's owner. A link
// loop, such a link, an existing file that is not a regular, writable file,
// or any failed write: TFileCreateError with FileName, and nothing changes.
void SaveFile(const std::string& FileName, std::string_view Bytes);

// The same, with the bytes handed to the sink by Produce piece by piece, so
// that a large file need not be held in memory whole. An error that Produce
// raises leaves everything as it was and goes on.
void SaveFile(const std::string& FileName, const std::function<void(const TByteSink&)>& Produce);

} // namespace Core
