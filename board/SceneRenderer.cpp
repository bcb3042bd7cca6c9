// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/SceneRenderer.h"

#include "board/analysis.h"
#include "board/appearance.h"
#include "board/calculus.h"
#include "board/curves.h"
#include "board/formula.h"
#include "board/pieces.h"
#include "board/plot.h"
#include "board/region.h"
#include "platform/Platform.h"
#include "tools/figures.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QStaticText>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

namespace calquor::board {

namespace {

// Where in its board pixel a world point is drawn.
constexpr double kPixelCentre = 0.5;

QColor ColorOf(Colour cr) {
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

// On/off runs of the styled pens, in pen widths: the board's dash, dot and dash-dot.
QPen PenOf(const Pen& pen, double dWidth) {
    QPen qpen(ColorOf(pen.cr), dWidth);
    qpen.setJoinStyle(Qt::RoundJoin);
    switch (pen.nStyle) {
    case 1:
        qpen.setDashPattern({18, 6});
        break;
    case 2:
        qpen.setDashPattern({3, 3});
        break;
    case 3:
        qpen.setDashPattern({9, 6, 3, 6});
        break;
    default:
        qpen.setCapStyle(Qt::RoundCap);
        return qpen;
    }
    qpen.setCapStyle(Qt::FlatCap);
    return qpen;
}

// A pen width of 0 draws one pixel, as on the board.
double WidthOf(int nWidth) {
    return std::max(1, nWidth);
}

// The board's own font for labels: its face at 12 board pixels, smooth at any scale.
QFont BoardFont() {
    static const QFont s_font = [] {
        QFont font(platform::MapFontFamily(QStringLiteral("宋体")));
        font.setPixelSize(12);
        return font;
    }();
    return s_font;
}

// A font of a text object in board pixels: a size in points is taken at the screen's 96 dots
// per inch, the board's own resolution, whatever the device painted.
QFont TextFont(const std::string& strFont) {
    QFont font = BoardFont();
    if (!strFont.empty()) {
        QFont chosen;
        if (chosen.fromString(QString::fromStdString(strFont))) font = chosen;
    }
    if (font.pixelSize() <= 0) {
        const double dPoints = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
        font.setPixelSize(std::max(1, int(std::lround(dPoints * 96.0 / 72.0))));
    }
    return font;
}

// Decoded pictures, kept while their bytes live: a frame of a pan decodes nothing.
QImage DecodedPicture(const std::shared_ptr<const std::string>& pPng) {
    struct Entry {
        std::weak_ptr<const std::string> pBytes;
        QImage img;
    };
    static std::mutex s_mutex;
    static std::map<const std::string*, Entry> s_cache;
    const std::lock_guard<std::mutex> lock(s_mutex);
    std::erase_if(s_cache, [](const auto& item) { return item.second.pBytes.expired(); });
    const auto it = s_cache.find(pPng.get());
    if (it != s_cache.end()) return it->second.img;
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(pPng->data()), qsizetype(pPng->size()), "PNG");
    s_cache[pPng.get()] = Entry{pPng, img};
    return img;
}

// The lines of curves plotted lately, by everything that decides them: the formulas, the
// parameters' values, the stretch of x, the view's transform and size. A painting that plots a
// curve again for the same view (another object added, a colour changed, undo, a repaint) takes
// them from here; any change to what decides them is another key, so a line is never stale.
struct CurveKey {
    std::string strFormula, strTo; // a morph frame's two formulas, else one
    int nOrder = 0, nFrame = -1;
    std::vector<std::pair<std::string, double>> parameters;
    double dFrom = 0, dTo = 0;
    PixelTransform t;
    double dWidth = 0, dHeight = 0;
    bool operator==(const CurveKey& o) const {
        return strFormula == o.strFormula && strTo == o.strTo && nOrder == o.nOrder &&
               nFrame == o.nFrame && parameters == o.parameters && dFrom == o.dFrom &&
               dTo == o.dTo && t.dScaleX == o.t.dScaleX && t.dOffsetX == o.t.dOffsetX &&
               t.dScaleY == o.t.dScaleY && t.dOffsetY == o.t.dOffsetY && dWidth == o.dWidth &&
               dHeight == o.dHeight;
    }
};
using CurveLines = std::shared_ptr<const std::vector<Polyline>>;

class CurveCache {
public:
    // At most this many curves and points are kept (a few megabytes).
    static constexpr std::size_t kMostCurves = 64;
    static constexpr std::size_t kMostPoints = 256 * 1024;

    static CurveCache& The() {
        static CurveCache s_cache;
        return s_cache;
    }
    CurveLines Find(const CurveKey& key) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->first == key) {
                // The latest used first.
                m_entries.splice(m_entries.begin(), m_entries, it);
                return m_entries.front().second;
            }
        return nullptr;
    }
    void Keep(CurveKey key, CurveLines pLines) {
        const std::size_t nPoints = PointsOf(*pLines);
        if (nPoints > kMostPoints) return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_entries)
            if (entry.first == key) return;
        m_entries.emplace_front(std::move(key), std::move(pLines));
        m_nPoints += nPoints;
        while (m_entries.size() > kMostCurves || m_nPoints > kMostPoints) {
            m_nPoints -= PointsOf(*m_entries.back().second);
            m_entries.pop_back();
        }
    }
    void Clear() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
        m_nPoints = 0;
    }
    std::size_t Size() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

private:
    static std::size_t PointsOf(const std::vector<Polyline>& lines) {
        std::size_t n = 0;
        for (const Polyline& line : lines)
            n += line.size();
        return n;
    }
    std::mutex m_mutex;
    std::list<std::pair<CurveKey, CurveLines>> m_entries;
    std::size_t m_nPoints = 0;
};

// A curve is plotted this close to the true curve and its line then simplified by at most
// kSimplifyTolerance: the line drawn stays within half a device pixel of the curve.
constexpr double kPlotTolerance = 0.3;
// The wash of a region (out of 255), and the legend's longest line and most lines.
constexpr int kShadeAlpha = 72;
constexpr qsizetype kLegendChars = 48;
constexpr std::size_t kLegendLines = 16;
constexpr double kSimplifyTolerance = 0.2;

// The polyline without the points that lie within kSimplifyTolerance of the chord between the
// points kept around them (looked at over a bounded stretch, so the cost stays linear).
QPolygonF Simplified(const QPolygonF& polygon) {
    constexpr qsizetype kMaxRun = 16;
    const qsizetype n = polygon.size();
    if (n < 3) return polygon;
    QPolygonF kept;
    kept.reserve(n);
    kept << polygon[0];
    qsizetype nAnchor = 0;
    for (qsizetype i = 2; i < n; ++i) {
        const QPointF a = polygon[nAnchor];
        const QPointF d = polygon[i] - a;
        const double dLength = std::hypot(d.x(), d.y());
        bool bNear = i - nAnchor <= kMaxRun;
        for (qsizetype j = nAnchor + 1; j < i && bNear; ++j) {
            const QPointF c = polygon[j] - a;
            const double dDistance = dLength > 0 ? std::abs(d.x() * c.y() - d.y() * c.x()) / dLength
                                                 : std::hypot(c.x(), c.y());
            bNear = dDistance <= kSimplifyTolerance;
        }
        if (!bNear) {
            kept << polygon[i - 1];
            nAnchor = i - 1;
        }
    }
    kept << polygon[n - 1];
    return kept;
}

