/*
 * Maps a format number to a portrait size in centimetres and to a status bar label; a number
 * outside the A formats falls back to the user size.
 */
#include "sheet/PaperFormat.h"
#include <QCoreApplication>

namespace {
// Indexed by the format number itself, so the rows must keep the order of the enumeration.
const TFPoint FormatSizes[] = {
    {0.0, 0.0},     // piUser: taken from the user size
    {21.0, 29.6},   // A4
    {29.6, 42.0},   // A3
    {42.0, 59.2},   // A2
    {59.2, 84.0},   // A1
    {84.0, 118.4},  // A0
};
}

TFPoint PaperFormatSize(int format, const TFPoint &userSize)
{
    if (format >= piA4 && format <= piA0)
        return FormatSizes[format];
    return userSize;
}

QString PaperShortName(int format)
{
    switch (format) {
    case piA4: return QStringLiteral("A4");
    case piA3: return QStringLiteral("A3");
    case piA2: return QStringLiteral("A2");
    case piA1: return QStringLiteral("A1");
    case piA0: return QStringLiteral("A0");
    default: return QCoreApplication::translate("PaperFormat", "var.");
    }
}
