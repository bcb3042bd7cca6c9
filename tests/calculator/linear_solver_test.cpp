// The linear solver: Gauss-Seidel where it converges, elimination where it does not.
#include "calculator/LinearSolver.h"

#include <gtest/gtest.h>

#include <cmath>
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

std::string Digits15(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

TEST(LinearSolver, DefaultSystemConvergesInEightSweeps) {
    const LinearSystem sys = DefaultSystem();
    const LinearSolution sol = SolveLinearSystem(sys);
    ASSERT_TRUE(sol.bSolved);
    EXPECT_EQ(sol.method, LinearSolution::kGaussSeidel);
    EXPECT_EQ(sol.nSweeps, 8);
    EXPECT_EQ(Digits15(sol.x[0]), "0.497931299697389");
    EXPECT_NEAR(sol.x[1], 0.1444939, 1e-7);
    EXPECT_NEAR(sol.x[2], 0.0628581, 1e-7);
    EXPECT_NEAR(sol.x[3], -0.0813176, 1e-7);
    EXPECT_EQ(sol.x[4], 0.0);
    EXPECT_TRUE(calquor::IsSolutionRight(sys, sol.x));
}

struct SystemCase {
    const char* pszName;
    LinearSystem sys;
    bool bSolved;
    LinearSolution::Method method;
    std::vector<double> x; // expected X1.. when solved
};

class LinearSystems : public ::testing::TestWithParam<SystemCase> {};

TEST_P(LinearSystems, SolveOrRefuse) {
    const SystemCase& c = GetParam();
    const LinearSolution sol = SolveLinearSystem(c.sys);
    ASSERT_EQ(sol.bSolved, c.bSolved);
    if (!c.bSolved) return;
    EXPECT_EQ(sol.method, c.method);
    for (size_t k = 0; k < calquor::kMaxOrder; ++k) {
        const double dWant = k < c.x.size() ? c.x[k] : 0.0;
        EXPECT_NEAR(sol.x[k], dWant, 1e-5) << "X" << k + 1;
        EXPECT_TRUE(std::isfinite(sol.x[k]));
    }
    EXPECT_TRUE(calquor::IsSolutionRight(c.sys, sol.x));
}

LinearSystem WithOrder(LinearSystem sys, int nRows, int nCols) {
    sys.nRows = nRows;
    sys.nCols = nCols;
    return sys;
}

const SystemCase kSystemCases[] = {
    // Two equations, three unknowns: the third is held at 0.
    {"TwoByThree",
     WithOrder(DefaultSystem(), 2, 3),
     true,
     LinearSolution::kGaussSeidel,
     {46.0 / 87, 13.0 / 87, 0.0}},
    {"MoreEquationsThanUnknowns", WithOrder(DefaultSystem(), 3, 2), false, {}, {}},
    {"OneByOne", System(1, 1, {{4}}, {2}), true, LinearSolution::kGaussSeidel, {0.5}},
    {"ZeroOnTheDiagonal",
     System(2, 2, {{0, 1}, {1, 0}}, {2, 3}),
     true,
     LinearSolution::kElimination,
     {3, 2}},
    // The sweeps overflow to infinities here.
    {"DivergingSweeps",
     System(2, 2, {{1, 2}, {3, 1}}, {1, 1}),
     true,
     LinearSolution::kElimination,
     {0.2, 0.4}},
    // The first unknown does not move in the first sweep, yet the others are far off.
    {"FalseStopOfTheFirstUnknown",
     System(2, 2, {{2, 1}, {1, 3}}, {0, 5}),
     true,
     LinearSolution::kElimination,
     {-1, 2}},
    // Converging too slowly for 999 sweeps.
    {"SweepLimit",
     System(2, 2, {{1, 0.5}, {1.99, 1}}, {1, 1}),
     true,
     LinearSolution::kElimination,
     {100, -198}},
    {"ZeroDiagonalNeedsRowExchange",
     System(3, 3, {{0, 2, 1}, {1, 1, 1}, {2, 0, 3}}, {5, 5, 11}),
     true,
     LinearSolution::kElimination,
     {1, 1, 3}},
    {"SingularInconsistent", System(2, 2, {{1, 2}, {2, 4}}, {1, 1}), false, {}, {}},
    // The sweeps settle on one of the many solutions; it satisfies the equations, so it stands.
    {"SingularConsistent",
     System(2, 2, {{1, 2}, {2, 4}}, {1, 2}),
     true,
     LinearSolution::kGaussSeidel,
     {1, 0}},
    {"SingularConsistentWithoutSweeps", System(2, 2, {{0, 0}, {1, 1}}, {0, 1}), false, {}, {}},
    {"AllZero", System(3, 3, {}, {1, 2, 3}), false, {}, {}},
    {"OrderAboveFive", WithOrder(DefaultSystem(), 6, 6), false, {}, {}},
    {"OrderZero", WithOrder(DefaultSystem(), 0, 4), false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, LinearSystems, ::testing::ValuesIn(kSystemCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(LinearSolver, StopInTheLastSweepCountsAsConverged) {
    // Converges so slowly that the stopping test is first met in sweep 999.
    const LinearSystem sys = System(2, 2, {{1, 0.5}, {1.97, 1}}, {-3, 1});
    const LinearSolution sol = SolveLinearSystem(sys);
    ASSERT_TRUE(sol.bSolved);
    EXPECT_EQ(sol.method, LinearSolution::kGaussSeidel);
    EXPECT_EQ(sol.nSweeps, calquor::kMaxSweeps);
    EXPECT_NEAR(sol.x[0], -3.5 / 0.015, 1e-3);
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
