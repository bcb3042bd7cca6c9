// SPDX-License-Identifier: GPL-3.0-or-later
// The web-engine module: the only code of the program linked with Qt WebEngine. The program
// opens it with QPluginLoader when the first page is to be shown.
#include "platform/WebEngineModule.h"

#include "platform/LocalFiles.h"
#include "platform/PageSite.h"
#include "platform/RufflePage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QOpenGLContext>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <utility>

// QtGui's own hook, exported but not in its public headers: the engine shares textures with the
// widgets through this context. The engine sets it up itself only when it is linked into the
// program from the start, which is exactly what this module avoids.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* pContext);

namespace {

bool IsSiteUrl(const QUrl& url) {
    return url.scheme() == QLatin1String(platform::kSiteScheme);
}

// Addresses that reach nothing outside the page: the empty page and what the page made itself.
bool IsSelfContained(const QUrl& url) {
    const QString strScheme = url.scheme();
    return strScheme == QLatin1String("about") || strScheme == QLatin1String("data") ||
           strScheme == QLatin1String("blob");
}

// Serves the sites: a file of a folder the program showed a page from, or the Flash player.
// Nothing else is answered: no other folder, no unknown site, no request made by a page of
// another site.
class CSiteHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void Open(const QString& strFolder) {
        m_sites.insert(platform::SiteHost(strFolder), strFolder);
    }

    void requestStarted(QWebEngineUrlRequestJob* pJob) override {
        const QUrl url = pJob->requestUrl();
        const QString strFolder = m_sites.value(url.host());
        const QUrl initiator = pJob->initiator();
        const bool bForeign =
            !initiator.isEmpty() && !(IsSiteUrl(initiator) && initiator.host() == url.host());
        if (strFolder.isEmpty() || bForeign || pJob->requestMethod() != "GET") {
            pJob->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (m_strPlayerDir.isNull()) m_strPlayerDir = platform::RuffleDir();
        QString strLocal;
        switch (platform::ResolveSitePath(strFolder, url.path(QUrl::FullyDecoded), m_strPlayerDir,
                                          &strLocal)) {
        case platform::SiteTarget::Refused:
            pJob->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        case platform::SiteTarget::PlayerPage: {
            auto* pBuffer = new QBuffer(pJob);
            pBuffer->setData(platform::RufflePlayerPage());
            pBuffer->open(QIODevice::ReadOnly);
            pJob->reply(QByteArrayLiteral("text/html"), pBuffer);
            return;
        }
        case platform::SiteTarget::File:
        case platform::SiteTarget::PlayerFile: {
            auto* pFile = new QFile(pJob);
            switch (platform::OpenRegularFile(strLocal, platform::kMaxServedBytes, *pFile)) {
            case platform::OpenResult::Ok:
                pJob->reply(platform::SiteMimeType(strLocal), pFile);
                return;
            case platform::OpenResult::Missing:
                pJob->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            default:
                pJob->fail(QWebEngineUrlRequestJob::RequestDenied);
                return;
            }
        }
        }
    }

private:
    QHash<QString, QString> m_sites; // site name -> folder
    QString m_strPlayerDir;
};

// Every request of the profile: only the sites are reachable; every network address (http,
// https, WebSocket, loopback too) and every file:// address is refused.
class CNoNetwork : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (!IsSiteUrl(url) && !IsSelfContained(url)) info.block(true);
    }
};

// Every request of one view: only its own site.
class CSiteOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (IsSelfContained(url)) return;
        if (!IsSiteUrl(url) || url.host() != strHost) info.block(true);
    }
    QString strHost;
};

class CSitePage : public QWebEnginePage {
public:
    CSitePage(QWebEngineProfile* pProfile, QObject* pParent)
        : QWebEnginePage(pProfile, pParent), m_pGuard(new CSiteOnly(this)) {
        setUrlRequestInterceptor(m_pGuard);
    }
    void SetSite(const QString& strHost) {
        m_pGuard->strHost = strHost;
        m_bRefused = false;
    }
    // True once after a navigation of the whole page was refused.
    bool TakeRefusal() { return std::exchange(m_bRefused, false); }

protected:
    // The page may move inside its own site; to anywhere else it is not let go.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool bMainFrame) override {
        if (IsSelfContained(url) || (IsSiteUrl(url) && url.host() == m_pGuard->strHost))
            return true;
        if (bMainFrame) m_bRefused = true;
        return false;
    }
    // A page's new windows (window.open, links to a new window) are not made.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    CSiteOnly* m_pGuard;
    bool m_bRefused = false;
};

