// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/functionlist.h"

#include "board/curves.h"
#include "board/formula.h"
#include "board/region.h"
#include "evaluator/CFormulaParser.h"
#include "evaluator/FormulaText.h"

#include <algorithm>
#include <string_view>

namespace calquor::board {

namespace {

// The separator of a parametric curve's two formulas in its row: the evaluator has no ";", so a
// formula never holds one.
constexpr char kParametricSeparator = ';';

std::string Trimmed(std::string_view str) {
    const auto first = str.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = str.find_last_not_of(" \t");
    return std::string(str.substr(first, last - first + 1));
}

bool Readable(const std::string& strFormula, const std::vector<std::string_view>& variables,
              const Parameters& parameters) {
    if (Trimmed(strFormula).empty()) return false;
    return !CFormulaParser::Compile(NormalizeFormulaText(strFormula),
                                    NamesFor(variables, parameters).names)
                .HasSyntaxFault();
}

struct RowVisitor {
    FunctionRow& row;
    bool operator()(const CurveObject& c) const {
        row.kind = FunctionRow::Curve;
        row.nOrder = c.nOrder;
        row.strEdit = c.strFormula;
        row.pen = c.pen;
        row.bVisible = c.bVisible;
        return true;
    }
    bool operator()(const ParametricObject& c) const {
        row.kind = FunctionRow::Parametric;
        row.strEdit = c.strX + std::string(1, kParametricSeparator) + " " + c.strY;
        row.pen = c.pen;
        row.bVisible = c.bVisible;
        return true;
    }
    bool operator()(const PolarObject& c) const {
        row.kind = FunctionRow::Polar;
        row.strEdit = c.strR;
        row.pen = c.pen;
        row.bVisible = c.bVisible;
        return true;
    }
    bool operator()(const ImplicitObject& c) const {
        row.kind = FunctionRow::Implicit;
        row.strEdit = c.strEquation;
        row.pen = c.pen;
        row.bVisible = c.bVisible;
        return true;
    }
    bool operator()(const InequalityObject& c) const {
        row.kind = FunctionRow::Inequality;
        row.strEdit = c.strText;
        row.pen = c.pen;
        row.bVisible = c.bVisible;
        return true;
    }
    template <class T> bool operator()(const T&) const { return false; }
};

// The object with its formula replaced, and whether the new text can be read. The parameters
// the text uses are known to the check.
struct FormulaVisitor {
    const std::string& strEdit;
    const Parameters& parameters;

    Parameters With(const SceneObject& object) const {
        Parameters known = parameters;
        AddMissingParameters(known, ObjectParameters(object));
        return known;
    }
    std::optional<SceneObject> operator()(CurveObject c) const {
        c.strFormula = Trimmed(strEdit);
        if (!Readable(c.strFormula, kCurveVariables, With(c))) return std::nullopt;
        return c;
    }
    std::optional<SceneObject> operator()(ParametricObject c) const {
        const auto nSplit = strEdit.find(kParametricSeparator);
        if (nSplit == std::string::npos ||
            strEdit.find(kParametricSeparator, nSplit + 1) != std::string::npos)
            return std::nullopt;
        c.strX = Trimmed(std::string_view(strEdit).substr(0, nSplit));
        c.strY = Trimmed(std::string_view(strEdit).substr(nSplit + 1));
        const Parameters known = With(c);
        if (!Readable(c.strX, kParametricVariables, known) ||
            !Readable(c.strY, kParametricVariables, known))
            return std::nullopt;
        return c;
    }
    std::optional<SceneObject> operator()(PolarObject c) const {
        c.strR = Trimmed(strEdit);
        if (!Readable(PolarText(c.strR), kParametricVariables, With(c))) return std::nullopt;
        return c;
    }
    std::optional<SceneObject> operator()(ImplicitObject c) const {
        c.strEquation = Trimmed(strEdit);
        const std::optional<std::string> strF = ImplicitText(c.strEquation);
        if (!strF || !Readable(*strF, kPlaneVariables, With(c))) return std::nullopt;
        return c;
    }
    std::optional<SceneObject> operator()(InequalityObject c) const {
        c.strText = Trimmed(strEdit);
        if (c.strText.empty() || !ReadInequality(c.strText, With(c))) return std::nullopt;
        return c;
    }
    template <class T> std::optional<SceneObject> operator()(const T&) const {
        return std::nullopt;
    }
};

} // namespace

std::vector<FunctionRow> FunctionRows(const BoardState& state) {
    std::vector<FunctionRow> rows;
    int nCurrent = -1, nSaved = -1;
    for (std::size_t i = 0; i < state.scene.objects.size(); ++i) {
        const ObjectPtr& pObject = state.scene.objects[i];
        if (!pObject) continue;
        FunctionRow row;
        row.nObject = int(i);
        if (!std::visit(RowVisitor{row}, *pObject)) continue;
        row.strShown = LegendText(*pObject);
        if (row.IsPlainFunction()) {
            if (row.strEdit == state.strFormula) nCurrent = int(rows.size());
            if (state.bFuncSaved && row.strEdit == state.strSavedFunc) nSaved = int(rows.size());
        }
        rows.push_back(std::move(row));
    }
    if (nCurrent >= 0) rows[std::size_t(nCurrent)].bCurrent = true;
    if (nSaved >= 0) rows[std::size_t(nSaved)].bSaved = true;
    return rows;
}

std::optional<SceneObject> WithFormula(const SceneObject& object, const std::string& strEdit,
                                       const Parameters& parameters) {
    return std::visit(FormulaVisitor{strEdit, parameters}, object);
}

SceneObject WithPen(const SceneObject& object, const Pen& pen) {
    SceneObject changed = object;
    std::visit(
        [&pen](auto& o) {
            // A region recoloured is shaded in its new colour; another width or style keeps
            // its shade.
            if constexpr (requires { o.crShade; })
                if (o.pen.cr != pen.cr) o.crShade = pen.cr;
            if constexpr (requires { o.pen; }) o.pen = pen;
        },
        changed);
    return changed;
}

SceneObject WithVisible(const SceneObject& object, bool bVisible) {
    SceneObject changed = object;
    std::visit(
        [bVisible](auto& o) {
            if constexpr (requires { o.bVisible; }) o.bVisible = bVisible;
        },
        changed);
    return changed;
}

const std::vector<Colour>& CurveColours() {
    // Blue, red, green, orange, purple, teal, brown, magenta (0x00BBGGRR): far apart in hue and
    // dark enough to read on white and to print.
    static const std::vector<Colour> s_colours = {0x00FF0000, 0x000000D0, 0x00008000, 0x000080FF,
                                                  0x00A00080, 0x00808000, 0x00004080, 0x00FF00C0};
    return s_colours;
}

Colour NextCurveColour(const BoardState& state) {
    const std::vector<FunctionRow> rows = FunctionRows(state);
    for (Colour cr : CurveColours())
        if (std::none_of(rows.begin(), rows.end(),
                         [cr](const FunctionRow& row) { return row.bVisible && row.pen.cr == cr; }))
            return cr;
    return CurveColours().front();
}

} // namespace calquor::board
