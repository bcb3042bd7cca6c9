// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include "MediaLoader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {
Options g_options;
std::vector<Event> g_events;
MessageBoxHandler g_messageBoxHandler;
QString g_strAppTitle = QStringLiteral("Calquor");
int g_nWaitDepth = 0;

// Marks the time a wait pumps events, for IsWaiting.
struct WaitScope {
    WaitScope() { ++g_nWaitDepth; }
    ~WaitScope() { --g_nWaitDepth; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

int CappedMs(int nMilliseconds) {
    return g_options.nWaitCapMs >= 0 ? std::min(nMilliseconds, g_options.nWaitCapMs)
                                     : nMilliseconds;
}

// Lets the windows repaint (timers and queued calls run too; clicks and keys wait) until done()
// or the time is up. Returns at once when done() holds from the start, but always pumps once, so
// a shortened wait still runs what a long one would.
void PumpEvents(int nMilliseconds, const std::function<bool()>& done) {
    WaitScope scope;
    QElapsedTimer timer;
    timer.start();
    do {
        const qint64 nLeft = nMilliseconds - timer.elapsed();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents,
                                        int(std::clamp<qint64>(nLeft, 0, 10)));
        if (done && done()) return;
        const qint64 nRest = nMilliseconds - timer.elapsed();
        if (nRest > 0)
            QThread::usleep(static_cast<unsigned long>(std::min<qint64>(nRest, 2) * 1000));
    } while (timer.elapsed() < nMilliseconds);
}
} // namespace

Options& GetOptions() {
    return g_options;
}

void SetTestMode(bool bOn) {
    g_options.bNoWait = bOn;
    g_options.bNoSound = bOn;
    g_options.nWaitCapMs = -1;
}

void SetShortWaits(int nCapMs) {
    g_options.bNoWait = false;
    g_options.bNoSound = true;
    g_options.nWaitCapMs = std::max(nCapMs, 0);
}

bool IsWaiting() {
    return g_nWaitDepth > 0;
}

std::vector<Event>& Events() {
    return g_events;
}
void ClearEvents() {
    g_events.clear();
}
int CountEvents(Event::Kind kind) {
    int n = 0;
    for (const Event& e : g_events)
        if (e.kind == kind) ++n;
    return n;
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    g_messageBoxHandler = std::move(handler);
}

QString PlainToolTip(const QString& strText) {
    if (strText.isEmpty()) return strText;
    // A tooltip decides by itself whether its text is HTML; written as HTML with every special
    // character escaped, it always shows the characters themselves.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString AppTitle() {
    return g_strAppTitle;
}
void SetAppTitle(const QString& strTitle) {
    g_strAppTitle = strTitle;
}

