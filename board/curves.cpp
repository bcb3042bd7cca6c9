// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/curves.h"

#include "board/formula.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace calquor::board {

namespace {

// Coordinates farther than this outside the view are held here, as for y = f(x).
constexpr double kFar = 1.0e7;
// Polylines end this far beyond the view's edges.
constexpr double kBeyond = 2.0;
// Steps of t on the first pass, and the depth of halving after it.
constexpr int kFirstSteps = 1024;
constexpr int kMaxDepth = 50;
// Evaluations of x(t) and y(t) at most for one curve.
constexpr long kBudget = 400000;

std::shared_ptr<const CFormulaParser::Program> Read(const std::string& strFormula,
                                                    const std::vector<std::string_view>& names) {
    return std::make_shared<const CFormulaParser::Program>(
        CFormulaParser::Compile(NormalizeFormulaText(strFormula), names));
}

double Dist(const PixelPoint& a, const PixelPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double SegmentDist(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    const double s = d2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / d2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

// The pieces of a polyline inside the view widened by kBeyond (Liang-Barsky on each segment).
void ClipToView(const Polyline& line, double dWidth, double dHeight, std::vector<Polyline>& out) {
    const double lo[2] = {-kBeyond, -kBeyond};
    const double hi[2] = {dWidth + kBeyond, dHeight + kBeyond};
    Polyline piece;
    auto flush = [&] {
        if (piece.size() >= 2) out.push_back(std::move(piece));
        piece.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const PixelPoint p = line[i];
        const PixelPoint q = line[i + 1];
        const double pc[2] = {p.x, p.y};
        const double d[2] = {q.x - p.x, q.y - p.y};
        double t0 = 0, t1 = 1;
        for (int k = 0; k < 2 && t0 <= t1; ++k) {
            if (d[k] == 0) {
                if (pc[k] < lo[k] || pc[k] > hi[k]) t0 = 2;
                continue;
            }
            const double ta = (lo[k] - pc[k]) / d[k];
            const double tb = (hi[k] - pc[k]) / d[k];
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
        }
        if (t0 > t1) {
            flush();
            continue;
        }
        auto at = [&](double s) {
            if (s <= 0) return p;
            if (s >= 1) return q;
            return PixelPoint{p.x + d[0] * s, p.y + d[1] * s};
        };
        const PixelPoint c0 = at(t0);
        if (piece.empty() || !(piece.back() == c0)) {
            flush();
            piece.push_back(c0);
        }
        piece.push_back(at(t1));
        if (t1 < 1) flush();
    }
    flush();
}

// Parametric curves ---------------------------------------------------------------------------

struct CurveSample {
    double t = 0;
    PixelPoint p;
    bool has = false;
};

class Tracer {
public:
    Tracer(const Function& fx, const Function& fy, const PixelTransform& t, double dWidth,
           double dHeight, double dTolerance, double dNarrowest)
        : m_fx(fx), m_fy(fy), m_t(t), m_dWidth(dWidth), m_dHeight(dHeight),
          m_dTolerance(dTolerance), m_dNarrowest(dNarrowest) {}

    CurveSample At(double t) {
        --m_nBudget;
        const double x = m_fx(t);
        const double y = m_fy(t);
        CurveSample s{t, {}, false};
        if (!std::isfinite(x) || !std::isfinite(y)) return s;
        const double u = m_t.PixelX(x);
        const double v = m_t.PixelY(y);
        if (std::isnan(u) || std::isnan(v)) return s;
        s.p = {std::clamp(u, -kFar, m_dWidth + kFar), std::clamp(v, -kFar, m_dHeight + kFar)};
        s.has = true;
        return s;
    }

    void Start(const CurveSample& s) {
        if (s.has) m_line.push_back(s.p);
    }

    void Step(const CurveSample& a, const CurveSample& b, int nDepth) {
        if (!a.has && !b.has) return Break();
        if (!a.has) {
            const CurveSample e = Edge(b, a);
            Break();
            m_line.push_back(e.p);
            return Joined(e, b, nDepth);
        }
        if (!b.has) {
            const CurveSample e = Edge(a, b);
            Joined(a, e, nDepth);
            return Break();
        }
        Joined(a, b, nDepth);
    }

    std::vector<Polyline> Finish() {
        Break();
        return std::move(m_lines);
    }

private:
    void Break() {
        if (!m_line.empty()) m_lines.push_back(std::move(m_line));
        m_line.clear();
    }

    // The last sample with a value going from a toward n, by halving t.
    CurveSample Edge(CurveSample a, CurveSample n) {
        for (int i = 0; i < kMaxDepth && std::fabs(n.t - a.t) > m_dNarrowest; ++i) {
            const double m = 0.5 * (a.t + n.t);
            if (!(m != a.t && m != n.t)) break;
            const CurveSample s = At(m);
            (s.has ? a : n) = s;
        }
        return a;
    }

    // Wholly beyond one edge of the view: never seen.
    int Outside(const PixelPoint& p) const {
        return (p.x < -kBeyond ? 1 : 0) | (p.x > m_dWidth + kBeyond ? 2 : 0) |
               (p.y < -kBeyond ? 4 : 0) | (p.y > m_dHeight + kBeyond ? 8 : 0);
    }

    bool NearChord(const CurveSample& a, const CurveSample& b, const CurveSample& s) const {
        return s.has && SegmentDist(s.p, a.p, b.p) <= m_dTolerance;
    }

    void Joined(const CurveSample& a, const CurveSample& b, int nDepth) {
        const double m = 0.5 * (a.t + b.t);
        if (std::fabs(b.t - a.t) < m_dNarrowest || nDepth >= kMaxDepth || !(m != a.t && m != b.t) ||
            m_nBudget <= 0) {
            // Nothing more to learn: joined when close, a jump otherwise.
            if (Dist(a.p, b.p) <= m_dTolerance || m_nBudget <= 0) {
                m_line.push_back(b.p);
            } else {
                Break();
                m_line.push_back(b.p);
            }
            return;
        }
        const CurveSample s = At(m);
        if (!s.has) {
            Step(a, s, nDepth + 1);
            return Step(s, b, nDepth + 1);
        }
        if ((Outside(a.p) & Outside(s.p) & Outside(b.p)) != 0) {
            m_line.push_back(b.p);
            return;
        }
        // The quarters too: a loop can pass through the chord's midpoint.
        if (NearChord(a, b, s) && NearChord(a, b, At(0.5 * (a.t + m))) &&
            NearChord(a, b, At(0.5 * (m + b.t)))) {
            m_line.push_back(b.p);
            return;
        }
        Joined(a, s, nDepth + 1);
        Joined(s, b, nDepth + 1);
    }

    const Function& m_fx;
    const Function& m_fy;
    const PixelTransform& m_t;
    double m_dWidth, m_dHeight, m_dTolerance, m_dNarrowest;
    long m_nBudget = kBudget;
    Polyline m_line;
    std::vector<Polyline> m_lines;
};

bool UsableView(const PixelTransform& t, double dWidth, double dHeight, double dTolerance) {
    return dWidth > 0 && dHeight > 0 && dTolerance > 0 && t.dScaleX != 0 && t.dScaleY != 0 &&
           std::isfinite(t.dScaleX) && std::isfinite(t.dScaleY) && std::isfinite(t.dOffsetX) &&
           std::isfinite(t.dOffsetY);
}

// Implicit curves ------------------------------------------------------------------------------

class ImplicitTracer {
public:
    ImplicitTracer(const PlaneFunction& F, const PixelTransform& t, double dWidth, double dHeight,
                   double dTolerance)
        : m_F(F), m_t(t), m_dWidth(dWidth), m_dHeight(dHeight), m_dTolerance(dTolerance),
          m_nx(static_cast<int>(std::ceil((dWidth + 2 * kImplicitCell) / kImplicitCell))),
          m_ny(static_cast<int>(std::ceil((dHeight + 2 * kImplicitCell) / kImplicitCell))) {}

    std::vector<Polyline> Trace() {
        SampleNodes();
        m_edgePoint.assign(2 * static_cast<size_t>(m_nx + 1) * (m_ny + 1), -1);
        m_links.clear();
        for (int j = 0; j < m_ny; ++j)
            for (int i = 0; i < m_nx; ++i)
                MarchCell(i, j);
        JoinAtCusps();
        return Chain();
    }

private:
    // Node (i, j) in device pixels.
    PixelPoint Node(int i, int j) const {
        return {-kImplicitCell + i * kImplicitCell, -kImplicitCell + j * kImplicitCell};
    }
    double Value(const PixelPoint& p) const { return m_F(m_t.WorldX(p.x), m_t.WorldY(p.y)); }
    double& NodeValue(int i, int j) { return m_nodes[static_cast<size_t>(j) * (m_nx + 1) + i]; }

    void SampleNodes() {
        m_nodes.assign(static_cast<size_t>(m_nx + 1) * (m_ny + 1), NAN);
        for (int j = 0; j <= m_ny; ++j)
            for (int i = 0; i <= m_nx; ++i)
                NodeValue(i, j) = Value(Node(i, j));
    }

    // The crossing on the edge from node a to node b (values fa, fb of opposite signs), found by
    // halving; -1 where the sign changes at a pole or a gap of F.
    int Crossing(size_t nEdge, PixelPoint a, PixelPoint b, double fa, double fb) {
        if (m_edgePoint[nEdge] != -1) return m_edgePoint[nEdge];
        const bool bNegA = fa < 0;
        PixelPoint lo = a, hi = b;
        for (int k = 0; k < 40 && Dist(lo, hi) > 1e-4; ++k) {
            const PixelPoint m{0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y)};
            const double fm = Value(m);
            if (std::isnan(fm)) {
                m_edgePoint[nEdge] = -2;
                return -2;
            }
            if (fm == 0) {
                lo = hi = m;
                break;
            }
            ((fm < 0) == bNegA ? lo : hi) = m;
        }
        const PixelPoint p{0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y)};
        const double fp = Value(p);
        // At a root F is far smaller than at the nodes; across a pole it is far larger.
        if (!(std::fabs(fp) <= std::max(std::fabs(fa), std::fabs(fb)))) {
            m_edgePoint[nEdge] = -2;
            return -2;
        }
        m_points.push_back(p);
        m_links.push_back({-1, -1});
        m_edgePoint[nEdge] = static_cast<int>(m_points.size()) - 1;
        return m_edgePoint[nEdge];
    }

    void Link(int p, int q) {
        if (p < 0 || q < 0 || p == q) return;
        auto add = [&](int from, int to) {
            auto& l = m_links[from];
            (l[0] == -1 ? l[0] : l[1]) = to;
        };
        add(p, q);
        add(q, p);
    }

    void MarchCell(int i, int j) {
        // Corners: 0 top left, 1 top right, 2 bottom right, 3 bottom left; edge k joins corner
        // k and corner k + 1 (mod 4).
        const std::array<std::pair<int, int>, 4> corner = {
            {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
        std::array<double, 4> f{};
        for (int k = 0; k < 4; ++k) {
            f[k] = NodeValue(corner[k].first, corner[k].second);
            if (std::isnan(f[k])) return;
        }
        auto edgeId = [&](int k) -> size_t {
            const size_t nRow = static_cast<size_t>(m_nx + 1);
            switch (k) {
            case 0: // top: horizontal edge from (i, j)
                return 2 * (j * nRow + i);
            case 1: // right: vertical edge from (i + 1, j)
                return 2 * (j * nRow + i + 1) + 1;
            case 2: // bottom: horizontal edge from (i, j + 1)
                return 2 * ((j + 1) * nRow + i);
            default: // left: vertical edge from (i, j)
                return 2 * (j * nRow + i) + 1;
            }
        };
        std::array<int, 4> cross{-1, -1, -1, -1};
        int nCrossings = 0;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            if ((f[k] < 0) == (f[n] < 0)) continue;
            ++nCrossings;
            cross[k] = Crossing(edgeId(k), Node(corner[k].first, corner[k].second),
                                Node(corner[n].first, corner[n].second), f[k], f[n]);
        }
        if (nCrossings == 2) {
            int p = -1, q = -1;
            for (int k = 0; k < 4; ++k) {
                if ((f[k] < 0) == (f[(k + 1) % 4] < 0)) continue;
                (p == -1 ? p : q) = cross[k];
            }
            Link(p, q);
        } else if (nCrossings == 4) {
            // A saddle: the centre tells whether corners 0 and 2 are joined through the cell.
            const PixelPoint c = {Node(i, j).x + 0.5 * kImplicitCell,
                                  Node(i, j).y + 0.5 * kImplicitCell};
            const double fc = Value(c);
            if (std::isnan(fc)) return;
            if ((fc < 0) == (f[0] < 0)) {
                Link(cross[0], cross[1]); // around corner 1
                Link(cross[2], cross[3]); // around corner 3
            } else {
                Link(cross[3], cross[0]); // around corner 0
                Link(cross[1], cross[2]); // around corner 2
            }
        }
    }

    // The point of the curve nearest to p along F's gradient (Newton's steps); none where the
    // gradient vanishes or the steps wander off. Near a point where branches cross (the
    // lemniscate's and the folium's origin) the steps only halve the distance, hence many.
    std::optional<PixelPoint> Project(PixelPoint p) const {
        const PixelPoint start = p;
        const double h = 1e-3; // device pixels
        for (int k = 0; k < 40; ++k) {
            const double f = Value(p);
            if (!std::isfinite(f)) return std::nullopt;
            const double gx = (Value({p.x + h, p.y}) - Value({p.x - h, p.y})) / (2 * h);
            const double gy = (Value({p.x, p.y + h}) - Value({p.x, p.y - h})) / (2 * h);
            const double g2 = gx * gx + gy * gy;
            if (!(g2 > 0) || !std::isfinite(g2)) return std::nullopt;
            const PixelPoint step{f * gx / g2, f * gy / g2};
            p = {p.x - step.x, p.y - step.y};
            if (Dist(p, start) > kImplicitCell) return std::nullopt;
            if (std::hypot(step.x, step.y) < 1e-4) return p;
        }
        return std::nullopt;
    }

    // Points between a and b projected onto the curve until each chord lies within the
    // tolerance of it.
    void Refine(const PixelPoint& a, const PixelPoint& b, int nDepth, Polyline& line) const {
        if (nDepth < 12 && Dist(a, b) > 0.5 * m_dTolerance) {
            const std::optional<PixelPoint> m = Project({0.5 * (a.x + b.x), 0.5 * (a.y + b.y)});
            if (m && SegmentDist(*m, a, b) > 0.25 * m_dTolerance) {
                Refine(a, *m, nDepth + 1, line);
                Refine(*m, b, nDepth + 1, line);
                return;
            }
        }
        line.push_back(b);
    }

    // At a cusp (y² = x³ at the origin) F keeps its sign around the tip, so the two branches end
    // short of it, a cell apart. Two such ends inside the view are joined where a point of the
    // curve lies between them; the line then runs through the tip.
    void JoinAtCusps() {
        std::vector<int> ends;
        for (size_t n = 0; n < m_points.size(); ++n) {
            const PixelPoint& p = m_points[n];
            if ((m_links[n][0] == -1) != (m_links[n][1] == -1) && p.x >= 0 && p.x <= m_dWidth &&
                p.y >= 0 && p.y <= m_dHeight)
                ends.push_back(static_cast<int>(n));
        }
        const double dReach = 2 * kImplicitCell;
        for (size_t a = 0; a < ends.size(); ++a) {
            int nBest = -1;
            double dBest = dReach;
            for (size_t b = a + 1; b < ends.size(); ++b) {
                const double d = Dist(m_points[ends[a]], m_points[ends[b]]);
                if (ends[b] >= 0 && ends[a] >= 0 && d <= dBest) {
                    dBest = d;
                    nBest = static_cast<int>(b);
                }
            }
            if (nBest < 0) continue;
            const PixelPoint& p = m_points[ends[a]];
            const PixelPoint& q = m_points[ends[nBest]];
            if (!Project({0.5 * (p.x + q.x), 0.5 * (p.y + q.y)})) continue;
            Link(ends[a], ends[nBest]);
            ends[a] = ends[nBest] = -1;
        }
    }

    void Walk(int nStart, std::vector<char>& seen, std::vector<Polyline>& out) const {
        Polyline line{m_points[nStart]};
        seen[nStart] = 1;
        int nPrev = -1, nCur = nStart;
        for (;;) {
            const auto& l = m_links[nCur];
            const int nNext = l[0] != -1 && l[0] != nPrev ? l[0] : (l[1] != nPrev ? l[1] : -1);
            if (nNext == -1) break;
            Refine(m_points[nCur], m_points[nNext], 0, line);
            if (seen[nNext]) break; // the loop is closed
            seen[nNext] = 1;
            nPrev = nCur;
            nCur = nNext;
        }
        if (line.size() >= 2) out.push_back(std::move(line));
    }

    std::vector<Polyline> Chain() const {
        std::vector<Polyline> out;
        std::vector<char> seen(m_points.size(), 0);
        // Open pieces from their ends first, then the closed loops.
        for (size_t n = 0; n < m_points.size(); ++n)
            if (!seen[n] && (m_links[n][0] == -1) != (m_links[n][1] == -1))
                Walk(static_cast<int>(n), seen, out);
        for (size_t n = 0; n < m_points.size(); ++n)
            if (!seen[n] && m_links[n][0] != -1) Walk(static_cast<int>(n), seen, out);
        return out;
    }

    const PlaneFunction& m_F;
    const PixelTransform& m_t;
    double m_dWidth, m_dHeight;
    double m_dTolerance;
    int m_nx, m_ny; // cells
    std::vector<double> m_nodes;
    std::vector<int> m_edgePoint; // per edge: its crossing's index, -1 not yet, -2 none
    std::vector<PixelPoint> m_points;
    std::vector<std::array<int, 2>> m_links;
};

} // namespace

Function FormulaOf(std::string strFormula, std::string_view strVariable,
                   const Parameters& parameters) {
    if (!parameters.empty()) {
        auto f = VariablesFormula(strFormula, {strVariable}, parameters);
        return [f = std::move(f)](double t) { return f(t, 0.0); };
    }
    auto pProgram = Read(strFormula, {strVariable, "pi"});
    return [pProgram](double t) {
        const double adValues[] = {t, kPi};
        int bError = 0;
        ScopedRadians radians;
        const double dValue = pProgram->Run(adValues, bError);
        return bError == 0 && std::isfinite(dValue) ? dValue : NAN;
    };
}

PlaneFunction PlaneFormula(std::string strFormula, const Parameters& parameters) {
    if (!parameters.empty()) return VariablesFormula(strFormula, kPlaneVariables, parameters);
    auto pProgram = Read(strFormula, {"x", "y", "pi"});
    return [pProgram](double x, double y) {
        const double adValues[] = {x, y, kPi};
        int bError = 0;
        ScopedRadians radians;
        const double dValue = pProgram->Run(adValues, bError);
        return bError == 0 && std::isfinite(dValue) ? dValue : NAN;
    };
}

std::optional<std::string> ImplicitText(const std::string& strEquation) {
    const std::string str = NormalizeFormulaText(strEquation);
    std::size_t nAt = std::string::npos;
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] != '=') continue;
        const bool bPartOfRelation =
            (i > 0 && std::string_view("<>=!").find(str[i - 1]) != std::string_view::npos) ||
            (i + 1 < str.size() && str[i + 1] == '=');
        if (bPartOfRelation) continue;
        if (nAt != std::string::npos) return std::nullopt;
        nAt = i;
    }
    if (nAt == std::string::npos) return str;
    std::string strDifference;
    strDifference.reserve(str.size() + 4);
    strDifference.append(1, '(').append(str, 0, nAt).append(")-(");
    strDifference.append(str, nAt + 1, std::string::npos).append(1, ')');
    return strDifference;
}

