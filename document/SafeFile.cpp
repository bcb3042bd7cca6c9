// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace calquor::document {

namespace {

// Closes the descriptor when it goes out of scope; Close() reports a failed close, which for
// some file systems is the moment a write error shows.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos) return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

mode_t CurrentUmask() {
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    return nMask;
}

} // namespace

FileStatus TargetKind(const std::string& strPath) {
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0) return FileStatus::Missing;
    return S_ISREG(st.st_mode) ? FileStatus::Ok : FileStatus::NotRegular;
}

FileStatus WriteFileReplacing(const std::string& strPath, std::string_view data) {
    if (strPath.empty()) return FileStatus::Missing;
    // A link is followed: the file it points to is the one replaced, and the link stays.
    std::string strTarget = strPath;
    struct stat st {};
    const bool bExists = ::stat(strPath.c_str(), &st) == 0;
    if (bExists) {
        if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
        if (char* pszReal = ::realpath(strPath.c_str(), nullptr)) {
            strTarget = pszReal;
            std::free(pszReal);
        }
        // An existing file that may not be written is not replaced behind its owner's back.
        if (::access(strTarget.c_str(), W_OK) != 0) return FileStatus::Failed;
    }
    std::string strTemp = FolderOf(strTarget) + "/.calquor-XXXXXX";
    std::vector<char> name(strTemp.begin(), strTemp.end());
    name.push_back('\0');
    Fd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.Get() < 0) return errno == ENOENT ? FileStatus::Missing : FileStatus::Failed;
    strTemp.assign(name.data());
    const mode_t nMode = bExists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    const bool bWritten = ::fchmod(fd.Get(), nMode) == 0 && WriteAll(fd.Get(), data) &&
                          ::fsync(fd.Get()) == 0 && fd.Close();
    // The name may have become a folder or a device while the bytes were written.
    if (!bWritten || TargetKind(strTarget) == FileStatus::NotRegular ||
        ::rename(strTemp.c_str(), strTarget.c_str()) != 0) {
        ::unlink(strTemp.c_str());
        return bWritten && TargetKind(strTarget) == FileStatus::NotRegular ? FileStatus::NotRegular
                                                                           : FileStatus::Failed;
    }
    // The rename itself reaches the disk with the folder.
    Fd folder(::open(FolderOf(strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return FileStatus::Ok;
}

FileStatus ReadRegularFile(const std::string& strPath, std::size_t nMaxBytes, std::string& out) {
    // Opened without waiting, so a FIFO with no writer does not block; then checked to be a
    // regular file before a byte is read.
    Fd fd(::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // A socket cannot be opened at all; it is still a name that is not a file.
        const int nError = errno;
        if (TargetKind(strPath) == FileStatus::NotRegular) return FileStatus::NotRegular;
        return nError == ENOENT ? FileStatus::Missing : FileStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return FileStatus::Failed;
    if (!S_ISREG(st.st_mode)) return FileStatus::NotRegular;
    if (std::size_t(st.st_size) > nMaxBytes) return FileStatus::TooLarge;
    const int nFlags = ::fcntl(fd.Get(), F_GETFL);
    if (nFlags < 0 || ::fcntl(fd.Get(), F_SETFL, nFlags & ~O_NONBLOCK) != 0)
        return FileStatus::Failed;
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileStatus::Failed;
        if (n == 0) break;
        // A file that grows while it is read is refused like a large one.
        if (data.size() + std::size_t(n) > nMaxBytes) return FileStatus::TooLarge;
        data.append(buffer, std::size_t(n));
    }
    out = std::move(data);
    return FileStatus::Ok;
}

} // namespace calquor::document
