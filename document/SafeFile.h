// SPDX-License-Identifier: GPL-3.0-or-later
// Files named by the bytes the system uses for them: a name need not be valid UTF-8, and it is
// never re-encoded on its way to the system. Only regular files are read or replaced: a device,
// a pipe, a socket or a folder under the chosen name is refused before anything is written, so
// saving never replaces /dev/null or a FIFO with a file, and reading never waits on a pipe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calquor::document {

enum class FileStatus {
    Ok,
    Missing,    // nothing under that name (reading), or its folder is missing (writing)
    NotRegular, // a device, FIFO, socket or folder
    TooLarge,   // reading: larger than the caller's limit
    Failed,     // the system refused a step (permissions, a full disk, a size limit)
};

// What is under the name now: Missing, Ok (a regular file, or a link to one) or NotRegular.
FileStatus TargetKind(const std::string& strPath);

// Replaces the file with exactly these bytes, or leaves it as it was: the bytes go to a new file
// beside it, which is flushed to the disk and then renamed over the old one (whose permissions
// it takes; a link is followed and the file it points to is replaced).
FileStatus WriteFileReplacing(const std::string& strPath, std::string_view data);

// Reads a whole regular file of at most nMaxBytes. A pipe is never waited on.
FileStatus ReadRegularFile(const std::string& strPath, std::size_t nMaxBytes, std::string& out);

} // namespace calquor::document
