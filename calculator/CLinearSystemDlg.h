// SPDX-License-Identifier: GPL-3.0-or-later
// The linear-system solver window: up to five equations in up to five unknowns, solved and
// checked by their residual. A coefficient may be typed as a number or a formula ("1/3",
// "sqrt(2)"). Every opening starts from the same example system.
#pragma once

#include "calculator/LinearSolver.h"
#include "platform/CDialog.h"
#include "resources/ControlIds.h"

#include <QList>

class QLineEdit;
class QKeyEvent;

class CLinearSystemDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CLinearSystemDlg(QWidget* pParent = nullptr);

    using enum calquor::ids::linear::Id;
    // Edit ids of the grid: coefficient (r, c) and right-hand side of equation r, 0-based.
    static int CellId(int r, int c);
    static int RhsId(int r);
    // X1..X5: 1034..1038.
    static int SolutionId(int k) { return IDC_SOLUTION1 + k; }

    int m_nRows = 0;
    int m_nCols = 0;
    // The grid as typed, and its values once read.
    QString m_strA[calquor::kMaxOrder][calquor::kMaxOrder];
    QString m_strB[calquor::kMaxOrder];
    double m_dA[calquor::kMaxOrder][calquor::kMaxOrder] = {};
    double m_dB[calquor::kMaxOrder] = {};
    double m_dSol[calquor::kMaxOrder] = {};
    // X1..X5 that hold an answer; the others show nothing.
    bool m_bSolShown[calquor::kMaxOrder] = {};

protected:
    bool OnInitDialog() override;

    void OnBack();
    void OnClear();
    void OnCompute();
    void OnVerify();
    void OnSetOrder();
    // Enter in a cell of the grid moves on to the next cell.
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void CreateControls();
    QLineEdit* Edit(int nId) const;
    // Refuses an order the grid cannot hold; true when both orders fit.
    bool CheckOrder();
    calquor::LinearSystem System() const;
    // Reads the cells of the chosen order into m_dA and m_dB; a cell that is no number or
    // formula is named and gets the focus, and false is returned.
    bool ReadGrid();
    void ClearAnswers();
    // The enabled cells in reading order: each equation's coefficients, then its right-hand side.
    QList<QLineEdit*> GridCells() const;
    // The order the shown answers belong to.
    int m_nAnswerRows = 0;
    int m_nAnswerCols = 0;
};
