/*
 * Turns sheets into PDF files and examines them from outside, with pdfinfo, pdffonts, pdftotext
 * and a grey raster drawn by Ghostscript. TPdfSheet keeps a temporary folder, a sheet with one
 * picture and one text, and the messages reported; its Writer prints that sheet into a stream, and
 * Write passes such a callback to WritePdfJob with the paper size. Tests add further EPS files to
 * the sheet or swap the writer for a broken one, then compare the target and the folder with their
 * earlier state. The last test goes through TPdfJob instead, whose signals reach it in an event
 * loop.
 */
#include "psout/PdfOutput.h"
#include "psout/PdfJob.h"
#include "ChildProcesses.h"
#include "GhostscriptRun.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include "psout/PsFormat.h"
#include "psout/PsJob.h"
#include "streams/ExtStreams.h"
#include "sheet/Sheet.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The page at 72 dpi in grey levels, one byte a pixel.
struct TGreyPage
{
    // Rows run from the top of the page down, so the pixel in column x of row y is at y * Width +
    // x. Both sizes stay 0 if no raster could be read.
    int Width = 0, Height = 0;
    QByteArray Pixels;
};

// The page at 72 dpi: a PostScript job on the portrait paper, a PDF as a
// viewer shows it (turned as its page says).
TGreyPage Render(const QString &file)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("seite.pgm"));
    // At 72 dpi one pixel is one point, so positions in points can be used as pixel positions.
    QStringList args = {QStringLiteral("-sDEVICE=pgmraw"), QStringLiteral("-r72")};
    // FIXEDMEDIA holds a PostScript job to the given paper, whatever size it asks for. A PDF gets
    // no such options because its own page size and turn are what is to be seen.
    if (!file.endsWith(QLatin1String(".pdf")))
        args << QStringLiteral("-dDEVICEWIDTHPOINTS=595") << QStringLiteral("-dDEVICEHEIGHTPOINTS=839")
             << QStringLiteral("-dFIXEDMEDIA");
    const TGsRun gs = RunGhostscript(args << QStringLiteral("-sOutputFile=") + out << file, 60000);
    EXPECT_EQ(gs.ExitCode, 0) << gs.Err.toStdString();
    QFile f(out);
    TGreyPage page;
    if (!f.open(QIODevice::ReadOnly))
        return page;
    const QByteArray data = f.readAll();
    // "P5", comment lines, width, height, 255, then the pixels.
    QList<QByteArray> fields;
    // Reading stops at four fields because the bytes after them are pixels, which may contain line
    // feeds or a # by chance. "P5", a comment line, "595 839" and "255" give P5, 595, 839, 255.
    for (const QByteArray &line : data.left(256).split('\n')) {
        if (fields.size() >= 4)
            break;
        if (!line.startsWith('#'))
            fields << line.split(' ');
    }
    fields.removeAll(QByteArray());
    page.Width = fields.value(1).toInt();
    page.Height = fields.value(2).toInt();
    // Counted from the end, so the length of the header need not be known: for 595 x 839 these are
    // the last 499205 bytes.
    page.Pixels = data.right(qsizetype(page.Width) * page.Height);
    return page;
}

// The callbacks made here hold a pointer to this object, so it has to outlive them. The picture
// lies in Dir and is there as long as the object is.
struct TPdfSheet
{
    QTemporaryDir Dir;
    TSheet Sheet;
    QStringList Messages;
    TPdfSheet()
    {
        QFile eps(Dir.filePath(QStringLiteral("kreis.eps")));
        eps.open(QIODevice::WriteOnly);
        // A rectangle of 200 x 120 points in grey 0.6, which is 153 of 255, and on it a black
        // circle of radius 50 around (100, 60). The pixel checks further down rest on these
        // numbers.
        eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 120\n"
                  "0 0 moveto 200 0 rlineto 0 120 rlineto -200 0 rlineto closepath 0.6 setgray fill\n"
                  "0 setgray 100 60 50 0 360 arc fill\n%%EOF\n");
        eps.close();
        auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
        box->PSBoxName = eps.fileName();
        box->BoxTyp = btBoundingBox;
        box->Orig = {4.0, 8.0};
        // Sizes on the sheet are in centimetres, at 28.35 points each: 200 points are about 7.05
        // cm.
        box->Size = {200 / 28.35, 120 / 28.35};
        Sheet.EPSList.Add(eps.fileName(), std::move(box));
        auto text = std::make_unique<TEPSBox>(TFPoint{10, 10});
        // For a text box this field holds the text itself instead of a file name. The umlauts and
        // the ß show whether the encoding survives as far as pdftotext.
        text->PSBoxName = QStringLiteral("Größe der Übersicht");
        text->BoxTyp = btText;
        text->Orig = {3.0, 15.0};
        text->BFont.PSFontTyp = 1;
        text->BFont.PSSize = 24;
        Sheet.EPSList.Add(QString(), std::move(text));
    }
    TJobWriter Writer()
    {
        // The settings are made when the job is written, not when the writer is fetched. Messages
        // of the sheet job land in the same list as those of Write, in the order they occur.
        return [this](TWriteFileStream &out) {
            TJobSettings settings;
            settings.ArbPfad = Dir.path();
            settings.Title = QStringLiteral("blatt.pdf");
            settings.Created = QDateTime::currentDateTime();
            return PrintSheetJob(out, Sheet, settings, [this](const QString &m) { Messages << m; });
        };
    }
    TPdfResult Write(const QString &target, const TJobWriter &writer)
    {
        return WritePdfJob(target, BoundingBoxValue(Sheet.PapSize.X), BoundingBoxValue(Sheet.PapSize.Y), writer,
                           [this](const QString &m) { Messages << m; });
    }
};

