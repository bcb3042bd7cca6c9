// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the splash picture, the program's icon, version and copyright, the studio mark.
#pragma once

#include "platform/CDialog.h"

class CAboutDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
