// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CTool.h"

#include "platform/Platform.h"
#include "resources/ToolTexts.h"

namespace calquor::tools {

namespace {

Point P(const QPoint& pt) {
    return Point{pt.x(), pt.y()};
}

// The capture's frame: dotted, light grey, one pixel.
constexpr board::Colour kCaptureBandColour = 0x00C0C0C0;
constexpr int kDotStyle = 2;

// Tool 0, the locked board and every value without a tool: nothing is drawn.
class CNoTool : public CTool {};

// The figure tools: the band follows the mouse over the board, the release adds it.
class CRubberBandTool : public CTool {
public:
    explicit CRubberBandTool(int nTool) : m_nTool(nTool) {}
    void Move(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        ctx.Preview({BandFigure(m_nTool, ctx, drag.ptStart, pt)});
    }
    void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        if (!drag.bDrawing) {
            CTool::Release(ctx, drag, pt);
            return;
        }
        ctx.Preview({});
        Finish(ctx, drag, pt);
    }
    void Cancel(CToolContext& ctx, const Drag&) override { ctx.Preview({}); }

protected:
    // The figure left is the band as last shown.
    virtual void Finish(CToolContext& ctx, const Drag& drag, const QPoint&) {
        ctx.AddObject(BandFigure(m_nTool, ctx, drag.ptStart, drag.ptLast));
    }

private:
    int m_nTool;
};

// The region capture: a dotted grey frame; on release its inside goes to the clipboard and the
// tool gives way. The board does not change, so no step is committed.
class CCaptureTool : public CRubberBandTool {
public:
    CCaptureTool() : CRubberBandTool(kToolCapture) {}

protected:
    void Finish(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        Box box = MouseCaptureRect(P(drag.ptStart), P(pt));
        const QString strCaption = ToolString(ToolText::RegionCaptureCaption);
        if (!ClipToBoard(box)) {
            ctx.Message(ToolString(ToolText::CaptureTooSmall), strCaption,
                        platform::MB_OK | platform::MB_ICONEXCLAMATION);
        } else if (ctx.CopyToClipboard(QRect(box.nLeft, box.nTop, box.Width(), box.Height()))) {
            ctx.Message(ToolString(ToolText::RegionCaptured), strCaption,
                        platform::MB_OK | platform::MB_ICONINFORMATION);
        } else {
            ctx.Message(ToolString(ToolText::ClipboardFailed), strCaption,
                        platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
        ctx.EndTool();
    }
};

// Free-hand and eraser strokes follow the mouse from the second position on, as world points;
// a click without moving leaves nothing.
class CStrokeTool : public CTool {
public:
    explicit CStrokeTool(bool bEraser) : m_bEraser(bEraser) {}
    void Press(CToolContext& ctx, const QPoint& pt) override {
        m_stroke = board::StrokeObject{};
        m_stroke.bEraser = m_bEraser;
        m_stroke.pen = StrokePen(ctx);
        m_stroke.points.push_back(ctx.World(pt));
    }
    void Move(CToolContext& ctx, const Drag&, const QPoint& pt) override {
        // The width in use is the one the list shows now.
        m_stroke.pen = StrokePen(ctx);
        m_stroke.points.push_back(ctx.World(pt));
        ctx.Preview({m_stroke});
    }
    void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        ctx.Preview({});
        if (drag.bDrawing && m_stroke.points.size() >= 2) {
            ctx.AddObject(std::move(m_stroke));
        } else {
            CTool::Release(ctx, drag, pt);
        }
        m_stroke = board::StrokeObject{};
    }
    void Cancel(CToolContext& ctx, const Drag&) override {
        ctx.Preview({});
        m_stroke = board::StrokeObject{};
    }

private:
    board::Pen StrokePen(const CToolContext& ctx) const {
        // The eraser draws in the background colour, whatever it is when the board is drawn.
        if (m_bEraser) return board::Pen{board::kWhite, 0, ctx.EraserWidth()};
        return ctx.LinePen();
    }
    bool m_bEraser;
    board::StrokeObject m_stroke;
};

// A small round point at the release position.
class CPointTool : public CTool {
public:
    void Release(CToolContext& ctx, const Drag&, const QPoint& pt) override {
        board::FigureObject point;
        point.kind = board::FigureObject::Point;
        point.p0 = point.p1 = ctx.World(pt);
        point.pen = board::Pen{ctx.LinePen().cr, 0, 1};
        ctx.AddObject(point);
    }
};

class CTextTool : public CTool {
public:
    void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        CTool::Release(ctx, drag, pt);
        ctx.PlaceText(pt);
    }
};

} // namespace

board::SceneObject BandFigure(int nTool, const CToolContext& ctx, const QPoint& ptStart,
                              const QPoint& pt) {
    board::FigureObject figure;
    figure.pen = ctx.LinePen();
    Box box;
    switch (nTool) {
    case kToolLine:
        figure.kind = board::FigureObject::Segment;
        box = LineBox(P(ptStart), P(pt));
        break;
    case kToolRect:
        figure.kind = board::FigureObject::Rectangle;
        box = RectBox(P(ptStart), P(pt));
        break;
    case kToolSquare:
        figure.kind = board::FigureObject::Square;
        box = SquareBox(P(ptStart), P(pt));
        break;
    case kToolCircle:
        figure.kind = board::FigureObject::Circle;
        box = CircleBox(P(ptStart), P(pt));
        break;
    case kToolEllipse:
        figure.kind = board::FigureObject::Ellipse;
        box = EllipseBox(P(ptStart), P(pt));
        break;
    default:
        figure.kind = board::FigureObject::Rectangle;
        figure.pen = board::Pen{kCaptureBandColour, kDotStyle, 1};
        box = RectBox(P(ptStart), P(pt));
        break;
    }
    figure.p0 = ctx.World(QPoint(box.nLeft, box.nTop));
    figure.p1 = ctx.World(QPoint(box.nRight, box.nBottom));
    return figure;
}

void CTool::Press(CToolContext&, const QPoint&) {}

void CTool::Move(CToolContext&, const Drag&, const QPoint&) {}

void CTool::Release(CToolContext& ctx, const Drag&, const QPoint&) {
    ctx.SaveBoard();
}

void CTool::Cancel(CToolContext&, const Drag&) {}

CTool& ToolFor(int nTool) {
    static CNoTool s_none;
    static CRubberBandTool s_line(kToolLine);
    static CRubberBandTool s_rect(kToolRect);
    static CRubberBandTool s_circle(kToolCircle);
    static CStrokeTool s_freeHand(false);
    static CRubberBandTool s_ellipse(kToolEllipse);
    static CStrokeTool s_eraser(true);
    static CPointTool s_point;
    static CRubberBandTool s_square(kToolSquare);
    static CTextTool s_text;
    static CCaptureTool s_capture;
    static CTool* const s_tools[] = {&s_none,     &s_line,    &s_rect,   &s_circle,
                                     &s_freeHand, &s_ellipse, &s_eraser, &s_point,
                                     &s_square,   &s_text,    &s_capture};
    if (nTool < 0 || nTool >= int(std::size(s_tools))) return s_none;
    return *s_tools[nTool];
}

} // namespace calquor::tools
