// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WebEngineLoader.h"

#include "platform/ModuleFiles.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Long enough for a window shown just before the first page to get its first paint.
constexpr int kLoadDelayMs = 150;
// Switches given to the engine unless the environment already sets the same one. Each is a
// memory saving measured with the start dialog's two Flash animations playing:
// - views share one renderer process, so every further view costs little. A page that hangs
//   its renderer stalls the other pages (never the program's own windows, which live in this
//   process); Ruffle's script time limit keeps a looping movie from doing so;
// - WebAssembly (the Flash player) is compiled function by function when first called, with
//   the baseline compiler only: the player's 14 MB module no longer becomes 28 MB of machine
//   code plus an optimised second copy. Movies run somewhat slower, which small teaching
//   animations never show (the renderer went from 275 MB to 145 MB);
// - the engine's sound runs in this process instead of a process of its own (21 MB);
// - no second, unsandboxed zygote is kept waiting for helpers that need no sandbox: with the
//   sound here nothing uses it, and a helper that does is started directly (17 MB). The
//   sandbox of the pages is not touched.
// And one for safety: pages reach no network address, but WebRTC opens its own connections
// outside the engine's requests (a STUN packet, a TURN connection to any address, loopback too).
// It may use only a proxy for them, and the only proxy is one that does not exist.
struct EngineSwitch {
    const char* szKey;
    const char* szSwitch;
};
constexpr EngineSwitch kSwitches[] = {
    {"--renderer-process-limit", "--renderer-process-limit=1"},
    {"--js-flags", "--js-flags=\"--liftoff-only --wasm-lazy-compilation\""},
    {"AudioServiceOutOfProcess", "--disable-features=AudioServiceOutOfProcess"},
    {"--no-unsandboxed-zygote", "--no-unsandboxed-zygote"},
    {"--force-webrtc-ip-handling-policy",
     "--force-webrtc-ip-handling-policy=disable_non_proxied_udp"},
    {"--proxy-server", "--proxy-server=socks5://127.0.0.1:1"},
    {"--proxy-bypass-list", "--proxy-bypass-list=<-loopback>"},
};

struct Pending {
    QPointer<QObject> pContext;
    std::function<void(IWebEngineModule*, const QString&)> fn;
};

struct LoaderState {
    bool bAttempted = false;
    bool bTimerStarted = false;
    IWebEngineModule* pModule = nullptr;
    QString strError;
    std::vector<Pending> pending;
};

LoaderState& State() {
    static LoaderState s;
    return s;
}

QtMessageHandler g_previousHandler = nullptr;

// Two warnings always come when the engine starts inside a module; the module does what they
// ask for itself, so they only alarm whoever reads the terminal.
void FilterEngineWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.contains(QLatin1String("initialized from a plugin")) ||
        msg.contains(QLatin1String("AA_ShareOpenGLContexts must be set before")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

void PrepareEnvironment() {
    // As root the engine refuses to start with its sandbox on; only then is it switched off.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", WebEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

void RunPending() {
    LoaderState& s = State();
    std::vector<Pending> pending;
    pending.swap(s.pending);
    for (Pending& p : pending)
        if (p.pContext) p.fn(s.pModule, s.strError);
}

} // namespace

QByteArray WebEngineFlags(const QByteArray& given) {
    // The engine splits the variable at spaces outside double quotes, and of a switch given
    // twice it keeps the last: a feature list of the user's takes the program's feature in.
    static constexpr QByteArrayView kFeatures = "--disable-features=";
    QByteArray flags = given;
    for (const EngineSwitch& sw : kSwitches) {
        if (flags.contains(sw.szKey)) continue;
        const QByteArrayView svSwitch(sw.szSwitch);
        const qsizetype nList = flags.indexOf(kFeatures);
        if (svSwitch.startsWith(kFeatures) && nList >= 0) {
            flags.insert(nList + kFeatures.size(),
                         svSwitch.sliced(kFeatures.size()).toByteArray() + ',');
            continue;
        }
        if (!flags.isEmpty()) flags += ' ';
        flags += svSwitch;
    }
    return flags;
}

bool WebEngineEnabled() {
    if (GetOptions().bNoWebEngine) return false;
#if defined(__SANITIZE_ADDRESS__)
    // The engine brings its own allocator and uninstrumented threads, which the address
    // sanitizer reports without end; sanitizer builds test everything else.
    return false;
#else
    static const bool bEnvOff = qEnvironmentVariableIntValue("CALQUOR_NO_WEBENGINE") != 0;
    return !bEnvOff;
#endif
}

bool WebEngineLoadAttempted() {
    return State().bAttempted;
}

IWebEngineModule* LoadWebEngineNow(QString* pstrError) {
    LoaderState& s = State();
    if (!s.bAttempted) {
        s.bAttempted = true;
        PrepareEnvironment();
        g_previousHandler = qInstallMessageHandler(FilterEngineWarnings);
        s.pModule =
            OpenModuleAs<IWebEngineModule>(QStringLiteral("calquor_webengine.so"), &s.strError);
        qInstallMessageHandler(g_previousHandler);
    }
    if (pstrError) *pstrError = s.strError;
    return s.pModule;
}

void WhenWebEngineReady(QObject* pContext,
                        std::function<void(IWebEngineModule*, const QString&)> fn) {
    LoaderState& s = State();
    if (s.bAttempted) {
        fn(s.pModule, s.strError);
        return;
    }
    s.pending.push_back({pContext, std::move(fn)});
    if (s.bTimerStarted) return;
    s.bTimerStarted = true;
    QTimer::singleShot(kLoadDelayMs, QCoreApplication::instance(), [] {
        LoadWebEngineNow();
        RunPending();
    });
}

} // namespace platform
