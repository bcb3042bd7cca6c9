// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/region.h"

#include "board/formula.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <cmath>
#include <string_view>

namespace calquor::board {

namespace {

struct Relation {
    std::size_t nAt = 0, nLen = 0;
    bool bLess = true;
    bool bStrict = true;
};

std::string Trimmed(std::string_view str) {
    const std::size_t a = str.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const std::size_t b = str.find_last_not_of(' ');
    return std::string(str.substr(a, b - a + 1));
}

bool IsY(const std::string& str) {
    return str == "y" || str == "Y";
}

// Whether a side reads as a formula of x (and pi) alone, of x and y, or not at all.
enum class Side { OfX, OfXY, Unreadable };

Side ReadSide(const std::string& str, const Parameters& parameters) {
    if (!CFormulaParser::Compile(str, NamesFor({"x"}, parameters).names).HasSyntaxFault())
        return Side::OfX;
    if (!CFormulaParser::Compile(str, NamesFor({"x", "y"}, parameters).names).HasSyntaxFault())
        return Side::OfXY;
    return Side::Unreadable;
}

// "(a)-(b)", built piece by piece.
std::string Difference(const std::string& a, const std::string& b) {
    std::string str;
    str.reserve(a.size() + b.size() + 5);
    str.append(1, '(').append(a).append(")-(").append(b).append(1, ')');
    return str;
}

bool Holds(double v, double dBound, bool bBelow, bool bStrict) {
    if (bBelow) return bStrict ? v < dBound : v <= dBound;
    return bStrict ? v > dBound : v >= dBound;
}

// Whether y lies in the region at a column whose boundaries are lo (and hi); false where a
// boundary has no value.
bool InsideAt(const Inequality& ineq, double lo, double hi, double y, bool bComplement) {
    if (std::isnan(lo) || (ineq.kind == Inequality::Between && std::isnan(hi))) return false;
    bool bHolds = false;
    switch (ineq.kind) {
    case Inequality::Below:
        bHolds = Holds(y, lo, true, ineq.bStrictLow);
        break;
    case Inequality::Above:
        bHolds = Holds(y, lo, false, ineq.bStrictLow);
        break;
    default:
        bHolds = Holds(y, lo, false, ineq.bStrictLow) && Holds(y, hi, true, ineq.bStrictHigh);
        break;
    }
    return bHolds != bComplement;
}

bool InsidePlane(const Inequality& ineq, double x, double y, bool bComplement) {
    const double v = ineq.F(x, y);
    if (std::isnan(v)) return false;
    return Holds(v, 0.0, true, ineq.bStrictLow) != bComplement;
}

} // namespace

std::optional<Inequality> ReadInequality(const std::string& strText, const Parameters& parameters) {
    const std::string str = NormalizeFormulaText(strText);
    std::vector<Relation> relations;
    int nDepth = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char ch = str[i];
        const bool bEqualFollows = i + 1 < str.size() && str[i + 1] == '=';
        if (ch == '(') ++nDepth;
        if (ch == ')') --nDepth;
        if (nDepth != 0) continue;
        if (ch == '=' || (ch == '!' && bEqualFollows)) return std::nullopt; // no inequality
        if (ch != '<' && ch != '>') continue;
        relations.push_back({i, bEqualFollows ? 2u : 1u, ch == '<', !bEqualFollows});
        if (bEqualFollows) ++i;
    }
    if (relations.empty() || relations.size() > 2) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t nFrom = 0;
    for (const Relation& r : relations) {
        parts.push_back(Trimmed(std::string_view(str).substr(nFrom, r.nAt - nFrom)));
        nFrom = r.nAt + r.nLen;
    }
    parts.push_back(Trimmed(std::string_view(str).substr(nFrom)));
    std::vector<Side> sides;
    for (const std::string& part : parts) {
        sides.push_back(IsY(part) ? Side::OfXY : ReadSide(part, parameters));
        if (sides.back() == Side::Unreadable) return std::nullopt;
    }

