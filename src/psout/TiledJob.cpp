/*
 * Turns a sheet into a PostScript job of several pages, one for each tile of the layout. The
 * content goes into a temporary file first, because its size and the kinds of bytes in it must be
 * known before the header is written. That size also decides whether the pages each carry a copy
 * of the content or all run one form defined in the setup section. Each page then clips and shifts
 * the whole content to its tile and adds cut marks and a label in the margin. The layout helpers
 * come before this step: they check the paper and overlap, and tell callers which paper the job
 * will ask for.
 */
#include "psout/TiledJob.h"
#include "psout/EpsWrapper.h"
#include "psout/JobParts.h"
#include "psout/PsFormat.h"
#include "psout/TextBoxWriter.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include "util/SystemErrorText.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double PointsPerCm = 28.35; // as the prolog's cm

// Centimetres as points with three decimals and a decimal point in any locale: 21 cm gives
// "595.350".
QString Pt(double cm) { return QString::number(cm * PointsPerCm, 'f', 3); }

struct TRegion
{
    double X, Y, W, H; // cm
    // The comparisons are strict, so regions that merely share an edge do not meet: a box ending
    // at x = 10 is not on a tile that starts there.
    bool Meets(const TRegion &o) const { return X < o.X + o.W && o.X < X + W && Y < o.Y + o.H && o.Y < Y + H; }
};

// Decides whether a tile's label calls it empty. It goes by the boxes' rectangles, not by what is
// drawn inside them.
bool ShowsABox(const TSheet &sheet, const TRegion &tile)
{
    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        const TEPSBox &b = *sheet.EPSList.Boxes(i);
        if (tile.Meets(TRegion{b.Orig.X, b.Orig.Y, b.Size.X, b.Size.Y}))
            return true;
    }
    // The footnote counts only when it is printed. It is taken as at least 0.01 cm wide and high,
    // so that one without a size still meets a tile whose left or lower edge it lies on.
    const TEPSBox &f = sheet.FootBox;
    return sheet.PrintFoot && tile.Meets(TRegion{f.Orig.X, f.Orig.Y, std::max(f.Size.X, 0.01), std::max(f.Size.Y, 0.01)});
}

// Leaves both the dictionary and the procedure open, so that a caller can add entries; it must
// then close them with " >> setpagedevice} if". Where the interpreter has no setpagedevice, the
// whole request is skipped.
QString PageSizeRequest(const TTileLayout &layout)
{
    // The short side always goes first: a 29.7 by 21 page still asks for upright paper, and
    // WriteTileTurn turns the drawing instead.
    const double w = std::min(layout.PageWidth, layout.PageHeight), h = std::max(layout.PageWidth, layout.PageHeight);
    return QStringLiteral("/setpagedevice where {pop << /PageSize [%1 %2]").arg(BoundingBoxValue(w)).arg(BoundingBoxValue(h));
}

// The portrait paper turned as the tile lies, as the single page turns a landscape sheet.
void WriteTileTurn(TWriteFileStream &out, const TTileLayout &layout)
{
    // After the shift and the turn, a point (x, y) of the landscape page lands at (PageHeight - y,
    // x) on the upright paper. With a PageHeight of 21 cm the shift is 595.350 points.
    if (layout.Landscape)
        out.WriteAnsiStringLine(Pt(layout.PageHeight) + QStringLiteral(" 0 translate 90 rotate"));
}

void WriteLine(TWriteFileStream &out, double x0, double y0, double x1, double y1)
{
    out.WriteAnsiStringLine(Pt(x0) + QLatin1Char(' ') + Pt(y0) + QStringLiteral(" moveto ") + Pt(x1) + QLatin1Char(' ')
                            + Pt(y1) + QStringLiteral(" lineto stroke"));
}

