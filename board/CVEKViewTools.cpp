// SPDX-License-Identifier: GPL-3.0-or-later
// The board view as a drawing sheet: the mouse events go to the chosen tool, the tool commands,
// the figures drawn from typed values, the text with its font, and the captures.
#include "board/CBoardCtrl.h"
#include "board/CVEKView.h"
#include "board/SceneRenderer.h"
#include "board/appearance.h"
#include "resources/ControlIds.h"

#include "platform/Clipboard.h"
#include "platform/FontDialog.h"
#include "platform/Platform.h"
#include "resources/ToolTexts.h"
#include "tools/CTool.h"
#include "tools/figures.h"

#include <QBuffer>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace board = calquor::board;
namespace tools = calquor::tools;
using calquor::ToolString;
using calquor::ToolText;

namespace {

// What a tool sees of the view.
class ViewToolContext final : public tools::CToolContext {
public:
    explicit ViewToolContext(CVEKView& view) : m_view(view) {}

    board::WorldPoint World(const QPoint& ptView) const override {
        return m_view.WorldOf(CVEKView::BoardPointOf(QPointF(ptView)));
    }
    board::Pen LinePen() const override { return m_view.LinePen(); }
    int EraserWidth() const override { return m_view.EraserWidth(); }
    void Preview(std::vector<board::SceneObject> objects) override {
        board::Scene overlay;
        for (board::SceneObject& object : objects)
            overlay.Add(std::move(object));
        m_view.ShowPreview(std::move(overlay));
    }
    void AddObject(board::SceneObject object) override { m_view.AddObject(std::move(object)); }
    void SaveBoard() override { m_view.SaveBoard(); }
    bool CopyToClipboard(const QRect& rcBoard) override {
        return m_view.CopyBoardToClipboard(rcBoard);
    }
    void PlaceText(const QPoint& point) override { m_view.OnTextAt(point); }
    void EndTool() override { m_view.EndTool(); }
    void Message(const QString& strText, const QString& strCaption, unsigned nFlags) override {
        platform::MessageBox(&m_view, strText, strCaption, nFlags);
    }

private:
    CVEKView& m_view;
};

struct ToolCommandEntry {
    int nId;
    void (CVEKView::*pfn)(int nId);
};

void Call(CVEKView& view, void (CVEKView::*pfn)()) {
    (view.*pfn)();
}

constexpr ToolCommandEntry kToolCommandTable[] = {
    {1095, &CVEKView::OnChooseTool},    {1096, &CVEKView::OnChooseTool},
    {1097, &CVEKView::OnChooseTool},    {1098, &CVEKView::OnChooseTool},
    {1099, &CVEKView::OnChooseTool},    {1102, &CVEKView::OnChooseTool},
    {1103, &CVEKView::OnChooseTool},    {1104, &CVEKView::OnChooseTool},
    {1114, &CVEKView::OnPreciseFigure}, {1115, &CVEKView::OnPreciseFigure},
    {1116, &CVEKView::OnPreciseFigure}, {1117, &CVEKView::OnPreciseFigure},
    {1118, &CVEKView::OnPreciseFigure}, {1119, &CVEKView::OnPreciseFigure},
    {1107, &CVEKView::OnPreciseFigure}, {1108, &CVEKView::OnPreciseFigure},
};

struct PlainCommandEntry {
    int nId;
    void (CVEKView::*pfn)();
};
constexpr PlainCommandEntry kPlainCommandTable[] = {
    {1100, &CVEKView::OnText},           {1177, &CVEKView::OnFont},
    {32784, &CVEKView::OnCaptureRegion}, {32787, &CVEKView::OnCapturePrecise},
    {32785, &CVEKView::OnCaptureFull},   {57634, &CVEKView::OnCaptureFull},
};

} // namespace

void CVEKView::InitTools() {
    // The read-out follows the mouse over the board without a button held.
    setMouseTracking(true);
    // Choosing a size in the eraser list chooses the eraser.
    if (auto* pEraser = qobject_cast<QComboBox*>(Control(calquor::ids::view::IDC_ERASER_SIZE))) {
        // A size typed into the list is used as typed, not added to the list.
        pEraser->setInsertPolicy(QComboBox::NoInsert);
        connect(pEraser, &QComboBox::activated, this, [this] { OnCmdMsg(1102); });
    }
}

board::Pen CVEKView::LinePen() const {
    return board::Pen{m_state.crLine, m_state.nPenStyle, m_state.nPenWidth};
}