TEST(PdfOutput, PaperTextsAndPageMatchThePostScriptJob)
{
    TPdfSheet s;
    // A fresh sheet is landscape; the page turn and the pixel mapping below hold only for that.
    ASSERT_TRUE(s.Sheet.QuerFormat);
    const QString pdf = s.Dir.filePath(QStringLiteral("blatt.pdf"));
    const TPdfResult r = s.Write(pdf, s.Writer());
    ASSERT_TRUE(r.Written) << s.Messages.join(' ').toStdString();
    EXPECT_TRUE(r.Job.Complete());
    EXPECT_TRUE(s.Messages.isEmpty()) << s.Messages.join(' ').toStdString();
    // A temporary file is often readable by its owner alone; the finished PDF must not keep such
    // rights.
    EXPECT_EQ(QFileInfo(pdf).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // The page itself stays portrait, and a viewer shows it as landscape through the turn of 90
    // checked next.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 839 pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page rot:\\s+90\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Helvetica")) || fonts.contains(QStringLiteral("NimbusSans")))
        << fonts.toStdString();
    // The first two lines of pdffonts are the column heads and a rule of dashes.
    for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "font not embedded: " << line.toStdString();
        }
    }
    const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                           QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Größe der Übersicht"))) << text.toStdString();

    // The same page from the PostScript job the printer would get.
    const QString ps = s.Dir.filePath(QStringLiteral("blatt.ps"));
    TJobSettings settings;
    settings.ArbPfad = s.Dir.path();
    ASSERT_TRUE(PrintSheetJob(ps, s.Sheet, settings, nullptr).Complete());
    const TGreyPage fromPdf = Render(pdf);
    const TGreyPage fromPs = Render(ps);
    // The landscape sheet shows upright in the PDF: its paper turned a quarter clockwise.
    ASSERT_EQ(fromPdf.Width, 839);
    ASSERT_EQ(fromPdf.Height, 595);
    // Equal sizes have to be certain before the loop, which uses one index range for both pages.
    ASSERT_EQ(fromPs.Pixels.size(), fromPdf.Pixels.size());
    ASSERT_EQ(fromPs.Pixels.size(), 595 * 839);
    qsizetype differ = 0, dark = 0;
    for (qsizetype i = 0; i < fromPs.Pixels.size(); ++i) {
        const int x = static_cast<int>(i % 595), y = static_cast<int>(i / 595); // on the portrait paper
        // Row y of the portrait paper becomes column 838 - y, and column x becomes row x. The top
        // left pixel (0, 0) goes to index 838, the right end of the first row; the bottom left one
        // (0, 838) goes to index 0.
        const qsizetype turned = qsizetype(x) * 839 + (838 - y);
        const int a = static_cast<uchar>(fromPs.Pixels.at(i)), b = static_cast<uchar>(fromPdf.Pixels.at(turned));
        if (std::abs(a - b) > 96)
            ++differ;
        if (a < 64)
            ++dark;
    }
    // The circle alone covers about 3.14 * 50 * 50 = 7854 pixels. Without this check two blank
    // pages would count as equal.
    EXPECT_GT(dark, 7000) << "the circle and the text are on the page";
    // Edges of glyphs and curves may be smoothed differently, nothing more.
    EXPECT_LT(differ, 300) << differ << " pixels differ";
}

