// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CCalcDlg.h"

#include "calculator/CalcFormula.h"
#include "platform/Platform.h"
#include "resources/CalcTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor kBlue(0, 0, 255);

QString Utf8(const char* psz) {
    return QString::fromUtf8(psz);
}

// Labels and edits ask the window for their colours; it answers blue text.
void PaintBlue(QWidget* pWidget) {
    QPalette pal = pWidget->palette();
    pal.setColor(QPalette::WindowText, kBlue);
    pal.setColor(QPalette::Text, kBlue);
    pWidget->setPalette(pal);
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

} // namespace

CCalcDlg::CCalcDlg(QWidget* pParent)
    : platform::CDialog(pParent), m_dRoot(calquor::EmptyRootSlots()) {
    setWindowTitle(Utf8(calquor::texts::kCalcCaption));
    // Caption and modal frame, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(platform::MapFontFamily(QStringLiteral("System")), 10));
    SetDialogSize(351, 255);
    CreateControls();

    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_EXPR)), &m_strExpr);
    m_dx.Double(static_cast<QLineEdit*>(Control(IDC_X)), &m_dX);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_ANSWER)), &m_strAnswer);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_FX)), &m_strFx);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_X1)), &m_strX1);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_X2)), &m_strX2);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_X3)), &m_strX3);
    m_dx.Text(static_cast<QLineEdit*>(Control(IDC_X4)), &m_strX4);
}

const QStringList& CCalcDlg::CalculatorPrograms() {
    static const QStringList programs = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"),
        QStringLiteral("speedcrunch"),      QStringLiteral("xcalc")};
    return programs;
}

// The controls in the order of the window's template, which is also the tab order.
void CCalcDlg::CreateControls() {
    auto label = [this](const QString& strText, int x, int y, int w, int h, Qt::Alignment align) {
        QLabel* pLabel = AddLabel(strText, x, y, w, h, align);
        PaintBlue(pLabel);
        return pLabel;
    };
    auto edit = [this](int nId, int x, int y, int w, int h) {
        QLineEdit* pEdit = AddEdit(nId, x, y, w, h);
        PaintBlue(pEdit);
        return pEdit;
    };
    auto button = [this](int nId, const QString& strText, int x, int y, int w, int h,
                         void (CCalcDlg::*pHandler)()) {
        QPushButton* pButton = AddButton(nId, strText, x, y, w, h);
        if (pHandler) connect(pButton, &QPushButton::clicked, this, pHandler);
        return pButton;
    };

    edit(IDC_X, 58, 20, 35, 12);
    label(QStringLiteral("X ="), 31, 19, 24, 14, kRight);
    button(IDC_WINCALC, QStringLiteral("使用Windows计算器"), 184, 15, 88, 16, &CCalcDlg::OnWinCalc);
    button(IDC_BACK, QStringLiteral("返回"), 309, 5, 28, 18, &CCalcDlg::OnBack);
    label(QStringLiteral("输入计算式："), 42, 47, 49, 14, kRight);
    edit(IDC_EXPR, 94, 46, 221, 14);
    button(IDC_CLEAR_EXPR, QStringLiteral("清空"), 318, 47, 21, 13, &CCalcDlg::OnClearExpr);
    button(IDC_COMPUTE, QStringLiteral("计算"), 57, 74, 46, 27, &CCalcDlg::OnCompute);
    label(QStringLiteral("答案："), 181, 81, 31, 18, kRight);
    edit(IDC_ANSWER, 218, 83, 66, 16);
    QPushButton* pDivider =
        button(IDC_DIVIDER, QString(84, QLatin1Char('$')), 0, 113, 351, 6, nullptr);
    pDivider->setEnabled(false);
    label(QStringLiteral("解方程式："), 11, 128, 57, 16, kCentred);
    label(QStringLiteral("F(x) ="), 66, 129, 25, 14, kRight);
    edit(IDC_FX, 95, 130, 221, 14);
    button(IDC_CLEAR_EQUATION, QStringLiteral("清空"), 319, 130, 21, 13,
           &CCalcDlg::OnClearEquation);
    button(IDC_SOLVE, QStringLiteral("解方程"), 15, 156, 46, 27, &CCalcDlg::OnSolve);
    label(QStringLiteral("答案："), 76, 159, 31, 27, kRight);
    label(QStringLiteral("X1="), 107, 153, 21, 13, kRight);
    edit(IDC_X1, 130, 151, 62, 16);
    button(IDC_VERIFY1, QStringLiteral("验算"), 194, 154, 19, 12, &CCalcDlg::OnVerify1);
    label(QStringLiteral("X2="), 218, 153, 21, 13, kRight);
    edit(IDC_X2, 241, 151, 62, 16);
    button(IDC_VERIFY2, QStringLiteral("验算"), 305, 153, 19, 12, &CCalcDlg::OnVerify2);
    label(QStringLiteral("X3="), 107, 178, 21, 13, kRight);
    edit(IDC_X3, 130, 176, 62, 16);
    button(IDC_VERIFY3, QStringLiteral("验算"), 194, 179, 18, 12, &CCalcDlg::OnVerify3);
    label(QStringLiteral("X4="), 218, 178, 21, 13, kRight);
    edit(IDC_X4, 241, 176, 62, 16);
    button(IDC_VERIFY4, QStringLiteral("验算"), 305, 178, 19, 12, &CCalcDlg::OnVerify4);
    button(IDC_LINEAR, QStringLiteral("解方程组"), 15, 187, 37, 14, &CCalcDlg::OnLinearSystem);
    label(QStringLiteral("注：此程序只求区间[-60，60]内的实数根，不能用于求复数根。"), 19, 204, 276,
          8, kLeft);
    label(QString(5, QLatin1Char(' ')) + QString(66, QChar(0x2014)), 0, 216, 351, 8, kLeft);
    label(QStringLiteral("运算符：+ ,  -- ,  * ,  / ,  ^ ,（ ,  ）"), 13, 226, 107, 8, kLeft);
    // The grammar reads a unary minus before "^", as some spreadsheets do.
    label(QStringLiteral("负数的幂指数须为整数；-2^2 即 (-2)^2=4"), 130, 226, 215, 8, kLeft);
    QLabel* pFunctions =
        label(QStringLiteral("支持以下数学函数:sin, cos, tan,cot,sec,csc, asin,acos,atan,exp, log, "
                             "ln, sqrt, sqr, round, trunc, not, abs,  bool, sgn."),
              2, 236, 321, 18, kRight);
    pFunctions->setWordWrap(true);
}

