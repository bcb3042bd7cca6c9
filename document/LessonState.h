// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a lesson keeps of the board: the picture as shown, the formulas and every setting.
// The board view fills it and takes it back in one call each way; the file format reads and
// writes it through the table of fields below, so a new setting is one member and one row.
// Plain C++: no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace calquor::document {

// A picture as plain pixels, rows top to bottom, each pixel 0xAARRGGBB.
struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint32_t> pixels;
    bool IsNull() const { return nWidth <= 0 || nHeight <= 0; }
    bool operator==(const Picture&) const = default;
};

struct LessonState {
    // Formulas.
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
    // Axes look and trigonometric mode.
    int nAxesMode = 1;
    int bHideAxes = 0;
    int bBlackAxes = 0;
    int bShowCoords = 0;
    // Tangent and secant.
    int nTangentMode = 0;
    double dTangentX = 0.0;
    double dSecantX1 = 0.0;
    double dSecantX2 = 0.0;
    // The mapping the axes on the board picture were drawn for: a plot at another zoom or centre
    // clears the board first.
    double dAxesZoom = 1.0;
    double dAxesOriginX = 0.0;
    double dAxesOriginY = 0.0;
    // Drawing tools.
    std::string strEraser = "中";
    int nFirstUse = 1;
    // The text tool's font (Qt's description of it; empty: the board's own font) and colour.
    std::string strTextFont;
    std::uint32_t crText = 0x00000000;
    int nFirstText = 1;
    // The board picture as the repaint shows it: the current snapshot with the board's own edge
    // pixels around it, 706 x 442. Null before the first drawing, when the board is blank.
    Picture picture;
    // The notes ("板书区") of the lesson's teaching windows, one text each, in UTF-8.
    std::vector<std::string> teachNotes;

    bool operator==(const LessonState&) const = default;
};

// One member of the state as the file names it, with the values a file may give it.
using MemberPtr = std::variant<double LessonState::*, int LessonState::*,
                               std::uint32_t LessonState::*, std::string LessonState::*>;
struct FieldRule {
    const char* pszKey; // the name in the file's description
    MemberPtr member;
    double dMin; // numbers: the allowed range; texts: the longest allowed length in bytes
    double dMax;
    // A zoom: besides the range, the board's own rule (a positive number), the one the zoom
    // field and the command line follow too.
    bool bZoom = false;
};
// Every scalar member of the state. The crossings and the picture are kept apart.
const std::vector<FieldRule>& FieldRules();

// The crossings a lesson may hold (the search finds at most this many).
inline constexpr std::size_t kMaxCrossings = 10;
// The teaching windows' notes a lesson may hold, and the longest note in bytes.
inline constexpr std::size_t kMaxTeachNotes = 64;
inline constexpr std::size_t kMaxTeachNoteBytes = 1 << 20;

// Checks a number against a rule: finite, inside the range, and a zoom the board takes.
bool NumberFits(const FieldRule& rule, double d);
// Checks a whole state; on failure names the first field that does not fit.
bool ValidateState(const LessonState& state, std::string* pstrBadField = nullptr);

} // namespace calquor::document
