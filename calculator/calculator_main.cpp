// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window on its own, without the main program around it.
#include "calculator/CCalcDlg.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CCalcDlg dlg;
    dlg.DoModal();
    return 0;
}
