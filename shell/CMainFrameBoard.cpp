// SPDX-License-Identifier: GPL-3.0-or-later
// The board's corner of the shell, kept by the frame: the music corner under the board, the
// screen lock with its second guard on the board, and the logo button's splash. The board view
// knows nothing of them; the frame joins them to the view's controls.
#include "shell/CMainFrame.h"

#include "board/CVEKView.h"
#include "platform/CWebBrowser2.h"
#include "resources/ControlIds.h"
#include "shell/CMusicCorner.h"
#include "shell/CSplashWnd.h"
#include "shell/ShellState.h"
#include "tools/figures.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>

namespace {

// The lock's second guard: while the program is locked and the lock window is not up, a mouse
// move over the board brings it back.
class LockGuard : public QObject {
public:
    LockGuard(CMainFrame* pFrame, CVEKView* pView)
        : QObject(pView), m_pFrame(pFrame), m_pView(pView) {}
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::MouseMove && pWatched == m_pView && calquor::IsLocked() &&
            !(m_pFrame->m_dlgLock.IsMade() && m_pFrame->m_dlgLock->isVisible()) && !m_bShowing) {
            const auto* pMove = static_cast<QMouseEvent*>(pEvent);
            const QWidget* pBoard = m_pView->Control(calquor::ids::view::IDC_BOARD);
            const bool bOverBoard =
                pBoard && pBoard->geometry().contains(pMove->position().toPoint());
            const bool bToolDrag = m_pView->IsDragging() && pMove->buttons() != 0;
            if (bOverBoard && !bToolDrag) {
                m_bShowing = true;
                m_pFrame->m_dlgLock->DoModal();
                m_bShowing = false;
                return true;
            }
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    CMainFrame* m_pFrame;
    CVEKView* m_pView;
    bool m_bShowing = false;
};

} // namespace

void CMainFrame::AttachBoardCorner() {
    using namespace calquor::ids::view;
    auto* pList = qobject_cast<QComboBox*>(m_pView->Control(IDC_MUSIC_CHOICE));
    auto* pIndicator = qobject_cast<CWebBrowser2*>(m_pView->Control(IDC_MUSIC_PAGE));
    auto* pPage = qobject_cast<CWebBrowser2*>(m_pView->Control(IDC_MUSIC_PLAYER));
    m_pMusic = std::make_unique<CMusicCorner>(m_chMusic, pList, pIndicator, pPage);
    pList->setCurrentIndex(0);
    m_pMusic->OnOpen();
    connect(pList, &QComboBox::currentIndexChanged, this, [this] { OnMusic(); });
    connect(m_pView, &CVEKView::FrameCommand, this, [this](int nId) {
        if (nId == IDC_MUSIC) OnMusic();
        if (nId == IDC_LOGO) OnLogo();
    });
    // The view takes the mouse over the board; moves without a button reach the guard too.
    m_pView->setMouseTracking(true);
    m_pView->installEventFilter(new LockGuard(this, m_pView));
}

void CMainFrame::OnMusic() {
    m_pView->SetTool(calquor::tools::kToolNone);
    // A field that does not read does not stop the music.
    m_pView->ReadFieldsQuietly();
    m_pMusic->Toggle();
    m_pView->ShowFields();
}

void CMainFrame::OnLock() {
    m_pView->SetTool(calquor::tools::kToolLocked);
    calquor::SetLockEngaged();
    m_dlgLock->DoModal();
}

void CMainFrame::OnLogo() {
    CSplashWnd::ShowSplashScreen(m_pView);
}

void CMainFrame::OnValueTable() {
    if (!m_pView) return;
    m_dlgValueTable->SetBoard(m_pView->State());
    m_dlgValueTable->DoModal();
}
