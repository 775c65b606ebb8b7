#pragma once
// Plain value types of positions and areas in centimetres, shared by every layer.

struct TFPoint
{
    double X = 0.0;
    double Y = 0.0;
};

inline bool operator==(const TFPoint &A, const TFPoint &B) { return A.X == B.X && A.Y == B.Y; }
inline bool operator!=(const TFPoint &A, const TFPoint &B) { return !(A == B); }

// With y upwards, Top is the larger value.
struct TFRect
{
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};
