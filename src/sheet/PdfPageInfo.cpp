/*
 * Runs pdfinfo on one page under time, memory and output limits and turns its text into a page
 * box, a rotation, a page count and an encryption mark. ReadPdfPageInfo starts the process and
 * sorts its failures into messages, while ParsePdfInfo works on the text alone. Width and height
 * are not stored but derived from box and rotation, and the parser's final check uses them too.
 */
#include "sheet/PdfPageInfo.h"
#include "util/ConfinedProcess.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <cmath>

namespace {

bool Sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e7; }

// pdfinfo on a damaged or hostile file: a few seconds and some memory suffice.
constexpr int PdfInfoMs = 20000;

} // namespace

double TPdfPageInfo::WidthPt() const
{
    // Rotate is a multiple of 90, so the remainder is nonzero just for 90 and 270, where the sides
    // swap: a box of 595 x 842 turned by 90 is shown 842 wide.
    return Rotate % 180 ? CropUry - CropLly : CropUrx - CropLlx;
}

double TPdfPageInfo::HeightPt() const
{
    return Rotate % 180 ? CropUrx - CropLlx : CropUry - CropLly;
}

bool ParsePdfInfo(const QByteArray &Output, int Page, TPdfPageInfo &Info)
{
    Info = TPdfPageInfo();
    // pdfinfo pads the page number to four columns. The closing blank keeps page 1000 from
    // matching the lines of page 10000.
    const QByteArray page = "Page " + QByteArray::number(Page).rightJustified(4, ' ') + ' ';
    bool box = false, media = false;
    double mbox[4] = {0, 0, 0, 0};
    for (const QByteArray &raw : Output.split('\n')) {
        const QByteArray line = raw.trimmed();
        auto valueOf = [&](const QByteArray &key) { return line.mid(key.size()).trimmed(); };
        if (line.startsWith("Pages:")) {
            bool ok = false;
            const int n = valueOf("Pages:").toInt(&ok);
            Info.Pages = ok && n > 0 ? n : 0;
        } else if (line.startsWith("Encrypted:")) {
            Info.Encrypted = valueOf("Encrypted:").startsWith("yes");
        } else if (line.startsWith(page)) {
            const QByteArray rest = line.mid(page.size()).trimmed();
            const bool crop = rest.startsWith("CropBox:"), isMedia = rest.startsWith("MediaBox:");
            if (rest.startsWith("rot:")) {
                bool ok = false;
                const int r = rest.mid(4).trimmed().toInt(&ok);
                // The double remainder brings negative angles into 0..359: -90 becomes 270. What
                // is then no quarter turn counts as unturned.
                Info.Rotate = ok ? ((r % 360) + 360) % 360 : 0;
                if (Info.Rotate % 90)
                    Info.Rotate = 0;
            } else if (crop || isMedia) {
                const QList<QByteArray> v = rest.mid(rest.indexOf(':') + 1).simplified().split(' ');
                double n[4];
                bool ok = v.size() == 4;
                for (int i = 0; ok && i < 4; ++i)
                    n[i] = v.at(i).toDouble(&ok), ok = ok && Sane(n[i]);
                // A broken box line is passed over, and a box read from an earlier line stays in
                // force.
                if (!ok)
                    continue;
                if (crop) {
                    // Opposite corners may come in either order; sorting them keeps width and
                    // height from turning negative.
                    Info.CropLlx = std::min(n[0], n[2]);
                    Info.CropLly = std::min(n[1], n[3]);
                    Info.CropUrx = std::max(n[0], n[2]);
                    Info.CropUry = std::max(n[1], n[3]);
                    box = true;
                } else {
                    for (int i = 0; i < 4; ++i)
                        mbox[i] = n[i];
                    media = true;
                }
            }
        }
    }
    if (!box && media) {
        Info.CropLlx = std::min(mbox[0], mbox[2]);
        Info.CropLly = std::min(mbox[1], mbox[3]);
        Info.CropUrx = std::max(mbox[0], mbox[2]);
        Info.CropUry = std::max(mbox[1], mbox[3]);
        box = true;
    }
    // Pages and Encrypted stay filled in when this is false; the caller needs Pages to tell a page
    // past the end from damage.
    return box && Info.WidthPt() > 0 && Info.HeightPt() > 0;
}

QString ReadPdfPageInfo(const QString &FileName, int Page, TPdfPageInfo &Info)
{
    Info = TPdfPageInfo();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (program.isEmpty())
        return QCoreApplication::translate("PdfPageInfo", "pdfinfo (poppler-utils) nicht gefunden");
    // An absolute path starts with a slash, so a file name beginning with '-' cannot be taken for
    // an option.
    const QString path = QFileInfo(FileName).absoluteFilePath();
    const QString page = QString::number(std::max(Page, 1));
    TConfinedRequest request;
    request.Program = program;
    request.Arguments = {QStringLiteral("-box"), QStringLiteral("-f"), page, QStringLiteral("-l"), page, path};
    request.InputFile = path;
    request.Limits.TimeMs = PdfInfoMs;
    request.Limits.MemoryBytes = qint64(1) << 30;
    request.Limits.OutputBytes = qint64(1) << 20;
    const TConfinedResult r = RunConfined(request);
    // A run that came to its own end is judged by its exit code and error text; one that ended
    // otherwise is reported further down with Problem.
    if (r.End == TConfinedEnd::ceFinished && r.ExitCode != 0) {
        // pdfinfo asks for the password of an encrypted file, and refuses a page past the end.
        const QByteArray err = r.Err;
        if (err.contains("password"))
            return QCoreApplication::translate("PdfPageInfo", "PDF-Datei ist verschlüsselt");
        if (err.contains("Wrong page range"))
            return QCoreApplication::translate("PdfPageInfo", "PDF-Datei hat keine Seite %1").arg(page);
        return QCoreApplication::translate("PdfPageInfo", "Beschädigte PDF-Datei");
    }
    if (!r.Ok())
        return QCoreApplication::translate("PdfPageInfo", "Beschädigte PDF-Datei (%1)").arg(r.Problem);
    if (!ParsePdfInfo(r.Out, std::max(Page, 1), Info)) {
        if (Info.Pages > 0 && Page > Info.Pages)
            return QCoreApplication::translate("PdfPageInfo", "PDF-Datei hat keine Seite %1 (nur %2)").arg(page).arg(Info.Pages);
        return QCoreApplication::translate("PdfPageInfo", "Beschädigte PDF-Datei");
    }
    // A file that opens without a password but is marked as encrypted is refused too.
    if (Info.Encrypted)
        return QCoreApplication::translate("PdfPageInfo", "PDF-Datei ist verschlüsselt");
    return QString();
}
