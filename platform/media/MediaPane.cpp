// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/MediaPane.h"

#include "resources/HostedTexts.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

QString Clock(qint64 nMs) {
    const qint64 nSeconds = nMs / 1000;
    return QStringLiteral("%1:%2").arg(nSeconds / 60).arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

class CVideoArea : public QWidget {
public:
    explicit CVideoArea(QWidget* pParent) : QWidget(pParent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void SetFrame(const QVideoFrame& frame) {
        m_image = frame.isValid() ? frame.toImage() : QImage();
        update();
    }
    void Clear() {
        m_image = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_image.isNull()) return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                              m_image.size().scaled(size(), Qt::KeepAspectRatio),
                                              rect()),
                          m_image);
    }

private:
    QImage m_image;
};

CMediaPane::CMediaPane(bool bControls, QWidget* pParent)
    : QWidget(pParent), m_bControls(bControls) {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    m_pVideo = new CVideoArea(this);
    pLayout->addWidget(m_pVideo, 1);
    if (m_bControls) {
        auto* pBar = new QHBoxLayout;
        pBar->setContentsMargins(4, 2, 4, 2);
        m_pPlayButton = new QPushButton(QString::fromUtf8(hostedtext::kPlay), this);
        m_pSlider = new QSlider(Qt::Horizontal, this);
        m_pSlider->setRange(0, 0);
        m_pTime = new QLabel(this);
        pBar->addWidget(m_pPlayButton);
        pBar->addWidget(m_pSlider, 1);
        pBar->addWidget(m_pTime);
        pLayout->addLayout(pBar);
        connect(m_pPlayButton, &QPushButton::clicked, this, [this] {
            if (IsPlaying())
                Pause();
            else
                Play();
        });
        connect(m_pSlider, &QSlider::sliderMoved, this, [this](int nValue) {
            if (m_pPlayer) m_pPlayer->setPosition(nValue);
        });
    }
    UpdateControls();
}

CMediaPane::~CMediaPane() {
    if (!m_pPlayer) return;
    // Whoever listens to this pane may be gone already: stopping here tells nobody.
    disconnect(m_pPlayer, nullptr, this, nullptr);
    m_pPlayer->stop();
}

QSize CMediaPane::ShownSize() const {
    return m_pVideo->size();
}

bool CMediaPane::BackendAvailable() {
    // An explicit plugin path is the user's choice: trust it.
    if (!qEnvironmentVariableIsEmpty("GST_PLUGIN_PATH") ||
        !qEnvironmentVariableIsEmpty("GST_PLUGIN_SYSTEM_PATH"))
        return true;
    static const bool bFound = [] {
        const QStringList dirs = {
            QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0"),
            QStringLiteral("/usr/lib/aarch64-linux-gnu/gstreamer-1.0"),
            QStringLiteral("/usr/lib/gstreamer-1.0"),
            QStringLiteral("/usr/lib64/gstreamer-1.0"),
            QStringLiteral("/usr/local/lib/gstreamer-1.0"),
        };
        for (const QString& strDir : dirs)
            if (QFileInfo::exists(strDir + QStringLiteral("/libgstplayback.so"))) return true;
        return false;
    }();
    return bFound;
}

