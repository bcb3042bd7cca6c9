// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CMainFrame.h"

#include "platform/Platform.h"
#include "platform/WindowScale.h"
#include "resources/ControlIds.h"
#include "resources/GraphTexts.h"
#include "resources/Menus.h"
#include "resources/Resources.h"
#include "resources/ShellTexts.h"
#include "resources/StringTable.h"
#include "shell/CMusicCorner.h"
#include "shell/CMyApp.h"
#include "shell/CSplashWnd.h"
#include "shell/KeyLocks.h"

#include "board/CFunctionList.h"
#include "board/CParameterPanel.h"
#include "board/CVEKView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWindow>
#include <clocale>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kClockTimerMs = 1000;
// Indexes of the status panes after pane 0.
constexpr int kIndicatorIds[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                 ID_INDICATOR_DATE, ID_INDICATOR_TIME};

QString FormatNow(const char* pszFormat) {
    const std::time_t now = std::time(nullptr);
    std::tm tmLocal{};
    localtime_r(&now, &tmLocal);
    char szText[128];
    const size_t nLength = std::strftime(szText, sizeof szText, pszFormat, &tmLocal);
    return QString::fromLocal8Bit(szText, qsizetype(nLength));
}

// Copy, cut and paste keys in a text field work on its text: the board's commands on the same
// keys (capture, paste a picture) act when the board has the focus, or through the menus.
bool IsTextFieldKey(const QWidget* pFocus, const QKeyEvent* pEvent) {
    const bool bField =
        qobject_cast<const QLineEdit*>(pFocus) || qobject_cast<const QPlainTextEdit*>(pFocus) ||
        qobject_cast<const QTextEdit*>(pFocus) || qobject_cast<const QAbstractSpinBox*>(pFocus);
    if (!bField) return false;
    const Qt::KeyboardModifiers mods =
        pEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int nKey = pEvent->key();
    if (mods == Qt::ControlModifier)
        return nKey == Qt::Key_C || nKey == Qt::Key_V || nKey == Qt::Key_X ||
               nKey == Qt::Key_Insert;
    if (mods == Qt::ShiftModifier) return nKey == Qt::Key_Insert || nKey == Qt::Key_Delete;
    return false;
}

} // namespace

CMainFrame::CMainFrame(QWidget* pParent) : QMainWindow(pParent) {
    calquor::RegisterResources();
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(LoadString(AFX_IDS_UNTITLED) + QStringLiteral(" - ") +
                   LoadString(AFX_IDS_APP_TITLE));
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // The view outlives the frame's members: it tells the frame nothing more.
    if (m_pView) {
        m_pView->UndoStack()->disconnect(this);
        m_pView->disconnect(this);
    }
    // Hidden as the frame goes, the list's dock has no menu left to tell.
    if (m_pListDock) m_pListDock->disconnect(this);
    // So do the sliders' dock and panel, which are hidden as the window goes.
    if (m_pParameterDock) m_pParameterDock->disconnect(this);
    if (m_pParameterPanel) m_pParameterPanel->disconnect(this);
    m_pMusic.reset();
    qApp->removeEventFilter(this);
}

