#include "psout/EpsBoxWriter.h"
#include "psout/DscText.h"
#include "psout/PsFormat.h"
#include "sheet/DosEpsHeader.h"
#include "sheet/EPSBox.h"
#include "sheet/EpsProbe.h"
#include "streams/ExtStreams.h"
#include "util/PathUtils.h"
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

bool LocateEpsSource(const QString &FileName, bool scan, TEpsSource &source, QString &message)
{
    source = TEpsSource();
    message.clear();
    // A missing file, a FIFO or device and a damaged header are told apart there.
    TDosEpsHeader dos;
    if (!ReadDosEpsHeader(FileName, dos, message))
        return false;
    if (dos.IsDos) {
        source.Offset = dos.PsOffset;
        source.Length = dos.PsLength;
    }
    if (!scan)
        return true;
    try {
        TReadFileStream in(FileName, fmShareDenyNone, 65536);
        if (source.Length >= 0)
            in.SetDataWindow(source.Offset, source.Length);
        in.ScanBytes(source.Binary, source.HighBytes);
        source.Known = !in.ReadError();
    } catch (const EStreamError &) {
        message = EpsNotFoundMessage(FileName);
        return false;
    }
    return true;
}

TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report, TEpsSource &source, bool rewritable)
{
    QString problem;
    if (!source.Known && !LocateEpsSource(box.PSBoxName, !rewritable, source, problem)) {
        if (report)
            report(problem);
        return ebMissing;
    }
    std::unique_ptr<TReadFileStream> in;
    try {
        in = std::make_unique<TReadFileStream>(box.PSBoxName, fmShareDenyNone, 65536);
    } catch (const EStreamError &) {
        if (report)
            report(EpsNotFoundMessage(box.PSBoxName));
        return ebMissing;
    }
    auto startData = [&] {
        if (source.Length >= 0)
            in->SetDataWindow(source.Offset, source.Length);
        else
            in->SetDataWindow(0, in->Size());
    };
    startData();

    // The file's bounding box exactly where the box was placed, as the view shows it.
    const TFPoint &o = box.Orig, &f = box.Offs, &s = box.Size;
    out.WriteAnsiStringLine(FPlace(o.X - f.X) + QStringLiteral(" cm ") + FPlace(o.Y - f.Y)
                            + QStringLiteral(" cm QmBeginEPSF"));
    // All four corners: a file that fills its clipping path fills its box.
    out.WriteAnsiStringLine(QStringLiteral("/clippath {newpath %1 cm %2 cm moveto %3 cm %2 cm lineto %3 cm %4 cm lineto "
                                           "%1 cm %4 cm lineto closepath} def")
                                .arg(FPlace(f.X), FPlace(f.Y), FPlace(f.X + s.X), FPlace(f.Y + s.Y)));
    out.WriteAnsiStringLine(QStringLiteral("%%BeginDocument: ")
                            + DscText(EpsDocumentName(box.PSBoxName, ArbPfad)));

    auto copyRaw = [&] {
        in->CopyBytes(out);
        // The file's own last line end, or one so that the comment starts a line.
        if (in->LastCopiedByte() != 10 && in->LastCopiedByte() != 13)
            out.WriteNewline();
    };
    if (source.Known && source.Binary) {
        copyRaw();
    } else {
        // Lines go from the reader's buffer straight to the job's: a file
        // without line ends costs no memory.
        const int64_t dataStart = out.Position();
        in->CopyLines(out, rewritable && !source.Known);
        const bool binary = in->ControlBytes() > 0 || in->NulBytes() > 0;
        if (!source.Known) {
            source.Binary = binary;
            source.HighBytes = in->HighBytes();
            source.Known = !in->ReadError();
        }
        if (binary && rewritable && !in->ReadError() && out.RewindTo(dataStart)) {
            // Binary data does not survive the line rules: from the start, unchanged.
            startData();
            copyRaw();
            source.HighBytes = true; // not looked at; a binary job says Binary anyway
        }
    }
    const bool readFailed = in->ReadError();
    in.reset();

    out.WriteAnsiStringLine("%%EndDocument");
    out.WriteAnsiStringLine("QmEndEPSF");

    if (readFailed) {
        if (report)
            report(QStringLiteral("Fehler beim Lesen von ") + ShortenPath(box.PSBoxName, 40));
        return ebReadFailed;
    }
    return ebWritten;
}
