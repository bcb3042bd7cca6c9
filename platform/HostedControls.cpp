// SPDX-License-Identifier: GPL-3.0-or-later
// The hosted browser and the media control. The browser picks its renderer from the path: web
// pages, pictures and Flash movies (through Ruffle) go to the web engine, which is loaded on
// first use, except the program's own movies, whose native animation Qt plays itself; PDFs and
// converted presentations to a PDF pane and videos to the media player, both from the media module,
// also loaded on first use; what cannot be shown to a short Chinese message page. Each renderer is
// made the first time it is needed, so an area that only ever shows a PDF never starts the engine.
#include "platform/CWebBrowser2.h"
#include "platform/Cmci.h"

#include "platform/DocConverter.h"
#include "platform/LocalFiles.h"
#include "platform/MediaLoader.h"
#include "platform/MessagePage.h"
#include "platform/NativeAnimation.h"
#include "platform/Platform.h"
#include "platform/RufflePage.h"
#include "platform/WebEngineLoader.h"
#include "platform/hostedkind.h"
#include "resources/HostedTexts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

// Longest wait for a Flash movie's first frame before the page is shown as it is.
constexpr int kFlashReadyMs = 12000;

QString Text(const char* p) {
    return QString::fromUtf8(p);
}

// The still picture: scaled into the area with its proportions kept, on white.
class CStill : public QWidget {
public:
    explicit CStill(QWidget* pParent) : QWidget(pParent) {}
    void SetPixmap(const QPixmap& pixmap) {
        m_pixmap = pixmap;
        update();
    }
    bool HasPicture() const { return !m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_pixmap.isNull()) return;
        const QRect target =
            QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                m_pixmap.size().scaled(size(), Qt::KeepAspectRatio), rect());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

// A native animation, played by QMovie frame by frame (only the frame shown is kept), scaled into
// the area like the still. It rests while the area is hidden.
class CNativeMovie : public QWidget {
public:
    explicit CNativeMovie(QWidget* pParent) : QWidget(pParent) {}
    // False when the file cannot be played (no decoder for it, say): the movie goes to the player.
    bool Play(const QString& strPath) {
        Stop();
        m_pMovie = new QMovie(strPath, QByteArray(), this);
        m_pMovie->setCacheMode(QMovie::CacheNone);
        if (!m_pMovie->isValid()) {
            Stop();
            return false;
        }
        connect(m_pMovie, &QMovie::updated, this, [this] { update(); });
        m_pMovie->start();
        if (m_pMovie->currentImage().isNull()) {
            Stop();
            return false;
        }
        if (!isVisible()) m_pMovie->setPaused(true);
        update();
        return true;
    }
    void Stop() {
        delete m_pMovie;
        m_pMovie = nullptr;
    }
    QMovie* Movie() const { return m_pMovie; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_pMovie) return;
        const QImage image = m_pMovie->currentImage();
        if (image.isNull()) return;
        const QRect target =
            QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                image.size().scaled(size(), Qt::KeepAspectRatio), rect());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }
    void showEvent(QShowEvent*) override {
        if (m_pMovie && m_pMovie->state() == QMovie::Paused) m_pMovie->setPaused(false);
    }
    void hideEvent(QHideEvent*) override {
        if (m_pMovie && m_pMovie->state() == QMovie::Running) m_pMovie->setPaused(true);
    }

private:
    QMovie* m_pMovie = nullptr;
};

bool SameUrl(const QUrl& a, const QUrl& b) {
    if (a.isLocalFile() && b.isLocalFile()) return a.toLocalFile() == b.toLocalFile();
    return a.adjusted(QUrl::StripTrailingSlash) == b.adjusted(QUrl::StripTrailingSlash);
}

bool IsStillMovieFile(const QString& strPath) {
    QFile file;
    // A movie with nothing but a picture is small; a large one is simply played.
    constexpr qint64 kMaxStillBytes = 1 << 20;
    if (platform::OpenRegularFile(strPath, kMaxStillBytes, file) != platform::OpenResult::Ok)
        return false;
    const QByteArray bytes = file.readAll();
    return platform::IsStillMovie(std::string_view(bytes.constData(), bytes.size()));
}

