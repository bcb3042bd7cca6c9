// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window: evaluates one formula for a given X in degrees or radians, finds the
// roots of F(x) = 0 (shows the first four), starts the desktop's calculator and opens the
// linear-system solver. Its owner keeps one object for its whole life, so answers and roots
// survive from one opening to the next.
#pragma once

#include "calculator/CLinearSystemDlg.h"
#include "calculator/RootFinder.h"
#include "platform/CDialog.h"
#include "platform/Lazy.h"
#include "resources/ControlIds.h"

#include <QString>
#include <QStringList>

class CCalcDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CCalcDlg(QWidget* pParent = nullptr);

    // Control ids of the window.
    using enum calquor::ids::calc::Id;

    // The desktop calculators tried by "系统计算器", first found is started; the button shows
    // only when one of them is installed.
    static const QStringList& CalculatorPrograms();

    // The angle unit of the calculator's formulas: degrees unless the user chose radians; the
    // choice is kept in the program's settings.
    bool m_bRadians = false;

    calquor::Lazy<CLinearSystemDlg> m_dlgLinear{this};
    calquor::RootSlots m_dRoot;
    QString m_strExpr;
    double m_dX = 0.0;
    QString m_strAnswer;
    QString m_strFx;
    QString m_strX1;
    QString m_strX2;
    QString m_strX3;
    QString m_strX4;
    QString m_strRootNote; // "还有更多的根", "在 −60 到 60 之间没有实数根" or nothing

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* pEvent) override;
    // Enter in the formula field computes, in the F(x) field solves; elsewhere it ends the
    // window as before.
    void keyPressEvent(QKeyEvent* pEvent) override;

    void OnBack();
    void OnCompute();
    void OnWinCalc();
    void OnSolve();
    void OnVerify1() { OnVerify(0); }
    void OnVerify2() { OnVerify(1); }
    void OnVerify3() { OnVerify(2); }
    void OnVerify4() { OnVerify(3); }
    void OnClearExpr();
    void OnClearEquation();
    void OnLinearSystem();

private:
    void OnVerify(int nSlot);
    void OnAngleUnit();
    void OnTones();
    void ShowFields();
    void CreateControls();
};
