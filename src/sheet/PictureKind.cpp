/*
 * Decides what a picture file holds by comparing its leading bytes with known signatures, the scan
 * for an SVG root element coming last. ReadPictureKind fetches the head of a regular file and
 * hands it to SniffPictureKind, which works on the given bytes alone. The remaining functions
 * group the kinds and name them for messages.
 */
#include "sheet/PictureKind.h"
#include "sheet/DosEpsHeader.h"
#include <QFile>

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Skips what may come before an SVG's root element: a byte order mark, the XML
// declaration, comments, processing instructions and the document type (with
// its internal subset). True when the root element's name is "svg", also with
// a namespace prefix.
bool HasSvgRoot(const QByteArray &head)
{
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = head.size();
    // Each round steps over one whole construct or decides at the first ordinary tag. A construct
    // that does not end within the head gives false, so the answer depends on how many bytes were
    // read.
    for (;;) {
        while (i < n && IsXmlSpace(head.at(i)))
            ++i;
        if (i >= n || head.at(i) != '<')
            return false;
        if (head.mid(i, 4) == "<!--") {
            const qsizetype e = head.indexOf("-->", i + 4);
            if (e < 0)
                return false;
            i = e + 3;
        } else if (head.mid(i, 2) == "<?") {
            const qsizetype e = head.indexOf("?>", i + 2);
            if (e < 0)
                return false;
            i = e + 2;
        } else if (head.mid(i, 9) == "<!DOCTYPE") {
            // The internal subset may hold '>' inside its brackets.
            int depth = 0;
            // With one entity declared between the brackets, the '>' closing the entity is met at
            // depth 1 and passed; the one after ']' is met at depth 0 and ends the scan.
            qsizetype j = i + 9;
            for (; j < n; ++j) {
                const char c = head.at(j);
                if (c == '[')
                    ++depth;
                else if (c == ']')
                    --depth;
                else if (c == '>' && depth <= 0)
                    break;
            }
            if (j >= n)
                return false;
            i = j + 1;
        } else {
            qsizetype j = i + 1;
            while (j < n && !IsXmlSpace(head.at(j)) && head.at(j) != '>' && head.at(j) != '/')
                ++j;
            // Without a delimiter after it the name may be cut off by the end of the head, so it
            // is not judged.
            if (j >= n)
                return false;
            QByteArray name = head.mid(i + 1, j - i - 1);
            const qsizetype colon = name.indexOf(':');
            if (colon >= 0)
                name = name.mid(colon + 1);
            return name == "svg";
        }
    }
}

} // namespace

TPictureKind SniffPictureKind(const QByteArray &Head)
{
    // Tested before the PDF search, so an EPS file that mentions a PDF header in its first
    // kilobyte remains an EPS file.
    if (Head.startsWith("%!"))
        return pkEps;
    if (Head.startsWith("\xC5\xD0\xD3\xC6"))
        return pkDosEps;
    // Readers take a PDF whose header comes within its first kilobyte.
    const qsizetype pdf = Head.indexOf("%PDF-");
    if (pdf >= 0 && pdf < 1024)
        return pkPdf;
    if (Head.startsWith("\x89PNG\r\n\x1A\n"))
        return pkPng;
    if (Head.startsWith("\xFF\xD8\xFF"))
        return pkJpeg;
    // The length is passed because the marks hold a zero byte, at which a plain literal would end:
    // "MM\0*" would shrink to "MM".
    if (Head.startsWith(QByteArray("II*\0", 4)) || Head.startsWith(QByteArray("MM\0*", 4)))
        return pkTiff;
    if (Head.startsWith("GIF87a") || Head.startsWith("GIF89a"))
        return pkGif;
    // Bytes 4 to 7 hold the file's length and are skipped; RIFF alone would also match sound and
    // video files.
    if (Head.startsWith("RIFF") && Head.mid(8, 4) == "WEBP")
        return pkWebp;
    if (HasSvgRoot(Head))
        return pkSvg;
    return pkNone;
}

TPictureKind ReadPictureKind(const QString &FileName)
{
    // Comes before the open, because opening a named pipe, for one, can wait for a writer.
    if (!IsRegularEpsFile(FileName))
        return pkNone;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return pkNone;
    // A short file simply gives fewer bytes, and an empty one ends as pkNone.
    return SniffPictureKind(f.read(PictureHeadBytes));
}

bool IsEpsKind(TPictureKind Kind) { return Kind == pkEps || Kind == pkDosEps; }

bool IsRasterKind(TPictureKind Kind)
{
    return Kind == pkPng || Kind == pkJpeg || Kind == pkTiff || Kind == pkGif || Kind == pkWebp;
}

QString PictureKindName(TPictureKind Kind)
{
    switch (Kind) {
    case pkEps:
    case pkDosEps: return QStringLiteral("EPS");
    case pkPdf: return QStringLiteral("PDF");
    case pkSvg: return QStringLiteral("SVG");
    case pkPng: return QStringLiteral("PNG");
    case pkJpeg: return QStringLiteral("JPEG");
    case pkTiff: return QStringLiteral("TIFF");
    case pkGif: return QStringLiteral("GIF");
    case pkWebp: return QStringLiteral("WebP");
    case pkNone: break;
    }
    return QString();
}