// The largest file of a kind that is shown; a video is played as it streams, at any size.
qint64 SizeLimit(platform::HostedKind kind) {
    switch (kind) {
    case platform::HostedKind::Page:
    case platform::HostedKind::Picture:
        return platform::kMaxPageBytes;
    case platform::HostedKind::Flash:
        return platform::kMaxMovieBytes;
    case platform::HostedKind::Pdf:
        return platform::kMaxPdfBytes;
    case platform::HostedKind::Document:
        return platform::kMaxDocumentBytes;
    default:
        return std::numeric_limits<qint64>::max();
    }
}

QString Megabytes(qint64 nBytes) {
    return QString::number((nBytes + (1 << 20) - 1) >> 20);
}

} // namespace

class CWebBrowser2::Impl : public QObject {
public:
    explicit Impl(CWebBrowser2* pOwner) : q(pOwner) {}

    void Build();
    void Navigate(const QString& strPath);
    void StopAll();
    void ShowPane(QWidget* pPane);
    void ShowMessage(const QString& strTitle, const QString& strText);
    void ShowWeb(const QString& strFile, bool bFlash);
    void WebShown();
    void ShowPdf(const QString& strPdf);
    void StartConversion(const QString& strPath);
    void ShowNoOffice();
    void ShowVideo(const QString& strPath);
    void ShowStill(bool bShow);
    bool ShowNative(const QString& strAnimation);
    void Done(bool bOk);

    IWebPage* EnsureWeb(IWebEngineModule* pModule);
    IPdfPane* EnsurePdf();
    IMediaPane* EnsureMedia();
    CDocConverter* EnsureConverter();

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pWatched == q && pEvent->type() == QEvent::Resize) m_pStill->setGeometry(q->rect());
        return QObject::eventFilter(pWatched, pEvent);
    }

    CWebBrowser2* q;
    QStackedWidget* m_pStack = nullptr;
    QWidget* m_pBlank = nullptr;
    CMessagePage* m_pMessage = nullptr;
    QLabel* m_pStandIn = nullptr;
    CStill* m_pStill = nullptr;
    CNativeMovie* m_pNative = nullptr;
    IWebPage* m_pWeb = nullptr;
    IPdfPane* m_pPdf = nullptr;
    IMediaPane* m_pMedia = nullptr;
    CDocConverter* m_pConverter = nullptr;
    QTimer* m_pReadyTimer = nullptr;

    quint64 m_nSerial = 0;
    QString m_strLocal; // the file shown (its local path)
    QString m_strName;  // its name, as the message pages show it
    QString m_strStill;
    QUrl m_urlExpected;
    bool m_bWaitingWeb = false;
    bool m_bWaitingFlash = false;
    bool m_bWebUsed = false;
    bool m_bWaitingVideo = false;
    bool m_bConvertedPdf = false;
    // False while the movie shown is not the one the still was drawn from (its record differs).
    bool m_bStillApplies = true;
};

void CWebBrowser2::Impl::Build() {
    auto* pLayout = new QVBoxLayout(q);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pStack = new QStackedWidget(q);
    pLayout->addWidget(m_pStack);
    m_pBlank = new QWidget(m_pStack);
    m_pBlank->setAutoFillBackground(true);
    QPalette pal = m_pBlank->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_pBlank->setPalette(pal);
    m_pStack->addWidget(m_pBlank);
    m_pMessage = new CMessagePage(m_pStack);
    m_pStack->addWidget(m_pMessage);
    connect(m_pMessage, &CMessagePage::ButtonClicked, this, [this] {
        if (!platform::OpenWithDefaultProgram(m_strLocal))
            m_pMessage->SetText(m_pMessage->Text() + QStringLiteral("\n\n") +
                                Text(hostedtext::kOpenFailed));
    });
    m_pStill = new CStill(q);
    m_pStill->hide();
    q->installEventFilter(this);
    m_pReadyTimer = new QTimer(this);
    m_pReadyTimer->setSingleShot(true);
    connect(m_pReadyTimer, &QTimer::timeout, this, [this] {
        if (m_bWaitingWeb) WebShown();
    });
}