int CVEKView::EraserWidth() const {
    return tools::EraserWidth(m_state.strEraser);
}

CPreciseDlg* CVEKView::PreciseDialog(int nId) {
    switch (nId) {
    case 1114:
        return &m_dlgPoint.Get();
    case 1115:
        return &m_dlgLine.Get();
    case 1116:
        return &m_dlgSquare.Get();
    case 1117:
        return &m_dlgRect.Get();
    case 1118:
        return &m_dlgCircle.Get();
    case 1119:
        return &m_dlgEllipse.Get();
    case 1107:
        return &m_dlgParabola.Get();
    case 1108:
        return &m_dlgHyperbola.Get();
    default:
        return nullptr;
    }
}

void CVEKView::InitToolDefaults() {
    m_ptRButton = QPoint();
    m_bRButton = 0;
    if (m_dlgParabola.IsMade()) m_dlgParabola->m_nFocus = 0;
    if (m_dlgHyperbola.IsMade()) m_dlgHyperbola->m_nFocus = 0;
    m_dlgText.m_strText = QStringLiteral("Calquor!");
}

bool CVEKView::HasToolCommand(int nId) {
    for (const ToolCommandEntry& entry : kToolCommandTable)
        if (entry.nId == nId) return true;
    for (const PlainCommandEntry& entry : kPlainCommandTable)
        if (entry.nId == nId) return true;
    return false;
}

bool CVEKView::OnToolCmdMsg(int nId) {
    for (const ToolCommandEntry& entry : kToolCommandTable) {
        if (entry.nId == nId) {
            (this->*entry.pfn)(nId);
            return true;
        }
    }
    for (const PlainCommandEntry& entry : kPlainCommandTable) {
        if (entry.nId == nId) {
            Call(*this, entry.pfn);
            return true;
        }
    }
    return false;
}

void CVEKView::CancelDrag() {
    if (!m_bDrawing) return;
    ViewToolContext ctx(*this);
    tools::ToolFor(m_nTool).Cancel(ctx, tools::Drag{m_ptStart, m_ptLast, true});
    m_bDrawing = 0;
}

void CVEKView::EndTool() {
    CancelDrag();
    SetTool(tools::kToolNone);
}

void CVEKView::OnChooseTool(int nId) {
    m_nTool = tools::ToolOfCommand(nId);
}

// ---- mouse ----------------------------------------------------------------------------------

void CVEKView::ReadToolFields() {
    // Read at every move: a field halfway through being typed keeps the value in use, without
    // a message box at each move of the mouse.
    double dZoom = 0.0;
    if (auto* pZoom = qobject_cast<QLineEdit*>(Control(calquor::ids::view::IDC_ZOOM));
        pZoom && platform::ParseDouble(pZoom->text(), &dZoom) && dZoom != 0.0)
        m_state.dZoom = dZoom;
    if (auto* pEraser = qobject_cast<QComboBox*>(Control(calquor::ids::view::IDC_ERASER_SIZE)))
        m_state.strEraser = pEraser->currentText().toStdString();
}

void CVEKView::ShowReadOut(const QPoint& point) {
    const board::Mapping map = CurrentMapping();
    // Shown over the board, never in it: no picture of the board ever holds it.
    m_pBoard->SetReadOut(QString::fromStdString(
        tools::ReadOutText(map.ViewToWorldX(point.x()), map.ViewToWorldY(point.y()))));
}

void CVEKView::ShowPreview(board::Scene overlay) {
    ShowOverlay(std::move(overlay));
}

void CVEKView::mousePressEvent(QMouseEvent* pEvent) {
    const QPoint point = pEvent->position().toPoint();
    // The second press of a double-click is the double-click's, not a new drag.
    if (pEvent->type() == QEvent::MouseButtonDblClick || !IsViewPoint(point)) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    const QRectF rcBoard(0, 0, board::kBoardWidth, board::kBoardHeight);
    const bool bOnBoard = rcBoard.contains(BoardPointOf(pEvent->position()));
    // The middle button, or Ctrl with the left one, moves the view; no tool sees it.
    if (bOnBoard && !m_bDrawing &&
        (pEvent->button() == Qt::MiddleButton ||
         (pEvent->button() == Qt::LeftButton && (pEvent->modifiers() & Qt::ControlModifier)))) {
        m_bPanning = true;
        m_ptPanLast = pEvent->position();
        setFocus(Qt::MouseFocusReason);
        pEvent->accept();
        return;
    }
    if (pEvent->button() == Qt::LeftButton) {
        // The board takes the keys (+, -, the arrows, Ctrl+V) once it is clicked.
        if (bOnBoard) setFocus(Qt::MouseFocusReason);
        if (m_state.nFirstUse++ == 1) OnClearBoard();
        if (m_nTool != tools::kToolNone) {
            m_ptStart = m_ptLast = point;
            m_bDrawing = 1;
            ViewToolContext ctx(*this);
            tools::ToolFor(m_nTool).Press(ctx, point);
        }
        pEvent->accept();
        return;
    }
    if (pEvent->button() == Qt::RightButton) {
        m_ptRButton = point;
        m_bRButton = 1;
    }
    // The right button goes on to the frame, which shows the board's context menu.
    QWidget::mousePressEvent(pEvent);
}

