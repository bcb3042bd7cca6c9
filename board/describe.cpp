// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/describe.h"

#include "board/analysis.h"
#include "board/formula.h"
#include "resources/BoardTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace calquor::board {

namespace {

namespace text = calquor::boardtext;

// A number as a reader says it: up to six significant digits.
std::string Num(double d) {
    return FormatNumber(d, 6);
}

std::string Point(WorldPoint p) {
    std::string out(1, '(');
    out.append(Num(p.x)).append(", ").append(Num(p.y)).append(1, ')');
    return out;
}

// The pattern with its "%s" replaced by the arguments in order.
std::string Fill(const char* pszPattern, std::initializer_list<std::string> args) {
    std::string out;
    auto it = args.begin();
    for (const char* p = pszPattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && it != args.end()) {
            out += *it++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The area between two functions over [dLeft, dRight], or "" when it has none.
std::string AreaText(const std::string& strCurrent, const std::string& strSaved, double dLeft,
                     double dRight) {
    const double dBounds[] = {dLeft, dRight};
    const AreaResult area = ComputeArea(FormulaFunction(strCurrent), FormulaFunction(strSaved),
                                        dBounds, 2, dLeft, dRight);
    return area.status == AreaResult::Ok ? Num(area.dArea) : std::string();
}

class Describer {
public:
    explicit Describer(const BoardState& state) : m_state(state) {}

    std::vector<std::string> Lines() {
        const Mapping map = m_state.GetMapping();
        m_lines.push_back(Fill(text::kView, {Num(map.WorldX(0)), Num(map.WorldX(kBoardWidth)),
                                             Num(map.WorldY(kBoardHeight)), Num(map.WorldY(0))}));
        for (const ObjectPtr& pObject : m_state.scene.objects)
            if (pObject) std::visit([this](const auto& object) { Add(object); }, *pObject);
        AddSearch();
        if (!m_hidden.empty()) {
            std::string strList;
            for (const std::string& str : m_hidden) {
                if (!strList.empty()) strList += text::kListSeparator;
                strList += str;
            }
            m_lines.push_back(Fill(text::kHiddenFunctions, {strList}));
        }
        if (m_state.bLegend) m_lines.emplace_back(text::kLegendShown);
        if (!m_state.strFormula.empty())
            m_lines.push_back(Fill(text::kTypedFunction, {m_state.strFormula}));
        if (m_state.bFuncSaved)
            m_lines.push_back(Fill(text::kSavedFunction, {m_state.strSavedFunc}));
        return m_lines;
    }

private:
    void Add(const CurveObject& curve) {
        if (!curve.bVisible) {
            m_hidden.push_back(LegendText(SceneObject(curve)));
            return;
        }
        if (curve.nOrder != 0) {
            m_lines.push_back(LegendText(SceneObject(curve)));
            return;
        }
        m_lines.push_back(Fill(text::kCurve, {curve.strFormula}));
    }
    void Add(const MarkObject& mark) {
        if (mark.kind == MarkObject::Crossing) m_crossingsShown.push_back(mark.at.x);
        if (mark.kind == MarkObject::Mark || mark.kind == MarkObject::Crossing) {
            m_lines.push_back(
                Fill(mark.kind == MarkObject::Crossing ? text::kCrossing : text::kMark,
                     {Point(mark.at)}));
            return;
        }
        // A maximum, minimum or inflection point says its kind and coordinates itself.
        m_lines.push_back(MarkLabel(mark));
    }
    void Add(const HatchObject& hatch) {
        m_regionsShown.push_back({hatch.dLeft, hatch.dRight});
        const std::string strArea =
            AreaText(hatch.strCurrent, hatch.strSaved, hatch.dLeft, hatch.dRight);
        m_lines.push_back(strArea.empty()
                              ? Fill(text::kHatchNoArea, {Num(hatch.dLeft), Num(hatch.dRight)})
                              : Fill(text::kHatch, {Num(hatch.dLeft), Num(hatch.dRight), strArea}));
    }
    void Add(const LineObject& line) {
        const std::string strWhat = line.strLabel.empty() ? Point(line.p0) : line.strLabel;
        m_lines.push_back(Fill(line.bSecant ? text::kSecant : text::kTangent, {strWhat}));
    }
    void Add(const MorphFrameObject& frame) {
        // A morph leaves many frames: it is said once.
        const std::string strLine = Fill(text::kMorph, {frame.strFrom, frame.strTo});
        if (m_lines.empty() || m_lines.back() != strLine) m_lines.push_back(strLine);
    }
    void Add(const FigureObject& figure) {
        switch (figure.kind) {
        case FigureObject::Point:
            m_lines.push_back(Fill(text::kPoint, {Point(figure.p0)}));
            return;
        case FigureObject::Segment:
            m_lines.push_back(Fill(text::kSegment, {Point(figure.p0), Point(figure.p1)}));
            return;
        case FigureObject::Rectangle:
            m_lines.push_back(Fill(text::kRectangle, {Point(figure.p0), Point(figure.p1)}));
            return;
        case FigureObject::Square:
            m_lines.push_back(Fill(text::kSquare, {Point(figure.p0), Point(figure.p1)}));
            return;
        case FigureObject::Circle:
            m_lines.push_back(Fill(text::kCircle, {Point(figure.p0), Point(figure.p1)}));
            return;
        case FigureObject::Ellipse:
            m_lines.push_back(Fill(text::kEllipse, {Point(figure.p0), Point(figure.p1)}));
            return;
        }
    }
    void Add(const ConicObject& conic) {
        m_lines.emplace_back(conic.bHyperbola ? text::kHyperbola : text::kParabola);
    }
    void Add(const StrokeObject& stroke) {
        // What the eraser took away is not there to be read.
        if (!stroke.bEraser) m_lines.emplace_back(text::kStroke);
    }
    void Add(const TextObject& txt) { m_lines.push_back(Fill(text::kText, {txt.strText})); }
    void Add(const PictureObject&) { m_lines.emplace_back(text::kPicture); }
    // Curves of the other kinds read as the legend names them; hidden ones are not there to read.
    template <typename Object>
    requires(std::is_same_v<Object, ParametricObject> || std::is_same_v<Object, PolarObject> ||
             std::is_same_v<Object, ImplicitObject> ||
             std::is_same_v<Object, InequalityObject>) void Add(const Object& object) {
        (object.bVisible ? m_lines : m_hidden).push_back(LegendText(SceneObject(object)));
    }

    // The last search's crossings and the region chosen, where the scene does not show them
    // already: they are what "面积" measures.
    void AddSearch() {
        std::string strList;
        const Function S = FormulaFunction(m_state.strSavedFunc);
        for (double x : m_state.crossings) {
            const bool bShown =
                std::any_of(m_crossingsShown.begin(), m_crossingsShown.end(),
                            [x](double xShown) { return std::fabs(xShown - x) <= 1e-9; });
            if (bShown) continue;
            if (!strList.empty()) strList += text::kListSeparator;
            strList += Point({x, S(x)});
        }
        if (!strList.empty()) m_lines.push_back(Fill(text::kCrossings, {strList}));
        const double dLeft = m_state.dRegionLeft, dRight = m_state.dRegionRight;
        if (!(dLeft < dRight)) return;
        for (const auto& [dL, dR] : m_regionsShown)
            if (dL == dLeft && dR == dRight) return;
        const std::string strArea =
            AreaText(m_state.strCurFunc, m_state.strSavedFunc, dLeft, dRight);
        if (!strArea.empty())
            m_lines.push_back(Fill(text::kRegion, {Num(dLeft), Num(dRight), strArea}));
    }

    const BoardState& m_state;
    std::vector<std::string> m_lines;
    // The functions hidden now, said together after what is shown.
    std::vector<std::string> m_hidden;
    std::vector<double> m_crossingsShown;
    std::vector<std::pair<double, double>> m_regionsShown;
};

} // namespace

std::vector<std::string> DescribeBoard(const BoardState& state) {
    return Describer(state).Lines();
}

std::string BoardDescription(const BoardState& state) {
    std::string out;
    for (const std::string& strLine : DescribeBoard(state)) {
        if (!out.empty()) out += '\n';
        out += strLine;
    }
    return out;
}

} // namespace calquor::board
