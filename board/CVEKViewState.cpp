// SPDX-License-Identifier: GPL-3.0-or-later
// The board view's state as one plain value: what a lesson file keeps of the board.
#include "board/CVEKView.h"
#include "tools/figures.h"

#include "document/LessonState.h"
#include "document/PictureImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace doc = calquor::document;

doc::LessonState CVEKView::SaveState() const {
    doc::LessonState state = SaveSettings();
    const QImage imgShown = ShownBoard();
    if (!imgShown.isNull()) state.picture = doc::FromImage(imgShown);
    return state;
}

QImage CVEKView::ShownBoard() const {
    // The board as the repaint shows it: the current snapshot, and beyond its last columns and
    // row the board's own pixels, which no repaint touches.
    const platform::CDC& snapshot = m_dcSnapshot[m_nSnapshot];
    if (snapshot.IsNull()) return QImage();
    QImage imgShown = m_imgBoard;
    // A snapshot still sharing the board's pixels has nothing to add (and no copy is made).
    if (snapshot.Image().cacheKey() != imgShown.cacheKey()) {
        platform::CDC dc(&imgShown);
        dc.BitBlt(0, 0, calquor::board::kSnapshotWidth, calquor::board::kSnapshotHeight, snapshot,
                  0, 0);
    }
    return imgShown;
}

doc::LessonState CVEKView::SaveSettings() const {
    doc::LessonState state;
    state.strFormula = m_strFormula.toStdString();
    state.strSavedFunc = m_strSavedFunc.toStdString();
    state.strCurFunc = m_strCurFunc.toStdString();
    state.bFuncSaved = m_bFuncSaved;
    state.dZoom = m_dZoom;
    state.dOriginX = m_dOriginX;
    state.dOriginY = m_dOriginY;
    state.dValueX = m_dValueX;
    state.dValueY = m_dValueY;
    state.crLine = m_crLine;
    state.crBack = m_crBack;
    state.nPenStyle = m_nPenStyle;
    state.nPenWidth = m_nPenWidth;
    state.nLineStyleChoice = m_dlgLineStyle.m_nStyle;
    state.nLineWidthChoice = m_dlgLineStyle.m_nWidth;
    const int nCrossings = std::clamp(m_nCrossCount, 0, int(std::size(m_dCross)));
    state.crossings.assign(m_dCross, m_dCross + nCrossings);
    state.bCrossDone = m_bCrossDone;
    state.dRegionLeft = m_dRegionLeft;
    state.dRegionRight = m_dRegionRight;
    state.bAnimate = m_bAnimate;
    state.nSpeed = m_dlgSpeed.m_nSpeed;
    state.nAxesMode = m_dlgAxes.m_nAxesMode;
    state.bHideAxes = m_dlgAxes.m_bHideAxes;
    state.bBlackAxes = m_dlgAxes.m_bBlackAxes;
    state.bShowCoords = m_dlgAxes.m_bShowCoords;
    state.nTangentMode = m_dlgTangent.m_nTangentMode;
    state.dTangentX = m_dlgTangent.m_dTangentX;
    state.dSecantX1 = m_dlgTangent.m_dSecantX1;
    state.dSecantX2 = m_dlgTangent.m_dSecantX2;
    state.dAxesZoom = m_mapAxes.dZoom;
    state.dAxesOriginX = m_mapAxes.dOriginX;
    state.dAxesOriginY = m_mapAxes.dOriginY;
    state.strEraser = m_strEraser.toStdString();
    state.nFirstUse = m_nFirstUse;
    if (m_lfText != font()) state.strTextFont = m_lfText.toString().toStdString();
    state.crText = m_crText;
    state.nFirstText = m_nFirstText;
    return state;
}

void CVEKView::RestoreState(const doc::LessonState& state) {
    m_strFormula = QString::fromStdString(state.strFormula);
    m_strSavedFunc = QString::fromStdString(state.strSavedFunc);
    m_strCurFunc = QString::fromStdString(state.strCurFunc);
    m_bFuncSaved = state.bFuncSaved;
    m_dZoom = state.dZoom;
    m_dOriginX = state.dOriginX;
    m_dOriginY = state.dOriginY;
    m_dValueX = state.dValueX;
    m_dValueY = state.dValueY;
    m_bValueYShown = true;
    m_crLine = state.crLine;
    m_crBack = state.crBack;
    m_nPenStyle = state.nPenStyle;
    m_nPenWidth = state.nPenWidth;
    m_dlgLineStyle.m_nStyle = state.nLineStyleChoice;
    m_dlgLineStyle.m_nWidth = state.nLineWidthChoice;
    std::fill(std::begin(m_dCross), std::end(m_dCross), 0.0);
    m_nCrossCount = int(std::min(state.crossings.size(), std::size(m_dCross)));
    std::copy_n(state.crossings.begin(), m_nCrossCount, std::begin(m_dCross));
    m_bCrossDone = state.bCrossDone;
    m_dRegionLeft = state.dRegionLeft;
    m_dRegionRight = state.dRegionRight;
    m_bAnimate = state.bAnimate;
    m_dlgSpeed.m_nSpeed = state.nSpeed;
    m_dlgAxes.m_nAxesMode = state.nAxesMode;
    m_dlgAxes.m_bHideAxes = state.bHideAxes;
    m_dlgAxes.m_bBlackAxes = state.bBlackAxes;
    m_dlgAxes.m_bShowCoords = state.bShowCoords;
    m_dlgTangent.m_nTangentMode = state.nTangentMode;
    m_dlgTangent.m_dTangentX = state.dTangentX;
    m_dlgTangent.m_dSecantX1 = state.dSecantX1;
    m_dlgTangent.m_dSecantX2 = state.dSecantX2;
    m_mapAxes = calquor::board::Mapping{state.dAxesZoom, state.dAxesOriginX, state.dAxesOriginY};
    m_strEraser = QString::fromStdString(state.strEraser);
    m_nFirstUse = state.nFirstUse;
    // A font this system cannot read falls back to the board's own.
    m_lfText = font();
    if (!state.strTextFont.empty()) {
        QFont fontText;
        if (fontText.fromString(QString::fromStdString(state.strTextFont))) m_lfText = fontText;
    }
    m_crText = state.crText;
    m_nFirstText = state.nFirstText;
    m_nTool = calquor::tools::kToolNone;
    m_bDrawing = 0;

    const QImage imgPicture = doc::ToImage(state.picture);
    m_nSnapshot = 0;
    m_dcSnapshot[0] = platform::CDC();
    m_dcSnapshot[1] = platform::CDC();
    if (imgPicture.isNull()) {
        // A lesson without a picture starts as a fresh board does: with its coordinate system.
        ClearToAxes();
    } else {
        {
            platform::CDC dc = GetBoardDC();
            dc.BitBlt(0, 0, calquor::board::kBoardWidth, calquor::board::kBoardHeight, imgPicture,
                      0, 0);
        }
        SaveBoard();
    }
    // Both snapshots hold the lesson's picture, so an undo right after opening keeps it.
    m_dcSnapshot[1 - m_nSnapshot].CopySurfaceOf(m_dcSnapshot[m_nSnapshot]);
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
