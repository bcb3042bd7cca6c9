// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CMyApp.h"

#include "evaluator/AngleUnit.h"
#include "platform/DataPaths.h"
#include "platform/DesktopScheme.h"
#include "platform/Platform.h"
#include "resources/Menus.h"
#include "resources/Resources.h"
#include "resources/ShellTexts.h"
#include "resources/StringTable.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/DataDir.h"

#include "document/CMyDoc.h"
#include "shell/CSplashWnd.h"
#include "shell/CTeachDlg.h"
#include "shell/ShellState.h"
#include "shell/StartupTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <clocale>
#include <utility>

namespace {
CMyApp* g_pApp = nullptr;
}

CMyApp* AfxGetApp() {
    return g_pApp;
}

CMyApp::CMyApp()
    : m_bRadians(calquor::TheAngleUnit().m_bRadians),
      m_dDegToRad(calquor::TheAngleUnit().m_dDegToRad), m_bUnlocked(calquor::UnlockedFlag()) {
    g_pApp = this;
    m_bUnlocked = 0;
    m_timerStart.start();
    // Opened after the lock's own handling of the right password has ended.
    calquor::SetUnlockHandler([this] {
        QTimer::singleShot(0,
                           m_pFrame.get() ? static_cast<QObject*>(m_pFrame.get())
                                          : QCoreApplication::instance(),
                           [] {
                               if (g_pApp) g_pApp->OpenWaitingFiles();
                           });
    });
}

CMyApp::~CMyApp() {
    calquor::SetUnlockHandler(nullptr);
    if (m_pFrame) m_pFrame->SetModifiedTest(nullptr);
    m_pDoc.reset();
    m_pFrame.reset();
    if (g_pApp == this) g_pApp = nullptr;
}

bool CMyApp::InitInstance(const QStringList& arguments) {
    // An installed program started from a folder without data finds them where it is installed.
    const QString strInstalledData =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral(CALQUOR_DATA_FROM_BIN)));
    m_strBaseDir = QDir::toNativeSeparators(QString::fromStdString(
        ChooseBaseDir(QDir::currentPath().toStdString(), strInstalledData.toStdString())));
    platform::SetBaseDir(m_strBaseDir);
    // The date and time panes follow the user's locale.
    std::setlocale(LC_ALL, "");
    // Number fields are read and shown with a decimal point in every language; a locale with a
    // decimal comma would make "1.5" unreadable and show 1.5 as "1,5".
    std::setlocale(LC_NUMERIC, "C");

    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    m_cmdInfo = ParseCommandLine(args);
    CSplashWnd::EnableSplashScreen(m_cmdInfo.m_bShowSplash);
    m_bQuitWhenShown = qEnvironmentVariableIntValue("CALQUOR_QUIT_WHEN_SHOWN") != 0;

    // Chinese texts need a CJK face; the face names of the forms map to the installed ones.
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPointSize(9);
    QApplication::setFont(font);
    // Dark or light windows, as the desktop asks.
    platform::FollowDesktopColorScheme();
    platform::InstallChineseTranslations();
    calquor::RegisterResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/toolbar/calquor.png")));
    platform::SetAppTitle(LoadString(AFX_IDS_APP_TITLE));

    MoveOldSettings(QString::fromUtf8(shelltext::kOldRegistryKey),
                    QString::fromUtf8(shelltext::kRegistryKey));
    SetRegistryKey(QString::fromUtf8(shelltext::kRegistryKey));
    LoadStdProfileSettings(4);

    // Started to serve another program, or to (un)register with the desktop: there is nothing
    // of that kind to do here, and nothing is shown.
    if (m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated ||
        m_cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister ||
        m_cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister)
        return true;

    m_pFrame = std::make_unique<CMainFrame>();
    if (!m_pFrame->LoadFrame()) {
        m_pFrame.reset();
        return false;
    }
    m_pMainWnd = m_pFrame.get();
    calquor::SetMainWindow(m_pMainWnd);
    m_pDoc = std::make_unique<CMyDoc>(m_pFrame.get(), m_pFrame->GetActiveView());
    m_pDoc->SetRecentFileHandler([this](const QString& strPath) { AddToRecentFileList(strPath); });
    m_pDoc->SetNotesHandlers(&CTeachDlg::LessonNotes, &CTeachDlg::SetLessonNotes);
    m_pFrame->SetModifiedTest([pDoc = m_pDoc.get()] { return pDoc->IsModified(); });
    m_pFrame->UpdateCommandUI();
    // A lesson named on the command line (a double-clicked file); one that cannot be opened
    // says why and leaves an empty board.
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        OpenDocumentFile(QString::fromLocal8Bit(m_cmdInfo.m_strFileName.c_str()));
    calquor::TraceFirstExposure(m_pMainWnd, "main-window");
    m_pMainWnd->showMaximized();
    // Files handed over by another start while this one was starting.
    if (m_bHandOverWaiting) QTimer::singleShot(0, m_pFrame.get(), [this] { OpenWaitingFiles(); });

    const QScreen* pScreen = m_pMainWnd->screen();
    if (pScreen) {
        const QSize sizeScreen = pScreen->size() * pScreen->devicePixelRatio();
        if (NeedsResolutionAdvice(sizeScreen)) ShowResolutionAdvice();
    }
    m_bUnlocked = 1;
    // Asked to end once shown, and that moment already passed: no start dialog.
    if (m_bQuitWhenShown && m_bWasShown) return true;
    m_dlgStart.DoModal();
    return true;
}

