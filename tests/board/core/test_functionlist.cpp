// SPDX-License-Identifier: GPL-3.0-or-later
// The board's functions as the list beside the board shows them, and the changes a row makes.
#include "board/functionlist.h"

#include <gtest/gtest.h>

using namespace calquor::board;

namespace {

BoardState BoardWithEveryKind() {
    BoardState state;
    state.scene.Add(CurveObject{"x*x-2", Pen{kBlue, 0, 1}});
    state.scene.Add(MarkObject{MarkObject::Mark, {1, -1}});
    state.scene.Add(CurveObject{"x", Pen{kRed, 1, 2}, -1e308, 1e308, 0, false});
    state.scene.Add(CurveObject{"x*x-2", Pen{}, -1e308, 1e308, 1});
    state.scene.Add(ParametricObject{"cos(t)", "sin(t)", 0, 1, Pen{}});
    state.scene.Add(TextObject{{0, 0}, "Calquor", "", kBlack});
    state.scene.Add(PolarObject{"2", 0, 1, Pen{}});
    state.scene.Add(ImplicitObject{"x^2 + y^2 = 4", Pen{}});
    state.scene.Add(InequalityObject{"y < x", 0x00FF9040, false, Pen{}});
    return state;
}

// The text a row edits for an object.
std::string EditText(const SceneObject& object) {
    BoardState state;
    state.scene.Add(object);
    return FunctionRows(state).at(0).strEdit;
}

} // namespace

// One row for each function, in the order drawn, with its scene index, the text shown and the
// text edited; marks and texts have none.
TEST(FunctionRows, OneRowForEachFunction) {
    BoardState state = BoardWithEveryKind();
    state.strFormula = "x";
    state.strSavedFunc = "x*x-2";
    state.bFuncSaved = 1;
    const std::vector<FunctionRow> rows = FunctionRows(state);
    struct Expected {
        int nObject;
        FunctionRow::Kind kind;
        int nOrder;
        const char* pszShown;
        const char* pszEdit;
        bool bVisible, bCurrent, bSaved;
    };
    const Expected expected[] = {
        {0, FunctionRow::Curve, 0, "y = x*x-2", "x*x-2", true, false, true},
        {2, FunctionRow::Curve, 0, "y = x", "x", false, true, false},
        {3, FunctionRow::Curve, 1, "y = (x*x-2)′", "x*x-2", true, false, false},
        {4, FunctionRow::Parametric, 0, "x = cos(t), y = sin(t)", "cos(t); sin(t)", true, false,
         false},
        {6, FunctionRow::Polar, 0, "r = 2", "2", true, false, false},
        {7, FunctionRow::Implicit, 0, "x^2 + y^2 = 4", "x^2 + y^2 = 4", true, false, false},
        {8, FunctionRow::Inequality, 0, "y < x", "y < x", true, false, false},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].nObject, expected[i].nObject);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows[i].nOrder, expected[i].nOrder);
        EXPECT_EQ(rows[i].strShown, expected[i].pszShown);
        EXPECT_EQ(rows[i].strEdit, expected[i].pszEdit);
        EXPECT_EQ(rows[i].bVisible, expected[i].bVisible);
        EXPECT_EQ(rows[i].bCurrent, expected[i].bCurrent);
        EXPECT_EQ(rows[i].bSaved, expected[i].bSaved);
    }
    EXPECT_EQ(rows[1].pen, (Pen{kRed, 1, 2}));
}

// The current and the saved function are graphs y = f(x) of their formula (not a derivative of
// it), the topmost when it is drawn twice; a formula saved and then given up marks nothing.
TEST(FunctionRows, CurrentAndSavedAreTheTopmostGraph) {
    BoardState state;
    state.scene.Add(CurveObject{"x*x", Pen{}});
    state.scene.Add(CurveObject{"x*x", Pen{}, -1e308, 1e308, 1});
    state.scene.Add(CurveObject{"x*x", Pen{}});
    state.strFormula = "x*x";
    state.strSavedFunc = "x*x";
    state.bFuncSaved = 0;
    std::vector<FunctionRow> rows = FunctionRows(state);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].bCurrent);
    EXPECT_FALSE(rows[1].bCurrent);
    EXPECT_TRUE(rows[2].bCurrent);
    EXPECT_FALSE(rows[2].bSaved);
    state.bFuncSaved = 1;
    rows = FunctionRows(state);
    EXPECT_TRUE(rows[2].bSaved);
    EXPECT_FALSE(rows[0].bSaved);
    state.strFormula = "x*x+1";
    rows = FunctionRows(state);
    EXPECT_FALSE(rows[0].bCurrent || rows[1].bCurrent || rows[2].bCurrent);
}

