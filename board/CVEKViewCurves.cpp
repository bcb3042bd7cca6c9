// SPDX-License-Identifier: GPL-3.0-or-later
// The board's parameters as the sliders move them, and the commands that add parametric, polar
// and implicit curves and inequalities. A slider moving or an animation running changes a value
// live, with no undo step per position; the value reached becomes one step when the drag ends
// or the animation stops, so one undo takes the parameter back to where the teacher started.
#include "board/CVEKView.h"

#include "board/formula.h"
#include "board/parameters.h"

#include <algorithm>
#include <cmath>

namespace board = calquor::board;

board::Parameters CVEKView::UsedParameters() const {
    std::vector<std::string> used;
    for (const board::ObjectPtr& pObject : m_state.scene.objects)
        for (std::string& strName : board::ObjectParameters(*pObject))
            if (std::none_of(used.begin(), used.end(), [&](const std::string& s) {
                    return board::SameParameterName(s, strName);
                }))
                used.push_back(std::move(strName));
    board::Parameters out;
    for (const board::Parameter& p : m_state.parameters)
        if (std::any_of(used.begin(), used.end(), [&](const std::string& s) {
                return board::SameParameterName(s, p.strName);
            }))
            out.push_back(p);
    return out;
}

bool CVEKView::SetParameterValue(const std::string& strName, double dValue) {
    board::Parameter* p = board::FindParameter(m_state.parameters, strName);
    if (!p || !std::isfinite(dValue)) return false;
    const double dClamped = std::clamp(dValue, p->dFrom, p->dTo);
    if (p->dValue == dClamped) return true;
    p->dValue = dClamped;
    UpdateBoard();
    return true;
}

void CVEKView::CommitParameters() {
    if (m_state.parameters == m_committed.state.parameters) return;
    SaveBoard();
    UpdateBoard();
}

bool CVEKView::SetParameter(const board::Parameter& parameter) {
    board::Parameter* p = board::FindParameter(m_state.parameters, parameter.strName);
    if (!p || !board::ParameterFits(parameter)) return false;
    // The name keeps the spelling it was first typed with.
    const std::string strName = p->strName;
    *p = parameter;
    p->strName = strName;
    CommitParameters();
    return true;
}

void CVEKView::OnNewCurve(board::CurveKind kind) {
    EndTool();
    ReadFieldsQuietly();
    CCurveDlg& dlg = *m_dlgCurve;
    dlg.SetKind(kind);
    dlg.SetBoard(m_state.parameters, LinePen());
    dlg.DoModal();
    if (!dlg.m_bAccepted || !dlg.m_object) return;
    // The first drawing starts on a cleared board, as the first plot does.
    if (m_state.nFirstUse++ == 1) DrawAxes();
    AddObject(*dlg.m_object);
    ShowFields();
}

calquor::FormulaValue CVEKView::FormulaValueAt(const std::string& strFormula, double x) const {
    const std::vector<std::string> names =
        board::ParameterNames(strFormula, board::kCurveVariables);
    if (names.empty()) return board::BoardValue(strFormula, x);
    board::Parameters parameters = m_state.parameters;
    board::AddMissingParameters(parameters, names);
    calquor::FormulaValue value;
    if (!board::CheckFormula(strFormula, parameters)) {
        value.status = calquor::FormulaValue::SyntaxFault;
        value.bError = true;
        return value;
    }
    const double dValue = board::FormulaFunction(strFormula, parameters)(x);
    if (std::isfinite(dValue))
        value.dResult = dValue;
    else
        value.status = calquor::FormulaValue::NotFinite;
    return value;
}
