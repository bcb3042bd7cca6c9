// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse tools of the board. The view forwards its mouse events to the chosen tool, which
// sees only a small context: the world point under the mouse, the pens, a preview shown over the
// board while a figure is dragged, the board's objects to add to, the clipboard, the text
// placement and the user's message boxes. The figure tools share one rubber band: the figure
// between the press point and the mouse is shown over the board, never in it, and the release
// adds it to the board as one undoable step.
#pragma once

#include "board/scene.h"
#include "tools/figures.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace calquor::tools {

class CToolContext {
public:
    virtual ~CToolContext() = default;
    // The world point under a view point (view point (44, 3) is board pixel (0, 0)).
    virtual board::WorldPoint World(const QPoint& ptView) const = 0;
    // Style, width and colour of the figures' pen.
    virtual board::Pen LinePen() const = 0;
    // The eraser's pen width, from the size list as it reads now.
    virtual int EraserWidth() const = 0;
    // Objects shown over the board while a drag goes on, replacing the last ones; never part of
    // the board or of any picture of it. None: nothing shown.
    virtual void Preview(std::vector<board::SceneObject> objects) = 0;
    // Adds an object on top of the board: one undoable step.
    virtual void AddObject(board::SceneObject object) = 0;
    // A step that leaves the board as it is.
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
    // commits a step here.
    virtual void Release(CToolContext& ctx, const Drag& drag, const QPoint& pt);
    // Ends the drag without leaving anything of it on the board.
    virtual void Cancel(CToolContext& ctx, const Drag& drag);
};

// The tool object of a value of m_nTool; values without a tool of their own get one that draws
// nothing and commits on release. Never null.
CTool& ToolFor(int nTool);

// The figure of a rubber-band tool between the press point S and the mouse P (view points), in
// world coordinates; the capture's dotted frame too. nTool is a value of m_nTool.
board::SceneObject BandFigure(int nTool, const CToolContext& ctx, const QPoint& ptStart,
                              const QPoint& pt);

} // namespace calquor::tools
