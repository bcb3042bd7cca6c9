// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's objects in world coordinates: where each kind lies and which points hit it.
#include "board/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace calquor::board;

// The tables give each object only the fields that matter to the case; the rest keep defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

constexpr double kInf = INFINITY;

PictureObject Picture(WorldRect rect, std::string strBytes) {
    return PictureObject{rect, std::make_shared<const std::string>(std::move(strBytes))};
}

} // namespace

TEST(WorldRect, ContainsIntersectsUnites) {
    const WorldRect a{0, 0, 2, 1};
    const WorldRect b{1, 0.5, 3, 4};
    const WorldRect far{5, 5, 6, 6};
    const WorldRect empty{};
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(a.Contains({2, 1}));
    EXPECT_FALSE(a.Contains({2.01, 1}));
    EXPECT_FALSE(empty.Contains({0, 0}));
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_FALSE(a.Intersects(far));
    EXPECT_FALSE(a.Intersects(empty));
    EXPECT_EQ(a.United(b), (WorldRect{0, 0, 3, 4}));
    EXPECT_EQ(a.United(empty), a);
    EXPECT_EQ(empty.United(a), a);
}

// Where each kind lies.
TEST(SceneObject, BoundingBoxOfEveryKind) {
    struct Case {
        const char* pName;
        SceneObject object;
        WorldRect box;
    };
    const Case cases[] = {
        {"curve over a range", CurveObject{"x*x", {}, -2, 3}, {-2, -kInf, 3, kInf}},
        {"mark", MarkObject{MarkObject::Mark, {1, 2}}, {1, 2, 1, 2}},
        {"crossing", MarkObject{MarkObject::Crossing, {-1, 0.5}}, {-1, 0.5, -1, 0.5}},
        // x*x and 2 between their crossings: y from 0 (x*x at 0) to 2.
        {"hatch",
         HatchObject{"x*x", "2", -std::sqrt(2.0), std::sqrt(2.0)},
         {-std::sqrt(2.0), 0, std::sqrt(2.0), 2}},
        {"tangent", LineObject{false, {1, 1}, {}, 2}, {-kInf, -kInf, kInf, kInf}},
        {"morph frame", MorphFrameObject{"x", "x*x", 3}, {-kInf, -kInf, kInf, kInf}},
        {"point", FigureObject{FigureObject::Point, {3, 4}, {9, 9}}, {3, 4, 3, 4}},
        {"segment", FigureObject{FigureObject::Segment, {3, -1}, {-2, 4}}, {-2, -1, 3, 4}},
        {"rectangle", FigureObject{FigureObject::Rectangle, {0, 2}, {4, -1}}, {0, -1, 4, 2}},
        {"ellipse", FigureObject{FigureObject::Ellipse, {-3, -1}, {3, 1}}, {-3, -1, 3, 1}},
        {"parabola to the right", ConicObject{false, 0, 2, 0}, {0, -kInf, kInf, kInf}},
        {"parabola to the left", ConicObject{false, 0, -2, 0}, {-kInf, -kInf, 0, kInf}},
        {"hyperbola", ConicObject{true, 0, 1, 1}, {-kInf, -kInf, kInf, kInf}},
        {"stroke", StrokeObject{{{0, 0}, {2, -3}, {-1, 5}}}, {-1, -3, 2, 5}},
        {"empty stroke", StrokeObject{}, {}},
        {"text", TextObject{{1.5, -2}, "文字"}, {1.5, -2, 1.5, -2}},
        {"picture", Picture({-1, -2, 3, 4}, "png"), {-1, -2, 3, 4}},
        {"parametric circle", ParametricObject{"2*cos(t)", "2*sin(t)"}, {-2, -2, 2, 2}},
        {"parametric arc", ParametricObject{"t", "t^2", -1, 2}, {-1, 0, 2, 4}},
        {"polar circle", PolarObject{"1"}, {-1, -1, 1, 1}},
        {"polar of no value", PolarObject{"sqrt(-1)"}, {}},
        {"implicit curve", ImplicitObject{"x^2+y^2=4"}, {-kInf, -kInf, kInf, kInf}},
        {"region", InequalityObject{"y < x"}, {-kInf, -kInf, kInf, kInf}},
        {"maximum", MarkObject{MarkObject::Maximum, {2, -1}}, {2, -1, 2, -1}},
    };
    // Infinite ends compare equal; the hatch's finite ones come from sampling the curves.
    auto close = [](double a, double b) { return a == b || std::fabs(a - b) < 1e-3; };
    for (const Case& c : cases) {
        const WorldRect box = BoundingBox(c.object);
        EXPECT_TRUE(close(box.dLeft, c.box.dLeft)) << c.pName;
        EXPECT_TRUE(close(box.dBottom, c.box.dBottom)) << c.pName;
        EXPECT_TRUE(close(box.dRight, c.box.dRight)) << c.pName;
        EXPECT_TRUE(close(box.dTop, c.box.dTop)) << c.pName;
        EXPECT_EQ(box.IsEmpty(), c.box.IsEmpty()) << c.pName;
    }
}