// ---- settings ----------------------------------------------------------------------------

void CMyApp::SetRegistryKey(const QString& strKey) {
    QCoreApplication::setOrganizationName(strKey);
    QCoreApplication::setApplicationName(QString::fromUtf8(shelltext::kAppName));
    m_pSettings = std::make_unique<QSettings>(strKey, QString::fromUtf8(shelltext::kAppName));
}

bool CMyApp::MoveOldSettings(const QString& strOldKey, const QString& strKey) {
    const QString strApp = QString::fromUtf8(shelltext::kAppName);
    QSettings old(strOldKey, strApp);
    QSettings now(strKey, strApp);
    if (!QFileInfo::exists(old.fileName()) || QFileInfo::exists(now.fileName())) return true;
    for (const QString& strName : old.allKeys())
        now.setValue(strName, old.value(strName));
    now.sync();
    if (now.status() != QSettings::NoError) return false;
    const QFileInfo oldFile(old.fileName());
    if (!QFile::remove(oldFile.filePath())) return false;
    // The old organisation's folder goes with its last file.
    QDir().rmdir(oldFile.path());
    return true;
}

void CMyApp::LoadStdProfileSettings(int nMaxMRU) {
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    const QString strSection = QString::fromUtf8(shelltext::kRecentFileSection);
    for (int i = 1; i <= nMaxMRU; ++i) {
        const QString strFile =
            GetProfileString(strSection, QString::fromUtf8(shelltext::kRecentFileEntry).arg(i));
        if (!strFile.isEmpty()) m_recentFiles.append(strFile);
    }
}

