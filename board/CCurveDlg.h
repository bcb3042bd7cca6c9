// SPDX-License-Identifier: GPL-3.0-or-later
// "新曲线": a parametric curve (x(t), y(t), t from .. to), a polar curve (r(θ), θ from .. to),
// an implicit curve (F(x, y) = 0 as typed) or an inequality's region, with the option to shade
// where it does not hold; whether its boundary is dashed follows from the inequality as it is
// typed. OK checks the texts with the evaluator: a bad formula or range is named in a message and
// the dialog stays open. Each kind keeps its texts between showings.
#pragma once

#include "board/newcurve.h"
#include "board/parameters.h"
#include "board/scene.h"
#include "platform/CDialog.h"

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CCurveDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CCurveDlg(QWidget* pParent = nullptr);

    // The kind shown when the dialog opens, the board's parameters the texts may use and the
    // pen a new curve is drawn with.
    void SetKind(calquor::board::CurveKind kind);
    calquor::board::CurveKind Kind() const { return m_kind; }
    void SetBoard(const calquor::board::Parameters& parameters, const calquor::board::Pen& pen);

    // 1 when the last showing ended with OK; the object to add is then m_object.
    int m_bAccepted = 0;
    std::optional<calquor::board::SceneObject> m_object;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The fields of the kind chosen, shown with its labels and texts.
    void ShowKind();
    // The texts typed into the fields go to the kind's own store.
    void KeepTexts();
    // "虚线边界" follows the inequality as typed.
    void ShowDashed();
    calquor::board::CurveRequest Request() const;

    calquor::board::CurveKind m_kind = calquor::board::CurveKind::Parametric;
    // What each kind keeps between showings, by kind.
    calquor::board::CurveRequest m_requests[4];
    calquor::board::Parameters m_parameters;
    calquor::board::Pen m_pen;
    bool m_bShowing = false;

    QComboBox* m_pKind = nullptr;
    QLabel* m_pFirstLabel = nullptr;
    QLabel* m_pSecondLabel = nullptr;
    QLabel* m_pFromLabel = nullptr;
    QLabel* m_pToLabel = nullptr;
    QLineEdit* m_pFirst = nullptr;
    QLineEdit* m_pSecond = nullptr;
    QLineEdit* m_pFrom = nullptr;
    QLineEdit* m_pTo = nullptr;
    QCheckBox* m_pDashed = nullptr;
    QCheckBox* m_pComplement = nullptr;
};
