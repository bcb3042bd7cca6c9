#include "LinearSolver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace calquor {

namespace {

bool AllFinite(const Vector5& x) {
    return std::all_of(x.begin(), x.end(), [](double d) { return std::isfinite(d); });
}

// Runs the sweeps; true when the stopping test was met within the limit.
bool GaussSeidel(const LinearSystem& sys, Vector5& x, int& nSweeps) {
    x.fill(0.0);
    for (nSweeps = 1; nSweeps <= kMaxSweeps; ++nSweeps) {
        const double dOld = x[0];
        for (int j = 0; j < sys.nRows; ++j) {
            double s = 0.0;
            for (int c = 0; c < sys.nCols; ++c)
                if (c != j) s += sys.a[j][c] * x[c];
            x[j] = (sys.b[j] - s) / sys.a[j][j];
        }
        const double dMove = std::fabs(x[0] - dOld);
        // A NaN move also ends the sweeps; the caller sees the NaN in x.
        if (!(dMove > kSweepTolerance)) return true;
    }
    nSweeps = kMaxSweeps;
    return false;
}

// The square part (the first nRows unknowns); false when it is singular.
bool Eliminate(const LinearSystem& sys, Vector5& x) {
    const int n = sys.nRows;
    Matrix5 a = sys.a;
    Vector5 b = sys.b;
    double dScale = 0.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            dScale = std::max(dScale, std::fabs(a[r][c]));
    if (!(dScale > 0.0) || !std::isfinite(dScale)) return false;
    const double dTiny = dScale * 1e-13;
    for (int k = 0; k < n; ++k) {
        int nPivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(a[r][k]) > std::fabs(a[nPivot][k])) nPivot = r;
        if (!(std::fabs(a[nPivot][k]) > dTiny)) return false;
        std::swap(a[k], a[nPivot]);
        std::swap(b[k], b[nPivot]);
        for (int r = k + 1; r < n; ++r) {
            const double m = a[r][k] / a[k][k];
            for (int c = k; c < n; ++c)
                a[r][c] -= m * a[k][c];
            b[r] -= m * b[k];
        }
    }
    x.fill(0.0);
    for (int k = n - 1; k >= 0; --k) {
        double s = b[k];
        for (int c = k + 1; c < n; ++c)
            s -= a[k][c] * x[c];
        x[k] = s / a[k][k];
    }
    return AllFinite(x);
}

} // namespace

bool IsValidOrder(int n) {
    return n >= 1 && n <= kMaxOrder;
}

LinearSolution SolveLinearSystem(const LinearSystem& sys) {
    LinearSolution sol;
    if (!IsValidOrder(sys.nRows) || !IsValidOrder(sys.nCols) || sys.nRows > sys.nCols) return sol;

    Vector5 x;
    const bool bStopped = GaussSeidel(sys, x, sol.nSweeps);
    // The stopping test watches only the first unknown, so a stop is trusted only when the
    // values are finite and actually satisfy the equations.
    if (bStopped && AllFinite(x) && IsSolutionRight(sys, x)) {
        sol.bSolved = true;
        sol.method = LinearSolution::kGaussSeidel;
        sol.x = x;
        return sol;
    }
    if (Eliminate(sys, x)) {
        sol.bSolved = true;
        sol.method = LinearSolution::kElimination;
        sol.x = x;
    }
    return sol;
}

double ResidualSquareSum(const LinearSystem& sys, const Vector5& x) {
    Vector5 residual{};
    for (int r = 0; r < std::min(sys.nRows, kMaxOrder); ++r) {
        double d = 0.0;
        for (int c = 0; c < std::min(sys.nCols, kMaxOrder); ++c)
            d += sys.a[r][c] * x[c];
        residual[r] = d - sys.b[r];
    }
    double s = 0.0;
    for (int r = kMaxOrder - 1; r >= 0; --r)
        s += residual[r] * residual[r];
    return s;
}

bool IsSolutionRight(const LinearSystem& sys, const Vector5& x) {
    return ResidualSquareSum(sys, x) < kResidualTolerance;
}

} // namespace calquor
