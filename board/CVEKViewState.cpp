// SPDX-License-Identifier: GPL-3.0-or-later
// The board view's state as one plain value: what a lesson file keeps of the board, and the
// undo history of drawing steps, each one the board before and after it.
#include "board/CVEKView.h"
#include "tools/figures.h"

#include "board/CBoardCtrl.h"
#include "document/LessonState.h"
#include "document/PictureImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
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
    return BoardSnapshot{m_state, m_imgBoard, m_imgFine, m_mapAxes};
}

void CVEKView::SaveBoard() {
    BoardSnapshot after = TakeSnapshot();
    BoardSnapshot before = std::exchange(m_committed, after);
    ++m_nSteps;
    m_pUndo->push(new BoardStep(*this, std::move(before), std::move(after)));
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
    m_state = state;
    m_committed = snapshot;
    m_imgBoard = snapshot.imgBoard;
    if (!snapshot.imgFine.isNull() || m_imgFine.isNull()) {
        m_imgFine = snapshot.imgFine;
    } else {
        // A step taken before the finer board was made: its picture, enlarged.
        QPainter painter(&m_imgFine);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.scale(m_dFineScale, m_dFineScale);
        painter.drawImage(QPointF(0, 0), snapshot.imgBoard);
    }
    m_mapAxes = snapshot.mapAxes;
    m_pBoard->update();
}

void CVEKView::SetState(const board::BoardState& state) {
    m_state = state;
    m_bValueYShown = true;
    m_nTool = calquor::tools::kToolNone;
    m_bDrawing = 0;
    ApplyStateToDialogs();
    DrawAxes();
    ResetHistory();
    ShowFields();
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
    const QImage imgShown = ShownBoard();
    if (!imgShown.isNull()) state.picture = doc::FromImage(imgShown);
    return state;
}

QImage CVEKView::ShownBoard() const {
    // The board as the last step left it: nothing written over it since (the read-out) counts.
    return m_committed.imgBoard;
}

doc::LessonState CVEKView::SaveSettings() const {
    doc::LessonState state;
    state.strFormula = m_state.strFormula;
    state.strSavedFunc = m_state.strSavedFunc;
    state.strCurFunc = m_state.strCurFunc;
    state.bFuncSaved = m_state.bFuncSaved;
    state.dZoom = m_state.dZoom;
    state.dOriginX = m_state.dOriginX;
    state.dOriginY = m_state.dOriginY;
    state.dValueX = m_state.dValueX;
    state.dValueY = m_state.dValueY;
    state.crLine = m_state.crLine;
    state.crBack = m_state.crBack;
    state.nPenStyle = m_state.nPenStyle;
    state.nPenWidth = m_state.nPenWidth;
    state.nLineStyleChoice = m_state.nLineStyleChoice;
    state.nLineWidthChoice = m_state.nLineWidthChoice;
    state.crossings = m_state.crossings;
    state.bCrossDone = m_state.bCrossDone;
    state.dRegionLeft = m_state.dRegionLeft;
    state.dRegionRight = m_state.dRegionRight;
    state.bAnimate = m_state.bAnimate;
    state.nSpeed = m_state.nSpeed;
    state.nAxesMode = m_state.nAxesMode;
    state.bHideAxes = m_state.bHideAxes;
    state.bBlackAxes = m_state.bBlackAxes;
    state.bShowCoords = m_state.bShowCoords;
    state.nTangentMode = m_state.nTangentMode;
    state.dTangentX = m_state.dTangentX;
    state.dSecantX1 = m_state.dSecantX1;
    state.dSecantX2 = m_state.dSecantX2;
    state.dAxesZoom = m_mapAxes.dZoom;
    state.dAxesOriginX = m_mapAxes.dOriginX;
    state.dAxesOriginY = m_mapAxes.dOriginY;
    state.strEraser = m_state.strEraser;
    state.nFirstUse = m_state.nFirstUse;
    state.strTextFont = m_state.strTextFont;
    state.crText = m_state.crText;
    state.nFirstText = m_state.nFirstText;
    return state;
}

void CVEKView::RestoreState(const doc::LessonState& state) {
    m_state.strFormula = state.strFormula;
    m_state.strSavedFunc = state.strSavedFunc;
    m_state.strCurFunc = state.strCurFunc;
    m_state.bFuncSaved = state.bFuncSaved;
    m_state.dZoom = state.dZoom;
    m_state.dOriginX = state.dOriginX;
    m_state.dOriginY = state.dOriginY;
    m_state.dValueX = state.dValueX;
    m_state.dValueY = state.dValueY;
    m_bValueYShown = true;
    m_state.crLine = state.crLine;
    m_state.crBack = state.crBack;
    m_state.nPenStyle = state.nPenStyle;
    m_state.nPenWidth = state.nPenWidth;
    m_state.nLineStyleChoice = state.nLineStyleChoice;
    m_state.nLineWidthChoice = state.nLineWidthChoice;
    m_state.crossings.assign(
        state.crossings.begin(),
        state.crossings.begin() +
            std::ptrdiff_t(std::min<std::size_t>(state.crossings.size(), doc::kMaxCrossings)));
    m_state.bCrossDone = state.bCrossDone;
    m_state.dRegionLeft = state.dRegionLeft;
    m_state.dRegionRight = state.dRegionRight;
    m_state.bAnimate = state.bAnimate;
    m_state.nSpeed = state.nSpeed;
    m_state.nAxesMode = state.nAxesMode;
    m_state.bHideAxes = state.bHideAxes;
    m_state.bBlackAxes = state.bBlackAxes;
    m_state.bShowCoords = state.bShowCoords;
    m_state.nTangentMode = state.nTangentMode;
    m_state.dTangentX = state.dTangentX;
    m_state.dSecantX1 = state.dSecantX1;
    m_state.dSecantX2 = state.dSecantX2;
    m_mapAxes = board::Mapping{state.dAxesZoom, state.dAxesOriginX, state.dAxesOriginY};
    m_state.strEraser = state.strEraser;
    m_state.nFirstUse = state.nFirstUse;
    m_state.strTextFont = state.strTextFont;
    m_state.crText = state.crText;
    m_state.nFirstText = state.nFirstText;
    SetTool(calquor::tools::kToolNone);
    m_bDrawing = 0;
    ApplyStateToDialogs();

    const QImage imgPicture = doc::ToImage(state.picture);
    if (imgPicture.isNull()) {
        // A lesson without a picture starts as a fresh board does: with its coordinate system.
        DrawAxes();
    } else {
        platform::CDC dc = GetBoardDC();
        dc.BitBlt(0, 0, board::kBoardWidth, board::kBoardHeight, imgPicture, 0, 0);
    }
    // Undo right after opening keeps the lesson's board.
    ResetHistory();
    ShowFields();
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