// Which points hit each kind, within a tolerance of 0.05 world units.
TEST(SceneObject, HitTestOfEveryKind) {
    struct Case {
        const char* pName;
        SceneObject object;
        WorldPoint p;
        bool bHit;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"on x*x", CurveObject{"x*x"}, {1.5, 2.25}, true},
        {"beside x*x", CurveObject{"x*x"}, {1.5, 2.6}, false},
        {"steep part of x^3", CurveObject{"x^3"}, {2.001, 8.0}, true},
        {"outside the curve's range", CurveObject{"x*x", {}, -1, 1}, {1.5, 2.25}, false},
        {"across the pole of 1/x", CurveObject{"1/x"}, {0, 0}, false},
        {"where sqrt has no value", CurveObject{"sqrt(x)"}, {-1, 0.3}, false},
        {"on the mark", MarkObject{MarkObject::Mark, {1, 2}}, {1.03, 2.03}, true},
        {"off the mark", MarkObject{MarkObject::Mark, {1, 2}}, {1.1, 2}, false},
        {"inside the hatch", HatchObject{"x*x", "2", -r2, r2}, {0.5, 1}, true},
        {"below the hatch", HatchObject{"x*x", "2", -r2, r2}, {0.5, 0.1}, false},
        {"beyond the hatch's crossings", HatchObject{"x*x", "2", -r2, r2}, {1.6, 2.2}, false},
        {"on the tangent far away", LineObject{false, {1, 1}, {}, 2}, {11, 21}, true},
        {"off the tangent", LineObject{false, {1, 1}, {}, 2}, {1, 1.2}, false},
        {"on the secant beyond its points", LineObject{true, {0, 0}, {1, 1}, 1}, {5, 5}, true},
        {"off the secant", LineObject{true, {0, 0}, {1, 1}, 1}, {5, 4.8}, false},
        {"on a vertical secant", LineObject{true, {2, 0}, {2, 1}, 0}, {2, -7}, true},
        // Frame 12 of 24 from x to 3x is 2x.
        {"on the morph frame", MorphFrameObject{"x", "3*x", 12}, {1, 2}, true},
        {"off the morph frame", MorphFrameObject{"x", "3*x", 12}, {1, 3}, false},
        {"on the point", FigureObject{FigureObject::Point, {3, 4}}, {3, 4.04}, true},
        {"off the point", FigureObject{FigureObject::Point, {3, 4}}, {3, 4.1}, false},
        {"on the segment", FigureObject{FigureObject::Segment, {0, 0}, {4, 2}}, {2, 1.04}, true},
        {"past the segment's end",
         FigureObject{FigureObject::Segment, {0, 0}, {4, 2}},
         {6, 3},
         false},
        {"on the rectangle's edge",
         FigureObject{FigureObject::Rectangle, {0, 0}, {4, 2}},
         {4, 1},
         true},
        {"inside the rectangle",
         FigureObject{FigureObject::Rectangle, {0, 0}, {4, 2}},
         {2, 1},
         false},
        {"on the square's edge", FigureObject{FigureObject::Square, {0, 0}, {2, 2}}, {1, 0}, true},
        {"on the circle",
         FigureObject{FigureObject::Circle, {-1, -1}, {1, 1}},
         {std::sqrt(0.5), std::sqrt(0.5)},
         true},
        {"circle's centre", FigureObject{FigureObject::Circle, {-1, -1}, {1, 1}}, {0, 0}, false},
        {"on the ellipse", FigureObject{FigureObject::Ellipse, {-2, -1}, {2, 1}}, {0, 1}, true},
        {"ellipse's box corner",
         FigureObject{FigureObject::Ellipse, {-2, -1}, {2, 1}},
         {2, 1},
         false},
        // y² = 2·2·x: (1, ±2).
        {"on the parabola", ConicObject{false, 0, 2, 0}, {1, -2}, true},
        {"on the parabola's vertex", ConicObject{false, 0, 2, 0}, {0, 0}, true},
        {"inside the parabola", ConicObject{false, 0, 2, 0}, {1, 0}, false},
        // x² − y² = 1: (√2, ±1).
        {"on the hyperbola", ConicObject{true, 0, 1, 1}, {r2, 1}, true},
        {"between the hyperbola's branches", ConicObject{true, 0, 1, 1}, {0, 0}, false},
        {"on the stroke", StrokeObject{{{0, 0}, {1, 1}, {2, 0}}}, {1.5, 0.5}, true},
        {"under the stroke", StrokeObject{{{0, 0}, {1, 1}, {2, 0}}}, {1, 0.5}, false},
        {"on the eraser stroke", StrokeObject{{{0, 0}, {1, 0}}, {}, true}, {0.5, 0}, true},
        {"at the text's anchor", TextObject{{1, 1}, "t"}, {1.02, 1}, true},
        {"away from the text", TextObject{{1, 1}, "t"}, {2, 1}, false},
        {"inside the picture", Picture({0, 0, 2, 1}, "png"), {1, 0.5}, true},
        {"outside the picture", Picture({0, 0, 2, 1}, "png"), {2.1, 0.5}, false},
        {"on x*x's derivative 2x", CurveObject{"x*x", {}, -kInf, kInf, 1}, {1.5, 3}, true},
        {"on x*x, not its derivative", CurveObject{"x*x", {}, -kInf, kInf, 1}, {1.5, 2.25}, false},
        {"on x^3's second derivative 6x", CurveObject{"x^3", {}, -kInf, kInf, 2}, {0.5, 3}, true},
        {"on a hidden curve", CurveObject{"x*x", {}, -kInf, kInf, 0, false}, {1.5, 2.25}, false},
        {"on the parametric circle", ParametricObject{"2*cos(t)", "2*sin(t)"}, {0, -2}, true},
        {"inside the parametric circle", ParametricObject{"2*cos(t)", "2*sin(t)"}, {0, 0}, false},
        {"on the polar rose r = cos(2θ)", PolarObject{"cos(2*θ)"}, {1, 0}, true},
        {"off the polar rose", PolarObject{"cos(2*θ)"}, {0.5, 0.5}, false},
        {"on the implicit circle", ImplicitObject{"x^2+y^2=4"}, {r2, r2 + 0.03}, true},
        {"off the implicit circle", ImplicitObject{"x^2+y^2=4"}, {r2, r2 + 0.1}, false},
        {"on y^2 = x^3 - x", ImplicitObject{"y^2 = x^3 - x"}, {2, std::sqrt(6.0)}, true},
        {"inside y < x", InequalityObject{"y < x"}, {0, -1}, true},
        {"outside y < x", InequalityObject{"y < x"}, {0, 1}, false},
        {"outside y < x, in its complement", InequalityObject{"y < x", 0, true}, {0, 1}, true},
        {"on the maximum", MarkObject{MarkObject::Maximum, {2, -1}}, {2, -1.02}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(c.object, c.p, 0.05), c.bHit) << c.pName;
    // No point hits with a tolerance that is not a number, and no point that is not one.
    EXPECT_FALSE(HitTest(MarkObject{MarkObject::Mark, {1, 2}}, {1, 2}, NAN));
    EXPECT_FALSE(HitTest(Picture({0, 0, 2, 1}, "png"), {NAN, 0.5}, 0.05));
}