    Inequality ineq;
    if (relations.size() == 2) {
        // a < y < b or a > y > b: y between two functions of x.
        const Relation& r1 = relations[0];
        const Relation& r2 = relations[1];
        if (!IsY(parts[1]) || sides[0] != Side::OfX || sides[2] != Side::OfX ||
            r1.bLess != r2.bLess)
            return std::nullopt;
        ineq.kind = Inequality::Between;
        const bool bLess = r1.bLess;
        ineq.f = FormulaFunction(bLess ? parts[0] : parts[2], parameters);
        ineq.g = FormulaFunction(bLess ? parts[2] : parts[0], parameters);
        ineq.bStrictLow = bLess ? r1.bStrict : r2.bStrict;
        ineq.bStrictHigh = bLess ? r2.bStrict : r1.bStrict;
        return ineq;
    }
    const Relation& r = relations[0];
    ineq.bStrictLow = r.bStrict;
    if (IsY(parts[0]) && sides[1] == Side::OfX) {
        ineq.kind = r.bLess ? Inequality::Below : Inequality::Above;
        ineq.f = FormulaFunction(parts[1], parameters);
    } else if (IsY(parts[1]) && sides[0] == Side::OfX) {
        ineq.kind = r.bLess ? Inequality::Above : Inequality::Below;
        ineq.f = FormulaFunction(parts[0], parameters);
    } else {
        // a < b as a - b < 0, a > b as b - a < 0.
        ineq.kind = Inequality::Plane;
        ineq.F = PlaneFormula(
            r.bLess ? Difference(parts[0], parts[1]) : Difference(parts[1], parts[0]), parameters);
    }
    return ineq;
}

bool InsideRegion(const Inequality& ineq, double x, double y, bool bComplement) {
    if (ineq.kind == Inequality::Plane) return ineq.F && InsidePlane(ineq, x, y, bComplement);
    if (!ineq.f || (ineq.kind == Inequality::Between && !ineq.g)) return false;
    const double lo = ineq.f(x);
    const double hi = ineq.kind == Inequality::Between ? ineq.g(x) : NAN;
    return InsideAt(ineq, lo, hi, y, bComplement);
}

bool PixelInside(const Inequality& ineq, const PixelTransform& t, int nColumn, int nRow,
                 bool bComplement) {
    return InsideRegion(ineq, t.WorldX(nColumn + 0.5), t.WorldY(nRow + 0.5), bComplement);
}

std::vector<std::uint8_t> RegionMask(const Inequality& ineq, const PixelTransform& t, int nWidth,
                                     int nHeight, bool bComplement) {
    if (nWidth <= 0 || nHeight <= 0) return {};
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(nWidth) * nHeight, 0);
    const bool bPlane = ineq.kind == Inequality::Plane;
    if (bPlane ? !ineq.F : (!ineq.f || (ineq.kind == Inequality::Between && !ineq.g))) return mask;
    std::vector<double> rows(nHeight);
    for (int r = 0; r < nHeight; ++r)
        rows[r] = t.WorldY(r + 0.5);
    for (int c = 0; c < nWidth; ++c) {
        const double x = t.WorldX(c + 0.5);
        const double lo = bPlane ? NAN : ineq.f(x);
        const double hi = ineq.kind == Inequality::Between ? ineq.g(x) : NAN;
        for (int r = 0; r < nHeight; ++r) {
            const bool bIn = bPlane ? InsidePlane(ineq, x, rows[r], bComplement)
                                    : InsideAt(ineq, lo, hi, rows[r], bComplement);
            mask[static_cast<std::size_t>(r) * nWidth + c] = bIn ? 1 : 0;
        }
    }
    return mask;
}

std::vector<RegionBoundary> BoundariesOf(const Inequality& ineq, bool bComplement) {
    // A strict inequality does not hold on its boundary, the part where it does not hold does.
    const auto dashed = [bComplement](bool bStrict) { return bStrict != bComplement; };
    std::vector<RegionBoundary> out;
    switch (ineq.kind) {
    case Inequality::Plane:
        out.push_back({{}, ineq.F, dashed(ineq.bStrictLow)});
        break;
    case Inequality::Between:
        out.push_back({ineq.f, {}, dashed(ineq.bStrictLow)});
        out.push_back({ineq.g, {}, dashed(ineq.bStrictHigh)});
        break;
    default:
        out.push_back({ineq.f, {}, dashed(ineq.bStrictLow)});
        break;
    }
    return out;
}

} // namespace calquor::board
