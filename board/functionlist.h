// SPDX-License-Identifier: GPL-3.0-or-later
// The functions on the board as a list: one row for each curve or region of the scene (y = f(x)
// and its derivatives, parametric, polar and implicit curves, inequalities) with the text shown,
// the text edited in place, its pen, whether it is shown, and whether it is the current function
// (the formula field) or the saved one. The changes a row offers give the object anew, so the
// view can put it back as one step. Plain C++: no Qt.
#pragma once

#include "board/BoardState.h"

#include <optional>
#include <string>
#include <vector>

namespace calquor::board {

struct FunctionRow {
    enum Kind { Curve, Parametric, Polar, Implicit, Inequality };
    int nObject = 0; // the object's index in the scene
    Kind kind = Curve;
    int nOrder = 0;       // f, f' or f'' of a curve
    std::string strShown; // "y = x*x-2", "y = (x*x-2)′", "r = 2", "x^2 + y^2 = 4"
    std::string strEdit;  // the formula as it is edited: "x*x-2", "cos(t); sin(t)"
    Pen pen;
    bool bVisible = true;
    bool bCurrent = false; // the curve of the formula field
    bool bSaved = false;   // the curve of the saved function
    bool operator==(const FunctionRow&) const = default;

    // A graph y = f(x) whose formula can stand in the formula field or be saved.
    bool IsPlainFunction() const { return kind == Curve && nOrder == 0; }
    // Whether f' (or f'') of this row can be drawn: a graph of order 0 or 1.
    bool CanDerive(int nMore) const { return kind == Curve && nOrder + nMore <= 2; }
};

// The rows of the board's functions, bottom first. The current function is the topmost graph of
// the formula field's formula; the saved one the topmost graph of the saved formula.
std::vector<FunctionRow> FunctionRows(const BoardState& state);

// The object with its formula replaced by a text as a row edits it ("cos(t); sin(t)" for a
// parametric curve); none when the text cannot be read for that kind of object, or when the
// object is no function. Parameters the new text uses are known to the reading.
std::optional<SceneObject> WithFormula(const SceneObject& object, const std::string& strEdit,
                                       const Parameters& parameters);
// The object with another pen, or shown or hidden; other objects are returned as they are. A
// region's shade takes a new pen colour; another style or width leaves it.
SceneObject WithPen(const SceneObject& object, const Pen& pen);
SceneObject WithVisible(const SceneObject& object, bool bVisible);

// The colours offered to curves drawn from the list, in order; the first not yet used by a shown
// function of the scene (the first again when all are used).
const std::vector<Colour>& CurveColours();
Colour NextCurveColour(const BoardState& state);

} // namespace calquor::board