// Edited in place: a text that reads for its kind gives the object anew, keeping its pen and
// range; one that does not gives none.
TEST(WithFormula, ReadableTextsOnly) {
    const Pen pen{kRed, 2, 3};
    struct Case {
        SceneObject object;
        const char* pszEdit;
        bool bReads;
    };
    const Case cases[] = {
        {CurveObject{"x", pen}, "x^3 - 2*x", true},
        {CurveObject{"x", pen}, "x^3 - (2", false},
        {CurveObject{"x", pen}, "   ", false},
        {CurveObject{"x", pen}, "if(x<1, x, 2)", true},
        {CurveObject{"x", pen}, "a*x + b", true}, // parameters join the board
        {ParametricObject{"cos(t)", "sin(t)", 0, 1, pen}, "2*cos(t); sin(t)", true},
        {ParametricObject{"cos(t)", "sin(t)", 0, 1, pen}, "2*cos(t), sin(t)", false},
        {ParametricObject{"cos(t)", "sin(t)", 0, 1, pen}, "cos(t); sin(t); t", false},
        {ParametricObject{"cos(t)", "sin(t)", 0, 1, pen}, "cos(t); sin(t", false},
        {PolarObject{"2", 0, 1, pen}, "1 + cos(θ)", true},
        {PolarObject{"2", 0, 1, pen}, "1 + cos(", false},
        {ImplicitObject{"x^2 + y^2 = 4", pen}, "x^2 - y^2 = 1", true},
        {ImplicitObject{"x^2 + y^2 = 4", pen}, "x = y = 1", false},
        {InequalityObject{"y < x", 0x00FF9040, false, pen}, "y >= x^2", true},
        {InequalityObject{"y < x", 0x00FF9040, false, pen}, "y + x", false},
        {MarkObject{MarkObject::Mark, {1, 1}}, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEdit);
        const std::optional<SceneObject> changed = WithFormula(c.object, c.pszEdit, {});
        ASSERT_EQ(changed.has_value(), c.bReads);
        if (!changed) continue;
        EXPECT_EQ(changed->index(), c.object.index());
        EXPECT_EQ(LegendText(*changed).find("  "), std::string::npos);
        // The pen and everything but the formula stay: the old text brings the object back.
        EXPECT_EQ(WithFormula(*changed, EditText(c.object), {}), c.object);
    }
    // The text is taken without the spaces around it, and around a parametric curve's ";".
    EXPECT_EQ(WithFormula(CurveObject{"x", pen, -1, 2, 1}, " x*x ", {}),
              SceneObject(CurveObject{"x*x", pen, -1, 2, 1}));
    EXPECT_EQ(WithFormula(ParametricObject{"t", "t", 0, 1, pen}, " 2*t ;t*t", {}),
              SceneObject(ParametricObject{"2*t", "t*t", 0, 1, pen}));
}

// A pen and the shown flag change what they name and nothing else; a region's shade takes a new
// pen colour, not a new width; objects without them are returned as they are.
TEST(WithPenAndVisible, ChangeOnlyTheirPart) {
    const Pen pen{0x00008000, 3, 2};
    EXPECT_EQ(WithPen(CurveObject{"x", Pen{}, 0, 1, 2}, pen),
              SceneObject(CurveObject{"x", pen, 0, 1, 2}));
    EXPECT_EQ(WithPen(InequalityObject{"y < x", 0x00FF9040, true, Pen{}}, pen),
              SceneObject(InequalityObject{"y < x", 0x00008000, true, pen}));
    const Pen wider{kBlue, 1, 3};
    EXPECT_EQ(WithPen(InequalityObject{"y < x", 0x00FF9040, true, Pen{}}, wider),
              SceneObject(InequalityObject{"y < x", 0x00FF9040, true, wider}));
    const SceneObject text = TextObject{{0, 0}, "t", "", kBlack};
    EXPECT_EQ(WithPen(text, pen), text);
    EXPECT_EQ(WithVisible(PolarObject{"2", 0, 1, Pen{}}, false),
              SceneObject(PolarObject{"2", 0, 1, Pen{}, false}));
    EXPECT_EQ(WithVisible(text, false), text);
}

// New curves take the first colour no shown function uses; when every colour is in use, the
// first again.
TEST(NextCurveColour, FirstColourNotShown) {
    BoardState state;
    const std::vector<Colour>& colours = CurveColours();
    EXPECT_EQ(NextCurveColour(state), colours[0]);
    state.scene.Add(CurveObject{"x", Pen{colours[0]}});
    EXPECT_EQ(NextCurveColour(state), colours[1]);
    // A hidden curve's colour is free.
    state.scene.Add(CurveObject{"x", Pen{colours[1]}, -1e308, 1e308, 0, false});
    EXPECT_EQ(NextCurveColour(state), colours[1]);
    for (Colour cr : colours)
        state.scene.Add(CurveObject{"x", Pen{cr}});
    EXPECT_EQ(NextCurveColour(state), colours[0]);
}
