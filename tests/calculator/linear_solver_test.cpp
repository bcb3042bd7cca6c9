// SPDX-License-Identifier: GPL-3.0-or-later
// The linear solver: one solution right to the last digit, infinitely many, none, bad orders.
#include "calculator/LinearSolver.h"
#include "resources/CalcTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using calquor::LinearSolution;
using calquor::LinearSystem;
using calquor::SolveLinearSystem;

LinearSystem DefaultSystem() {
    LinearSystem sys;
    sys.nRows = 4;
    sys.nCols = 4;
    sys.a = {{{7, 2, 1, -2, 0}, {9, 15, 3, -2, 0}, {-2, -2, 11, 5, 0}, {1, 3, 2, 13, 0}, {}}};
    sys.b = {4, 7, -1, 0, 0};
    return sys;
}

LinearSystem System(int nRows, int nCols, std::vector<std::vector<double>> a,
                    std::vector<double> b) {
    LinearSystem sys;
    sys.nRows = nRows;
    sys.nCols = nCols;
    for (size_t r = 0; r < a.size(); ++r)
        for (size_t c = 0; c < a[r].size(); ++c)
            sys.a[r][c] = a[r][c];
    for (size_t r = 0; r < b.size(); ++r)
        sys.b[r] = b[r];
    return sys;
}

LinearSystem WithOrder(LinearSystem sys, int nRows, int nCols) {
    sys.nRows = nRows;
    sys.nCols = nCols;
    return sys;
}

