// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu bar, toolbar and status bar around the graph board, the board's context
// menu, the accelerator keys, and the commands of the frame itself.
#pragma once

#include "platform/CommandTable.h"
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "board/CValueTableDlg.h"
#include "calculator/CCalcDlg.h"
#include "platform/Lazy.h"
#include "shell/CChangePasswordDlg.h"
#include "shell/CCreditsDlg.h"
#include "shell/CHelpWizardDlg.h"
#include "shell/CLockDlg.h"
#include "shell/CStartDlg.h"

#include <QPointer>

class CFunctionList;
class CMusicCorner;
class CParameterPanel;
class QDockWidget;
class CTeachDlg;
class CVEKView;
class QDockWidget;
class QLabel;
class QMenu;
class QScrollArea;
class QStatusBar;
class QToolBar;
struct MenuEntry;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* pParent = nullptr);
    ~CMainFrame() override;

    // Builds the frame with its bars and the board view and runs the view's initial update.
    bool LoadFrame();
    CVEKView* GetActiveView() const { return m_pView; }

    // Runs a command: the frame's own handlers first, then the view's, then the application's.
    // False when nobody handles it.
    bool OnCmdMsg(int nId);
    bool HasCommandHandler(int nId) const;
    // Handled and possible now (undo only with a step to undo).
    bool IsCommandEnabled(int nId) const;
    // Menu and toolbar items are enabled exactly when their command has a handler.
    void UpdateCommandUI();
    // The title starts with "*" while the lesson has changes not yet saved; the test is the
    // document's, asked after each command and every second.
    void SetModifiedTest(std::function<bool()> fnModified);
    void UpdateModifiedMark();

    // The action of a command in the main menu and toolbar (nullptr when none).
    QAction* CommandAction(int nId) const;
    QToolBar* ToolBar() const { return m_wndToolBar; }
    // Status pane by index: 0 message, 1-3 caps/num/scroll, 4 date, 5 time.
    QLabel* Pane(int nIndex) const;

    // The board's context menu (menu 105) at a screen position; from the keyboard it opens at
    // the client area's top-left corner moved 5 pixels right and down.
    void OnContextMenu(QPoint ptScreen, bool bKeyboard);
    QPoint KeyboardMenuPosition() const;

    void OnUpdateDate();
    void OnUpdateTime();
    void OnUpdateKeyLocks();
    // "放大显示": the form scaled to the window, or the 1:1 look; remembered in the settings.
    void OnViewProjector();
    // The scale of the other windows: the screen's projector scale in "放大显示", else 1.
    void ApplyWindowScale();
    // "函数列表": the list of the board's functions beside it, shown or hidden; remembered in
    // the settings.
    void OnViewFunctionList();
    // F6: the focus from the board's form to the function list, or back to the formula field.
    void OnNextPane();
    QDockWidget* FunctionListDock() const { return m_pListDock; }
    CFunctionList* FunctionList() const { return m_pList; }

    // The frame's own commands, each with what carries it out; the shell's windows are opened
    // in CMainFrameShell.cpp.
    static std::span<const platform::CommandEntry<CMainFrame>> Commands();
    void OnTeach();
    void OnHelpWizard();
    void OnCurriculum();
    void OnCredits();
    void OnStartWizard();
    void OnContextHelp();
    void OnChangePassword();
    // "数值表": the table of values of the board's current and saved function.
    void OnValueTable();
    // The board's corner of the shell (CMainFrameBoard.cpp): the music corner under the board,
    // the screen lock with its second guard on the board, and the logo button's splash.
    void OnMusic();
    void OnLock();
    void OnLogo();
    // The parameter sliders under the board (CMainFrameParams.cpp): shown when the board's
    // formulas bring new parameters, hidden when none is left, and shown or hidden with
    // "参数滑块".
    void OnViewParameters();
    QDockWidget* ParameterDock() const { return m_pParameterDock; }
    CParameterPanel* ParameterPanel() const { return m_pParameterPanel; }

    // The newest teaching window made here; it clears itself when that window is gone.
    QPointer<CTeachDlg> m_pTeachDlg;
    calquor::Lazy<CCalcDlg> m_dlgCalc;
    calquor::Lazy<CHelpWizardDlg> m_dlgHelp;
    calquor::Lazy<CCreditsDlg> m_dlgCredits;
    calquor::Lazy<CStartDlg> m_dlgStart;
    calquor::Lazy<CChangePasswordDlg> m_dlgPassword;
    calquor::Lazy<CValueTableDlg> m_dlgValueTable{this};
    // The screen lock; its window exists only while the program is locked.
    calquor::Lazy<CLockDlg> m_dlgLock;
    std::unique_ptr<CMusicCorner> m_pMusic;
    char m_chMusic = '0';
    int m_nDatePane = 4;
    int m_nTimePane = 5;
    // Pane 0 is widened over the whole bar while a menu is open so long prompts show whole.
    int m_nSavedPaneWidth = -1;
    bool m_bMenuSelect = false;

protected:
    bool OnCreate();
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    // While the program is locked the main window cannot be closed.
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void BuildMenuBar();
    QMenu* BuildMenu(const std::vector<MenuEntry>& entries, size_t& nPos, QMenu* pMenu,
                     bool bShared);
    // Actions of the context menu only choose (bRunsCommand false): the menu runs the command.
    QAction* MakeAction(int nId, const QString& strText, QObject* pOwner, bool bRunsCommand = true);
    void BuildToolBar();
    bool BuildStatusBar();
    void UpdateMenu(QMenu* pMenu);
    void UpdateRecentFiles();
    void SetPaneText(int nIndex, const QString& strText);
    bool TranslateAccelerator(QObject* pReceiver, QKeyEvent* pEvent);
    void OnMenuHighlighted();
    void OnInitMenuPopup();
    void OnMenuClosedCheck();
    void OnFirstExposed();
    // Joins the music corner, the lock guard and the logo to the board's form.
    void AttachBoardCorner();
    // Puts the function list in a dock on the right of the board.
    void AttachFunctionList();
    void AttachParameterPanel();

    CVEKView* m_pView = nullptr;
    QDockWidget* m_pParameterDock = nullptr;
    CParameterPanel* m_pParameterPanel = nullptr;
    QScrollArea* m_pClient = nullptr;
    QDockWidget* m_pListDock = nullptr;
    CFunctionList* m_pList = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    std::vector<QLabel*> m_panes;
    QMenu* m_pRecentMenuAnchor = nullptr;
    std::vector<QAction*> m_recentActions;
    QAction* m_pRecentPlaceholder = nullptr;
    std::map<int, QAction*> m_actions;
    QTimer m_timerClock;
    std::function<bool()> m_fnModified;
    // The title as the document set it, without the mark.
    QString m_strPlainTitle;
    bool m_bSettingTitle = false;
    bool m_bExposed = false;
};
