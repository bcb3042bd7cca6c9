// SPDX-License-Identifier: GPL-3.0-or-later
// The container of a lesson: a ZIP archive held in memory, written and read with libzip. Reading
// trusts nothing in the archive: the number of entries, their names and their sizes are checked
// against fixed limits before and while each entry is read, so a damaged or hostile file is
// refused without being unpacked. Nothing is ever written to disk here. Plain C++: no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calquor::document {

struct ArchiveEntry {
    std::string strName;
    std::string data;
    bool bCompress = true; // false stores it as it is (the type marker must stay readable)
};

struct ArchiveLimits {
    // Room for the description, the scene, the board picture and 48 pictures on the board.
    std::size_t nMaxArchiveBytes = 48u << 20;
    std::size_t nMaxEntries = 56;
    std::size_t nMaxEntryBytes = 8u << 20;
    std::size_t nMaxTotalBytes = 48u << 20;
};

enum class ArchiveStatus {
    Ok,
    NotZip,   // not a ZIP archive at all
    Damaged,  // truncated, inconsistent, or an entry fails its checksum
    TooLarge, // the archive, an entry or all entries together exceed the limits
    TooManyEntries,
    UnsafeName, // an absolute path, a "..", a backslash or a control character
    DuplicateName,
    NoLibrary, // libzip, opened on first use, is missing from this system
};

// Reads every entry into memory; on any failure the entries are left empty.
ArchiveStatus ReadArchive(std::string_view bytes, const ArchiveLimits& limits,
                          std::vector<ArchiveEntry>& entries);
// Writes the entries in their order; false when libzip fails or is missing.
bool WriteArchive(const std::vector<ArchiveEntry>& entries, std::string& out);

// A name an archive of ours may hold: relative, no "." or ".." part, no backslash, no control
// character, not empty, at most 255 bytes.
bool IsSafeEntryName(std::string_view strName);

// The entry with the name, or nullptr.
const ArchiveEntry* FindEntry(const std::vector<ArchiveEntry>& entries, std::string_view strName);

} // namespace calquor::document
