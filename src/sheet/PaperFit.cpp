#include "sheet/PaperFit.h"
#include "sheet/BoxGeometry.h"
#include <QCoreApplication>

namespace {
// Boxes put down on an edge land there within the view's hundredth of a centimetre.
constexpr double EdgeTolerance = 0.005;
} // namespace

bool LiesOutsidePaper(const TEPSBox &Box, const TFPoint &Shown)
{
    const TFRect f = BoxFrame(Box);
    return f.Left < -EdgeTolerance || f.Bottom < -EdgeTolerance || f.Right > Shown.X + EdgeTolerance
        || f.Top > Shown.Y + EdgeTolerance;
}

QString OutsideNotice(int Count)
{
    if (Count <= 0)
        return QString();
    if (Count == 1)
        return QCoreApplication::translate("PaperFit", "1 Box liegt außerhalb des Papiers");
    return QCoreApplication::translate("PaperFit", "%1 Boxen liegen außerhalb des Papiers").arg(Count);
}
