// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/VekArchive.h"

#include <dlfcn.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace calquor::document {

namespace {

// libzip is opened the first time a lesson is read or written, not at start-up: it brings
// OpenSSL's large library along, which nothing else in the program needs.
#define CALQUOR_ZIP_FUNCTIONS(X)                                                                   \
    X(zip_close)                                                                                   \
    X(zip_discard)                                                                                 \
    X(zip_error_code_zip)                                                                          \
    X(zip_error_fini)                                                                              \
    X(zip_error_init)                                                                              \
    X(zip_fclose)                                                                                  \
    X(zip_file_add)                                                                                \
    X(zip_fopen_index)                                                                             \
    X(zip_fread)                                                                                   \
    X(zip_get_num_entries)                                                                         \
    X(zip_open_from_source)                                                                        \
    X(zip_set_file_compression)                                                                    \
    X(zip_source_buffer)                                                                           \
    X(zip_source_buffer_create)                                                                    \
    X(zip_source_close)                                                                            \
    X(zip_source_free)                                                                             \
    X(zip_source_keep)                                                                             \
    X(zip_source_open)                                                                             \
    X(zip_source_read)                                                                             \
    X(zip_source_seek)                                                                             \
    X(zip_source_tell)                                                                             \
    X(zip_stat_index)                                                                              \
    X(zip_stat_init)

struct ZipLibrary {
#define CALQUOR_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    CALQUOR_ZIP_FUNCTIONS(CALQUOR_ZIP_MEMBER)
#undef CALQUOR_ZIP_MEMBER
};

// The library's functions, or nullptr when it cannot be opened.
const ZipLibrary* Zip() {
    static const ZipLibrary* const pLibrary = []() -> const ZipLibrary* {
        void* pHandle = dlopen(CALQUOR_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!pHandle) return nullptr;
        static ZipLibrary library;
#define CALQUOR_ZIP_LOAD(name)                                                                     \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(pHandle, #name));                \
    if (!library.name) return nullptr;
        CALQUOR_ZIP_FUNCTIONS(CALQUOR_ZIP_LOAD)
#undef CALQUOR_ZIP_LOAD
        return &library;
    }();
    return pLibrary;
}

// Only made once the library is open.
struct ZipDiscard {
    void operator()(zip_t* za) const { Zip()->zip_discard(za); }
};
struct ZipFileClose {
    void operator()(zip_file_t* zf) const { Zip()->zip_fclose(zf); }
};
struct ZipSourceFree {
    void operator()(zip_source_t* src) const { Zip()->zip_source_free(src); }
};

ArchiveStatus ReadEntries(const ZipLibrary& z, zip_t* za, const ArchiveLimits& limits,
                          std::vector<ArchiveEntry>& entries) {
    const zip_int64_t nEntries = z.zip_get_num_entries(za, 0);
    if (nEntries < 0) return ArchiveStatus::Damaged;
    if (std::size_t(nEntries) > limits.nMaxEntries) return ArchiveStatus::TooManyEntries;
    std::set<std::string> names;
    std::size_t nTotal = 0;
    for (zip_int64_t i = 0; i < nEntries; ++i) {
        zip_stat_t st;
        z.zip_stat_init(&st);
        if (z.zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return ArchiveStatus::Damaged;
        const std::string strName = st.name;
        if (!IsSafeEntryName(strName)) return ArchiveStatus::UnsafeName;
        if (!names.insert(strName).second) return ArchiveStatus::DuplicateName;
        // The sizes in the directory may lie: they are checked first and the reading below
        // stops at the limit whatever they say.
        if (st.size > limits.nMaxEntryBytes || nTotal + st.size > limits.nMaxTotalBytes)
            return ArchiveStatus::TooLarge;
        std::unique_ptr<zip_file_t, ZipFileClose> zf(z.zip_fopen_index(za, zip_uint64_t(i), 0));
        if (!zf) return ArchiveStatus::Damaged;
        std::string data;
        data.resize(std::size_t(st.size) + 1);
        std::size_t nRead = 0;
        for (;;) {
            if (nRead == data.size()) return ArchiveStatus::TooLarge;
            const zip_int64_t n = z.zip_fread(zf.get(), data.data() + nRead, data.size() - nRead);
            if (n < 0) return ArchiveStatus::Damaged; // includes a wrong checksum
            if (n == 0) break;
            nRead += std::size_t(n);
        }
        if (nRead != st.size) return ArchiveStatus::Damaged;
        data.resize(nRead);
        nTotal += nRead;
        entries.push_back({strName, std::move(data), true});
    }
    return ArchiveStatus::Ok;
}

} // namespace

bool IsSafeEntryName(std::string_view strName) {
    if (strName.empty() || strName.size() > 255 || strName.front() == '/') return false;
    if (std::any_of(strName.begin(), strName.end(), [](char c) {
            return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }))
        return false;
    std::size_t nStart = 0;
    while (nStart <= strName.size()) {
        const std::size_t nEnd = std::min(strName.find('/', nStart), strName.size());
        const std::string_view part = strName.substr(nStart, nEnd - nStart);
        if (part.empty() || part == "." || part == "..") return false;
        nStart = nEnd + 1;
    }
    return true;
}

ArchiveStatus ReadArchive(std::string_view bytes, const ArchiveLimits& limits,
                          std::vector<ArchiveEntry>& entries) {
    entries.clear();
    if (bytes.size() > limits.nMaxArchiveBytes) return ArchiveStatus::TooLarge;
    if (bytes.size() < 4 || bytes.substr(0, 2) != "PK") return ArchiveStatus::NotZip;
    const ZipLibrary* pZip = Zip();
    if (!pZip) return ArchiveStatus::NoLibrary;
    const ZipLibrary& z = *pZip;
    zip_error_t error;
    z.zip_error_init(&error);
    std::unique_ptr<zip_source_t, ZipSourceFree> src(
        z.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!src) {
        z.zip_error_fini(&error);
        return ArchiveStatus::Damaged;
    }
    std::unique_ptr<zip_t, ZipDiscard> za(
        z.zip_open_from_source(src.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    const int nError = z.zip_error_code_zip(&error);
    z.zip_error_fini(&error);
    // A file that begins like an archive but whose directory is missing or wrong was cut short
    // or damaged; anything else is no archive at all.
    if (!za)
        return nError == ZIP_ER_NOZIP && bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4)
                   ? ArchiveStatus::NotZip
                   : ArchiveStatus::Damaged;
    static_cast<void>(src.release()); // the archive owns the source now
    const ArchiveStatus status = ReadEntries(z, za.get(), limits, entries);
    if (status != ArchiveStatus::Ok) entries.clear();
    return status;
}

bool WriteArchive(const std::vector<ArchiveEntry>& entries, std::string& out) {
    out.clear();
    const ZipLibrary* pZip = Zip();
    if (!pZip) return false;
    const ZipLibrary& z = *pZip;
    zip_error_t error;
    z.zip_error_init(&error);
    std::unique_ptr<zip_source_t, ZipSourceFree> src(
        z.zip_source_buffer_create(nullptr, 0, 0, &error));
    z.zip_error_fini(&error);
    if (!src) return false;
    z.zip_error_init(&error);
    zip_t* za = z.zip_open_from_source(src.get(), ZIP_TRUNCATE, &error);
    z.zip_error_fini(&error);
    if (!za) return false;
    // Closing the archive would free the source that receives the bytes.
    z.zip_source_keep(src.get());
    for (const ArchiveEntry& entry : entries) {
        zip_source_t* pData = z.zip_source_buffer(za, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t nIndex =
            pData ? z.zip_file_add(za, entry.strName.c_str(), pData, ZIP_FL_ENC_UTF_8) : -1;
        if (nIndex < 0) {
            if (pData) z.zip_source_free(pData);
            z.zip_discard(za);
            return false;
        }
        // Deflate's fastest level: a scene's numbers take a fraction of the time of libzip's
        // default level, and the file is barely larger.
        const bool bSet =
            entry.bCompress
                ? z.zip_set_file_compression(za, zip_uint64_t(nIndex), ZIP_CM_DEFLATE, 1) == 0
                : z.zip_set_file_compression(za, zip_uint64_t(nIndex), ZIP_CM_STORE, 0) == 0;
        if (!bSet) {
            z.zip_discard(za);
            return false;
        }
    }
    if (z.zip_close(za) != 0) {
        z.zip_discard(za);
        return false;
    }
    if (z.zip_source_open(src.get()) != 0) return false;
    bool bOk = z.zip_source_seek(src.get(), 0, SEEK_END) == 0;
    const zip_int64_t nSize = bOk ? z.zip_source_tell(src.get()) : -1;
    bOk = nSize >= 0 && z.zip_source_seek(src.get(), 0, SEEK_SET) == 0;
    if (bOk) {
        out.resize(std::size_t(nSize));
        bOk = z.zip_source_read(src.get(), out.data(), zip_uint64_t(nSize)) == nSize;
    }
    z.zip_source_close(src.get());
    if (!bOk) out.clear();
    return bOk;
}

const ArchiveEntry* FindEntry(const std::vector<ArchiveEntry>& entries, std::string_view strName) {
    for (const ArchiveEntry& entry : entries)
        if (entry.strName == strName) return &entry;
    return nullptr;
}

} // namespace calquor::document