void CMyApp::AddToRecentFileList(const QString& strPath) {
    if (m_nMaxMRU <= 0 || strPath.isEmpty()) return;
    m_recentFiles.removeAll(strPath);
    m_recentFiles.prepend(strPath);
    while (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.removeLast();
    WriteRecentFileList();
}

void CMyApp::WriteRecentFileList() {
    const QString strSection = QString::fromUtf8(shelltext::kRecentFileSection);
    for (int i = 1; i <= m_nMaxMRU; ++i) {
        const QString strEntry = QString::fromUtf8(shelltext::kRecentFileEntry).arg(i);
        WriteProfileString(strSection, strEntry,
                           i <= m_recentFiles.size() ? m_recentFiles[i - 1] : QString());
    }
}

void CMyApp::OnFilesHanded(const QList<QByteArray>& files) {
    m_waitingFiles += files;
    m_bHandOverWaiting = true;
    OpenWaitingFiles();
}

void CMyApp::OpenWaitingFiles() {
    // Nothing comes through the lock: not the window, not a file.
    if (!m_bHandOverWaiting || calquor::IsLocked() || !m_pDoc || !m_pMainWnd) return;
    // Unlocked, the lock window still fades out above everything: the files open after it, so
    // no message of theirs is hidden under it.
    if (const QWidget* pModal = QApplication::activeModalWidget();
        pModal && pModal->objectName() == QLatin1String("CLockDlg")) {
        QTimer::singleShot(100, m_pFrame.get(), [this] { OpenWaitingFiles(); });
        return;
    }
    m_bHandOverWaiting = false;
    if (m_pMainWnd->isMinimized()) m_pMainWnd->showMaximized();
    m_pMainWnd->raise();
    m_pMainWnd->activateWindow();
    const QList<QByteArray> files = std::exchange(m_waitingFiles, {});
    for (const QByteArray& file : files)
        OpenDocumentFile(QFile::decodeName(file));
}

bool CMyApp::OpenDocumentFile(const QString& strPath) {
    if (!m_pDoc) return false;
    if (m_pDoc->OpenDocumentFile(strPath)) return true;
    // A lesson that is gone leaves the recent-file list; one that is only refused stays.
    if (!QFileInfo::exists(strPath) && m_recentFiles.contains(strPath)) {
        m_recentFiles.removeAll(strPath);
        WriteRecentFileList();
    }
    return false;
}

int CMyApp::GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const {
    if (!m_pSettings) return nDefault;
    bool bOk = false;
    const int nValue = m_pSettings->value(strSection + QLatin1Char('/') + strEntry).toInt(&bOk);
    return bOk ? nValue : nDefault;
}

bool CMyApp::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue) {
    if (!m_pSettings) return false;
    m_pSettings->setValue(strSection + QLatin1Char('/') + strEntry, nValue);
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError;
}

QString CMyApp::GetProfileString(const QString& strSection, const QString& strEntry,
                                 const QString& strDefault) const {
    if (!m_pSettings) return strDefault;
    return m_pSettings->value(strSection + QLatin1Char('/') + strEntry, strDefault).toString();
}

bool CMyApp::WriteProfileString(const QString& strSection, const QString& strEntry,
                                const QString& strValue) {
    if (!m_pSettings) return false;
    m_pSettings->setValue(strSection + QLatin1Char('/') + strEntry, strValue);
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError;
}

// ---- commands ----------------------------------------------------------------------------

std::span<const platform::CommandEntry<CMyApp>> CMyApp::Commands() {
    static constexpr platform::CommandEntry<CMyApp> kCommands[] = {
        {ID_APP_ABOUT, [](CMyApp& app) { app.OnAppAbout(); }},
    };
    return kCommands;
}

bool CMyApp::OnCmdMsg(int nId) {
    if (m_pDoc && m_pDoc->OnCmdMsg(nId)) return true;
    return platform::RunCommand(*this, Commands(), nId);
}

bool CMyApp::HasCommandHandler(int nId) const {
    return platform::HasCommand(Commands(), nId) || (m_pDoc && m_pDoc->HasCommandHandler(nId));
}

void CMyApp::OnAppAbout() {
    CAboutDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

// ---- resolution advice -------------------------------------------------------------------

// The form fills any screen from 800 x 600 up; only a smaller one is advised against.
bool CMyApp::NeedsResolutionAdvice(const QSize& sizeScreen) {
    return sizeScreen.width() < 800 || sizeScreen.height() < 600;
}

QString CMyApp::ResolutionAdviceText() {
    return QString::fromUtf8(shelltext::kResolutionAdvice);
}

void CMyApp::ShowResolutionAdvice() {
    const QString strSection = QString::fromUtf8(shelltext::kSettingsSection);
    const QString strEntry = QString::fromUtf8(shelltext::kNoResolutionAdvice);
    if (GetProfileInt(strSection, strEntry, 0) != 0) return;

    QMessageBox box(m_pMainWnd);
    box.setObjectName(QStringLiteral("ResolutionAdvice"));
    box.setWindowTitle(platform::AppTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(ResolutionAdviceText());
    box.addButton(QString::fromUtf8(shelltext::kOk), QMessageBox::AcceptRole);
    auto* pCheck = new QCheckBox(QString::fromUtf8(shelltext::kDontShowAgain), &box);
    box.setCheckBox(pCheck);
    box.exec();
    platform::Events().push_back({platform::Event::MessageBox, int(platform::MB_OK), platform::IDOK,
                                  ResolutionAdviceText(), platform::AppTitle()});
    if (pCheck->isChecked()) WriteProfileInt(strSection, strEntry, 1);
}
