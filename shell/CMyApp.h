// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the start-up sequence, the settings, the state every part of the
// program reads (base directory, angle unit, lock state) and the application's own commands.
#pragma once

#include "platform/CommandTable.h"
#include "shell/CStartDlg.h"
#include "shell/commandline.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;
class CMyDoc;
class QSettings;

class CMyApp {
public:
    CMyApp();
    ~CMyApp();
    CMyApp(const CMyApp&) = delete;
    CMyApp& operator=(const CMyApp&) = delete;

    // Start-up up to the shown main window. Returns false when the program must end with an
    // error; true with no main window when it was started embedded or automated.
    bool InitInstance(const QStringList& arguments);

    // The evaluator's process-wide angle unit: 1 = radians, anything else degrees.
    int& m_bRadians;
    double& m_dDegToRad;
    // The working directory at start-up; every data path begins with it.
    QString m_strBaseDir;
    // The screen lock: 1 = unlocked (shared with the lock window).
    int& m_bUnlocked;
    // The start dialog shown at the end of start-up.
    CStartDlg m_dlgStart;

    CMainFrame* m_pMainWnd = nullptr;
    // Set when the program was asked to end as soon as its main window is first shown.
    bool m_bQuitWhenShown = false;
    // Set when the main window first appeared on the screen.
    bool m_bWasShown = false;
    // Runs from the application object's construction.
    QElapsedTimer m_timerStart;

    // The settings under the registry key: sections and entries like the framework's profile.
    void SetRegistryKey(const QString& strKey);
    // Moves a settings file written under the old organisation name to the one of strKey, once:
    // only when the new file does not exist yet. False when a file was there and could not be
    // moved.
    static bool MoveOldSettings(const QString& strOldKey, const QString& strKey);
    void LoadStdProfileSettings(int nMaxMRU);
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    bool WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue);
    QString GetProfileString(const QString& strSection, const QString& strEntry,
                             const QString& strDefault = QString()) const;
    bool WriteProfileString(const QString& strSection, const QString& strEntry,
                            const QString& strValue);
    QSettings* Profile() const { return m_pSettings.get(); }
    const QStringList& RecentFiles() const { return m_recentFiles; }
    // Puts the file first in the recent-file list (at most the list's length) and keeps it.
    void AddToRecentFileList(const QString& strPath);
    // The lesson of the main window, and opening one into it (the recent files, the command
    // line); false when nothing was opened.
    CMyDoc* GetDocument() const { return m_pDoc.get(); }
    // Files handed over by a later start of the program on this display (absolute paths as the
    // system's bytes): the window comes to the front and they open in turn, at once, or, while
    // the program is locked or still starting, as soon as it is unlocked and ready.
    void OnFilesHanded(const QList<QByteArray>& files);
    const QList<QByteArray>& WaitingFiles() const { return m_waitingFiles; }
    bool OpenDocumentFile(const QString& strPath);

    // The application's command map.
    bool OnCmdMsg(int nId);
    bool HasCommandHandler(int nId) const;
    // The application's own commands (the document's come first).
    static std::span<const platform::CommandEntry<CMyApp>> Commands();
    void OnAppAbout();

    // The advice is given on a screen smaller than 800 x 600 pixels.
    static bool NeedsResolutionAdvice(const QSize& sizeScreen);
    static QString ResolutionAdviceText();
    // Shows the advice unless the user asked not to see it again; the box's "不再提示" check box
    // is remembered in the settings.
    void ShowResolutionAdvice();

private:
    void WriteRecentFileList();
    void OpenWaitingFiles();

    std::unique_ptr<QSettings> m_pSettings;
    std::unique_ptr<CMainFrame> m_pFrame;
    // Watches the frame, so it goes before it.
    std::unique_ptr<CMyDoc> m_pDoc;
    QStringList m_recentFiles;
    int m_nMaxMRU = 0;
    CCommandLineInfo m_cmdInfo;
    QList<QByteArray> m_waitingFiles;
    bool m_bHandOverWaiting = false; // a later start asked for the window, with or without files
};

// The one application object of the program (nullptr before it is made).
CMyApp* AfxGetApp();
