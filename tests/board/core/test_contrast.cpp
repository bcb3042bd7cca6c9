// SPDX-License-Identifier: GPL-3.0-or-later
// Readable colours on the board: the contrast ratio of two colours, and the variant of a colour
// that is drawn where the colour itself would vanish on the background.
#include "board/appearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace calquor::board;

namespace {

constexpr Colour kNavy = 0x00800000;
constexpr Colour kYellow = 0x0000FFFF;
constexpr Colour kDarkGrey = 0x00202020;
constexpr Colour kMidGrey = 0x00808080;
constexpr Colour kDarkBlueBoard = 0x00400000;

int Channel(Colour cr, int n) {
    return int((cr >> (8 * n)) & 0xFF);
}

} // namespace

TEST(Contrast, RatiosAsTheGuidelinesGiveThem) {
    struct Case {
        Colour a, b;
        double dRatio;
    };
    const Case cases[] = {
        {kWhite, kBlack, 21.0},  {kBlack, kWhite, 21.0}, {kBlue, kWhite, 8.59},
        {kRed, kWhite, 4.00},    {kBlue, kBlack, 2.44},  {kMidGrey, kMidGrey, 1.0},
        {kYellow, kWhite, 1.07}, {kNavy, kBlack, 1.32},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.dRatio, 0.01) << std::hex << c.a << " " << c.b;
}

// A colour that stands out enough stays as it is; one that does not becomes the nearest variant
// that does, lighter on a dark board and darker on a light one, with its hue kept.
TEST(Contrast, ReadableVariants) {
    struct Case {
        Colour cr, crBack;
        bool bChanged;
        bool bLighter; // when changed
    };
    const Case cases[] = {
        {kBlue, kWhite, false, false},       // the default curve on the default board
        {kRed, kBlack, false, false},        // red stands out on black
        {kBlue, kBlack, true, true},         // the default curve on a black board
        {kBlue, kDarkBlueBoard, true, true}, // on a dark blue board
        {kNavy, kBlack, true, true},         // the hatch on black
        {kNavy, kDarkGrey, true, true},      // ... on a dark grey board
        {kAxisBlue, kWhite, true, false},    // the light axis blue would vanish on white
        {kYellow, kWhite, true, false},      // yellow on white
        {kWhite, kWhite, true, false},       // the same colour as the board
        {kBlack, kBlack, true, true},
        {0x00707070, kMidGrey, true, false}, // mid grey: black stands out more than white
        {kTickPurple, kWhite, false, false},
    };
    for (const Case& c : cases) {
        const Colour cr = ReadableColour(c.cr, c.crBack);
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.cr << " on " << c.crBack << " -> " << cr);
        EXPECT_GE(ContrastRatio(cr, c.crBack), kMinContrast);
        EXPECT_EQ(cr != c.cr, c.bChanged);
        if (!c.bChanged) continue;
        for (int n = 0; n < 3; ++n) {
            if (c.bLighter)
                EXPECT_GE(Channel(cr, n), Channel(c.cr, n));
            else
                EXPECT_LE(Channel(cr, n), Channel(c.cr, n));
        }
        // The nearest variant with room for smoothing: hardly beyond the ratio aimed at, and
        // never all the way to white or black where a tint is enough.
        EXPECT_GE(ContrastRatio(cr, c.crBack), kTargetContrast);
        EXPECT_LT(ContrastRatio(cr, c.crBack), kTargetContrast * 1.1);
    }
}

// The hue stays: the default blue on black becomes a light blue, blue still its strongest
// channel, not a grey or white.
TEST(Contrast, LighterBlueIsStillBlue) {
    const Colour cr = ReadableColour(kBlue, kBlack);
    EXPECT_EQ(Channel(cr, 2), 255);
    EXPECT_LT(Channel(cr, 0), 220);
    EXPECT_EQ(Channel(cr, 0), Channel(cr, 1));
}

// A ratio that no colour reaches on the background gives the end colour that comes closest.
TEST(Contrast, BeyondReachGivesTheBestEnd) {
    EXPECT_EQ(ReadableColour(kBlue, kMidGrey, 20.0, 20.0), kBlack);
    EXPECT_EQ(ReadableColour(kRed, 0x00303030, 20.0, 20.0), kWhite);
    // A colour that reaches the least ratio is left alone, however far from the aim.
    EXPECT_EQ(ReadableColour(kRed, kWhite, 3.0, 20.0), kRed);
    // The bits above the colour are not part of it.
    EXPECT_EQ(ReadableColour(0xFF000000 | kBlue, kWhite), kBlue);
}

// The board changes colours on a dark background only: on a light one every colour is drawn as
// chosen, however faint.
TEST(Contrast, BoardInkLightensOnDarkBoardsOnly) {
    struct Case {
        Colour cr, crBack;
        bool bChanged;
    };
    const Case cases[] = {
        {kBlue, kBlack, true},         {kNavy, kDarkGrey, true},   {kRed, kBlack, false},
        {kYellow, kWhite, false},      {kAxisBlue, kWhite, false}, {kWhite, kWhite, false},
        {kBlue, kDarkBlueBoard, true},
    };
    for (const Case& c : cases) {
        const Colour cr = BoardInk(c.cr, c.crBack);
        EXPECT_EQ(cr != c.cr, c.bChanged) << std::hex << c.cr << " on " << c.crBack;
        if (c.bChanged) {
            EXPECT_EQ(cr, ReadableColour(c.cr, c.crBack));
            EXPECT_GT(RelativeLuminance(cr), RelativeLuminance(c.cr));
        }
    }
}
