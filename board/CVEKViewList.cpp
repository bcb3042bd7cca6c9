// SPDX-License-Identifier: GPL-3.0-or-later
// The board's functions one by one, as the function list beside the board changes them: shown
// or hidden, edited, recoloured, deleted, made the current or the saved function, derived; the
// legend; and the notable points of a function in view. Each change is one step of the history.
#include "board/CVEKView.h"

#include "board/FormulaField.h"
#include "board/calculus.h"
#include "board/formula.h"
#include "board/functionlist.h"
#include "platform/Platform.h"
#include "resources/GraphTexts.h"
#include "resources/ViewTexts.h"

#include <QLineEdit>
#include <algorithm>

namespace board = calquor::board;
namespace texts = calquor::texts;
using calquor::ViewString;
using calquor::ViewText;

namespace {

// The row of scene object nObject, if it is a function.
std::optional<board::FunctionRow> RowOf(const board::BoardState& state, int nObject) {
    for (const board::FunctionRow& row : board::FunctionRows(state))
        if (row.nObject == nObject) return row;
    return std::nullopt;
}

} // namespace

void CVEKView::ReplaceObject(int nObject, board::SceneObject object) {
    AddMissingParameters(m_state.parameters, board::ObjectParameters(object));
    m_state.scene.objects[std::size_t(nObject)] =
        std::make_shared<const board::SceneObject>(std::move(object));
    SaveBoard();
    ShowFields();
}

bool CVEKView::SetObjectVisible(int nObject, bool bVisible) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || row->bVisible == bVisible) return false;
    EndTool();
    ReadFieldsQuietly();
    ReplaceObject(nObject,
                  board::WithVisible(*m_state.scene.objects[std::size_t(nObject)], bVisible));
    return true;
}

bool CVEKView::SetObjectFormula(int nObject, const QString& strEdit) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row) return false;
    // Typed as the formula field reads it: full-width forms and line breaks of an input method.
    const std::string strText = board::ReadFormulaField(strEdit).trimmed().toStdString();
    if (strText == row->strEdit) return false;
    EndTool();
    ReadFieldsQuietly();
    std::optional<board::SceneObject> changed;
    {
        board::ScopedRadians radians;
        changed = board::WithFormula(*m_state.scene.objects[std::size_t(nObject)], strText,
                                     m_state.parameters);
    }
    if (!changed) {
        const QString strFault = row->kind == board::FunctionRow::Curve
                                     ? board::FormulaFaultText(QString::fromStdString(strText))
                                     : QString();
        platform::MessageBox(this, ViewString(ViewText::FormulaError) + strFault);
        return false;
    }
    // The current and the saved function follow their graph.
    if (row->bCurrent) {
        m_state.strFormula = strText;
        m_bValueYShown = false;
        m_pValueYEdit->clear();
        m_strShownY.clear();
    }
    if (row->bSaved) m_state.strSavedFunc = strText;
    ReplaceObject(nObject, std::move(*changed));
    return true;
}

bool CVEKView::SetObjectPen(int nObject, const board::Pen& pen) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || row->pen == pen) return false;
    EndTool();
    ReadFieldsQuietly();
    ReplaceObject(nObject, board::WithPen(*m_state.scene.objects[std::size_t(nObject)], pen));
    return true;
}

bool CVEKView::RemoveObject(int nObject) {
    if (!RowOf(m_state, nObject)) return false;
    EndTool();
    ReadFieldsQuietly();
    m_state.scene.objects.erase(m_state.scene.objects.begin() + nObject);
    SaveBoard();
    ShowFields();
    return true;
}

bool CVEKView::SetLegend(bool bOn) {
    if ((m_state.bLegend != 0) == bOn) return false;
    EndTool();
    ReadFieldsQuietly();
    m_state.bLegend = bOn ? 1 : 0;
    SaveBoard();
    ShowFields();
    return true;
}

bool CVEKView::SetCurrentFunction(int nObject) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || !row->IsPlainFunction()) return false;
    EndTool();
    ReadFieldsQuietly();
    if (m_state.strFormula != row->strEdit) {
        // A Y computed for another formula is no Y of this one.
        m_state.strFormula = row->strEdit;
        m_bValueYShown = false;
        m_pValueYEdit->clear();
        m_pValueYEdit->setToolTip(QString());
        m_strShownY.clear();
        emit LessonFieldEdited();
    }
    ShowFields();
    return true;
}

