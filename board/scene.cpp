// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's objects: their extents and hit tests in world coordinates.
#include "board/scene.h"

#include "board/analysis.h"
#include "board/calculus.h"
#include "board/curves.h"
#include "board/formula.h"
#include "board/region.h"
#include "resources/GraphTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace calquor::board {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double Distance(WorldPoint a, WorldPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The distance from p to the segment a-b.
double SegmentDistance(WorldPoint p, WorldPoint a, WorldPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dLength2 = dx * dx + dy * dy;
    if (!(dLength2 > 0)) return Distance(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / dLength2, 0.0, 1.0);
    return Distance(p, WorldPoint{a.x + t * dx, a.y + t * dy});
}

double PolylineDistance(WorldPoint p, const std::vector<WorldPoint>& points) {
    if (points.empty()) return kInf;
    double d = Distance(p, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return d;
}

WorldRect BoxOf(WorldPoint a, WorldPoint b) {
    return WorldRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
}

// The world points of an ellipse's outline inside the box (a closed polyline).
std::vector<WorldPoint> EllipseOutline(const WorldRect& box) {
    constexpr int kSteps = 256;
    const double cx = 0.5 * (box.dLeft + box.dRight);
    const double cy = 0.5 * (box.dBottom + box.dTop);
    const double a = 0.5 * (box.dRight - box.dLeft);
    const double b = 0.5 * (box.dTop - box.dBottom);
    std::vector<WorldPoint> points;
    points.reserve(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = 2 * std::numbers::pi * i / kSteps;
        points.push_back({cx + a * std::cos(t), cy + b * std::sin(t)});
    }
    return points;
}

std::vector<WorldPoint> RectangleOutline(const WorldRect& box) {
    return {{box.dLeft, box.dBottom},
            {box.dRight, box.dBottom},
            {box.dRight, box.dTop},
            {box.dLeft, box.dTop},
            {box.dLeft, box.dBottom}};
}

// True when the graph of f over [dFrom, dTo] passes within dTolerance of p. The graph near p is
// sampled finely; a piece between two samples counts only where f runs on between them (its
// value halfway lies near the chord), so a pole between two samples is never a hit.
bool NearGraph(const Function& f, double dFrom, double dTo, WorldPoint p, double dTolerance) {
    const double dLow = std::max(dFrom, p.x - dTolerance);
    const double dHigh = std::min(dTo, p.x + dTolerance);
    if (!(dLow <= dHigh)) return false;
    constexpr int kSteps = 16;
    WorldPoint prev{dLow, f(dLow)};
    if (std::isfinite(prev.y) && Distance(p, prev) <= dTolerance) return true;
    for (int i = 1; i <= kSteps; ++i) {
        const double x = i == kSteps ? dHigh : dLow + (dHigh - dLow) * i / kSteps;
        const WorldPoint next{x, f(x)};
        if (std::isfinite(next.y)) {
            if (Distance(p, next) <= dTolerance) return true;
            if (std::isfinite(prev.y) && SegmentDistance(p, prev, next) <= dTolerance) {
                const double xm = 0.5 * (prev.x + next.x);
                const double ym = f(xm);
                const double dChord = 0.5 * (prev.y + next.y);
                const double dAllowed =
                    std::max(0.25 * dTolerance, 0.25 * std::fabs(next.y - prev.y));
                if (std::isfinite(ym) && std::fabs(ym - dChord) <= dAllowed) return true;
            }
        }
        prev = next;
    }
    return false;
}

// The two branches of a conic as the conic dialogs draw them: y = s·g(x) for s = ±1.
double ConicY(const ConicObject& c, double x, int s) {
    if (!c.bHyperbola) {
        if (c.nFocus == 0) return s * std::sqrt(2 * c.dFirst * x);
        return x * x / (2 * c.dSecond);
    }
    const double a2 = c.dFirst * c.dFirst;
    const double b2 = c.dSecond * c.dSecond;
    if (c.nFocus == 0) return s * std::sqrt((b2 * x * x - a2 * b2) / a2);
    return s * std::sqrt(a2 * (x * x + b2) / b2);
}

Function Finite(Function f) {
    return [f = std::move(f)](double x) {
        const double y = f(x);
        return std::isfinite(y) ? y : NAN;
    };
}

// The morph frame as a function of x: the saved function shaded toward the current one.
Function MorphFunction(const MorphFrameObject& m, const Parameters& parameters) {
    const Function from = FormulaFunction(m.strFrom, parameters);
    const Function to = FormulaFunction(m.strTo, parameters);
    const double t = double(m.nFrame) / (kMorphFrames - 1);
    return [from, to, t](double x) {
        const double a = from(x);
        const double b = to(x);
        return a + (b - a) * t;
    };
}

// The points of a parametric curve at evenly spaced t, for its extent and hit test.
constexpr int kCurveSteps = 2048;
std::vector<WorldPoint> ParametricPoints(const Function& fx, const Function& fy, double dFrom,
                                         double dTo) {
    std::vector<WorldPoint> points;
    if (!std::isfinite(dFrom) || !std::isfinite(dTo)) return points;
    for (int i = 0; i <= kCurveSteps; ++i) {
        const double t = dFrom + (dTo - dFrom) * i / kCurveSteps;
        const WorldPoint p{fx(t), fy(t)};
        if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back(p);
    }
    return points;
}

std::vector<WorldPoint> PolarPoints(const PolarObject& c, const Parameters& parameters) {
    const Function r = FormulaOf(PolarText(c.strR), "t", parameters);
    return ParametricPoints([&r](double th) { return r(th) * std::cos(th); },
                            [&r](double th) { return r(th) * std::sin(th); }, c.dFrom, c.dTo);
}

std::vector<WorldPoint> ParametricPointsOf(const ParametricObject& c,
                                           const Parameters& parameters) {
    return ParametricPoints(FormulaOf(c.strX, "t", parameters), FormulaOf(c.strY, "t", parameters),
                            c.dFrom, c.dTo);
}

// The pieces of a sampled curve near p: two neighbouring samples far apart (a jump) are not
// joined.
double SampledDistance(WorldPoint p, const std::vector<WorldPoint>& points) {
    if (points.empty()) return kInf;
    double d = Distance(p, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return d;
}

struct BoxVisitor {
    const Parameters& parameters;

    WorldRect operator()(const CurveObject& c) const {
        return WorldRect{std::min(c.dFrom, c.dTo), -kInf, std::max(c.dFrom, c.dTo), kInf};
    }
    WorldRect operator()(const MarkObject& m) const { return BoxOf(m.at, m.at); }
    WorldRect operator()(const HatchObject& h) const {
        // The hatch lies between the two curves: their lowest and highest values over the range.
        const Function f = FormulaFunction(h.strCurrent, parameters);
        const Function g = FormulaFunction(h.strSaved, parameters);
        const double dLeft = std::min(h.dLeft, h.dRight);
        const double dRight = std::max(h.dLeft, h.dRight);
        double dLow = kInf, dHigh = -kInf;
        constexpr int kSteps = 64;
        for (int i = 0; i <= kSteps; ++i) {
            const double x = dLeft + (dRight - dLeft) * i / kSteps;
            for (const double y : {f(x), g(x)}) {
                if (!std::isfinite(y)) continue;
                dLow = std::min(dLow, y);
                dHigh = std::max(dHigh, y);
            }
        }
        if (dLow > dHigh) return WorldRect{};
        return WorldRect{dLeft, dLow, dRight, dHigh};
    }
    WorldRect operator()(const LineObject&) const { return WorldRect{-kInf, -kInf, kInf, kInf}; }
    WorldRect operator()(const MorphFrameObject&) const {
        return WorldRect{-kInf, -kInf, kInf, kInf};
    }
    WorldRect operator()(const FigureObject& f) const {
        if (f.kind == FigureObject::Point) return BoxOf(f.p0, f.p0);
        return BoxOf(f.p0, f.p1);
    }
    WorldRect operator()(const ConicObject& c) const {
        // Parabolas and hyperbolas are unbounded; a parabola about the X axis opens to one side.
        if (!c.bHyperbola && c.nFocus == 0) {
            if (c.dFirst > 0) return WorldRect{0, -kInf, kInf, kInf};
            if (c.dFirst < 0) return WorldRect{-kInf, -kInf, 0, kInf};
            return WorldRect{0, 0, 0, 0};
        }
        return WorldRect{-kInf, -kInf, kInf, kInf};
    }
    WorldRect operator()(const StrokeObject& s) const {
        WorldRect box;
        for (const WorldPoint& p : s.points)
            box = box.United(BoxOf(p, p));
        return box;
    }
    WorldRect operator()(const TextObject& t) const { return BoxOf(t.at, t.at); }
    WorldRect operator()(const PictureObject& p) const { return p.rect; }
    static WorldRect BoxOfPoints(const std::vector<WorldPoint>& points) {
        WorldRect box;
        for (const WorldPoint& q : points)
            box = box.United(BoxOf(q, q));
        return box;
    }
    WorldRect operator()(const ParametricObject& c) const {
        return BoxOfPoints(ParametricPointsOf(c, parameters));
    }
    WorldRect operator()(const PolarObject& c) const {
        return BoxOfPoints(PolarPoints(c, parameters));
    }
    WorldRect operator()(const ImplicitObject&) const {
        return WorldRect{-kInf, -kInf, kInf, kInf};
    }
    WorldRect operator()(const InequalityObject&) const {
        return WorldRect{-kInf, -kInf, kInf, kInf};
    }
};

struct HitVisitor {
    WorldPoint p;
    double dTolerance;
    const Parameters& parameters;

    bool operator()(const CurveObject& c) const {
        if (!c.bVisible) return false;
        Function f = FormulaFunction(c.strFormula, parameters);
        if (c.nOrder > 0) f = DerivativeOf(std::move(f), c.nOrder);
        return NearGraph(f, std::min(c.dFrom, c.dTo), std::max(c.dFrom, c.dTo), p, dTolerance);
    }
    bool operator()(const ParametricObject& c) const {
        return c.bVisible && SampledDistance(p, ParametricPointsOf(c, parameters)) <= dTolerance;
    }
    bool operator()(const PolarObject& c) const {
        return c.bVisible && SampledDistance(p, PolarPoints(c, parameters)) <= dTolerance;
    }
    bool operator()(const ImplicitObject& c) const {
        if (!c.bVisible) return false;
        const PlaneFunction F = ImplicitFormula(c.strEquation, parameters);
        if (!F) return false;
        // The distance to the curve to first order: |F| over the length of its gradient.
        const double v = F(p.x, p.y);
        if (!std::isfinite(v)) return false;
        if (v == 0) return true;
        const double h = std::max(1e-7, dTolerance * 1e-3);
        const double gx = (F(p.x + h, p.y) - F(p.x - h, p.y)) / (2 * h);
        const double gy = (F(p.x, p.y + h) - F(p.x, p.y - h)) / (2 * h);
        const double g = std::hypot(gx, gy);
        return std::isfinite(g) && g > 0 && std::fabs(v) / g <= dTolerance;
    }
    bool operator()(const InequalityObject& c) const {
        if (!c.bVisible) return false;
        const std::optional<Inequality> ineq = ReadInequality(c.strText, parameters);
        return ineq && InsideRegion(*ineq, p.x, p.y, c.bComplement);
    }
    bool operator()(const MarkObject& m) const { return Distance(p, m.at) <= dTolerance; }
    bool operator()(const HatchObject& h) const {
        const double dLeft = std::min(h.dLeft, h.dRight);
        const double dRight = std::max(h.dLeft, h.dRight);
        if (!(p.x >= dLeft - dTolerance && p.x <= dRight + dTolerance)) return false;
        const double x = std::clamp(p.x, dLeft, dRight);
        const double f = FormulaFunction(h.strCurrent, parameters)(x);
        const double g = FormulaFunction(h.strSaved, parameters)(x);
        if (!std::isfinite(f) || !std::isfinite(g)) return false;
        return p.y >= std::min(f, g) - dTolerance && p.y <= std::max(f, g) + dTolerance;
    }
    bool operator()(const LineObject& l) const {
        double dx = 1, dy = l.dSlope;
        if (l.bSecant) {
            dx = l.p1.x - l.p0.x;
            dy = l.p1.y - l.p0.y;
        }
        const double dLength = std::hypot(dx, dy);
        if (!std::isfinite(dLength) || dLength == 0) return Distance(p, l.p0) <= dTolerance;
        // Distance from p to the infinite line through p0.
        return std::fabs((p.x - l.p0.x) * dy - (p.y - l.p0.y) * dx) / dLength <= dTolerance;
    }
    bool operator()(const MorphFrameObject& m) const {
        return NearGraph(MorphFunction(m, parameters), -kInf, kInf, p, dTolerance);
    }
    bool operator()(const FigureObject& f) const {
        const WorldRect box = BoxOf(f.p0, f.p1);
        switch (f.kind) {
        case FigureObject::Point:
            return Distance(p, f.p0) <= dTolerance;
        case FigureObject::Segment:
            return SegmentDistance(p, f.p0, f.p1) <= dTolerance;
        case FigureObject::Rectangle:
        case FigureObject::Square:
            return PolylineDistance(p, RectangleOutline(box)) <= dTolerance;
        case FigureObject::Circle:
        case FigureObject::Ellipse:
            return PolylineDistance(p, EllipseOutline(box)) <= dTolerance;
        }
        return false;
    }
    bool operator()(const ConicObject& c) const {
        for (const int s : {1, -1}) {
            const Function branch = Finite([&c, s](double x) { return ConicY(c, x, s); });
            if (NearGraph(branch, -kInf, kInf, p, dTolerance)) return true;
        }
        return false;
    }
    bool operator()(const StrokeObject& s) const {
        return PolylineDistance(p, s.points) <= dTolerance;
    }
    bool operator()(const TextObject& t) const { return Distance(p, t.at) <= dTolerance; }
    bool operator()(const PictureObject& pic) const {
        const WorldRect grown{pic.rect.dLeft - dTolerance, pic.rect.dBottom - dTolerance,
                              pic.rect.dRight + dTolerance, pic.rect.dTop + dTolerance};
        return grown.Contains(p);
    }
};

} // namespace

bool WorldRect::Contains(WorldPoint p) const {
    return !IsEmpty() && p.x >= dLeft && p.x <= dRight && p.y >= dBottom && p.y <= dTop;
}

bool WorldRect::Intersects(const WorldRect& other) const {
    if (IsEmpty() || other.IsEmpty()) return false;
    return dLeft <= other.dRight && other.dLeft <= dRight && dBottom <= other.dTop &&
           other.dBottom <= dTop;
}

WorldRect WorldRect::United(const WorldRect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return WorldRect{std::min(dLeft, other.dLeft), std::min(dBottom, other.dBottom),
                     std::max(dRight, other.dRight), std::max(dTop, other.dTop)};
}

bool PictureObject::operator==(const PictureObject& other) const {
    if (!(rect == other.rect)) return false;
    if (pPng == other.pPng) return true;
    if (!pPng || !other.pPng) return false;
    return *pPng == *other.pPng;
}

void Scene::Add(SceneObject object) {
    objects.push_back(std::make_shared<const SceneObject>(std::move(object)));
}

bool Scene::operator==(const Scene& other) const {
    return std::equal(objects.begin(), objects.end(), other.objects.begin(), other.objects.end(),
                      [](const ObjectPtr& a, const ObjectPtr& b) {
                          if (a == b) return true;
                          if (!a || !b) return false;
                          return *a == *b;
                      });
}

WorldRect BoundingBox(const SceneObject& object, const Parameters& parameters) {
    return std::visit(BoxVisitor{parameters}, object);
}

bool HitTest(const SceneObject& object, WorldPoint p, double dTolerance,
             const Parameters& parameters) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(dTolerance >= 0)) return false;
    return std::visit(HitVisitor{p, dTolerance, parameters}, object);
}