int MessageBox(QWidget* pParent, const QString& strText, const QString& strCaption,
               unsigned nFlags) {
    const QString strCap = strCaption.isEmpty() ? g_strAppTitle : strCaption;
    int nAnswer = IDOK;
    if (g_messageBoxHandler) {
        nAnswer = g_messageBoxHandler(pParent, strText, strCap, nFlags);
    } else {
        QMessageBox box(pParent);
        box.setWindowTitle(strCap);
        // Messages name files and repeat what users typed: shown as written, never as HTML.
        box.setTextFormat(Qt::PlainText);
        box.setText(strText);
        // A short text would make a box too narrow for its title, which the frame then cuts
        // ("Ca…"): the box is at least as wide as the title and the frame's buttons.
        if (auto* pGrid = qobject_cast<QGridLayout*>(box.layout())) {
            const int nTitle = box.fontMetrics().horizontalAdvance(strCap) * 3 / 2 + 160;
            pGrid->addItem(new QSpacerItem(nTitle, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                           pGrid->rowCount(), 0, 1, pGrid->columnCount());
        }
        switch (nFlags & 0xF0) {
        case MB_ICONSTOP:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        switch (nFlags & 0xF) {
        case MB_OKCANCEL: {
            box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            QAbstractButton* pCancel =
                box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.exec();
            nAnswer = box.clickedButton() == pCancel ? IDCANCEL : IDOK;
            break;
        }
        case MB_YESNO: {
            box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
            QAbstractButton* pNo = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
            box.exec();
            nAnswer = box.clickedButton() == pNo ? IDNO : IDYES;
            break;
        }
        case MB_YESNOCANCEL: {
            QAbstractButton* pYes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
            QAbstractButton* pNo = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
            box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.exec();
            // Closing the box with Esc or its close button cancels.
            nAnswer = box.clickedButton() == pYes  ? IDYES
                      : box.clickedButton() == pNo ? IDNO
                                                   : IDCANCEL;
            break;
        }
        default:
            box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            box.exec();
            nAnswer = IDOK;
        }
    }
    g_events.push_back({Event::MessageBox, static_cast<int>(nFlags), nAnswer, strText, strCap});
    return nAnswer;
}

int AfxMessageBox(const QString& strText, unsigned nFlags) {
    return MessageBox(QApplication::activeWindow(), strText, QString(), nFlags);
}

namespace {

// The first tone loads the media module; without it tones are silent.
void PlayTone(int nFrequency, int nMilliseconds) {
    if (IMediaModule* pModule = LoadMediaModuleNow()) pModule->PlayTone(nFrequency, nMilliseconds);
}

// The tone starts from the event loop, so what the command shows (an answer) is on the screen
// first, even while the first tone loads the media module.
void PlayToneSoon(int nFrequency, int nMilliseconds) {
    if (g_options.bNoSound) return;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [nFrequency, nMilliseconds] { PlayTone(nFrequency, nMilliseconds); });
}

constexpr const char* kTonesSetting = "Options/Tones";
std::optional<bool> g_bTonesOn;

// The settings of the program, when the application has named them.
bool HasSettings() {
    return !QCoreApplication::organizationName().isEmpty();
}

} // namespace

bool TonesOn() {
    if (!g_bTonesOn) g_bTonesOn = !HasSettings() || QSettings().value(kTonesSetting, true).toBool();
    return *g_bTonesOn;
}

void SetTonesOn(bool bOn) {
    g_bTonesOn = bOn;
    if (HasSettings()) QSettings().setValue(kTonesSetting, bOn);
}

void Beep(int nFrequency, int nMilliseconds) {
    if (!TonesOn()) return;
    g_events.push_back({Event::Beep, nFrequency, nMilliseconds, {}, {}});
    PlayToneSoon(nFrequency, nMilliseconds);
}

void MessageBeep(unsigned nType) {
    if (!TonesOn()) return;
    g_events.push_back({Event::MessageBeep, static_cast<int>(nType), 0, {}, {}});
    PlayToneSoon(880, 150);
}

void Sleep(int nMilliseconds) {
    if (g_options.bNoWait || nMilliseconds <= 0) return;
    // Keep painting while we wait, so a growing curve shows on screen; clicks and keys wait.
    PumpEvents(CappedMs(nMilliseconds), nullptr);
}

void AnimateWindow(QWidget* pWindow, int nMilliseconds, unsigned nFlags) {
    g_events.push_back({Event::Animate, static_cast<int>(nFlags), nMilliseconds, {}, {}});
    if (!pWindow) return;
    if (g_options.bNoWait || nMilliseconds <= 0) {
        if (nFlags & AW_HIDE) pWindow->hide();
        return;
    }
    nMilliseconds = std::max(CappedMs(nMilliseconds), 1);
    if (nFlags & AW_HIDE) {
        // The window may go while the fade runs (its owner closes): then there is nothing to hide.
        const QPointer<QWidget> pGuard(pWindow);
        if (nFlags & AW_BLEND) {
            auto* pAnim = new QPropertyAnimation(pWindow, "windowOpacity", pWindow);
            pAnim->setDuration(nMilliseconds);
            pAnim->setStartValue(pWindow->windowOpacity());
            pAnim->setEndValue(0.0);
            const QPointer<QPropertyAnimation> pRunning(pAnim);
            pAnim->start(QAbstractAnimation::DeleteWhenStopped);
            // Waiting in place rather than in an event loop of its own: a nested loop would run
            // the deletions queued by the handler that called us, under its feet.
            PumpEvents(nMilliseconds + 1000, [&pRunning] {
                return !pRunning || pRunning->state() != QAbstractAnimation::Running;
            });
            delete pRunning.data();
        }
        if (!pGuard) return;
        pWindow->hide();
        pWindow->setWindowOpacity(1.0);
        return;
    }
    if (nFlags & AW_CENTER) {
        // Grow out of the centre: the geometry runs from a point to the full rectangle.
        // A dialog of fixed size cannot shrink: lift its limits while it grows.
        const QRect full = pWindow->geometry();
        const QSize minSize = pWindow->minimumSize();
        const QSize maxSize = pWindow->maximumSize();
        pWindow->setMinimumSize(1, 1);
        pWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Owned by the window, so it goes with it.
        auto* pAnim = new QPropertyAnimation(pWindow, "geometry", pWindow);
        pAnim->setDuration(nMilliseconds);
        pAnim->setStartValue(QRect(full.center(), QSize(1, 1)));
        pAnim->setEndValue(full);
        QObject::connect(pAnim, &QPropertyAnimation::finished, pWindow,
                         [pWindow, minSize, maxSize, full] {
                             pWindow->setMinimumSize(minSize);
                             pWindow->setMaximumSize(maxSize);
                             pWindow->setGeometry(full);
                         });
        pAnim->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (nFlags & AW_BLEND) {
        auto* pAnim = new QPropertyAnimation(pWindow, "windowOpacity", pWindow);
        pAnim->setDuration(nMilliseconds);
        pAnim->setStartValue(0.0);
        pAnim->setEndValue(1.0);
        pAnim->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

namespace {

std::vector<std::pair<const char*, QByteArray>> g_ownVariables;

// Starts another program (right now, inheriting the environment of this moment) with the
// environment the user gave this one.
template <class Start> bool StartWithUsersEnvironment(Start start) {
    for (const auto& [pszName, value] : g_ownVariables)
        qunsetenv(pszName);
    const bool bOk = start();
    for (const auto& [pszName, value] : g_ownVariables)
        qputenv(pszName, value);
    return bOk;
}

} // namespace

void SetOwnVariable(const char* pszName, const QByteArray& value) {
    qputenv(pszName, value);
    g_ownVariables.emplace_back(pszName, value);
}

QString StartFirstProgram(const QStringList& programs) {
    for (const QString& strProgram : programs) {
        const QString strPath = QStandardPaths::findExecutable(strProgram);
        if (strPath.isEmpty()) continue;
        g_events.push_back({Event::StartProgram, 0, 0, strPath, {}});
        if (StartWithUsersEnvironment([&] { return QProcess::startDetached(strPath, {}); }))
            return strProgram;
    }
    return QString();
}

void TakeAnyLength(QLineEdit* pEdit) {
    if (pEdit) pEdit->setMaxLength(std::numeric_limits<int>::max());
}

bool OpenWithDefaultProgram(const QString& strPath) {
    g_events.push_back({Event::OpenFile, 0, 0, strPath, {}});
    if (g_options.bNoDesktopOpen) return true;
    return StartWithUsersEnvironment(
        [&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(strPath)); });
}

bool InstallChineseTranslations() {
    auto* pTranslator = new QTranslator(QCoreApplication::instance());
    if (!pTranslator->load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete pTranslator;
        return false;
    }
    return QCoreApplication::installTranslator(pTranslator);
}

QString MapFontFamily(const QString& strFace) {
    const QStringList families = QFontDatabase::families();
    auto pick = [&](std::initializer_list<const char*> names) -> QString {
        for (const char* p : names) {
            const QString s = QString::fromUtf8(p);
            if (families.contains(s)) return s;
        }
        return QString();
    };
    QString strFound;
    if (strFace == QStringLiteral("宋体") ||
        strFace.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0)
        strFound = pick({"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Micro Hei"});
    else if (strFace == QStringLiteral("隶书") || strFace == QStringLiteral("楷体") ||
             strFace == QStringLiteral("楷体_GB2312"))
        strFound = pick({"AR PL UKai CN", "AR PL UMing CN", "WenQuanYi Micro Hei"});
    if (strFound.isEmpty())
        strFound =
            pick({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "AR PL UMing CN", "DejaVu Sans"});
    return strFound.isEmpty() ? strFace : strFound;
}

} // namespace platform
