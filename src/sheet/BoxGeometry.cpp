/*
 * Computes the rectangle a box covers on the paper, and changes the box while holding an anchor
 * point. A picture's natural size is scaled, turned by quarter turns and shifted so that the
 * turned rectangle starts at Orig again; other boxes ignore the factors and turn freely about Orig
 * by their font's angle. Stored factors and rotations pass through the Valid functions when sizes
 * are computed, so a damaged value acts as 1 or 0 there. Moving and measuring go through BoxFrame
 * and so treat both kinds alike.
 */
#include "sheet/BoxGeometry.h"
#include <algorithm>
#include <cmath>

double ValidBoxScale(double value)
{
    return std::isfinite(value) && value >= MinBoxScale && value <= MaxBoxScale ? value : 1.0;
}

int ValidRotation(int value) { return value == 0 || value == 90 || value == 180 || value == 270 ? value : 0; }

double NormalAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    // The remainder keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay
    // inside the half-open range.
    return a >= 360.0 ? 0.0 : a;
}

bool IsPictureBox(const TEPSBox &Box) { return Box.BoxTyp == btBoundingBox; }

namespace {

bool Sideways(const TEPSBox &Box) { return IsPictureBox(Box) && (Box.Rotation == 90 || Box.Rotation == 270); }

int Turn(const TEPSBox &Box) { return IsPictureBox(Box) ? ValidRotation(Box.Rotation) : 0; }

// The text's rectangle, turned about its origin: offsets of its lowest and highest corner.
void TextExtent(const TEPSBox &Box, TFPoint &Low, TFPoint &High)
{
    const double angle = NormalAngle(Box.BFont.PSAngle);
    if (angle == 0.0) {
        Low = TFPoint{};
        High = Box.Size;
        return;
    }
    const double rad = angle * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    const double w = Box.Size.X, h = Box.Size.Y;
    // The corners in order: origin, end of the lower side, the one opposite the origin, end of the
    // left side. A 4 x 1 text at 90 degrees spans x from -1 to 0 and y from 0 to 4, so Low can be
    // negative.
    const double xs[4] = {0.0, w * c, w * c - h * s, -h * s};
    const double ys[4] = {0.0, w * s, w * s + h * c, h * c};
    Low = TFPoint{*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4)};
    High = TFPoint{*std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)};
}

} // namespace

// The picture's scaled size along its own axes (cm), before the turn.
static TFPoint ScaledSize(const TEPSBox &Box)
{
    if (!IsPictureBox(Box))
        return Box.Size;
    return TFPoint{Box.Size.X * ValidBoxScale(Box.XScale), Box.Size.Y * ValidBoxScale(Box.YScale)};
}

TFPoint PlacedSize(const TEPSBox &Box)
{
    const TFPoint s = ScaledSize(Box);
    return Sideways(Box) ? TFPoint{s.Y, s.X} : s;
}

TFPoint TurnedOffset(const TEPSBox &Box)
{
    const TFPoint s = ScaledSize(Box);
    switch (Turn(Box)) {
    // Turned by 90 degrees about its corner, a 4 x 2 picture covers x from -2 to 0; shifting it
    // right by its scaled height 2 brings its left edge back to Orig.
    case 90:
        return TFPoint{s.Y, 0.0};
    case 180:
        return TFPoint{s.X, s.Y};
    case 270:
        return TFPoint{0.0, s.X};
    default:
        return TFPoint{};
    }
}

TFPoint PaperPoint(const TEPSBox &Box, const TFPoint &Own)
{
    // Offs comes off before scaling, so the picture's lower left corner is the fixed point of both
    // the scaling and the turn.
    const double x = (Own.X - Box.Offs.X) * (IsPictureBox(Box) ? ValidBoxScale(Box.XScale) : 1.0);
    const double y = (Own.Y - Box.Offs.Y) * (IsPictureBox(Box) ? ValidBoxScale(Box.YScale) : 1.0);
    TFPoint turned{x, y};
    switch (Turn(Box)) {
    case 90:
        turned = TFPoint{-y, x};
        break;
    case 180:
        turned = TFPoint{-x, -y};
        break;
    case 270:
        turned = TFPoint{y, -x};
        break;
    default:
        break;
    }
    const TFPoint t = TurnedOffset(Box);
    return TFPoint{Box.Orig.X + t.X + turned.X, Box.Orig.Y + t.Y + turned.Y};
}

