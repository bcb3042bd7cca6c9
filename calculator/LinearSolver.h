// SPDX-License-Identifier: GPL-3.0-or-later
// The linear-system solver on plain numbers: up to five equations in up to five unknowns.
// Gaussian elimination with partial pivoting on the equilibrated system decides whether the
// system has one solution, infinitely many or none; one solution is then refined until every
// unknown changes by less than 1e-14 relative. How many of its digits are right is estimated
// from the inverse (the condition of the system) and the rounding of the typed coefficients:
// an ill-conditioned system shows only those digits and says so.
#pragma once

#include <array>
#include <string>

namespace calquor {

inline constexpr int kMaxOrder = 5;
// A remaining coefficient (or right-hand side) of an equilibrated equation below this counts as
// 0: the equations are dependent (or contradictory) to about twelve digits.
inline constexpr double kDependent = 1e-12;
// Refinement ends when no unknown moves by more than this, relative to the largest.
inline constexpr double kRefined = 1e-14;
inline constexpr int kMaxRefinements = 4;
// The digits a solution field shows at most, and the fewest at which the window says that the
// system is close to singular.
inline constexpr int kFullDigits = 15;
inline constexpr int kWarnDigits = 12;
// "验算" accepts a solution whose sum of squared residuals stays below this.
inline constexpr double kResidualTolerance = 0.001;

using Vector5 = std::array<double, kMaxOrder>;
using Matrix5 = std::array<Vector5, kMaxOrder>;

struct LinearSystem {
    int nRows = 0; // equations
    int nCols = 0; // unknowns
    Matrix5 a{};   // a[r][c]: coefficient of unknown c in equation r (0-based)
    Vector5 b{};   // right-hand sides
};

struct LinearSolution {
    enum Kind {
        kBadOrder,       // an order the grid cannot hold
        kUnique,         // x holds the solution
        kInfinitelyMany, // consistent, but fewer independent equations than unknowns
        kNone,           // contradictory equations
    };
    Kind kind = kBadOrder;
    Vector5 x{}; // X1..X5 when unique, rounded to their reliable digits; the rest stay 0
    // The significant digits of each unknown that rounding of the coefficients and of the
    // solving cannot change (1 to kFullDigits), and the fewest of them.
    std::array<int, kMaxOrder> nDigits{};
    int nReliableDigits = kFullDigits;
    bool IsUnique() const { return kind == kUnique; }
    // True when the window should say that only nReliableDigits digits are right.
    bool IsIllConditioned() const { return IsUnique() && nReliableDigits <= kWarnDigits; }
};

// The order fields take any digits; the grid holds five.
bool IsValidOrder(int n);

LinearSolution SolveLinearSystem(const LinearSystem& sys);

// What the window says when there is no unique solution: "此方程组无解！",
// "此方程组有无穷多组解！" or the order message; null for a unique solution.
const char* SolutionMessage(const LinearSolution& sol);

// x rounded to nDigits significant digits ("-0" becomes 0).
double RoundToDigits(double x, int nDigits);

// "方程组接近奇异，结果只有前 N 位可靠" for the fewest reliable digits.
std::string IllConditionedMessage(const LinearSolution& sol);

// Sum over the equations of the squared residual, from the fifth equation down to the first.
double ResidualSquareSum(const LinearSystem& sys, const Vector5& x);
bool IsSolutionRight(const LinearSystem& sys, const Vector5& x);

} // namespace calquor
