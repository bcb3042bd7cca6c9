// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate-system dialog: the zoom, the world point at the board centre, the trigonometric
// axes and the look of the axes.
#pragma once

#include "platform/CAcceptDlg.h"

class CAxesDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum { IDD = 153 };
    explicit CAxesDlg(QWidget* pParent = nullptr);

    // The view's start-up value: axes with a chosen centre.
    void SetViewDefaults();

    int m_nAxesMode = 1; // 0 trigonometric axes, 1 axes with a chosen centre
    double m_dCenterX = 0.0;
    double m_dCenterY = 0.0;
    double m_dScale = 0.0; // the zoom; the view fills it before each showing
    int m_bHideAxes = 0;
    int m_bBlackAxes = 0;
    int m_bShowCoords = 0;

protected:
    bool OnInitDialog() override;
    bool CheckFields() override;
    void OnAccept() override;

private:
    void FocusField(int nId);
    void OnRestoreDefaults();
    void OnCentreRadio();
    void OnTrigRadio();
    void OnHideAxes();
    void OnBlackAxes();
};
