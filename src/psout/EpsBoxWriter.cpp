#include "psout/EpsBoxWriter.h"
#include "psout/DscText.h"
#include "psout/EpsSource.h"
#include "psout/PsFormat.h"
#include "psout/TextBoxWriter.h"
#include "sheet/BoxGeometry.h"
#include "sheet/EPSBox.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>
#include <cmath>

// The name for %%BeginDocument: relative to the EPS folder when the path
// begins with it, else the full path.
static QString EpsDocumentName(const QString &fileName, const QString &ArbPfad)
{
    // Linux file names are case-sensitive, so is the comparison.
    if (ArbPfad.isEmpty() || !fileName.startsWith(ArbPfad))
        return fileName;
    const QStringList base = ArbPfad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList file = fileName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    qsizetype common = 0;
    while (common < base.size() && common < file.size() - 1 && base.at(common) == file.at(common))
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < base.size(); ++i)
        parts.append(QStringLiteral(".."));
    for (qsizetype i = common; i < file.size(); ++i)
        parts.append(file.at(i));
    return parts.join(QLatin1Char('/'));
}

namespace {

// Factors as the sheet file keeps them, to four decimals: the job is the same
// before saving and after reading back.
double StoredScale(double value) { return std::round(value * 10000.0) / 10000.0; }

QString Factor(double value)
{
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')) && text.at(text.size() - 2) != QLatin1Char('.'))
        text.chop(1);
    return text;
}

// The turn and factors as the job places the picture.
struct TPlacing
{
    int Turn = 0;
    double XScale = 1.0, YScale = 1.0;
    bool Natural() const { return Turn == 0 && XScale == 1.0 && YScale == 1.0; }
};

TPlacing PlacingOf(const TEPSBox &box)
{
    TPlacing p;
    if (IsPictureBox(box)) {
        p.Turn = ValidRotation(box.Rotation);
        p.XScale = StoredScale(ValidBoxScale(box.XScale));
        p.YScale = StoredScale(ValidBoxScale(box.YScale));
    }
    return p;
}

} // namespace

QString EpsBoxMatrix(const TEPSBox &box)
{
    // The file's bounding box exactly where the box was placed, as the view shows it.
    const TFPoint o = StoredPoint(box.Orig), f = StoredPoint(box.Offs);
    const TPlacing placing = PlacingOf(box);
    const int turn = placing.Turn;
    const double sx = placing.XScale, sy = placing.YScale;
    if (placing.Natural())
        return FPlace(o.X - f.X) % u" cm " % FPlace(o.Y - f.Y) % u" cm translate";
    // Scaled or turned: to Orig plus where the turn puts the picture's corner,
    // turned, scaled along the picture's own axes, its corner to the origin.
    TEPSBox stored(box);
    stored.Size = StoredPoint(box.Size);
    stored.XScale = sx;
    stored.YScale = sy;
    const TFPoint t = TurnedOffset(stored);
    QString text = FPlace(o.X + t.X) + QStringLiteral(" cm ") + FPlace(o.Y + t.Y) + QStringLiteral(" cm translate");
    if (turn != 0)
        text += QStringLiteral(" %1 rotate").arg(turn);
    if (sx != 1.0 || sy != 1.0)
        text += QStringLiteral(" ") + Factor(sx) + QStringLiteral(" ") + Factor(sy) + QStringLiteral(" scale");
    return text + QStringLiteral(" ") + FPlace(-f.X) + QStringLiteral(" cm ") + FPlace(-f.Y)
        + QStringLiteral(" cm translate");
}

// The path the file gets for clippath: its bounding box, all four corners.
static QString EpsBoxClippath(const TEPSBox &box)
{
    // All four corners: a file that fills its clipping path fills its box.
    const TFPoint f = StoredPoint(box.Offs), s = StoredPoint(box.Size);
    const QString x0 = FPlace(f.X), y0 = FPlace(f.Y), x1 = FPlace(f.X + s.X), y1 = FPlace(f.Y + s.Y);
    return u"newpath " % x0 % u" cm " % y0 % u" cm moveto " % x1 % u" cm " % y0 % u" cm lineto " % x1 % u" cm " % y1
        % u" cm lineto " % x0 % u" cm " % y1 % u" cm lineto closepath";
}

void WriteEpsBoxStart(TWriteFileStream &out, const TEPSBox &box, const QString &fileName, const QString &ArbPfad,
                      qint64 length)
{
    const QString name = DscText(EpsDocumentName(fileName, ArbPfad));
    // The wrapper reads the comment line with the file: the line before it
    // ends in the one blank that ends the wrapper's name.
    const QByteArray begin = "\r\n%%BeginDocument: " + TWriteFileStream::ToAnsi(name) + "\r\n";
    // A scaled or turned picture is held to its bounding box, as the view shows
    // it; one upright at its natural size is placed as it always was.
    QString placing = EpsBoxMatrix(box);
    if (!PlacingOf(box).Natural())
        placing += u' ' % EpsBoxClippath(box) % u" clip newpath";
    out.WriteAnsiString(u'(' % EscapePsString(name) % u") {" % placing % u"} {" % EpsBoxClippath(box)
                        % u"} currentfile " % QString::number(begin.size() + length) % u" QmEPSF ");
    out.WriteAnsiString(begin);
}

TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report, TByteKinds *kinds, bool rewritable, const QString &documentFile)
{
    TEpsSource source;
    QString problem;
    if (!source.Open(box.PSBoxName, problem)) {
        if (report)
            report(problem);
        return ebMissing;
    }
    return WriteEpsBox(out, box, source, ArbPfad, report, kinds, rewritable, documentFile);
}

TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const TEpsSource &source, const QString &ArbPfad,
                          const TJobReporter &report, TByteKinds *kinds, bool rewritable, const QString &documentFile)
{
    const int64_t boxStart = out.Position();
    const qint64 length = source.Length();
    const QString shown = documentFile.isEmpty() ? box.PSBoxName : documentFile;
    WriteEpsBoxStart(out, box, shown, ArbPfad, length);

    // What the first read brought, then the rest straight from the file.
    const QByteArray &head = source.Head();
    const qint64 fromHead = std::clamp<qint64>(head.size() - source.Offset(), 0, length);
    uint8_t last = 0;
    if (fromHead > 0) {
        const auto *p = reinterpret_cast<const uint8_t *>(head.constData()) + source.Offset();
        out.WriteBytes(reinterpret_cast<const char *>(p), fromHead);
        if (kinds)
            AddByteKinds(p, static_cast<size_t>(fromHead), *kinds);
        last = p[fromHead - 1];
    }
    const int error = out.CopyFileSection(source.Handle(), source.Offset() + fromHead, length - fromHead, kinds, last);
    if (last != 10 && last != 13)
        out.WriteNewline(); // so that the comment starts a line
    out.WriteAnsiStringLine("%%EndDocument");
    // Written to while it was copied: the job keeps the length it announced
    // (what the file lost is made up, what it gained is left), but the picture
    // may be parts of two versions.
    const bool changed = error == 0 && source.ChangedSinceOpen();
    if (error == 0 && !changed)
        return ebWritten;
    if (report)
        report(changed ? EpsChangedMessage(shown) : EpsReadErrorMessage(shown, error));
    // Into a file of its own the box is taken out again; a stream keeps its
    // length, made up where the file failed.
    if (rewritable && out.RewindTo(boxStart))
        return ebMissing;
    return ebReadFailed;
}
