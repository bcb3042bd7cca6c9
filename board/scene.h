// SPDX-License-Identifier: GPL-3.0-or-later
// The board's scene: everything on the board as mathematical objects in world coordinates, in
// the order they were drawn, each with its style. The picture on screen is the scene rendered for
// the current view, so zoom and pan re-plot everything and nothing is lost to a bitmap. Objects
// are immutable and shared: a copy of a scene (an undo step) costs one pointer per object.
// Plain C++: no Qt.
#pragma once

#include "board/geometry.h"
#include "board/parameters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace calquor::board {

struct WorldPoint {
    double x = 0;
    double y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// An axis-aligned world rectangle; empty when left > right or bottom > top.
struct WorldRect {
    double dLeft = 0, dBottom = 0, dRight = -1, dTop = -1;
    bool IsEmpty() const { return dLeft > dRight || dBottom > dTop; }
    bool Contains(WorldPoint p) const;
    bool Intersects(const WorldRect& other) const;
    WorldRect United(const WorldRect& other) const;
    bool operator==(const WorldRect&) const = default;
};

// Pen widths, text sizes and eraser widths are in board pixels (the 706 x 442 board's logical
// pixels); the renderer scales them with the view.
struct Pen {
    Colour cr = kBlue;
    int nStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot
    int nWidth = 1;
    bool operator==(const Pen&) const = default;
};

// y = f(x) plotted over [dFrom, dTo] (infinite ends: the whole view, whatever it is); or its
// derivative f' (nOrder 1) or f'' (nOrder 2). Where a piecewise formula switches from one piece
// to the next, the ends of the pieces are drawn as dots: filled where the piece holds its end,
// open where it does not.
struct CurveObject {
    std::string strFormula;
    Pen pen;
    double dFrom = -1e308;
    double dTo = 1e308;
    int nOrder = 0;
    bool bVisible = true;
    bool operator==(const CurveObject&) const = default;
};
// A red cross with "(x,y)" beside it (标记), or a crossing of two curves (交点) with its label;
// or a maximum, minimum or point of inflection of a curve, labelled with its kind and its
// coordinates ("极大值 (2, −1)").
struct MarkObject {
    enum Kind { Mark, Crossing, Maximum, Minimum, Inflection } kind = Mark;
    WorldPoint at;
    Colour cr = kRed;
    bool operator==(const MarkObject&) const = default;
};
// The hatch between two functions over [dLeft, dRight] (two neighbouring crossings).
struct HatchObject {
    std::string strCurrent;
    std::string strSaved;
    double dLeft = 0, dRight = 0;
    Colour cr = 0x00800000;
    bool operator==(const HatchObject&) const = default;
};
// A tangent or a secant, drawn across the whole view, with its equation as a label at its point.
struct LineObject {
    bool bSecant = false;
    WorldPoint p0; // the tangent point, or the secant's first point
    WorldPoint p1; // the secant's second point
    double dSlope = 0;
    std::string strLabel; // UTF-8, empty for none
    Pen pen;
    bool operator==(const LineObject&) const = default;
};
// Frame s (0..24) of the morph from the saved function to the current one.
struct MorphFrameObject {
    std::string strFrom;
    std::string strTo;
    int nFrame = 0;
    int nPenWidth = 1;
    bool operator==(const MorphFrameObject&) const = default;
};
// The figures of the drawing tools and the precise figure dialogs. Point: a round dot at p0.
// Segment: p0 -> p1. Rectangle and Square: corners p0 and p1. Circle and Ellipse: the box with
// corners p0 and p1.
struct FigureObject {
    enum Kind { Point, Segment, Rectangle, Square, Circle, Ellipse } kind = Point;
    WorldPoint p0, p1;
    Pen pen;
    bool operator==(const FigureObject&) const = default;
};
// A parabola or hyperbola from typed values (as the conic dialogs give them), with its axes.
struct ConicObject {
    bool bHyperbola = false;
    int nFocus = 0;     // 0: focus on the X axis
    double dFirst = 0;  // P1 or a
    double dSecond = 0; // P2 or b
    Pen pen;
    bool operator==(const ConicObject&) const = default;
};
// A freehand stroke, or an eraser stroke (drawn in the background colour, whatever it is now).
struct StrokeObject {
    std::vector<WorldPoint> points;
    Pen pen; // the eraser's colour is ignored
    bool bEraser = false;
    bool operator==(const StrokeObject&) const = default;
};
// A text with its top left at a world point; the font as Qt describes it (empty: the board's).
struct TextObject {
    WorldPoint at;
    std::string strText; // UTF-8
    std::string strFont;
    Colour cr = kBlack;
    bool operator==(const TextObject&) const = default;
};
// A picture filling a world rectangle (it zooms with the board); the bytes of a PNG.
struct PictureObject {
    WorldRect rect;
    std::shared_ptr<const std::string> pPng;
    bool operator==(const PictureObject& other) const;
};

// The curve (x(t), y(t)) for t from dFrom to dTo.
struct ParametricObject {
    std::string strX;
    std::string strY;
    double dFrom = 0;
    double dTo = 6.283185307179586;
    Pen pen;
    bool bVisible = true;
    bool operator==(const ParametricObject&) const = default;
};
// The polar curve r(θ) for θ from dFrom to dTo; the formula is written in t (or θ), and a
// negative r lies opposite.
struct PolarObject {
    std::string strR;
    double dFrom = 0;
    double dTo = 6.283185307179586;
    Pen pen;
    bool bVisible = true;
    bool operator==(const PolarObject&) const = default;
};
// The curve F(x, y) = 0, written as an equation ("x^2 + y^2 = 4") or as F alone.
struct ImplicitObject {
    std::string strEquation;
    Pen pen;
    bool bVisible = true;
    bool operator==(const ImplicitObject&) const = default;
};
// The region where an inequality holds ("y < x^2", "x^2 <= y <= x + 2", "x^2 + y^2 < 4"),
// shaded in a light colour, or the part where it does not hold (bComplement); its boundaries in
// the pen, dashed where they do not belong to the part shaded.
struct InequalityObject {
    std::string strText;
    Colour crShade = 0x00FF9040;
    bool bComplement = false;
    Pen pen;
    bool bVisible = true;
    bool operator==(const InequalityObject&) const = default;
};

using SceneObject = std::variant<CurveObject, MarkObject, HatchObject, LineObject, MorphFrameObject,
                                 FigureObject, ConicObject, StrokeObject, TextObject, PictureObject,
                                 ParametricObject, PolarObject, ImplicitObject, InequalityObject>;
using ObjectPtr = std::shared_ptr<const SceneObject>;

// The objects on the board, bottom first. The background and the axes are the board's settings
// (BoardState), drawn under every object.
struct Scene {
    std::vector<ObjectPtr> objects;

