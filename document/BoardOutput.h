// SPDX-License-Identifier: GPL-3.0-or-later
// The board leaving the program: on a printed page (or a PDF) with a caption, and as a picture
// file, PNG of any size or SVG. Pages and SVG pictures are painted from the board's objects, so
// they stay sharp at any size; a PNG is rendered at the size asked for.
#pragma once

#include "board/BoardState.h"
#include "document/SafeFile.h"

#include <QByteArray>
#include <QSize>

#include <QDate>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <string>

class QPagedPaintDevice;
class QWidget;
class QPainter;

namespace calquor::document {

// The lines under the printed board: the formula, the saved function when there is one, the date.
QStringList PrintCaption(const QString& strFormula, const QString& strSavedFunc, const QDate& date);

// Where the board goes on a page: the largest size that leaves room for the caption lines,
// the same scale across and down (square pixels), centred across, at the top.
QRect BoardRectOnPage(const QSize& sizeBoard, const QRect& rcPage, int nCaptionHeight);

// Draws the board and its caption on one page of the painter's device.
void RenderBoardPage(QPainter& painter, const QRect& rcPage, const QImage& imgBoard,
                     const QStringList& caption);
// Prints one page; false when the printer cannot start (no file name for a PDF, for example).
bool PrintBoard(QPagedPaintDevice& printer, const QImage& imgBoard, const QStringList& caption);

// Draws the board's objects (vector) and its caption on one page of the painter's device.
void RenderBoardPage(QPainter& painter, const QRect& rcPage, const board::BoardState& state,
                     const QStringList& caption);
// Prints one page painted from the board's objects (vector, as a PDF keeps it); false when the
// printer cannot start.
bool PrintBoard(QPagedPaintDevice& printer, const board::BoardState& state,
                const QStringList& caption);

// The kinds of picture file: a name ending in ".svg" (any case) is an SVG, any other a PNG.
enum class PictureKind { Png, Svg };
PictureKind PictureKindOf(const std::string& strPath);

// The largest picture written, each way, in pixels.
inline constexpr int kMaxExportSide = 8192;
// The board as a PNG file's bytes at that size (the board centred, never stretched), or as an
// SVG document of that size painted from its objects. Empty for a size that is not 1 to
// kMaxExportSide pixels each way.
QByteArray BoardPng(const board::BoardState& state, QSize size);
QByteArray BoardSvg(const board::BoardState& state, QSize size);

// The size of a picture saved from the window: the screen it is on, in device pixels (the
// board's own size where there is no screen).
QSize ScreenPictureSize(const QWidget* pWindow);

// Writes the board as a picture of the kind its name says, at that size, with the rules of
// SaveBoardPng: a complete file or none, never into a name that is not a regular file.
FileStatus SaveBoardPictureNative(const board::BoardState& state, QSize size,
                                  const std::string& strNativePath);
FileStatus SaveBoardPicture(const board::BoardState& state, QSize size, const QString& strPath);

// Writes the board as a PNG in one piece: an existing file is replaced only by a complete one,
// and a name that is not a regular file is refused (NotRegular) before anything is written.
FileStatus SaveBoardPng(const QImage& imgBoard, const QString& strPath);
// The same with the name as the system's bytes.
FileStatus SaveBoardPngNative(const QImage& imgBoard, const std::string& strNativePath);

} // namespace calquor::document
