#include "psout/PsJob.h"
#include "psout/JobParts.h"
#include "psout/TiledJob.h"
#include "psout/DscText.h"
#include "psout/EpsWrapper.h"
#include "psout/PictureBoxes.h"
#include "psout/PsFormat.h"
#include "psout/StreamPictures.h"
#include "psout/TextBoxWriter.h"
#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include "util/Cp1252.h"
#include "util/FileReplace.h"
#include "util/SystemErrorText.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char *DocumentDataWord(bool binary, bool high)
{
    return binary ? "Binary   " : high ? "Clean8Bit" : "Clean7Bit";
}

bool HasHighBytes(const QString &text)
{
    // As ToAnsi writes it, without making the bytes: a character the code page
    // lacks is a "?".
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && Cp1252Byte(c) >= 128)
            return true;
    return false;
}

int64_t WriteJobHeader(TWriteFileStream &out, const TJobSettings &settings, const TJobMedia &media, const char *data)
{
    out.WriteAnsiStringLine("%!PS-Adobe-3.0 EPSF-3.0");
    out.WriteAnsiStringLine(QStringLiteral("%%Title: ") + DscText(settings.Title));
    out.WriteAnsiStringLine(QStringLiteral("%%CreationDate: ")
                            + settings.Created.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    out.WriteAnsiStringLine("%%Creator: Montavo by Velmar");
    out.WriteAnsiString("%%DocumentData: ");
    const int64_t dataAt = out.Position();
    out.WriteAnsiStringLine(data);
    out.WriteAnsiStringLine(QStringLiteral("%%LanguageLevel: %1").arg(media.LanguageLevel));
    // Always the portrait page, also for landscape sheets.
    out.WriteAnsiStringLine(QStringLiteral("%%BoundingBox: 0 0 %1 %2").arg(media.Width).arg(media.Height));
    out.WriteAnsiStringLine(
        QStringLiteral("%%DocumentMedia: %1 %2 %3 0 () ()").arg(media.Name).arg(media.Width).arg(media.Height));
    out.WriteAnsiStringLine(media.Landscape ? "%%Orientation: Landscape" : "%%Orientation: Portrait");
    out.WriteAnsiStringLine(QStringLiteral("%%Pages: %1").arg(media.Pages));
    out.WriteAnsiStringLine("%%EndComments");
    return dataAt;
}

namespace {

QString MediaName(const TSheet &sheet)
{
    return sheet.PaperFormat == piUser ? QStringLiteral("Custom") : PaperShortName(sheet.PaperFormat);
}

} // namespace

void WriteJobProlog(TWriteFileStream &out)
{
    out.WriteAnsiStringLine("%%BeginProlog");
    out.WriteAnsiStringLine("/QmDict 200 dict def");
    out.WriteAnsiStringLine("QmDict begin");
    out.WriteAnsiStringLine("currentdict /pgsave save put");
    // Texts are Windows-1252 bytes: Latin-1 with the typographic marks in 128..159,
    // and the straight quote, hyphen and grave where the Latin-1 vector has curly
    // quotes and the minus.
    out.WriteAnsiStringLine("/StEnc ISOLatin1Encoding 256 array copy def\r\n"
                            "StEnc 39 /quotesingle put StEnc 45 /hyphen put StEnc 96 /grave put\r\n"
                            "StEnc 128 [/Euro /.notdef /quotesinglbase /florin /quotedblbase /ellipsis\r\n"
                            "  /dagger /daggerdbl /circumflex /perthousand /Scaron /guilsinglleft /OE\r\n"
                            "  /.notdef /Zcaron /.notdef /.notdef /quoteleft /quoteright /quotedblleft\r\n"
                            "  /quotedblright /bullet /endash /emdash /tilde /trademark /scaron\r\n"
                            "  /guilsinglright /oe /.notdef /zcaron /Ydieresis] putinterval");
    out.WriteAnsiStringLine("/Inifont {/qmf exch def findfont dup length dict /nf exch def\r\n"
                            "  {1 index /FID ne {nf 3 1 roll put} {pop pop} ifelse } forall\r\n"
                            "  nf /Encoding StEnc put qmf nf definefont pop} bind def");
    out.WriteAnsiStringLine("/selfont {exch /QmFont Inifont /QmFont /qmf exch def\r\n"
                            "  qmf findfont exch scalefont setfont} bind def");
    out.WriteAnsiStringLine("/enc {/StEnc exch def} bind def");
    out.WriteAnsiStringLine("/cm {28.35 mul} bind def");
    out.WriteAnsiStringLine(EpsWrapperProcedure());
    out.WriteAnsiStringLine("%%EndProlog");
}

namespace {

// The page size asked of the device; an interpreter without setpagedevice skips it.
void WriteSetup(TWriteFileStream &out, const TSheet &sheet)
{
    out.WriteAnsiStringLine("%%BeginSetup");
    out.WriteAnsiStringLine(QStringLiteral("/setpagedevice where {pop << /PageSize [%1 %2]\r\n  ")
                                .arg(BoundingBoxValue(StoredLength(sheet.PapSize.X)))
                                .arg(BoundingBoxValue(StoredLength(sheet.PapSize.Y)))
                            + QString::fromLatin1(EpsPageProcedures()) + QStringLiteral(" >> setpagedevice} if"));
    out.WriteAnsiStringLine("%%EndSetup");
}

bool IsEpsBox(const TEPSBox &box) { return box.BoxTyp != btText; }

// The target of a job, looked at once and compared with each input: the same
// file by device and inode, or by the same canonical path. A target that does
// not exist yet can only be an input of the same name that does not exist either.
class TTargetIdentity
{
public:
    explicit TTargetIdentity(const QString &target) : FTarget(target)
    {
        FExists = !target.isEmpty() && ::stat(QFile::encodeName(target).constData(), &FStat) == 0;
        const QFileInfo info(target);
        FPath = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    }

    bool Is(const QString &input) const
    {
        if (FTarget.isEmpty() || input.isEmpty())
            return false;
        if (!FExists)
            return QDir::cleanPath(QFileInfo(input).absoluteFilePath()) == FPath;
        struct stat st;
        if (::stat(QFile::encodeName(input).constData(), &st) == 0)
            return st.st_dev == FStat.st_dev && st.st_ino == FStat.st_ino;
        const QFileInfo info(input);
        return (info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath())) == FPath;
    }

private:
    QString FTarget;
    bool FExists = false;
    struct stat FStat = {};
    QString FPath;
};

} // namespace

