#include "psout/EpsBoxWriter.h"
#include "util/PathUtils.h"
#include "streams/ExtStreams.h"
#include "psout/PsFormat.h"
#include "sheet/EPSBox.h"
#include "sheet/EpsProbe.h"
#include <QStringList>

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

TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report)
{
    std::unique_ptr<TReadFileStream> in;
    try {
        in = std::make_unique<TReadFileStream>(box.PSBoxName, fmShareDenyNone, 65536);
    } catch (const EStreamError &) {
        if (report)
            report(EpsNotFoundMessage(box.PSBoxName));
        return ebMissing;
    }

    // Four significant digits: three would move a box beyond 100 cm by up to 5 mm.
    const TFPoint &o = box.Orig, &f = box.Offs, &s = box.Size;
    out.WriteAnsiStringLine("save");
    out.WriteAnsiStringLine(
        "/copypage {} bind def /showpage {} bind def /erasepage {} bind def /setpagedevice {} bind def");
    out.WriteAnsiStringLine(F4(o.X - f.X) + QStringLiteral(" cm ") + F4(o.Y - f.Y) + QStringLiteral(" cm translate"));
    out.WriteAnsiStringLine(QStringLiteral("/clippath {newpath %1 cm %2 cm moveto %3 cm %4 cm lineto %5 cm %6 cm "
                                           "lineto closepath} def")
                                .arg(F4(f.X), F4(f.Y), F4(f.X + s.X), F4(f.Y), F4(f.X + s.X), F4(f.Y + s.Y)));
    out.WriteAnsiStringLine(QStringLiteral("%%BeginDocument: ") + EpsDocumentName(box.PSBoxName, ArbPfad));

    // Lines go from the reader's buffer straight to the job's: a file
    // without line ends costs no memory.
    in->CopyLines(out);
    const bool readFailed = in->ReadError();
    const bool hadNul = in->NulBytes() > 0;
    in.reset();

    out.WriteAnsiStringLine("%%EndDocument");
    out.WriteAnsiStringLine("restore");

    const QString shortName = ShortenPath(box.PSBoxName, 40);
    if (readFailed) {
        if (report)
            report(QStringLiteral("Fehler beim Lesen von ") + shortName);
        return ebReadFailed;
    }
    if (hadNul && report)
        report(QStringLiteral("EPS-Datei: \n") + shortName
               + QStringLiteral("\n enthält Nullbytes; sie wurden als Zeilenende übernommen!"));
    return ebWritten;
}