// A PDF that leaves a font to the reader prints with whatever font the reader
// has: the standard fonts go in as well, from the texts and from inside EPS files.
TEST(PdfOutput, EveryFontIsEmbeddedTheStandardOnesToo)
{
    TPdfSheet s;
    QFile eps(s.Dir.filePath(QStringLiteral("schrift.eps")));
    ASSERT_TRUE(eps.open(QIODevice::WriteOnly));
    // The four fonts are only called by name and not carried in the EPS file, so they have to come
    // from Ghostscript's own supply.
    eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 80\n"
              "/Helvetica findfont 12 scalefont setfont 5 60 moveto (Helvetica) show\n"
              "/Symbol findfont 12 scalefont setfont 5 40 moveto (abgd) show\n"
              "/Times-Roman findfont 12 scalefont setfont 5 20 moveto (Times) show\n"
              "/Courier findfont 12 scalefont setfont 5 5 moveto (Courier) show\n%%EOF\n");
    eps.close();
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = eps.fileName();
    box->BoxTyp = btBoundingBox;
    box->Orig = {4.0, 2.0};
    box->Size = {200 / 28.35, 80 / 28.35};
    s.Sheet.EPSList.Add(eps.fileName(), std::move(box));
    auto symbol = std::make_unique<TEPSBox>(TFPoint{10, 10});
    symbol->PSBoxName = QStringLiteral("abc");
    symbol->BoxTyp = btText;
    symbol->Orig = {3.0, 12.0};
    symbol->BFont.PSFontTyp = 3;
    symbol->BFont.PSSize = 18;
    s.Sheet.EPSList.Add(QString(), std::move(symbol));

    const QString pdf = s.Dir.filePath(QStringLiteral("schriften.pdf"));
    const TPdfResult r = s.Write(pdf, s.Writer());
    ASSERT_TRUE(r.Written) << s.Messages.join(' ').toStdString();
    const QStringList lines = ToolOutput(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    QStringList fonts;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        fonts << line.section(QLatin1Char(' '), 0, 0);
        // Columns: name, type (one or two words), encoding, emb, sub, uni, object ID.
        const QStringList cells = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Because the type may be one word or two, the column is counted from the end: the object
        // ID takes two cells, then come uni, sub and emb. "ABCDEF+Symbol Type 1C Custom yes yes no
        // 9 0" has 9 cells, and cell 9 - 5 = 4 is emb.
        ASSERT_GE(cells.size(), 6) << line.toStdString();
        EXPECT_EQ(cells.at(cells.size() - 5), QStringLiteral("yes")) << "font not embedded: " << line.toStdString();
    }
    // Looked up as parts of the joined names, since an embedded subset carries a prefix, as in
    // ABCDEF+Courier.
    for (const char *name : {"Helvetica", "Symbol", "Times-Roman", "Courier"})
        EXPECT_TRUE(fonts.join(' ').contains(QString::fromLatin1(name))) << name << " in " << fonts.join(' ').toStdString();
}