void CWebBrowser2::Impl::Done(bool bOk) {
    q->m_bShown = true;
    emit q->Shown(bOk);
}

void CWebBrowser2::Impl::ShowPane(QWidget* pPane) {
    m_pStack->setCurrentWidget(pPane);
}

void CWebBrowser2::Impl::ShowStill(bool bShow) {
    if (bShow && m_bStillApplies && !m_strStill.isEmpty()) {
        if (!m_pStill->HasPicture()) m_pStill->SetPixmap(QPixmap(m_strStill));
        m_pStill->setGeometry(q->rect());
        m_pStill->show();
        m_pStill->raise();
    } else {
        m_pStill->hide();
    }
}

void CWebBrowser2::Impl::ShowMessage(const QString& strTitle, const QString& strText) {
    m_bWaitingWeb = m_bWaitingFlash = m_bWaitingVideo = false;
    m_pReadyTimer->stop();
    m_pMessage->ShowMessage(strTitle, strText);
    ShowPane(m_pMessage);
    ShowStill(false);
    Done(false);
}

bool CWebBrowser2::Impl::ShowNative(const QString& strAnimation) {
    if (!m_pNative) {
        m_pNative = new CNativeMovie(m_pStack);
        m_pStack->addWidget(m_pNative);
    }
    if (!m_pNative->Play(strAnimation)) return false;
    ShowPane(m_pNative);
    ShowStill(false);
    Done(true);
    return true;
}

void CWebBrowser2::Impl::StopAll() {
    if (m_pNative) m_pNative->Stop();
    if (m_pConverter) m_pConverter->Cancel();
    if (m_pMedia) m_pMedia->Close();
    if (m_pPdf) m_pPdf->Close();
    // An engine page keeps playing its sound until it is navigated elsewhere.
    if (m_pWeb && m_bWebUsed) {
        m_pWeb->Blank();
        m_bWebUsed = false;
    }
    m_bWaitingWeb = m_bWaitingFlash = m_bWaitingVideo = false;
    m_bConvertedPdf = false;
    m_bStillApplies = true;
    m_pReadyTimer->stop();
}