// Marks in the margin where the overlap with a neighbour begins and ends: the
// tiles are cut along one and laid on the other.
void WriteCutMarks(TWriteFileStream &out, const TTileLayout &l, int row, int col, double overlap)
{
    const double m = TileMargin, aw = l.AreaWidth(), ah = l.AreaHeight(), len = 0.35, gap = 0.04;
    // The edges of the printable area are marked on each tile, and an inner line is added only
    // where there is a neighbour. With a margin of 1, an area 19 wide and an overlap of 1, a
    // middle column gets marks at x = 1, 2, 19 and 20.
    QList<double> xs{m, m + aw}, ys{m, m + ah};
    if (col > 0)
        xs << m + overlap;
    if (col < l.Cols - 1)
        xs << m + aw - overlap;
    if (row > 0)
        ys << m + ah - overlap; // the row above lies over the top
    if (row < l.Rows - 1)
        ys << m + overlap;
    out.WriteAnsiStringLine("0 setgray 0.3 setlinewidth [] 0 setdash");
    // Each position gets two marks, one on either side of the area, 0.04 cm away from it. They lie
    // outside the tile's clip path, so they can only be drawn once that clip is gone.
    for (double x : xs) {
        WriteLine(out, x, m - gap - len, x, m - gap);
        WriteLine(out, x, m + ah + gap, x, m + ah + gap + len);
    }
    for (double y : ys) {
        WriteLine(out, m - gap - len, y, m - gap, y);
        WriteLine(out, m + aw + gap, y, m + aw + gap + len, y);
    }
}

// Writes one complete page. It calls content exactly once, at the point where the sheet's own
// coordinates are in force and the clip is set.
void WriteTilePage(TWriteFileStream &out, const TSheet &sheet, const TTileLayout &l, int row, int col,
                   double overlap, const QString &name, const std::function<void()> &content)
{
    // Pages count along the rows, matching the loops in WriteTiledSheetJob: with three columns,
    // the first tile of the second row is page 4.
    const int page = row * l.Cols + col + 1;
    out.WriteAnsiStringLine(QStringLiteral("%%Page: %1,%2 %3").arg(row + 1).arg(col + 1).arg(page));
    out.WriteAnsiStringLine("%%BeginPageSetup");
    out.WriteAnsiStringLine(PageSizeRequest(l) + QStringLiteral(" >> setpagedevice} if"));
    // The save object is kept in QmDict until the page's last line, where the restore undoes what
    // the content changed in the graphics state and local memory. The next page so starts afresh.
    out.WriteAnsiStringLine("QmDict /qmPageSave save put");
    out.WriteAnsiStringLine("%%EndPageSetup");
    double x0, y0;
    TileOrigin(l, sheet.ShownSize().Y, row, col, x0, y0);
    const double m = TileMargin;
    out.WriteAnsiStringLine("gsave");
    WriteTileTurn(out, l);
    // The path runs round the printable area from its lower left corner. The second newpath is
    // needed because clip leaves the path in place.
    out.WriteAnsiStringLine(QStringLiteral("newpath %1 %1 moveto %2 0 rlineto 0 %3 rlineto %4 0 rlineto closepath clip newpath")
                                .arg(Pt(m), Pt(l.AreaWidth()), Pt(l.AreaHeight()), Pt(-l.AreaWidth())));
    // Brings the tile's corner (x0, y0) of the sheet onto the corner of the margin. With a margin
    // of 1 and x0 = 18 the sheet moves by -17 cm, written as -481.950.
    out.WriteAnsiStringLine(Pt(m - x0) + QLatin1Char(' ') + Pt(m - y0) + QStringLiteral(" translate"));
    content();
    // Drops the clip and the shift, so that the margin can be drawn on. The turn is lost with them
    // and has to be written again.
    out.WriteAnsiStringLine("grestore gsave");
    WriteTileTurn(out, l);
    WriteCutMarks(out, l, row, col, overlap);
    // Uses the same x0 and y0 as the shift above, so the label judges just the part of the sheet
    // that this page shows.
    const bool empty = !ShowsABox(sheet, TRegion{x0, y0, l.AreaWidth(), l.AreaHeight()});
    out.WriteAnsiStringLine("/Helvetica 6 selfont");
    // The label starts 0.2 cm to the right of the overlap mark, so the two do not collide.
    out.WriteAnsiStringLine(Pt(m + overlap + 0.2) + QLatin1Char(' ') + Pt(0.2) + QStringLiteral(" moveto (")
                            + EscapePsString(TileLabel(row + 1, col + 1, l, name, empty)) + QStringLiteral(") show"));
    out.WriteAnsiStringLine("grestore showpage");
    out.WriteAnsiStringLine("QmDict /qmPageSave get restore");
}

} // namespace

