// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CCurveDlg.h"

#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/GraphTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace calquor::ids::curve;
namespace board = calquor::board;
namespace texts = calquor::texts;

namespace {

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

int Index(board::CurveKind kind) {
    return int(kind);
}

} // namespace

CCurveDlg::CCurveDlg(QWidget* pParent) : CDialog(pParent) {
    setWindowTitle(Text(texts::kCurveCaption));
    SetDialogSize(250, 112);
    AddLabel(Text(texts::kCurveKindLabel), 8, 10, 40, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(QString::number(IDC_KIND));
    m_pKind->setGeometry(platform::DluRect(52, 8, 90, 14));
    m_pKind->addItems({Text(texts::kCurveParametric), Text(texts::kCurvePolar),
                       Text(texts::kCurveImplicit), Text(texts::kCurveInequality)});
    m_pKind->setAccessibleName(Text(texts::kCurveKindLabel));

    m_pFirstLabel = AddLabel(QString(), 8, 30, 40, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pFirst = AddEdit(IDC_FIRST, 52, 28, 190, 14, false);
    m_pSecondLabel = AddLabel(QString(), 8, 48, 40, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pSecond = AddEdit(IDC_SECOND, 52, 46, 190, 14, false);
    m_pFromLabel = AddLabel(QString(), 8, 66, 40, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pFrom = AddEdit(IDC_FROM, 52, 64, 70, 14);
    m_pToLabel =
        AddLabel(Text(texts::kCurveTo), 124, 66, 18, 10, Qt::AlignRight | Qt::AlignVCenter);
    m_pTo = AddEdit(IDC_TO, 146, 64, 70, 14);
    m_pFirstLabel->setBuddy(m_pFirst);
    m_pSecondLabel->setBuddy(m_pSecond);
    m_pFromLabel->setBuddy(m_pFrom);
    m_pToLabel->setBuddy(m_pTo);

    // The inequality's options stand where the range of the curves stands.
    m_pDashed = new QCheckBox(Text(texts::kCurveDashed), this);
    m_pDashed->setObjectName(QString::number(IDC_DASHED));
    m_pDashed->setGeometry(platform::DluRect(52, 48, 80, 12));
    // It says what the inequality gives; the user changes the inequality, not the box.
    m_pDashed->setEnabled(false);
    m_pComplement = new QCheckBox(Text(texts::kCurveComplement), this);
    m_pComplement->setObjectName(QString::number(IDC_COMPLEMENT));
    m_pComplement->setGeometry(platform::DluRect(52, 64, 120, 12));

    QPushButton* pOk = AddButton(IDC_OK, Text(texts::kCurveOk), 130, 88, 54, 16);
    QPushButton* pCancel = AddButton(IDC_CANCEL, Text(texts::kCurveCancel), 188, 88, 54, 16);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    m_requests[Index(board::CurveKind::Parametric)] = {
        board::CurveKind::Parametric, "cos(t)", "sin(t)", "0", "2*pi", false};
    m_requests[Index(board::CurveKind::Polar)] = {
        board::CurveKind::Polar, "2*cos(3*θ)", "", "0", "2*pi", false};
    m_requests[Index(board::CurveKind::Implicit)] = {
        board::CurveKind::Implicit, "x^2+y^2=4", "", "", "", false};
    m_requests[Index(board::CurveKind::Inequality)] = {
        board::CurveKind::Inequality, "y < x^2", "", "", "", false};

    connect(m_pKind, &QComboBox::currentIndexChanged, this, [this](int nIndex) {
        if (!m_bShowing || nIndex < 0) return;
        KeepTexts();
        m_kind = board::CurveKind(nIndex);
        ShowKind();
    });
    connect(m_pFirst, &QLineEdit::textChanged, this, [this] { ShowDashed(); });

    setTabOrder(m_pKind, m_pFirst);
    setTabOrder(m_pFirst, m_pSecond);
    setTabOrder(m_pSecond, m_pDashed);
    setTabOrder(m_pDashed, m_pComplement);
    setTabOrder(m_pComplement, m_pFrom);
    setTabOrder(m_pFrom, m_pTo);
    setTabOrder(m_pTo, pOk);
    setTabOrder(pOk, pCancel);
    m_bShowing = true;
    ShowKind();
}

void CCurveDlg::SetKind(board::CurveKind kind) {
    KeepTexts();
    m_kind = kind;
    ShowKind();
}

void CCurveDlg::SetBoard(const board::Parameters& parameters, const board::Pen& pen) {
    m_parameters = parameters;
    m_pen = pen;
    ShowDashed();
}

bool CCurveDlg::OnInitDialog() {
    m_bAccepted = 0;
    m_object.reset();
    ShowKind();
    m_pFirst->setFocus();
    m_pFirst->selectAll();
    return true;
}

void CCurveDlg::KeepTexts() {
    board::CurveRequest& request = m_requests[Index(m_kind)];
    request.strFirst = m_pFirst->text().toStdString();
    if (m_kind == board::CurveKind::Parametric) request.strSecond = m_pSecond->text().toStdString();
    if (m_kind == board::CurveKind::Parametric || m_kind == board::CurveKind::Polar) {
        request.strFrom = m_pFrom->text().toStdString();
        request.strTo = m_pTo->text().toStdString();
    }
    if (m_kind == board::CurveKind::Inequality) request.bComplement = m_pComplement->isChecked();
}

void CCurveDlg::ShowKind() {
    const bool bWasShowing = std::exchange(m_bShowing, false);
    const board::CurveRequest& request = m_requests[Index(m_kind)];
    m_pKind->setCurrentIndex(Index(m_kind));
    const bool bParametric = m_kind == board::CurveKind::Parametric;
    const bool bRange = bParametric || m_kind == board::CurveKind::Polar;
    const bool bInequality = m_kind == board::CurveKind::Inequality;
    const char* pszFirst = texts::kCurveXOfT;
    const char* pszExample = texts::kCurveExampleX;
    switch (m_kind) {
    case board::CurveKind::Parametric:
        break;
    case board::CurveKind::Polar:
        pszFirst = texts::kCurveROfTheta;
        pszExample = texts::kCurveExampleR;
        break;
    case board::CurveKind::Implicit:
        pszFirst = texts::kCurveEquation;
        pszExample = texts::kCurveExampleEquation;
        break;
    case board::CurveKind::Inequality:
        pszFirst = texts::kCurveInequality;
        pszExample = texts::kCurveExampleInequality;
        break;
    }
    m_pFirstLabel->setText(Text(pszFirst));
    m_pFirst->setAccessibleName(Text(pszFirst));
    m_pFirst->setPlaceholderText(Text(pszExample));
    m_pFirst->setText(QString::fromStdString(request.strFirst));
    m_pSecondLabel->setText(Text(texts::kCurveYOfT));
    m_pSecond->setAccessibleName(Text(texts::kCurveYOfT));
    m_pSecond->setPlaceholderText(Text(texts::kCurveExampleY));
    m_pSecond->setText(QString::fromStdString(request.strSecond));
    const char* pszFrom = bParametric ? texts::kCurveTFrom : texts::kCurveThetaFrom;
    m_pFromLabel->setText(Text(pszFrom));
    m_pFrom->setAccessibleName(Text(pszFrom));
    m_pTo->setAccessibleName(Text(texts::kCurveTo));
    m_pFrom->setText(QString::fromStdString(request.strFrom));
    m_pTo->setText(QString::fromStdString(request.strTo));
    m_pComplement->setChecked(request.bComplement);
    for (QWidget* p : {static_cast<QWidget*>(m_pSecondLabel), static_cast<QWidget*>(m_pSecond)})
        p->setVisible(bParametric);
    for (QWidget* p : {static_cast<QWidget*>(m_pFromLabel), static_cast<QWidget*>(m_pFrom),
                       static_cast<QWidget*>(m_pToLabel), static_cast<QWidget*>(m_pTo)})
        p->setVisible(bRange);
    m_pDashed->setVisible(bInequality);
    m_pComplement->setVisible(bInequality);
    ShowDashed();
    m_bShowing = bWasShowing;
}

void CCurveDlg::ShowDashed() {
    if (m_kind != board::CurveKind::Inequality) return;
    const auto strict = board::InequalityStrictness(m_pFirst->text().toStdString(), m_parameters);
    // Both boundaries dashed, one of two (partly), or none; no inequality yet: none.
    m_pDashed->setTristate(strict && strict->bTwoBoundaries);
    if (!strict)
        m_pDashed->setCheckState(Qt::Unchecked);
    else if (strict->bLow && strict->bHigh)
        m_pDashed->setCheckState(Qt::Checked);
    else if (strict->bLow || strict->bHigh)
        m_pDashed->setCheckState(Qt::PartiallyChecked);
    else
        m_pDashed->setCheckState(Qt::Unchecked);
}

board::CurveRequest CCurveDlg::Request() const {
    board::CurveRequest request;
    request.kind = m_kind;
    request.strFirst = m_pFirst->text().toStdString();
    request.strSecond = m_pSecond->text().toStdString();
    request.strFrom = m_pFrom->text().toStdString();
    request.strTo = m_pTo->text().toStdString();
    request.bComplement = m_pComplement->isChecked();
    return request;
}

void CCurveDlg::OnOK() {
    const board::CurveCheck check = board::MakeCurve(Request(), m_parameters, m_pen);
    if (check.fault == board::CurveCheck::None) {
        KeepTexts();
        m_object = check.object;
        m_bAccepted = 1;
        EndDialog(platform::IDOK);
        return;
    }
    QLineEdit* pField = m_pFirst;
    QLabel* pLabel = m_pFirstLabel;
    switch (check.field) {
    case board::CurveCheck::First:
        break;
    case board::CurveCheck::Second:
        pField = m_pSecond;
        pLabel = m_pSecondLabel;
        break;
    case board::CurveCheck::From:
        pField = m_pFrom;
        pLabel = m_pFromLabel;
        break;
    case board::CurveCheck::To:
        pField = m_pTo;
        pLabel = m_pToLabel;
        break;
    }
    // The field as the message names it: "x(t)", "从", "到".
    QString strField = pLabel->text().remove(QStringLiteral(" =")).remove(QLatin1Char('='));
    if (check.field == board::CurveCheck::From) strField = Text(texts::kSliderFrom);
    QString strMessage;
    switch (check.fault) {
    case board::CurveCheck::None:
        break;
    case board::CurveCheck::Empty:
        strMessage = Text(texts::kCurveEmpty).arg(strField);
        break;
    case board::CurveCheck::BadFormula:
        strMessage =
            Text(texts::kCurveBadFormula).arg(strField, QString::fromStdString(check.strNote));
        break;
    case board::CurveCheck::NotEquation:
        strMessage = Text(texts::kCurveNotEquation);
        break;
    case board::CurveCheck::NotInequality:
        strMessage = Text(texts::kCurveNotInequality);
        break;
    case board::CurveCheck::BadNumber:
        strMessage = Text(texts::kCurveNotNumber).arg(strField);
        break;
    case board::CurveCheck::FromNotBelowTo:
        strMessage = Text(texts::kCurveFromNotBelowTo);
        break;
    case board::CurveCheck::RangeTooWide:
        strMessage = Text(texts::kCurveRangeTooWide)
                         .arg(QString::number(board::kMaxCurveEnd, 'g', 15),
                              QString::number(board::kMaxCurveSpan, 'g', 15));
        break;
    }
    platform::MessageBox(this, strMessage, Text(texts::kCurveCaption),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    pField->setFocus();
    pField->selectAll();
}

void CCurveDlg::OnCancel() {
    m_bAccepted = 0;
    m_object.reset();
    EndDialog(platform::IDCANCEL);
}
