// SPDX-License-Identifier: GPL-3.0-or-later
// The line style dialog: the pen style and width of curves and drawing tools.
#pragma once

#include "platform/CAcceptDlg.h"

class CLineStyleDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum { IDD = 151 };
    explicit CLineStyleDlg(QWidget* pParent = nullptr);

    // The view's start-up values: "实线", "细".
    void SetViewDefaults();

    // The view's pen from the choices: style 0 "实线" → 0 (PS_SOLID), 1 "虚线" → 2 (PS_DOT),
    // 2 "点线" → 3 (PS_DASHDOT); width 0 "细" → 1, 1 "一般" → 2, 2 "粗" → 4 pixels.
    int PenStyle() const;
    int PenWidth() const;

    int m_nStyle = 0;
    int m_nWidth = 0;

private:
    void OnRestoreDefaults();
};