std::string Digits15(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// Exact determinant of an integer matrix of order n (Laplace along the first row).
std::int64_t Det(const std::vector<std::vector<std::int64_t>>& m) {
    const size_t n = m.size();
    if (n == 1) return m[0][0];
    std::int64_t d = 0;
    for (size_t j = 0; j < n; ++j) {
        std::vector<std::vector<std::int64_t>> minor;
        for (size_t r = 1; r < n; ++r) {
            std::vector<std::int64_t> row;
            for (size_t c = 0; c < n; ++c)
                if (c != j) row.push_back(m[r][c]);
            minor.push_back(row);
        }
        d += (j % 2 ? -1 : 1) * m[0][j] * Det(minor);
    }
    return d;
}

// Cramer's rule on an integer system: each unknown is a quotient of two exact integers, so
// dividing them gives the correctly rounded double.
std::vector<double> CramerSolution(const LinearSystem& sys) {
    const int n = sys.nRows;
    std::vector<std::vector<std::int64_t>> a(n, std::vector<std::int64_t>(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            a[r][c] = std::int64_t(sys.a[r][c]);
    const double dDet = double(Det(a));
    std::vector<double> x;
    for (int k = 0; k < n; ++k) {
        auto ak = a;
        for (int r = 0; r < n; ++r)
            ak[r][k] = std::int64_t(sys.b[r]);
        x.push_back(double(Det(ak)) / dDet);
    }
    return x;
}

// Every digit the window shows (15 significant) is right, not just the first seven.
TEST(LinearSolver, EveryShownDigitIsRight) {
    const std::vector<LinearSystem> systems = {
        DefaultSystem(),
        System(3, 3, {{0, 2, 1}, {1, 1, 1}, {2, 0, 3}}, {5, 5, 11}),
        // Not diagonally dominant, and ill-conditioned: sweeps would diverge or crawl.
        System(2, 2, {{1, 2}, {3, 1}}, {1, 1}),
        System(3, 3, {{10, 7, 8}, {7, 5, 6}, {8, 6, 10}}, {1, -2, 3}),
        System(5, 5,
               {{3, -1, 4, 1, -5},
                {9, 2, -6, 5, 3},
                {-5, 8, 9, -7, 9},
                {3, 2, -3, 8, 4},
                {-6, 2, 6, 4, -3}},
               {3, 1, -4, 1, 5}),
    };
    for (const LinearSystem& sys : systems) {
        const std::vector<double> want = CramerSolution(sys);
        const LinearSolution sol = SolveLinearSystem(sys);
        ASSERT_EQ(sol.kind, LinearSolution::kUnique);
        for (int k = 0; k < sys.nCols; ++k) {
            EXPECT_EQ(Digits15(sol.x[k]), Digits15(want[k])) << "X" << k + 1;
            EXPECT_NEAR(sol.x[k], want[k], 2 * std::fabs(std::nextafter(want[k], 0.0) - want[k]));
        }
        for (int k = sys.nCols; k < calquor::kMaxOrder; ++k)
            EXPECT_EQ(sol.x[k], 0.0);
        EXPECT_TRUE(calquor::IsSolutionRight(sys, sol.x));
    }
    // The default system's X1: 3129/6284, where sweeps to 1e-6 showed 0.497931299697389.
    EXPECT_EQ(Digits15(SolveLinearSystem(DefaultSystem()).x[0]), "0.497931253978358");
}

struct SystemCase {
    const char* pszName;
    LinearSystem sys;
    LinearSolution::Kind kind;
    std::vector<double> x = {}; // expected X1.. when unique
};

class LinearSystems : public ::testing::TestWithParam<SystemCase> {};

TEST_P(LinearSystems, SolveOrSay) {
    const SystemCase& c = GetParam();
    const LinearSolution sol = SolveLinearSystem(c.sys);
    ASSERT_EQ(sol.kind, c.kind);
    if (c.kind != LinearSolution::kUnique) {
        ASSERT_NE(calquor::SolutionMessage(sol), nullptr);
        return;
    }
    EXPECT_EQ(calquor::SolutionMessage(sol), nullptr);
    for (size_t k = 0; k < calquor::kMaxOrder; ++k) {
        const double dWant = k < c.x.size() ? c.x[k] : 0.0;
        EXPECT_NEAR(sol.x[k], dWant, 1e-13 * std::max(1.0, std::fabs(dWant))) << "X" << k + 1;
        if (sol.x[k] == 0) {
            EXPECT_FALSE(std::signbit(sol.x[k])) << "no -0 in a field";
        }
    }
    EXPECT_TRUE(calquor::IsSolutionRight(c.sys, sol.x));
}

const SystemCase kSystemCases[] = {
    {"OneByOne", System(1, 1, {{4}}, {2}), LinearSolution::kUnique, {0.5}},
    {"ZeroOnTheDiagonal", System(2, 2, {{0, 1}, {1, 0}}, {2, 3}), LinearSolution::kUnique, {3, 2}},
    {"SlowForSweeps",
     System(2, 2, {{1, 0.5}, {1.99, 1}}, {1, 1}),
     LinearSolution::kUnique,
     {100, -198}},
    {"SolutionZero", System(2, 2, {{-1, 1}, {1, -1.5}}, {0, 0}), LinearSolution::kUnique, {0, 0}},
    {"DecimalCoefficients",
     System(2, 2, {{0.1, 0.2}, {0.3, -0.4}}, {0.5, -0.5}),
     LinearSolution::kUnique,
     {1, 2}},
    {"WildlyDifferentScales",
     System(2, 2, {{1e-15, 1}, {2e-15, 3}}, {1, 1}),
     LinearSolution::kUnique,
     {2e15, -1}},
    // More equations than unknowns, but they agree.
    {"ConsistentOverdetermined",
     System(3, 2, {{1, 1}, {1, -1}, {2, 3}}, {3, 1, 7}),
     LinearSolution::kUnique,
     {2, 1}},
    // x + y = 1 and 2x + 2y = 2: the second says nothing new.
    {"SingularConsistent", System(2, 2, {{1, 1}, {2, 2}}, {1, 2}), LinearSolution::kInfinitelyMany},
    {"SingularConsistentDecimals", System(2, 2, {{0.1, 0.3}, {0.2, 0.6}}, {0.7, 1.4}),
     LinearSolution::kInfinitelyMany},
    {"ZeroRowConsistent", System(2, 2, {{0, 0}, {1, 1}}, {0, 1}), LinearSolution::kInfinitelyMany},
    {"UnknownThatAppearsNowhere", System(2, 2, {{1, 0}, {2, 0}}, {1, 2}),
     LinearSolution::kInfinitelyMany},
    // Two equations, three unknowns: not one solution but a line of them.
    {"TwoByThree", WithOrder(DefaultSystem(), 2, 3), LinearSolution::kInfinitelyMany},
    {"ThreeDependentOfFour", System(3, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {6, 15, 24}),
     LinearSolution::kInfinitelyMany},
    {"SingularInconsistent", System(2, 2, {{1, 2}, {2, 4}}, {1, 1}), LinearSolution::kNone},
    {"ZeroRowInconsistent", System(2, 2, {{0, 0}, {1, 1}}, {3, 1}), LinearSolution::kNone},
    {"AllZero", System(3, 3, {}, {1, 2, 3}), LinearSolution::kNone},
    {"ThreeDependentButContradictory", System(3, 3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {6, 15, 25}),
     LinearSolution::kNone},
    {"MoreEquationsThatDisagree", WithOrder(DefaultSystem(), 3, 2), LinearSolution::kNone},
    {"OrderAboveFive", WithOrder(DefaultSystem(), 6, 6), LinearSolution::kBadOrder},
    {"OrderZero", WithOrder(DefaultSystem(), 0, 4), LinearSolution::kBadOrder},
};

INSTANTIATE_TEST_SUITE_P(Table, LinearSystems, ::testing::ValuesIn(kSystemCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(LinearSolver, Messages) {
    LinearSolution sol;
    sol.kind = LinearSolution::kNone;
    EXPECT_STREQ(calquor::SolutionMessage(sol), "此方程组无解！");
    sol.kind = LinearSolution::kInfinitelyMany;
    EXPECT_STREQ(calquor::SolutionMessage(sol), "此方程组有无穷多组解！");
    sol.kind = LinearSolution::kBadOrder;
    EXPECT_STREQ(calquor::SolutionMessage(sol), calquor::texts::kBadOrder);
}

TEST(LinearSolver, OrderLimits) {
    EXPECT_FALSE(calquor::IsValidOrder(0));
    EXPECT_TRUE(calquor::IsValidOrder(1));
    EXPECT_TRUE(calquor::IsValidOrder(5));
    EXPECT_FALSE(calquor::IsValidOrder(6));
    EXPECT_FALSE(calquor::IsValidOrder(-1));
}

TEST(LinearSolver, ResidualOfTypedValues) {
    const LinearSystem sys = DefaultSystem();
    EXPECT_FALSE(calquor::IsSolutionRight(sys, {0.5, 0.14, 0.06, -0.08, 0}));
    EXPECT_TRUE(calquor::IsSolutionRight(sys, {0.4979313, 0.1444939, 0.0628581, -0.0813176, 0}));
    // Equations beyond the order do not count.
    EXPECT_DOUBLE_EQ(calquor::ResidualSquareSum(WithOrder(sys, 1, 1), {1, 0, 0, 0, 0}), 9.0);
}

} // namespace

namespace {

// Ill-conditioned systems whose coefficients the doubles cannot hold exactly (1/3, 1.0000000001)
// and whose exact solution is known: only the digits the window shows are kept, and they are
// right; the window says how many.
TEST(LinearSolver, IllConditionedShowsOnlyTheRightDigits) {
    struct Case {
        const char* pszName;
        LinearSystem sys;
        std::vector<double> want;
        int nMostDigits; // at most this many digits can be right
    };
    const auto hilbert = [](int n) {
        LinearSystem sys;
        sys.nRows = sys.nCols = n;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                sys.a[r][c] = 1.0 / (r + c + 1);
                sys.b[r] += 1.0L / (r + c + 1); // the row sums: every unknown is 1
            }
        }
        return sys;
    };
    const std::vector<Case> cases = {
        {"Hilbert4", hilbert(4), {1, 1, 1, 1}, 12},
        {"Hilbert5", hilbert(5), {1, 1, 1, 1, 1}, 11},
        {"NearlyParallel", System(2, 2, {{1, 1}, {1, 1.0000000001}}, {2, 2.0000000001}), {1, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const LinearSolution sol = SolveLinearSystem(c.sys);
        ASSERT_EQ(sol.kind, LinearSolution::kUnique);
        EXPECT_TRUE(sol.IsIllConditioned());
        EXPECT_LE(sol.nReliableDigits, c.nMostDigits);
        EXPECT_GE(sol.nReliableDigits, 3);
        for (int k = 0; k < c.sys.nCols; ++k) {
            // The value shown has nDigits significant digits, all of them right.
            EXPECT_EQ(sol.x[k], calquor::RoundToDigits(sol.x[k], sol.nDigits[k]));
            EXPECT_LE(std::fabs(sol.x[k] - c.want[k]),
                      std::pow(10.0, 1 - sol.nDigits[k]) * std::fabs(c.want[k]))
                << "X" << k + 1 << " = " << sol.x[k] << " with " << sol.nDigits[k] << " digits";
        }
        EXPECT_EQ(calquor::IllConditionedMessage(sol),
                  "方程组接近奇异，结果只有前 " + std::to_string(sol.nReliableDigits) + " 位可靠");
    }
    // Whole coefficients are held exactly: a badly conditioned integer system keeps every digit.
    const LinearSolution wilson = SolveLinearSystem(System(
        4, 4, {{10, 7, 8, 7}, {7, 5, 6, 5}, {8, 6, 10, 9}, {7, 5, 9, 10}}, {32, 23, 33, 31}));
    EXPECT_FALSE(wilson.IsIllConditioned());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(wilson.x[k], 1.0);
    // A well-conditioned decimal system is not reported.
    EXPECT_FALSE(
        SolveLinearSystem(System(2, 2, {{0.1, 0.2}, {0.3, -0.1}}, {0.5, 0.1})).IsIllConditioned());
}

} // namespace
