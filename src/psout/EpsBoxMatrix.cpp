/*
 * Builds the PostScript operators that place a picture on the page, as one translate where nothing
 * is turned or scaled and as a longer chain otherwise.
 */
#include "psout/EpsBoxMatrix.h"
#include "psout/PsFormat.h"
#include "sheet/BoxGeometry.h"

namespace {

// Factors to a ten-thousandth, as the sheet file keeps them; more digits would
// only say what the file cannot.
QString Factor(double value)
{
    QString text = QString::number(value, 'f', 6);
    // Keeps one digit after the point: 0.500000 becomes 0.5 and 2.000000 becomes 2.0.
    while (text.endsWith(QLatin1Char('0')) && text.at(text.size() - 2) != QLatin1Char('.'))
        text.chop(1);
    return text;
}

} // namespace

QString EpsBoxMatrix(const TEPSBox &box)
{
    const TFPoint &o = box.Orig, &f = box.Offs;
    // For other boxes the stored turn and factors are ignored.
    const int turn = IsPictureBox(box) ? ValidRotation(box.Rotation) : 0;
    const double sx = IsPictureBox(box) ? ValidBoxScale(box.XScale) : 1.0;
    const double sy = IsPictureBox(box) ? ValidBoxScale(box.YScale) : 1.0;
    if (turn == 0 && sx == 1.0 && sy == 1.0)
        return FPlace(o.X - f.X) + QStringLiteral(" cm ") + FPlace(o.Y - f.Y) + QStringLiteral(" cm translate");
    const TFPoint t = TurnedOffset(box);
    QString text = FPlace(o.X + t.X) + QStringLiteral(" cm ") + FPlace(o.Y + t.Y) + QStringLiteral(" cm translate");
    if (turn != 0)
        text += QStringLiteral(" %1 rotate").arg(turn);
    if (sx != 1.0 || sy != 1.0)
        text += QStringLiteral(" ") + Factor(sx) + QStringLiteral(" ") + Factor(sy) + QStringLiteral(" scale");
    // PostScript applies the last operator to a point first: the Offs corner goes to the origin,
    // then is scaled, turned and moved into place.
    return text + QStringLiteral(" ") + FPlace(-f.X) + QStringLiteral(" cm ") + FPlace(-f.Y)
        + QStringLiteral(" cm translate");
}