QString TargetIsInputProblem(const QString &target, const TSheet &sheet)
{
    const TTargetIdentity identity(target);
    bool input = identity.Is(sheet.BName);
    for (int i = 0; i < sheet.EPSList.Count() && !input; ++i) {
        const TEPSBox &box = *sheet.EPSList.Boxes(i);
        input = IsEpsBox(box) && identity.Is(box.PSBoxName);
    }
    return input ? QCoreApplication::translate("PsJob", "Ausgabedatei ist zugleich Eingabe: %1").arg(target) : QString();
}

void WriteSheetContent(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                       const TJobReporter &report, TByteKinds *kinds, bool rewritable, TJobResult &result,
                       const TStreamPictures *read)
{
    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        const TEPSBox &box = *sheet.EPSList.Boxes(i);
        out.WriteNewline();
        if (box.BoxTyp == btText) {
            WriteTextBox(out, box);
            continue;
        }
        // A picture that cannot be read or converted is left out.
        const TEpsBoxResult r
            = WritePictureBox(out, box, settings.ArbPfad, settings.ConversionFolder, report, kinds, rewritable,
                              read ? read->Source(i) : nullptr);
        if (r == ebMissing)
            ++result.MissingEps;
        if (r == ebReadFailed)
            result.ReadFailed = true; // the job goes on, in step with the length it announced
    }
    if (sheet.PrintFoot)
        WriteTextBox(out, sheet.FootBox);
}

bool JobTextsHaveHighBytes(const TSheet &sheet, const TJobSettings &settings)
{
    bool high = HasHighBytes(settings.Title);
    for (int i = 0; i < sheet.EPSList.Count(); ++i)
        high = high || HasHighBytes(sheet.EPSList.Boxes(i)->PSBoxName);
    return high || (sheet.PrintFoot && HasHighBytes(sheet.FootBox.PSBoxName));
}