// Coordinates beyond this (device pixels) cannot be cut to the view precisely: such a piece is
// not drawn.
constexpr double kFarthest = 1e15;

// The part [t0, t1] of the line inside the rectangle (Liang and Barsky's cut); false when none.
bool CutToRect(const QLineF& line, const QRectF& rc, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double p[4] = {-line.dx(), line.dx(), -line.dy(), line.dy()};
    const double q[4] = {line.x1() - rc.left(), rc.right() - line.x1(), line.y1() - rc.top(),
                         rc.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    return t0 < t1;
}

// The straight pieces of a line through the points that lie in the rectangle, dashed by the
// pattern (runs on, off, on ... in pen widths, from the line's start; none: solid). A line
// reaching far beyond the view is cut to it first, its dashes keeping their places.
std::vector<QLineF> PiecesIn(const QPolygonF& polygon, const QRectF& rc,
                             const QList<qreal>& pattern, double dWidth) {
    std::vector<QLineF> pieces;
    std::vector<double> runs;
    for (const qreal d : pattern)
        runs.push_back(std::max(0.1, d * dWidth));
    if (runs.size() % 2 != 0) runs.clear();
    double dPeriod = 0;
    for (const double d : runs)
        dPeriod += d;
    double dPhase = 0; // where the line's start of this piece lies in the pattern
    for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
        const QLineF line(polygon[i], polygon[i + 1]);
        const double dLength = line.length();
        if (!(dLength > 0) || !(dLength < kFarthest) || std::abs(line.x1()) > kFarthest ||
            std::abs(line.y1()) > kFarthest)
            continue;
        double t0 = 0, t1 = 1;
        if (CutToRect(line, rc, t0, t1)) {
            if (runs.empty()) {
                pieces.emplace_back(line.pointAt(t0), line.pointAt(t1));
            } else {
                double a = t0 * dLength;
                const double b = t1 * dLength;
                double dPos = std::fmod(dPhase + a, dPeriod);
                while (a < b) {
                    // The run the position lies in, and what is left of it.
                    std::size_t k = 0;
                    double dRunEnd = runs[0];
                    while (dPos >= dRunEnd && k + 1 < runs.size())
                        dRunEnd += runs[++k];
                    const double dStep = std::min(std::max(dRunEnd - dPos, 1e-9), b - a);
                    if (k % 2 == 0)
                        pieces.emplace_back(line.pointAt(a / dLength),
                                            line.pointAt((a + dStep) / dLength));
                    a += dStep;
                    dPos += dStep;
                    if (dPos >= dPeriod) dPos -= dPeriod;
                }
            }
        }
        if (dPeriod > 0) dPhase = std::fmod(dPhase + dLength, dPeriod);
    }
    return pieces;
}

// One painting: the painter in device pixels of the viewport (the painter's own transform at
// the start is kept under it) and the same plane in board pixels.
class Painting {
public:
    Painting(QPainter& painter, const BoardState& state, const BoardViewport& viewport)
        : m_painter(painter), m_state(state), m_viewport(viewport), m_map(state.GetMapping()),
          m_base(painter.transform()) {
        const double s = viewport.dScale;
        const QRectF& rc = viewport.rcBoard;
        m_t = DeviceTransform(viewport, m_map);
        m_size = viewport.DeviceSize();
        m_boardToDevice =
            QTransform(s, 0, 0, s, (kPixelCentre - rc.left()) * s, (kPixelCentre - rc.top()) * s);
        m_crBack = state.crBack;
    }

    void Paint(const GrowingCurve& growing, bool bBoard = true) {
        m_painter.save();
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                 QPainter::SmoothPixmapTransform);
        m_painter.setClipRect(QRectF(QPointF(0, 0), m_size), Qt::IntersectClip);
        const std::vector<ObjectPtr>& objects = m_state.scene.objects;
        const auto growTo = [&growing](std::size_t i) {
            return int(i) == growing.nObject ? growing.dGrowTo
                                             : std::numeric_limits<double>::infinity();
        };
        // The curves are sampled on other cores while the background, the axes and the curves
        // already sampled are painted here; what is painted is the same as if each were sampled
        // where it is drawn.
        PlanCurves(growTo);
        if (bBoard) {
            m_painter.fillRect(QRectF(QPointF(0, 0), m_size), ColorOf(m_crBack));
            PaintAxes();
        }
        // Each curve is drawn as soon as it is sampled, the others meanwhile sampled on.
        const std::size_t nToPlot =
            std::size_t(std::count_if(m_plans.begin(), m_plans.end(), [](const CurvePlan& plan) {
                return plan.state.load() == CurvePlan::Free;
            }));
        std::vector<std::jthread> workers;
        for (std::size_t n = 0; n < WorkersFor(nToPlot); ++n)
            workers.emplace_back([this] { PlotPlanned(); });
        for (m_nObject = 0; m_nObject < objects.size(); ++m_nObject) {
            const std::size_t i = m_nObject;
            if (!objects[i]) continue;
            const double dGrowTo = growTo(i);
            if (!IsVisible(*objects[i])) continue;
            std::visit([this, dGrowTo](const auto& object) { PaintObject(object, dGrowTo); },
                       *objects[i]);
        }
        if (m_state.bLegend) PaintLegend();
        m_painter.restore();
    }

