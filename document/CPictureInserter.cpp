// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CPictureInserter.h"

#include "board/CVEKView.h"
#include "board/geometry.h"
#include "platform/LocalFiles.h"
#include "platform/Platform.h"
#include "resources/DocTexts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace board = calquor::board;

namespace {

// A picture claiming more pixels than this is not decoded at all.
constexpr qint64 kMaxSourcePixels = qint64(1) << 26;

bool IsAcceptedFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "jpg" || format == "svg" ||
           format == "bmp";
}

} // namespace

CPictureInserter::CPictureInserter(CVEKView* pView, std::function<void(const QString&)> fnStatus)
    : m_pView(pView), m_fnStatus(std::move(fnStatus)) {
    // The click on the board and Esc anywhere are taken before the board's own handling.
    qApp->installEventFilter(this);
}

CPictureInserter::~CPictureInserter() {
    qApp->removeEventFilter(this);
    EndPlacing();
}

bool CPictureInserter::BeginInsert(const QString& strPath) {
    Cancel();
    const QString strName = QFileInfo(strPath).fileName();
    auto refuse = [&](const char* szText, const QStringList& args = {}) {
        QString strText = QString::fromUtf8(szText).arg(strName);
        for (const QString& strArg : args)
            strText = strText.arg(strArg);
        platform::MessageBox(m_pView, strText, QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    };
    // Only a regular file is read: a FIFO would wait for a writer and a device never ends.
    QFile file;
    switch (platform::OpenRegularFile(strPath, platform::kMaxPictureBytes, file)) {
    case platform::OpenResult::Ok:
        break;
    case platform::OpenResult::NotRegular:
        return refuse(calquor::doctext::kPictureNotAFile);
    case platform::OpenResult::TooLarge:
        return refuse(calquor::doctext::kPictureTooLarge,
                      {QString::number((QFileInfo(strPath).size() + (1 << 20) - 1) >> 20),
                       QString::number(platform::kMaxPictureBytes >> 20)});
    default:
        return refuse(calquor::doctext::kBadImage);
    }
    // The kind is told by the content, read from the file opened above.
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize sizeSource = reader.size();
    QImage image;
    const bool bReadable = reader.canRead() && IsAcceptedFormat(reader.format()) &&
                           sizeSource.isValid() && !sizeSource.isEmpty() &&
                           qint64(sizeSource.width()) * sizeSource.height() <= kMaxSourcePixels;
    if (bReadable) {
        const QSize sizeBoard(board::kSnapshotWidth, board::kSnapshotHeight);
        if (sizeSource.width() > sizeBoard.width() || sizeSource.height() > sizeBoard.height())
            reader.setScaledSize(sizeSource.scaled(sizeBoard, Qt::KeepAspectRatio));
        reader.read(&image);
    }
    if (image.isNull()) return refuse(calquor::doctext::kBadImage);
    m_imgPicture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The board lets the mouse through, so the view's cursor is the one shown over it.
    m_cursorBefore = m_pView->cursor();
    m_pView->setCursor(Qt::CrossCursor);
    m_bEatRelease = false;
    if (m_fnStatus) m_fnStatus(QString::fromUtf8(calquor::doctext::kPlacePicture));
    return true;
}

void CPictureInserter::Cancel() {
    EndPlacing();
}

void CPictureInserter::EndPlacing() {
    if (m_imgPicture.isNull()) return;
    m_imgPicture = QImage();
    m_pView->setCursor(m_cursorBefore);
    if (m_fnStatus) m_fnStatus(QString());
}

void CPictureInserter::PlaceAt(const QPointF& ptBoard) {
    if (m_imgPicture.isNull()) return;
    const QImage image = m_imgPicture;
    EndPlacing();
    // An object of the board with its top left where it was placed: one undoable step.
    m_pView->PlacePicture(image, ptBoard);
}

bool CPictureInserter::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // The release of the click that placed the picture is not the board's: with no tool chosen
    // the board would take it for a drawing step of its own.
    if (m_bEatRelease && pWatched == m_pView && pEvent->type() == QEvent::MouseButtonRelease) {
        m_bEatRelease = false;
        return true;
    }
    if (m_imgPicture.isNull()) return QObject::eventFilter(pWatched, pEvent);
    // The board lets the mouse through to the view, which gets the press at its own position.
    const QRect rcBoard = m_pView->Control(1000)->geometry();
    if (pWatched == m_pView && pEvent->type() == QEvent::MouseButtonPress) {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QPoint pt = pMouse->position().toPoint();
        if (!rcBoard.contains(pt)) return QObject::eventFilter(pWatched, pEvent);
        // The board control may be shown larger than its board pixels (the scaled form).
        const QPointF ptBoard(
            double(pt.x() - rcBoard.left()) * board::kBoardWidth / rcBoard.width(),
            double(pt.y() - rcBoard.top()) * board::kBoardHeight / rcBoard.height());
        if (pMouse->button() == Qt::LeftButton)
            PlaceAt(ptBoard);
        else
            Cancel();
        m_bEatRelease = true;
        return true;
    }
    if (pEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
