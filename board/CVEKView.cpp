// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CVEKView.h"
#include "tools/figures.h"

#include "board/CBoardCtrl.h"
#include "board/FormulaField.h"
#include "board/SceneRenderer.h"
#include "board/analysis.h"
#include "board/appearance.h"
#include "board/formula.h"
#include "platform/CWebBrowser2.h"
#include "platform/ColorDialog.h"
#include "platform/CommandTable.h"
#include "platform/Platform.h"
#include "resources/ControlIds.h"
#include "resources/Menus.h"
#include "resources/Resources.h"
#include "resources/ViewTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

namespace board = calquor::board;
using namespace calquor::ids::view;
using calquor::ViewCaption;
using calquor::ViewString;
using calquor::ViewText;
using calquor::ViewTooltip;

namespace {

// The form is laid out in dialog units. The board control (27, 0, 474 x 298 units) must show
// exactly the 706 x 442 board pixels at view point (44, 3), so one unit is 706/474 pixels across
// and 442/298 down; everything else scales by the same factors. Controls right of the board's
// left edge move 4 pixels right and the row under the board 8 pixels down (3 for the rest), so
// that the board's own pixels are never covered.
constexpr double kDluToPixelX = double(board::kBoardWidth) / 474.0;
constexpr double kDluToPixelY = double(board::kBoardHeight) / 298.0;
constexpr int kBoardLeftDlu = 27;
constexpr int kBottomRowDlu = 296;
constexpr int kFormWidthDlu = 529;
constexpr int kFormHeightDlu = 318;

int DluX(int x) {
    return int(std::lround(x * kDluToPixelX)) + (x >= kBoardLeftDlu ? 4 : 0);
}
int DluY(int y, int yControl) {
    return int(std::lround(y * kDluToPixelY)) + (yControl >= kBottomRowDlu ? 8 : 3);
}
QRect DluRect(int x, int y, int w, int h) {
    const int nLeft = DluX(x);
    const int nTop = DluY(y, y);
    const int nRight = int(std::lround((x + w) * kDluToPixelX)) + (x >= kBoardLeftDlu ? 4 : 0);
    const int nBottom = DluY(y + h, y);
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

enum class Kind {
    BitmapButton,
    FlatBitmapButton,
    Button,
    MultiLineButton,
    FlatButton,
    Edit,
    CheckBox,
    DropDownCombo,
    DropListCombo,
    Browser,
};

struct ControlInfo {
    int nId;
    Kind kind;
    int x, y, w, h; // dialog units; combo boxes give their closed height
    int nImage;     // bitmap resource of a bitmap button
};

// The controls of the form around the board. Where the form's template lets neighbours overlap
// (the X and Y edits, the eraser button and its size box) they are moved apart by a unit or two.
constexpr ControlInfo kControls[] = {
    {IDC_POINT, Kind::BitmapButton, 0, 6, 21, 19, 2003},
    {IDC_PRECISE_POINT, Kind::BitmapButton, 21, 6, 7, 19, 162},
    {IDC_LINE, Kind::BitmapButton, 0, 27, 21, 19, 2005},
    {IDC_PRECISE_LINE, Kind::BitmapButton, 21, 27, 7, 19, 2014},
    {IDC_SQUARE, Kind::BitmapButton, 0, 48, 21, 19, 2010},
    {IDC_PRECISE_SQUARE, Kind::BitmapButton, 21, 48, 7, 19, 2015},
    {IDC_RECTANGLE, Kind::BitmapButton, 0, 69, 21, 19, 2009},
    {IDC_PRECISE_RECTANGLE, Kind::BitmapButton, 21, 69, 7, 19, 2016},
    {IDC_CIRCLE, Kind::BitmapButton, 0, 90, 21, 19, 2004},
    {IDC_PRECISE_CIRCLE, Kind::BitmapButton, 21, 90, 7, 19, 2017},
    {IDC_ELLIPSE, Kind::BitmapButton, 0, 111, 21, 19, 2011},
    {IDC_PRECISE_ELLIPSE, Kind::BitmapButton, 21, 111, 7, 19, 2018},
    {IDC_PARABOLA, Kind::BitmapButton, 0, 133, 14, 19, 2020},
    {IDC_HYPERBOLA, Kind::BitmapButton, 14, 133, 15, 19, 2019},
    {IDC_TEXT, Kind::BitmapButton, 0, 155, 19, 20, 2008},
    {IDC_FONT, Kind::MultiLineButton, 19, 155, 9, 20, 0},
    {IDC_FREEHAND, Kind::BitmapButton, 0, 177, 26, 19, 2013},
    {IDC_ERASER, Kind::BitmapButton, 0, 199, 26, 19, 2012},
    {IDC_ERASER_SIZE, Kind::DropDownCombo, 0, 218, 27, 13, 0},
    {IDC_ZOOM, Kind::Edit, 0, 251, 20, 12, 0},
    {IDC_CLEAR_BOARD, Kind::Button, 0, 264, 27, 17, 0},
    {IDC_AXES, Kind::FlatButton, 0, 281, 26, 11, 0},
    {IDC_DRAW, Kind::BitmapButton, 0, 296, 39, 21, 153},
    {IDC_FORMULA, Kind::Edit, 80, 299, 130, 18, 0},
    {IDC_CLEAR_FORMULA, Kind::MultiLineButton, 210, 298, 12, 19, 0},
    {IDC_CALC_Y, Kind::Button, 223, 298, 39, 20, 0},
    {IDC_VALUE_X, Kind::Edit, 287, 296, 50, 10, 0},
    {IDC_VALUE_Y, Kind::Edit, 287, 306, 50, 11, 0},
    {IDC_MARK, Kind::MultiLineButton, 340, 298, 14, 20, 0},
    {IDC_LOGO, Kind::FlatBitmapButton, 502, 1, 27, 25, 168},
    {IDC_LINE_COLOR, Kind::Button, 503, 41, 26, 22, 0},
    {IDC_BACK_COLOR, Kind::Button, 503, 68, 26, 22, 0},
    {IDC_LINE_STYLE, Kind::Button, 503, 94, 26, 22, 0},
    {IDC_SAVE_FUNCTION, Kind::MultiLineButton, 503, 141, 26, 19, 0},
    {IDC_TANGENT, Kind::Button, 503, 163, 26, 22, 0},
    {IDC_INTERSECT, Kind::Button, 503, 188, 26, 22, 0},
    {IDC_AREA, Kind::Button, 503, 213, 26, 22, 0},
    {IDC_ANIMATE, Kind::CheckBox, 503, 241, 24, 8, 0},
    {IDC_MORPH, Kind::Button, 503, 250, 26, 19, 0},
    {IDC_MORPH_SPEED, Kind::Button, 503, 269, 26, 11, 0},
    {IDC_MUSIC_PAGE, Kind::Browser, 502, 284, 27, 12, 0},
    {IDC_MUSIC_CHOICE, Kind::DropListCombo, 492, 298, 37, 11, 0},
    {IDC_MUSIC_PLAYER, Kind::Browser, 492, 309, 11, 9, 0},
    {IDC_MUSIC, Kind::Button, 498, 309, 31, 9, 0},
};

// The order in which the bitmap buttons get their images.
constexpr int kImageOrder[] = {IDC_DRAW,
                               IDC_POINT,
                               IDC_CIRCLE,
                               IDC_LINE,
                               IDC_TEXT,
                               IDC_RECTANGLE,
                               IDC_SQUARE,
                               IDC_ELLIPSE,
                               IDC_ERASER,
                               IDC_FREEHAND,
                               IDC_PRECISE_POINT,
                               IDC_PRECISE_LINE,
                               IDC_PRECISE_SQUARE,
                               IDC_PRECISE_RECTANGLE,
                               IDC_PRECISE_CIRCLE,
                               IDC_PRECISE_ELLIPSE,
                               IDC_PARABOLA,
                               IDC_HYPERBOLA,
                               IDC_LOGO};

struct LabelInfo {
    ViewText text;
    int x, y, w, h;
    Qt::Alignment align;
    bool bDisabled;
};

constexpr LabelInfo kLabels[] = {
    {ViewText::ZoomUnit, 20, 253, 7, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
    {ViewText::FormulaLabel, 48, 305, 31, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
    {ViewText::XLabel, 271, 299, 15, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
    {ViewText::YLabel, 271, 309, 15, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
    {ViewText::Copyright, 362, 302, 123, 14, Qt::AlignCenter, false},
    {ViewText::SettingsLabel, 504, 30, 25, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
    {ViewText::StarsLabel, 504, 120, 25, 8, Qt::AlignLeft | Qt::AlignVCenter, true},
    {ViewText::FunctionsLabel, 504, 130, 25, 9, Qt::AlignLeft | Qt::AlignVCenter, false},
};

constexpr platform::CommandEntry<CVEKView> kCommands[] = {
    {IDC_DRAW, [](CVEKView& view) { view.OnDrawFunction(); }},
    {IDC_CALC_Y, [](CVEKView& view) { view.OnCalcY(); }},
    {IDC_CLEAR_FORMULA, [](CVEKView& view) { view.OnClearFormula(); }},
    {IDC_MARK, [](CVEKView& view) { view.OnMark(); }},
    {IDC_CLEAR_BOARD, [](CVEKView& view) { view.OnClearBoard(); }},
    {ID_EDIT_UNDO, [](CVEKView& view) { view.OnEditUndo(); }},
    {ID_EDIT_REDO, [](CVEKView& view) { view.OnEditRedo(); }},
    {ID_EDIT_PASTE, [](CVEKView& view) { view.OnEditPaste(); }},
    {ID_REFRESH, [](CVEKView& view) { view.OnRefresh(); }},
    {IDC_SAVE_FUNCTION, [](CVEKView& view) { view.OnSaveFunction(); }},
    {IDC_INTERSECT, [](CVEKView& view) { view.OnIntersect(); }},
    {IDC_AREA, [](CVEKView& view) { view.OnArea(); }},
    {IDC_TANGENT, [](CVEKView& view) { view.OnTangent(); }},
    {IDC_MORPH, [](CVEKView& view) { view.OnMorph(); }},
    {IDC_MORPH_SPEED, [](CVEKView& view) { view.OnMorphSpeed(); }},
    {IDC_LINE_COLOR, [](CVEKView& view) { view.OnLineColor(); }},
    {IDC_BACK_COLOR, [](CVEKView& view) { view.OnBackColor(); }},
    {IDC_LINE_STYLE, [](CVEKView& view) { view.OnLineStyle(); }},
    {IDC_AXES, [](CVEKView& view) { view.OnAxes(); }},
    {ID_CURVE_POINTS, [](CVEKView& view) { view.OnCurvePoints(); }},
    {ID_NEW_PARAMETRIC, [](CVEKView& view) { view.OnNewCurve(board::CurveKind::Parametric); }},
    {ID_NEW_POLAR, [](CVEKView& view) { view.OnNewCurve(board::CurveKind::Polar); }},
    {ID_NEW_IMPLICIT, [](CVEKView& view) { view.OnNewCurve(board::CurveKind::Implicit); }},
    {ID_NEW_INEQUALITY, [](CVEKView& view) { view.OnNewCurve(board::CurveKind::Inequality); }},
};

// Crossing marks.
constexpr board::Colour kMagenta = 0x00FF00FF;
// The steps of the growing-curve animation across the view.
constexpr int kGrowSteps = 347;

// Text that fits a control's height: the form's 12-pixel font, smaller in the lowest controls.
QFont FontForHeight(const QFont& base, int nHeight) {
    QFont font = base;
    font.setPixelSize(std::clamp(nHeight - 3, 9, 12));
    return font;
}

// A multi-line button breaks its caption in the middle.
QString TwoLines(const QString& str) {
    const int nHalf = int(str.size() + 1) / 2;
    return str.left(nHalf) + QLatin1Char('\n') + str.mid(nHalf);
}

} // namespace

CVEKView::CVEKView(QWidget* pParent) : QWidget(pParent) {
    calquor::RegisterResources();
    CreateControls();
    InitPrompts();
    m_pUndo = new QUndoStack(this);
    setMinimumSize(sizeHint());
    m_dx.Text(m_pFormulaEdit, &m_strFormulaField, &board::ReadFormulaField);
    m_dx.Double(m_pZoomEdit, &m_state.dZoom);
    m_dx.Double(m_pValueXEdit, &m_state.dValueX);
    m_dx.OptionalDouble(m_pValueYEdit, &m_state.dValueY, &m_bValueYShown);
    m_dx.Check(m_pAnimateCheck, &m_state.bAnimate);
    m_dx.ComboText(m_pEraserCombo, &m_strEraserField);
    m_hCursor = QCursor(QPixmap(QStringLiteral(":/board/146.png")), 15, 15);
    setCursor(m_hCursor);
    InitTools();
    InitKeyboard();
}

CVEKView::~CVEKView() {
    // The history goes with the view's children: its last signals find no view to tell.
    if (m_pUndo) m_pUndo->disconnect(this);
}

void CVEKView::CreateControls() {
    QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    setFont(font);
    // Plain one-pixel frames keep the text of the low edit fields whole.
    setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #7a7a7a; padding: 0px; background: palette(base); }"
        // The chosen drawing tool stays pressed in, in the selection's colour.
        "QPushButton:checked { background: palette(highlight); border: 1px solid palette(dark);"
        " border-radius: 2px; }"));

    m_pBoard = new CBoardCtrl(&m_state, this);
    m_pBoard->setObjectName(QString::number(IDC_BOARD));
    m_pBoard->setGeometry(board::kViewOffsetX, board::kViewOffsetY, board::kBoardWidth,
                          board::kBoardHeight);

    for (const ControlInfo& ctl : kControls) {
        const QRect rc = DluRect(ctl.x, ctl.y, ctl.w, ctl.h);
        const QString strCaption = ViewCaption(ctl.nId);
        QWidget* pWidget = nullptr;
        switch (ctl.kind) {
        case Kind::BitmapButton:
        case Kind::FlatBitmapButton:
        case Kind::Button:
        case Kind::MultiLineButton:
        case Kind::FlatButton: {
            const bool bBitmap =
                ctl.kind == Kind::BitmapButton || ctl.kind == Kind::FlatBitmapButton;
            auto* pButton = new QPushButton(this);
            pButton->setAccessibleName(strCaption);
            if (!bBitmap)
                pButton->setText(ctl.kind == Kind::MultiLineButton ? TwoLines(strCaption)
                                                                   : strCaption);
            pButton->setFlat(ctl.kind == Kind::FlatButton || ctl.kind == Kind::FlatBitmapButton);
            // Tab reaches every button; a click leaves the focus where the typing is.
            pButton->setFocusPolicy(Qt::TabFocus);
            const int nId = ctl.nId;
            // The music and the logo are the frame's: the view passes them on.
            const bool bFrame = nId == IDC_MUSIC || nId == IDC_LOGO;
            connect(pButton, &QPushButton::clicked, this, [this, nId, bFrame] {
                if (bFrame)
                    emit FrameCommand(nId);
                else
                    OnCmdMsg(nId);
            });
            // Buttons of commands that nobody handles yet stay disabled.
            pButton->setEnabled(bFrame || HasCommandHandler(nId));
            pWidget = pButton;
            break;
        }
        case Kind::Edit: {
            auto* pEdit = new QLineEdit(this);
            platform::TakeAnyLength(pEdit);
            pEdit->setAlignment(Qt::AlignCenter);
            pWidget = pEdit;
            break;
        }
        case Kind::CheckBox:
            pWidget = new QCheckBox(strCaption, this);
            break;
        case Kind::DropDownCombo:
        case Kind::DropListCombo: {
            auto* pCombo = new QComboBox(this);
            pCombo->setEditable(ctl.kind == Kind::DropDownCombo);
            if (pCombo->isEditable()) platform::TakeAnyLength(pCombo->lineEdit());
            pCombo->addItems(ctl.nId == IDC_ERASER_SIZE ? calquor::EraserSizes()
                                                        : calquor::MusicChoices());
            pWidget = pCombo;
            break;
        }
        case Kind::Browser:
            // The music corner's players show its state; the list and "Music" are its controls.
            pWidget = new CWebBrowser2(this);
            pWidget->setFocusPolicy(Qt::NoFocus);
            break;
        }
        pWidget->setObjectName(QString::number(ctl.nId));
        pWidget->setGeometry(rc);
        // The edits keep the form's font: their one-pixel frames leave room for it.
        if (ctl.kind != Kind::Edit) pWidget->setFont(FontForHeight(font, rc.height()));
    }

    for (const LabelInfo& ctl : kLabels) {
        auto* pLabel = new QLabel(ViewString(ctl.text), this);
        const QRect rc = DluRect(ctl.x, ctl.y, ctl.w, ctl.h);
        pLabel->setGeometry(rc);
        pLabel->setAlignment(ctl.align);
        pLabel->setEnabled(!ctl.bDisabled);
        pLabel->setFont(FontForHeight(font, rc.height() + 2));
        if (ctl.text == ViewText::Copyright) pLabel->setObjectName(QString::number(IDC_COPYRIGHT));
    }

    m_pFormulaEdit = qobject_cast<QLineEdit*>(Control(IDC_FORMULA));
    m_pZoomEdit = qobject_cast<QLineEdit*>(Control(IDC_ZOOM));
    m_pValueXEdit = qobject_cast<QLineEdit*>(Control(IDC_VALUE_X));
    m_pValueYEdit = qobject_cast<QLineEdit*>(Control(IDC_VALUE_Y));
    m_pAnimateCheck = qobject_cast<QCheckBox*>(Control(IDC_ANIMATE));
    m_pEraserCombo = qobject_cast<QComboBox*>(Control(IDC_ERASER_SIZE));
    WatchLessonFields();
}

QWidget* CVEKView::Control(int nId) const {
    return findChild<QWidget*>(QString::number(nId), Qt::FindDirectChildrenOnly);
}

QSize CVEKView::sizeHint() const {
    return QSize(DluX(kFormWidthDlu), DluY(kFormHeightDlu, kBottomRowDlu));
}

void CVEKView::OnInitialUpdate() {
    // The fresh board's state, as BoardState writes it once.
    m_state = board::BoardState{};
    m_bValueYShown = true;
    m_nTool = calquor::tools::kToolNone;
    m_bDrawing = 0;
    ApplyStateToDialogs();
    InitToolDefaults();

    for (const ControlInfo& ctl : kControls) {
        const QString strTip = ViewTooltip(ctl.nId);
        if (!strTip.isEmpty()) Control(ctl.nId)->setToolTip(strTip);
    }
    for (int nId : kImageOrder) {
        const ControlInfo* pCtl = nullptr;
        for (const ControlInfo& ctl : kControls)
            if (ctl.nId == nId) pCtl = &ctl;
        auto* pButton = qobject_cast<QPushButton*>(Control(nId));
        const QPixmap image(QStringLiteral(":/board/%1.png").arg(pCtl->nImage));
        pButton->setIcon(image);
        pButton->setIconSize(image.size());
    }

    // A fresh board shows its coordinate system, as after "清屏", and undo has nothing older.
    DrawAxes();
    ResetHistory();
    ShowFields();
    NameControlsForReaders();
    ShowToolLatch();
}

bool CVEKView::IsCommandEnabled(int nId) const {
    if (nId == ID_EDIT_UNDO) return m_pUndo->canUndo();
    if (nId == ID_EDIT_REDO) return m_pUndo->canRedo();
    return HasCommandHandler(nId);
}

bool CVEKView::HasCommandHandler(int nId) const {
    if (HasToolCommand(nId)) return true;
    return platform::HasCommand<CVEKView>(kCommands, nId);
}

bool CVEKView::OnCmdMsg(int nId) {
    // A command arriving in the middle of a drag ends the drag first: no band reaches a snapshot.
    if (HasCommandHandler(nId)) CancelDrag();
    const bool bDone = OnToolCmdMsg(nId) || platform::RunCommand<CVEKView>(*this, kCommands, nId);
    ShowToolLatch();
    return bDone;
}

QImage CVEKView::BoardImage() const {
    return board::RenderBoardImage(m_state);
}

QImage CVEKView::ShownImage() const {
    return m_pBoard->grab().toImage();
}

const board::Scene& CVEKView::Overlay() const {
    return m_pBoard->Overlay();
}

QString CVEKView::ReadOutText() const {
    return m_pBoard->ReadOut();
}

void CVEKView::UpdateBoard() {
    m_pBoard->update();
}

void CVEKView::ShowOverlay(board::Scene overlay, board::GrowingCurve growing) {
    m_pBoard->SetOverlay(std::move(overlay), growing);
}

void CVEKView::AddObject(board::SceneObject object) {
    // The parameters its formulas use join the board's.
    m_state.Add(std::move(object));
    SaveBoard();
    UpdateBoard();
}

void CVEKView::ReadFieldTexts() {
    // Y as shown is rounded to what the field can show: while it is not changed, Y keeps the
    // whole value.
    const double dValueY = m_state.dValueY;
    const QString strShownY = m_strShownY;
    m_dx.UpdateData(true);
    m_state.strFormula = m_strFormulaField.toStdString();
    m_state.strEraser = m_strEraserField.toStdString();
    KeepWholeY(dValueY, strShownY);
}

bool CVEKView::ReadFields() {
    const double dZoom = m_state.dZoom;
    ReadFieldTexts();
    const board::MappingCheck check = board::CheckZoom(m_state.dZoom);
    // A zoom typed in the field re-plots the board at once.
    UpdateBoard();
    if (check == board::MappingCheck::Ok) return true;
    // Every pixel position divides by the zoom, and a negative one would mirror the board
    // against its axis labels: keep the one in use and say why.
    m_state.dZoom = dZoom;
    m_pZoomEdit->setText(platform::FormatDouble(m_state.dZoom));
    platform::MessageBox(this, QString::fromUtf8(board::MappingCheckText(check)), QString(),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    m_pZoomEdit->setFocus();
    m_pZoomEdit->selectAll();
    return false;
}

void CVEKView::ReadFieldsQuietly() {
    const double dZoom = m_state.dZoom;
    ReadFieldTexts();
    if (!(m_state.dZoom > 0.0)) m_state.dZoom = dZoom;
}

void CVEKView::ShowFields() {
    m_strFormulaField = QString::fromStdString(m_state.strFormula);
    m_strEraserField = QString::fromStdString(m_state.strEraser);
    m_dx.UpdateData(false);
    ShowValueY();
    UpdateBoard();
    emit StateChanged();
}

void CVEKView::KeepWholeY(double dValueY, const QString& strShownY) {
    if (m_bValueYShown && !strShownY.isEmpty() && m_pValueYEdit->text() == strShownY)
        m_state.dValueY = dValueY;
}

void CVEKView::ShowValueY() {
    m_strShownY.clear();
    if (!m_bValueYShown) return;
    // As many significant digits (up to ten) as the field shows whole, in a font down to two
    // pixels smaller than the form's before a digit is dropped; all of them in the tooltip.
    const int nRoom = m_pValueYEdit->contentsRect().width() - 2;
    QFont fontY = font();
    QString strText;
    for (int nDigits = 10; nDigits >= 4; --nDigits) {
        strText = QString::fromStdString(board::FormatNumber(m_state.dValueY, nDigits));
        bool bFits = false;
        for (int nPixels = font().pixelSize(); nPixels >= font().pixelSize() - 2 && !bFits;
             --nPixels) {
            fontY.setPixelSize(nPixels);
            bFits = QFontMetrics(fontY).horizontalAdvance(strText) <= nRoom;
        }
        if (bFits) break;
    }
    m_pValueYEdit->setFont(fontY);
    m_pValueYEdit->setText(strText);
    m_pValueYEdit->setCursorPosition(0);
    m_pValueYEdit->setToolTip(QString::fromStdString(board::FormatNumber(m_state.dValueY, 17)));
    m_strShownY = strText;
}

void CVEKView::OnEditUndo() {
    EndTool();
    ReadFields();
    // A parameter moved and not yet made a step (a key on a slider a moment ago, an animation
    // running) becomes one now, so undo takes back that move and not the step before it.
    CommitParameters();
    // With no step to undo, the board as the oldest step left it.
    if (m_pUndo->canUndo())
        m_pUndo->undo();
    else
        OnDraw();
    ShowFields();
}

void CVEKView::OnEditRedo() {
    EndTool();
    ReadFields();
    CommitParameters();
    m_pUndo->redo();
    ShowFields();
}

void CVEKView::OnRefresh() {
    ReadFields();
    // The board as the last step left it includes where the sliders are now.
    CommitParameters();
    OnDraw();
    ShowFields();
}

void CVEKView::OnDraw() {
    // The board as the last step left it: whatever was written over it since goes.
    ShowSnapshot(m_committed);
}

void CVEKView::DrawAxes() {
    EndTool();
    // The axes are the board's own, drawn under every object for the view as it is.
    m_state.scene = board::Scene{};
    UpdateBoard();
}

void CVEKView::OnClearBoard() {
    if (!ReadFields()) return;
    ClearToAxes();
    ShowFields();
}

void CVEKView::ClearToAxes() {
    DrawAxes();
    SaveBoard();
}

board::Function CVEKView::FormulaOf(const std::string& strFormula) const {
    return board::FormulaFunction(strFormula, m_state.parameters);
}

void CVEKView::GrowCurve(int nObject) {
    // Without pauses (a test, or no time to wait) the curve is there at once.
    if (platform::GetOptions().bNoWait) return;
    const board::Mapping map = CurrentMapping();
    const double dLeft = map.WorldX(0);
    const double dRight = map.WorldX(board::kBoardWidth);
    // The board under the curve stays as it was; the curve grows over it.
    board::BoardState before = m_state;
    board::Scene overlay;
    overlay.objects.push_back(before.scene.objects[std::size_t(nObject)]);
    before.scene.objects.erase(before.scene.objects.begin() + nObject);
    const board::BoardState after = std::exchange(m_state, before);
    for (int k = 0; k <= kGrowSteps; ++k) {
        ShowOverlay(overlay, board::GrowingCurve{0, dLeft + (dRight - dLeft) * k / kGrowSteps});
        // The pause repaints the board, so the curve grows before the user's eyes.
        platform::Sleep(board::kSegmentPauseMs);
    }
    m_state = after;
    ShowOverlay(board::Scene{});
}

void CVEKView::OnDrawFunction() {
    if (!ReadFields()) return;
    EndTool();
    // The first plot starts on a cleared board.
    if (m_state.nFirstUse++ == 1) DrawAxes();
    // Names other than x are parameters: the board's, and the new ones at their defaults.
    board::Parameters parameters = m_state.parameters;
    board::AddMissingParameters(parameters,
                                board::ParameterNames(m_state.strFormula, board::kCurveVariables));
    bool bReadable = false;
    {
        board::ScopedRadians radians;
        bReadable = board::CheckFormula(m_state.strFormula, parameters);
    }
    if (!bReadable) {
        platform::MessageBox(
            this, ViewString(ViewText::FormulaError) +
                      board::FormulaFaultText(QString::fromStdString(m_state.strFormula)));
        return;
    }
    // The curve over every view: zoom and pan plot it again wherever the board goes.
    m_state.Add(board::CurveObject{m_state.strFormula, LinePen()});
    GrowCurve(int(m_state.scene.objects.size()) - 1);
    SaveBoard();
    ShowFields();
}

void CVEKView::OnCalcY() {
    EndTool();
    ReadFields();
    // Y keeps its value unless the result is a finite number: a field the program writes must
    // read back. Radians and pi, as the curve is drawn.
    const board::FormulaValue y = FormulaValueAt(m_state.strFormula, m_state.dValueX);
    if (y.IsNumber()) {
        platform::Beep(1000, 500);
        m_state.dValueY = board::SnapValueY(y.dResult);
        m_bValueYShown = true;
    } else {
        platform::MessageBox(this, ViewString(y.status == board::FormulaValue::NotFinite
                                                  ? ViewText::NoValueAtX
                                                  : ViewText::InputError));
    }
    ShowFields();
}

void CVEKView::OnClearFormula() {
    EndTool();
    m_state.strFormula.clear();
    m_state.dValueX = 0.0;
    m_state.dValueY = 0.0;
    m_bValueYShown = true;
    ShowFields();
}

void CVEKView::OnMark() {
    EndTool();
    if (!ReadFields()) return;
    if (!m_bValueYShown) {
        // Y was emptied by a new formula: the point marked is the curve's at X.
        const board::FormulaValue y = FormulaValueAt(m_state.strFormula, m_state.dValueX);
        if (!y.IsNumber()) {
            platform::MessageBox(this, ViewString(ViewText::InputError));
            return;
        }
        m_state.dValueY = board::SnapValueY(y.dResult);
        m_bValueYShown = true;
        ShowFields();
    }
    const board::MarkLayout mark =
        board::LayoutMark(m_state.dValueX, m_state.dValueY,
                          board::Mapping{m_state.dZoom, m_state.dOriginX, m_state.dOriginY});
    if (!board::MarkOnBoard(mark)) {
        platform::MessageBox(this,
                             calquor::MarkOffBoardMessage(
                                 QString::fromStdString(board::FormatNumber(m_state.dValueX)),
                                 QString::fromStdString(board::FormatNumber(m_state.dValueY))));
        return;
    }
    AddObject(board::MarkObject{
        board::MarkObject::Mark, {m_state.dValueX, m_state.dValueY}, board::kRed});
    ShowFields();
}

void CVEKView::OnSaveFunction() {
    EndTool();
    ReadFields();
    m_state.strSavedFunc = m_state.strFormula;
    m_state.bFuncSaved = 1;
    emit StateChanged();
    platform::Beep(1000, 1000);
}

// The current function F is the formula as read now (kept in m_state.strCurFunc for the area), the
// saved one S is m_state.strSavedFunc; both are evaluated side by side, so the formula field and
// m_state.strFormula are never swapped. Radians, as the curves are drawn.
void CVEKView::OnIntersect() {
    EndTool();
    m_state.bCrossDone = 1;
    if (!m_state.bFuncSaved) {
        platform::MessageBox(this, ViewString(ViewText::CrossNeedsSaved));
        return;
    }
    if (!ReadFields()) return;
    m_state.strCurFunc = m_state.strFormula;
    platform::Beep(1000, 500);

    // The crossings in view are the ones the class sees; they are looked for there at any zoom.
    const board::Mapping view = CurrentMapping();
    const board::CrossingSearch search =
        board::FindCrossings(FormulaOf(m_state.strCurFunc), FormulaOf(m_state.strSavedFunc),
                             view.WorldX(0), view.WorldX(board::kBoardWidth));
    m_state.crossings.assign(search.dCross.begin(), search.dCross.begin() + search.nCount);
    int nShown = 0;
    const board::Mapping map = CurrentMapping();
    for (const board::Crossing& crossing : search.crossings) {
        if (board::MarkOnBoard(board::LayoutCrossing(crossing, map))) ++nShown;
        m_state.scene.Add(
            board::MarkObject{board::MarkObject::Crossing, {crossing.dX, crossing.dY}, kMagenta});
    }
    SaveBoard();
    ShowFields();
    // Crossings outside the board as shown are still kept for the region and the area.
    if (nShown == 0) platform::MessageBox(this, ViewString(ViewText::NoCrossInView));
}

void CVEKView::OnLButtonDblClk(const QPoint& point) {
    m_bAreaByMouse = true;
    if (!m_state.bCrossDone) OnIntersect();
    // The next double-click searches again.
    m_state.bCrossDone = 0;
    if (!ReadFields()) return;
    m_state.strCurFunc = m_state.strFormula;
    setCursor(m_hCursor);

    const board::Mapping map = CurrentMapping();
    const board::RegionChoice region =
        board::ChooseRegion(FormulaOf(m_state.strCurFunc), FormulaOf(m_state.strSavedFunc),
                            m_state.crossings.data(), int(m_state.crossings.size()),
                            map.ViewToWorldX(point.x()), map.ViewToWorldY(point.y()), map);
    if (region.bFound) {
        DrawHatch(region);
        m_state.dRegionLeft = region.dLeft;
        m_state.dRegionRight = region.dRight;
    }
    SaveBoard();
    ShowFields();
}

// The area of the region chosen last, between the current function as it was at that choice or
// at the last search and the saved function. The fields are not read.
void CVEKView::OnArea() {
    EndTool();
    // Without a double-click the keyboard's way: the region around X.
    if (!m_bAreaByMouse) {
        OnAreaAtX();
        return;
    }
    ShowArea();
}

void CVEKView::ShowArea() {
    const board::AreaResult area = board::ComputeArea(
        FormulaOf(m_state.strCurFunc), FormulaOf(m_state.strSavedFunc), m_state.crossings.data(),
        int(m_state.crossings.size()), m_state.dRegionLeft, m_state.dRegionRight);
    switch (area.status) {
    case board::AreaResult::NoRegion:
        platform::MessageBox(this, ViewString(ViewText::AreaNeedsRegion));
        break;
    case board::AreaResult::NoValue:
        platform::MessageBox(this, ViewString(ViewText::AreaUndefined));
        break;
    case board::AreaResult::Ok:
        platform::MessageBox(this, calquor::AreaMessage(QString::fromStdString(area.strArea)));
        break;
    }
}

void CVEKView::OnTangent() {
    EndTool();
    if (!ReadFields()) return;
    // The tangent starts at the X of the row under the board.
    m_state.dTangentX = m_state.dValueX;
    ApplyStateToDialogs();
    m_dlgTangent.DoModal();
    if (!m_dlgTangent.m_bAccepted) return;
    m_state.nTangentMode = m_dlgTangent.m_nTangentMode;
    m_state.dTangentX = m_dlgTangent.m_dTangentX;
    m_state.dSecantX1 = m_dlgTangent.m_dSecantX1;
    m_state.dSecantX2 = m_dlgTangent.m_dSecantX2;
    const board::Function f = FormulaOf(m_state.strFormula);
    const board::StraightLine line =
        m_dlgTangent.m_nTangentMode == 1
            ? board::SecantThrough(f, m_dlgTangent.m_dSecantX1, m_dlgTangent.m_dSecantX2)
            : board::TangentAt(f, m_dlgTangent.m_dTangentX);
    // A line through a point where the function has no value cannot be drawn: say so.
    const bool bSecant = m_dlgTangent.m_nTangentMode == 1;
    const bool bHasValues =
        std::isfinite(line.dY0) && (bSecant ? std::isfinite(line.dY1) : std::isfinite(line.dSlope));
    if (!bHasValues) {
        // A tangent at a point with a value but no slope (a kink, a jump) says why.
        const ViewText text = bSecant                   ? ViewText::NoSecantValue
                              : std::isfinite(line.dY0) ? ViewText::NoTangentHere
                                                        : ViewText::NoTangentValue;
        platform::MessageBox(this, ViewString(text));
        return;
    }
    board::LineObject object;
    object.bSecant = bSecant;
    object.p0 = {line.dX0, line.dY0};
    object.p1 = {line.dX1, line.dY1};
    object.dSlope = line.dSlope;
    object.pen = LinePen();
    // The line's equation and slope beside its point.
    if (line.IsValid())
        object.strLabel = calquor::LineMessage(bSecant, QString::fromStdString(line.Equation()),
                                               QString::fromStdString(line.SlopeText()))
                              .toStdString();
    AddObject(object);
    ShowFields();
}

void CVEKView::OnMorph() {
    EndTool();
    if (!m_state.bFuncSaved) {
        platform::MessageBox(this, ViewString(ViewText::MorphNeedsSaved));
        return;
    }
    if (!ReadFields()) return;
    m_state.strCurFunc = m_state.strFormula;
    m_dlgSpeed.m_nSpeed = m_state.nSpeed;
    const int nPauseMs = m_dlgSpeed.PauseMs();
    const bool bAnimate = m_state.bAnimate != 0;
    const int nWidth = board::MorphPenWidth(bAnimate);
    const auto frame = [&](int s) {
        return board::MorphFrameObject{m_state.strSavedFunc, m_state.strCurFunc, s, nWidth};
    };
    // The frames are shown over the board as they come: with "AVI" each replaces the last, so
    // one curve moves; without it they stay and form a fan. Only the last frame, or the fan,
    // stays on the board, as one step.
    if (!platform::GetOptions().bNoWait) {
        board::Scene overlay;
        for (int s = 0; s < board::kMorphFrames; ++s) {
            if (bAnimate) overlay.objects.clear();
            overlay.Add(frame(s));
            ShowOverlay(overlay);
            platform::Sleep(nPauseMs);
        }
        ShowOverlay(board::Scene{});
    }
    for (int s = bAnimate ? board::kMorphFrames - 1 : 0; s < board::kMorphFrames; ++s)
        m_state.scene.Add(frame(s));
    SaveBoard();
    ShowFields();
}

void CVEKView::OnMorphSpeed() {
    EndTool();
    m_dlgSpeed.m_nSpeed = m_state.nSpeed;
    m_dlgSpeed.DoModal();
    m_state.nSpeed = m_dlgSpeed.m_nSpeed;
}

void CVEKView::OnLineColor() {
    bool bOk = false;
    const platform::COLORREF cr = platform::ChooseColor(this, m_state.crLine, &bOk);
    if (bOk) m_state.crLine = cr;
}

void CVEKView::OnBackColor() {
    EndTool();
    bool bOk = false;
    const platform::COLORREF cr = platform::ChooseColor(this, m_state.crBack, &bOk);
    // A cancelled choice leaves the board and the undo state alone.
    if (!bOk) return;
    // Every object stays: only the background changes (erased strokes follow it).
    m_state.crBack = cr;
    ReadFields();
    SaveBoard();
    ShowFields();
}

void CVEKView::OnLineStyle() {
    // A cancelled showing leaves the dialog's members, and so the pen, as they were.
    m_dlgLineStyle.m_nStyle = m_state.nLineStyleChoice;
    m_dlgLineStyle.m_nWidth = m_state.nLineWidthChoice;
    m_dlgLineStyle.DoModal();
    m_state.nLineStyleChoice = m_dlgLineStyle.m_nStyle;
    m_state.nLineWidthChoice = m_dlgLineStyle.m_nWidth;
    m_state.nPenStyle = m_dlgLineStyle.PenStyle();
    m_state.nPenWidth = m_dlgLineStyle.PenWidth();
}

void CVEKView::OnAxes() {
    // Set up before the first plot, the coordinate system is not cleared away by it.
    ++m_state.nFirstUse;
    EndTool();
    ReadFields();
    const board::AxesDialogValues shown = board::AxesDialogFromMapping(CurrentMapping());
    m_dlgAxes.m_dCenterX = shown.dCenterX;
    m_dlgAxes.m_dCenterY = shown.dCenterY;
    m_dlgAxes.m_dScale = shown.dScale;
    m_dlgAxes.m_nAxesMode = m_state.nAxesMode;
    m_dlgAxes.DoModal();
    // The board paints its axes from its settings at once: a cancelled showing changes none.
    if (!m_dlgAxes.m_bAccepted) return;
    m_state.bHideAxes = m_dlgAxes.m_bHideAxes;
    m_state.bBlackAxes = m_dlgAxes.m_bBlackAxes;
    m_state.bShowCoords = m_dlgAxes.m_bShowCoords;
    m_state.nAxesMode = m_dlgAxes.m_nAxesMode;

    board::Mapping map = CurrentMapping();
    // The dialog refuses a scale of 0 and a centre too far for it, so the mapping takes the values.
    if (!board::ApplyAxesDialog({m_dlgAxes.m_dCenterX, m_dlgAxes.m_dCenterY, m_dlgAxes.m_dScale},
                                m_dlgAxes.m_nAxesMode, map))
        return;
    // The board is painted again for the new coordinate system: every object stays.
    m_state.dZoom = map.dZoom;
    m_state.dOriginX = map.dOriginX;
    m_state.dOriginY = map.dOriginY;
    SaveBoard();
    ShowFields();
}

void CVEKView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    // Only the board chooses regions; a double-click on a label or the frame around it does not.
    const QPoint point = pEvent->position().toPoint();
    const QRect rcBoard(board::kViewOffsetX, board::kViewOffsetY, board::kBoardWidth,
                        board::kBoardHeight);
    if (pEvent->button() == Qt::LeftButton && rcBoard.contains(point)) OnLButtonDblClk(point);
    QWidget::mouseDoubleClickEvent(pEvent);
}

void CVEKView::paintEvent(QPaintEvent*) {
    // The board control's sunken frame, just outside the board's pixels.
    QPainter painter(this);
    const QRect rc = m_pBoard->geometry().adjusted(-1, -1, 0, 0);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(rc.topLeft(), rc.topRight());
    painter.drawLine(rc.topLeft(), rc.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rc.bottomLeft() + QPoint(0, 1), rc.bottomRight() + QPoint(1, 1));
    painter.drawLine(rc.topRight() + QPoint(1, 0), rc.bottomRight() + QPoint(1, 1));
}
