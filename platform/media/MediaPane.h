// SPDX-License-Identifier: GPL-3.0-or-later
// A video area on the media player (GStreamer), with or without its own play/pause button and
// position slider. The frames are drawn by the area itself rather than by a video widget: the
// video widget's native child window crashes the program when a web view appears beside it. Without
// a sound device the video plays silently; a file that cannot be played is reported in one line of
// Chinese.
#pragma once

#include "platform/MediaModule.h"

#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoSink;

// The picture of the video, drawn from the player's frames.
class CVideoArea;

class CMediaPane : public QWidget, public IMediaPane {
    Q_OBJECT
public:
    explicit CMediaPane(bool bControls, QWidget* pParent = nullptr);
    ~CMediaPane() override;

    // Opens the file (not yet playing). Returns false, having emitted Failed, when it cannot.
    bool Open(const QString& strPath) override;
    void Play() override;
    void Pause();
    // Stops and lets go of the file.
    void Close() override;

    QWidget* Widget() override { return this; }
    bool IsOpen() const override { return m_bOpen; }
    bool IsPlaying() const override;
    // True once the player has read enough of the file to show it.
    bool IsLoaded() const override;
    // Milliseconds played, and the length once known (0 before).
    qint64 Position() const override;
    qint64 Duration() const;
    QSize VideoSize() const override { return m_sizeVideo; }
    QSize ShownSize() const override;

    QPushButton* PlayButton() const { return m_pPlayButton; }
    QSlider* PositionSlider() const { return m_pSlider; }

    // Whether this machine can play media at all: creating a media player with no GStreamer
    // plugin crashes the program, so it is checked first.
    static bool BackendAvailable();

signals:
    void Failed(const QString& strReason);
    // Playing started, paused or stopped.
    void StateChanged();
    // The player's reading of the file moved on (loaded, buffered, at its end).
    void StatusChanged();
    // The first picture came, or the pictures' size changed.
    void VideoSizeChanged(QSize sizeVideo);

private:
    void EnsurePlayer();
    void Fail(const QString& strReason);
    void UpdateControls();

    bool m_bControls;
    bool m_bOpen = false;
    bool m_bWantPlay = false;
    bool m_bSilentRetry = false;
    QString m_strPath;
    QSize m_sizeVideo;
    QMediaPlayer* m_pPlayer = nullptr;
    QAudioOutput* m_pAudio = nullptr;
    CVideoArea* m_pVideo = nullptr;
    QVideoSink* m_pSink = nullptr;
    QPushButton* m_pPlayButton = nullptr;
    QSlider* m_pSlider = nullptr;
    QLabel* m_pTime = nullptr;
};