void CVEKView::mouseMoveEvent(QMouseEvent* pEvent) {
    const QPoint point = pEvent->position().toPoint();
    const QPointF ptBoard = BoardPointOf(pEvent->position());
    m_ptMouse = ptBoard;
    m_bMouseOverBoard = QRectF(0, 0, board::kBoardWidth, board::kBoardHeight).contains(ptBoard);
    if (m_bPanning) {
        const QPointF delta = pEvent->position() - m_ptPanLast;
        m_ptPanLast = pEvent->position();
        PanBy(delta);
        pEvent->accept();
        return;
    }
    ReadToolFields();
    if (m_bMouseOverBoard || m_bDrawing)
        ShowReadOut(point);
    else
        m_pBoard->SetReadOut(QString());
    if (m_bDrawing) {
        ViewToolContext ctx(*this);
        tools::ToolFor(m_nTool).Move(ctx, tools::Drag{m_ptStart, m_ptLast, true}, point);
        m_ptLast = point;
    }
    pEvent->accept();
}

void CVEKView::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (m_bPanning) {
        if (pEvent->button() == Qt::MiddleButton || pEvent->button() == Qt::LeftButton)
            m_bPanning = false;
        pEvent->accept();
        return;
    }
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    const tools::Drag drag{m_ptStart, m_ptLast, m_bDrawing != 0};
    // The drag is over before the tool finishes, so a dialog or a command the tool starts
    // finds none in progress.
    m_bDrawing = 0;
    ViewToolContext ctx(*this);
    tools::ToolFor(m_nTool).Release(ctx, drag, pEvent->position().toPoint());
    pEvent->accept();
}

// ---- figures from typed values --------------------------------------------------------------

