// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter sliders: one row for each parameter the board's formulas use, with its name, a
// slider, its value, the range (from, to) and step, and an animation (▶/⏸) that runs once, in a
// loop or back and forth at a chosen speed. The board re-plots as a slider moves; the value
// reached becomes one undo step when the drag ends, a typed or keyed change rests a moment, or
// the animation stops. The rows follow the board's state (undo, a new board, a lesson opened);
// an animation stops when the board is changed by anything else, and never blocks the window.
#pragma once

#include "board/parameters.h"
#include "board/sliders.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class CVEKView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

class CParameterPanel : public QWidget {
    Q_OBJECT
public:
    explicit CParameterPanel(CVEKView* pView, QWidget* pParent = nullptr);
    ~CParameterPanel() override;

    // The animation's pace: the time to run through the whole range at each speed (slow,
    // medium, fast), and the time between two of its frames.
    static constexpr int kTickMs = 40;
    static constexpr int kRangeMs[3] = {16000, 8000, 4000};
    // A value keyed or typed becomes an undo step once the keys rest this long.
    static constexpr int kCommitPauseMs = 700;

    // The rows as the board's parameters are now.
    void Refresh();
    int RowCount() const { return int(m_rows.size()); }
    // The row of a parameter's name, -1 when none.
    int RowOf(const QString& strName) const;
    QString RowName(int nRow) const;
    QSlider* Slider(int nRow) const;
    QDoubleSpinBox* ValueBox(int nRow) const;
    QLineEdit* FromEdit(int nRow) const;
    QLineEdit* ToEdit(int nRow) const;
    QLineEdit* StepEdit(int nRow) const;
    QPushButton* PlayButton(int nRow) const;
    QComboBox* ModeBox(int nRow) const;
    QComboBox* SpeedBox(int nRow) const;
    bool IsAnimating(int nRow) const;
    bool IsAnyAnimating() const;

    // ▶/⏸ of a row: starts or stops its animation (stopping makes the value one step).
    void TogglePlay(int nRow);
    // One frame of every running animation: what the timer calls.
    void OnAnimationTick();
    // Stops every animation; with bCommit the values reached become one step.
    void StopAnimations(bool bCommit);
    // Reads the row's from, to and step fields and gives them to the board as one step; a field
    // that is no number, from not below to, or a step that is not positive or longer than the
    // range is refused with a message, and the fields show the board's values again.
    bool ApplyRange(int nRow);

signals:
    // The number of rows changed, or new parameters came (bNew): the frame shows the panel.
    void RowsChanged(int nRows, bool bNew);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Row;
    void OnStateChanged();
    void OnSliderMoved(Row& row, int nPosition);
    void OnValueTyped(Row& row, double dValue);
    void ShowRow(Row& row, const calquor::board::Parameter& p);
    void Commit();
    void StopRow(Row& row, bool bCommit);
    void ShowPlaying(Row& row);
    void ApplyScale();
    Row* Find(const QString& strName);
    const calquor::board::Parameter* BoardParameter(const Row& row) const;

    CVEKView* m_pView;
    QVBoxLayout* m_pLayout = nullptr;
    std::vector<std::unique_ptr<Row>> m_rows;
    QTimer m_timerAnimation;
    QTimer m_timerCommit;
    // The panel's own change of the board is on its way: not one to stop animations for.
    bool m_bOwnChange = false;
    // Values are being shown in the widgets: their signals are not the user's.
    bool m_bShowing = false;
    double m_dScale = 0;
};