bool CMainFrame::LoadFrame() {
    if (!OnCreate()) return false;
    m_pClient = new QScrollArea(this);
    m_pClient->setFrameShape(QFrame::NoFrame);
    m_pClient->setAccessibleName(QString::fromUtf8(shelltext::kBoardAreaName));
    // Not a Tab stop of its own: Tab goes from the board's last control round to its first, and
    // the area scrolls to show whichever control has the focus.
    m_pClient->setFocusPolicy(Qt::NoFocus);
    m_pClient->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The view fills the window (its form scaled up in "放大显示") and scrolls below its size.
    m_pClient->setWidgetResizable(true);
    // Made inside the scroll area from the start: moving the finished view there would pass the
    // style of its edit fields once more to every control of the board.
    m_pView = new CVEKView(m_pClient->viewport());
    m_pView->setObjectName(QStringLiteral("CVEKView"));
    // The board's form scales itself to the window.
    platform::KeepOwnScale(m_pView);
    m_pClient->setWidget(m_pView);
    setCentralWidget(m_pClient);
    m_pView->OnInitialUpdate();
    AttachBoardCorner();
    AttachFunctionList();
    AttachParameterPanel();
    // Undo and redo are offered exactly while there is a step to undo or redo.
    connect(m_pView->UndoStack(), &QUndoStack::indexChanged, this, [this] { UpdateCommandUI(); });
    connect(m_pView->UndoStack(), &QUndoStack::canRedoChanged, this, [this] { UpdateCommandUI(); });
    // The menu's check follows the tool, however it was chosen or ended.
    connect(m_pView, &CVEKView::ToolChanged, this, [this] { UpdateCommandUI(); });
    if (const CMyApp* pApp = AfxGetApp())
        m_pView->SetProjectorMode(
            pApp->GetProfileInt(QString::fromUtf8(shelltext::kSettingsSection),
                                QString::fromUtf8(shelltext::kProjectorDisplay), 1) != 0);
    ApplyWindowScale();
    // The frame fits the form: the board's size plus the bars around it.
    m_pView->adjustSize();
    const int nListWidth = m_pListDock->isHidden() ? 0 : m_pListDock->sizeHint().width();
    resize(sizeHint().expandedTo(m_pView->size() +
                                 QSize(nListWidth, menuBar()->sizeHint().height() +
                                                       m_wndToolBar->sizeHint().height() +
                                                       m_wndStatusBar->sizeHint().height())));
    UpdateCommandUI();
    return true;
}

bool CMainFrame::OnCreate() {
    BuildMenuBar();
    BuildToolBar();
    if (!BuildStatusBar()) return false;
    CSplashWnd::ShowSplashScreen(this);
    connect(&m_timerClock, &QTimer::timeout, this, [this] {
        OnUpdateDate();
        OnUpdateTime();
        OnUpdateKeyLocks();
        UpdateCommandUI();
    });
    m_timerClock.start(kClockTimerMs);
    return true;
}

// ---- menus -------------------------------------------------------------------------------

QAction* CMainFrame::MakeAction(int nId, const QString& strText, QObject* pOwner,
                                bool bRunsCommand) {
    auto* pAction = new QAction(strText, pOwner);
    pAction->setData(nId);
    pAction->setStatusTip(Prompt(nId));
    pAction->setWhatsThis(Prompt(nId));
    const QString strTip = Tooltip(nId);
    pAction->setToolTip(strTip.isEmpty() ? Prompt(nId) : strTip);
    if (!bRunsCommand) return pAction;
    connect(pAction, &QAction::triggered, this, [this, nId] {
        OnCmdMsg(nId);
        UpdateCommandUI();
    });
    return pAction;
}

QMenu* CMainFrame::BuildMenu(const std::vector<MenuEntry>& entries, size_t& nPos, QMenu* pMenu,
                             bool bShared) {
    while (nPos < entries.size()) {
        const MenuEntry& entry = entries[nPos++];
        switch (entry.eKind) {
        case MenuEntry::kEnd:
            return pMenu;
        case MenuEntry::kSeparator:
            pMenu->addSeparator();
            break;
        case MenuEntry::kPopup: {
            auto* pSub = new QMenu(QString::fromUtf8(entry.pszText), pMenu);
            BuildMenu(entries, nPos, pSub, bShared);
            pMenu->addMenu(pSub);
            break;
        }
        case MenuEntry::kItem: {
            QAction* pAction = nullptr;
            if (bShared) {
                auto it = m_actions.find(entry.nId);
                if (it == m_actions.end())
                    it = m_actions
                             .emplace(entry.nId,
                                      MakeAction(entry.nId, QString::fromUtf8(entry.pszText), this))
                             .first;
                pAction = it->second;
            } else {
                pAction = MakeAction(entry.nId, QString::fromUtf8(entry.pszText), pMenu, false);
            }
            // The chosen drawing tool shows as a checked item.
            if (CVEKView::IsToolChoice(entry.nId)) pAction->setCheckable(true);
            pMenu->addAction(pAction);
            break;
        }
        }
    }
    return pMenu;
}

