// SPDX-License-Identifier: GPL-3.0-or-later
// The media control: a video area with the open / play / close commands of a media device. The
// area stays black until the first OPEN.
#pragma once

#include <QString>
#include <QWidget>

class Cmci : public QWidget {
    Q_OBJECT
public:
    // With bControls the area has its own play/pause button and position slider.
    explicit Cmci(QWidget* pParent = nullptr, bool bControls = false);
    ~Cmci() override;

    void SetFileName(const QString& strFileName);
    QString FileName() const { return m_strFileName; }
    // "OPEN" opens the file named, "PLAY" starts it, "CLOSE" stops it and closes the device
    // (case does not matter); other commands are ignored.
    void SetCommand(const QString& strCommand);
    bool IsOpen() const;
    bool IsPlaying() const;
    // Milliseconds played so far.
    qint64 Position() const;
    // The size of the video's pictures once the first is shown (empty before).
    QSize VideoSize() const;
    // The size the picture is shown at now (the area without the controls).
    QSize ShownSize() const;
    // The play/pause button of an area with controls (nullptr before the first OPEN).
    QWidget* PlayPauseButton() const;

signals:
    // The first picture of the video came, or its size changed.
    void VideoSizeKnown(QSize sizeVideo);
    // The file could not be opened or played; the reason is one line of Chinese text.
    void Failed(const QString& strReason);

private:
    // The video area comes from the media module, loaded on the first OPEN; false (having
    // emitted Failed) when the module cannot be loaded.
    bool EnsurePane();

    class Impl;
    Impl* m_pImpl = nullptr;
    QString m_strFileName;
    bool m_bControls = false;
};
