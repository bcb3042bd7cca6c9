// SPDX-License-Identifier: GPL-3.0-or-later
// The morph speed dialog: the pause between the frames of a curve morph.
#pragma once

#include "platform/CAcceptDlg.h"

class CSpeedDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum { IDD = 150 };
    explicit CSpeedDlg(QWidget* pParent = nullptr);

    // The view's start-up value: "正常".
    void SetViewDefaults();
    // The pause per morph frame: 0 "快速" 40 ms, 1 "正常" 100 ms, 2 "慢速" 200 ms.
    int PauseMs() const;

    int m_nSpeed = 1;
};
