// The equation root search of the calculator on plain numbers: a scan for sign changes over
// fixed steps of 0.25, each bracket refined by false position. F is any callable; it returns NaN
// where it has no value (the formula could not be evaluated there).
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

// The scan: intervals [t + 0.001, t + 0.251] for t = i * 0.25, i = -240 .. 240.
inline constexpr int kFirstInterval = -240;
inline constexpr int kLastInterval = 240;
inline constexpr double kStep = 0.25;
inline constexpr double kLeftOffset = 0.001;
inline constexpr double kRightOffset = 0.251;
// False position stops once |F(c)| drops below this; a root is stored only then.
inline constexpr double kConverged = 1e-5;
// A sign change across a pole never meets the test above; the refinement gives up after this.
inline constexpr int kMaxIterations = 300;
// A root found again at the end two intervals share is the same root.
inline constexpr double kSameRoot = 1e-6;
// "验算" accepts a root where |F| stays below this.
inline constexpr double kVerifyTolerance = 0.001;

RootSlots EmptyRootSlots();

// Refines a bracket [dL, dR] (F(dL) and F(dR) of opposite signs or zero) by false position.
// Returns the root, or NaN when the refinement did not converge (a pole, a stretch without
// values, or the iteration bound).
double RefineRoot(const RealFunction& f, double dL, double dR, double dFL, double dFR);

// Up to four roots in increasing x; the scan stops once four are stored.
RootSlots FindRoots(const RealFunction& f);

// True when F has a value at the root and it is small enough.
bool IsRootConfirmed(const RealFunction& f, double dRoot);

// The text of a root field: "%.4f", empty for an empty slot.
std::string FormatRoot(double dRoot);

} // namespace calquor