private:
    // Curves sampled ahead of painting ------------------------------------------------------

    // One function of the scene to sample over [dFrom, dTo] (already cut to the view).
    struct CurvePlan {
        std::size_t nObject = 0;
        Function f;
        double dFrom = 0, dTo = 0;
        std::vector<Polyline> lines;
        bool bPlotted = false; // the lines are there (kept from an earlier painting)
        // The pen the curve is drawn with, and the pieces stroked of its lines.
        QPen pen;
        std::vector<std::vector<QLineF>> pieces;
        // What decides the lines, when they are kept for later paintings.
        std::optional<CurveKey> key;
        // Free, being sampled, or sampled.
        enum State { Free, Taken, Done };
        std::atomic<int> state{Free};
    };

    // A curve or a morph frame's function, read here (the formulas are compiled once).
    template <class GrowTo> void PlanCurves(const GrowTo& growTo) {
        const std::vector<ObjectPtr>& objects = m_state.scene.objects;
        m_planOf.assign(objects.size(), -1);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i] || !IsVisible(*objects[i]) ||
                !(std::holds_alternative<CurveObject>(*objects[i]) ||
                  std::holds_alternative<MorphFrameObject>(*objects[i])))
                continue;
            m_planOf[i] = int(m_plans.size());
            CurvePlan& plan = m_plans.emplace_back();
            plan.nObject = i;
            CurveKey key;
            const bool bGrowing = std::isfinite(growTo(i));
            if (const auto* pCurve = std::get_if<CurveObject>(objects[i].get())) {
                plan.f = CurveFunction(pCurve->strFormula);
                if (pCurve->nOrder > 0) plan.f = DerivativeOf(std::move(plan.f), pCurve->nOrder);
                plan.dFrom = pCurve->dFrom;
                plan.dTo = std::min(pCurve->dTo, growTo(i));
                plan.pen = DevicePen(pCurve->pen);
                key.strFormula = pCurve->strFormula;
                key.nOrder = pCurve->nOrder;
            } else if (const auto* pFrame = std::get_if<MorphFrameObject>(objects[i].get())) {
                plan.f = MorphFunction(*pFrame);
                plan.dFrom = -std::numeric_limits<double>::infinity();
                plan.dTo = std::numeric_limits<double>::infinity();
                plan.pen = DevicePen(Pen{MorphColour(pFrame->nFrame), 0, pFrame->nPenWidth});
                key.strFormula = pFrame->strFrom;
                key.strTo = pFrame->strTo;
                key.nFrame = pFrame->nFrame;
            }
            plan.dFrom = std::max(plan.dFrom, ViewLeft());
            plan.dTo = std::min(plan.dTo, ViewRight());
            // A growing curve is another stretch at every step: it is not kept.
            if (bGrowing || !(plan.dFrom < plan.dTo)) continue;
            for (const Parameter& parameter : m_state.parameters)
                key.parameters.emplace_back(parameter.strName, parameter.dValue);
            key.dFrom = plan.dFrom;
            key.dTo = plan.dTo;
            key.t = m_t;
            key.dWidth = m_size.width();
            key.dHeight = m_size.height();
            if (const CurveLines pLines = CurveCache::The().Find(key)) {
                plan.lines = *pLines;
                plan.bPlotted = true;
                continue;
            }
            plan.key = std::move(key);
        }
    }

    // Takes the planned curves not yet taken, in their order, samples them and cuts their lines
    // into the pieces that are stroked; several threads may run it at once.
    void PlotPlanned() {
        for (CurvePlan& plan : m_plans)
            TakeAndPlot(plan);
    }

    // Samples the plan (unless its lines were kept) and cuts them into pieces, unless another
    // thread has taken it; false when one had.
    bool TakeAndPlot(CurvePlan& plan) {
        int nFree = CurvePlan::Free;
        if (!plan.state.compare_exchange_strong(nFree, CurvePlan::Taken)) return false;
        if (!plan.bPlotted && plan.dFrom < plan.dTo)
            plan.lines = PlotFunction(plan.f, plan.dFrom, plan.dTo, m_t, m_size.width(),
                                      m_size.height(), kPlotTolerance);
        if (plan.key && !plan.bPlotted)
            CurveCache::The().Keep(std::move(*plan.key),
                                   std::make_shared<const std::vector<Polyline>>(plan.lines));
        plan.pieces = CurvePieces(plan.lines, plan.pen);
        plan.state.store(CurvePlan::Done);
        plan.state.notify_all();
        return true;
    }

    // Threads besides this one that sample the curves: none for one curve, else one less than
    // the cores, at most three.
    static std::size_t WorkersFor(std::size_t nPlans) {
        if (nPlans < 2) return 0;
        const std::size_t nCores = std::max(1u, std::thread::hardware_concurrency());
        return std::min({nPlans - 1, nCores - 1, std::size_t(3)});
    }

    // The sampled lines of the object being painted, if it was planned: sampled here, or
    // waited for when another thread is at it.
    const CurvePlan* PlanOfCurrent() {
        if (m_nObject >= m_planOf.size() || m_planOf[m_nObject] < 0) return nullptr;
        CurvePlan& plan = m_plans[std::size_t(m_planOf[m_nObject])];
        if (TakeAndPlot(plan)) return &plan;
        // Meanwhile the next curves not yet taken are sampled here.
        for (CurvePlan& next : m_plans)
            if (plan.state.load() == CurvePlan::Done ||
                (&next != &plan && TakeAndPlot(next) && plan.state.load() == CurvePlan::Done))
                break;
        for (int n = plan.state.load(); n != CurvePlan::Done; n = plan.state.load())
            plan.state.wait(n);
        return &plan;
    }

    // Coordinates ---------------------------------------------------------------------------

    void InDevice() { m_painter.setTransform(m_base); }
    void InBoard() { m_painter.setTransform(m_boardToDevice * m_base); }
    QPointF Device(WorldPoint p) const { return QPointF(m_t.PixelX(p.x), m_t.PixelY(p.y)); }
    double ViewLeft() const { return m_t.WorldX(0); }
    double ViewRight() const { return m_t.WorldX(m_size.width()); }
    double ViewBottom() const { return m_t.WorldY(m_size.height()); }
    double ViewTop() const { return m_t.WorldY(0); }
    QRectF BoardRect() const { return m_viewport.rcBoard; }
    // A board point of the mapping (board pixels, before any rounding).
    QPointF BoardPoint(WorldPoint p) const { return QPointF(m_map.PixelX(p.x), m_map.PixelY(p.y)); }

    // Curves --------------------------------------------------------------------------------

    // The curve's polylines are returned for what is drawn on them (the ends of pieces).
    std::vector<Polyline> StrokeCurve(const Function& f, double dFrom, double dTo,
                                      const QPen& pen) {
        dFrom = std::max(dFrom, ViewLeft());
        dTo = std::min(dTo, ViewRight());
        if (!(dFrom < dTo)) return {};
        std::vector<Polyline> lines =
            PlotFunction(f, dFrom, dTo, m_t, m_size.width(), m_size.height(), kPlotTolerance);
        StrokePolylines(lines, pen);
        return lines;
    }

    void StrokePolylines(const std::vector<Polyline>& lines, const QPen& pen) {
        DrawCurvePieces(CurvePieces(lines, pen), pen);
    }

    // The straight pieces a curve's lines are stroked as (what StrokeLine draws of each): this
    // part of stroking touches no painter, so it may run on another thread.
    std::vector<std::vector<QLineF>> CurvePieces(const std::vector<Polyline>& lines,
                                                 const QPen& pen) const {
        std::vector<std::vector<QLineF>> pieces;
        pieces.reserve(lines.size());
        for (const Polyline& line : lines) {
            QPolygonF polygon;
            polygon.reserve(qsizetype(line.size()));
            for (const PixelPoint& p : line)
                polygon << QPointF(p.x, p.y);
            pieces.push_back(PiecesOf(Simplified(polygon), pen));
        }
        return pieces;
    }

    void DrawCurvePieces(const std::vector<std::vector<QLineF>>& pieces, const QPen& pen) {
        InDevice();
        m_painter.setBrush(Qt::NoBrush);
        for (const std::vector<QLineF>& lines : pieces)
            DrawPieces(lines, pen);
    }

    // A line through the points, in device pixels, cut to the view: Qt strokes a wide line as
    // separate straight lines (square ends meeting at the joints, or the dashes cut from it
    // here) many times faster than as one long line with joins, and a curve's points lie so
    // close that the joins cannot be seen.
    void StrokeLine(const QPolygonF& polygon, const QPen& pen) {
        if (polygon.size() < 2) return;
        DrawPieces(PiecesOf(polygon, pen), pen);
    }

    // The pieces of the line within the view and a margin for the pen, dashed as the pen is.
    std::vector<QLineF> PiecesOf(const QPolygonF& polygon, const QPen& pen) const {
        if (polygon.size() < 2) return {};
        const double dMargin = pen.widthF() + 4;
        const QRectF rc =
            QRectF(QPointF(0, 0), m_size).adjusted(-dMargin, -dMargin, dMargin, dMargin);
        const bool bDashed = pen.style() == Qt::CustomDashLine;
        return PiecesIn(polygon, rc, bDashed ? pen.dashPattern() : QList<qreal>(), pen.widthF());
    }

    // The pieces in the pen's colour and width, solid, square ends (flat for dashes).
    void DrawPieces(const std::vector<QLineF>& lines, const QPen& pen) {
        if (lines.empty()) return;
        QPen solid = pen;
        solid.setStyle(Qt::SolidLine);
        solid.setCapStyle(pen.style() == Qt::CustomDashLine ? Qt::FlatCap : Qt::SquareCap);
        m_painter.setPen(solid);
        m_painter.drawLines(lines.data(), int(lines.size()));
    }

    // A long line of a wide pen with round joins (a freehand stroke) in pieces: Qt strokes one
    // long wide line many times slower than the same line in short pieces. Each piece starts
    // its dashes where the last one left off.
    void StrokePolyline(const QPolygonF& polygon, const QPen& pen) {
        constexpr qsizetype kPiece = 32;
        const qsizetype n = polygon.size();
        if (n < 2) return;
        if (n <= kPiece + 1 || pen.widthF() <= 1) {
            m_painter.setPen(pen);
            m_painter.drawPolyline(polygon);
            return;
        }
        const bool bDashed = pen.style() == Qt::CustomDashLine;
        QPen piece = pen;
        double dAlong = 0;
        m_painter.setPen(piece);
        for (qsizetype i = 0; i + 1 < n; i += kPiece) {
            const qsizetype m = std::min(kPiece + 1, n - i);
            if (bDashed) {
                piece.setDashOffset(pen.dashOffset() + dAlong / pen.widthF());
                m_painter.setPen(piece);
                for (qsizetype j = i; j + 1 < i + m; ++j)
                    dAlong += QLineF(polygon[j], polygon[j + 1]).length();
            }
            m_painter.drawPolyline(polygon.constData() + i, int(m));
        }
    }

    QPen DevicePen(const Pen& pen) const {
        return PenOf(Inked(pen), WidthOf(pen.nWidth) * Scale());
    }
    // On a dark board every line, mark and label keeps a readable contrast: a colour that would
    // vanish on it (the default blue on a black board) is drawn lighter.
    Colour Ink(Colour cr) const { return BoardInk(cr, m_crBack); }
    Pen Inked(Pen pen) const {
        pen.cr = Ink(pen.cr);
        return pen;
    }
    double Scale() const { return m_viewport.dScale; }

    // Labels --------------------------------------------------------------------------------

    // A label in board pixels with a halo of the background's colour, so that a line under it
    // leaves it readable without a box wiping the curves; moved down while it would cover an
    // earlier label.
    void PlaceLabel(QPointF ptTopLeft, const QString& strText, const QColor& cr,
                    const QFont& font = BoardFont()) {
        const QFontMetricsF fm(font);
        QRectF rc(ptTopLeft, QSizeF(fm.horizontalAdvance(strText), fm.height()));
        for (int n = 0; n < 8; ++n) {
            const auto clash =
                std::find_if(m_labels.begin(), m_labels.end(),
                             [&rc](const QRectF& other) { return other.intersects(rc); });
            if (clash == m_labels.end()) break;
            rc.moveTop(clash->bottom() + 1);
        }
        m_labels.push_back(rc);
        InBoard();
        m_painter.setFont(font);
        // The text is laid out once and drawn nine times.
        QStaticText text(strText);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(m_painter.transform(), font);
        // The halo: the text in the background's colour around its place, then the text.
        constexpr double kHalo = 0.8;
        m_painter.setPen(ColorOf(m_crBack));
        for (const QPointF& offset :
             {QPointF(-kHalo, 0), QPointF(kHalo, 0), QPointF(0, -kHalo), QPointF(0, kHalo),
              QPointF(-kHalo, -kHalo), QPointF(kHalo, -kHalo), QPointF(-kHalo, kHalo),
              QPointF(kHalo, kHalo)})
            m_painter.drawStaticText(rc.topLeft() + offset, text);
        m_painter.setPen(cr);
        m_painter.drawStaticText(rc.topLeft(), text);
    }

    // Axes ----------------------------------------------------------------------------------

    void PaintAxes() {
        const AxesLook look =
            ChooseAxesLook(m_state.bBlackAxes != 0, m_state.bHideAxes != 0, m_state.nAxesMode);
        if (look == AxesLook::Blank) return;
        const bool bBlack = look == AxesLook::Black;
        const AxesLayout layout =
            look == AxesLook::Trigonometric ? LayoutTrigAxes(m_map) : LayoutAxes(m_map);
        const Colour crBlack = TextColourOn(m_crBack, kBlack);
        PaintAxisLines(layout, bBlack ? Pen{crBlack, 0, 1} : Pen{kAxisBlue, 2, 1});
        if (bBlack && !m_state.bShowCoords) return;
        // Ticks and labels stand where the layout puts them, moved from its whole pixels to the
        // exact place of their value so that they meet the curves at any scale.
        InBoard();
        const QPen tickPen = PenOf(Inked(Pen{bBlack ? crBlack : kTickPurple, 0, 1}), 1.0);
        m_painter.setPen(tickPen);
        const double dRow = AxisRow(layout);
        const double dColumn = AxisColumn(layout);
        std::vector<QPointF> shifts(layout.labels.size());
        std::size_t nTick = 0;
        for (const Line& tick : layout.ticks) {
            QPointF shift;
            if (tick.nX0 == tick.nX1) {
                const double dStep = layout.dStepX;
                const double k = std::round(m_map.WorldX(tick.nX0 + 0.5) / dStep);
                shift = QPointF(m_map.PixelX(k * dStep) - tick.nX0, dRow - layout.xAxis.nY0);
            } else {
                const double dStep = layout.dStepY;
                const double k = std::round(m_map.WorldY(tick.nY0 + 0.5) / dStep);
                shift = QPointF(dColumn - layout.yAxis.nX0, m_map.PixelY(k * dStep) - tick.nY0);
            }
            if (nTick < shifts.size()) shifts[nTick] = shift;
            ++nTick;
            m_painter.drawLine(QPointF(tick.nX0, tick.nY0) + shift,
                               QPointF(tick.nX1, tick.nY1) + shift);
        }
        // The origin's "0" and the edge notes follow the ticks' labels.
        for (std::size_t i = layout.ticks.size(); i < shifts.size(); ++i)
            shifts[i] = QPointF(dColumn - layout.yAxis.nX0, dRow - layout.xAxis.nY0);
        const QColor crText = ColorOf(Inked(Pen{crBlack, 0, 1}).cr);
        for (std::size_t i = 0; i < layout.labels.size(); ++i) {
            const Label& label = layout.labels[i];
            PlaceLabel(QPointF(label.nX, label.nY) + shifts[i],
                       QString::fromStdString(label.strText), crText);
        }
        // A view reaching beyond the board goes on with the same steps there.
        for (const ExtraTick& tick : TicksBeyondBoard(layout, look == AxesLook::Trigonometric)) {
            InBoard();
            m_painter.setPen(tickPen);
            m_painter.drawLine(tick.from, tick.to);
            PlaceLabel(tick.ptLabel, QString::fromStdString(tick.strLabel), crText);
        }
    }

    struct ExtraTick {
        QPointF from, to;
        QPointF ptLabel;
        std::string strLabel;
    };
    // The ticks of the layout's steps in the part of the view outside the board (the layout's
    // own stop 2 pixels inside its edges), placed and labelled as the layout places its own.
    std::vector<ExtraTick> TicksBeyondBoard(const AxesLayout& layout, bool bTrig) const {
        std::vector<ExtraTick> ticks;
        const QRectF rc = BoardRect();
        const double dRow = AxisRow(layout);
        const double dColumn = AxisColumn(layout);
        const bool bOrigin = !layout.bXAxisAtEdge && !layout.bYAxisAtEdge;
        constexpr double kMaxExtra = 400;
        if (layout.dStepX > 0 && (rc.left() < 2 || rc.right() > kBoardWidth - 2)) {
            const double dStep = layout.dStepX;
            // The trigonometric steps are pi·n or pi/n.
            const double dPis = dStep / std::numbers::pi;
            const int nNum = dPis >= 1 ? int(std::lround(dPis)) : 1;
            const int nDen = dPis >= 1 ? 1 : int(std::lround(1 / dPis));
            const double k0 = std::ceil(m_map.WorldX(rc.left()) / dStep);
            const double k1 = std::floor(m_map.WorldX(rc.right()) / dStep);
            const bool bAbove = dRow > kBoardHeight - kLabelHeight - 4;
            for (double k = k0; k <= k1 && k1 - k0 < kMaxExtra; ++k) {
                const double px = m_map.PixelX(k * dStep);
                if ((px >= 2 && px < kBoardWidth - 2) || (k == 0 && bOrigin)) continue;
                const std::string strText =
                    bTrig ? PiLabel((long long)k * nNum, nDen) : TickLabel((long long)k, dStep);
                const double y = bAbove ? dRow - 2 - kLabelHeight : dRow + 2;
                ticks.push_back({QPointF(px, dRow + 2), QPointF(px, dRow - 2),
                                 QPointF(px - LabelWidth(strText) / 2, y), strText});
            }
        }
        if (layout.dStepY > 0 && (rc.top() < 2 || rc.bottom() > kBoardHeight - 2)) {
            const double dStep = layout.dStepY;
            const double k0 = std::ceil(m_map.WorldY(rc.bottom()) / dStep);
            const double k1 = std::floor(m_map.WorldY(rc.top()) / dStep);
            const bool bLeft = dColumn > kBoardWidth - 60;
            for (double k = k1; k >= k0 && k1 - k0 < kMaxExtra; --k) {
                const double py = m_map.PixelY(k * dStep);
                if ((py >= 2 && py < kBoardHeight - 2) || (k == 0 && bOrigin)) continue;
                const std::string strText = TickLabel((long long)k, dStep);
                const double x = bLeft ? dColumn - 3 - LabelWidth(strText) : dColumn + 3;
                ticks.push_back({QPointF(dColumn - 1, py), QPointF(dColumn + 2, py),
                                 QPointF(x, py - kLabelHeight / 2), strText});
            }
        }
        return ticks;
    }

    // The row of y = 0 where it lies on the board, else the edge the layout chose.
    double AxisRow(const AxesLayout& layout) const {
        return layout.bXAxisAtEdge ? layout.xAxis.nY0 : m_map.PixelY(0);
    }
    double AxisColumn(const AxesLayout& layout) const {
        return layout.bYAxisAtEdge ? layout.yAxis.nX0 : m_map.PixelX(0);
    }

    // The axis lines across the whole view, which may reach beyond the board.
    void PaintAxisLines(const AxesLayout& layout, const Pen& pen) {
        InDevice();
        const QRectF rc = BoardRect();
        const double dRow = AxisRow(layout);
        const double dColumn = AxisColumn(layout);
        const QPen devicePen = PenOf(Inked(pen), Scale());
        StrokeLine(QPolygonF{m_boardToDevice.map(QPointF(rc.left(), dRow)),
                             m_boardToDevice.map(QPointF(rc.right(), dRow))},
                   devicePen);
        StrokeLine(QPolygonF{m_boardToDevice.map(QPointF(dColumn, rc.top())),
                             m_boardToDevice.map(QPointF(dColumn, rc.bottom()))},
                   devicePen);
    }

    // Objects -------------------------------------------------------------------------------

    Function CurveFunction(const std::string& strFormula) const {
        return FormulaFunction(strFormula, m_state.parameters);
    }

    void PaintObject(const CurveObject& curve, double dGrowTo) {
        const CurvePlan* pPlan = PlanOfCurrent();
        if (!pPlan) return;
        const Function& f = pPlan->f;
        const double dTo = std::min(curve.dTo, dGrowTo);
        const std::vector<Polyline>& lines = pPlan->lines;
        DrawCurvePieces(pPlan->pieces, pPlan->pen);
        if (curve.nOrder == 0 && IsPiecewiseFormula(curve.strFormula, m_state.parameters))
            PaintPieceEnds(
                PieceEnds(f, lines, m_t, m_size.width(), m_size.height(), curve.dFrom, dTo),
                curve.pen);
    }

    // Filled dots where a piece holds its end, open ones (the background inside) where not.
    void PaintPieceEnds(const std::vector<PieceEnd>& ends, const Pen& pen) {
        InDevice();
        const double r = (2.5 + 0.5 * WidthOf(pen.nWidth)) * Scale();
        for (const PieceEnd& end : ends) {
            const QPointF at = Device({end.x, end.y});
            if (!QRectF(QPointF(0, 0), m_size).adjusted(-r, -r, r, r).contains(at)) continue;
            m_painter.setPen(QPen(ColorOf(Ink(pen.cr)), 1.5 * Scale()));
            m_painter.setBrush(end.bFilled ? ColorOf(Ink(pen.cr)) : ColorOf(m_crBack));
            m_painter.drawEllipse(at, r, r);
        }
        m_painter.setBrush(Qt::NoBrush);
    }

    void PaintObject(const ParametricObject& curve, double) {
        StrokePolylines(PlotParametric(FormulaOf(curve.strX, "t", m_state.parameters),
                                       FormulaOf(curve.strY, "t", m_state.parameters), curve.dFrom,
                                       curve.dTo, m_t, m_size.width(), m_size.height(),
                                       kPlotTolerance),
                        DevicePen(curve.pen));
    }

    void PaintObject(const PolarObject& curve, double) {
        StrokePolylines(PlotPolar(FormulaOf(PolarText(curve.strR), "t", m_state.parameters),
                                  curve.dFrom, curve.dTo, m_t, m_size.width(), m_size.height(),
                                  kPlotTolerance),
                        DevicePen(curve.pen));
    }

    void PaintObject(const ImplicitObject& curve, double) {
        const PlaneFunction F = ImplicitFormula(curve.strEquation, m_state.parameters);
        if (!F) return;
        StrokePolylines(PlotImplicit(F, m_t, m_size.width(), m_size.height(), kPlotTolerance),
                        DevicePen(curve.pen));
    }

    // The region shaded in a light wash of its colour (the curves under it stay visible), then
    // its boundaries: dashed where they do not belong to the part shaded.
    void PaintObject(const InequalityObject& region, double) {
        const std::optional<Inequality> ineq = ReadInequality(region.strText, m_state.parameters);
        if (!ineq) return;
        // One cell of the mask per device pixel, coarser on a very large picture (the edge is
        // drawn as a line over it anyway).
        const int nCell =
            std::max(1, int(std::ceil(std::max(m_size.width(), m_size.height()) / 2048.0)));
        const int nWidth = int(std::ceil(m_size.width() / nCell));
        const int nHeight = int(std::ceil(m_size.height() / nCell));
        PixelTransform cells = m_t;
        cells.dScaleX /= nCell;
        cells.dOffsetX /= nCell;
        cells.dScaleY /= nCell;
        cells.dOffsetY /= nCell;
        const std::vector<std::uint8_t> mask =
            RegionMask(*ineq, cells, nWidth, nHeight, region.bComplement);
        QImage wash(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
        QColor crShade = ColorOf(region.crShade);
        crShade.setAlpha(kShadeAlpha);
        const QRgb rgbShade = crShade.rgba();
        const QRgb rgbPremultiplied =
            qRgba(qRed(rgbShade) * kShadeAlpha / 255, qGreen(rgbShade) * kShadeAlpha / 255,
                  qBlue(rgbShade) * kShadeAlpha / 255, kShadeAlpha);
        for (int y = 0; y < nHeight; ++y) {
            auto* pLine = reinterpret_cast<QRgb*>(wash.scanLine(y));
            for (int x = 0; x < nWidth; ++x)
                pLine[x] = mask[std::size_t(y) * nWidth + x] ? rgbPremultiplied : 0;
        }
        InDevice();
        m_painter.drawImage(QRectF(0, 0, nWidth * nCell, nHeight * nCell), wash);
        for (const RegionBoundary& boundary : BoundariesOf(*ineq, region.bComplement)) {
            Pen pen = region.pen;
            if (boundary.bDashed) pen.nStyle = 1;
            if (boundary.f)
                StrokeCurve(boundary.f, ViewLeft(), ViewRight(), DevicePen(pen));
            else if (boundary.F)
                StrokePolylines(
                    PlotImplicit(boundary.F, m_t, m_size.width(), m_size.height(), kPlotTolerance),
                    DevicePen(pen));
        }
    }

    // A box in the top right corner: a short line in each curve's pen and its formula.
    void PaintLegend() {
        std::vector<std::pair<QString, Pen>> entries;
        for (const ObjectPtr& pObject : m_state.scene.objects) {
            if (!pObject || !IsVisible(*pObject)) continue;
            std::string strText = LegendText(*pObject);
            if (strText.empty()) continue;
            const Pen pen = std::visit(
                [](const auto& o) {
                    if constexpr (requires { o.pen; })
                        return o.pen;
                    else
                        return Pen{};
                },
                *pObject);
            QString str = QString::fromStdString(strText);
            if (str.size() > kLegendChars) str = str.left(kLegendChars - 1) + QChar(0x2026);
            entries.emplace_back(str, pen);
            if (entries.size() >= kLegendLines) break;
        }
        if (entries.empty()) return;
        const QFont font = BoardFont();
        const QFontMetricsF fm(font);
        double dTextWidth = 0;
        for (const auto& entry : entries)
            dTextWidth = std::max(dTextWidth, fm.horizontalAdvance(entry.first));
        const double dRow = fm.height() + 2;
        const double dSample = 18;
        const QRectF rcView = BoardRect();
        const QSizeF size(dSample + 12 + dTextWidth, dRow * double(entries.size()) + 6);
        const QRectF rcBox(QPointF(rcView.right() - 8 - size.width(), rcView.top() + 8), size);
        InBoard();
        m_painter.setPen(QPen(ColorOf(TextColourOn(m_crBack, kBlack)), 0.5));
        QColor crFill = ColorOf(m_crBack);
        crFill.setAlpha(230);
        m_painter.setBrush(crFill);
        m_painter.drawRect(rcBox);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setFont(font);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const double y = rcBox.top() + 3 + dRow * double(i);
            const Pen& pen = entries[i].second;
            const QColor cr = ColorOf(TextColourOn(m_crBack, pen.cr));
            QPen sample = PenOf(Inked(Pen{pen.cr, pen.nStyle, 1}), WidthOf(pen.nWidth));
            m_painter.setPen(sample);
            m_painter.drawLine(QPointF(rcBox.left() + 4, y + dRow / 2),
                               QPointF(rcBox.left() + 4 + dSample, y + dRow / 2));
            m_painter.setPen(cr);
            m_painter.drawText(QPointF(rcBox.left() + dSample + 8, y + fm.ascent() + 1),
                               entries[i].first);
        }
    }

    void PaintObject(const MarkObject& mark, double) {
        if (mark.kind != MarkObject::Mark && mark.kind != MarkObject::Crossing)
            return PaintNotablePoint(mark);
        const MarkLayout layout = mark.kind == MarkObject::Crossing
                                      ? LayoutCrossing(Crossing{mark.at.x, mark.at.y}, m_map)
                                      : LayoutMark(mark.at.x, mark.at.y, m_map);
        // The cross and its text around the exact point, as the layout places them.
        const QPointF centre = BoardPoint(mark.at);
        const QPointF layoutCentre(layout.vertical.nX0, layout.horizontal.nY0);
        InBoard();
        m_painter.setPen(PenOf(Inked(Pen{mark.cr, 0, 1}), 1.0));
        const double dArm = 3.0;
        m_painter.drawLine(centre - QPointF(dArm, 0), centre + QPointF(dArm, 0));
        m_painter.drawLine(centre - QPointF(0, dArm), centre + QPointF(0, dArm));
        const Colour crText =
            mark.kind == MarkObject::Crossing ? TextColourOn(m_crBack, mark.cr) : mark.cr;
        PlaceLabel(QPointF(layout.nTextX, layout.nTextY) - layoutCentre + centre,
                   QString::fromStdString(layout.strText), ColorOf(Ink(crText)));
    }

    // A maximum, minimum or point of inflection: a dot in the mark's colour, its label above.
    void PaintNotablePoint(const MarkObject& mark) {
        const QPointF centre = BoardPoint(mark.at);
        if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) return;
        InBoard();
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(ColorOf(mark.cr));
        m_painter.drawEllipse(centre, 3.0, 3.0);
        m_painter.setBrush(Qt::NoBrush);
        const QString strText = QString::fromStdString(MarkLabel(mark));
        const QFontMetricsF fm(BoardFont());
        const double dBelow = mark.kind == MarkObject::Minimum ? 6 : -6 - fm.height();
        PlaceLabel(centre + QPointF(-fm.horizontalAdvance(strText) / 2, dBelow), strText,
                   ColorOf(TextColourOn(m_crBack, mark.cr)));
    }

    void PaintObject(const HatchObject& hatch, double) {
        const Function F = CurveFunction(hatch.strCurrent);
        const Function S = CurveFunction(hatch.strSaved);
        InDevice();
        const QPen pen = PenOf(Inked(Pen{hatch.cr, 0, 1}), Scale());
        // Nine lines between the two functions, at tenths of the region.
        const double dStep = (hatch.dRight - hatch.dLeft) * 0.1;
        for (int s = 1; s <= 9; ++s) {
            const double x = hatch.dLeft + s * dStep;
            const double f = F(x);
            const double g = S(x);
            if (std::isnan(f) || std::isnan(g)) continue;
            StrokeLine(QPolygonF{Device({x, f}), Device({x, g})}, pen);
        }
    }

    void PaintObject(const LineObject& line, double) {
        if (!std::isfinite(line.dSlope) || !std::isfinite(line.p0.x) || !std::isfinite(line.p0.y))
            return;
        const auto at = [&line](double x) { return line.p0.y + line.dSlope * (x - line.p0.x); };
        // Across the view, from where it enters to where it leaves it (a steep line's ends
        // stay near the view).
        double x0 = ViewLeft(), x1 = ViewRight();
        if (line.dSlope != 0) {
            const double dMargin = (ViewTop() - ViewBottom()) * 0.1;
            const double xa = line.p0.x + (ViewBottom() - dMargin - line.p0.y) / line.dSlope;
            const double xb = line.p0.x + (ViewTop() + dMargin - line.p0.y) / line.dSlope;
            x0 = std::max(x0, std::min(xa, xb));
            x1 = std::min(x1, std::max(xa, xb));
        }
        InDevice();
        if (x0 < x1)
            StrokeLine(QPolygonF{Device({x0, at(x0)}), Device({x1, at(x1)})}, DevicePen(line.pen));
        if (line.strLabel.empty()) return;
        // The equation beside the line's point, left of it where the view has no room right of
        // it, in the corner when the point is out of view.
        const QString strText = QString::fromStdString(line.strLabel);
        const QFont font = BoardFont();
        const QFontMetricsF fm(font);
        const QSizeF size(fm.horizontalAdvance(strText), fm.height());
        const QRectF rc = BoardRect();
        const QPointF centre = BoardPoint(line.p0);
        double x = centre.x() + 5, y = centre.y() + 2;
        if (x + size.width() > rc.right() - 2) x = centre.x() - 9 - size.width();
        if (!rc.contains(centre)) {
            x = rc.left() + 6;
            y = rc.top() + 6;
        }
        x = std::clamp(x, rc.left() + 2, std::max(rc.left() + 2, rc.right() - 2 - size.width()));
        y = std::clamp(y, rc.top() + 2, std::max(rc.top() + 2, rc.bottom() - 2 - size.height()));
        PlaceLabel(QPointF(x, y), strText, ColorOf(Ink(TextColourOn(m_crBack, line.pen.cr))), font);
    }

    Function MorphFunction(const MorphFrameObject& frame) const {
        const Function A = CurveFunction(frame.strFrom);
        const Function B = CurveFunction(frame.strTo);
        const double t = double(frame.nFrame) / (kMorphFrames - 1);
        return [A, B, t](double x) {
            const double a = A(x);
            const double b = B(x);
            return a + (b - a) * t;
        };
    }

    void PaintObject(const MorphFrameObject&, double) {
        if (const CurvePlan* pPlan = PlanOfCurrent()) DrawCurvePieces(pPlan->pieces, pPlan->pen);
    }

    void PaintObject(const FigureObject& figure, double) {
        InDevice();
        const QPointF p0 = Device(figure.p0);
        const QPointF p1 = Device(figure.p1);
        if (!std::isfinite(p0.x()) || !std::isfinite(p0.y()) || !std::isfinite(p1.x()) ||
            !std::isfinite(p1.y()))
            return;
        if (figure.kind == FigureObject::Point) {
            // A round dot of the pen's colour, of the board's size for a point.
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(ColorOf(Ink(figure.pen.cr)));
            const double r = 2.5 * Scale();
            m_painter.drawEllipse(p0, r, r);
            m_painter.setBrush(Qt::NoBrush);
            return;
        }
        const QPen pen = DevicePen(figure.pen);
        const QRectF box = QRectF(p0, p1).normalized();
        switch (figure.kind) {
        case FigureObject::Segment:
            StrokeLine(QPolygonF{p0, p1}, pen);
            break;
        case FigureObject::Rectangle:
        case FigureObject::Square:
            StrokeLine(QPolygonF{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft(),
                                 box.topLeft()},
                       pen);
            break;
        default: {
            const QRectF rcView = QRectF(QPointF(0, 0), m_size).adjusted(-8, -8, 8, 8);
            std::vector<QPolygonF> arcs(1);
            for (int i = 0; i < 8; ++i)
                EllipseArc(box, i * std::numbers::pi / 4, (i + 1) * std::numbers::pi / 4, rcView, 0,
                           arcs);
            for (const QPolygonF& arc : arcs)
                StrokeLine(arc, pen);
            break;
        }
        }
    }

    // The part of the ellipse in the box between the angles t0 and t1 that lies near the view,
    // as lines within a tenth of a device pixel of it, appended to the last polyline (a new one
    // after a part that is out of view).
    static void EllipseArc(const QRectF& box, double t0, double t1, const QRectF& rcView,
                           int nDepth, std::vector<QPolygonF>& arcs) {
        const double a = box.width() / 2, b = box.height() / 2;
        const auto at = [&](double t) {
            return box.center() + QPointF(a * std::cos(t), b * std::sin(t));
        };
        const QPointF p0 = at(t0), p1 = at(t1);
        // How far the arc strays from its chord: at most its largest radius times the sagitta of
        // the angle.
        const double dStray = std::max(a, b) * (1 - std::cos((t1 - t0) / 2));
        const QRectF rcArc = QRectF(p0, p1).normalized().adjusted(-dStray, -dStray, dStray, dStray);
        if (!rcArc.intersects(rcView)) {
            if (!arcs.back().isEmpty()) arcs.emplace_back();
            return;
        }
        if (dStray <= 0.1 || nDepth >= 48) {
            if (arcs.back().isEmpty()) arcs.back() << p0;
            arcs.back() << p1;
            return;
        }
        const double tm = (t0 + t1) / 2;
        EllipseArc(box, t0, tm, rcView, nDepth + 1, arcs);
        EllipseArc(box, tm, t1, rcView, nDepth + 1, arcs);
    }

    void PaintObject(const ConicObject& conic, double) {
        const tools::ConicValues values{conic.bHyperbola ? tools::Conic::Hyperbola
                                                         : tools::Conic::Parabola,
                                        conic.nFocus, conic.dFirst, conic.dSecond};
        InDevice();
        m_painter.setPen(DevicePen(conic.pen));
        m_painter.setBrush(Qt::NoBrush);
        // A curve opening sideways is a function of y: x = ±a·√(1 + y²/b²) or x = y²/(2p);
        // the others are functions of x. Each branch is sampled along its free coordinate at
        // every device pixel of the view.
        const bool bSideways = conic.nFocus == 0;
        const double p = conic.dFirst;
        const double a = conic.dFirst, b = conic.dSecond;
        const auto sideways = [&](double y, int s) {
            if (!conic.bHyperbola) return y * y / (2 * p);
            return s * a * std::sqrt(1 + y * y / (b * b));
        };
        const int nBranches = !conic.bHyperbola && !bSideways ? 1 : 2;
        for (int n = 0; n < nBranches; ++n) {
            const int s = n == 0 ? 1 : -1;
            const double dSpan = bSideways ? m_size.height() : m_size.width();
            const int nSteps = std::max(2, int(std::ceil(dSpan)) + 2);
            QPolygonF polygon;
            for (int i = -1; i <= nSteps; ++i) {
                WorldPoint pt;
                if (bSideways) {
                    pt.y = m_t.WorldY(double(i));
                    pt.x = sideways(pt.y, s);
                } else {
                    pt.x = m_t.WorldX(double(i));
                    pt.y = tools::ConicY(values, pt.x, s);
                }
                const QPointF d = Device(pt);
                // Far outside the view the line only needs to leave it.
                if (std::isfinite(d.x()) && std::isfinite(d.y()) && std::abs(d.x()) < 1e6 &&
                    std::abs(d.y()) < 1e6) {
                    polygon << d;
                    continue;
                }
                StrokeLine(Simplified(polygon), DevicePen(conic.pen));
                polygon.clear();
            }
            StrokeLine(Simplified(polygon), DevicePen(conic.pen));
        }
        // The conic's own axes are the board's, dotted, through the origin it is centred on.
        PaintAxisLines(LayoutAxes(m_map), Pen{tools::kConicAxisColour, 2, 1});
    }

    void PaintObject(const StrokeObject& stroke, double) {
        if (stroke.points.empty()) return;
        InDevice();
        QPen pen(stroke.bEraser ? ColorOf(m_crBack) : ColorOf(stroke.pen.cr),
                 WidthOf(stroke.pen.nWidth) * Scale());
        if (!stroke.bEraser) pen = DevicePen(stroke.pen);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        QPolygonF polygon;
        polygon.reserve(qsizetype(stroke.points.size()));
        for (const WorldPoint& p : stroke.points)
            polygon << Device(p);
        if (polygon.size() == 1)
            m_painter.drawPoint(polygon.front());
        else
            StrokePolyline(polygon, pen);
    }

    void PaintObject(const TextObject& text, double) {
        const QFont font = TextFont(text.strFont);
        const QFontMetricsF fm(font);
        // One board pixel right of and two below its point, as the text tool places it.
        const QPointF at = BoardPoint(text.at) + QPointF(1, 2);
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) return;
        InBoard();
        m_painter.setFont(font);
        m_painter.setPen(ColorOf(Ink(TextColourOn(m_crBack, text.cr))));
        m_painter.drawText(QPointF(at.x(), at.y() + fm.ascent()),
                           QString::fromStdString(text.strText));
    }

    void PaintObject(const PictureObject& picture, double) {
        if (!picture.pPng || picture.rect.IsEmpty()) return;
        const QImage img = DecodedPicture(picture.pPng);
        if (img.isNull()) return;
        // A picture's pixels are board pixels: its pixel n shows what lay in board pixel n, whose
        // middle is where a world point of that pixel is drawn. A picture of the board at the
        // board's own scale is so painted pixel for pixel, its lines under the same lines drawn
        // again.
        InDevice();
        const QPointF ptShift(kPixelCentre * Scale(), kPixelCentre * Scale());
        const QRectF rc = QRectF(Device({picture.rect.dLeft, picture.rect.dTop}),
                                 Device({picture.rect.dRight, picture.rect.dBottom}))
                              .normalized()
                              .translated(-ptShift);
        m_painter.drawImage(rc, img);
    }

    QPainter& m_painter;
    const BoardState& m_state;
    const BoardViewport& m_viewport;
    const Mapping m_map;
    const QTransform m_base;
    QTransform m_boardToDevice;
    PixelTransform m_t;
    QSizeF m_size;
    Colour m_crBack = kWhite;
    std::vector<QRectF> m_labels;  // the labels placed so far, in board pixels
    std::deque<CurvePlan> m_plans; // (its entries hold atomics: never moved)
    std::vector<int> m_planOf;     // per object: its plan's index, or -1
    std::size_t m_nObject = 0;     // the object being painted
};

} // namespace