void CMainFrame::BuildMenuBar() {
    const std::vector<MenuEntry>& entries = LoadMenu(IDR_MAINFRAME_MENU);
    size_t nPos = 0;
    while (nPos < entries.size()) {
        const MenuEntry& entry = entries[nPos++];
        if (entry.eKind != MenuEntry::kPopup) continue;
        auto* pMenu = new QMenu(QString::fromUtf8(entry.pszText), menuBar());
        BuildMenu(entries, nPos, pMenu, true);
        menuBar()->addMenu(pMenu);
    }

    // The framework's own items: the object-verb placeholder shows the verb menu of the selected
    // object, which with nothing selected is a grayed "对象(&O)".
    if (QAction* pVerb = CommandAction(ID_OLE_VERB_FIRST))
        pVerb->setText(LoadString(AFX_IDS_OBJECT_MENUITEM));
    m_pRecentPlaceholder = CommandAction(ID_FILE_MRU_FILE1);
    if (QAction* pToolBar = CommandAction(ID_VIEW_TOOLBAR)) pToolBar->setCheckable(true);
    if (QAction* pStatus = CommandAction(ID_VIEW_STATUS_BAR)) pStatus->setCheckable(true);
    if (QAction* pProjector = CommandAction(ID_VIEW_PROJECTOR)) pProjector->setCheckable(true);
    if (QAction* pList = CommandAction(ID_VIEW_FUNCTION_LIST)) pList->setCheckable(true);
    if (QAction* pTones = CommandAction(ID_TONES)) pTones->setCheckable(true);
    if (QAction* pSliders = CommandAction(ID_VIEW_PARAMETERS)) pSliders->setCheckable(true);

    connect(menuBar(), &QMenuBar::hovered, this, [this] { OnMenuHighlighted(); });
    const QList<QMenu*> menus = menuBar()->findChildren<QMenu*>();
    for (QMenu* pMenu : menus) {
        if (m_pRecentPlaceholder && pMenu->actions().contains(m_pRecentPlaceholder))
            m_pRecentMenuAnchor = pMenu;
        connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] {
            UpdateMenu(pMenu);
            if (pMenu == m_pRecentMenuAnchor) UpdateRecentFiles();
            OnInitMenuPopup();
        });
        // Hovering a toolbar button also reports its action as hovered in every menu holding it;
        // only a highlight inside an open menu counts.
        connect(pMenu, &QMenu::hovered, this, [this, pMenu] {
            if (pMenu->isVisible()) OnMenuHighlighted();
        });
        connect(pMenu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { OnMenuClosedCheck(); }); });
        pMenu->installEventFilter(this);
    }
}

void CMainFrame::UpdateRecentFiles() {
    QMenu* pFileMenu = m_pRecentMenuAnchor;
    if (!pFileMenu) return;
    for (QAction* pAction : m_recentActions) {
        pFileMenu->removeAction(pAction);
        delete pAction;
    }
    m_recentActions.clear();
    const QStringList files = AfxGetApp() ? AfxGetApp()->RecentFiles() : QStringList();
    m_pRecentPlaceholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size(); ++i) {
        auto* pAction = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])), pFileMenu);
        pAction->setStatusTip(Prompt(ID_FILE_MRU_FILE1 + i));
        connect(pAction, &QAction::triggered, this, [strPath = files[i]] {
            if (CMyApp* pApp = AfxGetApp()) pApp->OpenDocumentFile(strPath);
        });
        pFileMenu->insertAction(m_pRecentPlaceholder, pAction);
        m_recentActions.push_back(pAction);
    }
}