void CWebBrowser2::Impl::Navigate(const QString& strPath) {
    ++m_nSerial;
    StopAll();
    const platform::HostedKind kind = platform::HostedKindForPath(strPath.toStdString());
    const QString strTrimmed = strPath.trimmed();
    const bool bRemote = strTrimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                         strTrimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    m_strLocal = strTrimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                     ? QUrl(strTrimmed).toLocalFile()
                     : strTrimmed;
    m_strName = bRemote ? strTrimmed : QFileInfo(m_strLocal).fileName();
    if (m_strName.isEmpty()) m_strName = strTrimmed;

    if (kind == platform::HostedKind::Blank) {
        ShowPane(m_pBlank);
        ShowStill(false);
        Done(false);
        return;
    }
    if (bRemote) {
        // Pages are local; nothing shown here reaches the network.
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kRemoteText).arg(m_strName));
        return;
    }
    // Only a regular file of a sane size is opened: a FIFO or a device would block its reader or
    // never end.
    switch (platform::CheckRegularFile(m_strLocal, SizeLimit(kind))) {
    case platform::OpenResult::Ok:
        break;
    case platform::OpenResult::Missing:
        ShowMessage(Text(hostedtext::kMissingTitle), Text(hostedtext::kMissingText).arg(m_strName));
        return;
    case platform::OpenResult::Folder:
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kNotAFileText).arg(m_strName));
        return;
    case platform::OpenResult::Unreadable:
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kUnreadableText).arg(m_strName));
        return;
    case platform::OpenResult::NotRegular:
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kNotRegularText).arg(m_strName));
        return;
    case platform::OpenResult::TooLarge:
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kTooLargeText)
                        .arg(m_strName, Megabytes(QFileInfo(m_strLocal).size()),
                             Megabytes(SizeLimit(kind))));
        return;
    }
    if (kind == platform::HostedKind::Flash && !platform::LooksLikeFlash(m_strLocal)) {
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kNotFlashText).arg(m_strName));
        return;
    }
    if (kind == platform::HostedKind::Flash) {
        // One of the program's own movies plays as its native animation: no web engine, no
        // player. A movie put in its place is played itself, and the pictures drawn from the
        // old one (the still among them) no longer stand for it.
        const platform::MovieRecord record = platform::CheckMovieRecord(m_strLocal);
        if (record == platform::MovieRecord::Matches &&
            ShowNative(platform::NativeAnimationPath(m_strLocal)))
            return;
        m_bStillApplies = record != platform::MovieRecord::Differs;
    }
    if (kind == platform::HostedKind::Flash && m_bStillApplies && QFileInfo(m_strStill).isFile() &&
        IsStillMovieFile(m_strLocal)) {
        // A movie of one frame that cannot change looks exactly like its still picture: the
        // picture stands for it, and neither the web engine nor the player is started.
        ShowPane(m_pBlank);
        ShowStill(true);
        Done(true);
        return;
    }
    if (platform::NeedsWebEngine(kind) && !platform::WebEngineEnabled()) {
        if (!m_pStandIn) {
            m_pStandIn = new QLabel(m_pStack);
            m_pStandIn->setAlignment(Qt::AlignCenter);
            m_pStandIn->setWordWrap(true);
            m_pStandIn->setTextFormat(Qt::PlainText); // it names the file
            m_pStack->addWidget(m_pStandIn);
        }
        m_pStandIn->setText(Text(hostedtext::kEngineOffText).arg(strTrimmed));
        ShowPane(m_pStandIn);
        ShowStill(false);
        Done(true);
        return;
    }

    switch (kind) {
    case platform::HostedKind::Page:
    case platform::HostedKind::Picture:
        ShowWeb(QFileInfo(m_strLocal).absoluteFilePath(), false);
        break;
    case platform::HostedKind::Flash:
        if (platform::RuffleDir().isEmpty()) {
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kRuffleMissingText).arg(m_strName));
            break;
        }
        ShowWeb(QFileInfo(m_strLocal).absoluteFilePath(), true);
        break;
    case platform::HostedKind::Pdf:
        ShowPdf(m_strLocal);
        break;
    case platform::HostedKind::Document:
        StartConversion(m_strLocal);
        break;
    case platform::HostedKind::Video:
        ShowVideo(m_strLocal);
        break;
    case platform::HostedKind::Blank:
    case platform::HostedKind::Unknown:
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kUnknownTypeText).arg(m_strName));
        break;
    }
}

IWebPage* CWebBrowser2::Impl::EnsureWeb(IWebEngineModule* pModule) {
    if (m_pWeb) return m_pWeb;
    WebPageCallbacks callbacks;
    callbacks.onLoaded = [this](bool bOk, const QUrl& url) {
        if (!m_bWaitingWeb || !SameUrl(url, m_urlExpected)) return;
        if (!bOk) {
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kPageFailedText).arg(m_strName));
            return;
        }
        if (m_bWaitingFlash)
            m_pReadyTimer->start(kFlashReadyMs);
        else
            WebShown();
    };
    callbacks.onTitle = [this](const QString& strTitle) {
        if (!m_bWaitingWeb || !m_bWaitingFlash) return;
        if (strTitle == QLatin1String(platform::kRuffleReady)) {
            WebShown();
        } else if (strTitle == QLatin1String(platform::kRuffleError)) {
            StopAll();
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kFlashFailedText).arg(m_strName));
        }
    };
    callbacks.onCrashed = [this] {
        if (m_pStack->currentWidget() != m_pWeb->Widget() && !m_bWaitingWeb) return;
        m_bWebUsed = false;
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kPageCrashedText).arg(m_strName));
    };
    m_pWeb = pModule->CreatePage(m_pStack, std::move(callbacks));
    m_pStack->addWidget(m_pWeb->Widget());
    return m_pWeb;
}

