// SPDX-License-Identifier: GPL-3.0-or-later
// The tangent/secant dialog: the tangent at X, or the secant through the curve at X1 and X2.
#pragma once

#include "platform/CAcceptDlg.h"

class CTangentDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum { IDD = 152 };
    explicit CTangentDlg(QWidget* pParent = nullptr);

    // The view's start-up values.
    void SetViewDefaults();

    int m_nTangentMode = 0; // 0 tangent at X, 1 secant through X1 and X2
    double m_dTangentX = 0.0;
    double m_dSecantX1 = 0.0;
    double m_dSecantX2 = 0.0;

protected:
    bool OnInitDialog() override;

private:
    void OnTangentRadio();
    void OnSecantRadio();
};
