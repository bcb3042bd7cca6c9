// SPDX-License-Identifier: GPL-3.0-or-later
// The board leaving the program: on a printed page (or a PDF) with a caption, and as a PNG file.
#pragma once

#include "document/SafeFile.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <string>

class QPagedPaintDevice;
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

// Writes the board as a PNG in one piece: an existing file is replaced only by a complete one,
// and a name that is not a regular file is refused (NotRegular) before anything is written.
FileStatus SaveBoardPng(const QImage& imgBoard, const QString& strPath);
// The same with the name as the system's bytes.
FileStatus SaveBoardPngNative(const QImage& imgBoard, const std::string& strNativePath);

} // namespace calquor::document
