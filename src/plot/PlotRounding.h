#pragma once
// Conversions of the engine's doubles to integers. Any double may arrive from a
// caller (NaN, infinities, values far beyond a page): each is brought into the
// integer range first, so that no conversion overflows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

// Logical and device coordinates stay within ±1e9, so that the difference of
// two of them still fits an int.
constexpr double MaxPlotInt = 1.0e9;

// Nearest integer, halves to even, within ±MaxPlotInt; NaN gives 0.
inline int BoundedRound(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::nearbyint(std::clamp(v, -MaxPlotInt, MaxPlotInt)));
}

// The same into 0..65535, for the engine's 16-bit values.
inline std::uint16_t BoundedRound16(double v)
{
    if (std::isnan(v))
        return 0;
    return std::uint16_t(std::nearbyint(std::clamp(v, 0.0, 65535.0)));
}

// |v| without the overflow of the smallest int.
inline int BoundedAbs(int v) { return v < -std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : std::abs(v); }
