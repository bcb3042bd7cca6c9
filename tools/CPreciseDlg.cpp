// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CPreciseDlg.h"
#include "resources/ControlIds.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

namespace calquor::tools {

using namespace ids::parabola;

// A number field: its label left of the edit, placed at (x, y) in dialog units.
struct FieldSpec {
    int nEdit;
    const char* pszLabel;
    double CPreciseDlg::*pd;
    int x, y;
    int nLabelId = 0;
};
// A label that sketches the figure; an empty text with bFrame is a small frame.
struct TextSpec {
    const char* pszText;
    int x, y, w, h;
    bool bGray = false;
    bool bFrame = false;
};
struct RadioSpec {
    int nId;
    const char* pszText;
    int x, y, w;
};
struct PreciseDlgSpec {
    int nIdd;
    const char* pszTitle;
    const char* pszGroup;
    bool bColoured;
    platform::COLORREF crText;
    int nOk, nCancel;
    int w, h;                      // the dialog, in dialog units
    int nGroupH;                   // the group box from y = 20
    int nLabelW;                   // width of the fields' labels
    std::vector<FieldSpec> fields; // in exchange order
    std::vector<RadioSpec> radios;
    std::vector<TextSpec> texts;
};

namespace {

using D = CPreciseDlg;

const PreciseDlgSpec kSpecs[] = {
    {155,
     "精 确 绘 点",
     "确定点的位置：",
     true,
     0x00FF00FF,
     1118,
     1117,
     200,
     100,
     56,
     40,
     {{1115, "X =", &D::m_dX, 30, 40}, {1116, "Y =", &D::m_dY, 30, 58}},
     {},
     {}},
    {156,
     "精 确 绘 线",
     "确定线段的起点和终点：",
     true,
     0x00004000,
     1121,
     1122,
     226,
     100,
     56,
     30,
     {{1119, "X1=", &D::m_dX1, 8, 40},
      {1123, "X2=", &D::m_dX2, 130, 40},
      {1120, "Y1=", &D::m_dY1, 8, 58},
      {1124, "Y2=", &D::m_dY2, 130, 58}},
     {},
     {{"*------>>", 94, 49, 38, 10}}},
    {167,
     "精 确 绘 正 方 形",
     "确定正方形的中心坐标和边长：",
     true,
     0x00FF0000,
     1142,
     1143,
     210,
     120,
     76,
     40,
     {{1141, "边长 R=", &D::m_dSide, 8, 36},
      {1139, "X =", &D::m_dX, 8, 56},
      {1140, "Y =", &D::m_dY, 8, 76}},
     {},
     {{"", 148, 34, 48, 36, false, true},
      {"*(x,y)", 156, 44, 36, 10},
      {"|-----R----|", 146, 72, 54, 10}}},
    {166,
     "精 确 绘 矩 形",
     "确定矩形的左上角坐标和右下角坐标：",
     true,
     0x000000FF,
     1137,
     1138,
     226,
     100,
     56,
     30,
     {{1133, "X1=", &D::m_dX1, 8, 40},
      {1135, "X2=", &D::m_dX2, 130, 40},
      {1134, "Y1=", &D::m_dY1, 8, 58},
      {1136, "Y2=", &D::m_dY2, 130, 58}},
     {},
     {{"", 100, 34, 26, 38, false, true}, {"*1", 102, 36, 12, 10}, {"*2", 113, 60, 12, 10}}},
    {165,
     "精 确 绘 圆",
     "确定圆心坐标和半径：",
     true,
     0x00004080,
     1130,
     1131,
     200,
     126,
     82,
     44,
     {{1127, "半径 R=", &D::m_dRadius, 20, 48},
      {1128, "x=", &D::m_dX, 20, 66},
      {1129, "y=", &D::m_dY, 20, 84}},
     {},
     {{"(X−x)² + (Y−y)² = R²", 20, 30, 160, 12}}},
    {168,
     "精 确 绘 椭 圆",
     "确定椭圆中心坐标，长半轴和短半轴长度：",
     true,
     0x00A00000,
     1147,
     1148,
     236,
     126,
     82,
     50,
     {{1146, "长半轴 a=", &D::m_dA, 4, 70},
      {1132, "短半轴 b=", &D::m_dB, 4, 88},
      {1144, "x=", &D::m_dX, 120, 70},
      {1145, "y=", &D::m_dY, 120, 88}},
     {},
     {{"(X−x)²/a² + (Y−y)²/b² = 1", 20, 34, 196, 12}}},
    {169,
     "精 确 绘 抛 物 线",
     "确定抛物线的参数 P：",
     true,
     0x00FF00FF,
     1150,
     1151,
     230,
     136,
     92,
     56,
     {{IDC_P1, "参数 P1 =", &D::m_dP1, 24, 44, IDC_P1_LABEL},
      {IDC_P2, "参数 P2 =", &D::m_dP2, 24, 92, IDC_P2_LABEL}},
     {{IDC_FOCUS_X, " Y² = 2·P1·X    （焦点在 X 轴）", 12, 30, 206},
      {IDC_FOCUS_Y, " X² = 2·P2·Y    （焦点在 Y 轴）", 12, 78, 206}},
     {{"- - - - - - - - - - - - - - - - - - - - - - - -", 12, 62, 206, 10, true}}},
    {170,
     "精 确 绘 双 曲 线",
     "确定双曲线的参数 ：",
     true,
     0x00FF00FF,
     1159,
     1160,
     236,
     166,
     122,
     30,
     {{1161, "a =", &D::m_dA, 30, 110}, {1162, "b =", &D::m_dB, 30, 128}},
     {{1164, "焦点在 X 轴", 12, 38, 80}, {1165, "焦点在 Y 轴", 12, 72, 80}},
     {{"", 100, 26, 120, 32, false, true},
      {"X²/a² − Y²/b² = 1", 102, 36, 116, 12},
      {"", 100, 60, 120, 32, false, true},
      {"Y²/a² − X²/b² = 1", 102, 70, 116, 12},
      {"- - - - - - - - - - - - - - - - - - - - - - - - -", 12, 96, 212, 10, true}}},
    {171,
     "精 确 截 图",
     "确定截取图象区域的左上角坐标和右下角坐标：",
     false,
     0,
     1171,
     1172,
     226,
     100,
     56,
     30,
     {{1167, "X1=", &D::m_dX1, 8, 40},
      {1169, "X2=", &D::m_dX2, 130, 40},
      {1168, "Y1=", &D::m_dY1, 8, 58},
      {1170, "Y2=", &D::m_dY2, 130, 58}},
     {},
     {{"", 100, 34, 26, 38, false, true}, {"*1", 102, 36, 12, 10}, {"*2", 113, 60, 12, 10}}},
};

constexpr int kEditW = 50;
constexpr int kRowH = 12;

} // namespace

} // namespace calquor::tools

