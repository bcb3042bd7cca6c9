// The linear-system solver on plain numbers: up to five equations in up to five unknowns.
// Gauss-Seidel sweeps from a zero start first (what the window has always shown where they
// converge), Gaussian elimination with partial pivoting where they do not.
#pragma once

#include <array>

namespace calquor {

inline constexpr int kMaxOrder = 5;
// Sweeps stop when the first unknown moves by no more than this.
inline constexpr double kSweepTolerance = 1e-6;
inline constexpr int kMaxSweeps = 999;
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
    enum Method { kNone, kGaussSeidel, kElimination };
    bool bSolved = false;
    Vector5 x{};     // X1..X5; unknowns beyond the order stay 0
    int nSweeps = 0; // Gauss-Seidel sweeps run
    Method method = kNone;
};

// The order fields take any digits; the grid holds five.
bool IsValidOrder(int n);

// Orders must be valid. No solution when there are more equations than unknowns or the system
// has no unique solution. With more unknowns than equations, those beyond the number of
// equations are held at 0 and the square part is solved.
LinearSolution SolveLinearSystem(const LinearSystem& sys);

// Sum over the equations of the squared residual, from the fifth equation down to the first.
double ResidualSquareSum(const LinearSystem& sys, const Vector5& x);
bool IsSolutionRight(const LinearSystem& sys, const Vector5& x);

} // namespace calquor
