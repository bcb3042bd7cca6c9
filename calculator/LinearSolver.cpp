// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinearSolver.h"

#include "resources/CalcTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace calquor {

namespace {

using Wide = std::array<long double, kMaxOrder>;

constexpr double kUnitRoundoff = 1.1102230246251565e-16; // 2^-53

// The system equilibrated (each equation divided by its largest number, then each unknown's
// column by its largest coefficient, so no choice depends on units) and reduced to row echelon
// form by partial pivoting. The row steps are kept, so a residual can follow them.
class Elimination {
public:
    explicit Elimination(const LinearSystem& sys) : m_nRows(sys.nRows), m_nCols(sys.nCols) {
        for (int r = 0; r < m_nRows; ++r) {
            double dMax = std::fabs(sys.b[r]);
            for (int c = 0; c < m_nCols; ++c)
                dMax = std::max(dMax, std::fabs(sys.a[r][c]));
            m_dRowScale[r] = dMax > 0 ? dMax : 1.0;
        }
        for (int c = 0; c < m_nCols; ++c) {
            double dMax = 0;
            for (int r = 0; r < m_nRows; ++r)
                dMax = std::max(dMax, std::fabs(sys.a[r][c] / m_dRowScale[r]));
            m_dColScale[c] = dMax > 0 ? dMax : 1.0;
        }
        for (int r = 0; r < m_nRows; ++r) {
            for (int c = 0; c < m_nCols; ++c)
                m_dU[r][c] = sys.a[r][c] / m_dRowScale[r] / m_dColScale[c];
            m_dRhs[r] = sys.b[r] / m_dRowScale[r];
        }
        Reduce();
    }

    int Rank() const { return m_nRank; }
    // The equations left over beyond the rank read 0 = 0, not 0 = something.
    bool IsConsistent() const {
        for (int r = m_nRank; r < m_nRows; ++r)
            if (!(std::fabs(m_dRhs[r]) <= kDependent)) return false;
        return true;
    }

    // The unknowns for right-hand sides given in equation order; the rank must equal the
    // number of unknowns.
    Vector5 Solve(Wide rhs) const {
        for (int r = 0; r < m_nRows; ++r)
            rhs[r] /= m_dRowScale[r];
        for (int k = 0; k < m_nRank; ++k) {
            std::swap(rhs[k], rhs[m_nSwap[k]]);
            for (int r = k + 1; r < m_nRows; ++r)
                rhs[r] -= m_dFactor[k][r] * rhs[k];
        }
        Vector5 x{};
        for (int k = m_nCols - 1; k >= 0; --k) {
            long double s = rhs[k];
            for (int c = k + 1; c < m_nCols; ++c)
                s -= m_dU[k][c] * static_cast<long double>(x[c]);
            x[k] = static_cast<double>(s / m_dU[k][k]);
        }
        for (int c = 0; c < m_nCols; ++c)
            x[c] /= m_dColScale[c];
        return x;
    }

private:
    void Reduce() {
        int k = 0; // the row of the next pivot
        for (int c = 0; c < m_nCols && k < m_nRows; ++c) {
            int nPivot = k;
            for (int r = k + 1; r < m_nRows; ++r)
                if (std::fabs(m_dU[r][c]) > std::fabs(m_dU[nPivot][c])) nPivot = r;
            // No equation left that holds this unknown: it is free.
            if (!(std::fabs(m_dU[nPivot][c]) > kDependent)) continue;
            std::swap(m_dU[k], m_dU[nPivot]);
            std::swap(m_dRhs[k], m_dRhs[nPivot]);
            m_nSwap[k] = nPivot;
            for (int r = k + 1; r < m_nRows; ++r) {
                const double m = m_dU[r][c] / m_dU[k][c];
                m_dFactor[k][r] = m;
                m_dU[r][c] = 0;
                for (int j = c + 1; j < m_nCols; ++j)
                    m_dU[r][j] -= m * m_dU[k][j];
                m_dRhs[r] -= m * m_dRhs[k];
            }
            ++k;
        }
        m_nRank = k;
    }

