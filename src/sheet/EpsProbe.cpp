#include "sheet/EpsProbe.h"
#include "util/PathUtils.h"
#include "streams/ExtStreams.h"
#include <cmath>
#include <limits>

namespace {

constexpr int MaxHeaderLines = 100;

// Centimetres as whole points, halves to even (the default rounding mode).
int PointsOf(double cm)
{
    const double v = std::nearbyint(cm * PointsPerCm);
    return std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

QString ShortName(const QString &FileName) { return ShortenPath(FileName, 40); }

// The start of the next line; the rest of a very long line (or of a binary
// file without line ends) is read past, never held.
QByteArray ReadLineHead(TReadFileStream &in)
{
    QByteArray head;
    if (in.ReadLinePart(head, 4096))
        return head;
    QByteArray rest;
    do
        rest.clear();
    while (!in.ReadLinePart(rest, 65536));
    return head;
}

} // namespace

QString EpsNotFoundMessage(const QString &FileName)
{
    return QStringLiteral("EPS-Datei: \n") + ShortName(FileName) + QStringLiteral("\n nicht gefunden!");
}

int NextBoxNumber(QByteArray &Line, int Default)
{
    qsizetype start = 0;
    while (start < Line.size() && Line.at(start) == ' ')
        ++start;
    Line.remove(0, start);
    if (Line.isEmpty())
        return Default;
    qsizetype p = Line.indexOf(' ');
    if (p < 0)
        p = Line.size();
    const QByteArray token = Line.left(p);
    Line.remove(0, p < Line.size() ? p + 1 : p);

    // Optional sign, then decimal digits only, within 32 bits.
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token.at(i) == '+' || token.at(i) == '-')) {
        negative = token.at(i) == '-';
        ++i;
    }
    if (i == token.size())
        return Default;
    long long value = 0;
    for (; i < token.size(); ++i) {
        const char c = token.at(i);
        if (c < '0' || c > '9')
            return Default;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return Default;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return Default;
    return static_cast<int>(value);
}

bool ProbeEpsFile(const QString &FileName, TBoxTyp &BoxTyp, TFPoint &Offs, TFPoint &Size, QString &Message)
{
    Message.clear();
    try {
        TReadFileStream in(FileName, fmShareDenyNone, 65536);
        QByteArray line = ReadLineHead(in);
        if (!line.startsWith("%!")) {
            Message = QStringLiteral("Kein Postscript in \n") + ShortName(FileName);
            return false;
        }
        static const QByteArray tag("%%BoundingBox:");
        bool found = false;
        // Past the end the reader yields empty lines, which never match.
        for (int n = 2; n <= MaxHeaderLines && !found && !in.Eof(); ++n) {
            line = ReadLineHead(in);
            found = line.startsWith(tag);
        }
        if (!found) {
            Message = QStringLiteral("Keine Bounding Box in \n") + ShortName(FileName)
                + QStringLiteral("\nVerwende Standardgröße");
            return true;
        }
        BoxTyp = btBoundingBox;
        line.remove(0, tag.size());
        const int llx = NextBoxNumber(line, 0);
        const int lly = NextBoxNumber(line, 0);
        const int urx = NextBoxNumber(line, PointsOf(Size.X));
        const int ury = NextBoxNumber(line, PointsOf(Size.Y));
        Offs = TFPoint{llx / PointsPerCm, lly / PointsPerCm};
        Size = TFPoint{static_cast<double>(static_cast<long long>(urx) - llx) / PointsPerCm,
                       static_cast<double>(static_cast<long long>(ury) - lly) / PointsPerCm};
        return true;
    } catch (const EStreamError &) {
        Message = EpsNotFoundMessage(FileName);
        return false;
    }
}
