// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the figures drawn from typed world values (point, line, square, rectangle,
// circle, ellipse, parabola, hyperbola) and of the typed capture region. They differ only in
// data: title, fields in their exchange order, text colour and the labels that sketch the
// figure; one class builds each of them from its row of the table on the accepted-flag base.
#pragma once

#include "platform/CAcceptDlg.h"

namespace calquor::tools {
struct PreciseDlgSpec;
}

class CPreciseDlg : public platform::CAcceptDlg {
    Q_OBJECT
public:
    enum Kind { Point, Line, Square, Rect, Circle, Ellipse, Parabola, Hyperbola, Capture };
    CPreciseDlg(Kind kind, QWidget* pParent);

    Kind GetKind() const { return m_kind; }

    // One member per number field; each dialog uses its own few.
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dX1 = 0.0;
    double m_dY1 = 0.0;
    double m_dX2 = 0.0;
    double m_dY2 = 0.0;
    double m_dSide = 0.0;
    double m_dRadius = 0.0;
    double m_dA = 0.0;
    double m_dB = 0.0;
    double m_dP1 = 0.0;
    double m_dP2 = 0.0;
    // Parabola and hyperbola: 0 focus on the X axis, 1 on the Y axis, -1 none checked.
    int m_nFocus = -1;

protected:
    bool OnInitDialog() override;

private:
    void OnFocusRadio(int nIndex);

    Kind m_kind;
    const calquor::tools::PreciseDlgSpec& m_spec;
};

// The nine dialogs by name.
template <CPreciseDlg::Kind K> class CPreciseDlgOf : public CPreciseDlg {
public:
    explicit CPreciseDlgOf(QWidget* pParent = nullptr) : CPreciseDlg(K, pParent) {}
};
using CPointDlg = CPreciseDlgOf<CPreciseDlg::Point>;
using CLineDlg = CPreciseDlgOf<CPreciseDlg::Line>;
using CSquareDlg = CPreciseDlgOf<CPreciseDlg::Square>;
using CRectDlg = CPreciseDlgOf<CPreciseDlg::Rect>;
using CCircleDlg = CPreciseDlgOf<CPreciseDlg::Circle>;
using CEllipseDlg = CPreciseDlgOf<CPreciseDlg::Ellipse>;
using CParabolaDlg = CPreciseDlgOf<CPreciseDlg::Parabola>;
using CHyperbolaDlg = CPreciseDlgOf<CPreciseDlg::Hyperbola>;
using CCaptureDlg = CPreciseDlgOf<CPreciseDlg::Capture>;