QString TileLayoutFor(const TSheet &sheet, const TTileOptions &options, TTileLayout &layout)
{
    TTilePaper paper;
    // The paper is parsed first because the overlap is checked against it. On a problem the
    // caller's layout is left as it was.
    QString problem = ParseTilePaper(options.Paper, paper);
    if (problem.isEmpty())
        problem = TileOverlapProblem(paper, options.Overlap);
    if (!problem.isEmpty())
        return problem;
    const TFPoint shown = sheet.ShownSize();
    layout = LayoutTiles(shown.X, shown.Y, paper, options.Orientation, options.Overlap);
    return QString();
}

void JobPaperPoints(const TSheet &sheet, const TJobSettings &settings, long long &width, long long &height)
{
    // The sheet's own paper is set first and stands unless all the conditions for tiles hold.
    width = BoundingBoxValue(StoredLength(sheet.PapSize.X));
    height = BoundingBoxValue(StoredLength(sheet.PapSize.Y));
    TTileLayout layout;
    const TFPoint shown = sheet.ShownSize();
    // The order matters: TileLayoutFor fills the layout that FitsOneTile then reads. A sheet that
    // fits on one tile keeps its own paper size.
    if (!settings.Tiles.On || !TileLayoutFor(sheet, settings.Tiles, layout).isEmpty()
        || FitsOneTile(shown.X, shown.Y, layout))
        return;
    width = BoundingBoxValue(std::min(layout.PageWidth, layout.PageHeight));
    height = BoundingBoxValue(std::max(layout.PageWidth, layout.PageHeight));
}

QString TileLabel(int Row, int Col, const TTileLayout &layout, const QString &name, bool empty)
{
    // The name is filled in last, so that a "%4" inside a title is not taken for a placeholder by
    // a later arg call.
    QString t = QStringLiteral("Reihe %1, Spalte %2 von %3 × %4 — %5")
                    .arg(Row)
                    .arg(Col)
                    .arg(layout.Rows)
                    .arg(layout.Cols)
                    .arg(name);
    if (empty)
        t += QStringLiteral(" (leer)");
    return t;
}