PlaneFunction ImplicitFormula(const std::string& strEquation, const Parameters& parameters) {
    std::optional<std::string> str = ImplicitText(strEquation);
    if (!str) return {};
    return PlaneFormula(std::move(*str), parameters);
}

std::string PolarText(std::string_view strFormula) {
    static constexpr std::string_view kTheta = "\xCE\xB8"; // θ
    std::string str;
    str.reserve(strFormula.size());
    for (std::size_t i = 0; i < strFormula.size();) {
        if (strFormula.substr(i, kTheta.size()) == kTheta) {
            str += 't';
            i += kTheta.size();
        } else {
            str += strFormula[i++];
        }
    }
    return str;
}

std::vector<Polyline> PlotParametric(const Function& fx, const Function& fy, double dFrom,
                                     double dTo, const PixelTransform& t, double dWidth,
                                     double dHeight, double dTolerance) {
    if (!fx || !fy || !UsableView(t, dWidth, dHeight, dTolerance)) return {};
    if (!std::isfinite(dFrom) || !std::isfinite(dTo) || dFrom == dTo) return {};
    if (dFrom > dTo) std::swap(dFrom, dTo);
    const double dNarrowest = (dTo - dFrom) * 1e-12;
    Tracer tracer(fx, fy, t, dWidth, dHeight, dTolerance, dNarrowest);
    CurveSample a = tracer.At(dFrom);
    tracer.Start(a);
    for (int i = 1; i <= kFirstSteps; ++i) {
        const double s = i == kFirstSteps ? dTo : dFrom + (dTo - dFrom) * i / kFirstSteps;
        const CurveSample b = tracer.At(s);
        tracer.Step(a, b, 0);
        a = b;
    }
    std::vector<Polyline> out;
    for (const Polyline& line : tracer.Finish())
        ClipToView(line, dWidth, dHeight, out);
    return out;
}

std::vector<Polyline> PlotPolar(const Function& r, double dFrom, double dTo,
                                const PixelTransform& t, double dWidth, double dHeight,
                                double dTolerance) {
    if (!r) return {};
    const Function fx = [&r](double th) { return r(th) * std::cos(th); };
    const Function fy = [&r](double th) { return r(th) * std::sin(th); };
    return PlotParametric(fx, fy, dFrom, dTo, t, dWidth, dHeight, dTolerance);
}

std::vector<Polyline> PlotImplicit(const PlaneFunction& F, const PixelTransform& t, double dWidth,
                                   double dHeight, double dTolerance) {
    if (!F || !UsableView(t, dWidth, dHeight, dTolerance)) return {};
    if (dWidth > 1e5 || dHeight > 1e5) return {};
    ImplicitTracer tracer(F, t, dWidth, dHeight, dTolerance);
    std::vector<Polyline> out;
    for (const Polyline& line : tracer.Trace())
        ClipToView(line, dWidth, dHeight, out);
    return out;
}

} // namespace calquor::board
