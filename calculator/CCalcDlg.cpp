// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/CCalcDlg.h"

#include "calculator/CalcFormula.h"
#include "evaluator/AngleUnit.h"
#include "platform/DesktopScheme.h"
#include "platform/Platform.h"
#include "resources/CalcTexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>

#include <tuple>

namespace {

const QColor kBlue(0, 0, 255);

QString Utf8(const char* psz) {
    return QString::fromUtf8(psz);
}

// Labels and edits ask the window for their colours; it answers blue text.
void PaintBlue(QWidget* pWidget) {
    QPalette pal = pWidget->palette();
    const QColor crText = platform::TextColourOn(pal, kBlue);
    pal.setColor(QPalette::WindowText, crText);
    pal.setColor(QPalette::Text, crText);
    pWidget->setPalette(pal);
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

// The evaluator's angle unit set to the calculator's for the time of one command; the board and
// others find theirs again afterwards.
class AngleUnitScope {
public:
    explicit AngleUnitScope(bool bRadians) : m_nOld(calquor::TheAngleUnit().m_bRadians) {
        calquor::TheAngleUnit().m_bRadians = bRadians ? 1 : 0;
    }
    ~AngleUnitScope() { calquor::TheAngleUnit().m_bRadians = m_nOld; }
    AngleUnitScope(const AngleUnitScope&) = delete;
    AngleUnitScope& operator=(const AngleUnitScope&) = delete;

private:
    int m_nOld;
};

// The program's settings, when the application has named them (not in a test of the window).
bool HasSettings() {
    return !QCoreApplication::organizationName().isEmpty();
}

} // namespace

CCalcDlg::CCalcDlg(QWidget* pParent)
    : platform::CDialog(pParent), m_dRoot(calquor::EmptyRootSlots()) {
    setWindowTitle(Utf8(calquor::texts::kCalcCaption));
    // Caption and modal frame, no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(platform::MapFontFamily(QStringLiteral("System")), 10));
    SetDialogSize(351, 268);
    if (HasSettings())
        m_bRadians = QSettings().value(QString::fromUtf8(calquor::texts::kRadiansSetting)).toBool();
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
        QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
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
    // The angle unit, beside X.
    for (const auto& [nId, pszText, x] : {std::tuple{IDC_DEGREES, calquor::texts::kDegrees, 100},
                                          std::tuple{IDC_RADIANS, calquor::texts::kRadians, 138}}) {
        auto* pRadio = new QRadioButton(Utf8(pszText), this);
        pRadio->setObjectName(QString::number(nId));
        pRadio->setGeometry(platform::DluRect(x, 19, 36, 14));
        pRadio->setChecked((nId == IDC_RADIANS) == m_bRadians);
        PaintBlue(pRadio);
        connect(pRadio, &QRadioButton::toggled, this, &CCalcDlg::OnAngleUnit);
    }
    button(IDC_WINCALC, Utf8(calquor::texts::kSystemCalculator), 184, 15, 88, 16,
           &CCalcDlg::OnWinCalc);
    button(IDC_BACK, QStringLiteral("返回"), 309, 5, 28, 18, &CCalcDlg::OnBack);
    auto* pTones = new QCheckBox(Utf8(calquor::texts::kTones), this);
    pTones->setObjectName(QString::number(IDC_TONES));
    pTones->setGeometry(platform::DluRect(290, 28, 52, 14));
    pTones->setChecked(platform::TonesOn());
    PaintBlue(pTones);
    connect(pTones, &QCheckBox::toggled, this, &CCalcDlg::OnTones);
    label(QStringLiteral("输入计算式："), 42, 47, 49, 14, kRight);
    edit(IDC_EXPR, 94, 46, 221, 14);
    button(IDC_CLEAR_EXPR, QStringLiteral("清空"), 318, 47, 21, 13, &CCalcDlg::OnClearExpr);
    button(IDC_COMPUTE, QStringLiteral("计算"), 57, 74, 46, 27, &CCalcDlg::OnCompute);
    label(QStringLiteral("答案："), 150, 81, 31, 18, kRight);
    // Wide enough for 15 significant digits, or a message saying where a formula fails.
    edit(IDC_ANSWER, 184, 83, 160, 16);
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
    // More roots than the four fields, or none in the range.
    label(QString(), 60, 194, 280, 10, kLeft)->setObjectName(QString::number(IDC_ROOT_NOTE));
    label(QStringLiteral("注：此程序只求区间[-60，60]内的实数根，不能用于求复数根。"), 19, 206, 276,
          10, kLeft);
    label(QString(5, QLatin1Char(' ')) + QString(66, QChar(0x2014)), 0, 218, 351, 8, kLeft);
    label(QStringLiteral("运算符：+ ,  - ,  * ,  / ,  ^ ,（ ,  ）"), 13, 228, 115, 10, kLeft);
    // A unary minus binds looser than "^", as in textbooks.
    label(Utf8(calquor::texts::kPowerRule), 130, 228, 218, 10, kLeft);
    QLabel* pFunctions = label(Utf8(calquor::texts::kFunctionList), 2, 240, 346, 26, kLeft);
    pFunctions->setWordWrap(true);
}

bool CCalcDlg::OnInitDialog() {
    platform::CDialog::OnInitDialog();
    m_strExpr = QStringLiteral("5+sqrt(4*log(10))-sin(30)+exp(3*ln(x))");
    m_strFx = QStringLiteral("x*x-3*x-10");
    m_dX = 2.0;
    UpdateData(false);
    Control(IDC_X)->setFocus();
    // Only an installed calculator can be started.
    bool bInstalled = false;
    for (const QString& strProgram : CalculatorPrograms())
        bInstalled = bInstalled || !QStandardPaths::findExecutable(strProgram).isEmpty();
    Control(IDC_WINCALC)->setVisible(bInstalled);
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
    // The menu's "提示音" may have changed the setting since the window was last shown.
    static_cast<QCheckBox*>(Control(IDC_TONES))->setChecked(platform::TonesOn());
    platform::AnimateWindow(this, 1000, platform::AW_CENTER);
}

// Read the fields before the fade: a field that is not a number must be put right in a window
// the user can still see, and only a window that can end may fade.
void CCalcDlg::OnBack() {
    if (!UpdateData(true)) return;
    platform::AnimateWindow(this, 1000, platform::AW_BLEND | platform::AW_HIDE);
    EndDialog(platform::IDOK);
}

// The answer shows at once; its tone plays meanwhile.
void CCalcDlg::OnCompute() {
    UpdateData(true);
    const AngleUnitScope unit(m_bRadians);
    const calquor::FormulaValue value = calquor::EvaluateFormula(m_strExpr.toStdString(), m_dX);
    m_strAnswer = QString::fromStdString(calquor::FormatAnswer(value));
    ShowFields();
    if (value.bError)
        platform::MessageBeep(platform::kAlertSound);
    else
        platform::Beep(1000, 500);
}

void CCalcDlg::OnAngleUnit() {
    m_bRadians = static_cast<QRadioButton*>(Control(IDC_RADIANS))->isChecked();
    if (HasSettings())
        QSettings().setValue(QString::fromUtf8(calquor::texts::kRadiansSetting), m_bRadians);
}

void CCalcDlg::OnTones() {
    platform::SetTonesOn(static_cast<QCheckBox*>(Control(IDC_TONES))->isChecked());
}

// An answer longer than its field (a message saying where the formula fails) shows its start,
// and all of it when the mouse rests on it.
void CCalcDlg::ShowFields() {
    UpdateData(false);
    static_cast<QLabel*>(Control(IDC_ROOT_NOTE))->setText(m_strRootNote);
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
    const AngleUnitScope unit(m_bRadians);
    const calquor::EquationResult result = calquor::SolveEquation(m_strFx.toStdString());
    m_dRoot = result.dRoot;
    m_strRootNote = QString::fromStdString(calquor::RootNote(result));
    const auto strTexts = calquor::RootTexts(result);
    m_strX1 = QString::fromStdString(strTexts[0]);
    m_strX2 = QString::fromStdString(strTexts[1]);
    m_strX3 = QString::fromStdString(strTexts[2]);
    m_strX4 = QString::fromStdString(strTexts[3]);
    ShowFields();
    if (result.bRefused)
        platform::MessageBeep(platform::kAlertSound);
    else
        platform::Beep(1000, 500);
}

void CCalcDlg::OnVerify(int nSlot) {
    UpdateData(true);
    const AngleUnitScope unit(m_bRadians);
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
    m_strRootNote.clear();
    ShowFields();
}

void CCalcDlg::OnLinearSystem() {
    m_dlgLinear->DoModal();
}