void CVEKView::OnPreciseFigure(int nId) {
    CPreciseDlg* pDlg = PreciseDialog(nId);
    if (!pDlg) return;
    pDlg->DoModal();
    if (!pDlg->m_bAccepted) return;
    const CPreciseDlg& dlg = *pDlg;
    if (dlg.GetKind() == CPreciseDlg::Parabola || dlg.GetKind() == CPreciseDlg::Hyperbola) {
        DrawConic(dlg);
        return;
    }
    const board::Mapping map = CurrentMapping();
    tools::PixelFigure figure;
    board::FigureObject object;
    object.pen = LinePen();
    switch (dlg.GetKind()) {
    case CPreciseDlg::Point:
        figure = tools::PrecisePoint(dlg.m_dX, dlg.m_dY, map);
        object.kind = board::FigureObject::Point;
        object.p0 = object.p1 = {dlg.m_dX, dlg.m_dY};
        object.pen = board::Pen{m_state.crLine, 0, 1};
        break;
    case CPreciseDlg::Line:
        figure = tools::PreciseLine(dlg.m_dX1, dlg.m_dY1, dlg.m_dX2, dlg.m_dY2, map);
        object.kind = board::FigureObject::Segment;
        object.p0 = {dlg.m_dX1, dlg.m_dY1};
        object.p1 = {dlg.m_dX2, dlg.m_dY2};
        break;
    case CPreciseDlg::Square: {
        figure = tools::PreciseSquare(dlg.m_dX, dlg.m_dY, dlg.m_dSide, map);
        const double h = dlg.m_dSide * 0.5;
        object.kind = board::FigureObject::Square;
        object.p0 = {dlg.m_dX - h, dlg.m_dY + h};
        object.p1 = {dlg.m_dX + h, dlg.m_dY - h};
        break;
    }
    case CPreciseDlg::Rect:
        figure = tools::PreciseRect(dlg.m_dX1, dlg.m_dY1, dlg.m_dX2, dlg.m_dY2, map);
        object.kind = board::FigureObject::Rectangle;
        object.p0 = {dlg.m_dX1, dlg.m_dY1};
        object.p1 = {dlg.m_dX2, dlg.m_dY2};
        break;
    case CPreciseDlg::Circle:
        figure = tools::PreciseCircle(dlg.m_dX, dlg.m_dY, dlg.m_dRadius, map);
        object.kind = board::FigureObject::Circle;
        object.p0 = {dlg.m_dX - dlg.m_dRadius, dlg.m_dY + dlg.m_dRadius};
        object.p1 = {dlg.m_dX + dlg.m_dRadius, dlg.m_dY - dlg.m_dRadius};
        break;
    case CPreciseDlg::Ellipse:
        figure = tools::PreciseEllipse(dlg.m_dX, dlg.m_dY, dlg.m_dA, dlg.m_dB, map);
        object.kind = board::FigureObject::Ellipse;
        object.p0 = {dlg.m_dX - dlg.m_dA, dlg.m_dY + dlg.m_dB};
        object.p1 = {dlg.m_dX + dlg.m_dA, dlg.m_dY - dlg.m_dB};
        break;
    default:
        return;
    }
    if (!figure.bDrawable) {
        platform::MessageBox(this, ToolString(ToolText::FigureOutside), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    AddObject(object);
}

void CVEKView::DrawConic(const CPreciseDlg& dlg) {
    const bool bParabola = dlg.GetKind() == CPreciseDlg::Parabola;
    const tools::ConicValues values{bParabola ? tools::Conic::Parabola : tools::Conic::Hyperbola,
                                    dlg.m_nFocus, bParabola ? dlg.m_dP1 : dlg.m_dA,
                                    bParabola ? dlg.m_dP2 : dlg.m_dB};
    const board::Mapping map = CurrentMapping();
    // Whether any of it shows on the board as it is now.
    std::size_t nDrawn = 0;
    for (int s : {-1, 1}) {
        double X[board::kSampleArraySize] = {};
        double Y[board::kSampleArraySize] = {};
        tools::SampleConic(values, s, map, X, Y);
        nDrawn += tools::ConicSegments(X, Y).size();
    }
    AddObject(board::ConicObject{values.kind == tools::Conic::Hyperbola, values.nFocus,
                                 values.dFirst, values.dSecond, LinePen()});
    if (nDrawn == 0)
        platform::MessageBox(this, ToolString(ToolText::ConicOutside), QString(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

// ---- text ---------------------------------------------------------------------------------

void CVEKView::OnText() {
    if (m_bRButton != 1) {
        // The next left release on the board places the text.
        m_nTool = tools::kToolText;
        return;
    }
    const board::Mapping map = CurrentMapping();
    m_dlgText.m_dX = map.ViewToWorldX(m_ptRButton.x());
    m_dlgText.m_dY = map.ViewToWorldY(m_ptRButton.y());
    if (m_state.nFirstText++ == 1) OnFont();
    m_dlgText.DoModal();
    // A cancelled showing keeps the right-clicked point for the next "文字".
    if (!m_dlgText.m_bAccepted) return;
    DrawBoardText();
    m_bRButton = 0;
    SaveBoard();
}

void CVEKView::OnTextAt(const QPoint& point) {
    const board::Mapping map = CurrentMapping();
    m_dlgText.m_dX = map.ViewToWorldX(point.x());
    m_dlgText.m_dY = map.ViewToWorldY(point.y());
    const int nFirst = m_state.nFirstText;
    m_bDrawing = 0;
    SetTool(tools::kToolNone);
    m_state.nFirstText = nFirst + 1;
    if (nFirst == 1) OnFont();
    m_dlgText.DoModal();
    if (!m_dlgText.m_bAccepted) return;
    DrawBoardText();
    SaveBoard();
}

void CVEKView::DrawBoardText() {
    const tools::PixelFigure at =
        tools::TextOrigin(m_dlgText.m_dX, m_dlgText.m_dY, CurrentMapping());
    if (!at.bDrawable) {
        platform::MessageBox(this, ToolString(ToolText::TextOutside), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    m_state.scene.Add(board::TextObject{{m_dlgText.m_dX, m_dlgText.m_dY},
                                        m_dlgText.m_strText.toStdString(),
                                        m_state.strTextFont,
                                        m_state.crText});
    UpdateBoard();
}

void CVEKView::OnFont() {
    ++m_state.nFirstText;
    // Each choice starts from the view's own font; a cancelled one leaves the text in it.
    m_state.strTextFont.clear();
    bool bOk = false;
    platform::COLORREF cr = m_state.crText;
    const QFont chosen = platform::ChooseFont(this, font(), &cr, &bOk);
    if (!bOk) return;
    if (chosen != font()) m_state.strTextFont = chosen.toString().toStdString();
    m_state.crText = cr;
}

// ---- capture ------------------------------------------------------------------------------

QImage CVEKView::CaptureImage(const QRectF& rcBoard) const {
    // At the screen's resolution: as many device pixels per board pixel as the board shows now.
    board::BoardViewport viewport;
    viewport.rcBoard = rcBoard;
    viewport.dScale = std::max(1.0, m_pBoard->DeviceScale());
    const QSize size = viewport.DeviceSize().toSize();
    if (size.isEmpty()) return QImage();
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    board::RenderBoard(painter, m_state, viewport);
    return img;
}

bool CVEKView::CopyBoardToClipboard(const QRect& rcBoard, bool bBanner) {
    const QRect rc = rcBoard.intersected(QRect(0, 0, board::kBoardWidth, board::kBoardHeight));
    if (rc.isEmpty()) return false;
    QImage img = CaptureImage(QRectF(rc));
    if (img.isNull()) return false;
    if (bBanner) {
        // The banner in the board's defaults, black on opaque white, in the picture only.
        QPainter painter(&img);
        const double dScale = double(img.width()) / rc.width();
        painter.scale(dScale, dScale);
        painter.translate(-rc.topLeft());
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = platform::CDC::DefaultFont();
        painter.setFont(font);
        const QFontMetricsF fm(font);
        const QString strBanner = QString::fromLatin1(tools::kBanner);
        const QPointF at(tools::kBannerAt.x, tools::kBannerAt.y);
        painter.fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(strBanner), fm.height())),
                         Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(at.x(), at.y() + fm.ascent()), strBanner);
    }
    return platform::SetClipboardImage(img);
}

void CVEKView::OnCaptureRegion() {
    m_nTool = tools::kToolCapture;
}

void CVEKView::OnCapturePrecise() {
    CCaptureDlg& dlgCapture = m_dlgCapture.Get();
    dlgCapture.DoModal();
    if (!dlgCapture.m_bAccepted) return;
    tools::Box box = tools::TypedCaptureRect(dlgCapture.m_dX1, dlgCapture.m_dY1, dlgCapture.m_dX2,
                                             dlgCapture.m_dY2, CurrentMapping());
    const QString strCaption = ToolString(ToolText::RegionCaptureCaption);
    if (!tools::ClipToBoard(box)) {
        platform::MessageBox(this, ToolString(ToolText::CaptureOutside), strCaption,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!CopyBoardToClipboard(QRect(box.nLeft, box.nTop, box.Width(), box.Height())))
        platform::MessageBox(this, ToolString(ToolText::ClipboardFailed), strCaption,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CVEKView::OnCaptureFull() {
    const tools::Box& board = tools::kWholeBoard;
    const QString strCaption = ToolString(ToolText::FullCaptureCaption);
    if (CopyBoardToClipboard(QRect(board.nLeft, board.nTop, board.Width(), board.Height()), true))
        platform::MessageBox(this, ToolString(ToolText::FullCaptured), strCaption,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
    else
        platform::MessageBox(this, ToolString(ToolText::ClipboardFailed), strCaption,
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// ---- pictures in --------------------------------------------------------------------------

void CVEKView::PlacePicture(const QImage& image, const QPointF& ptBoard) {
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picture's pixels are board pixels where it is placed: it zooms with the board.
    const board::WorldPoint topLeft = WorldOf(ptBoard);
    const board::WorldPoint bottomRight = WorldOf(ptBoard + QPointF(image.width(), image.height()));
    AddObject(
        board::PictureObject{board::WorldRect{topLeft.x, bottomRight.y, bottomRight.x, topLeft.y},
                             std::make_shared<const std::string>(png.toStdString())});
}

bool CVEKView::OnEditPaste() {
    QImage image = platform::ClipboardImage();
    if (image.isNull()) return false;
    EndTool();
    // Larger than the board: shrunk to fit it, as an inserted picture is.
    if (image.width() > board::kBoardWidth || image.height() > board::kBoardHeight)
        image = image.scaled(board::kBoardWidth, board::kBoardHeight, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    const QPointF ptAt = m_bMouseOverBoard ? m_ptMouse
                                           : QPointF(board::kCentreX - image.width() / 2.0,
                                                     board::kCentreY - image.height() / 2.0);
    PlacePicture(image, ptAt);
    return true;
}
