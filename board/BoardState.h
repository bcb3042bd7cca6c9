// SPDX-License-Identifier: GPL-3.0-or-later
// The board's whole state as one value: the scene, the formulas, the mapping, the value-at-X row,
// the pens and colours, the last analysis and every setting a lesson keeps. Its defaults are the
// fresh board's, written here once; the view holds one of these, a lesson saves and restores it
// in one assignment, and an undo step is a copy of it. Plain C++: no Qt.
#pragma once

#include "board/scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace calquor::board {

struct BoardState {
    Scene scene;
    // Formulas: the one typed, the saved one and the current one of the last analysis.
    std::string strFormula = "x*x-2";
    std::string strSavedFunc;
    std::string strCurFunc;
    int bFuncSaved = 0;
    // Mapping and the value-at-X row.
    double dZoom = 1.0;
    double dOriginX = 0.0;
    double dOriginY = 0.0;
    double dValueX = 1.0;
    double dValueY = 0.0;
    // Colours (0x00BBGGRR) and pen.
    std::uint32_t crLine = 0x00FF0000;
    std::uint32_t crBack = 0x00FFFFFF;
    int nPenStyle = 0;
    int nPenWidth = 1;
    int nLineStyleChoice = 0; // the line style dialog's choices behind the pen
    int nLineWidthChoice = 0;
    // Crossings of the last search and the chosen region.
    std::vector<double> crossings;
    int bCrossDone = 0;
    double dRegionLeft = 0.0;
    double dRegionRight = 0.0;
    // Morph.
    int bAnimate = 1;
    int nSpeed = 1;
    // Axes look and trigonometric mode: 1 coloured, 0 trigonometric (x in multiples of pi).
    int nAxesMode = 1;
    int bHideAxes = 0;
    int bBlackAxes = 0;
    int bShowCoords = 0;
    // Tangent and secant.
    int nTangentMode = 0;
    double dTangentX = 0.0;
    double dSecantX1 = 0.0;
    double dSecantX2 = 0.0;
    // Drawing tools.
    std::string strEraser = "中";
    int nFirstUse = 1;
    // The text tool's font (Qt's description of it; empty: the board's own font) and colour.
    std::string strTextFont;
    std::uint32_t crText = 0x00000000;
    int nFirstText = 1;
    // The formulas' parameters, with the ranges and steps of their sliders.
    Parameters parameters;
    // A small box in a corner lists each curve shown with its formula, in its colour.
    int bLegend = 0;

    // Puts an object on the board; each parameter its formulas use that the board does not
    // know yet joins the list with the default value, range and step.
    void Add(SceneObject object) {
        AddMissingParameters(parameters, ObjectParameters(object));
        scene.Add(std::move(object));
    }

    Mapping GetMapping() const { return Mapping{dZoom, dOriginX, dOriginY}; }
    bool operator==(const BoardState&) const = default;
};

} // namespace calquor::board
