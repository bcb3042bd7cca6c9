// SPDX-License-Identifier: GPL-3.0-or-later
// The start dialog: what does the user want to do? Drawing on the board, teaching, calculating or
// the help wizard. Each button ends the dialog first and then opens its window.
#pragma once

#include "resources/ControlIds.h"

#include "calculator/CCalcDlg.h"
#include "platform/CDialog.h"
#include "platform/Lazy.h"
#include "shell/CHelpWizardDlg.h"

#include <QPointer>

class CTeachDlg;
class CWebBrowser2;

class CStartDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CStartDlg(QWidget* pParent = nullptr);

    using enum calquor::ids::start::Id;

    void OnDraw();
    void OnTeach();
    void OnCalc();
    void OnHelpWizard();

    // The teaching window this dialog made last; it clears itself when that window is gone.
    QPointer<CTeachDlg> m_pTeachDlg;
    calquor::Lazy<CCalcDlg> m_dlgCalc;
    calquor::Lazy<CHelpWizardDlg> m_dlgHelp;
    CWebBrowser2* m_wndBottomAnim = nullptr;
    CWebBrowser2* m_wndTopAnim = nullptr;

protected:
    bool OnInitDialog() override;
    void done(int nResult) override;
};