TFRect BoxFrame(const TEPSBox &Box)
{
    TFPoint low, high;
    if (IsPictureBox(Box)) {
        high = PlacedSize(Box);
    } else {
        TextExtent(Box, low, high);
    }
    // The fields run Left, Top, Right, Bottom, so the high y comes before the low one.
    return TFRect{Box.Orig.X + low.X, Box.Orig.Y + high.Y, Box.Orig.X + high.X, Box.Orig.Y + low.Y};
}

TFPoint FrameLow(const TEPSBox &Box)
{
    const TFRect r = BoxFrame(Box);
    return TFPoint{r.Left, r.Bottom};
}

TFPoint FrameSize(const TEPSBox &Box)
{
    const TFRect r = BoxFrame(Box);
    return TFPoint{r.Right - r.Left, r.Top - r.Bottom};
}

void MoveFrameTo(TEPSBox &Box, const TFPoint &Low)
{
    const TFPoint now = FrameLow(Box);
    // Orig moves by the difference instead of being set to Low, because the frame of a turned text
    // can begin left of or below its Orig.
    Box.Orig.X += Low.X - now.X;
    Box.Orig.Y += Low.Y - now.Y;
}

void TurnBox(TEPSBox &Box, int QuarterTurns)
{
    if (!IsPictureBox(Box))
        return;
    // The centre has to be taken before Rotation changes, since a quarter turn swaps the placed
    // width and height.
    const TFPoint before = PlacedSize(Box);
    const TFPoint centre{Box.Orig.X + before.X / 2.0, Box.Orig.Y + before.Y / 2.0};
    // The remainder of a negative number is negative, so 4 is added and the remainder taken again:
    // from 0, one turn clockwise gives -1, then 3, that is 270 degrees.
    const int quarters = ((ValidRotation(Box.Rotation) / 90 + QuarterTurns) % 4 + 4) % 4;
    Box.Rotation = quarters * 90;
    const TFPoint after = PlacedSize(Box);
    Box.Orig = TFPoint{centre.X - after.X / 2.0, centre.Y - after.Y / 2.0};
}

namespace {
// A factor asked for by the user: too large a one is the largest, an unusable one
// keeps what the box had.
double TakenScale(double value, double current)
{
    if (!std::isfinite(value) || value <= 0.0)
        return ValidBoxScale(current);
    return std::clamp(value, MinBoxScale, MaxBoxScale);
}
} // namespace

void ScaleBox(TEPSBox &Box, double XScale, double YScale)
{
    if (!IsPictureBox(Box))
        return;
    Box.XScale = TakenScale(XScale, Box.XScale);
    Box.YScale = TakenScale(YScale, Box.YScale);
}

void SizeBox(TEPSBox &Box, double Width, double Height)
{
    if (!IsPictureBox(Box))
        return;
    // Along the picture's own axes: turned sideways, its width stands upright.
    const double along = Sideways(Box) ? Height : Width;
    const double across = Sideways(Box) ? Width : Height;
    // A 4 x 2 picture turned by 90 degrees and asked to be 3 wide and 8 high gets 8 / 4 = 2 along
    // its own width and 3 / 2 = 1.5 across. The test of the natural size prevents a division by
    // zero.
    const double sx = along > 0.0 && Box.Size.X > 0.0 ? along / Box.Size.X : Box.XScale;
    const double sy = across > 0.0 && Box.Size.Y > 0.0 ? across / Box.Size.Y : Box.YScale;
    ScaleBox(Box, sx, sy);
}

double FitScale(const TEPSBox &Box, double Width, double Height)
{
    TEPSBox natural(Box.Size);
    natural.Assign(Box);
    // Factors of 1 make the result count from the natural size, not on top of the present scaling.
    natural.XScale = natural.YScale = 1.0;
    const TFPoint n = PlacedSize(natural);
    if (n.X <= 0.0 || n.Y <= 0.0 || Width <= 0.0 || Height <= 0.0)
        return 1.0;
    // The smaller ratio fits both sides: 10 x 5 into 5 x 5 gives min(0.5, 1) = 0.5.
    return TakenScale(std::min(Width / n.X, Height / n.Y), 1.0);
}

void TurnText(TEPSBox &Box, double Degrees) { Box.BFont.PSAngle = NormalAngle(Degrees); }
