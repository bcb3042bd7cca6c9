// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativeAnimation.h"

#include "platform/hostedkind.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// A record is one line; a movie of ours is a few kilobytes. Anything far larger is no record,
// and a movie that large is no animation of ours.
constexpr qint64 kMaxRecordBytes = 4096;
constexpr qint64 kMaxMovieBytes = 16 << 20;

} // namespace

MovieRecord CheckMovieRecord(const QString& strSwfPath) {
    QFile record(strSwfPath + QStringLiteral(".sha256"));
    if (!record.exists()) return MovieRecord::None;
    if (!record.open(QIODevice::ReadOnly) || record.size() > kMaxRecordBytes)
        return MovieRecord::Differs;
    const QByteArray text = record.readAll();
    const QByteArray name = QFileInfo(strSwfPath).fileName().toUtf8();
    const std::string strRecorded =
        RecordedSha256(std::string_view(text.constData(), std::size_t(text.size())),
                       std::string_view(name.constData(), std::size_t(name.size())));
    if (strRecorded.empty()) return MovieRecord::Differs;
    QFile movie(strSwfPath);
    if (!movie.open(QIODevice::ReadOnly) || movie.size() > kMaxMovieBytes)
        return MovieRecord::Differs;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&movie)) return MovieRecord::Differs;
    return hash.result().toHex().toStdString() == strRecorded ? MovieRecord::Matches
                                                              : MovieRecord::Differs;
}

QString NativeAnimationPath(const QString& strSwfPath) {
    const QFileInfo info(strSwfPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".webp"));
}

} // namespace platform