namespace {

// The formulas of an object with the variables each is written in.
struct FormulasVisitor {
    using List = std::vector<std::pair<std::string, const std::vector<std::string_view>*>>;
    List operator()(const CurveObject& c) const { return {{c.strFormula, &kCurveVariables}}; }
    List operator()(const HatchObject& h) const {
        return {{h.strCurrent, &kCurveVariables}, {h.strSaved, &kCurveVariables}};
    }
    List operator()(const MorphFrameObject& m) const {
        return {{m.strFrom, &kCurveVariables}, {m.strTo, &kCurveVariables}};
    }
    List operator()(const ParametricObject& c) const {
        return {{c.strX, &kParametricVariables}, {c.strY, &kParametricVariables}};
    }
    List operator()(const PolarObject& c) const {
        return {{PolarText(c.strR), &kParametricVariables}};
    }
    List operator()(const ImplicitObject& c) const { return {{c.strEquation, &kPlaneVariables}}; }
    List operator()(const InequalityObject& c) const { return {{c.strText, &kPlaneVariables}}; }
    template <class T> List operator()(const T&) const { return {}; }
};

} // namespace

std::vector<std::string> ObjectParameters(const SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& [strFormula, pVariables] : std::visit(FormulasVisitor{}, object))
        for (std::string& strName : ParameterNames(strFormula, *pVariables))
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& s) { return SameParameterName(s, strName); }))
                names.push_back(std::move(strName));
    return names;
}

