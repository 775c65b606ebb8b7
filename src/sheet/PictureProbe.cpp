/*
 * Finds the size at which a picture is placed, whatever its kind. ProbePictureFile looks at the
 * content first and leaves EPS files and unrecognised content to the EPS probe; for the rest
 * ReadNaturalSize asks the PDF, SVG or raster reader for a size in points. A refusal travels back
 * as a text, empty meaning success, and gets the file's name added for the user.
 */
#include "sheet/PictureProbe.h"
#include "sheet/DosEpsHeader.h"
#include "sheet/EpsProbe.h"
#include "sheet/PdfPageInfo.h"
#include "sheet/RasterHeader.h"
#include "sheet/SvgSize.h"
#include "util/PathUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString PictureProblemMessage(const QString &FileName, const QString &Reason)
{
    return QCoreApplication::translate("PictureProbe", "Bild nicht verwendbar: \n%1\n%2")
        .arg(ShortenPath(FileName, 40), Reason);
}

// Why FileName's page Page cannot be placed, or empty with its natural size.
// Only for the kinds that are no EPS; Problem names the reason, not the file.
static QString ReadNaturalSize(const QString &FileName, TPictureKind Kind, int Page, TNaturalSize &Size)
{
    Size = TNaturalSize();
    Size.Kind = Kind;
    // Handled before the file is opened, since pdfinfo reads it by name in a process of its own.
    // Page matters for this kind alone.
    if (Kind == pkPdf) {
        TPdfPageInfo info;
        const QString problem = ReadPdfPageInfo(FileName, Page, info);
        if (!problem.isEmpty())
            return problem;
        Size.WidthPt = info.WidthPt();
        Size.HeightPt = info.HeightPt();
        return QString();
    }
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("PictureProbe", "Datei nicht lesbar");
    if (Kind == pkSvg) {
        TSvgSize svg;
        const QString problem = ReadSvgSize(f, svg, true);
        if (!problem.isEmpty())
            return problem;
        Size.WidthPt = svg.Width;
        Size.HeightPt = svg.Height;
        return QString();
    }
    if (IsRasterKind(Kind)) {
        TRasterHeader h;
        if (!ReadRasterHeader(f, Kind, h))
            return QCoreApplication::translate("PictureProbe", "Beschädigte %1-Datei").arg(PictureKindName(Kind));
        // The check needs just the header, so an oversized image is refused before its pixels are
        // read.
        const QString problem = RasterSizeProblem(h);
        if (!problem.isEmpty())
            return problem;
        Size.WidthPt = RasterWidthPt(h);
        Size.HeightPt = RasterHeightPt(h);
        return QString();
    }
    return QCoreApplication::translate("PictureProbe", "Keine Bilddatei");
}

bool ProbePictureFile(const QString &FileName, int Page, TBoxTyp &BoxTyp, TFPoint &Offs, TFPoint &Size,
                      QString &Message)
{
    Message.clear();
    // What is no picture of another kind gets the EPS probe and its messages.
    const TPictureKind kind = ReadPictureKind(FileName);
    if (kind == pkNone || IsEpsKind(kind))
        return ProbeEpsFile(FileName, BoxTyp, Offs, Size, Message);
    // The size is gathered in a local and the box fields are written after the last check, which
    // keeps them unchanged on failure.
    TNaturalSize natural;
    const QString problem = ReadNaturalSize(FileName, kind, Page, natural);
    if (!problem.isEmpty()) {
        Message = PictureProblemMessage(FileName, problem);
        return false;
    }
    BoxTyp = btBoundingBox;
    Offs = TFPoint{0.0, 0.0};
    Size = TFPoint{natural.WidthPt / PointsPerCm, natural.HeightPt / PointsPerCm};
    return true;
}
