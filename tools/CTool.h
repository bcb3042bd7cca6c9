// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse tools of the board. The view forwards its mouse events to the chosen tool, which
// sees only a small context: the board's drawing context, the pens, the snapshot commit, the
// clipboard, the text placement and the user's message boxes. The figure tools share one
// rubber-band sequence: the band is drawn with the not-xor raster operation so drawing it again
// removes it, and the figure left behind is drawn once more in the ordinary copying mode.
#pragma once

#include "platform/CDC.h"
#include "tools/figures.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

namespace calquor::tools {

class CToolContext {
public:
    virtual ~CToolContext() = default;
    // A drawing context of the board in view coordinates: view point (44, 3) is board pixel
    // (0, 0). What is drawn shows at once.
    virtual platform::CDC GetDC() = 0;
    // The same context, but what is drawn shows only when Show is called: a rubber band shows
    // just the parts of the board its figures touch.
    virtual platform::CDC GetBandDC() = 0;
    virtual void Show(const QRegion& rgnView) = 0;
    // Style, width and colour of the figures' pen.
    virtual platform::CPen LinePen() const = 0;
    // The eraser's pen width, from the size list as it reads now.
    virtual int EraserWidth() const = 0;
    // The snapshot commit behind repaint and undo.
    virtual void SaveBoard() = 0;
    // Puts the board rectangle (board pixels) on the clipboard; false when it could not.
    virtual bool CopyToClipboard(const QRect& rcBoard) = 0;
    // The text placement at a view point (dialogs, then the text on the board).
    virtual void PlaceText(const QPoint& pt) = 0;
    // A tool used once gives way to no tool.
    virtual void EndTool() = 0;
    virtual void Message(const QString& strText, const QString& strCaption, unsigned nFlags) = 0;
};

// The drag the view keeps: its press point, the last mouse position, and whether it is on.
struct Drag {
    QPoint ptStart;
    QPoint ptLast;
    bool bDrawing = false;
};

class CTool {
public:
    virtual ~CTool() = default;
    // A left press starting a drag at pt.
    virtual void Press(CToolContext& ctx, const QPoint& pt);
    // A mouse move to pt during the drag; drag.ptLast is the position before it.
    virtual void Move(CToolContext& ctx, const Drag& drag, const QPoint& pt);
    // The left release at pt, with or without a drag before it. Every tool but the capture
    // commits a snapshot here, so undo goes back to the board before the release.
    virtual void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt);
    // Ends the drag without leaving anything of a rubber band on the board.
    virtual void Cancel(CToolContext& ctx, const Drag& drag);
};

// The tool object of a value of m_nTool; values without a tool of their own get one that draws
// nothing and commits on release. Never null.
CTool& ToolFor(int nTool);

// The shared rubber band: subclasses give the pen and the figure between S and P.
class CRubberBandTool : public CTool {
public:
    void Move(CToolContext& ctx, const Drag& drag, const QPoint& pt) override;
    void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt) override;
    void Cancel(CToolContext& ctx, const Drag& drag) override;

protected:
    virtual platform::CPen BandPen(const CToolContext& ctx) const { return ctx.LinePen(); }
    // Drawn before the band on every move, straight in the line colour (the centre mark).
    virtual void Mark(platform::CDC& dc, const CToolContext& ctx, const QPoint& ptStart) const;
    virtual void Figure(platform::CDC& dc, const QPoint& ptStart, const QPoint& pt) const = 0;
    // Where the figure's pixels can lie, for a pen of the given width.
    virtual std::vector<Box> Outline(const QPoint& ptStart, const QPoint& pt,
                                     int nPenWidth) const = 0;
    // What the release does once the band is gone: draw the figure for good, then commit.
    virtual void Finish(CToolContext& ctx, const Drag& drag, const QPoint& pt) const;
    // Takes the band at drag.ptLast off the board; returns the context it used.
    platform::CDC RemoveBand(CToolContext& ctx, const Drag& drag) const;
};

} // namespace calquor::tools
