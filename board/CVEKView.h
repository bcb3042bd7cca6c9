// SPDX-License-Identifier: GPL-3.0-or-later
// The graph board view: the board with its controls around it, the board's state and mapping,
// the two snapshots behind repaint and undo, the axes, function plotting, value at X and marks,
// the saved function with its crossings, region and area, tangents and secants, the morph, and
// the appearance settings.
#pragma once

#include "board/CAxesDlg.h"
#include "board/CLineStyleDlg.h"
#include "board/CSpeedDlg.h"
#include "board/CTangentDlg.h"
#include "board/geometry.h"
#include "platform/CDC.h"
#include "platform/DataExchange.h"
#include "platform/Lazy.h"
#include "shell/CLockDlg.h"
#include "tools/CPreciseDlg.h"
#include "tools/CTextDlg.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

class CBoardCtrl;
namespace calquor::document {
struct LessonState;
}
class CMusicCorner;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CVEKView : public QWidget {
    Q_OBJECT
public:
    explicit CVEKView(QWidget* pParent = nullptr);
    ~CVEKView() override;

    // The frame calls it once after creating the view: defaults, tooltips, images, fields.
    void OnInitialUpdate();
    // Runs the view's handler of a command id; false when the view has none.
    bool OnCmdMsg(int nId);
    bool HasCommandHandler(int nId) const;
    QSize sizeHint() const override;

    // Projector display: the form (board and controls) fills the view at one uniform scale,
    // centred, and the board is shown from a finer image drawn at the screen's resolution. The
    // board stays 706 x 442 board pixels to the program; only what the screen shows is finer.
    // Off, the form keeps its own size at the top left (the 1:1 look).
    void SetProjectorMode(bool bOn);
    bool IsProjectorMode() const { return m_bProjector; }
    // The form's scale on the view now (1 at its own size) and its top left there.
    double FormScale() const { return m_dFormScale; }
    QPointF FormOffset() const { return m_ptFormOffset; }
    // The finer board the board control shows when the form is scaled; a null image when the
    // screen has no room for a larger form. Its scale to the board:
    const QImage& BoardDisplayImage() const { return m_imgFine; }
    double BoardDisplayScale() const { return m_dFineScale; }

    // The board's pixels, 706 x 442, as shown on screen.
    const QImage& BoardImage() const { return m_imgBoard; }
    // A drawing context of the board, fresh as the board hands it out (black pen, black text on
    // white, the board's font); what is drawn shows at once.
    platform::CDC GetBoardDC();
    // The control with the given id (its object name is the id).
    QWidget* Control(int nId) const;

    // The board's whole state for a lesson, and back: the one way a lesson reaches the view's
    // members (CVEKViewState.cpp). RestoreState takes a state that passed the file's checks and
    // shows it; undo then has nothing earlier to go back to.
    calquor::document::LessonState SaveState() const;
    // The same without the picture, and the picture as shown (sharing the board's pixels while
    // the board is its current snapshot): what is needed to tell whether anything changed.
    calquor::document::LessonState SaveSettings() const;
    QImage ShownBoard() const;
    void RestoreState(const calquor::document::LessonState& state);

signals:
    // The user typed, picked or ticked in a field the lesson keeps; no command has read it yet,
    // but saving would store it.
    void LessonFieldEdited();

public:
    // Shared operations.
    void SaveBoard();
    void OnDraw();
    void DrawAxes();
    void DrawTrigAxes();
    // The blank board and the axes for the mapping they were drawn for, on any surface.
    void DrawAxesOn(platform::CDC& dc);
    void DrawTrigAxesOn(platform::CDC& dc);
    void SampleCurve();
    // Draws the pixel polyline of X and Y (354 entries each). With a probe, a segment across a
    // pole or a gap of the curve is left out.
    void DrawCurve(const double X[], const double Y[],
                   const calquor::board::CurveProbe& probe = nullptr);
    // Reading the fields (controls to members) and showing them (members to controls).
    bool ReadFields();
    void ShowFields();

    // Command handlers.
    void OnDrawFunction();
    void OnCalcY();
    void OnClearFormula();
    void OnMark();
    void OnClearBoard();
    void OnEditUndo();
    void OnRefresh();
    void OnSaveFunction();
    void OnIntersect();
    // A double-click at a view point chooses the region around it.
    void OnLButtonDblClk(const QPoint& point);
    void OnArea();
    void OnTangent();
    void OnMorph();
    void OnMorphSpeed();
    void OnLineColor();
    void OnBackColor();
    void OnLineStyle();
    void OnAxes();
    // The shell's commands on the board (CVEKViewShell.cpp).
    void OnMusic();
    void OnLock();
    void OnLogo();

    // The drawing sheet (CVEKViewTools.cpp): mouse tools, precise figures, text and captures.
    bool OnToolCmdMsg(int nId);
    static bool HasToolCommand(int nId);
    // Ends a drag in progress, taking its rubber band off the board.
    void CancelDrag();
    // The board commands that leave no tool chosen end it here, a drag in progress first.
    void EndTool();
    void OnChooseTool(int nId);
    void OnPreciseFigure(int nId);
    void OnText();
    // The text placement of a left release with the text tool.
    void OnTextAt(const QPoint& point);
    void OnFont();
    void OnCaptureRegion();
    void OnCapturePrecise();
    void OnCaptureFull();
    // The board rectangle (board pixels) onto the clipboard; false when it could not be put there.
    bool CopyBoardToClipboard(const QRect& rcBoard);

