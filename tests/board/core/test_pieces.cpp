// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of the pieces of piecewise functions: found where the graph jumps or stops, at the
// number the formula names, filled where the piece holds its end and open where not.
#include "board/formula.h"
#include "board/pieces.h"
#include "board/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace calquor::board;

namespace {

std::vector<PieceEnd> EndsOf(const std::string& strFormula, const Mapping& map = {1.0, 0, 0}) {
    const PixelTransform t = TransformOf(map);
    const Function f = FormulaFunction(strFormula);
    return PieceEnds(f, PlotFunction(f, -1e308, 1e308, t, 706, 442), t, 706, 442);
}

} // namespace

TEST(Pieces, PiecewiseFormulas) {
    for (const char* psz :
         {"if(x<1, x^2, 3-x)", "(x>2)*3", "x*(x>=0)", "sgn(x) or x", "x == 1", "if(x, 1, 2)"})
        EXPECT_TRUE(IsPiecewiseFormula(psz)) << psz;
    for (const char* psz : {"x*x-2", "1/x", "sgn(x)", "round(x)", "x <", "a*x"})
        EXPECT_FALSE(IsPiecewiseFormula(psz)) << psz;
    EXPECT_TRUE(IsPiecewiseFormula("if(x < a, 1, 2)", {{"a", 1}}));
}

TEST(Pieces, EndsFilledAndOpen) {
    const double kPi = std::numbers::pi;
    const struct {
        const char* pszFormula;
        std::vector<PieceEnd> expected; // in the order found: left to right, lower piece first
    } cases[] = {
        {"if(x<1, x^2, 3-x)", {{1, 1, false}, {1, 2, true}}},
        {"if(x<=1, x^2, 3-x)", {{1, 1, true}, {1, 2, false}}},
        {"(x>2)*3", {{2, 0, true}, {2, 3, false}}},
        {"if(x>=0.5, x, 0/0)", {{0.5, 0.5, true}}},
        {"if(x>0.5, x, 0/0)", {{0.5, 0.5, false}}},
        {"if(x<pi, 1, -1)", {{kPi, 1, false}, {kPi, -1, true}}},
        {"if(x<-1, -2, if(x<1, 0, 2))",
         {{-1, -2, false}, {-1, 0, true}, {1, 0, false}, {1, 2, true}}},
        // A piece of one point: the curve passing it open, the point filled; alone, filled.
        {"x == 1", {{1, 0, false}, {1, 1, true}}},
        {"if(x==1, 5, x)", {{1, 1, false}, {1, 5, true}}},
        {"if(x!=2, x^2, 0)", {{2, 4, false}, {2, 0, true}}},
        {"x^2+(x==0.25)", {{0.25, 0.0625, false}, {0.25, 1.0625, true}}},
        {"if(x==-3, 1, 0/0)", {{-3, 1, true}}},
        // Pieces that meet leave no ends; neither does a function that only jumps.
        {"if(x<1, x, 2-x)", {}},
        {"x*x-2", {}},
    };
    for (const auto& c : cases) {
        const std::vector<PieceEnd> ends = EndsOf(c.pszFormula);
        ASSERT_EQ(ends.size(), c.expected.size()) << c.pszFormula;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_EQ(ends[i].x, c.expected[i].x) << c.pszFormula << " end " << i;
            EXPECT_NEAR(ends[i].y, c.expected[i].y, 1e-9) << c.pszFormula << " end " << i;
            EXPECT_EQ(ends[i].bFilled, c.expected[i].bFilled) << c.pszFormula << " end " << i;
        }
    }
}

// The ends are found in any view where they are seen: zoomed in on the switch and panned.
TEST(Pieces, EndsInOtherViews) {
    const struct {
        const char* pszFormula;
        Mapping map;
    } cases[] = {
        {"if(x<1, x^2, x^2+0.001)", {0.0002, 5000, 5002.5}},
        {"if(x<1, x^2, 3-x)", {10, 0.1, 0}},
    };
    for (const auto& [pszFormula, map] : cases) {
        const std::vector<PieceEnd> ends = EndsOf(pszFormula, map);
        ASSERT_EQ(ends.size(), 2u) << map.dZoom;
        EXPECT_EQ(ends[0].x, 1.0);
        EXPECT_FALSE(ends[0].bFilled);
        EXPECT_TRUE(ends[1].bFilled);
    }
}
