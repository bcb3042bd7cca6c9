// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog whose opener acts only on a showing confirmed with the dialog's own OK button:
// m_bAccepted tells it so. A showing that ends any other way (the Cancel button, Esc, the close
// box) leaves the members as they were when it opened, so the next showing starts from the
// values of the last confirmed one. A field that does not read as a finite number keeps the
// dialog open at that field, so nothing is drawn from stale values.
#pragma once

#include "CDialog.h"
#include "ColorDialog.h"

#include <QList>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace platform {

class CAcceptDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAcceptDlg(QWidget* pParent = nullptr);

    // 1 when the last showing ended with the dialog's OK button (or Enter, which presses it).
    int m_bAccepted = 0;

    // Members to controls (false) or controls to members (true), radio groups included. Reading
    // stops at the first field that is not a finite number, after telling the user.
    bool UpdateData(bool bSaveAndValidate = true);

    // Each showing starts unconfirmed; the members are put back unless it was confirmed.
    int exec() override;

protected:
    // Shows the members. Dialogs that set members on opening do so before calling this.
    bool OnInitDialog() override;
    // The OK button: read the fields, check them, set m_bAccepted, show the fields, end.
    void OnOK() override;
    void OnCancel() override;
    // Checks across fields after reading; returns false (after telling the user) to stay open.
    virtual bool CheckFields() { return true; }
    // Runs on a confirmed reading, before the fields are shown again.
    virtual void OnAccept() {}

    // Bindings, in exchange order. A radio group holds the index of its checked button, -1 none.
    void DdxDouble(QLineEdit* pEdit, double* pd);
    void DdxCheck(QCheckBox* pCheck, int* pb);
    void DdxRadio(const QList<QRadioButton*>& radios, int* pn);

    // Controls of the template, placed in dialog units; objectName is the control id.
    using CDialog::AddLabel;
    QLabel* AddLabel(int nId, const QString& strText, int x, int y, int w, int h,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    QRadioButton* AddRadio(int nId, const QString& strText, int x, int y, int w, int h);
    QCheckBox* AddCheck(int nId, const QString& strText, int x, int y, int w, int h);
    QGroupBox* AddGroupBox(const QString& strText, int x, int y, int w, int h);
    QPushButton* AddOkButton(int nId, int x, int y, int w, int h);
    QPushButton* AddCancelButton(int nId, int x, int y, int w, int h);

    void EnableControls(std::initializer_list<int> ids, bool bEnable);
    // The template's font, mapped to an installed face that shows Chinese.
    void SetDialogFont(const QString& strFace, int nPointSize);
    // The colour every control draws its text in while enabled.
    void SetTextColor(COLORREF cr);

private:
    // Bound members with their values when the showing opened.
    struct DoubleBinding {
        QLineEdit* pEdit;
        double* pd;
        double dSaved;
    };
    struct IntBinding {
        int* pn;
        int nSaved;
    };
    struct RadioBinding {
        QButtonGroup* pGroup;
        int* pn;
    };
    std::vector<DoubleBinding> m_doubles;
    std::vector<IntBinding> m_ints;
    std::vector<RadioBinding> m_radios;
};

} // namespace platform
