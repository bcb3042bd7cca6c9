// SPDX-License-Identifier: GPL-3.0-or-later
// The web-engine module: the only code of the program linked with Qt WebEngine. The program
// opens it with QPluginLoader when the first page is to be shown.
#include "platform/WebEngineModule.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

// QtGui's own hook, exported but not in its public headers: the engine shares textures with the
// widgets through this context. The engine sets it up itself only when it is linked into the
// program from the start, which is exactly what this module avoids.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* pContext);

namespace {

class CEnginePage final : public QWebEngineView, public IWebPage {
public:
    CEnginePage(QWebEngineProfile* pProfile, QWidget* pParent, WebPageCallbacks callbacks)
        : QWebEngineView(pParent), m_callbacks(std::move(callbacks)) {
        auto* pPage = new QWebEnginePage(pProfile, this);
        setPage(pPage);
        // Courseware shows as it is: no menu offering to go back, reload or save.
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(pPage, &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
                    if (m_callbacks.onLoaded)
                        m_callbacks.onLoaded(info.status() ==
                                                 QWebEngineLoadingInfo::LoadSucceededStatus,
                                             info.url());
                });
        connect(pPage, &QWebEnginePage::titleChanged, this, [this](const QString& strTitle) {
            if (m_callbacks.onTitle) m_callbacks.onTitle(strTitle);
        });
        connect(pPage, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus && m_callbacks.onCrashed)
                        m_callbacks.onCrashed();
                });
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override { page()->load(url); }
    void RunJavaScript(const QString& strScript,
                       std::function<void(const QVariant&)> onResult) override {
        QPointer<QWebEngineView> pGuard(this);
        page()->runJavaScript(strScript, [pGuard, onResult](const QVariant& result) {
            if (pGuard && onResult) onResult(result);
        });
    }
    bool IsAudible() const override { return page()->recentlyAudible(); }

private:
    WebPageCallbacks m_callbacks;
};

} // namespace

class CWebEngineModule : public QObject, public IWebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CALQUOR_WEBENGINE_IID)
    Q_INTERFACES(IWebEngineModule)
public:
    CWebEngineModule() {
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
        return new CEnginePage(Profile(), pParent, std::move(callbacks));
    }

private:
    QWebEngineProfile* Profile() {
        if (m_pProfile) return m_pProfile;
        // A named profile keeps what pages store (a timetable kept in local storage) between
        // runs. It is never deleted: pages of windows that outlive this module must not find
        // it gone.
        m_pProfile = new QWebEngineProfile(QStringLiteral("calquor"));
        const QString strData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        m_pProfile->setPersistentStoragePath(strData + QStringLiteral("/web"));
        m_pProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        QWebEngineSettings* pSettings = m_pProfile->settings();
        // Music pages start playing by themselves.
        pSettings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        // Generated pages load the Flash player and the movie from local files.
        pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // The program says itself what cannot be shown, in Chinese.
        pSettings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        pSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        pSettings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        return m_pProfile;
    }

    QWebEngineProfile* m_pProfile = nullptr;
};

#include "WebEnginePlugin.moc"