PixelTransform DeviceTransform(const BoardViewport& viewport, const Mapping& map) {
    const double s = viewport.dScale;
    return TransformOf(map, s, (kPixelCentre - viewport.rcBoard.left()) * s,
                       (kPixelCentre - viewport.rcBoard.top()) * s);
}

void RenderBoard(QPainter& painter, const BoardState& state, const BoardViewport& viewport,
                 const GrowingCurve& growing) {
    if (!(viewport.dScale > 0) || viewport.rcBoard.isEmpty()) return;
    ScopedRadians radians;
    Painting(painter, state, viewport).Paint(growing);
}

void RenderSceneObjects(QPainter& painter, const BoardState& state, const BoardViewport& viewport,
                        const GrowingCurve& growing) {
    if (!(viewport.dScale > 0) || viewport.rcBoard.isEmpty()) return;
    ScopedRadians radians;
    Painting(painter, state, viewport).Paint(growing, false);
}

void ClearCurveCache() {
    CurveCache::The().Clear();
}

std::size_t CurveCacheSize() {
    return CurveCache::The().Size();
}

BoardViewport ViewportFor(QSize sizeDevice) {
    BoardViewport viewport;
    if (sizeDevice.isEmpty()) return viewport;
    const double dScale = std::min(double(sizeDevice.width()) / kBoardWidth,
                                   double(sizeDevice.height()) / kBoardHeight);
    const QSizeF sizeBoard = QSizeF(sizeDevice) / dScale;
    viewport.dScale = dScale;
    viewport.rcBoard = QRectF(
        QPointF((kBoardWidth - sizeBoard.width()) / 2, (kBoardHeight - sizeBoard.height()) / 2),
        sizeBoard);
    return viewport;
}

QImage RenderBoardImage(const BoardState& state, QSize sizePixels) {
    if (sizePixels.isEmpty()) return QImage();
    QImage img(sizePixels, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    RenderBoard(painter, state, ViewportFor(sizePixels));
    painter.end();
    return img;
}

} // namespace calquor::board
