#include "sheet/PaperFit.h"

namespace {
// Boxes put down on an edge land there within the view's hundredth of a centimetre.
constexpr double EdgeTolerance = 0.005;
} // namespace

bool LiesOutsidePaper(const TEPSBox &Box, const TFPoint &Shown)
{
    return Box.Orig.X < -EdgeTolerance || Box.Orig.Y < -EdgeTolerance
        || Box.Orig.X + Box.Size.X > Shown.X + EdgeTolerance || Box.Orig.Y + Box.Size.Y > Shown.Y + EdgeTolerance;
}

QString OutsideNotice(int Count)
{
    if (Count <= 0)
        return QString();
    if (Count == 1)
        return QStringLiteral("1 Box liegt außerhalb des Papiers");
    return QStringLiteral("%1 Boxen liegen außerhalb des Papiers").arg(Count);
}