void CWebBrowser2::Impl::ShowWeb(const QString& strFile, bool bFlash) {
    m_urlExpected = QUrl();
    m_bWaitingWeb = true;
    m_bWaitingFlash = bFlash;
    ShowPane(m_pWeb ? m_pWeb->Widget() : m_pBlank);
    ShowStill(true);
    const quint64 nSerial = m_nSerial;
    platform::WhenWebEngineReady(
        this, [this, nSerial, strFile, bFlash](IWebEngineModule* pModule, const QString&) {
            if (nSerial != m_nSerial || !m_bWaitingWeb) return;
            if (!pModule) {
                ShowMessage(Text(hostedtext::kCannotShowTitle),
                            Text(hostedtext::kEngineMissingText).arg(m_strName));
                return;
            }
            IWebPage* pWeb = EnsureWeb(pModule);
            // The view is in front while it loads (under the still, if there is one): a page that
            // is not visible may not draw, and a movie that does not draw never reports its frame.
            ShowPane(pWeb->Widget());
            if (m_pStill->isVisible()) m_pStill->raise();
            m_bWebUsed = true;
            m_urlExpected = bFlash ? pWeb->PlayMovie(strFile) : pWeb->ShowFile(strFile);
        });
}

void CWebBrowser2::Impl::WebShown() {
    m_bWaitingWeb = m_bWaitingFlash = false;
    m_pReadyTimer->stop();
    if (m_pWeb) ShowPane(m_pWeb->Widget());
    ShowStill(false);
    Done(true);
}

IPdfPane* CWebBrowser2::Impl::EnsurePdf() {
    if (m_pPdf) return m_pPdf;
    IMediaModule* pModule = platform::LoadMediaModuleNow();
    if (!pModule) return nullptr;
    m_pPdf = pModule->CreatePdfPane(m_pStack);
    m_pStack->addWidget(m_pPdf->Widget());
    return m_pPdf;
}

void CWebBrowser2::Impl::ShowPdf(const QString& strPdf) {
    IPdfPane* pPdf = EnsurePdf();
    if (!pPdf) {
        ShowMessage(
            Text(hostedtext::kCannotShowTitle),
            Text(hostedtext::kPdfFailedText).arg(m_strName, Text(hostedtext::kPdfNoModule)));
        return;
    }
    QString strReason;
    if (!pPdf->Open(strPdf, &strReason)) {
        // A damaged converted copy is made again next time.
        if (m_bConvertedPdf) QFile::remove(strPdf);
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kPdfFailedText).arg(m_strName, strReason));
        return;
    }
    ShowPane(pPdf->Widget());
    ShowStill(false);
    Done(true);
}

CDocConverter* CWebBrowser2::Impl::EnsureConverter() {
    if (m_pConverter) return m_pConverter;
    m_pConverter = new CDocConverter(this);
    connect(m_pConverter, &CDocConverter::Progress, this, [this](int nSeconds) {
        m_pMessage->SetText(Text(hostedtext::kConvertingText).arg(m_strName).arg(nSeconds));
    });
    connect(m_pConverter, &CDocConverter::Finished, this, [this](const QString& strPdf) {
        m_bConvertedPdf = true;
        ShowPdf(strPdf);
    });
    connect(m_pConverter, &CDocConverter::Failed, this, [this](CDocConverter::Failure failure) {
        switch (failure) {
        case CDocConverter::Failure::NoOffice:
            ShowNoOffice();
            break;
        case CDocConverter::Failure::Timeout:
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kConvertTimeoutText)
                            .arg(m_strName)
                            .arg((platform::GetOptions().nConversionLimitMs + 999) / 1000));
            break;
        case CDocConverter::Failure::StartFailed:
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kConvertStartFailedText).arg(m_strName));
            break;
        case CDocConverter::Failure::Unreadable:
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kUnreadableText).arg(m_strName));
            break;
        case CDocConverter::Failure::TooLarge:
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kTooLargeText)
                            .arg(m_strName, Megabytes(QFileInfo(m_strLocal).size()),
                                 Megabytes(platform::kMaxDocumentBytes)));
            break;
        case CDocConverter::Failure::ConversionFailed:
            ShowMessage(Text(hostedtext::kCannotShowTitle),
                        Text(hostedtext::kConvertFailedText).arg(m_strName));
            break;
        }
    });
    return m_pConverter;
}

