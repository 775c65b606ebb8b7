#pragma once
#include <QtGlobal>

#include <algorithm>
#include <cmath>

// Whole numbers are the same only when equal; floats within a relative
// tolerance of 1E-16, so that a bound read back from its text still counts.
inline bool SameNumber(qint64 A, qint64 B) { return A == B; }
inline bool SameNumber(double A, double B)
{
    const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-16, 1e-16);
    return std::fabs(A - B) <= tolerance;
}

// The range of a number field; Min the same as Max means no range.
template <typename T> struct TNumberRange {
    T Min;
    T Max;

    bool Unbounded() const { return SameNumber(Min, Max); }
    bool Contains(T V) const
    {
        return Unbounded() || ((V >= Min || SameNumber(V, Min)) && (V <= Max || SameNumber(V, Max)));
    }
    // The nearest value in the range.
    T Clamp(T V) const
    {
        if (Unbounded())
            return V;
        if (V < Min && !SameNumber(V, Min))
            return Min;
        if (V > Max && !SameNumber(V, Max))
            return Max;
        return V;
    }
};
