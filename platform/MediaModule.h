// SPDX-License-Identifier: GPL-3.0-or-later
// The contract between the program and its media module. The module is the only part of the
// program linked with Qt Multimedia, Qt Pdf and Qt Print Support (and through them with the sound
// server, the codec libraries, the network stack and the print system); it is opened the first
// time a video, a PDF, a tone or a printer is needed, so starting the program loads none of them.
// Only plain abstract classes and callbacks cross the boundary: the module needs no symbol of the
// program.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// A video area: the widget is a child of the parent given at creation; deleting it stops the
// player. Failures are reported in one line of Chinese through the callbacks.
class IMediaPane {
public:
    virtual ~IMediaPane() = default;
    virtual QWidget* Widget() = 0;
    // Opens the file (not yet playing). Returns false, having called onFailed, when it cannot.
    virtual bool Open(const QString& strPath) = 0;
    virtual void Play() = 0;
    // Stops and lets go of the file.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsPlaying() const = 0;
    // True once the player has read enough of the file to show it.
    virtual bool IsLoaded() const = 0;
    // Milliseconds played.
    virtual qint64 Position() const = 0;
    // The size of the video's pictures, once the first one is shown (empty before).
    virtual QSize VideoSize() const = 0;
    // The size the picture is shown at now (the area without the controls).
    virtual QSize ShownSize() const = 0;
};

struct MediaPaneCallbacks {
    // The file cannot be opened or played; the reason is one line of Chinese.
    std::function<void(const QString& strReason)> onFailed;
    // The player's reading of the file moved on (loaded, buffered, at its end).
    std::function<void()> onStatusChanged;
    // The first picture of the video came, or its size changed.
    std::function<void(QSize sizeVideo)> onVideoSize;
};

// A PDF (or a converted presentation) shown a page at a time; the widget is a child of the parent
// given at creation.
class IPdfPane {
public:
    virtual ~IPdfPane() = default;
    virtual QWidget* Widget() = 0;
    // Opens the file on its first page; on failure returns false with a one-line reason.
    virtual bool Open(const QString& strPath, QString* pstrReason) = 0;
    virtual void Close() = 0;
};

// A document's printer: the printer, paper and margins chosen stay from one print to the next.
class IPrinter {
public:
    // Draws the pages on the device; false when the device cannot start.
    using Render = std::function<bool(QPagedPaintDevice& device)>;

    virtual ~IPrinter() = default;
    // The print dialog, then the pages on the printer chosen there.
    virtual void Print(QWidget* pParent, const QString& strDocName, Render render) = 0;
    virtual void Preview(QWidget* pParent, const QString& strDocName, Render render) = 0;
    virtual void PageSetup(QWidget* pParent) = 0;
};

class IMediaModule {
public:
    virtual ~IMediaModule() = default;
    // bControls adds a play/pause button and a position slider under the picture.
    virtual IMediaPane* CreateMediaPane(bool bControls, QWidget* pParent,
                                        MediaPaneCallbacks callbacks) = 0;
    virtual IPdfPane* CreatePdfPane(QWidget* pParent) = 0;
    // Starts a sine tone on the default sound output and returns at once; without a sound device
    // nothing is played.
    virtual void PlayTone(int nFrequency, int nMilliseconds) = 0;
    virtual IPrinter* CreatePrinter() = 0;
};

#define CALQUOR_MEDIA_IID "org.calquor.MediaModule/1"
Q_DECLARE_INTERFACE(IMediaModule, CALQUOR_MEDIA_IID)