    int m_nRows;
    int m_nCols;
    int m_nRank = 0;
    double m_dRowScale[kMaxOrder] = {};
    double m_dColScale[kMaxOrder] = {};
    Matrix5 m_dU{};
    Vector5 m_dRhs{};
    int m_nSwap[kMaxOrder] = {};
    double m_dFactor[kMaxOrder][kMaxOrder] = {};
};

// b - A x with the products summed in long double, so a correction computed from it is exact
// to the last digit of x.
Wide Residual(const LinearSystem& sys, const Vector5& x) {
    Wide r{};
    for (int i = 0; i < sys.nRows; ++i) {
        long double s = sys.b[i];
        for (int c = 0; c < sys.nCols; ++c)
            s -= static_cast<long double>(sys.a[i][c]) * x[c];
        r[i] = s;
    }
    return r;
}

// A typed coefficient that is a whole number or a short binary fraction (0.5, 0.25) is held
// exactly; any other (0.1, 1/3) is rounded to the nearest double, by up to half a unit in its
// last place.
double InputRounding(double a) {
    const double dScaled = std::ldexp(a, 30);
    const bool bExact = std::fabs(a) < 1e12 && dScaled == std::trunc(dScaled);
    return bExact ? 0.0 : std::fabs(a) * kUnitRoundoff;
}

// How far each unknown can be from the solution of the system as typed, to first order: the
// inverse (column j solves for the j-th unit right-hand side) times the rounding of the
// coefficients and right-hand sides, plus the solving itself (its residuals are summed in long
// double) and the rounding of the result.
void EstimateDigits(const LinearSystem& sys, const Elimination& elim, LinearSolution& sol) {
    Matrix5 inv{};
    for (int j = 0; j < sys.nRows; ++j) {
        Wide e{};
        e[j] = 1;
        const Vector5 col = elim.Solve(e);
        for (int i = 0; i < sys.nCols; ++i)
            inv[i][j] = col[i];
    }
    constexpr double kLongRoundoff = 5.421010862427522e-20; // 2^-64
    sol.nReliableDigits = kFullDigits;
    for (int i = 0; i < sys.nCols; ++i) {
        double dInput = 0, dSolve = 0;
        for (int j = 0; j < sys.nRows; ++j) {
            double dRow = InputRounding(sys.b[j]), dSize = std::fabs(sys.b[j]);
            for (int k = 0; k < sys.nCols; ++k) {
                dRow += InputRounding(sys.a[j][k]) * std::fabs(sol.x[k]);
                dSize += std::fabs(sys.a[j][k] * sol.x[k]);
            }
            dInput += std::fabs(inv[i][j]) * dRow;
            dSolve += std::fabs(inv[i][j]) * dSize * kLongRoundoff;
        }
        const double dError = dInput + dSolve + std::fabs(sol.x[i]) * kUnitRoundoff;
        int nDigits = kFullDigits;
        if (sol.x[i] != 0 && dError > 0)
            nDigits = static_cast<int>(std::floor(std::log10(std::fabs(sol.x[i]) / dError)));
        nDigits = std::clamp(nDigits, 1, kFullDigits);
        sol.nDigits[i] = nDigits;
        sol.nReliableDigits = std::min(sol.nReliableDigits, nDigits);
        // With all digits right the field shows 15 of the full value.
        if (nDigits < kFullDigits) sol.x[i] = RoundToDigits(sol.x[i], nDigits);
    }
}

} // namespace

bool IsValidOrder(int n) {
    return n >= 1 && n <= kMaxOrder;
}

LinearSolution SolveLinearSystem(const LinearSystem& sys) {
    LinearSolution sol;
    if (!IsValidOrder(sys.nRows) || !IsValidOrder(sys.nCols)) return sol;
    const Elimination elim(sys);
    if (!elim.IsConsistent()) {
        sol.kind = LinearSolution::kNone;
        return sol;
    }
    if (elim.Rank() < sys.nCols) {
        sol.kind = LinearSolution::kInfinitelyMany;
        return sol;
    }
    Wide b{};
    for (int r = 0; r < sys.nRows; ++r)
        b[r] = sys.b[r];
    Vector5 x = elim.Solve(b);
    for (int n = 0; n < kMaxRefinements; ++n) {
        const Vector5 d = elim.Solve(Residual(sys, x));
        bool bSettled = true;
        for (int c = 0; c < sys.nCols; ++c) {
            bSettled = bSettled && std::fabs(d[c]) <= kRefined * std::fabs(x[c]);
            x[c] += d[c];
        }
        if (bSettled) break;
    }
    for (int c = 0; c < sys.nCols; ++c) {
        if (!std::isfinite(x[c])) {
            sol.kind = LinearSolution::kNone;
            return sol;
        }
        x[c] += 0.0; // no "-0" in a field
    }
    sol.kind = LinearSolution::kUnique;
    sol.x = x;
    EstimateDigits(sys, elim, sol);
    return sol;
}

double RoundToDigits(double x, int nDigits) {
    if (x == 0 || !std::isfinite(x)) return x + 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", std::clamp(nDigits, 1, 17) - 1, x);
    return std::strtod(buf, nullptr) + 0.0;
}

std::string IllConditionedMessage(const LinearSolution& sol) {
    char buf[160];
    std::snprintf(buf, sizeof buf, texts::kIllConditioned, sol.nReliableDigits);
    return buf;
}

const char* SolutionMessage(const LinearSolution& sol) {
    switch (sol.kind) {
    case LinearSolution::kBadOrder:
        return texts::kBadOrder;
    case LinearSolution::kInfinitelyMany:
        return texts::kInfiniteSolutions;
    case LinearSolution::kNone:
        return texts::kNoSolution;
    case LinearSolution::kUnique:
        break;
    }
    return nullptr;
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
