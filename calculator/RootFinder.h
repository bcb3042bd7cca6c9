// SPDX-License-Identifier: GPL-3.0-or-later
// The equation root search of the calculator on plain numbers: a scan over fixed steps of 0.25,
// each sign change refined by false position (Illinois steps) down to a bracket narrower than
// 1e-10, and each local minimum of |F| between sign changes searched for a root where F only
// touches 0. F is any callable; it returns NaN where it has no value (the formula could not be
// evaluated there).
#pragma once

#include <array>
#include <functional>
#include <string>

namespace calquor {

using RealFunction = std::function<double(double)>;

inline constexpr int kRootSlots = 4;
// A slot holding this value holds no root; no root of the scanned range can reach it.
inline constexpr double kEmptyRoot = 1e8;
using RootSlots = std::array<double, kRootSlots>;

// The scan: intervals [t + 0.001, t + 0.251] for t = i * 0.25, i = -240 .. 240, so x from
// -59.999 to 60.251; neighbouring intervals share their ends.
inline constexpr int kFirstInterval = -240;
inline constexpr int kLastInterval = 240;
inline constexpr double kStep = 0.25;
inline constexpr double kLeftOffset = 0.001;
// A bracket is refined until it is narrower than this (or F is exactly 0 at a point).
inline constexpr double kBracketWidth = 1e-10;
// A sign change across a pole or a jump is no root: there F does not shrink towards 0. A root
// is kept only where |F| at the refined bracket is this much below |F| at the scan's ends.
inline constexpr double kShrinkFactor = 1e-3;
// A root where F touches 0 without changing sign is kept where |F| at the minimum is below this
// times the size of F at the neighbouring scan points.
inline constexpr double kTouchTolerance = 1e-12;
// Bounds on the refinement of one bracket and on the search of one minimum.
inline constexpr int kMaxIterations = 300;
inline constexpr int kMaxMinimumSteps = 200;
// A root found again at the end two intervals share is the same root.
inline constexpr double kSameRoot = 1e-6;
// "验算" accepts a root where |F| stays below this.
inline constexpr double kVerifyTolerance = 0.001;

RootSlots EmptyRootSlots();

// Refines a bracket [dL, dR] (F(dL) and F(dR) of opposite signs or zero) by false position with
// the Illinois modification. Returns the root, or NaN when there is none: F lost its value
// inside, or F did not shrink towards 0 (a pole or a jump).
double RefineRoot(const RealFunction& f, double dL, double dR, double dFL, double dFR);

// Up to four roots in increasing x; the scan stops once four are stored.
RootSlots FindRoots(const RealFunction& f);

// True when no slot holds a root.
bool NoRootFound(const RootSlots& slots);

// True when F has a value at the root and it is small enough.
bool IsRootConfirmed(const RealFunction& f, double dRoot);

// The text of a root field: "%.4f" (a root that rounds to 0 shows as "0.0000", never
// "-0.0000"), empty for an empty slot.
std::string FormatRoot(double dRoot);

} // namespace calquor
