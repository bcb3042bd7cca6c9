// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CLinearSystemDlg.h"

#include "calculator/CalcFormula.h"
#include "evaluator/FormulaText.h"
#include "platform/Platform.h"
#include "resources/CalcTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

constexpr int kN = calquor::kMaxOrder;

constexpr int kCellIds[kN][kN] = {{1104, 1103, 1102, 1101, 1100},
                                  {1111, 1112, 1113, 1114, 1115},
                                  {1117, 1118, 1119, 1120, 1121},
                                  {1123, 1124, 1125, 1126, 1127},
                                  {1129, 1130, 1131, 1132, 1133}};
constexpr int kRhsIds[kN] = {1105, 1106, 1107, 1108, 1109};

// The order in which the fields are exchanged with their members.
constexpr int kExchangeOrder[] = {1031, 1032, 1104, 1034, 1035, 1036, 1037, 1038, 1103, 1102,
                                  1101, 1100, 1111, 1112, 1113, 1114, 1115, 1117, 1118, 1119,
                                  1120, 1123, 1121, 1124, 1126, 1125, 1127, 1129, 1131, 1130,
                                  1133, 1132, 1105, 1106, 1107, 1108, 1109};

// The example system every opening starts from.
constexpr double kDefaultA[kN][kN] = {
    {7, 2, 1, -2, 0}, {9, 15, 3, -2, 0}, {-2, -2, 11, 5, 0}, {1, 3, 2, 13, 0}, {0, 0, 0, 0, 0}};
constexpr double kDefaultB[kN] = {4, 7, -1, 0, 0};

// Grid geometry in dialog units.
constexpr int kColumnX[kN] = {50, 82, 116, 151, 186};
constexpr int kRhsX = 224;
constexpr int kRowY[kN] = {48, 65, 82, 98, 114};
constexpr int kColumnLabelX[kN] = {51, 83, 118, 153, 188};
constexpr int kRowLabelY[kN] = {51, 68, 85, 101, 117};
// X1..X5 in two rows, each field wide enough for 15 significant digits with sign and point.
constexpr int kSolutionX[kN] = {38, 128, 218, 38, 128};
constexpr int kSolutionY[kN] = {170, 170, 170, 187, 187};
constexpr int kSolutionWidth = 68;

QString Utf8(const char* psz) {
    return QString::fromUtf8(psz);
}

// A cell is read as a formula typed with any input method.
QString NormalizeCell(const QString& str) {
    return QString::fromStdString(calquor::NormalizeFormulaText(str.toStdString())).trimmed();
}

} // namespace

CLinearSystemDlg::CLinearSystemDlg(QWidget* pParent) : platform::CDialog(pParent) {
    setWindowTitle(Utf8(calquor::texts::kLinearCaption));
    // Caption, system menu and modal frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(platform::MapFontFamily(QStringLiteral("System")), 10));
    SetDialogSize(300, 206);
    CreateControls();

    for (int nId : kExchangeOrder) {
        QLineEdit* pEdit = Edit(nId);
        if (nId == IDC_ROWS)
            m_dx.Int(pEdit, &m_nRows);
        else if (nId == IDC_COLS)
            m_dx.Int(pEdit, &m_nCols);
        else if (nId >= SolutionId(0) && nId <= SolutionId(kN - 1))
            m_dx.OptionalDouble(pEdit, &m_dSol[nId - SolutionId(0)],
                                &m_bSolShown[nId - SolutionId(0)]);
        else
            for (int r = 0; r < kN; ++r) {
                if (nId == kRhsIds[r]) m_dx.Text(pEdit, &m_strB[r], NormalizeCell);
                for (int c = 0; c < kN; ++c)
                    if (nId == kCellIds[r][c]) m_dx.Text(pEdit, &m_strA[r][c], NormalizeCell);
            }
    }
}

int CLinearSystemDlg::CellId(int r, int c) {
    return kCellIds[r][c];
}
int CLinearSystemDlg::RhsId(int r) {
    return kRhsIds[r];
}

QLineEdit* CLinearSystemDlg::Edit(int nId) const {
    return static_cast<QLineEdit*>(Control(nId));
}