QAction* CMainFrame::CommandAction(int nId) const {
    const auto it = m_actions.find(nId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::UpdateMenu(QMenu* pMenu) {
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || pAction->menu() || !pAction->data().isValid()) continue;
        const int nId = pAction->data().toInt();
        pAction->setEnabled(IsCommandEnabled(nId));
        if (nId == ID_VIEW_TOOLBAR) pAction->setChecked(m_wndToolBar->isVisible());
        if (nId == ID_VIEW_STATUS_BAR) pAction->setChecked(m_wndStatusBar->isVisible());
        if (nId == ID_VIEW_PROJECTOR) pAction->setChecked(m_pView && m_pView->IsProjectorMode());
        if (nId == ID_VIEW_FUNCTION_LIST)
            pAction->setChecked(m_pListDock && !m_pListDock->isHidden());
        if (nId == ID_TONES) pAction->setChecked(platform::TonesOn());
        if (nId == ID_VIEW_PARAMETERS)
            pAction->setChecked(m_pParameterDock && !m_pParameterDock->isHidden());
        if (CVEKView::IsToolChoice(nId))
            pAction->setChecked(m_pView && m_pView->IsCommandChecked(nId));
    }
}

void CMainFrame::SetModifiedTest(std::function<bool()> fnModified) {
    m_fnModified = std::move(fnModified);
    UpdateModifiedMark();
}

void CMainFrame::UpdateModifiedMark() {
    if (m_strPlainTitle.isEmpty()) m_strPlainTitle = windowTitle();
    const bool bModified = m_fnModified && m_fnModified();
    const QString strTitle = bModified ? QStringLiteral("*") + m_strPlainTitle : m_strPlainTitle;
    if (strTitle == windowTitle()) return;
    m_bSettingTitle = true;
    setWindowTitle(strTitle);
    m_bSettingTitle = false;
}

void CMainFrame::changeEvent(QEvent* pEvent) {
    // A title set by the document (a new name, saved) is the plain title; the mark follows.
    if (pEvent->type() == QEvent::WindowTitleChange && !m_bSettingTitle) {
        m_strPlainTitle = windowTitle();
        QTimer::singleShot(0, this, [this] { UpdateModifiedMark(); });
    }
    QMainWindow::changeEvent(pEvent);
}

void CMainFrame::UpdateCommandUI() {
    for (const auto& [nId, pAction] : m_actions) {
        if (pAction == m_pRecentPlaceholder) {
            pAction->setEnabled(false);
            continue;
        }
        pAction->setEnabled(IsCommandEnabled(nId));
        if (CVEKView::IsToolChoice(nId))
            pAction->setChecked(m_pView && m_pView->IsCommandChecked(nId));
    }
    if (QAction* pToolBar = CommandAction(ID_VIEW_TOOLBAR))
        pToolBar->setChecked(!m_wndToolBar->isHidden());
    if (QAction* pStatus = CommandAction(ID_VIEW_STATUS_BAR))
        pStatus->setChecked(!m_wndStatusBar->isHidden());
    if (QAction* pProjector = CommandAction(ID_VIEW_PROJECTOR))
        pProjector->setChecked(m_pView && m_pView->IsProjectorMode());
    if (QAction* pList = CommandAction(ID_VIEW_FUNCTION_LIST))
        pList->setChecked(m_pListDock && !m_pListDock->isHidden());
    if (QAction* pTones = CommandAction(ID_TONES)) pTones->setChecked(platform::TonesOn());
    if (QAction* pSliders = CommandAction(ID_VIEW_PARAMETERS))
        pSliders->setChecked(m_pParameterDock && !m_pParameterDock->isHidden());
    UpdateModifiedMark();
}

// ---- toolbar and status bar ----------------------------------------------------------------

