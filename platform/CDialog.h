// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog base: modal showing, the member exchange, the OK/Cancel endings of the keyboard
// (Enter ends with the exchange, Esc cancels), and layout in dialog units.
#pragma once

#include "DataExchange.h"

#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {

// One dialog unit in pixels. The dialogs are laid out in the units of their templates; these
// factors keep the proportions and make a 350-unit-wide dialog about 700 pixels wide.
constexpr double kDluX = 2.0;
constexpr double kDluY = 2.0;
QRect DluRect(int x, int y, int w, int h);

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget* pParent = nullptr);

    // Shows the dialog modally; OnInitDialog runs first. Returns IDOK or IDCANCEL.
    int DoModal();
    bool UpdateData(bool bSaveAndValidate = true) { return m_dx.UpdateData(bSaveAndValidate); }

protected:
    virtual bool OnInitDialog() { return true; }
    // Ends with IDOK when every field reads; otherwise the dialog stays open at the bad field.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    // Layout helpers: the controls of a dialog template, placed in dialog units.
    void SetDialogSize(int w, int h);
    QLabel* AddLabel(const QString& strText, int x, int y, int w, int h,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    QLineEdit* AddEdit(int nId, int x, int y, int w, int h, bool bCentred = true);
    QPushButton* AddButton(int nId, const QString& strText, int x, int y, int w, int h);
    // The widget of a control id, for tests and for handlers.
public:
    QWidget* Control(int nId) const;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;

    DataExchange m_dx{this};
};

} // namespace platform
