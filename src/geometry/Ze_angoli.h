// The factor between degrees and radians, both ways, defined here once: an
// angle in degrees times GRADI_RADIANTI is in radians, one in radians times
// RADIANTI_GRADI is in degrees.
#pragma once
#include <numbers>

inline constexpr double GRADI_RADIANTI = std::numbers::pi / 180.0;
inline constexpr double RADIANTI_GRADI = 180.0 / std::numbers::pi;