TEST(PdfOutput, GhostscriptFailureLeavesTheOldFileAndNoTraces)
{
    TPdfSheet s;
    const QString pdf = s.Dir.filePath(QStringLiteral("alt.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Inhalt");
    }
    // Taken once the old PDF is in place, so an equal listing later means that nothing was added
    // and nothing lost.
    const QStringList before = QDir(s.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The writer itself reports an opened job and no failure; what goes wrong is left to
    // Ghostscript, which does not know the second line as a command.
    const TJobWriter broken = [](TWriteFileStream &out) {
        out.WriteAnsiStringLine("%!PS-Adobe-3.0");
        out.WriteAnsiStringLine("gibtesnicht");
        out.Close();
        TJobResult r;
        r.Opened = true;
        return r;
    };
    const TPdfResult r = s.Write(pdf, broken);
    EXPECT_FALSE(r.Written);
    ASSERT_EQ(s.Messages.size(), 1);
    const QString m = s.Messages.at(0);
    EXPECT_TRUE(m.startsWith("Fehler beim Erzeugen von " + pdf + ":\n")) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("undefined")) && m.contains(QStringLiteral("gibtesnicht"))) << m.toStdString();
    // The one line break is the one after the file name, so just a single line of Ghostscript's
    // output may follow it.
    EXPECT_EQ(m.count(QLatin1Char('\n')), 1) << "only the first line of Ghostscript";
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "alter Inhalt");
    EXPECT_EQ(QDir(s.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    s.Messages.clear();
    // Here the writer is a good one and the folder is missing, so the failure is one of opening
    // the target.
    const QString nowhere = s.Dir.filePath(QStringLiteral("fehlt/blatt.pdf"));
    EXPECT_FALSE(s.Write(nowhere, s.Writer()).Written);
    EXPECT_EQ(s.Messages, QStringList{"Fehler beim Öffnen von " + nowhere});
}

TEST(PdfOutput, AnEpsFileThatStopsIsReportedAndTheRestIsThere)
{
    TPdfSheet s;
    // Placed over the left half of the picture, after it: its own grey square
    // is drawn before the error, nothing after it.
    const QString bad = s.Dir.filePath(QStringLiteral("kaputt.eps"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // White square, unknown command, black square: the colour found there later tells how far
        // the file was carried out.
        f.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n"
                "1 setgray 0 0 50 50 rectfill kaputtesKommando 0 setgray 0 0 50 50 rectfill\n%%EOF\n");
    }
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = bad;
    box->BoxTyp = btBoundingBox;
    box->Orig = {4.0, 8.0};
    box->Size = {50 / 28.35, 50 / 28.35};
    s.Sheet.EPSList.Add(bad, std::move(box));
    const QString pdf = s.Dir.filePath(QStringLiteral("blatt.pdf"));
    const TPdfResult r = s.Write(pdf, s.Writer());
    // Written and Complete are separate answers: the PDF exists, yet one of its pictures is not
    // whole.
    EXPECT_TRUE(r.Written);
    EXPECT_FALSE(r.Job.Complete());
    EXPECT_EQ(s.Messages, QStringList{QStringLiteral("Fehler in EPS-Datei kaputt.eps: undefined")});
    const TGreyPage page = Render(pdf);
    ASSERT_GT(page.Width, 0);
    auto grey = [&](double xPt, double yPt) {
        // Heights on the sheet count from the bottom, rows from the top. For the first check
        // below, y = 226.8 + 25 = 251.8 gives row 595 - 1 - 251 = 343, and x = 113.4 + 25 gives
        // column 138.
        return static_cast<unsigned char>(page.Pixels.at(qsizetype(page.Height - 1 - int(yPt)) * page.Width + int(xPt)));
    };
    const double x0 = 4.0 * 28.35, y0 = 8.0 * 28.35;
    // This point is about 83 points from the circle's centre, so without the white square it would
    // show the grey 153.
    EXPECT_EQ(grey(x0 + 25, y0 + 25), 255) << "its own white square, and not the black one after the error";
    EXPECT_LT(grey(x0 + 100, y0 + 60), 50) << "the circle of the picture before it";
    // About 71 points from the centre and outside the small square, so the bare rectangle shows:
    // 0.6 * 255 = 153.
    EXPECT_NEAR(grey(x0 + 150, y0 + 10), 153, 10) << "the grey of the picture before it";
}

// A PDF whose EPS file loops: Ghostscript runs in the background while the
// caller's events go on, and a cancel stops it, leaves the old file and no
// Ghostscript behind.
TEST(PdfJob, RunsInTheBackgroundAndIsCancelled)
{
    TPdfSheet s;
    QFile eps(s.Dir.filePath(QStringLiteral("schleife.eps")));
    ASSERT_TRUE(eps.open(QIODevice::WriteOnly));
    // An endless loop, so the job cannot finish by itself before the test cancels it.
    eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n{ } loop\n%%EOF\n");
    eps.close();
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = eps.fileName();
    box->BoxTyp = btBoundingBox;
    box->Orig = {2.0, 2.0};
    box->Size = {10 / 28.35, 10 / 28.35};
    s.Sheet.EPSList.Add(eps.fileName(), std::move(box));
    const QString pdf = s.Dir.filePath(QStringLiteral("schleife.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("altes PDF");
    }
    const QStringList before = QDir(s.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    TPdfJob job;
    bool started = false, finished = false, ticked = false;
    QEventLoop loop;
    // Both signals are connected before Start, so neither can be missed however early it comes.
    QObject::connect(&job, &TPdfJob::started, [&] {
        started = true;
        loop.quit();
    });
    QObject::connect(&job, &TPdfJob::finished, [&] {
        finished = true;
        loop.quit();
    });
    TJobSettings settings;
    settings.ArbPfad = s.Dir.path();
    ASSERT_TRUE(job.Start(pdf, s.Sheet, settings, [&](const QString &m) { s.Messages << m; }));
    EXPECT_TRUE(job.Running());
    QTimer::singleShot(0, [&] { ticked = true; });
    // The flag is asked before the loop is entered: a signal sent during Start would otherwise
    // leave the test waiting for one that has already passed.
    while (!started)
        loop.exec();
    // The started signal may have ended the loop before the timer's turn came; this round gives it
    // the chance to fire.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticked) << "the caller's events wait for Ghostscript";
    // Counted while the job still runs; the same count after the cancel has to be 0, which means
    // something only if it was 1 here.
    EXPECT_EQ(ChildProcesses("gs", "-sDEVICE=pdfwrite"), 1);
    EXPECT_FALSE(finished);

    job.Cancel();
    // Works both when finished is sent inside Cancel and when it arrives later through the loop.
    while (!finished)
        loop.exec();
    EXPECT_FALSE(job.Running());
    EXPECT_TRUE(job.Result().Cancelled);
    EXPECT_FALSE(job.Result().Written);
    // A cancel shows in the result alone and is not reported as an error.
    EXPECT_TRUE(s.Messages.isEmpty()) << s.Messages.join(' ').toStdString();
    EXPECT_EQ(ChildProcesses("gs", "-sDEVICE=pdfwrite"), 0);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "altes PDF");
    EXPECT_EQ(QDir(s.Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

} // namespace
