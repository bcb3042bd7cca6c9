// SPDX-License-Identifier: GPL-3.0-or-later
// The board view's part in the shell: its music corner, the screen lock with its second guard on
// the board, the logo button's splash, and the prompts of What's-This mode.
#include "board/CVEKView.h"
#include "resources/ControlIds.h"
#include "tools/figures.h"

#include "platform/CWebBrowser2.h"
#include "resources/StringTable.h"
#include "resources/ViewTexts.h"
#include "shell/CMusicCorner.h"
#include "shell/CSplashWnd.h"
#include "shell/ShellState.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>

namespace {

// The lock's second guard: while the program is locked and the lock window is not up, a mouse
// move over the board brings it back.
class LockGuard : public QObject {
public:
    explicit LockGuard(CVEKView* pView) : QObject(pView), m_pView(pView) {}
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::MouseMove && pWatched == m_pView && calquor::IsLocked() &&
            !(m_pView->m_dlgLock.IsMade() && m_pView->m_dlgLock->isVisible()) && !m_bShowing) {
            const auto* pMove = static_cast<QMouseEvent*>(pEvent);
            const QWidget* pBoard = m_pView->Control(calquor::ids::view::IDC_BOARD);
            const bool bOverBoard =
                pBoard && pBoard->geometry().contains(pMove->position().toPoint());
            const bool bToolDrag = m_pView->m_bDrawing && pMove->buttons() != 0;
            if (bOverBoard && !bToolDrag) {
                m_bShowing = true;
                m_pView->m_dlgLock->DoModal();
                m_bShowing = false;
                return true;
            }
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    CVEKView* m_pView;
    bool m_bShowing = false;
};

} // namespace

void CVEKView::InitShellControls() {
    auto* pList = qobject_cast<QComboBox*>(Control(calquor::ids::view::IDC_MUSIC_CHOICE));
    auto* pIndicator = qobject_cast<CWebBrowser2*>(Control(calquor::ids::view::IDC_MUSIC_PAGE));
    auto* pPage = qobject_cast<CWebBrowser2*>(Control(calquor::ids::view::IDC_MUSIC_PLAYER));
    m_pMusic = std::make_unique<CMusicCorner>(m_chMusic, pList, pIndicator, pPage);
    connect(pList, &QComboBox::currentIndexChanged, this, [this] { OnMusic(); });
    // The view takes the mouse over the board; moves without a button must reach the guard too.
    setMouseTracking(true);
    installEventFilter(new LockGuard(this));

    // What's-This mode shows each control's prompt from the string table, or its tooltip.
    for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool bId = false;
        const int nId = pChild->objectName().toInt(&bId);
        if (!bId) continue;
        QString strHelp = Prompt(nId);
        if (strHelp.isEmpty()) strHelp = calquor::ViewTooltip(nId);
        if (!strHelp.isEmpty()) pChild->setWhatsThis(strHelp);
    }
}

void CVEKView::OnMusic() {
    m_nTool = calquor::tools::kToolNone;
    // A field that does not read does not stop the music. Nor is this the place to refuse a zoom
    // that is not positive, so the one in use stays (every pixel position divides by it).
    const double dZoom = m_dZoom;
    const double dValueY = m_dValueY;
    const QString strShownY = m_strShownY;
    m_dx.UpdateData(true);
    KeepWholeY(dValueY, strShownY);
    if (!(m_dZoom > 0.0)) m_dZoom = dZoom;
    m_pMusic->Toggle();
    ShowFields();
}

void CVEKView::OnLock() {
    m_nTool = calquor::tools::kToolLocked;
    calquor::SetLockEngaged();
    m_dlgLock->DoModal();
}

void CVEKView::OnLogo() {
    CSplashWnd::ShowSplashScreen(this);
}
