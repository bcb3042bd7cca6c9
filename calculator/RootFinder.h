// SPDX-License-Identifier: GPL-3.0-or-later
// The equation root search of the calculator on plain numbers. F is sampled at every 0.25 from
// -60 to 60 (both ends included); each stretch between samples is halved again and again
// wherever F could hide a root there: where F is not close to a straight line and comes near 0.
// A stretch that F crosses like a straight line holds one root, refined by false position
// (Illinois steps) to a bracket narrower than 1e-10; where F only touches 0 (a double root), the
// lowest point of |F| is located by parabolas through three points. So roots 1e-4 apart and
// double roots are found, and a pole (F large and changing its sign) is no root. F is any
// callable; it returns NaN where it has no value (the formula could not be evaluated there).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace calquor {

using RealFunction = std::function<double(double)>;

inline constexpr int kRootSlots = 4;
// A slot holding this value holds no root; no root of the scanned range can reach it.
inline constexpr double kEmptyRoot = 1e8;
using RootSlots = std::array<double, kRootSlots>;

// The range searched, both ends included, and the first sampling step.
inline constexpr double kRangeLow = -60.0;
inline constexpr double kRangeHigh = 60.0;
inline constexpr double kStep = 0.25;
// A stretch is not halved below this width.
inline constexpr double kMinWidth = 1e-7;
// A bracket is refined until it is narrower than this (or F is exactly 0 at a point).
inline constexpr double kBracketWidth = 1e-10;
// A sign change across a pole or a jump is no root: there F does not shrink towards 0. A root
// is kept only where |F| at the refined bracket is this much below |F| at the bracket's ends.
inline constexpr double kShrinkFactor = 1e-3;
// A root where F touches 0 without changing sign is kept where |F| at the lowest point is below
// this times the size of F at the neighbouring samples.
inline constexpr double kTouchTolerance = 1e-12;
// Bounds on the refinement of one bracket and on the evaluations of one search.
inline constexpr int kMaxIterations = 300;
inline constexpr int kMaxEvaluations = 200000;
// Two roots nearer than this are one root.
inline constexpr double kSameRoot = 1e-6;
// "验算" accepts a root where |F| stays below this.
inline constexpr double kVerifyTolerance = 0.001;

RootSlots EmptyRootSlots();

// Refines a bracket [dL, dR] (F(dL) and F(dR) of opposite signs or zero) by false position with
// the Illinois modification. Returns the root, or NaN when there is none: F lost its value
// inside, or F did not shrink towards 0 (a pole or a jump).
double RefineRoot(const RealFunction& f, double dL, double dR, double dFL, double dFR);

// Every root in [-60, 60], in increasing x.
std::vector<double> FindAllRoots(const RealFunction& f);

// The first four roots of a search, in increasing x; empty slots hold kEmptyRoot.
RootSlots FirstRoots(const std::vector<double>& roots);

// The first four roots in increasing x.
RootSlots FindRoots(const RealFunction& f);

// True when no slot holds a root.
bool NoRootFound(const RootSlots& slots);

// True when F has a value at the root and it is small enough.
bool IsRootConfirmed(const RealFunction& f, double dRoot);

// The text of a root field: "%.4f" (a root that rounds to 0 shows as "0.0000", never
// "-0.0000"), empty for an empty slot.
std::string FormatRoot(double dRoot);

} // namespace calquor