    void Add(SceneObject object);
    bool operator==(const Scene& other) const; // compares the objects' values
};

// Where an object lies in world coordinates (curves and lines: their x-range and an unbounded
// height; texts: their anchor point; implicit curves and regions: the whole plane). Empty for
// objects that have no extent of their own. Formulas are computed with the parameters given.
WorldRect BoundingBox(const SceneObject& object, const Parameters& parameters = {});
// True when the world point lies on the object, within dTolerance world units (figure outlines,
// strokes, marks, texts' anchors, pictures' insides, curves where f has a value, the regions
// shaded). A hidden curve is never hit.
bool HitTest(const SceneObject& object, WorldPoint p, double dTolerance,
             const Parameters& parameters = {});

// The parameters the object's formulas use, in the order they appear.
std::vector<std::string> ObjectParameters(const SceneObject& object);
// Whether the object is drawn (everything but a hidden curve).
bool IsVisible(const SceneObject& object);
// The label of a maximum, minimum or point of inflection: "极大值 (2, −1)", up to six
// significant digits, textbook minus signs, never "−0"; empty for other marks.
std::string MarkLabel(const MarkObject& mark);
// The line of the legend for a curve or region ("y = x*x-2", "r = 2"); empty for other objects.
std::string LegendText(const SceneObject& object);

} // namespace calquor::board
