// SPDX-License-Identifier: GPL-3.0-or-later
// The board view's state as one plain value: what a lesson file keeps of the board, and the
// undo history of drawing steps, each one the board's state before and after it.
#include "board/CVEKView.h"
#include "tools/figures.h"

#include "board/CBoardCtrl.h"
#include "document/LessonState.h"
#include "document/PictureImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QUndoStack>
#include <algorithm>

namespace board = calquor::board;
namespace doc = calquor::document;

// One drawing step: the board before it and after it. Pushing it does not redo it: the view
// has already drawn it.
class BoardStep : public QUndoCommand {
public:
    BoardStep(CVEKView& view, CVEKView::BoardSnapshot before, CVEKView::BoardSnapshot after)
        : m_view(view), m_before(std::move(before)), m_after(std::move(after)) {}
    void undo() override { m_view.ShowSnapshot(m_before); }
    void redo() override {
        if (m_bDone) m_view.ShowSnapshot(m_after);
        m_bDone = true;
    }

private:
    CVEKView& m_view;
    CVEKView::BoardSnapshot m_before;
    CVEKView::BoardSnapshot m_after;
    bool m_bDone = false;
};

CVEKView::BoardSnapshot CVEKView::TakeSnapshot() const {
    return BoardSnapshot{m_state};
}

void CVEKView::SaveBoard() {
    BoardSnapshot after = TakeSnapshot();
    BoardSnapshot before = std::exchange(m_committed, after);
    ++m_nSteps;
    m_pUndo->push(new BoardStep(*this, std::move(before), std::move(after)));
    emit StateChanged();
}

void CVEKView::ResetHistory() {
    m_committed = TakeSnapshot();
    m_pUndo->clear();
}

void CVEKView::ShowSnapshot(const BoardSnapshot& snapshot) {
    // What the user types and chooses for the next drawing is not part of the board.
    board::BoardState state = snapshot.state;
    state.strFormula = m_state.strFormula;
    state.dValueX = m_state.dValueX;
    state.dValueY = m_state.dValueY;
    state.bAnimate = m_state.bAnimate;
    state.strEraser = m_state.strEraser;
    state.crLine = m_state.crLine;
    state.nPenStyle = m_state.nPenStyle;
    state.nPenWidth = m_state.nPenWidth;
    state.nLineStyleChoice = m_state.nLineStyleChoice;
    state.nLineWidthChoice = m_state.nLineWidthChoice;
    state.nSpeed = m_state.nSpeed;
    state.strTextFont = m_state.strTextFont;
    state.crText = m_state.crText;
    state.nFirstText = m_state.nFirstText;
    state.nFirstUse = m_state.nFirstUse;
    state.dZoom = m_state.dZoom;
    state.dOriginX = m_state.dOriginX;
    state.dOriginY = m_state.dOriginY;
    m_state = state;
    m_committed = snapshot;
    UpdateBoard();
    emit StateChanged();
}

void CVEKView::SetState(const board::BoardState& state) {
    m_state = state;
    m_bValueYShown = true;
    m_nTool = calquor::tools::kToolNone;
    m_bDrawing = 0;
    ApplyStateToDialogs();
    ShowOverlay(board::Scene{});
    ResetHistory();
    ShowFields();
    emit StateChanged();
}

void CVEKView::ApplyStateToDialogs() {
    m_dlgLineStyle.m_nStyle = m_state.nLineStyleChoice;
    m_dlgLineStyle.m_nWidth = m_state.nLineWidthChoice;
    m_dlgSpeed.m_nSpeed = m_state.nSpeed;
    m_dlgAxes.m_nAxesMode = m_state.nAxesMode;
    m_dlgAxes.m_bHideAxes = m_state.bHideAxes;
    m_dlgAxes.m_bBlackAxes = m_state.bBlackAxes;
    m_dlgAxes.m_bShowCoords = m_state.bShowCoords;
    m_dlgTangent.m_nTangentMode = m_state.nTangentMode;
    m_dlgTangent.m_dTangentX = m_state.dTangentX;
    m_dlgTangent.m_dSecantX1 = m_state.dSecantX1;
    m_dlgTangent.m_dSecantX2 = m_state.dSecantX2;
}

QFont CVEKView::TextFont() const {
    // A font this system cannot read falls back to the board's own.
    QFont fontText = font();
    if (!m_state.strTextFont.empty()) {
        QFont chosen;
        if (chosen.fromString(QString::fromStdString(m_state.strTextFont))) fontText = chosen;
    }
    return fontText;
}

doc::LessonState CVEKView::SaveState() const {
    doc::LessonState state = SaveSettings();
    // The board's picture beside its objects: the lesson's thumbnail, and what readers of the
    // first format see.
    state.picture = doc::FromImage(BoardImage());
    return state;
}

doc::LessonState CVEKView::SaveSettings() const {
    doc::LessonState state;
    static_cast<board::BoardState&>(state) = m_state;
    // The axes are drawn for the mapping as it is.
    state.dAxesZoom = m_state.dZoom;
    state.dAxesOriginX = m_state.dOriginX;
    state.dAxesOriginY = m_state.dOriginY;
    return state;
}

void CVEKView::RestoreState(const doc::LessonState& state) {
    m_state = static_cast<const board::BoardState&>(state);
    if (m_state.crossings.size() > doc::kMaxCrossings) m_state.crossings.resize(doc::kMaxCrossings);
    // A board that holds something is past its first use: the first plot or click must not
    // clear the lesson away (a first-version lesson's picture, for one).
    if (!m_state.scene.objects.empty() && m_state.nFirstUse <= 1) m_state.nFirstUse = 2;
    m_bValueYShown = true;
    SetTool(calquor::tools::kToolNone);
    m_bDrawing = 0;
    ApplyStateToDialogs();
    ShowOverlay(board::Scene{});
    // Undo right after opening keeps the lesson's board.
    ResetHistory();
    ShowFields();
    emit StateChanged();
}

void CVEKView::WatchLessonFields() {
    // Only the user's own changes count: textEdited and activated are not sent when the
    // program shows its members in the fields.
    for (QLineEdit* pEdit : {m_pFormulaEdit, m_pZoomEdit, m_pValueXEdit, m_pValueYEdit})
        connect(pEdit, &QLineEdit::textEdited, this, &CVEKView::LessonFieldEdited);
    // A Y computed for another formula is no Y of this one.
    connect(m_pFormulaEdit, &QLineEdit::textEdited, this, [this] {
        m_pValueYEdit->clear();
        m_pValueYEdit->setToolTip(QString());
        m_strShownY.clear();
    });
    connect(m_pAnimateCheck, &QCheckBox::clicked, this, &CVEKView::LessonFieldEdited);
    connect(m_pEraserCombo, &QComboBox::activated, this, &CVEKView::LessonFieldEdited);
    if (m_pEraserCombo->lineEdit())
        connect(m_pEraserCombo->lineEdit(), &QLineEdit::textEdited, this,
                &CVEKView::LessonFieldEdited);
}