// The controls in the order of the window's template, which is also the tab order.
void CLinearSystemDlg::CreateControls() {
    auto button = [this](int nId, const QString& strText, int x, int y, int w, int h,
                         void (CLinearSystemDlg::*pHandler)()) {
        QPushButton* pButton = AddButton(nId, strText, x, y, w, h);
        connect(pButton, &QPushButton::clicked, this, pHandler);
        return pButton;
    };
    const auto kTop = Qt::AlignLeft | Qt::AlignTop;

    AddLabel(QStringLiteral("解方程组"), 7, 7, 51, 22, Qt::AlignHCenter | Qt::AlignTop);
    AddLabel(QStringLiteral("阶数："), 78, 18, 25, 8, kTop);
    // The order fields take digits only.
    auto* pDigits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    AddEdit(IDC_ROWS, 103, 16, 16, 12)->setValidator(pDigits);
    AddLabel(QStringLiteral("X"), 123, 19, 8, 8, kTop);
    AddEdit(IDC_COLS, 133, 16, 16, 12)->setValidator(pDigits);
    button(IDC_SET_ORDER, QStringLiteral("OK"), 161, 17, 16, 11, &CLinearSystemDlg::OnSetOrder)
        ->setFlat(true);
    button(IDC_BACK, QStringLiteral("返回"), 262, 8, 21, 14, &CLinearSystemDlg::OnBack);

    for (int c = 0; c < kN; ++c)
        AddLabel(QStringLiteral("<%1>").arg(c + 1), kColumnLabelX[c], 36, 13, 8, kTop);
    for (int r = 0; r < kN; ++r)
        AddLabel(QStringLiteral("<%1>").arg(r + 1), 26, kRowLabelY[r], 13, 8, kTop);

    // Between the cells of a row: "X1+" ... "X5", then "=" before the right-hand side.
    const QString strAfter[kN] = {QStringLiteral("X1+"), QStringLiteral("X2 +"),
                                  QStringLiteral("X3 +"), QStringLiteral("X4 +"),
                                  QStringLiteral("X5")};
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
            AddEdit(kCellIds[r][c], kColumnX[c], kRowY[r], 17, 12);
            const int xAfter = kColumnX[c] + 17;
            const int wAfter = c + 1 < kN ? kColumnX[c + 1] - xAfter : 10;
            AddLabel(strAfter[c], xAfter + 1, kRowY[r] + 2, wAfter - 1, 8, kTop);
        }
        AddLabel(QStringLiteral("="), 214, kRowY[r] + 2, 8, 8, Qt::AlignHCenter | Qt::AlignTop);
        AddEdit(kRhsIds[r], kRhsX, kRowY[r], 17, 12);
    }

    button(IDC_COMPUTE, QStringLiteral("计 算"), 85, 139, 105, 19, &CLinearSystemDlg::OnCompute);
    button(IDC_CLEAR, QStringLiteral("清空"), 256, 142, 32, 14, &CLinearSystemDlg::OnClear);
    AddLabel(QStringLiteral("答案："), 8, 171, 25, 8, kTop);
    for (int k = 0; k < kN; ++k) {
        AddLabel(QStringLiteral("X%1=").arg(k + 1), kSolutionX[k] - 14, kSolutionY[k] + 1, 13, 8,
                 Qt::AlignRight | Qt::AlignTop);
        AddEdit(SolutionId(k), kSolutionX[k], kSolutionY[k], kSolutionWidth, 12);
    }
    button(IDC_VERIFY, QStringLiteral("验算"), 256, 187, 30, 12, &CLinearSystemDlg::OnVerify);
}

bool CLinearSystemDlg::OnInitDialog() {
    platform::CDialog::OnInitDialog();
    m_nRows = 4;
    m_nCols = 4;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
            m_dA[r][c] = kDefaultA[r][c];
            m_strA[r][c] = platform::FormatDouble(kDefaultA[r][c]);
        }
        m_dB[r] = kDefaultB[r];
        m_strB[r] = platform::FormatDouble(kDefaultB[r]);
    }
    ClearAnswers();
    // A new showing has every cell enabled, whatever order the last one set.
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c)
            Edit(kCellIds[r][c])->setEnabled(true);
        Edit(kRhsIds[r])->setEnabled(true);
    }
    UpdateData(false);
    Edit(IDC_ROWS)->setFocus();
    return true;
}

calquor::LinearSystem CLinearSystemDlg::System() const {
    calquor::LinearSystem sys;
    sys.nRows = m_nRows;
    sys.nCols = m_nCols;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c)
            sys.a[r][c] = m_dA[r][c];
        sys.b[r] = m_dB[r];
    }
    return sys;
}

bool CLinearSystemDlg::ReadGrid() {
    const auto read = [this](const QString& str, int nId, double* pd) {
        const calquor::FormulaValue value = calquor::EvaluateFormula(str.toStdString(), 0.0);
        if (!value.bError && std::isfinite(value.dResult)) {
            *pd = value.dResult;
            return true;
        }
        platform::MessageBox(this, Utf8(calquor::texts::kEnterNumber), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        Edit(nId)->setFocus();
        Edit(nId)->selectAll();
        return false;
    };
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c)
            if (!read(m_strA[r][c], kCellIds[r][c], &m_dA[r][c])) return false;
        if (!read(m_strB[r], kRhsIds[r], &m_dB[r])) return false;
    }
    return true;
}

