// SPDX-License-Identifier: GPL-3.0-or-later
// The graph board view: the board with its controls around it. It holds the board's whole state
// as one value (BoardState) and turns the user's commands into changes of that value, each one an
// undoable step: the axes, function plotting, value at X and marks, the saved function with its
// crossings, region and area, tangents and secants, the morph, the appearance settings and the
// drawing tools.
#pragma once

#include "board/BoardState.h"
#include "board/CAxesDlg.h"
#include "board/CCurveDlg.h"
#include "board/CLineStyleDlg.h"
#include "board/CSpeedDlg.h"
#include "board/CTangentDlg.h"
#include "board/SceneRenderer.h"
#include "board/analysis.h"
#include "board/formula.h"
#include "board/geometry.h"
#include "board/scene.h"
#include "platform/DataExchange.h"
#include "platform/Lazy.h"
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
#include <vector>

class CBoardCtrl;
namespace calquor::document {
struct LessonState;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QUndoStack;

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
    // Whether a command can run now: undo and redo only with a step to undo or redo.
    bool IsCommandEnabled(int nId) const;
    QSize sizeHint() const override;

    // Projector display: the form (board and controls) fills the view at one uniform scale,
    // centred, and the board is painted at the screen's resolution for that size. The board
    // stays 706 x 442 board pixels to the program; only what the screen shows is finer.
    // Off, the form keeps its own size at the top left (the 1:1 look).
    void SetProjectorMode(bool bOn);
    bool IsProjectorMode() const { return m_bProjector; }
    // The form's scale on the view now (1 at its own size) and its top left there.
    double FormScale() const { return m_dFormScale; }
    QPointF FormOffset() const { return m_ptFormOffset; }

    // The board painted from its state at its own size, 706 x 442: what the screen shows at the
    // form's own scale, without what is only shown over it (a band, the read-out).
    QImage BoardImage() const;
    // The board as the screen shows it now, at the screen's resolution, overlays included.
    QImage ShownImage() const;
    // What is shown over the board now and is not part of it (a figure being dragged, a stroke
    // being drawn, a curve growing), and the read-out's text.
    const calquor::board::Scene& Overlay() const;
    QString ReadOutText() const;
    // The control with the given id (its object name is the id).
    QWidget* Control(int nId) const;

    // The board's whole state as it is now: what the fields showed when they were last read.
    const calquor::board::BoardState& State() const { return m_state; }
    // Shows a state as a fresh board would show it (fields, pens, settings): what a lesson or a
    // test sets up. Undo then has nothing earlier to go back to.
    void SetState(const calquor::board::BoardState& state);
    // The undo history: the drawing steps done, and how many of them can be undone now.
    QUndoStack* UndoStack() const { return m_pUndo; }
    int StepCount() const { return m_nSteps; }
    // The chosen mouse tool (the values of tools::Tool), whether a drag is in progress, whether
    // a right-click point waits for "文字", and the text tool's font.
    int Tool() const { return m_nTool; }
    // Choosing a tool shows it latched: its button pressed and its menu item checked.
    void SetTool(int nTool);
    // The commands that choose a tool (the mouse tools and the text tool), and whether the
    // command's tool is the one chosen now.
    static bool IsToolChoice(int nId);
    bool IsCommandChecked(int nId) const;
    bool IsDragging() const { return m_bDrawing != 0; }
    bool HasRightClickPoint() const { return m_bRButton != 0; }
    QFont TextFont() const;
    // The settings dialogs, which open with the values of their last use.
    CSpeedDlg& SpeedDialog() { return m_dlgSpeed; }
    CLineStyleDlg& LineStyleDialog() { return m_dlgLineStyle; }
    CTangentDlg& TangentDialog() { return m_dlgTangent; }
    CAxesDlg& AxesDialog() { return m_dlgAxes; }
    CTextDlg& TextDialog() { return m_dlgText; }
    // The dialog of a precise figure command (1114..1119, 1107, 1108); null for other ids.
    CPreciseDlg* PreciseDialog(int nId);