bool CCalcDlg::OnInitDialog() {
    platform::CDialog::OnInitDialog();
    m_strExpr = QStringLiteral("5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))");
    m_strFx = QStringLiteral("x*x-3*x-10");
    m_dX = 2.0;
    UpdateData(false);
    Control(IDC_X)->setFocus();
    return true;
}

void CCalcDlg::keyPressEvent(QKeyEvent* pEvent) {
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (bEnter && (!pEvent->modifiers() || pEvent->modifiers() == Qt::KeypadModifier)) {
        if (focusWidget() == Control(IDC_EXPR)) return OnCompute();
        if (focusWidget() == Control(IDC_FX)) return OnSolve();
    }
    platform::CDialog::keyPressEvent(pEvent);
}

void CCalcDlg::showEvent(QShowEvent* pEvent) {
    platform::CDialog::showEvent(pEvent);
    platform::AnimateWindow(this, 1000, platform::AW_CENTER);
}

// Read the fields before the fade: a field that is not a number must be put right in a window
// the user can still see, and only a window that can end may fade.
void CCalcDlg::OnBack() {
    if (!UpdateData(true)) return;
    platform::AnimateWindow(this, 1000, platform::AW_BLEND | platform::AW_HIDE);
    EndDialog(platform::IDOK);
}

void CCalcDlg::OnCompute() {
    platform::Beep(1000, 500);
    UpdateData(true);
    const calquor::FormulaValue value = calquor::EvaluateFormula(m_strExpr.toStdString(), m_dX);
    if (value.bError)
        platform::MessageBeep(platform::kAlertSound);
    else
        platform::Beep(1000, 500);
    m_strAnswer = QString::fromStdString(calquor::FormatAnswer(value));
    ShowFields();
}

// An answer longer than its field (a message saying where the formula fails) shows its start,
// and all of it when the mouse rests on it.
void CCalcDlg::ShowFields() {
    UpdateData(false);
    for (int nId : {IDC_ANSWER, IDC_X1, IDC_X2, IDC_X3, IDC_X4}) {
        auto* pEdit = static_cast<QLineEdit*>(Control(nId));
        pEdit->setCursorPosition(0);
        const bool bLong = pEdit->fontMetrics().horizontalAdvance(pEdit->text()) >
                           pEdit->contentsRect().width() - 8;
        pEdit->setToolTip(bLong ? pEdit->text() : QString());
    }
}

void CCalcDlg::OnWinCalc() {
    if (platform::StartFirstProgram(CalculatorPrograms()).isEmpty())
        platform::MessageBox(this, Utf8(calquor::texts::kNoCalculatorProgram), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CCalcDlg::OnSolve() {
    UpdateData(true);
    const calquor::EquationResult result = calquor::SolveEquation(m_strFx.toStdString());
    m_dRoot = result.dRoot;
    const auto strTexts = calquor::RootTexts(result);
    m_strX1 = QString::fromStdString(strTexts[0]);
    m_strX2 = QString::fromStdString(strTexts[1]);
    m_strX3 = QString::fromStdString(strTexts[2]);
    m_strX4 = QString::fromStdString(strTexts[3]);
    if (result.bRefused)
        platform::MessageBeep(platform::kAlertSound);
    else
        platform::Beep(1000, 500);
    ShowFields();
}

void CCalcDlg::OnVerify(int nSlot) {
    UpdateData(true);
    // The stored root, not the rounded text of its field.
    if (calquor::VerifyRoot(m_strFx.toStdString(), m_dRoot[nSlot]))
        platform::MessageBox(this, Utf8(calquor::texts::kRootRight), QString(), platform::MB_OK);
    else
        platform::AfxMessageBox(Utf8(calquor::texts::kRootWrong), platform::MB_OK);
}

void CCalcDlg::OnClearExpr() {
    m_strExpr.clear();
    m_strAnswer.clear();
    UpdateData(false);
}

// The stored roots stay, so "验算" still checks the last search.
void CCalcDlg::OnClearEquation() {
    m_strFx.clear();
    m_strX1.clear();
    m_strX2.clear();
    m_strX3.clear();
    m_strX4.clear();
    UpdateData(false);
}

void CCalcDlg::OnLinearSystem() {
    m_dlgLinear->DoModal();
}
