#include "psout/EpsBoxWriter.h"
#include "psout/DscText.h"
#include "psout/EpsSource.h"
#include "psout/PsFormat.h"
#include "psout/TextBoxWriter.h"
#include "sheet/EPSBox.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include <QStringBuilder>
#include <QStringList>
#include <algorithm>

QString EpsDocumentName(const QString &fileName, const QString &ArbPfad)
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

QString EpsBoxMatrix(const TEPSBox &box)
{
    // The file's bounding box exactly where the box was placed, as the view shows it.
    const TFPoint o = StoredPoint(box.Orig), f = StoredPoint(box.Offs);
    return FPlace(o.X - f.X) % u" cm " % FPlace(o.Y - f.Y) % u" cm translate";
}

QString EpsBoxClippath(const TEPSBox &box)
{
    // All four corners: a file that fills its clipping path fills its box.
    const TFPoint f = StoredPoint(box.Offs), s = StoredPoint(box.Size);
    const QString x0 = FPlace(f.X), y0 = FPlace(f.Y), x1 = FPlace(f.X + s.X), y1 = FPlace(f.Y + s.Y);
    return u"newpath " % x0 % u" cm " % y0 % u" cm moveto " % x1 % u" cm " % y0 % u" cm lineto " % x1 % u" cm " % y1
        % u" cm lineto " % x0 % u" cm " % y1 % u" cm lineto closepath";
}

TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report, TByteKinds *kinds, bool rewritable)
{
    TEpsSource source;
    QString problem;
    if (!source.Open(box.PSBoxName, problem)) {
        if (report)
            report(problem);
        return ebMissing;
    }
    const int64_t boxStart = out.Position();
    const QString name = DscText(EpsDocumentName(box.PSBoxName, ArbPfad));
    // The wrapper reads the comment line with the file: the line before it
    // ends in the one blank that ends the wrapper's name.
    const QByteArray begin = "\r\n%%BeginDocument: " + TWriteFileStream::ToAnsi(name) + "\r\n";
    const qint64 length = source.Length();
    out.WriteAnsiString(u'(' % EscapePsString(name) % u") {" % EpsBoxMatrix(box) % u"} {" % EpsBoxClippath(box)
                        % u"} currentfile " % QString::number(begin.size() + length) % u" QmEPSF ");
    out.WriteAnsiString(begin);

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
    if (error == 0)
        return ebWritten;
    if (report)
        report(EpsReadErrorMessage(box.PSBoxName, error));
    // Into a file of its own the box is taken out again; a stream keeps its
    // length, made up where the file failed.
    if (rewritable && out.RewindTo(boxStart))
        return ebMissing;
    return ebReadFailed;
}