void CMainFrame::BuildToolBar() {
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_wndToolBar->setMovable(false);
    m_wndToolBar->setFloatable(false);
    m_wndToolBar->setIconSize(QSize(16, 16));
    m_wndToolBar->toggleViewAction()->setVisible(false);
    for (int nId : LoadToolBar(IDR_MAINFRAME_MENU)) {
        if (nId == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* pAction = CommandAction(nId);
        if (!pAction) {
            pAction = MakeAction(nId, Tooltip(nId), this);
            m_actions.emplace(nId, pAction);
        }
        pAction->setIcon(QIcon(QString::fromUtf8(ToolBarImage(nId))));
        m_wndToolBar->addAction(pAction);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

bool CMainFrame::BuildStatusBar() {
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("StatusBar"));
    m_wndStatusBar->setSizeGripEnabled(false);
    auto* pMessage = new QLabel(LoadString(AFX_IDS_IDLEMESSAGE), m_wndStatusBar);
    pMessage->setObjectName(QStringLiteral("pane0"));
    m_wndStatusBar->addWidget(pMessage, 1);
    m_panes.push_back(pMessage);
    const QFontMetrics fm(m_wndStatusBar->font());
    for (int nId : kIndicatorIds) {
        auto* pPane = new QLabel(LoadString(nId), m_wndStatusBar);
        pPane->setObjectName(QStringLiteral("pane%1").arg(nId));
        pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pPane->setAlignment(Qt::AlignCenter);
        pPane->setContentsMargins(3, 0, 3, 0);
        m_wndStatusBar->addPermanentWidget(pPane);
        m_panes.push_back(pPane);
        SetPaneText(int(m_panes.size()) - 1, LoadString(nId));
    }
    // The lock indicators keep their width and show their text only while the key is on.
    for (int i = 1; i <= 3; ++i)
        m_panes[size_t(i)]->clear();
    setStatusBar(m_wndStatusBar);
    OnUpdateDate();
    OnUpdateTime();
    OnUpdateKeyLocks();
    return true;
}

QLabel* CMainFrame::Pane(int nIndex) const {
    return nIndex >= 0 && size_t(nIndex) < m_panes.size() ? m_panes[size_t(nIndex)] : nullptr;
}

void CMainFrame::SetPaneText(int nIndex, const QString& strText) {
    QLabel* pPane = Pane(nIndex);
    if (!pPane) return;
    const QMargins margins = pPane->contentsMargins();
    pPane->setFixedWidth(pPane->fontMetrics().horizontalAdvance(strText) + margins.left() +
                         margins.right() + 2 * pPane->frameWidth());
    pPane->setText(strText);
    pPane->setEnabled(true);
}

void CMainFrame::OnUpdateDate() {
    SetPaneText(m_nDatePane, FormatNow("%x"));
}

void CMainFrame::OnUpdateTime() {
    SetPaneText(m_nTimePane, FormatNow("%X"));
}

void CMainFrame::OnUpdateKeyLocks() {
    const KeyLocks locks = QueryKeyLocks();
    const bool on[] = {locks.bCaps, locks.bNum, locks.bScroll};
    for (int i = 0; i < 3; ++i) {
        QLabel* pPane = Pane(i + 1);
        pPane->setText(locks.bKnown && on[i] ? LoadString(kIndicatorIds[i]) : QString());
    }
}

// ---- prompts while a menu is open ----------------------------------------------------------

void CMainFrame::OnMenuHighlighted() {
    m_bMenuSelect = true;
}

void CMainFrame::OnInitMenuPopup() {
    if (m_nSavedPaneWidth != -1 || !m_bMenuSelect) return;
    m_nSavedPaneWidth = m_panes[0]->width();
    for (size_t i = 1; i < m_panes.size(); ++i)
        m_panes[i]->hide();
}

void CMainFrame::OnMenuClosedCheck() {
    if (QApplication::activePopupWidget()) return; // another menu of the bar took over
    if (m_nSavedPaneWidth == -1) return;
    m_bMenuSelect = false;
    for (size_t i = 1; i < m_panes.size(); ++i)
        m_panes[i]->show();
    m_nSavedPaneWidth = -1;
}

// ---- context menu --------------------------------------------------------------------------

QPoint CMainFrame::KeyboardMenuPosition() const {
    // The client area begins under the menu bar, which here is part of the window itself.
    const int nTop = menuBar()->isVisible() ? menuBar()->height() : 0;
    return mapToGlobal(QPoint(0, nTop)) + QPoint(5, 5);
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* pEvent) {
    OnContextMenu(pEvent->globalPos(), pEvent->reason() == QContextMenuEvent::Keyboard);
    pEvent->accept();
}

void CMainFrame::OnContextMenu(QPoint ptScreen, bool bKeyboard) {
    if (bKeyboard) ptScreen = KeyboardMenuPosition();
    size_t nPos = 0;
    const std::vector<MenuEntry>& entries = LoadMenu(IDR_CONTEXT_MENU);
    // The first sub-menu of menu 105 is the one shown.
    while (nPos < entries.size() && entries[nPos].eKind != MenuEntry::kPopup)
        ++nPos;
    if (nPos == entries.size()) return;
    // The menu only chooses: its items run no command while it is open, and the command runs
    // once the menu is gone. A command waits (beeps, a growing curve) and lets queued work run,
    // which must find no half-closed menu on the stack.
    const QPointer<QMenu> pPopup = new QMenu(QString::fromUtf8(entries[nPos++].pszText), this);
    pPopup->setObjectName(QStringLiteral("ContextMenu105"));
    BuildMenu(entries, nPos, pPopup, false);
    // Every item with a handler is enabled, whatever its mark in the resource.
    QList<QMenu*> menus = pPopup->findChildren<QMenu*>();
    menus.prepend(pPopup);
    for (QMenu* pMenu : menus) {
        UpdateMenu(pMenu);
        connect(pMenu, &QMenu::aboutToShow, this, [this] { OnInitMenuPopup(); });
        // Hovering a toolbar button also reports its action as hovered in every menu holding it;
        // only a highlight inside an open menu counts.
        connect(pMenu, &QMenu::hovered, this, [this, pMenu] {
            if (pMenu->isVisible()) OnMenuHighlighted();
        });
        connect(pMenu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { OnMenuClosedCheck(); }); });
        pMenu->installEventFilter(this);
    }
    const QAction* pChosen = pPopup->exec(ptScreen);
    const int nCommand = pPopup && pChosen && pChosen->isEnabled() ? pChosen->data().toInt() : 0;
    delete pPopup.data();
    if (nCommand == 0) return;
    OnCmdMsg(nCommand);
    UpdateCommandUI();
}

