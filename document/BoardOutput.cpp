// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BoardOutput.h"

#include "resources/DocTexts.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace calquor::document {

QStringList PrintCaption(const QString& strFormula, const QString& strSavedFunc,
                         const QDate& date) {
    QStringList lines;
    lines << QString::fromUtf8(doctext::kCaptionFormula).arg(strFormula);
    if (!strSavedFunc.isEmpty())
        lines << QString::fromUtf8(doctext::kCaptionSaved).arg(strSavedFunc);
    lines << QString::fromUtf8(doctext::kCaptionDate)
                 .arg(date.toString(QStringLiteral("yyyy-MM-dd")));
    return lines;
}

QRect BoardRectOnPage(const QSize& sizeBoard, const QRect& rcPage, int nCaptionHeight) {
    if (sizeBoard.isEmpty() || rcPage.isEmpty()) return QRect();
    const int nRoomHeight = std::max(1, rcPage.height() - nCaptionHeight);
    const double dScale = std::min(double(rcPage.width()) / sizeBoard.width(),
                                   double(nRoomHeight) / sizeBoard.height());
    const int nWidth = int(std::floor(sizeBoard.width() * dScale));
    const int nHeight = int(std::floor(sizeBoard.height() * dScale));
    return QRect(rcPage.left() + (rcPage.width() - nWidth) / 2, rcPage.top(), nWidth, nHeight);
}

void RenderBoardPage(QPainter& painter, const QRect& rcPage, const QImage& imgBoard,
                     const QStringList& caption) {
    QFont font = painter.font();
    // The caption's lines are a small part of the page whatever the device's resolution.
    font.setPixelSize(std::max(8, rcPage.height() / 45));
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    const int nLine = fm.lineSpacing();
    const int nCaptionHeight = nLine * (int(caption.size()) + 1);
    const QRect rcBoard = BoardRectOnPage(imgBoard.size(), rcPage, nCaptionHeight);
    // Each board pixel becomes a block of the page, never a blend of neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rcBoard, imgBoard);
    painter.setPen(Qt::black);
    int y = rcBoard.bottom() + nLine;
    for (const QString& strLine : caption) {
        painter.drawText(QRect(rcBoard.left(), y, rcBoard.width(), nLine),
                         Qt::AlignLeft | Qt::AlignVCenter, strLine);
        y += nLine;
    }
}

bool PrintBoard(QPagedPaintDevice& printer, const QImage& imgBoard, const QStringList& caption) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // A printer's logical resolution is the one it prints at.
    const QRect rcPage = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    RenderBoardPage(painter, QRect(QPoint(0, 0), rcPage.size()), imgBoard, caption);
    return painter.end();
}

FileStatus SaveBoardPngNative(const QImage& imgBoard, const std::string& strNativePath) {
    // Checked before the picture is even encoded: nothing is made for a target that is refused.
    if (TargetKind(strNativePath) == FileStatus::NotRegular) return FileStatus::NotRegular;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !imgBoard.save(&buffer, "PNG"))
        return FileStatus::Failed;
    return WriteFileReplacing(strNativePath,
                              std::string_view(png.constData(), std::size_t(png.size())));
}

FileStatus SaveBoardPng(const QImage& imgBoard, const QString& strPath) {
    return SaveBoardPngNative(imgBoard, QFile::encodeName(strPath).toStdString());
}

} // namespace calquor::document