using calquor::tools::kSpecs;

CPreciseDlg::CPreciseDlg(Kind kind, QWidget* pParent)
    : CAcceptDlg(pParent), m_kind(kind), m_spec(kSpecs[kind]) {
    using namespace calquor::tools;
    // The conics start with their first focus chosen.
    if (kind == Parabola || kind == Hyperbola) m_nFocus = 0;
    // No title bar: the title is a label inside, and a raised frame edges the dialog.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8(m_spec.pszTitle).remove(QLatin1Char(' ')));
    SetDialogFont(QStringLiteral("隶书"), 12);
    SetDialogSize(m_spec.w, m_spec.h);
    auto* pEdge = new QFrame(this);
    pEdge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pEdge->setLineWidth(2);
    pEdge->setGeometry(rect());
    pEdge->lower();

    CDialog::AddLabel(QString::fromUtf8(m_spec.pszTitle), 0, 4, m_spec.w, 14, Qt::AlignCenter);
    AddGroupBox(QString::fromUtf8(m_spec.pszGroup), 6, 20, m_spec.w - 12, m_spec.nGroupH);
    for (const TextSpec& text : m_spec.texts) {
        if (text.bFrame) {
            auto* pFrame = new QFrame(this);
            pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
            pFrame->setGeometry(platform::DluRect(text.x, text.y, text.w, text.h));
            continue;
        }
        QLabel* pLabel = CDialog::AddLabel(QString::fromUtf8(text.pszText), text.x, text.y, text.w,
                                           text.h, Qt::AlignCenter);
        pLabel->setEnabled(!text.bGray);
    }
    QList<QRadioButton*> radios;
    for (const RadioSpec& radio : m_spec.radios) {
        radios << AddRadio(radio.nId, QString::fromUtf8(radio.pszText), radio.x, radio.y, radio.w,
                           kRowH);
        const int nIndex = int(radios.size()) - 1;
        connect(radios.back(), &QRadioButton::clicked, this,
                [this, nIndex] { OnFocusRadio(nIndex); });
    }
    for (const FieldSpec& field : m_spec.fields) {
        QLabel* pLabel =
            CDialog::AddLabel(QString::fromUtf8(field.pszLabel), field.x, field.y, m_spec.nLabelW,
                              kRowH, Qt::AlignRight | Qt::AlignVCenter);
        if (field.nLabelId) pLabel->setObjectName(QString::number(field.nLabelId));
        QLineEdit* pEdit =
            AddEdit(field.nEdit, field.x + m_spec.nLabelW + 2, field.y, kEditW, kRowH);
        DdxDouble(pEdit, &(this->*field.pd));
    }
    if (!radios.isEmpty()) DdxRadio(radios, &m_nFocus);
    const int nButtonY = m_spec.h - 22;
    AddOkButton(m_spec.nOk, m_spec.w / 2 - 60, nButtonY, 50, 15);
    AddCancelButton(m_spec.nCancel, m_spec.w / 2 + 10, nButtonY, 50, 15);
    if (m_spec.bColoured) SetTextColor(m_spec.crText);
}

bool CPreciseDlg::OnInitDialog() {
    if (m_kind == Parabola)
        EnableControls({calquor::ids::parabola::IDC_P1_LABEL, calquor::ids::parabola::IDC_P1,
                        calquor::ids::parabola::IDC_P2_LABEL, calquor::ids::parabola::IDC_P2},
                       true);
    CAcceptDlg::OnInitDialog();
    if (m_kind == Line) {
        // A new segment starts where the last one ended.
        m_dX1 = m_dX2;
        m_dY1 = m_dY2;
        UpdateData(false);
    }
    return true;
}

void CPreciseDlg::OnFocusRadio(int nIndex) {
    if (m_kind != Parabola) return;
    using namespace calquor::tools;
    EnableControls({IDC_P1_LABEL, IDC_P1}, nIndex == 0);
    EnableControls({IDC_P2_LABEL, IDC_P2}, nIndex == 1);
}