void CMediaPane::EnsurePlayer() {
    if (m_pPlayer) return;
    m_pPlayer = new QMediaPlayer(this);
    m_pAudio = new QAudioOutput(this);
    m_pPlayer->setAudioOutput(m_pAudio);
    m_pSink = new QVideoSink(this);
    m_pPlayer->setVideoSink(m_pSink);
    connect(m_pSink, &QVideoSink::videoFrameChanged, m_pVideo, &CVideoArea::SetFrame);
    connect(m_pSink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid() || frame.size() == m_sizeVideo) return;
        m_sizeVideo = frame.size();
        emit VideoSizeChanged(m_sizeVideo);
    });
    connect(
        m_pPlayer, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error error, const QString& strDetail) {
            if (error == QMediaPlayer::NoError) return;
            // Without a usable sound device (none at all, or one the web engine's audio
            // already holds) the stream stops; the video then plays once more, silently.
            if (m_pPlayer->audioOutput() && !m_bSilentRetry && m_bOpen) {
                m_bSilentRetry = true;
                const bool bPlay = m_bWantPlay;
                m_pPlayer->stop();
                m_pPlayer->setAudioOutput(nullptr);
                m_pPlayer->setSource(QUrl());
                m_pPlayer->setSource(QUrl::fromLocalFile(QFileInfo(m_strPath).absoluteFilePath()));
                if (bPlay) m_pPlayer->play();
                return;
            }
            // The user reads one plain line; the player's own words go to the log.
            qWarning("media player: %s", qPrintable(strDetail));
            Fail(QString::fromUtf8(hostedtext::kVideoFailed).arg(QFileInfo(m_strPath).fileName()));
        });
    connect(m_pPlayer, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia)
                    Fail(QString::fromUtf8(hostedtext::kVideoFailed)
                             .arg(QFileInfo(m_strPath).fileName()));
                else
                    emit StatusChanged();
            });
    connect(m_pPlayer, &QMediaPlayer::playbackStateChanged, this, [this] {
        UpdateControls();
        emit StateChanged();
    });
    connect(m_pPlayer, &QMediaPlayer::durationChanged, this, [this] { UpdateControls(); });
    connect(m_pPlayer, &QMediaPlayer::positionChanged, this, [this](qint64 nPosition) {
        if (m_pSlider && !m_pSlider->isSliderDown()) m_pSlider->setValue(int(nPosition));
        if (m_pTime) m_pTime->setText(Clock(nPosition) + QStringLiteral(" / ") + Clock(Duration()));
    });
}

void CMediaPane::Fail(const QString& strReason) {
    // Several signals can tell of the same fault; the user hears of it once.
    const bool bWasOpen = m_bOpen;
    m_bOpen = false;
    if (m_pPlayer) m_pPlayer->stop();
    UpdateControls();
    if (bWasOpen) emit Failed(strReason);
}

bool CMediaPane::Open(const QString& strPath) {
    Close();
    m_strPath = strPath;
    const QString strName = QFileInfo(strPath).fileName();
    if (strPath.isEmpty()) {
        emit Failed(QString::fromUtf8(hostedtext::kVideoNoName));
        return false;
    }
    if (!QFileInfo(strPath).isFile()) {
        emit Failed(QString::fromUtf8(hostedtext::kVideoMissing).arg(strName));
        return false;
    }
    if (!BackendAvailable()) {
        emit Failed(QString::fromUtf8(hostedtext::kVideoNoBackend).arg(strName));
        return false;
    }
    EnsurePlayer();
    // Each file tries the sound device afresh.
    m_bSilentRetry = false;
    m_pPlayer->setAudioOutput(m_pAudio);
    m_bOpen = true;
    m_pPlayer->setSource(QUrl::fromLocalFile(QFileInfo(strPath).absoluteFilePath()));
    UpdateControls();
    return m_bOpen;
}

void CMediaPane::Play() {
    m_bWantPlay = true;
    if (m_bOpen && m_pPlayer) m_pPlayer->play();
}

void CMediaPane::Pause() {
    m_bWantPlay = false;
    if (m_bOpen && m_pPlayer) m_pPlayer->pause();
}

void CMediaPane::Close() {
    m_bOpen = false;
    m_bWantPlay = false;
    if (m_pPlayer) {
        m_pPlayer->stop();
        m_pPlayer->setSource(QUrl());
    }
    m_pVideo->Clear();
    UpdateControls();
}

bool CMediaPane::IsPlaying() const {
    return m_bOpen && m_pPlayer && m_pPlayer->playbackState() == QMediaPlayer::PlayingState;
}

bool CMediaPane::IsLoaded() const {
    if (!m_bOpen || !m_pPlayer) return false;
    const QMediaPlayer::MediaStatus status = m_pPlayer->mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
           status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

qint64 CMediaPane::Position() const {
    return m_pPlayer ? m_pPlayer->position() : 0;
}
qint64 CMediaPane::Duration() const {
    return m_pPlayer ? m_pPlayer->duration() : 0;
}

void CMediaPane::UpdateControls() {
    if (!m_bControls) return;
    m_pPlayButton->setEnabled(m_bOpen);
    m_pPlayButton->setText(QString::fromUtf8(IsPlaying() ? hostedtext::kPause : hostedtext::kPlay));
    m_pSlider->setEnabled(m_bOpen);
    m_pSlider->setRange(0, int(std::min<qint64>(Duration(), INT_MAX)));
    if (!m_bOpen) m_pTime->clear();
}