    // The board's whole state for a lesson, and back: the one way a lesson reaches the view's
    // members (CVEKViewState.cpp). RestoreState takes a state that passed the file's checks and
    // shows it; undo then has nothing earlier to go back to.
    calquor::document::LessonState SaveState() const;
    // The same without the picture: what is needed to tell whether anything changed.
    calquor::document::LessonState SaveSettings() const;
    void RestoreState(const calquor::document::LessonState& state);

signals:
    // The user typed, picked or ticked in a field the lesson keeps; no command has read it yet,
    // but saving would store it.
    void LessonFieldEdited();
    // A button of the form whose command is the frame's (the music corner, the logo).
    void FrameCommand(int nId);
    // Another tool was chosen, or none.
    void ToolChanged(int nTool);
    // The board's state may have changed: a step, undo or redo, a state set or opened, the
    // fields shown (not a parameter's value moving live: SetParameterValue). Whoever shows part
    // of the state reads it again.
    void StateChanged();
    // The form's scale on the view changed (the window resized in projector display, or the
    // display switched).
    void FormScaleChanged(double dScale);

public:
    // Shared operations.
    // Commits the board as it is now as one undoable step.
    void SaveBoard();
    // Adds an object on top of the board and commits it as one step.
    void AddObject(calquor::board::SceneObject object);
    void OnDraw();
    // Empties the board: its axes, no objects.
    void DrawAxes();
    // Reading the fields (controls to the state) and showing them (the state to controls).
    bool ReadFields();
    void ShowFields();
    // Reads the fields without a message: a field that is not a number keeps its value, and so
    // does a zoom that is not positive (every pixel position divides by it).
    void ReadFieldsQuietly();

    // Command handlers.
    void OnDrawFunction();
    void OnCalcY();
    void OnClearFormula();
    void OnMark();
    void OnClearBoard();
    void OnEditUndo();
    void OnEditRedo();
    void OnRefresh();
    void OnSaveFunction();
    void OnIntersect();
    // A double-click at a view point chooses the region around it.
    void OnLButtonDblClk(const QPoint& point);
    void OnArea();
    // "面积" without a double-clicked region: the region around X.
    void OnAreaAtX();
    void OnTangent();
    void OnMorph();
    void OnMorphSpeed();
    void OnLineColor();
    void OnBackColor();
    void OnLineStyle();
    void OnAxes();

