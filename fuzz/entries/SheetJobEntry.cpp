#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"

#include <QRegularExpression>

namespace {

const QByteArray Separator("\n%%EPS%%\n");

// The job without the EPS file's own text and without PostScript strings:
// what remains are the numbers and names the job writer wrote itself.
QByteArray WriterText(QByteArray job, const QByteArray &eps)
{
    const QByteArray copy = ModelCopy(eps);
    if (!copy.isEmpty())
        job.replace(copy, QByteArray());
    if (!eps.isEmpty())
        job.replace(eps, QByteArray());
    QByteArray out;
    for (const QByteArray &line : job.split('\n')) {
        if (line.startsWith("%%Title") || line.startsWith("%%BeginDocument"))
            continue;
        int depth = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char c = line.at(i);
            if (depth > 0 && c == '\\') {
                ++i;
                continue;
            }
            if (c == '(')
                ++depth;
            else if (c == ')' && depth > 0)
                --depth;
            else if (depth == 0)
                out.append(c);
        }
        out.append('\n');
    }
    return out;
}

} // namespace

std::string FuzzSheetJob(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf(Separator);
    QByteArray sheetText = cut < 0 ? QByteArray("[Global]\nCount=1\n[Frame01]\nName=@EPS@\nBBox=1\n") : input.left(cut);
    const QByteArray eps = cut < 0 ? input : input.mid(cut + Separator.size());

    const QString epsPath = FuzzFile("box.eps", eps);
    const QString sheetPath = FuzzFile("job.mzb", sheetText);
    TSheet sheet;
    TSheetFileContext context;
    LoadSheet(sheetPath, sheet, context, TTextMeasure());
    sheet.PrintFoot = true;
    // Every EPS box prints the one EPS file: a name from the input could be
    // any file of the machine.
    int epsBoxes = 0;
    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        TEPSBox &box = *sheet.EPSList.Boxes(i);
        if (box.BoxTyp != btText) {
            box.PSBoxName = epsPath;
            ++epsBoxes;
        }
    }
    const QString jobPath = FuzzPath("job.ps");
    TJobSettings settings;
    settings.Title = QStringLiteral("job.ps");
    settings.Created = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
    const TJobResult result = PrintSheetJob(jobPath, sheet, settings, [](const QString &) {});
    if (!result.Opened || result.WriteFailed)
        return "the job could not be written";
    const QByteArray job = FuzzRead(jobPath);
    if (!job.startsWith("%!PS-Adobe-3.0"))
        return "the job does not begin as PostScript";
    if (result.Complete() && !job.contains("showpage"))
        return "a complete job without its page end";

    // Each EPS file is in the job byte for byte (after a byte-order mark),
    // announced with its length. A DOS EPS file prints its PostScript section alone.
    const bool dosEps = eps.startsWith("\xC5\xD0\xD3\xC6");
    if (result.Complete() && epsBoxes > 0 && !dosEps) {
        const QByteArray ps = eps.startsWith("\xEF\xBB\xBF") ? eps.mid(3) : eps;
        const QByteArray begin = "%%BeginDocument: ";
        const qsizetype at = job.indexOf(begin);
        const qsizetype data = at < 0 ? -1 : job.indexOf("\r\n", at) + 2;
        if (data < 2 || job.mid(data, ps.size()) != ps)
            return "an EPS file is not in the job as it was";
        const qsizetype call = job.lastIndexOf(" QmEPSF ", at);
        const qsizetype count = call < 0 ? -1 : job.lastIndexOf(' ', call - 1);
        if (call < 0 || job.mid(count + 1, call - count - 1).toLongLong() != data - (call + 8) + ps.size())
            return "the length the job announces is not the file's";
    }
    static const QRegularExpression bad(QStringLiteral("(?<![A-Za-z])(nan|inf)(?![A-Za-z])"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString own = QString::fromLatin1(WriterText(job, eps));
    const QRegularExpressionMatch m = bad.match(own);
    if (m.hasMatch())
        return "the job writes a number that is not finite: "
            + own.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 80).toStdString();
    return {};
}

const TFuzzEntry FuzzEntries[] = {
    {"line_reader", FuzzLineReader}, {"eps_probe", FuzzEpsProbe}, {"ini_file", FuzzIniFile},
    {"sheet_file", FuzzSheetFile},   {"sheet_job", FuzzSheetJob},  {"picture_kind", FuzzPictureKind},
    {"raster_header", FuzzRasterHeader}, {"svg_size", FuzzSvgSize}, {"pdf_info", FuzzPdfInfo},
    {"sheet_fragment", FuzzSheetFragment},
};
const int FuzzEntryCount = int(sizeof FuzzEntries / sizeof FuzzEntries[0]);
