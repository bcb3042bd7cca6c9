// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file that the user or a page named, safely: only a regular file is opened (a FIFO,
// a device or a socket would block a reader or never end), and only when it is no larger than
// the limit of what it is read for. The file is opened without blocking and checked on the open
// descriptor, so it cannot be swapped for something else between the check and the read.
#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace platform {

enum class OpenResult { Ok, Missing, Unreadable, Folder, NotRegular, TooLarge };

// Sane sizes of what the program reads whole or hands to a converter.
inline constexpr qint64 kMaxPageBytes = qint64(64) << 20;      // a page or picture shown
inline constexpr qint64 kMaxMovieBytes = qint64(100) << 20;    // a Flash movie
inline constexpr qint64 kMaxDocumentBytes = qint64(512) << 20; // a presentation to convert
inline constexpr qint64 kMaxPdfBytes = qint64(1) << 30;        // a PDF shown slide by slide
inline constexpr qint64 kMaxServedBytes = qint64(4) << 30;     // any file a page loads
inline constexpr qint64 kMaxPictureBytes = qint64(64) << 20;   // a picture put on the board

// Opens strPath for reading into file (which must be closed) when it is a regular file of at most
// nMaxBytes; otherwise says why and leaves file closed.
OpenResult OpenRegularFile(const QString& strPath, qint64 nMaxBytes, QFile& file);

// The same checks without keeping the file open (for readers that open the path themselves).
OpenResult CheckRegularFile(const QString& strPath, qint64 nMaxBytes);

} // namespace platform