// ---- command routing -----------------------------------------------------------------------

std::span<const platform::CommandEntry<CMainFrame>> CMainFrame::Commands() {
    static constexpr platform::CommandEntry<CMainFrame> kCommands[] = {
        {ID_CALC, [](CMainFrame& frame) { frame.m_dlgCalc->DoModal(); }},
        {ID_APP_EXIT, [](CMainFrame& frame) { frame.close(); }},
        {ID_VIEW_TOOLBAR,
         [](CMainFrame& frame) { frame.m_wndToolBar->setVisible(frame.m_wndToolBar->isHidden()); }},
        {ID_VIEW_STATUS_BAR,
         [](CMainFrame& frame) {
             frame.m_wndStatusBar->setVisible(frame.m_wndStatusBar->isHidden());
         }},
        {ID_VIEW_PROJECTOR, [](CMainFrame& frame) { frame.OnViewProjector(); }},
        {ID_VIEW_FUNCTION_LIST, [](CMainFrame& frame) { frame.OnViewFunctionList(); }},
        // F6 and Shift+F6: between the board's form and the function list.
        {ID_NEXT_PANE, [](CMainFrame& frame) { frame.OnNextPane(); }},
        {ID_PREV_PANE, [](CMainFrame& frame) { frame.OnNextPane(); }},
        {ID_VIEW_PARAMETERS, [](CMainFrame& frame) { frame.OnViewParameters(); }},
        // "提示音": the answers' tones on or off, for every window; kept in the settings.
        {ID_TONES,
         [](CMainFrame& frame) {
             platform::SetTonesOn(!platform::TonesOn());
             frame.UpdateCommandUI();
         }},
        // The shell's windows (CMainFrameShell.cpp).
        {ID_TEACH, [](CMainFrame& frame) { frame.OnTeach(); }},
        // The program's own help is the help wizard's page.
        {ID_HELP_WIZARD, [](CMainFrame& frame) { frame.OnHelpWizard(); }},
        {ID_HELP_FINDER, [](CMainFrame& frame) { frame.OnHelpWizard(); }},
        {ID_HELP_INDEX, [](CMainFrame& frame) { frame.OnHelpWizard(); }},
        {ID_HELP, [](CMainFrame& frame) { frame.OnHelpWizard(); }},
        {ID_CURRICULUM, [](CMainFrame& frame) { frame.OnCurriculum(); }},
        {ID_CREDITS, [](CMainFrame& frame) { frame.OnCredits(); }},
        {ID_START_WIZARD, [](CMainFrame& frame) { frame.OnStartWizard(); }},
        {ID_CONTEXT_HELP, [](CMainFrame& frame) { frame.OnContextHelp(); }},
        {ID_CHANGE_PASSWORD, [](CMainFrame& frame) { frame.OnChangePassword(); }},
        {ID_VALUE_TABLE, [](CMainFrame& frame) { frame.OnValueTable(); }},
        // The board's corner (CMainFrameBoard.cpp).
        {ID_LOCK, [](CMainFrame& frame) { frame.OnLock(); }},
        {calquor::ids::view::IDC_MUSIC, [](CMainFrame& frame) { frame.OnMusic(); }},
    };
    return kCommands;
}