bool IsVisible(const SceneObject& object) {
    return std::visit(
        [](const auto& o) {
            if constexpr (requires { o.bVisible; })
                return o.bVisible;
            else
                return true;
        },
        object);
}

} // namespace calquor::board

namespace calquor::board {

namespace {

std::string Coordinate(double d) {
    std::string str = FormatNumber(d, 6);
    if (!str.empty() && str[0] == '-') str.replace(0, 1, "\xE2\x88\x92"); // −
    return str;
}

std::string Printf(const char* pszFormat, const std::string& a, const std::string& b = {}) {
    const int n = std::snprintf(nullptr, 0, pszFormat, a.c_str(), b.c_str());
    std::string str(std::size_t(std::max(n, 0)), '\0');
    std::snprintf(str.data(), str.size() + 1, pszFormat, a.c_str(), b.c_str());
    return str;
}

} // namespace

std::string MarkLabel(const MarkObject& mark) {
    const char* pszKind = nullptr;
    switch (mark.kind) {
    case MarkObject::Maximum:
        pszKind = texts::kMaximum;
        break;
    case MarkObject::Minimum:
        pszKind = texts::kMinimum;
        break;
    case MarkObject::Inflection:
        pszKind = texts::kInflection;
        break;
    default:
        return {};
    }
    return std::string(pszKind) + " (" + Coordinate(mark.at.x) + ", " + Coordinate(mark.at.y) + ")";
}

namespace {

struct LegendVisitor {
    std::string operator()(const CurveObject& c) const {
        const char* pszFormat = c.nOrder == 1   ? texts::kLegendDerivative1
                                : c.nOrder == 2 ? texts::kLegendDerivative2
                                                : texts::kLegendCurve;
        return Printf(pszFormat, c.strFormula);
    }
    std::string operator()(const ParametricObject& c) const {
        return Printf(texts::kLegendParametric, c.strX, c.strY);
    }
    std::string operator()(const PolarObject& c) const {
        return Printf(texts::kLegendPolar, c.strR);
    }
    std::string operator()(const ImplicitObject& c) const { return c.strEquation; }
    std::string operator()(const InequalityObject& c) const { return c.strText; }
    template <class T> std::string operator()(const T&) const { return {}; }
};

} // namespace

std::string LegendText(const SceneObject& object) {
    return std::visit(LegendVisitor{}, object);
}

} // namespace calquor::board