TJobResult WriteTiledSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                              const TTileLayout &layout, const TJobReporter &report)
{
    TJobResult result;
    result.Opened = true;

    // The content is written once into a file of its own first: the form that
    // holds it in the job is announced with its length.
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/kartavo-tiles-XXXXXX"));
    // This return and the others before the header leave out untouched, so a failure up to there
    // writes no part of a job.
    if (!tmp.open()) {
        if (report)
            report(QCoreApplication::translate("TiledJob", "Fehler beim Öffnen von %1").arg(tmp.fileTemplate()));
        result.WriteFailed = true;
        return result;
    }
    TByteKinds kinds;
    kinds.High = true; // the labels' "×" and "—"
    {
        // The stream writes through a copy of the handle, which a process out of
        // handles cannot make.
        std::unique_ptr<TWriteFileStream> body;
        try {
            body = TWriteFileStream::FromHandle(tmp.handle(), tmp.fileName(), 65536);
        } catch (const EStreamError &) {
            if (report)
                report(QCoreApplication::translate("TiledJob", "Fehler beim Öffnen von %1").arg(tmp.fileName()));
            result.WriteFailed = true;
            return result;
        }
        // Fills the temporary file and is handed the record of byte kinds, which the header below
        // states. It therefore has to run before WriteJobHeader.
        WriteSheetContent(*body, sheet, settings, report, &kinds, true, result);
        // The stream must be closed before fstat below, or bytes not yet written would be missing
        // from the announced length.
        if (!body->Close()) {
            result.WriteFailed = true;
            if (report)
                report(WriteErrorText(tmp.fileName(), body->ErrorCode()));
            return result;
        }
    }
    struct stat st;
    if (::fstat(tmp.handle(), &st) != 0) {
        result.WriteFailed = true;
        return result;
    }
    const qint64 size = st.st_size;
    const int pages = layout.Count();
    // Compares only the extra copies with the limit. 20000 bytes on 4 pages add 60000, which is
    // within 65536, so they are repeated; on 5 pages they add 80000 and become a form. A single
    // page is always written directly.
    const bool repeat = size * (pages - 1) <= TileRepeatLimit;
    // Copies the content from its start each time it is called, and makes sure that what follows
    // begins on a new line. As last starts as a line end, empty content adds none.
    auto copyBody = [&] {
        uint8_t last = '\n';
        const int error = out.CopyFileSection(tmp.handle(), 0, size, nullptr, last);
        if (error != 0 && report && !result.ReadFailed) {
            report(QCoreApplication::translate("TiledJob", "Fehler beim Lesen von %1: %2")
                       .arg(tmp.fileName(), SystemErrorText(error)));
            result.ReadFailed = true;
        }
        if (last != '\n')
            out.WriteNewline();
    };

    TJobMedia media;
    media.Width = BoundingBoxValue(std::min(layout.PageWidth, layout.PageHeight));
    media.Height = BoundingBoxValue(std::max(layout.PageWidth, layout.PageHeight));
    TTilePaper paper;
    ParseTilePaper(settings.Tiles.Paper, paper);
    media.Name = paper.Name.isEmpty() ? QStringLiteral("Custom") : paper.Name;
    media.Landscape = layout.Landscape;
    media.Pages = pages;
    media.LanguageLevel = repeat ? 2 : 3; // the form's ReusableStreamDecode
    WriteJobHeader(out, settings, media, DocumentDataWord(kinds.Controls, kinds.High));
    WriteJobProlog(out);
    out.WriteAnsiStringLine("%%BeginSetup");
    out.WriteAnsiStringLine(PageSizeRequest(layout) + QStringLiteral("\r\n  ") + QString::fromLatin1(EpsPageProcedures())
                            + QStringLiteral(" >> setpagedevice} if"));
    if (!repeat) {
        // Read whole by the filter right after its name: the content's bytes
        // follow "filter" and one line end, exactly as many as announced.
        out.WriteAnsiString(QStringLiteral("/QmSheetData currentfile << /EODCount %1 /EODString () >> /SubFileDecode filter "
                                           "/ReusableStreamDecode filter\n")
                                .arg(size));
        // If the content has no line end of its own, the one copyBody adds comes after the
        // announced bytes and merely separates them from "def".
        copyBody();
        out.WriteAnsiStringLine("def");
        const TFPoint shown = sheet.ShownSize();
        // The data is set back to its start before each run, because the page before has read it
        // to the end. The pop removes the form dictionary that execform hands to PaintProc.
        out.WriteAnsiStringLine(QStringLiteral("/QmSheet << /FormType 1 /BBox [0 0 %1 %2] /Matrix matrix\r\n"
                                               "  /PaintProc {pop QmSheetData 0 setfileposition QmSheetData cvx exec} >> def")
                                    .arg(Pt(shown.X), Pt(shown.Y)));
    }
    out.WriteAnsiStringLine("%%EndSetup");

    // Without a title the labels carry the sheet's file name, without its folder.
    const QString name = settings.Title.isEmpty() ? QFileInfo(sheet.BName).fileName() : settings.Title;
    for (int row = 0; row < layout.Rows; ++row)
        for (int col = 0; col < layout.Cols; ++col)
            WriteTilePage(out, sheet, layout, row, col, settings.Tiles.Overlap, name, [&] {
                if (repeat)
                    copyBody();
                else
                    out.WriteAnsiStringLine("QmSheet execform");
            });
    out.WriteAnsiStringLine("%%Trailer");
    out.WriteAnsiStringLine("end");
    out.WriteAnsiStringLine("%%EOF");
    return result;
}
