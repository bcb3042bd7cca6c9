// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BoardOutput.h"

#include "board/SceneRenderer.h"
#include "resources/DocTexts.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cctype>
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

bool PrintBoard(QPagedPaintDevice& printer, const QImage& imgBoard, const QStringList& caption) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // A printer's logical resolution is the one it prints at.
    const QRect rcPage = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    RenderBoardPage(painter, QRect(QPoint(0, 0), rcPage.size()), imgBoard, caption);
    return painter.end();
}

namespace {

// The caption's font: a small part of the page whatever the device's resolution.
int CaptionLine(QPainter& painter, const QRect& rcPage) {
    QFont font = painter.font();
    font.setPixelSize(std::max(8, rcPage.height() / 45));
    painter.setFont(font);
    return QFontMetrics(font, painter.device()).lineSpacing();
}

void PaintCaption(QPainter& painter, const QRect& rcBoard, int nLine, const QStringList& caption) {
    painter.setPen(Qt::black);
    int y = rcBoard.bottom() + nLine;
    for (const QString& strLine : caption) {
        painter.drawText(QRect(rcBoard.left(), y, rcBoard.width(), nLine),
                         Qt::AlignLeft | Qt::AlignVCenter, strLine);
        y += nLine;
    }
}

bool FitsPicture(QSize size) {
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxExportSide &&
           size.height() <= kMaxExportSide;
}

} // namespace

void RenderBoardPage(QPainter& painter, const QRect& rcPage, const QImage& imgBoard,
                     const QStringList& caption) {
    const int nLine = CaptionLine(painter, rcPage);
    const int nCaptionHeight = nLine * (int(caption.size()) + 1);
    const QRect rcBoard = BoardRectOnPage(imgBoard.size(), rcPage, nCaptionHeight);
    // Each board pixel becomes a block of the page, never a blend of neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rcBoard, imgBoard);
    PaintCaption(painter, rcBoard, nLine, caption);
}

void RenderBoardPage(QPainter& painter, const QRect& rcPage, const board::BoardState& state,
                     const QStringList& caption) {
    const int nLine = CaptionLine(painter, rcPage);
    const int nCaptionHeight = nLine * (int(caption.size()) + 1);
    const QRect rcBoard =
        BoardRectOnPage(QSize(board::kBoardWidth, board::kBoardHeight), rcPage, nCaptionHeight);
    if (rcBoard.isEmpty()) return;
    board::BoardViewport viewport;
    viewport.dScale = double(rcBoard.width()) / board::kBoardWidth;
    painter.save();
    painter.translate(rcBoard.topLeft());
    board::RenderBoard(painter, state, viewport);
    painter.restore();
    PaintCaption(painter, rcBoard, nLine, caption);
}

bool PrintBoard(QPagedPaintDevice& printer, const board::BoardState& state,
                const QStringList& caption) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect rcPage = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    RenderBoardPage(painter, QRect(QPoint(0, 0), rcPage.size()), state, caption);
    return painter.end();
}

PictureKind PictureKindOf(const std::string& strPath) {
    const std::size_t n = strPath.size();
    if (n < 4) return PictureKind::Png;
    std::string strEnd = strPath.substr(n - 4);
    for (char& c : strEnd)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return strEnd == ".svg" ? PictureKind::Svg : PictureKind::Png;
}

QByteArray BoardPng(const board::BoardState& state, QSize size) {
    if (!FitsPicture(size)) return QByteArray();
    const QImage img = board::RenderBoardImage(state, size);
    QByteArray png;
    QBuffer buffer(&png);
    if (img.isNull() || !buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

QByteArray BoardSvg(const board::BoardState& state, QSize size) {
    if (!FitsPicture(size)) return QByteArray();
    QByteArray svg;
    QBuffer buffer(&svg);
    if (!buffer.open(QIODevice::WriteOnly)) return QByteArray();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Calquor"));
    QPainter painter;
    if (!painter.begin(&generator)) return QByteArray();
    board::RenderBoard(painter, state, board::ViewportFor(size));
    if (!painter.end()) return QByteArray();
    // The generator gives the size in millimetres at its resolution, which readers take at
    // their own; the picture's size is in pixels, as asked for.
    static const QRegularExpression mmSize(
        QStringLiteral("width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString strHead = QString::fromUtf8(svg.left(1024));
    const QRegularExpressionMatch match = mmSize.match(strHead);
    if (match.hasMatch())
        svg.replace(strHead.left(match.capturedStart()).toUtf8().size(), match.capturedLength(),
                    QStringLiteral("width=\"%1\" height=\"%2\"")
                        .arg(size.width())
                        .arg(size.height())
                        .toUtf8());
    return svg;
}

QSize ScreenPictureSize(const QWidget* pWindow) {
    const QScreen* pScreen = pWindow ? pWindow->screen() : nullptr;
    if (!pScreen) return QSize(board::kBoardWidth, board::kBoardHeight);
    const QSize size = (QSizeF(pScreen->size()) * pScreen->devicePixelRatio()).toSize();
    return FitsPicture(size) ? size : QSize(board::kBoardWidth, board::kBoardHeight);
}

FileStatus SaveBoardPictureNative(const board::BoardState& state, QSize size,
                                  const std::string& strNativePath) {
    // Checked before the picture is even made: nothing is rendered for a target that is refused.
    if (TargetKind(strNativePath) == FileStatus::NotRegular) return FileStatus::NotRegular;
    const QByteArray bytes = PictureKindOf(strNativePath) == PictureKind::Svg
                                 ? BoardSvg(state, size)
                                 : BoardPng(state, size);
    if (bytes.isEmpty()) return FileStatus::Failed;
    return WriteFileReplacing(strNativePath,
                              std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

FileStatus SaveBoardPicture(const board::BoardState& state, QSize size, const QString& strPath) {
    return SaveBoardPictureNative(state, size, QFile::encodeName(strPath).toStdString());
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