bool CLinearSystemDlg::CheckOrder() {
    if (calquor::IsValidOrder(m_nRows) && calquor::IsValidOrder(m_nCols)) return true;
    platform::MessageBox(this, Utf8(calquor::texts::kBadOrder), QString(),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

void CLinearSystemDlg::ClearAnswers() {
    for (int k = 0; k < kN; ++k) {
        m_dSol[k] = 0.0;
        m_bSolShown[k] = false;
    }
}

// X1..X5 are cleared first, so the closing exchange always reads numbers.
void CLinearSystemDlg::OnBack() {
    ClearAnswers();
    UpdateData(false);
    OnOK();
}

void CLinearSystemDlg::OnClear() {
    UpdateData(true);
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c) {
            m_dA[r][c] = 0.0;
            m_strA[r][c] = QStringLiteral("0");
        }
        m_dB[r] = 0.0;
        m_strB[r] = QStringLiteral("0");
    }
    ClearAnswers();
    UpdateData(false);
}

// No answer of an earlier system stays in view beside a message about this one.
// An ill-conditioned system shows the digits that are right and says how many.
void CLinearSystemDlg::OnCompute() {
    UpdateData(true);
    if (!CheckOrder() || !ReadGrid()) return;
    ClearAnswers();
    const calquor::LinearSolution sol = calquor::SolveLinearSystem(System());
    if (!sol.IsUnique()) {
        UpdateData(false);
        platform::AfxMessageBox(Utf8(calquor::SolutionMessage(sol)), platform::MB_OK);
        return;
    }
    for (int c = 0; c < m_nCols; ++c) {
        m_dSol[c] = sol.x[c];
        m_bSolShown[c] = true;
    }
    m_nAnswerRows = m_nRows;
    m_nAnswerCols = m_nCols;
    UpdateData(false);
    platform::Beep(1000, 500);
    if (sol.IsIllConditioned())
        platform::MessageBox(this, QString::fromStdString(calquor::IllConditionedMessage(sol)),
                             QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CLinearSystemDlg::OnVerify() {
    UpdateData(true);
    if (!CheckOrder() || !ReadGrid()) return;
    calquor::Vector5 x;
    for (int c = 0; c < kN; ++c)
        x[c] = m_dSol[c];
    if (calquor::IsSolutionRight(System(), x))
        platform::MessageBox(this, Utf8(calquor::texts::kRootRight), QStringLiteral("Calquor"),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
    else
        platform::AfxMessageBox(Utf8(calquor::texts::kRootWrong), platform::MB_OK);
}

void CLinearSystemDlg::OnSetOrder() {
    UpdateData(true);
    if (!CheckOrder()) return;
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
            Edit(kCellIds[r][c])->setEnabled(true);
    for (int r = m_nRows; r < kN; ++r)
        for (int c = 0; c < kN; ++c)
            Edit(kCellIds[r][c])->setEnabled(false);
    for (int c = m_nCols; c < kN; ++c)
        for (int r = 0; r < kN; ++r)
            Edit(kCellIds[r][c])->setEnabled(false);
    for (int r = 0; r < kN; ++r)
        Edit(kRhsIds[r])->setEnabled(r < m_nRows);
    // Answers of another order belong to another system.
    if (m_nRows != m_nAnswerRows || m_nCols != m_nAnswerCols) ClearAnswers();
    UpdateData(false);
}

QList<QLineEdit*> CLinearSystemDlg::GridCells() const {
    QList<QLineEdit*> cells;
    for (int r = 0; r < kN; ++r) {
        for (int c = 0; c < kN; ++c)
            cells << Edit(kCellIds[r][c]);
        cells << Edit(kRhsIds[r]);
    }
    cells.removeIf([](QLineEdit* pEdit) { return !pEdit->isEnabled(); });
    return cells;
}

// After the last cell the first comes again, so Enter never ends the window from the grid.
void CLinearSystemDlg::keyPressEvent(QKeyEvent* pEvent) {
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    const QList<QLineEdit*> cells = GridCells();
    const qsizetype nCell = cells.indexOf(qobject_cast<QLineEdit*>(focusWidget()));
    if (bEnter && nCell >= 0 &&
        (!pEvent->modifiers() || pEvent->modifiers() == Qt::KeypadModifier)) {
        QLineEdit* pNext = cells[(nCell + 1) % cells.size()];
        pNext->setFocus(Qt::TabFocusReason);
        pNext->selectAll();
        return;
    }
    platform::CDialog::keyPressEvent(pEvent);
}