// Parameters reach every formula of the hit test.
TEST(SceneObject, HitTestWithParameters) {
    const Parameters params{{"a", 2.0}};
    EXPECT_TRUE(HitTest(CurveObject{"a*x"}, {1, 2}, 0.01, params));
    EXPECT_FALSE(HitTest(CurveObject{"a*x"}, {1, 2}, 0.01));
    EXPECT_TRUE(HitTest(ImplicitObject{"x^2+y^2=a^2"}, {0, 2}, 0.01, params));
    EXPECT_TRUE(HitTest(InequalityObject{"y < a*x"}, {1, 1.9}, 0.01, params));
    EXPECT_FALSE(HitTest(InequalityObject{"y < a*x"}, {1, 2.1}, 0.01, params));
}

// The labels of notable points and the lines of the legend.
TEST(SceneObject, LabelsAndLegend) {
    EXPECT_EQ(MarkLabel(MarkObject{MarkObject::Maximum, {2, -1}}), "极大值 (2, −1)");
    EXPECT_EQ(MarkLabel(MarkObject{MarkObject::Minimum, {-0.0, 1.0 / 3}}), "极小值 (0, 0.333333)");
    EXPECT_EQ(MarkLabel(MarkObject{MarkObject::Inflection, {1.9999999999997, -1e-17}}),
              "拐点 (2, −1e-17)");
    EXPECT_EQ(MarkLabel(MarkObject{MarkObject::Mark, {1, 1}}), "");
    EXPECT_EQ(LegendText(CurveObject{"x*x-2"}), "y = x*x-2");
    EXPECT_EQ(LegendText(CurveObject{"x*x-2", {}, -kInf, kInf, 1}), "y = (x*x-2)′");
    EXPECT_EQ(LegendText(CurveObject{"x*x-2", {}, -kInf, kInf, 2}), "y = (x*x-2)″");
    EXPECT_EQ(LegendText(ParametricObject{"cos(t)", "sin(t)"}), "x = cos(t), y = sin(t)");
    EXPECT_EQ(LegendText(PolarObject{"2"}), "r = 2");
    EXPECT_EQ(LegendText(ImplicitObject{"x^2+y^2=4"}), "x^2+y^2=4");
    EXPECT_EQ(LegendText(InequalityObject{"y < x"}), "y < x");
    EXPECT_EQ(LegendText(MarkObject{}), "");
    EXPECT_FALSE(IsVisible(CurveObject{"x", {}, -kInf, kInf, 0, false}));
    EXPECT_TRUE(IsVisible(MarkObject{}));
}

// Scenes compare their objects' values; pictures compare their bytes.
TEST(Scene, EqualityByValue) {
    Scene a, b;
    a.Add(CurveObject{"x"});
    a.Add(Picture({0, 0, 1, 1}, "bytes"));
    b.Add(CurveObject{"x"});
    b.Add(Picture({0, 0, 1, 1}, "bytes"));
    EXPECT_EQ(a, b);
    Scene c = a; // a copy shares the objects
    EXPECT_EQ(c.objects[1], a.objects[1]);
    b.objects[1] = std::make_shared<const SceneObject>(Picture({0, 0, 1, 1}, "other"));
    EXPECT_FALSE(a == b);
    b.objects.pop_back();
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(PictureObject{} == Picture({}, ""));
    EXPECT_EQ(PictureObject{}, PictureObject{});
}
