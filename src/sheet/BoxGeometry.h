#pragma once
// Where a box lies on the paper once it is scaled and turned, and the anchors that
// keep it in place when it changes: a turn keeps its centre, a change of size its
// lower left corner Orig (also when its file changes on disk and brings a new
// natural Offs and Size: the factors and Orig stay).

#include "sheet/EPSBox.h"

// Scale factors beyond these are damaged values: no picture is blown up a
// hundredfold, and one shrunk below a thousandth is a dot (and would round to
// nothing in the file's four decimals).
constexpr double MaxBoxScale = 100.0;
constexpr double MinBoxScale = 0.001;

// Value when it is a usable factor (finite, MinBoxScale to MaxBoxScale), else 1.
double ValidBoxScale(double value);
// Value when it is a quarter turn (0, 90, 180, 270), else 0.
int ValidRotation(int value);
// Degrees brought into [0, 360); not finite gives 0.
double NormalAngle(double degrees);

// A picture box: scaled and turned as its keys say. Texts and the footnote are set in
// their font and turned by its angle instead.
bool IsPictureBox(const TEPSBox &Box);

// The box's width and height on the paper: the scaled size, turned.
TFPoint PlacedSize(const TEPSBox &Box);
// Where the picture's lower left corner (Offs) lies, from Orig: (0, 0) at 0°,
// (h, 0) at 90°, (w, h) at 180°, (0, w) at 270°, w x h the scaled size.
TFPoint TurnedOffset(const TEPSBox &Box);
// A point of the picture's own coordinates (cm) on the paper.
TFPoint PaperPoint(const TEPSBox &Box, const TFPoint &Own);

// The rectangle the box covers on the paper (cm, Top the larger y): a picture's
// Orig .. Orig + PlacedSize; a text's box Orig .. Orig + Size turned about Orig.
TFRect BoxFrame(const TEPSBox &Box);
TFPoint FrameLow(const TEPSBox &Box);  // Left, Bottom of BoxFrame
TFPoint FrameSize(const TEPSBox &Box); // width and height of BoxFrame

// Moves the box so that its frame's lower left corner lies at Low.
void MoveFrameTo(TEPSBox &Box, const TFPoint &Low);

// Turns a picture by quarter turns counter-clockwise (negative: clockwise); the
// centre of its frame stays where it was.
void TurnBox(TEPSBox &Box, int QuarterTurns);
// Sets a picture's factors; Orig stays. A factor beyond MinBoxScale or MaxBoxScale
// becomes that bound, one that is not finite or not above 0 keeps the box's.
void ScaleBox(TEPSBox &Box, double XScale, double YScale);
// The factors that make a picture's frame Width x Height on the paper (cm); a value
// of 0 or less keeps that side's factor.
void SizeBox(TEPSBox &Box, double Width, double Height);
// The one factor for both axes that fits the picture's frame inside Width x Height.
double FitScale(const TEPSBox &Box, double Width, double Height);
// The text's angle (NormalAngle of Degrees), turned about the text's origin.
void TurnText(TEPSBox &Box, double Degrees);