void CWebBrowser2::Impl::StartConversion(const QString& strPath) {
    m_pMessage->ShowMessage(Text(hostedtext::kConvertingTitle),
                            Text(hostedtext::kConvertingText).arg(m_strName).arg(0));
    m_pMessage->ShowBusy(true);
    ShowPane(m_pMessage);
    ShowStill(false);
    EnsureConverter()->Start(strPath);
}

void CWebBrowser2::Impl::ShowNoOffice() {
    ShowMessage(Text(hostedtext::kNoOfficeTitle), Text(hostedtext::kNoOfficeText).arg(m_strName));
    m_pMessage->ShowButton(Text(hostedtext::kOpenWithDefault));
}

IMediaPane* CWebBrowser2::Impl::EnsureMedia() {
    if (m_pMedia) return m_pMedia;
    IMediaModule* pModule = platform::LoadMediaModuleNow();
    if (!pModule) return nullptr;
    MediaPaneCallbacks callbacks;
    callbacks.onFailed = [this](const QString& strReason) {
        if (m_pStack->currentWidget() == m_pMedia->Widget() || m_bWaitingVideo)
            ShowMessage(Text(hostedtext::kCannotShowTitle), strReason);
    };
    callbacks.onStatusChanged = [this] {
        if (m_bWaitingVideo && m_pMedia->IsLoaded()) {
            m_bWaitingVideo = false;
            Done(true);
        }
    };
    m_pMedia = pModule->CreateMediaPane(true, m_pStack, std::move(callbacks));
    m_pStack->addWidget(m_pMedia->Widget());
    return m_pMedia;
}

void CWebBrowser2::Impl::ShowVideo(const QString& strPath) {
    IMediaPane* pMedia = EnsureMedia();
    if (!pMedia) {
        ShowMessage(Text(hostedtext::kCannotShowTitle),
                    Text(hostedtext::kVideoNoModule).arg(m_strName));
        return;
    }
    m_bWaitingVideo = true;
    ShowPane(pMedia->Widget());
    ShowStill(false);
    if (!pMedia->Open(strPath)) return; // the message page is up
    // Loading may be over already (a small local file).
    if (pMedia->IsLoaded()) {
        m_bWaitingVideo = false;
        Done(true);
    }
    pMedia->Play();
}

CWebBrowser2::CWebBrowser2(QWidget* pParent) : QWidget(pParent), m_pImpl(new Impl(this)) {
    m_pImpl->Build();
}

CWebBrowser2::~CWebBrowser2() {
    // The converter and the media player stop here, before the panes they feed are gone; the web
    // view and the video pane go before the state their callbacks use.
    m_pImpl->StopAll();
    if (m_pImpl->m_pWeb) delete m_pImpl->m_pWeb->Widget();
    if (m_pImpl->m_pMedia) delete m_pImpl->m_pMedia->Widget();
    delete m_pImpl;
}

void CWebBrowser2::Navigate(const QString& strPath) {
    m_strPath = strPath;
    m_bShown = false;
    m_pImpl->Navigate(strPath);
}