TJobResult WriteSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report, bool rewritable)
{
    if (settings.Tiles.On) {
        TTileLayout layout;
        const QString problem = TileLayoutFor(sheet, settings.Tiles, layout);
        if (!problem.isEmpty()) {
            if (report)
                report(problem);
            return TJobResult{};
        }
        const TFPoint shown = sheet.ShownSize();
        if (!FitsOneTile(shown.X, shown.Y, layout))
            return WriteTiledSheetJob(out, sheet, settings, layout, report);
    }

    TJobResult result;
    result.Opened = true;

    // What the job's bytes will be. Into a file that can be corrected
    // afterwards, the EPS files tell while they are copied; a stream (a pipe,
    // a device) needs the word before them, and each file is read once: small
    // files are read first and copied from what was read, and where one is
    // not, any EPS file may hold binary data.
    bool anyEps = false;
    for (int i = 0; i < sheet.EPSList.Count(); ++i)
        anyEps = anyEps || IsEpsBox(*sheet.EPSList.Boxes(i));
    TByteKinds kinds;
    kinds.High = JobTextsHaveHighBytes(sheet, settings);
    TStreamPictures read;
    if (anyEps && !rewritable) {
        read.Read(sheet);
        kinds.Controls = !read.AllRead() || read.Kinds().Controls;
        kinds.High = kinds.High || read.Kinds().High;
    }

    TJobMedia media;
    media.Width = BoundingBoxValue(StoredLength(sheet.PapSize.X));
    media.Height = BoundingBoxValue(StoredLength(sheet.PapSize.Y));
    media.Name = MediaName(sheet);
    media.Landscape = sheet.QuerFormat;
    const int64_t dataAt = WriteJobHeader(out, settings, media, DocumentDataWord(kinds.Controls, kinds.High));
    WriteJobProlog(out);
    WriteSetup(out, sheet);
    out.WriteAnsiStringLine("%%Page: 0 1");
    if (sheet.QuerFormat)
        out.WriteLineParts({F4Text(StoredLength(sheet.PapSize.X)), " cm 0 translate 90 rotate"});
    WriteSheetContent(out, sheet, settings, report, rewritable ? &kinds : nullptr, rewritable, result, &read);
    out.WriteAnsiStringLine("showpage end");
    out.WriteAnsiStringLine("%%Trailer");
    out.WriteAnsiStringLine("%%EOF");
    if (rewritable)
        out.PatchAt(dataAt, DocumentDataWord(kinds.Controls, kinds.High));
    return result;
}

TJobResult PrintSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report)
{
    TJobResult result = WriteSheetJob(out, sheet, settings, report, false);
    if (!out.Close()) {
        result.WriteFailed = true;
        if (report)
            report(WriteErrorText(out.FileName(), out.ErrorCode()));
    }
    return result;
}

namespace {

// A device or a FIFO is written directly, as a printer port is.
bool IsDeviceTarget(const QString &target)
{
    struct stat st;
    return ::stat(QFile::encodeName(target).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

} // namespace

QString SheetJobTitle(const TSheet &sheet)
{
    return sheet.BName.isEmpty() ? QStringLiteral("neu") : QFileInfo(sheet.BName).fileName();
}

TJobResult PrintSheetJob(const QString &target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report)
{
    const QString input = TargetIsInputProblem(target, sheet);
    if (!input.isEmpty()) {
        if (report)
            report(input);
        return TJobResult{};
    }
    if (settings.Title.isEmpty())
        settings.Title = QFileInfo(target).fileName();
    if (!settings.Created.isValid())
        settings.Created = QDateTime::currentDateTime();
    auto openFailed = [&] {
        if (report)
            report(QCoreApplication::translate("PsJob", "Fehler beim Öffnen von %1").arg(target));
        return TJobResult{};
    };

    if (IsDeviceTarget(target)) {
        std::unique_ptr<TWriteFileStream> out;
        try {
            out = std::make_unique<TWriteFileStream>(target, fmShareCompat, 65536);
        } catch (const EStreamError &) {
            return openFailed();
        }
        return PrintSheetJob(*out, sheet, settings, report);
    }

    // A file is written beside itself and takes the target's place only when
    // the job is whole: a job cut short leaves the previous file as it was.
    TFileReplace file(target);
    if (!file.IsOpen())
        return openFailed();
    std::unique_ptr<TWriteFileStream> out;
    try {
        out = TWriteFileStream::FromHandle(file.Handle(), target, 65536);
    } catch (const EStreamError &) {
        return openFailed();
    }

    TJobResult result = WriteSheetJob(*out, sheet, settings, report, true);
    if (!out->Close())
        file.SetFailed(out->ErrorCode());
    if (file.Failed() || (result.Whole() && !file.Commit())) {
        result.WriteFailed = true;
        if (report)
            report(file.ErrorMessage());
    }
    return result;
}
