// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a lesson keeps of the board: its scene, the formulas, every setting and the picture
// as shown. The board view fills it and takes it back in one call each way; the file format
// reads and writes the settings through the table of fields below, so a new setting is one
// member and one row, and the scene as its own entry.
// Plain C++: no Qt.
#pragma once

#include "board/BoardState.h"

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

// The board's state (its scene, formulas, mapping and settings, with the fresh board's defaults)
// and what a lesson keeps beside it.
struct LessonState : board::BoardState {
    // The mapping the axes on the board picture were drawn for: a plot at another zoom or centre
    // clears the board first.
    double dAxesZoom = 1.0;
    double dAxesOriginX = 0.0;
    double dAxesOriginY = 0.0;
    // The board picture as shown, 706 x 442: the thumbnail of the lesson and all that readers
    // of the first format version see. Null before the first drawing, when the board is blank.
    Picture picture;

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
// Every scalar member of the state. The crossings, the scene and the picture are kept apart.
const std::vector<FieldRule>& FieldRules();

// The crossings a lesson may hold (the search finds at most this many).
inline constexpr std::size_t kMaxCrossings = 10;

// Checks a number against a rule: finite, inside the range, and a zoom the board takes.
bool NumberFits(const FieldRule& rule, double d);
// Checks a whole state; on failure names the first field that does not fit.
bool ValidateState(const LessonState& state, std::string* pstrBadField = nullptr);

} // namespace calquor::document