bool CVEKView::SetSavedFunction(int nObject) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || !row->IsPlainFunction()) return false;
    EndTool();
    ReadFieldsQuietly();
    if (m_state.bFuncSaved && m_state.strSavedFunc == row->strEdit) return false;
    m_state.strSavedFunc = row->strEdit;
    m_state.bFuncSaved = 1;
    SaveBoard();
    ShowFields();
    return true;
}

bool CVEKView::AddDerivative(int nObject, int nMore) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || nMore < 1 || !row->CanDerive(nMore)) return false;
    EndTool();
    ReadFieldsQuietly();
    board::CurveObject derivative =
        std::get<board::CurveObject>(*m_state.scene.objects[std::size_t(nObject)]);
    derivative.nOrder += nMore;
    derivative.bVisible = true;
    derivative.pen.cr = board::NextCurveColour(m_state);
    AddObject(std::move(derivative));
    ShowFields();
    return true;
}

bool CVEKView::MarkCurvePointsOf(const board::Function& f, const QString& strName) {
    const board::Mapping map = CurrentMapping();
    const double dLeft = map.WorldX(0), dRight = map.WorldX(board::kBoardWidth);
    const double dBottom = map.WorldY(board::kBoardHeight), dTop = map.WorldY(0);
    // What is left of the search's rounding beside 0 (1e-15 where the point is the origin) is 0:
    // the label reads "(0, 0)", not "(−2.8e-15, 8.3e-15)".
    const double dZero = 1e-12 * std::max(dRight - dLeft, dTop - dBottom);
    const auto snapped = [dZero](double d) { return std::abs(d) < dZero ? 0.0 : d; };
    std::vector<board::MarkObject> marks;
    for (const board::CurvePoint& point : board::FindCurvePoints(f, dLeft, dRight)) {
        // Only what the class sees: a point above or below the board is not marked.
        if (!(point.y >= dBottom && point.y <= dTop)) continue;
        board::MarkObject mark;
        mark.kind = point.kind == board::CurvePoint::Maximum   ? board::MarkObject::Maximum
                    : point.kind == board::CurvePoint::Minimum ? board::MarkObject::Minimum
                                                               : board::MarkObject::Inflection;
        mark.at = {snapped(point.x), snapped(point.y)};
        marks.push_back(mark);
    }
    if (marks.empty()) {
        platform::MessageBox(this, QString::fromUtf8(texts::kNoCurvePoints).arg(strName));
        return false;
    }
    const auto near = [](double a, double b) {
        return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
    };
    bool bAdded = false;
    for (const board::MarkObject& mark : marks) {
        // Marked once: the command run again adds no second mark over the first.
        const bool bThere =
            std::any_of(m_state.scene.objects.begin(), m_state.scene.objects.end(),
                        [&](const board::ObjectPtr& p) {
                            const auto* pMark =
                                p ? std::get_if<board::MarkObject>(p.get()) : nullptr;
                            return pMark && pMark->kind == mark.kind &&
                                   near(pMark->at.x, mark.at.x) && near(pMark->at.y, mark.at.y);
                        });
        if (bThere) continue;
        m_state.scene.Add(mark);
        bAdded = true;
    }
    if (!bAdded) return false;
    SaveBoard();
    ShowFields();
    return true;
}

void CVEKView::OnCurvePoints() {
    EndTool();
    if (!ReadFields()) return;
    bool bReadable = false;
    {
        board::ScopedRadians radians;
        bReadable = board::CheckFormula(m_state.strFormula, m_state.parameters);
    }
    if (!bReadable) {
        platform::MessageBox(
            this, ViewString(ViewText::FormulaError) +
                      board::FormulaFaultText(QString::fromStdString(m_state.strFormula)));
        return;
    }
    MarkCurvePointsOf(board::FormulaFunction(m_state.strFormula, m_state.parameters),
                      QString::fromStdString(m_state.strFormula));
}

bool CVEKView::MarkCurvePoints(int nObject) {
    const std::optional<board::FunctionRow> row = RowOf(m_state, nObject);
    if (!row || row->kind != board::FunctionRow::Curve) return false;
    EndTool();
    ReadFieldsQuietly();
    const auto& curve = std::get<board::CurveObject>(*m_state.scene.objects[std::size_t(nObject)]);
    board::Function f = board::FormulaFunction(curve.strFormula, m_state.parameters);
    if (curve.nOrder > 0) f = board::DerivativeOf(std::move(f), curve.nOrder);
    // The function as the legend names it, without its "y = ".
    QString strName = QString::fromStdString(row->strShown);
    if (strName.startsWith(QStringLiteral("y = "))) strName = strName.mid(4);
    return MarkCurvePointsOf(f, strName);
}
