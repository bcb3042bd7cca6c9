// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CTool.h"

#include "platform/Platform.h"
#include "resources/ToolTexts.h"

namespace calquor::tools {

namespace {

Point P(const QPoint& pt) {
    return Point{pt.x(), pt.y()};
}

void DrawRectangle(platform::CDC& dc, const Box& box) {
    dc.Rectangle(box.nLeft, box.nTop, box.nRight, box.nBottom);
}

void DrawEllipse(platform::CDC& dc, const Box& box) {
    dc.Ellipse(box.nLeft, box.nTop, box.nRight, box.nBottom);
}

// Tool 0, the locked board and every value without a tool: nothing is drawn.
class CNoTool : public CTool {};

class CLineTool : public CRubberBandTool {
protected:
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return SegmentOutline(LineBox(P(s), P(p)), nPen);
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        const Box box = LineBox(P(s), P(p));
        dc.MoveTo(box.nLeft, box.nTop);
        dc.LineTo(box.nRight, box.nBottom);
    }
};

class CRectTool : public CRubberBandTool {
protected:
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return RectangleOutline(RectBox(P(s), P(p)), nPen);
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        DrawRectangle(dc, RectBox(P(s), P(p)));
    }
};

class CSquareTool : public CRubberBandTool {
protected:
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return RectangleOutline(SquareBox(P(s), P(p)), nPen);
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        DrawRectangle(dc, SquareBox(P(s), P(p)));
    }
};

// Circle and ellipse keep their centre marked in the line colour while they are dragged.
class CCentredTool : public CRubberBandTool {
protected:
    void Mark(platform::CDC& dc, const CToolContext& ctx, const QPoint& s) const override {
        dc.SetPixel(s.x(), s.y(), ctx.LinePen().cr);
    }
};

class CCircleTool : public CCentredTool {
protected:
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return EllipseOutline(CircleBox(P(s), P(p)), nPen);
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        DrawEllipse(dc, CircleBox(P(s), P(p)));
    }
};

class CEllipseTool : public CCentredTool {
protected:
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return EllipseOutline(EllipseBox(P(s), P(p)), nPen);
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        DrawEllipse(dc, EllipseBox(P(s), P(p)));
    }
};

