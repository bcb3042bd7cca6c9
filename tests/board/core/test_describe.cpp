// SPDX-License-Identifier: GPL-3.0-or-later
// The board in words for a screen reader, read from the board's state.
#include "board/describe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace calquor::board;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& strLine) {
    return std::find(lines.begin(), lines.end(), strLine) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& s : lines)
        out.append(s).append(" | ");
    return out;
}

} // namespace

// Each kind of object says what it is and where, in the order drawn, after the part of the
// plane shown.
TEST(DescribeBoard, ObjectsInTheOrderDrawn) {
    BoardState state;
    state.scene.Add(CurveObject{"x*x-2", Pen{}});
    state.scene.Add(MarkObject{MarkObject::Mark, {1, -1}});
    state.scene.Add(MarkObject{MarkObject::Crossing, {-std::sqrt(2.0), 0}});
    state.scene.Add(HatchObject{"x*x-2", "0", -std::sqrt(2.0), std::sqrt(2.0)});
    state.scene.Add(LineObject{false, {1, -1}, {}, 2, "y = 2x − 3", Pen{}});
    state.scene.Add(FigureObject{FigureObject::Circle, {-1, -1}, {1, 1}, Pen{}});
    state.scene.Add(TextObject{{0, 0}, "Calquor!", "", kBlack});
    state.scene.Add(StrokeObject{{{0, 0}, {1, 1}}, Pen{}, true});
    const std::vector<std::string> lines = DescribeBoard(state);
    const std::vector<std::string> expected = {
        "坐标范围：x 从 -7 到 7.12，y 从 -3.84 到 5",
        "函数图象 y = x*x-2",
        "标记点 (1, -1)",
        "交点 (-1.41421, 0)",
        "封闭区域：x 从 -1.41421 到 1.41421，面积 3.77124",
        "切线 y = 2x − 3",
        "圆 (-1, -1) 到 (1, 1)",
        "文字“Calquor!”",
        "函数 Y= x*x-2",
    };
    EXPECT_EQ(lines, expected) << Joined(lines);
}

// The view follows the zoom and the centre.
TEST(DescribeBoard, ViewFollowsTheMapping) {
    BoardState state;
    state.dZoom = 2;
    state.dOriginX = 1;
    const std::vector<std::string> lines = DescribeBoard(state);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "坐标范围：x 从 -12 到 16.24，y 从 -7.68 到 10") << Joined(lines);
}

// A board drawn on before the scene held its objects still tells the last search's crossings,
// the region chosen with its area and the saved function; crossings the scene shows are not
// said twice.
TEST(DescribeBoard, SearchAndRegionFromTheState) {
    struct Case {
        bool bCrossingsInScene;
        bool bRegion;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        BoardState state;
        state.strFormula = "x*x-2";
        state.strCurFunc = "x*x-2";
        state.strSavedFunc =
            std::string(1, '0'); // (a one-letter literal trips a false warning of this compiler)
        state.bFuncSaved = 1;
        state.crossings = {-std::sqrt(2.0), std::sqrt(2.0)};
        if (c.bRegion) {
            state.dRegionLeft = -std::sqrt(2.0);
            state.dRegionRight = std::sqrt(2.0);
        }
        if (c.bCrossingsInScene)
            for (double x : state.crossings)
                state.scene.Add(MarkObject{MarkObject::Crossing, {x, 0}});
        const std::vector<std::string> lines = DescribeBoard(state);
        SCOPED_TRACE(Joined(lines));
        EXPECT_EQ(Has(lines, "两个函数的交点：(-1.41421, 0)，(1.41421, 0)"), !c.bCrossingsInScene);
        EXPECT_EQ(Has(lines, "选定的封闭区域：x 从 -1.41421 到 1.41421，面积 3.77124"), c.bRegion);
        EXPECT_TRUE(Has(lines, "保存的函数 y = 0"));
        EXPECT_TRUE(Has(lines, "函数 Y= x*x-2"));
    }
}

// A region where a function has no value gives no area; a morph is said once however many
// frames it left.
TEST(DescribeBoard, NoAreaAndOneMorph) {
    BoardState state;
    state.scene.Add(HatchObject{"sqrt(x)", "0", -1, 1});
    for (int n = 0; n < 25; ++n)
        state.scene.Add(MorphFrameObject{"0", "x*x", n, 1});
    const std::vector<std::string> lines = DescribeBoard(state);
    SCOPED_TRACE(Joined(lines));
    EXPECT_TRUE(Has(lines, "封闭区域：x 从 -1 到 1"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "曲线变形 y = 0 到 y = x*x"), 1);
}

// A hidden function is not read with those shown, but named after them, so the class knows it
// is there; the legend, when shown, is said too.
TEST(DescribeBoard, HiddenFunctionsAndTheLegend) {
    BoardState state;
    state.strFormula.clear();
    state.scene.Add(CurveObject{"x*x-2", Pen{}});
    state.scene.Add(CurveObject{"x", Pen{}, -1e308, 1e308, 0, false});
    state.scene.Add(CurveObject{"x*x-2", Pen{}, -1e308, 1e308, 1, false});
    state.scene.Add(PolarObject{"2", 0, 1, Pen{}, false});
    std::vector<std::string> lines = DescribeBoard(state);
    ASSERT_EQ(lines.size(), 3u) << Joined(lines);
    EXPECT_EQ(lines[1], "函数图象 y = x*x-2");
    EXPECT_EQ(lines[2], "隐藏的函数：y = x，y = (x*x-2)′，r = 2");
    state.bLegend = 1;
    lines = DescribeBoard(state);
    ASSERT_EQ(lines.size(), 4u) << Joined(lines);
    EXPECT_EQ(lines[3], "图例：右上角列出显示的函数和它们的颜色");
    // Nothing hidden: no line for it.
    state.scene.objects.resize(1);
    lines = DescribeBoard(state);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& s) {
        return s.rfind("隐藏", 0) == 0;
    })) << Joined(lines);
}