    // The board's state.
    QString m_strFormula;
    QString m_strSavedFunc;
    QString m_strCurFunc;
    int m_bFuncSaved = 0;
    double m_dZoom = 0.0;
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    double m_dValueX = 0.0;
    double m_dValueY = 0.0;
    // Y is shown in its field; a new formula empties the field until Y is computed again.
    bool m_bValueYShown = true;
    platform::COLORREF m_crLine = calquor::board::kBlue;
    platform::COLORREF m_crBack = calquor::board::kWhite;
    int m_nPenStyle = platform::PS_SOLID;
    int m_nPenWidth = 1;
    double m_dPtX[calquor::board::kSampleArraySize] = {};
    double m_dPtY[calquor::board::kSampleArraySize] = {};
    double m_dCross[10] = {};
    // How many slots of m_dCross the last search filled: a crossing at exactly 0 looks like an
    // empty slot.
    int m_nCrossCount = 0;
    int m_bCrossDone = 0;
    double m_dRegionLeft = 0.0;
    double m_dRegionRight = 0.0;
    int m_bAnimate = 0;
    int m_nFirstUse = 1;
    int m_nSnapshot = 0;
    platform::CDC m_dcSnapshot[2];
    int m_nTool = 0;
    int m_bDrawing = 0;
    QPoint m_ptStart;
    QPoint m_ptLast;
    QPoint m_ptRButton;
    int m_bRButton = 0;
    int m_nFirstText = 1;
    platform::COLORREF m_crText = calquor::board::kBlack;
    QFont m_lfText;
    QString m_strEraser;
    QCursor m_hCursor;
    char m_chMusic = '0';
    // The settings dialogs open with the values of their last use. Those the board's state
    // does not hold are made when first opened.
    CSpeedDlg m_dlgSpeed{this};
    CLineStyleDlg m_dlgLineStyle{this};
    CTangentDlg m_dlgTangent{this};
    CAxesDlg m_dlgAxes{this};
    calquor::Lazy<CPointDlg> m_dlgPoint{this};
    calquor::Lazy<CLineDlg> m_dlgLine{this};
    calquor::Lazy<CSquareDlg> m_dlgSquare{this};
    calquor::Lazy<CRectDlg> m_dlgRect{this};
    calquor::Lazy<CCircleDlg> m_dlgCircle{this};
    calquor::Lazy<CEllipseDlg> m_dlgEllipse{this};
    calquor::Lazy<CParabolaDlg> m_dlgParabola{this};
    calquor::Lazy<CHyperbolaDlg> m_dlgHyperbola{this};
    CTextDlg m_dlgText{this};
    calquor::Lazy<CCaptureDlg> m_dlgCapture{this};
    // The screen lock; its window exists only while the program is locked.
    calquor::Lazy<CLockDlg> m_dlgLock;
    std::unique_ptr<CMusicCorner> m_pMusic;

protected:
    bool event(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void CreateControls();
    void WatchLessonFields();
    void InitTools();
    void InitToolDefaults();
    // The zoom and the eraser size as typed now, without a message for a field being edited.
    void ReadToolFields();
    void ShowReadOut(const QPoint& point);
    void DrawConic(const CPreciseDlg& dlg);
    void DrawBoardText();
    void InitShellControls();
    // The scale of the finer board: as large as the form can grow on the screen, in device
    // pixels; 1 (no finer board) when the screen leaves no room to grow.
    static double FineScaleForScreen(QSize sizeForm);
    // Places every control of the form at the scale and offset the view's size gives.
    void LayOutForm();
    // A context of the board (and of its finer image) that does not repaint the control.
    platform::CDC BoardSurface();
    void DrawBlankBoard(platform::CDC& dc);
    void DrawTicksAndLabels(platform::CDC& dc, const calquor::board::AxesLayout& layout);
    void DrawAxisLines(platform::CDC& dc, const calquor::board::AxesLayout& layout);
    // The Y field: up to ten significant digits as it fits, the whole value in its tooltip.
    void ShowValueY();
    // After reading the fields: Y as shown unchanged keeps the whole value it was shown for.
    void KeepWholeY(double dValueY, const QString& strShownY);
    QString m_strShownY;
    // The axes and a snapshot of them, as "清屏" leaves the board.
    void ClearToAxes();
    // Clears to the axes when the zoom or the centre differ from those the axes were drawn for.
    void RenewAxesIfMoved();
    calquor::board::CurveProbe FormulaProbe() const;
    // A formula of the board as a function, read once: NaN where it has no finite value (a gap in
    // the curve). Plotting and the commands that evaluate two functions side by side use it.
    calquor::board::Function FormulaOf(const QString& strFormula) const;
    calquor::board::Mapping CurrentMapping() const;

    QImage m_imgBoard;
    QImage m_imgFine;
    double m_dFineScale = 1.0;
    // The finer board is still to be made; the start-up drawing does not make it.
    bool m_bFineDeferred = false;
    bool m_bStarting = false;
    void EnsureFineBoard();
    bool m_bProjector = true;
    double m_dFormScale = 1.0;
    QPointF m_ptFormOffset;
    // The mapping the axes on the board were last drawn for.
    calquor::board::Mapping m_mapAxes;
    CBoardCtrl* m_pBoard = nullptr;
    QLineEdit* m_pFormulaEdit = nullptr;
    QLineEdit* m_pZoomEdit = nullptr;
    QLineEdit* m_pValueXEdit = nullptr;
    QLineEdit* m_pValueYEdit = nullptr;
    QCheckBox* m_pAnimateCheck = nullptr;
    QComboBox* m_pEraserCombo = nullptr;
    QComboBox* m_pMusicCombo = nullptr;
    platform::DataExchange m_dx{this};
};
