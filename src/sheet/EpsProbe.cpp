#include "sheet/EpsProbe.h"
#include "sheet/DosEpsHeader.h"
#include "util/PathUtils.h"
#include "streams/ExtStreams.h"
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

static bool TakeBoxValue(QByteArray &Line, double &Value);

namespace {

constexpr int MaxHeaderLines = 100;
// A comment line is read whole up to this length; a longer one means a damaged file.
constexpr qsizetype MaxCommentLine = 1 << 20;
// The trailer of an "(atend)" bounding box is looked for in this many last bytes.
constexpr qint64 TrailerTail = 65536;

const QByteArray BoxTag("%%BoundingBox:");
const QByteArray HiResTag("%%HiResBoundingBox:");
// The precise box is taken where it agrees with the whole-point one to this many points.
constexpr double HiResAgreement = 1.0;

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

// The last comment with tag and values in the tail of the data, where the
// trailer of an "(atend)" file gives them; empty when there is none.
QByteArray TrailerComment(const QString &FileName, qint64 start, qint64 length, const QByteArray &tag)
{
    TReadFileStream in(FileName, fmShareDenyNone, 65536);
    const qint64 tail = std::min(length, TrailerTail);
    in.SetDataWindow(start + length - tail, tail);
    QByteArray found;
    while (!in.Eof()) {
        bool whole = true;
        const QByteArray line = ReadLineHead(in, whole);
        if (whole && line.startsWith(tag) && !IsAtEnd(line.mid(tag.size())))
            found = line;
    }
    return found;
}

// The four values of a bounding box comment (without its tag), as
// TakeBoxValue reads them, lower left before upper right whatever order the
// file gave; false when one of them is missing or no number.
bool BoxValues(QByteArray values, double (&v)[4])
{
    bool all = true;
    for (double &x : v)
        all = TakeBoxValue(values, x) && all;
    if (v[0] > v[2])
        std::swap(v[0], v[2]);
    if (v[1] > v[3])
        std::swap(v[1], v[3]);
    return all;
}

} // namespace

// The same for the values of a bounding box comment, which may have a
// fraction (%%HiResBoundingBox, and files that write real numbers into
// %%BoundingBox): false, and Value unchanged, when Line is empty or the token
// is no decimal number.
static bool TakeBoxValue(QByteArray &Line, double &Value)
{
    qsizetype start = 0;
    while (start < Line.size() && Line.at(start) == ' ')
        ++start;
    Line.remove(0, start);
    if (Line.isEmpty())
        return false;
    qsizetype p = Line.indexOf(' ');
    if (p < 0)
        p = Line.size();
    const QByteArray token = Line.left(p);
    Line.remove(0, p < Line.size() ? p + 1 : p);
    // A sign, digits with an optional fraction; nothing else (no exponent, no
    // hexadecimal, no "inf"), and no more than a sheet could ever hold.
    qsizetype i = token.startsWith('+') || token.startsWith('-') ? 1 : 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < token.size(); ++i) {
        const char c = token.at(i);
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    bool ok = false;
    const double v = token.toDouble(&ok);
    if (digits == 0 || !ok || !(std::fabs(v) < 1e9))
        return false;
    Value = v;
    return true;
}

// "Beschädigte EPS-Datei: ...": a comment line beyond any sane length.
static QString DamagedEpsMessage(const QString &FileName)
{
    return QCoreApplication::translate("EpsProbe", "Beschädigte EPS-Datei: \n%1").arg(ShortName(FileName));
}

QString EpsNotFoundMessage(const QString &FileName)
{
    return QCoreApplication::translate("EpsProbe", "EPS-Datei: \n%1\n nicht gefunden!").arg(ShortName(FileName));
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
        // A UTF-8 byte-order mark, as some editors write, before the "%!".
        if (line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        if (!line.startsWith("%!")) {
            Message = QCoreApplication::translate("EpsProbe", "Kein Postscript in \n%1").arg(ShortName(FileName));
            return false;
        }
        QByteArray box, hiRes;
        bool found = false;
        // Past the end the reader yields empty lines, which never match. The
        // precise box may come before or after the other, within the header.
        for (int n = 2; n <= MaxHeaderLines && !in.Eof(); ++n) {
            line = ReadLineHead(in, whole);
            if (!whole) {
                Message = DamagedEpsMessage(FileName);
                return false;
            }
            if (!found && line.startsWith(BoxTag)) {
                box = line;
                found = true;
            } else if (hiRes.isEmpty() && line.startsWith(HiResTag)) {
                hiRes = line;
            }
            if (found && (!hiRes.isEmpty() || line.startsWith("%%EndComments")))
                break;
        }
        if (!found) {
            Message = QCoreApplication::translate("EpsProbe", "Keine Bounding Box in \n%1\nVerwende Standardgröße")
                          .arg(ShortName(FileName));
            return true;
        }
        if (IsAtEnd(box.mid(BoxTag.size()))) {
            const QByteArray trailer = TrailerComment(FileName, start, length, BoxTag);
            if (!trailer.isEmpty())
                box = trailer;
        }
        if (!hiRes.isEmpty() && IsAtEnd(hiRes.mid(HiResTag.size())))
            hiRes = TrailerComment(FileName, start, length, HiResTag);
        BoxTyp = btBoundingBox;
        box.remove(0, BoxTag.size());
        double v[4] = {0, 0, static_cast<double>(PointsOf(Size.X)), static_cast<double>(PointsOf(Size.Y))};
        const bool whole4 = BoxValues(box, v);
        // The precise box of a file that rounds its whole-point one (one
        // pixel off in a picture made by matplotlib otherwise).
        double h[4] = {0, 0, 0, 0};
        if (whole4 && !hiRes.isEmpty() && BoxValues(hiRes.mid(HiResTag.size()), h)) {
            bool agree = true;
            for (int i = 0; i < 4; ++i)
                agree = agree && std::fabs(h[i] - v[i]) <= HiResAgreement;
            if (agree)
                std::copy(std::begin(h), std::end(h), std::begin(v));
        }
        Offs = TFPoint{v[0] / PointsPerCm, v[1] / PointsPerCm};
        Size = TFPoint{(v[2] - v[0]) / PointsPerCm, (v[3] - v[1]) / PointsPerCm};
        return true;
    } catch (const EStreamError &) {
        Message = EpsNotFoundMessage(FileName);
        return false;
    }
}
