// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter sliders under the board: a dock the frame keeps beside its board view. It comes
// up by itself when the board's formulas bring new parameters and goes when none is left;
// "参数滑块" shows or hides it at any time.
#include "shell/CMainFrame.h"

#include "board/CParameterPanel.h"
#include "board/CVEKView.h"
#include "resources/GraphTexts.h"

#include <QDockWidget>

void CMainFrame::AttachParameterPanel() {
    m_pParameterDock = new QDockWidget(QString::fromUtf8(calquor::texts::kSlidersCaption), this);
    m_pParameterDock->setObjectName(QStringLiteral("ParameterDock"));
    m_pParameterDock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea |
                                      Qt::LeftDockWidgetArea);
    m_pParameterPanel = new CParameterPanel(m_pView, m_pParameterDock);
    m_pParameterDock->setWidget(m_pParameterPanel);
    addDockWidget(Qt::BottomDockWidgetArea, m_pParameterDock);
    m_pParameterDock->setVisible(m_pParameterPanel->RowCount() > 0);
    connect(m_pParameterPanel, &CParameterPanel::RowsChanged, this, [this](int nRows, bool bNew) {
        if (nRows == 0)
            m_pParameterDock->hide();
        else if (bNew)
            m_pParameterDock->show();
        UpdateCommandUI();
    });
    // The menu's check follows the dock, however it was closed.
    connect(m_pParameterDock, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandUI(); });
}

void CMainFrame::OnViewParameters() {
    if (!m_pParameterDock) return;
    m_pParameterDock->setVisible(m_pParameterDock->isHidden());
    UpdateCommandUI();
}
