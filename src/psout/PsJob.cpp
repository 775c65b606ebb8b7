#include "psout/PsJob.h"
#include "streams/ExtStreams.h"
#include "psout/PsFormat.h"
#include "psout/TextBoxWriter.h"
#include "sheet/Sheet.h"
#include <QFileInfo>

namespace {

void WriteHeader(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings)
{
    out.WriteAnsiStringLine("%!PS-Adobe-3.0 EPSF-3.0");
    out.WriteAnsiStringLine(QStringLiteral("%%Title: ") + settings.Title);
    out.WriteAnsiStringLine(QStringLiteral("%%CreationDate: ")
                            + settings.Created.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    out.WriteAnsiStringLine("%%Creator: Montavo by Velmar");
    out.WriteAnsiStringLine("%%DocumentData: Clean7Bit");
    out.WriteAnsiStringLine("%%LanguageLevel: 2");
    // Always the portrait page, also for landscape sheets.
    out.WriteAnsiStringLine(QStringLiteral("%%BoundingBox: 0 0 %1 %2")
                                .arg(BoundingBoxValue(sheet.PapSize.X))
                                .arg(BoundingBoxValue(sheet.PapSize.Y)));
    out.WriteAnsiStringLine("%%EndComments");
}

void WriteProlog(TWriteFileStream &out)
{
    out.WriteAnsiStringLine("%%BeginProlog");
    out.WriteAnsiStringLine("/QmDict 200 dict def");
    out.WriteAnsiStringLine("QmDict begin");
    out.WriteAnsiStringLine("currentdict /pgsave save put");
    out.WriteAnsiStringLine("/StEnc ISOLatin1Encoding 256 array copy def");
    out.WriteAnsiStringLine("/Inifont {/qmf exch def findfont dup length dict /nf exch def\r\n"
                            "  {1 index /FID ne {nf 3 1 roll put} {pop pop} ifelse } forall\r\n"
                            "  nf /Encoding StEnc put qmf nf definefont pop} def");
    out.WriteAnsiStringLine("/selfont {exch /QmFont Inifont /QmFont /qmf exch def\r\n"
                            "  qmf findfont exch scalefont setfont} def");
    out.WriteAnsiStringLine("/enc {/StEnc exch def} def");
    out.WriteAnsiStringLine("/cm {28.35 mul} def");
    out.WriteAnsiStringLine("%%EndProlog");
}

} // namespace

TJobResult WriteSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report)
{
    TJobResult result;
    result.Opened = true;
    WriteHeader(out, sheet, settings);
    WriteProlog(out);
    out.WriteAnsiStringLine("%%Page: 0 1");
    if (sheet.QuerFormat)
        out.WriteAnsiStringLine(F4(sheet.PapSize.X) + QStringLiteral(" cm 0 translate 90 rotate"));

    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        const TEPSBox &box = *sheet.EPSList.Boxes(i);
        out.WriteNewline();
        if (box.BoxTyp == btText) {
            WriteTextBox(out, box);
            continue;
        }
        const TEpsBoxResult r = WriteEpsBox(out, box, settings.ArbPfad, report);
        if (r == ebMissing)
            ++result.MissingEps;
        if (r == ebReadFailed) {
            // As an error would: the job ends here, incomplete.
            result.ReadFailed = true;
            return result;
        }
    }
    if (sheet.PrintFoot)
        WriteTextBox(out, sheet.FootBox);
    out.WriteAnsiStringLine("showpage end");
    return result;
}

TJobResult PrintSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report)
{
    TJobResult result = WriteSheetJob(out, sheet, settings, report);
    if (!out.Close()) {
        result.WriteFailed = true;
        if (report)
            report(QStringLiteral("Fehler beim Schreiben von ") + out.FileName());
    }
    return result;
}

TJobResult PrintSheetJob(const QString &target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report)
{
    std::unique_ptr<TWriteFileStream> out;
    try {
        out = std::make_unique<TWriteFileStream>(target, fmShareCompat, 65536);
    } catch (const EStreamError &) {
        if (report)
            report(QStringLiteral("Fehler beim Öffnen von ") + target);
        return TJobResult{};
    }
    if (settings.Title.isEmpty())
        settings.Title = QFileInfo(target).fileName();
    if (!settings.Created.isValid())
        settings.Created = QDateTime::currentDateTime();
    return PrintSheetJob(*out, sheet, settings, report);
}