// The region capture: a dotted grey frame; on release its inside goes to the clipboard and the
// tool gives way. No snapshot is committed: the board did not change.
class CCaptureTool : public CRubberBandTool {
protected:
    platform::CPen BandPen(const CToolContext&) const override {
        return platform::CPen{platform::PS_DOT, 1, kCaptureBandColour};
    }
    void Figure(platform::CDC& dc, const QPoint& s, const QPoint& p) const override {
        DrawRectangle(dc, RectBox(P(s), P(p)));
    }
    std::vector<Box> Outline(const QPoint& s, const QPoint& p, int nPen) const override {
        return RectangleOutline(RectBox(P(s), P(p)), nPen);
    }
    void Finish(CToolContext& ctx, const Drag& drag, const QPoint& pt) const override {
        RemoveBand(ctx, drag);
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

private:
    static constexpr platform::COLORREF kCaptureBandColour = 0x00C0C0C0;
};

// Free-hand and eraser strokes follow the mouse from the second position on, in copying mode.
class CStrokeTool : public CTool {
public:
    void Move(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        platform::CDC dc = ctx.GetDC();
        dc.SelectPen(StrokePen(ctx));
        dc.MoveTo(drag.ptLast);
        dc.LineTo(pt);
    }

protected:
    virtual platform::CPen StrokePen(const CToolContext& ctx) const = 0;
};

class CFreeHandTool : public CStrokeTool {
protected:
    platform::CPen StrokePen(const CToolContext& ctx) const override { return ctx.LinePen(); }
};

// White whatever the board's background is.
class CEraserTool : public CStrokeTool {
protected:
    platform::CPen StrokePen(const CToolContext& ctx) const override {
        return platform::CPen{platform::PS_SOLID, ctx.EraserWidth(), board::kWhite};
    }
};

// A small round point at the release position; the commit before it lets undo take it away.
class CPointTool : public CTool {
public:
    void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) override {
        CTool::Release(ctx, drag, pt);
        {
            platform::CDC dc = ctx.GetDC();
            dc.SelectPen(platform::PS_SOLID, 1, ctx.LinePen().cr);
            DrawEllipse(dc, PointMarkBox(P(pt)));
        }
        ctx.SaveBoard();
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

void CTool::Press(CToolContext&, const QPoint&) {}

void CTool::Move(CToolContext&, const Drag&, const QPoint&) {}

void CTool::Release(CToolContext& ctx, const Drag&, const QPoint&) {
    ctx.SaveBoard();
}

void CTool::Cancel(CToolContext&, const Drag&) {}

void CRubberBandTool::Mark(platform::CDC&, const CToolContext&, const QPoint&) const {}

void CRubberBandTool::Move(CToolContext& ctx, const Drag& drag, const QPoint& pt) {
    const platform::CPen pen = BandPen(ctx);
    {
        platform::CDC dc = ctx.GetBandDC();
        Mark(dc, ctx, drag.ptStart);
        dc.SelectPen(pen);
        dc.SelectBrush(platform::CBrush::Hollow());
        dc.SetROP2(platform::R2_NOTXORPEN);
        Figure(dc, drag.ptStart, drag.ptLast);
        Figure(dc, drag.ptStart, pt);
    }
    // Only the parts of the board the two figures touch are shown again: a large band then
    // costs its outline, not the whole board.
    QRegion rgn(drag.ptStart.x(), drag.ptStart.y(), 1, 1);
    for (const QPoint& ptEnd : {drag.ptLast, pt})
        for (const Box& box : Outline(drag.ptStart, ptEnd, pen.nWidth))
            rgn += QRect(box.nLeft, box.nTop, box.Width(), box.Height());
    ctx.Show(rgn);
}

platform::CDC CRubberBandTool::RemoveBand(CToolContext& ctx, const Drag& drag) const {
    platform::CDC dc = ctx.GetDC();
    dc.SelectPen(BandPen(ctx));
    dc.SelectBrush(platform::CBrush::Hollow());
    dc.SetROP2(platform::R2_NOTXORPEN);
    Figure(dc, drag.ptStart, drag.ptLast);
    return dc;
}

void CRubberBandTool::Finish(CToolContext& ctx, const Drag& drag, const QPoint&) const {
    // The band shows the line colour only over white; drawn again in copying mode the figure
    // has the line colour over any background and over earlier drawings.
    {
        platform::CDC dc = RemoveBand(ctx, drag);
        dc.SetROP2(platform::R2_COPYPEN);
        Figure(dc, drag.ptStart, drag.ptLast);
    }
    ctx.SaveBoard();
}

void CRubberBandTool::Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) {
    if (drag.bDrawing)
        Finish(ctx, drag, pt);
    else
        CTool::Release(ctx, drag, pt);
}

void CRubberBandTool::Cancel(CToolContext& ctx, const Drag& drag) {
    if (drag.bDrawing) RemoveBand(ctx, drag);
}

CTool& ToolFor(int nTool) {
    static CNoTool s_none;
    static CLineTool s_line;
    static CRectTool s_rect;
    static CCircleTool s_circle;
    static CFreeHandTool s_freeHand;
    static CEllipseTool s_ellipse;
    static CEraserTool s_eraser;
    static CPointTool s_point;
    static CSquareTool s_square;
    static CTextTool s_text;
    static CCaptureTool s_capture;
    static CTool* const s_tools[] = {&s_none,     &s_line,    &s_rect,   &s_circle,
                                     &s_freeHand, &s_ellipse, &s_eraser, &s_point,
                                     &s_square,   &s_text,    &s_capture};
    if (nTool < 0 || nTool >= int(std::size(s_tools))) return s_none;
    return *s_tools[nTool];
}

} // namespace calquor::tools