void CWebBrowser2::SetStill(const QString& strImagePath) {
    m_pImpl->m_strStill = strImagePath;
    m_pImpl->m_pStill->SetPixmap(QPixmap());
    if (strImagePath.isEmpty())
        m_pImpl->ShowStill(false);
    else if (m_pImpl->m_bWaitingWeb)
        m_pImpl->ShowStill(true);
}

bool CWebBrowser2::IsShowingStill() const {
    return m_pImpl->m_pStill->isVisible();
}

QString CWebBrowser2::StillPath() const {
    return m_pImpl->m_strStill;
}

QWidget* CWebBrowser2::CurrentView() const {
    return m_pImpl->m_pStack->currentWidget();
}

IWebPage* CWebBrowser2::WebPage() const {
    return m_pImpl->m_pWeb;
}

QMovie* CWebBrowser2::NativeAnimation() const {
    CNativeMovie* pNative = m_pImpl->m_pNative;
    return pNative && m_pImpl->m_pStack->currentWidget() == pNative ? pNative->Movie() : nullptr;
}

bool CWebBrowser2::IsConverting() const {
    return m_pImpl->m_pConverter && m_pImpl->m_pConverter->IsRunning();
}

class Cmci::Impl {
public:
    IMediaPane* pPane = nullptr;
};

Cmci::Cmci(QWidget* pParent, bool bControls)
    : QWidget(pParent), m_pImpl(new Impl), m_bControls(bControls) {
    // Black, like the video area that takes its place on the first OPEN.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
}

Cmci::~Cmci() {
    if (m_pImpl->pPane) {
        m_pImpl->pPane->Close();
        delete m_pImpl->pPane->Widget();
    }
    delete m_pImpl;
}

bool Cmci::EnsurePane() {
    if (m_pImpl->pPane) return true;
    IMediaModule* pModule = platform::LoadMediaModuleNow();
    if (!pModule) {
        emit Failed(Text(hostedtext::kVideoNoModule).arg(QFileInfo(m_strFileName).fileName()));
        return false;
    }
    MediaPaneCallbacks callbacks;
    callbacks.onFailed = [this](const QString& strReason) { emit Failed(strReason); };
    callbacks.onVideoSize = [this](QSize sizeVideo) { emit VideoSizeKnown(sizeVideo); };
    m_pImpl->pPane = pModule->CreateMediaPane(m_bControls, this, std::move(callbacks));
    layout()->addWidget(m_pImpl->pPane->Widget());
    m_pImpl->pPane->Widget()->show();
    return true;
}

void Cmci::SetFileName(const QString& strFileName) {
    m_strFileName = strFileName;
}

void Cmci::SetCommand(const QString& strCommand) {
    const QString strCmd = strCommand.trimmed().toUpper();
    if (strCmd == QLatin1String("OPEN")) {
        if (EnsurePane()) m_pImpl->pPane->Open(m_strFileName);
    } else if (strCmd == QLatin1String("PLAY")) {
        if (m_pImpl->pPane) m_pImpl->pPane->Play();
    } else if (strCmd == QLatin1String("CLOSE")) {
        if (m_pImpl->pPane) m_pImpl->pPane->Close();
    }
}

bool Cmci::IsOpen() const {
    return m_pImpl->pPane && m_pImpl->pPane->IsOpen();
}
bool Cmci::IsPlaying() const {
    return m_pImpl->pPane && m_pImpl->pPane->IsPlaying();
}
qint64 Cmci::Position() const {
    return m_pImpl->pPane ? m_pImpl->pPane->Position() : 0;
}
QSize Cmci::VideoSize() const {
    return m_pImpl->pPane ? m_pImpl->pPane->VideoSize() : QSize();
}
QSize Cmci::ShownSize() const {
    return m_pImpl->pPane ? m_pImpl->pPane->ShownSize() : size();
}
QWidget* Cmci::PlayPauseButton() const {
    if (!m_pImpl->pPane) return nullptr;
    const auto buttons = m_pImpl->pPane->Widget()->findChildren<QAbstractButton*>();
    return buttons.isEmpty() ? nullptr : buttons.first();
}
