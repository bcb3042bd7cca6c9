// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/region.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using namespace calquor::board;

namespace {

enum Where { In, Out, Neither }; // Neither: in no part, where a boundary has no value

struct PointCase {
    double x, y;
    Where where;
};

} // namespace

// Points at known places, inside and outside, on the boundaries, and in the part where the
// inequality does not hold (the complement).
TEST(InequalityRegion, PointsAtKnownPlaces) {
    using std::numbers::pi;
    const struct {
        const char* text;
        Inequality::Kind kind;
        std::vector<PointCase> points;
    } cases[] = {
        {"y < x^2",
         Inequality::Below,
         {{0, -1, In}, {0, 1, Out}, {2, 3.9, In}, {2, 4.1, Out}, {1, 1, Out}}},
        {"y >= sin(x)",
         Inequality::Above,
         {{0, 0, In}, {pi / 2, 0.9, Out}, {pi / 2, 1.1, In}, {-pi / 2, -1, In}}},
        {"3 > y", Inequality::Below, {{100, 2.9, In}, {-5, 3, Out}}},
        {"x^2 <= y <= x+2",
         Inequality::Between,
         {{0, 1, In}, {0, -0.5, Out}, {0, 2.5, Out}, {3, 5, Out}, {-1, 1, In}, {2, 4, In}}},
        {"x+2 > y > x^2", Inequality::Between, {{0, 1, In}, {-1, 1, Out}, {2, 4, Out}}},
        {"x^2 < y <= 4", Inequality::Between, {{0, 4, In}, {2, 4, Out}, {1, 1, Out}}},
        {"x^2+y^2 < 4", Inequality::Plane, {{1, 1, In}, {2, 0, Out}, {0, 3, Out}, {0, -1.9, In}}},
        {"x*y >= 1", Inequality::Plane, {{2, 2, In}, {-2, -2, In}, {1, -1, Out}, {1, 1, In}}},
        {"y^2 > x^3 - x", Inequality::Plane, {{0.5, 0, In}, {-0.5, 0, Out}, {2, 2, Out}}},
        {"x < 1", Inequality::Plane, {{0, 100, In}, {1, 0, Out}}},
        // Where the boundary has no value nothing is shaded, neither part.
        {"y > sqrt(x)", Inequality::Above, {{4, 3, In}, {4, 1, Out}, {-1, 5, Neither}}},
        {"ln(x*y) < 0", Inequality::Plane, {{0.5, 0.5, In}, {2, 2, Out}, {-1, 1, Neither}}},
        // Relations inside a formula belong to it; full-width text as typed.
        {"y < if(x<0, -x, x)", Inequality::Below, {{-2, 1, In}, {2, 1, In}, {2, 3, Out}}},
        {"ｙ　＞＝　ｘ", Inequality::Above, {{1, 1, In}, {1, 0, Out}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Inequality> ineq = ReadInequality(c.text);
        ASSERT_TRUE(ineq.has_value());
        EXPECT_EQ(ineq->kind, c.kind);
        for (const PointCase& p : c.points) {
            SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
            EXPECT_EQ(InsideRegion(*ineq, p.x, p.y), p.where == In);
            EXPECT_EQ(InsideRegion(*ineq, p.x, p.y, true), p.where == Out);
        }
    }
}

TEST(InequalityRegion, TextsThatStateNoInequality) {
    for (const char* text : {"y = x", "y == x", "y != x", "x < y < 2 < 3", "y <", "< 2",
                             "x < y > 2", "y < x < 2", "y < z", "", "x^2+y^2", "y <= x+)"}) {
        EXPECT_FALSE(ReadInequality(text).has_value()) << text;
    }
}

// Pixels of a view: 50 pixels a unit, the origin at pixel (100, 100) of a 200 x 200 view. The
// mask agrees with the point test at every pixel, and a pixel's centre decides.
TEST(InequalityRegion, PixelsOfAView) {
    const PixelTransform t{50, 100, 50, 100};
    const struct {
        const char* text;
        int column, row;
        bool inside;
    } cases[] = {
        {"y < x", 150, 120, true},         // (1.01, −0.41)
        {"y < x", 60, 40, false},          // (−0.79, 1.19)
        {"y < x", 100, 99, false},         // (0.01, 0.01): on the line, strict
        {"y <= x", 100, 99, true},         //  ... not strict
        {"x^2+y^2 < 1", 100, 100, true},   // the centre
        {"x^2+y^2 < 1", 149, 100, true},   // (0.99, −0.01)
        {"x^2+y^2 < 1", 151, 100, false},  // (1.03, −0.01)
        {"-1 <= y <= 1", 0, 50, true},     // y = 0.99
        {"-1 <= y <= 1", 0, 49, false},    // y = 1.01
        {"-1 <= y <= 1", 199, 150, false}, // y = −1.01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.column << ", " << c.row);
        const auto ineq = ReadInequality(c.text);
        ASSERT_TRUE(ineq.has_value());
        EXPECT_EQ(PixelInside(*ineq, t, c.column, c.row), c.inside);
        for (bool bComplement : {false, true}) {
            const std::vector<std::uint8_t> mask = RegionMask(*ineq, t, 200, 200, bComplement);
            ASSERT_EQ(mask.size(), 200u * 200u);
            EXPECT_EQ(mask[c.row * 200 + c.column] == 1, c.inside != bComplement);
            int nDisagree = 0;
            for (int r = 0; r < 200; r += 7)
                for (int col = 0; col < 200; col += 7)
                    nDisagree +=
                        (mask[r * 200 + col] == 1) != PixelInside(*ineq, t, col, r, bComplement);
            EXPECT_EQ(nDisagree, 0);
        }
    }
}

// A strict inequality's boundary is dashed; shading the part that does not hold turns it solid.
TEST(InequalityRegion, DashedBoundaries) {
    const struct {
        const char* text;
        std::vector<bool> dashed; // per boundary, lower first
    } cases[] = {
        {"y < x^2", {true}},
        {"y >= x", {false}},
        {"x^2 <= y < x+2", {false, true}},
        {"x+2 > y >= x^2", {false, true}},
        {"x^2+y^2 <= 4", {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto ineq = ReadInequality(c.text);
        ASSERT_TRUE(ineq.has_value());
        for (bool bComplement : {false, true}) {
            const std::vector<RegionBoundary> b = BoundariesOf(*ineq, bComplement);
            ASSERT_EQ(b.size(), c.dashed.size());
            for (std::size_t i = 0; i < b.size(); ++i)
                EXPECT_EQ(b[i].bDashed, c.dashed[i] != bComplement) << i;
        }
    }
    // The lower boundary of "x^2 <= y < x+2" is y = x^2.
    const auto between = ReadInequality("x^2 <= y < x+2");
    EXPECT_DOUBLE_EQ(BoundariesOf(*between)[0].f(3), 9);
    EXPECT_DOUBLE_EQ(BoundariesOf(*between)[1].f(3), 5);
}
