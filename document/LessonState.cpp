// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/LessonState.h"

#include "board/appearance.h"
#include "board/parameters.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace calquor::document {

namespace {
using S = LessonState;
// Far beyond anything the board can show, yet small enough that the mapping stays finite.
constexpr double kWorld = board::kMaxOrigin;
constexpr double kLargest = std::numeric_limits<double>::max();
// The formula fields take any length: a pasted formula of tens of thousands of characters is
// saved and opens again; the description's entry limit bounds it.
constexpr double kFormulaBytes = 1 << 20;
constexpr double kMaxCounter = 2e9;
} // namespace

const std::vector<FieldRule>& FieldRules() {
    static const std::vector<FieldRule> s_rules = {
        {"formula", &S::strFormula, 0, kFormulaBytes},
        {"savedFunction", &S::strSavedFunc, 0, kFormulaBytes},
        {"currentFunction", &S::strCurFunc, 0, kFormulaBytes},
        {"functionSaved", &S::bFuncSaved, 0, 1},
        {"zoom", &S::dZoom, -kLargest, kLargest, true},
        {"originX", &S::dOriginX, -kWorld, kWorld},
        {"originY", &S::dOriginY, -kWorld, kWorld},
        {"valueX", &S::dValueX, -1e300, 1e300},
        {"valueY", &S::dValueY, -1e300, 1e300},
        {"lineColour", &S::crLine, 0, 0xFFFFFF},
        {"backColour", &S::crBack, 0, 0xFFFFFF},
        {"penStyle", &S::nPenStyle, 0, 4},
        {"penWidth", &S::nPenWidth, 1, 32},
        {"lineStyleChoice", &S::nLineStyleChoice, 0, 2},
        {"lineWidthChoice", &S::nLineWidthChoice, 0, 2},
        {"crossingsDone", &S::bCrossDone, 0, 1},
        {"regionLeft", &S::dRegionLeft, -kWorld, kWorld},
        {"regionRight", &S::dRegionRight, -kWorld, kWorld},
        {"morphEveryFrame", &S::bAnimate, 0, 1},
        {"morphSpeed", &S::nSpeed, 0, 2},
        {"axesMode", &S::nAxesMode, 0, 1},
        {"hideAxes", &S::bHideAxes, 0, 1},
        {"blackAxes", &S::bBlackAxes, 0, 1},
        {"showCoordinates", &S::bShowCoords, 0, 1},
        {"tangentMode", &S::nTangentMode, 0, 1},
        {"tangentX", &S::dTangentX, -kWorld, kWorld},
        {"secantX1", &S::dSecantX1, -kWorld, kWorld},
        {"secantX2", &S::dSecantX2, -kWorld, kWorld},
        {"axesZoom", &S::dAxesZoom, -kLargest, kLargest, true},
        {"axesOriginX", &S::dAxesOriginX, -kWorld, kWorld},
        {"axesOriginY", &S::dAxesOriginY, -kWorld, kWorld},
        {"eraserSize", &S::strEraser, 0, 16},
        {"firstUse", &S::nFirstUse, 0, kMaxCounter},
        {"textFont", &S::strTextFont, 0, 256},
        {"textColour", &S::crText, 0, 0xFFFFFF},
        {"firstText", &S::nFirstText, 0, kMaxCounter},
        {"legend", &S::bLegend, 0, 1},
    };
    return s_rules;
}

bool NumberFits(const FieldRule& rule, double d) {
    if (!std::isfinite(d) || d < rule.dMin || d > rule.dMax) return false;
    return !rule.bZoom || board::CheckZoom(d) == board::MappingCheck::Ok;
}

bool ValidateState(const LessonState& state, std::string* pstrBadField) {
    auto fail = [pstrBadField](const char* pszKey) {
        if (pstrBadField) *pstrBadField = pszKey;
        return false;
    };
    for (const FieldRule& rule : FieldRules()) {
        const bool bOk = std::visit(
            [&](auto member) {
                const auto& value = state.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    return double(value.size()) <= rule.dMax;
                else
                    return NumberFits(rule, double(value));
            },
            rule.member);
        if (!bOk) return fail(rule.pszKey);
    }
    if (state.crossings.size() > kMaxCrossings) return fail("crossings");
    for (double d : state.crossings)
        if (!std::isfinite(d) || std::fabs(d) > kWorld) return fail("crossings");
    if (!board::ParametersFit(state.parameters)) return fail("parameters");
    const Picture& pic = state.picture;
    if (!pic.IsNull() && pic.pixels.size() != std::size_t(pic.nWidth) * std::size_t(pic.nHeight))
        return fail("picture");
    return true;
}

} // namespace calquor::document
