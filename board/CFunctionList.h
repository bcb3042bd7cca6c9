// SPDX-License-Identifier: GPL-3.0-or-later
// The function list beside the board: one row for each function of the board (its colour, its
// formula, whether it is shown, and whether it is the current or the saved function), the
// actions on the chosen row as buttons and as the row's menu, and the legend's check box. It
// shows the view's state and changes it only through the view, one step per change, so undo,
// redo and an opened lesson show in it at once. Its text grows with the board's form on a
// projector.
#pragma once

#include "board/functionlist.h"

#include <QWidget>
#include <array>
#include <vector>

class CVEKView;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CFunctionList : public QWidget {
    Q_OBJECT
public:
    enum Action {
        Edit,
        Colour,
        Pen,
        Show,
        Delete,
        SetCurrent,
        SetSaved,
        Derivative1,
        Derivative2,
        CurvePoints,
        kActionCount
    };

    explicit CFunctionList(CVEKView* pView, QWidget* pParent = nullptr);

    // The rows shown, bottom of the board first.
    const std::vector<calquor::board::FunctionRow>& Rows() const { return m_rows; }
    QTreeWidget* Tree() const { return m_pTree; }
    QCheckBox* LegendCheck() const { return m_pLegend; }
    QPushButton* Button(Action action) const { return m_buttons[std::size_t(action)]; }
    // The chosen row (an index of Rows()), -1 when none.
    int CurrentRow() const;
    void SelectRow(int nRow);
    // The row's menu, each action enabled where it applies; it is the caller's to show and delete.
    QMenu* MakeRowMenu(int nRow);
    // The pen menu of a row: the line styles, then the widths, the row's own checked.
    QMenu* MakePenMenu(int nRow, QWidget* pParent = nullptr);
    // Whether an action applies to a row.
    bool CanRun(Action action, int nRow) const;
    // Carries an action out on a row (the colour asks with the colour dialog, the pen with its
    // menu at the pen button, the edit opens the row's text for typing).
    void RunAction(Action action, int nRow);
    // The font and the swatches at the board form's scale.
    void ApplyScale(double dScale);
    double Scale() const { return m_dScale; }
    // Narrow beside the board: the board's form takes what the window has left.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    friend class FormulaDelegate;
    void Refresh();
    void FillRows();
    void UpdateButtons();
    void OnItemChanged(QTreeWidgetItem* pItem, int nColumn);
    // The text typed in a row's editor, applied after the editor has closed, to the object the
    // row showed.
    void CommitEdit(const calquor::board::ObjectPtr& pObject, const QString& strText);
    // The scene object a row shows, and where an object is in the scene now (-1: gone).
    calquor::board::ObjectPtr ObjectOfRow(int nRow) const;
    int IndexOfObject(const calquor::board::ObjectPtr& pObject) const;
    QIcon Swatch(const calquor::board::Pen& pen) const;
    int RowOfItem(const QTreeWidgetItem* pItem) const;

    CVEKView* m_pView;
    QTreeWidget* m_pTree = nullptr;
    QLabel* m_pEmpty = nullptr;
    QCheckBox* m_pLegend = nullptr;
    std::array<QPushButton*, kActionCount> m_buttons{};
    std::vector<calquor::board::FunctionRow> m_rows;
    bool m_bFilling = false;
    double m_dScale = 1.0;
};