class CEnginePage final : public QWebEngineView, public IWebPage {
public:
    CEnginePage(QWebEngineProfile* pProfile, CSiteHandler* pSites, QWidget* pParent,
                WebPageCallbacks callbacks)
        : QWebEngineView(pParent), m_pSites(pSites), m_callbacks(std::move(callbacks)) {
        m_pPage = new CSitePage(pProfile, this);
        setPage(m_pPage);
        // Courseware shows as it is: no menu offering to go back, reload or save.
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_pPage, &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
                    if (!m_callbacks.onLoaded) return;
                    // A page that tried to leave while it loaded stays, and the engine reports
                    // only the refused address as stopped: the page itself has loaded.
                    if (m_pPage->TakeRefusal() && info.url() != m_pPage->url()) {
                        m_callbacks.onLoaded(true, m_pPage->url());
                        return;
                    }
                    m_callbacks.onLoaded(
                        info.status() == QWebEngineLoadingInfo::LoadSucceededStatus, info.url());
                });
        connect(m_pPage, &QWebEnginePage::titleChanged, this, [this](const QString& strTitle) {
            if (m_callbacks.onTitle) m_callbacks.onTitle(strTitle);
        });
        connect(m_pPage, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus && m_callbacks.onCrashed)
                        m_callbacks.onCrashed();
                });
    }

    QWidget* Widget() override { return this; }
    QUrl ShowFile(const QString& strFile) override {
        return Open(platform::SiteFolderOf(strFile), platform::SiteUrlOfFile(strFile));
    }
    QUrl PlayMovie(const QString& strMovie) override {
        return Open(platform::SiteFolderOf(strMovie), platform::SitePlayerUrl(strMovie));
    }
    void Blank() override {
        m_pPage->SetSite(QString());
        m_pPage->load(QUrl(QStringLiteral("about:blank")));
    }
    void RunJavaScript(const QString& strScript,
                       std::function<void(const QVariant&)> onResult) override {
        QPointer<QWebEngineView> pGuard(this);
        page()->runJavaScript(strScript, [pGuard, onResult](const QVariant& result) {
            if (pGuard && onResult) onResult(result);
        });
    }

private:
    QUrl Open(const QString& strFolder, const QUrl& url) {
        m_pSites->Open(strFolder);
        m_pPage->SetSite(url.host());
        m_pPage->load(url);
        return url;
    }

    CSiteHandler* m_pSites;
    CSitePage* m_pPage;
    WebPageCallbacks m_callbacks;
};

} // namespace

class CWebEngineModule : public QObject, public IWebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CALQUOR_WEBENGINE_IID)
    Q_INTERFACES(IWebEngineModule)
public:
    CWebEngineModule() {
        // The sites' scheme must be known before the engine starts, which is when the first
        // profile is made: this module is opened before any.
        QWebEngineUrlScheme scheme(platform::kSiteScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // A secure context of its own, whose pages may read their own site with XMLHttpRequest
        // and scripts; it is no local scheme, so the file rules of the engine do not apply.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (!QOpenGLContext::globalShareContext()) {
            // Kept for the whole run, like the engine's own: views share it until the end.
            // The engine reads it even when it was not made, so it is handed over anyway.
            auto* pContext = new QOpenGLContext;
            // Pages are drawn without OpenGL unless CALQUOR_WEB_GPU=1: the driver (Mesa's
            // LLVM among it) cost this process 55 MB, more than the small pages and
            // animations of a lesson ever gain from it.
            const bool bGl =
                qEnvironmentVariableIntValue("CALQUOR_WEB_GPU") != 0 && pContext->create();
            qt_gl_set_global_share_context(pContext);
            if (!bGl) {
                // No OpenGL (by choice, or the offscreen platform of headless runs): the views
                // draw with Qt Quick's software renderer and the engine composes without a GPU.
                qputenv("QT_QUICK_BACKEND", "software");
                QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
                if (!flags.contains("--disable-gpu")) {
                    flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
                    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
                }
            }
        }
    }

    IWebPage* CreatePage(QWidget* pParent, WebPageCallbacks callbacks) override {
        QWebEngineProfile* pProfile = Profile();
        return new CEnginePage(pProfile, m_pSites, pParent, std::move(callbacks));
    }

private:
    QWebEngineProfile* Profile() {
        if (m_pProfile) return m_pProfile;
        // A named profile keeps what pages store (a timetable kept in local storage) between
        // runs, each site apart. It is never deleted: pages of windows that outlive this module
        // must not find it gone.
        m_pProfile = new QWebEngineProfile(QStringLiteral("calquor"));
        const QString strData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        m_pProfile->setPersistentStoragePath(strData + QStringLiteral("/web"));
        m_pProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        QWebEngineSettings* pSettings = m_pProfile->settings();
        // Music pages start playing by themselves.
        pSettings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        // Pages come from their folder's site, never from file:// addresses, and reach nothing
        // else: no file of the computer, no network address.
        pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        m_pSites = new CSiteHandler(m_pProfile);
        m_pProfile->installUrlSchemeHandler(platform::kSiteScheme, m_pSites);
        m_pProfile->setUrlRequestInterceptor(new CNoNetwork(m_pProfile));
        // The program says itself what cannot be shown, in Chinese.
        pSettings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        pSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        pSettings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        return m_pProfile;
    }

    QWebEngineProfile* m_pProfile = nullptr;
    CSiteHandler* m_pSites = nullptr;
};

#include "WebEnginePlugin.moc"