    // The board's functions one by one, as the function list changes them (CVEKViewList.cpp).
    // nObject is the object's index in the scene; each change is one step, and false means
    // nothing changed (no such function, or a text that cannot be read, which is said).
    bool SetObjectVisible(int nObject, bool bVisible);
    bool SetObjectFormula(int nObject, const QString& strEdit);
    bool SetObjectPen(int nObject, const calquor::board::Pen& pen);
    bool RemoveObject(int nObject);
    bool SetLegend(bool bOn);
    // A graph's formula into the formula field: the current function (no step, as typing it).
    bool SetCurrentFunction(int nObject);
    // A graph's formula becomes the saved function, which 交点, 面积 and 变形 take.
    bool SetSavedFunction(int nObject);
    // f' (nMore 1) or f'' (nMore 2) of a graph as a curve of its own, in a colour of its own.
    bool AddDerivative(int nObject, int nMore);
    // "极值点与拐点": the maxima, minima and points of inflection of the formula field's function
    // in view, marked with their coordinates; or of a graph of the scene.
    void OnCurvePoints();
    bool MarkCurvePoints(int nObject);
    // Parameters and new kinds of curve (CVEKViewCurves.cpp).
    // The parameters the board's objects use, in the board's order: the rows of the sliders.
    calquor::board::Parameters UsedParameters() const;
    // Moves a parameter to a value within its range and re-plots at once, without an undo step
    // (a slider being dragged, an animation): CommitParameters makes the step. False when the
    // board has no such parameter.
    bool SetParameterValue(const std::string& strName, double dValue);
    // The parameters as they are now become one undo step, when they changed since the last.
    void CommitParameters();
    // A parameter's value, range and step as one undo step; false (nothing changed) when they
    // do not fit.
    bool SetParameter(const calquor::board::Parameter& parameter);
    // "参数方程…", "极坐标方程…", "隐函数…", "不等式…": the new curve dialog for the kind; OK adds
    // the curve with the pen as one step.
    void OnNewCurve(calquor::board::CurveKind kind);
    CCurveDlg& CurveDialog() { return *m_dlgCurve; }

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
    // The board rectangle (board pixels) onto the clipboard, painted at the screen's resolution;
    // with a banner, the banner written into the picture (never onto the board). False when it
    // could not be put there.
    bool CopyBoardToClipboard(const QRect& rcBoard, bool bBanner = false);
    // The board rectangle (board pixels) painted at the screen's resolution.
    QImage CaptureImage(const QRectF& rcBoard) const;
    // "粘贴": a picture from the clipboard onto the board, its top left at the mouse (centred on
    // the board when the mouse is not over it). False when the clipboard holds no picture.
    bool OnEditPaste();
    // Puts a picture on the board with its top left at a board point, its pixels board pixels
    // (it zooms with the board): one step.
    void PlacePicture(const QImage& image, const QPointF& ptBoard);
    // View changes: the board is painted again for the new zoom and centre, nothing is lost.
    // Zooms by a factor (above 1: more of the world) about a board point.
    void ZoomAbout(const QPointF& ptBoard, double dFactor);
    // One step of the wheel or of +/-: in (true) or out, about a board point.
    void ZoomStep(const QPointF& ptBoard, bool bIn);
    // Moves the view by board pixels (the world follows the mouse).
    void PanBy(const QPointF& deltaBoard);
    // The board point of a view point, and the world point of a board point.
    static QPointF BoardPointOf(const QPointF& ptView);
    calquor::board::WorldPoint WorldOf(const QPointF& ptBoard) const;
    // The pen of the figures and curves: style, width and colour of the state.
    calquor::board::Pen LinePen() const;
    // The eraser's width as its list reads now.
    int EraserWidth() const;

protected:
    bool event(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    void CreateControls();
    void WatchLessonFields();
    void InitTools();
    void InitToolDefaults();
    void InitPrompts();
    // The keyboard's and the screen readers' side of the form (CVEKViewKeys.cpp).
    void InitKeyboard();
    void NameControlsForReaders();
    struct ToolCommandButton {
        int nId;
        class QPushButton* pButton;
    };
    std::vector<ToolCommandButton> ToolButtons() const;
    void ShowToolLatch();
    void AnnounceBoard();
    void DrawHatch(const calquor::board::RegionChoice& region);
    // The area of the region chosen, in a message box.
    void ShowArea();
    // Replaces object nObject of the scene as one step.
    void ReplaceObject(int nObject, calquor::board::SceneObject object);
    // Marks the notable points of f that lie in view, as one step; says so when there are none
    // (strName: the function as the message names it). False when nothing was added.
    bool MarkCurvePointsOf(const calquor::board::Function& f, const QString& strName);
    // The zoom and the eraser size as typed now, without a message for a field being edited.
    void ReadToolFields();
    void ShowReadOut(const QPoint& point);

public:
    // What a tool shows over the board while it is dragged (none: nothing).
    void ShowPreview(calquor::board::Scene overlay);

private:
    void DrawConic(const CPreciseDlg& dlg);
    void DrawBoardText();
    // Places every control of the form at the scale and offset the view's size gives.
    void LayOutForm();
    // Whether a view point (form coordinates) lies on the view's own surface (the board, the
    // bare form, a label) rather than on one of its controls.
    bool IsViewPoint(const QPoint& ptForm) const;
    // Shows the objects over the board until replaced (none: nothing).
    void ShowOverlay(calquor::board::Scene overlay, calquor::board::GrowingCurve growing = {});
    // The board shows the state as it is now.
    void UpdateBoard();
    // After a change of the view: the fields and the board follow.
    void ViewChanged();
    // The Y field: up to ten significant digits as it fits, the whole value in its tooltip.
    void ShowValueY();
    // After reading the fields: Y as shown unchanged keeps the whole value it was shown for.
    void KeepWholeY(double dValueY, const QString& strShownY);
    // The fields into the state, the zoom as typed whatever it is: what both ways of reading
    // the fields share.
    void ReadFieldTexts();
    // The axes and a snapshot of them, as "清屏" leaves the board.
    void ClearToAxes();
    // The growing-curve animation of the object just added at nObject: the board shows it drawn
    // up to an x that moves from the view's left edge to its right edge, one step per pause.
    void GrowCurve(int nObject);
    // A formula of the board as a function, read once: NaN where it has no finite value (a gap in
    // the curve). Plotting and the commands that evaluate two functions side by side use it.
    calquor::board::Function FormulaOf(const std::string& strFormula) const;
    // The formula's value at x with the board's parameters (a new name at its default), as
    // "计算 Y" and "标记" give it.
    calquor::FormulaValue FormulaValueAt(const std::string& strFormula, double x) const;
    calquor::board::Mapping CurrentMapping() const { return m_state.GetMapping(); }
    // The settings dialogs take their values from the state before they show, and give them back.
    void ApplyStateToDialogs();

    // The board's whole state.
    calquor::board::BoardState m_state;
    // The fields' texts as the data exchange reads and writes them.
    QString m_strFormulaField;
    QString m_strEraserField;
    // Y is shown in its field; a new formula empties the field until Y is computed again.
    bool m_bValueYShown = true;
    QString m_strShownY;

    // What one step of the history holds: the board's state.
    struct BoardSnapshot {
        calquor::board::BoardState state;
    };
    friend class BoardStep;
    BoardSnapshot TakeSnapshot() const;
    // Shows a snapshot of the history: its board, and its state except what the user types and
    // chooses for the next drawing (formula, X and Y, pens, tool settings) and the view (zoom and
    // centre), which stay as they are: a view change is no step, undo never moves the view.
    void ShowSnapshot(const BoardSnapshot& snapshot);
    // The board as it is now becomes the history's only state: nothing to undo or redo.
    void ResetHistory();
    // The undo history, the last committed board, and how many drawing steps were committed.
    QUndoStack* m_pUndo = nullptr;
    BoardSnapshot m_committed;
    int m_nSteps = 0;

    // The drawing sheet's mouse state.
    int m_nTool = 0;
    int m_nToolShown = 0;
    // The region of "面积" was chosen by a double-click (else it is the one around X).
    bool m_bAreaByMouse = false;
    int m_bDrawing = 0;
    QPoint m_ptStart;
    QPoint m_ptLast;
    QPoint m_ptRButton;
    int m_bRButton = 0;
    QCursor m_hCursor;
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
    calquor::Lazy<CCurveDlg> m_dlgCurve{this};

    bool m_bProjector = true;
    double m_dFormScale = 1.0;
    QPointF m_ptFormOffset;
    // A pan in progress (middle button, or Ctrl with the left button): the last form point.
    bool m_bPanning = false;
    QPointF m_ptPanLast;
    // The mouse's last form point over the board (for the paste), and whether it is there.
    QPointF m_ptMouse;
    bool m_bMouseOverBoard = false;
    CBoardCtrl* m_pBoard = nullptr;
    QLineEdit* m_pFormulaEdit = nullptr;
    QLineEdit* m_pZoomEdit = nullptr;
    QLineEdit* m_pValueXEdit = nullptr;
    QLineEdit* m_pValueYEdit = nullptr;
    QCheckBox* m_pAnimateCheck = nullptr;
    QComboBox* m_pEraserCombo = nullptr;
    platform::DataExchange m_dx{this};
};