// The frame's own commands first, then the board's, then the application's and the document's.
bool CMainFrame::OnCmdMsg(int nId) {
    if (platform::RunCommand(*this, Commands(), nId)) return true;
    if (m_pView && m_pView->OnCmdMsg(nId)) return true;
    CMyApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nId);
}

bool CMainFrame::IsCommandEnabled(int nId) const {
    return HasCommandHandler(nId) &&
           (!m_pView || m_pView->IsCommandEnabled(nId) || !m_pView->HasCommandHandler(nId));
}

bool CMainFrame::HasCommandHandler(int nId) const {
    if (platform::HasCommand(Commands(), nId)) return true;
    if (m_pView && m_pView->HasCommandHandler(nId)) return true;
    const CMyApp* pApp = AfxGetApp();
    return pApp && pApp->HasCommandHandler(nId);
}

// ---- keys and first showing ----------------------------------------------------------------

bool CMainFrame::TranslateAccelerator(QObject* pReceiver, QKeyEvent* pEvent) {
    auto* pWidget = qobject_cast<QWidget*>(pReceiver);
    if (!pWidget || pWidget->window() != this) return false;
    if (IsTextFieldKey(pWidget, pEvent)) return false;
    // In the function list Enter and Esc end the typing in a row, and Enter opens no plot.
    const int nKey = pEvent->key();
    if (m_pListDock && m_pListDock->isAncestorOf(pWidget) &&
        (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape) &&
        !(pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int nCommand = FindAccelerator(IDR_MAINFRAME_MENU, pEvent->key(), pEvent->modifiers());
    // A key whose command nobody handles stays with the focused control (Ctrl+V pastes into
    // the formula field, for instance).
    if (nCommand == 0 || !HasCommandHandler(nCommand)) return false;
    OnCmdMsg(nCommand);
    UpdateCommandUI();
    return true;
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        // Filtering the press before the focused control sees it makes the accelerators win over
        // the keys a line edit keeps for itself (Enter, Ctrl+Z).
        if (TranslateAccelerator(pWatched, static_cast<QKeyEvent*>(pEvent))) return true;
        break;
    case QEvent::KeyRelease: {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_CapsLock || nKey == Qt::Key_NumLock || nKey == Qt::Key_ScrollLock)
            OnUpdateKeyLocks();
        break;
    }
    case QEvent::MouseMove:
        // A menu shows the prompt of the item under the mouse even when the item is grayed.
        if (auto* pMenu = qobject_cast<QMenu*>(pWatched)) {
            const QAction* pAction =
                pMenu->actionAt(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
            if (pAction && !pAction->isEnabled() && !pAction->isSeparator()) {
                m_bMenuSelect = true;
                // After the menu's own handling, which clears the prompt of the item left. The
                // context menu may be gone by then.
                QTimer::singleShot(
                    0, this, [this, pMenu = QPointer<QMenu>(pMenu), strTip = pAction->statusTip()] {
                        if (pMenu && pMenu->isVisible() && !pMenu->activeAction())
                            m_wndStatusBar->showMessage(strTip);
                    });
            }
        }
        break;
    case QEvent::Expose:
        if (pWatched == windowHandle() && !m_bExposed && windowHandle()->isExposed()) {
            m_bExposed = true;
            OnFirstExposed();
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::showEvent(QShowEvent* pEvent) {
    QMainWindow::showEvent(pEvent);
    OnUpdateDate();
    OnUpdateTime();
}

void CMainFrame::OnFirstExposed() {
    CMyApp* pApp = AfxGetApp();
    if (!pApp) return;
    pApp->m_bWasShown = true;
    if (!pApp->m_bQuitWhenShown) return;
    std::fprintf(stderr, "calquor: main window shown %lld ms after start-up began\n",
                 static_cast<long long>(pApp->m_timerStart.elapsed()));
    // The start-up measurement ends here: the window is on the screen and painted.
    // exit() rather than quit(): it ends the advice box's loop too, which refuses to close.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void CMainFrame::ApplyWindowScale() {
    // Every other window grows with the board's form, so that its texts are as large against
    // the screen as on the screen the windows were made for.
    const bool bOn = m_pView && m_pView->IsProjectorMode();
    platform::SetWindowScale(bOn ? platform::ProjectorScale(screen()) : 1.0);
}

void CMainFrame::OnViewProjector() {
    if (!m_pView) return;
    const bool bOn = !m_pView->IsProjectorMode();
    m_pView->SetProjectorMode(bOn);
    ApplyWindowScale();
    if (QAction* pProjector = CommandAction(ID_VIEW_PROJECTOR)) pProjector->setChecked(bOn);
    if (CMyApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(QString::fromUtf8(shelltext::kSettingsSection),
                              QString::fromUtf8(shelltext::kProjectorDisplay), bOn ? 1 : 0);
}

void CMainFrame::AttachFunctionList() {
    m_pListDock = new QDockWidget(QString::fromUtf8(calquor::texts::kListTitle), this);
    m_pListDock->setObjectName(QStringLiteral("FunctionListDock"));
    m_pListDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_pListDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // The menu item is the way to show it again.
    m_pListDock->toggleViewAction()->setVisible(false);
    m_pList = new CFunctionList(m_pView, m_pListDock);
    // The list grows with the board's form, as the board's own controls do.
    platform::KeepOwnScale(m_pList);
    m_pListDock->setWidget(m_pList);
    addDockWidget(Qt::RightDockWidgetArea, m_pListDock);
    // Shown where there is room for it beside the board: on a screen made for the 800 x 600 form
    // the board takes the whole width, and the list is a menu item away.
    const QScreen* pScreen = screen();
    bool bShown = pScreen && pScreen->size().width() >= 1024;
    if (const CMyApp* pApp = AfxGetApp())
        bShown = pApp->GetProfileInt(QString::fromUtf8(shelltext::kSettingsSection),
                                     QString::fromUtf8(shelltext::kFunctionListShown),
                                     bShown ? 1 : 0) != 0;
    m_pListDock->setVisible(bShown);
    // Closed from its own title bar, the menu's check follows.
    connect(m_pListDock, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::OnViewFunctionList() {
    if (!m_pListDock) return;
    const bool bShow = m_pListDock->isHidden();
    m_pListDock->setVisible(bShow);
    if (bShow) m_pList->Tree()->setFocus();
    UpdateCommandUI();
    if (CMyApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(QString::fromUtf8(shelltext::kSettingsSection),
                              QString::fromUtf8(shelltext::kFunctionListShown), bShow ? 1 : 0);
}

void CMainFrame::OnNextPane() {
    if (!m_pView || !m_pListDock || m_pListDock->isHidden()) return;
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus && m_pListDock->isAncestorOf(pFocus))
        m_pView->Control(calquor::ids::view::IDC_FORMULA)->setFocus(Qt::ShortcutFocusReason);
    else
        m_pList->Tree()->setFocus(Qt::ShortcutFocusReason);
}
