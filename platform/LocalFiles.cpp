// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalFiles.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

OpenResult OpenRegularFile(const QString& strPath, qint64 nMaxBytes, QFile& file) {
    const QByteArray path = QFile::encodeName(strPath);
    if (path.isEmpty()) return OpenResult::Missing;
    // Something that is no regular file is not even opened: opening a device can do things.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable;
    if (S_ISDIR(st.st_mode)) return OpenResult::Folder;
    if (!S_ISREG(st.st_mode)) return OpenResult::NotRegular;
    if (st.st_size > nMaxBytes) return OpenResult::TooLarge;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return OpenResult::Missing;
        if (errno == EISDIR) return OpenResult::Folder;
        return OpenResult::Unreadable;
    }
    // The checks again on what was opened: the name may lead elsewhere by now.
    OpenResult result = OpenResult::Ok;
    if (::fstat(fd, &st) != 0)
        result = OpenResult::Unreadable;
    else if (S_ISDIR(st.st_mode))
        result = OpenResult::Folder;
    else if (!S_ISREG(st.st_mode))
        result = OpenResult::NotRegular;
    else if (st.st_size > nMaxBytes)
        result = OpenResult::TooLarge;
    if (result == OpenResult::Ok) {
        // Reads of a regular file never wait anyway; the flag is cleared for readers that care.
        const int nFlags = ::fcntl(fd, F_GETFL);
        if (nFlags >= 0) ::fcntl(fd, F_SETFL, nFlags & ~O_NONBLOCK);
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return result;
        result = OpenResult::Unreadable;
    }
    ::close(fd);
    return result;
}

OpenResult CheckRegularFile(const QString& strPath, qint64 nMaxBytes) {
    QFile file;
    return OpenRegularFile(strPath, nMaxBytes, file);
}

} // namespace platform
