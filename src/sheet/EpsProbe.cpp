#include "sheet/EpsProbe.h"
#include "sheet/DosEpsHeader.h"
#include "util/PathUtils.h"
#include "streams/ExtStreams.h"
#include <cmath>
#include <limits>

namespace {

constexpr int MaxHeaderLines = 100;
// A comment line is read whole up to this length; a longer one means a damaged file.
constexpr qsizetype MaxCommentLine = 1 << 20;
// The trailer of an "(atend)" bounding box is looked for in this many last bytes.
constexpr qint64 TrailerTail = 65536;

const QByteArray BoxTag("%%BoundingBox:");

// Centimetres as whole points, halves to even (the default rounding mode).
int PointsOf(double cm)
{
    const double v = std::nearbyint(cm * PointsPerCm);
    return std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

QString ShortName(const QString &FileName) { return ShortenPath(FileName, 40); }

// The start of the next line; the rest of a very long line (or of a binary
// file without line ends) is read past, never held. A bounding box comment is
// read whole, up to MaxCommentLine; whole is false when it was longer.
QByteArray ReadLineHead(TReadFileStream &in, bool &whole)
{
    whole = true;
    QByteArray head;
    if (in.ReadLinePart(head, 4096))
        return head;
    if (head.startsWith(BoxTag) && in.ReadLinePart(head, MaxCommentLine - head.size()))
        return head;
    whole = !head.startsWith(BoxTag);
    QByteArray rest;
    do
        rest.clear();
    while (!in.ReadLinePart(rest, 65536));
    return head;
}

bool IsAtEnd(QByteArray values)
{
    return values.trimmed().startsWith("(atend)");
}

// The last bounding box comment with values in the tail of the data, where
// the trailer of an "(atend)" file gives them; empty when there is none.
QByteArray TrailerBoundingBox(const QString &FileName, qint64 start, qint64 length)
{
    TReadFileStream in(FileName, fmShareDenyNone, 65536);
    const qint64 tail = std::min(length, TrailerTail);
    in.SetDataWindow(start + length - tail, tail);
    QByteArray found;
    while (!in.Eof()) {
        bool whole = true;
        const QByteArray line = ReadLineHead(in, whole);
        if (whole && line.startsWith(BoxTag) && !IsAtEnd(line.mid(BoxTag.size())))
            found = line;
    }
    return found;
}

} // namespace

QString DamagedEpsMessage(const QString &FileName)
{
    return QStringLiteral("Beschädigte EPS-Datei: \n") + ShortName(FileName);
}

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
        // A FIFO or a device would block the reader or never end.
        TDosEpsHeader dos;
        if (!ReadDosEpsHeader(FileName, dos, Message))
            return false;
        TReadFileStream in(FileName, fmShareDenyNone, 65536);
        const qint64 start = dos.IsDos ? dos.PsOffset : 0;
        const qint64 length = dos.IsDos ? dos.PsLength : in.Size();
        if (dos.IsDos)
            in.SetDataWindow(start, length);
        bool whole = true;
        QByteArray line = ReadLineHead(in, whole);
        if (!line.startsWith("%!")) {
            Message = QStringLiteral("Kein Postscript in \n") + ShortName(FileName);
            return false;
        }
        const QByteArray &tag = BoxTag;
        bool found = false;
        // Past the end the reader yields empty lines, which never match.
        for (int n = 2; n <= MaxHeaderLines && !found && !in.Eof(); ++n) {
            line = ReadLineHead(in, whole);
            if (!whole) {
                Message = DamagedEpsMessage(FileName);
                return false;
            }
            found = line.startsWith(tag);
        }
        if (found && IsAtEnd(line.mid(tag.size()))) {
            const QByteArray trailer = TrailerBoundingBox(FileName, start, length);
            if (!trailer.isEmpty())
                line = trailer;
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
