// The batch printer as a user runs it, and Ghostscript on the jobs it writes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include "PictureFixtures.h"
#include "GhostscriptRun.h"
#include "TestFiles.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <vector>
#include "InGerman.h"

namespace {

// Points per centimetre: 72 / 2.54 = 28.3465, rounded to two places. Over the 21 cm of a page the
// rounding adds about 0.07 pt (595.35 against 595.28), far below the 0.5 pt the rendering test
// allows.
const double PtPerCm = 28.35;

QString PrintProgram() { return QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print"); }

struct PrintRun
{
    // Two values no real exit code can take: -1 stays when the program did not start or finish in
    // time, -2 stands for a crash. A comparison with 0, 1 or 2 therefore fails for both.
    int exitCode = -1;
    QByteArray out, err;
};

// Runs montavo-print with its own settings folder: the user's are never touched.
PrintRun RunPrint(const QTemporaryDir &home, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // LC_ALL outranks LANG and the other LC_ variables, so file names with umlauts are UTF-8
    // whatever the tester's locale is. The language of the messages then has to come from the
    // arguments, which go through InGerman below.
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(PrintProgram(), InGerman(args));
    PrintRun r;
    // False for a program that could not be started as well as for one still running after 60
    // seconds. The failure is recorded here without ending the test; the caller sees exitCode -1
    // and empty output.
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "montavo-print did not finish";
        return r;
    }
    // QProcess::exitCode() means something only after a normal exit, so a crash is given its own
    // value.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// What one Ghostscript run found: its exit code, its whole output and the box around the marks in
// points, from lower left (x0, y0) to upper right (x1, y1). The coordinates count only when hasBox
// is true; otherwise they may be the zeros they start with.
struct Ghost
{
    int exitCode = -1;
    QByteArray output;
    bool hasBox = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Ghostscript's bounding box device on a job, on a page of the given size in points.
Ghost GhostBox(const QString &job, int width, int height)
{
    // FIXEDMEDIA keeps the page at the size given here even if the job asks for another, so the
    // measured box refers to a known page.
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), QStringLiteral("-dFIXEDMEDIA"),
                                       QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(width),
                                       QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(height), job},
                                      60000);
    Ghost g;
    // Ghostscript gave no result: the default exitCode of -1 goes back, and the caller's
    // comparison with 0 fails.
    if (run.ExitCode == -1)
        return g;
    g.exitCode = run.ExitCode;
    // The bbox device reports on standard error, so both streams are joined before the search for
    // the box and for error texts.
    g.output = run.Out + run.Err;
    // The high resolution line has fractions, while the plain BoundingBox line is rounded to whole
    // points, too coarse for a 0.5 pt comparison. Only the first match is used, hence the first
    // page that reports a box.
    static const QRegularExpression hires("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)");
    const auto m = hires.match(QString::fromLatin1(g.output));
    if (m.hasMatch()) {
        g.x0 = m.captured(1).toDouble();
        g.y0 = m.captured(2).toDouble();
        g.x1 = m.captured(3).toDouble();
        g.y1 = m.captured(4).toDouble();
        // A page without marks can report a box of zeros, which matches the pattern but has no
        // area; it must not pass as a rendered page.
        g.hasBox = g.x1 > g.x0 && g.y1 > g.y0;
    }
    return g;
}

// The program's settings file. WorkDir has two visible effects in the tests: a job without -o
// lands in that folder, and a picture below it is named relative to it in the job.
QByteArray Settings(const QString &workDir)
{
    return "[Config]\nWorkDir=" + workDir.toUtf8() + "\nSuffix=\nPaperSize=1\nLandscape=1\n[Font]\nFontType=1\n";
}

// An EPS that fills exactly its own bounding box.
QByteArray FilledEps(int llx, int lly, int urx, int ury)
{
    // rectfill takes a width and a height, not a second corner, hence %5 and %6. A box of 57 85
    // 340 368 gives "57 85 283 283 rectfill". Because the ink reaches all four edges, the box
    // Ghostscript measures is the bounding box itself.
    return QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: %1 %2 %3 %4\n\n0.2 setgray\n"
                          "%1 %2 %5 %6 rectfill\nshowpage\n%%EOF\n")
        .arg(llx)
        .arg(lly)
        .arg(urx)
        .arg(ury)
        .arg(urx - llx)
        .arg(ury - lly)
        .toLatin1();
}

// One picture for SheetFile. The units differ: origX and origY are centimetres on the sheet, where
// the lower left corner of the bounding box is to land; llx to ury are points in the picture's own
// coordinates.
struct EpsBox
{
    QString file;
    double origX, origY;
    int llx, lly, urx, ury;
};

// Builds the text of a sheet file: the global section, then one section for each picture, then one
// for each text. The last section stays open at the end, so a caller can append a further key to
// the last frame, as the "Page=3" case does.
QByteArray SheetFile(bool landscape, int paper, const std::vector<EpsBox> &boxes, const QStringList &texts,
                     bool foot)
{
    QByteArray s = "[Global]\nCount=" + QByteArray::number(static_cast<int>(boxes.size()) + texts.size())
        + "\nLandscape=" + (landscape ? "1" : "0") + "\nPaperSize=" + QByteArray::number(paper)
        + "\nFootLine=" + (foot ? "1" : "0") + "\nFootPosition=2.00|0.50\n";
    // One counter runs through both loops, so the texts continue the numbering of the pictures and
    // the last number equals Count. Numbers are padded to two digits: Frame01, Frame02.
    int n = 0;
    for (const EpsBox &b : boxes) {
        ++n;
        // Offsets and sizes are stored in centimetres, so the points are divided by PtPerCm. For
        // llx = -30 and urx = 70 this writes XOffset=-1.0582 and XSize=3.5273. Four decimals keep
        // the rounding below 0.002 pt.
        s += QStringLiteral("[Frame%1]\nName=%2\nBBox=1\nXOrigin=%3\nYOrigin=%4\nXOffset=%5\nYOffset=%6\n"
                            "XSize=%7\nYSize=%8\n")
                 .arg(n, 2, 10, QLatin1Char('0'))
                 .arg(b.file)
                 .arg(b.origX)
                 .arg(b.origY)
                 .arg(b.llx / PtPerCm, 0, 'f', 4)
                 .arg(b.lly / PtPerCm, 0, 'f', 4)
                 .arg((b.urx - b.llx) / PtPerCm, 0, 'f', 4)
                 .arg((b.ury - b.lly) / PtPerCm, 0, 'f', 4)
                 .toUtf8();
    }
    for (const QString &t : texts) {
        ++n;
        // Position and font follow from the frame number, so the texts do not lie on each other
        // and differ in type and style. After two pictures the first text has n = 3: YOrigin=8.0,
        // FontType=0, FontStyle=3. The ".0" after %3 is literal text.
        s += QStringLiteral("[Frame%1]\nName=%2\nBBox=2\nXOrigin=3.0\nYOrigin=%3.0\nFontType=%4\nFontSize=14\n"
                            "FontStyle=%5\n")
                 .arg(n, 2, 10, QLatin1Char('0'))
                 .arg(t)
                 .arg(5 + n)
                 .arg(n % 3)
                 .arg(n % 4)
                 .toUtf8();
    }
    return s;
}

// Gives each test a new temporary home with a settings file and a picture folder. Sheets, pictures
// and jobs are written below it and vanish with it, so no test sees another's files.
class MontavoPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so a missing program gives
        // this one hint instead of a row of start failures.
        ASSERT_TRUE(QFile::exists(PrintProgram())) << "build the target montavo-print first";
        QDir(home.path()).mkpath("config");
        QDir(home.path()).mkpath("eps/sub");
        eps = home.filePath("eps");
        // This path has to agree with the XDG_CONFIG_HOME that RunPrint sets, or the program would
        // run without these settings.
        WriteFile(home.filePath("config/montavo.ini"), Settings(eps));
    }
    QTemporaryDir home;
    QString eps;
};

} // namespace

// Checks the placing in two steps: the translation written in the job must put the picture where
// the sheet asks, and Ghostscript must then find the ink where that translation says. A failure
// thus shows whether the numbers or the PostScript around them are wrong.
TEST_F(MontavoPrint, MarksLandWhereTheJobPutsThem)
{
    // The boxes cover an offset away from zero, a negative left edge in a subfolder, and a box
    // that starts at the origin, so a lost or reversed offset shows up.
    const std::vector<EpsBox> boxes = {
        {eps + "/a.eps", 4.0, 10.0, 57, 85, 340, 368},
        {eps + "/sub/b.eps", 15.3, 2.2, -30, 10, 70, 60},
        {eps + "/c.eps", 1.0, 1.0, 0, 0, 100, 20},
    };
    for (const EpsBox &b : boxes)
        WriteFile(b.file, FilledEps(b.llx, b.lly, b.urx, b.ury));
    const int pageW = 595, pageH = 839; // A4 portrait in points

    for (bool landscape : {false, true}) {
        for (const EpsBox &b : boxes) {
            const QString sheet = home.filePath("one.mzb");
            // Only one picture on each sheet: the box Ghostscript reports surrounds all marks, and
            // with a second picture it could not be assigned to either.
            WriteFile(sheet, SheetFile(landscape, 1, {b}, {}, false));
            const QString job = home.filePath("one.ps");
            const PrintRun r = RunPrint(home, {"-o", job, sheet});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QByteArray text = ReadFile(job);
            // Finds the shift in front of the picture's clipping path and captures x and y in
            // centimetres.
            static const QRegularExpression tr("\\{([-\\d.]+) cm ([-\\d.]+) cm translate\\} \\{newpath ");
            const auto m = tr.match(QString::fromLatin1(text));
            ASSERT_TRUE(m.hasMatch());
            // Where the job's translation puts the file's bounding box on the sheet.
            const double sx0 = m.captured(1).toDouble() * PtPerCm + b.llx;
            const double sy0 = m.captured(2).toDouble() * PtPerCm + b.lly;
            const double sx1 = sx0 + (b.urx - b.llx), sy1 = sy0 + (b.ury - b.lly);
            // The tolerance is half a millimetre, what rounding to one decimal can cost. For
            // sub/b.eps the exact shift is 15.3 + 30 / 28.35 = 16.358 cm; written as 16.4 it would
            // put the edge at 15.342, still within 0.05. The 1e-9 covers floating point error at
            // the limit.
            EXPECT_NEAR(sx0 / PtPerCm, b.origX, 0.05 + 1e-9);
            EXPECT_NEAR(sy0 / PtPerCm, b.origY, 0.05 + 1e-9);
            // The page: landscape turns the sheet by 90 degrees about the lower right corner.
            const double w = 21.0 * PtPerCm;
            // A point (x, y) goes to (w - y, x), so the upper edge of the sheet's box becomes the
            // left edge on the page. For c.eps at exactly 1 cm, y from 28.35 to 48.35 becomes x
            // from 547 to 567.
            const double px0 = landscape ? w - sy1 : sx0, px1 = landscape ? w - sy0 : sx1;
            const double py0 = landscape ? sx0 : sy0, py1 = landscape ? sx1 : sy1;

            const Ghost g = GhostBox(job, pageW, pageH);
            ASSERT_EQ(g.exitCode, 0) << g.output.toStdString();
            ASSERT_TRUE(g.hasBox) << g.output.toStdString();
            const std::string where = b.file.toStdString() + (landscape ? " landscape" : " portrait");
            // Compared with the position computed from the job's own translation, not from the
            // sheet's origin. Its rounding, up to 0.05 cm or 1.4 pt, would otherwise exceed these
            // 0.5 pt.
            EXPECT_NEAR(g.x0, px0, 0.5) << where;
            EXPECT_NEAR(g.y0, py0, 0.5) << where;
            EXPECT_NEAR(g.x1, px1, 0.5) << where;
            EXPECT_NEAR(g.y1, py1, 0.5) << where;
            // For the picture in the subfolder the whole line is checked, with its path relative
            // to WorkDir and a forward slash. For the others only the start of the line is.
            EXPECT_TRUE(text.contains(b.file.startsWith(eps + "/sub") ? "%%BeginDocument: sub/b.eps\r\n"
                                                                      : "%%BeginDocument: "))
                << where;
        }
    }
}

// Pictures, texts and foot line together, in both orientations. The bytes of the job are checked
// first, then the job is rendered, since a text can be encoded as expected and the job still fail
// in Ghostscript.
TEST_F(MontavoPrint, FullJobRendersWithoutErrors)
{
    const std::vector<EpsBox> boxes = {
        {eps + "/a.eps", 2.0, 3.0, 0, 0, 100, 100},
        {eps + "/b.eps", 12.0, 3.0, 10, 10, 60, 90},
    };
    for (const EpsBox &b : boxes)
        WriteFile(b.file, FilledEps(b.llx, b.lly, b.urx, b.ury));
    // Letters of Latin-1, the characters a PostScript string has to escape, and two characters
    // outside Latin-1. The bytes of the first two are compared below; the third is covered only by
    // the rendering.
    const QStringList texts = {QStringLiteral("Größe äöü ÄÖÜ ß"), QStringLiteral("Klammern (a) \\ b"),
                               QStringLiteral("€ und Œ")};
    for (bool landscape : {false, true}) {
        const QString sheet = home.filePath("Übersicht.mzb");
        WriteFile(sheet, SheetFile(landscape, 1, boxes, texts, true));
        const PrintRun r = RunPrint(home, {sheet}); // default target: EPS folder, sheet name, .ps
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QString job = eps + QStringLiteral("/Übersicht.ps");
        const QByteArray text = ReadFile(job);
        ASSERT_FALSE(text.isEmpty());
        // The job holds one byte for each character, ö as F6 and ß as DF. The literal is split
        // before the "e" because a hex escape takes in every hex digit that follows and would read
        // \xdfe as one number.
        EXPECT_TRUE(text.contains("(Gr\xf6\xdf" "e \xe4\xf6\xfc \xc4\xd6\xdc \xdf) show\r\n"));
        EXPECT_TRUE(text.contains("(Klammern \\(a\\) \\\\ b) show\r\n"));
        // The foot line stands at the sheet's FootPosition=2.00|0.50, written with one decimal.
        EXPECT_TRUE(text.contains("/Helvetica 10 selfont\r\n2.0 cm 0.5 cm moveto\r\n("));
        // The text directly before showpage is the foot line's, so it is the last thing drawn, and
        // nothing may follow the end mark.
        EXPECT_TRUE(text.endsWith(") show\r\nshowpage end\r\n%%Trailer\r\n%%EOF\r\n"));
        const Ghost g = GhostBox(job, 595, 839);
        EXPECT_EQ(g.exitCode, 0) << g.output.toStdString();
        EXPECT_FALSE(g.output.contains("Error")) << g.output.toStdString();
        ASSERT_TRUE(g.hasBox);
        EXPECT_GE(g.x0, 0.0);
        EXPECT_GE(g.y0, 0.0);
        EXPECT_LE(g.x1, 595.0);
        EXPECT_LE(g.y1, 839.0);
        // Both passes write the same file name. Without this, the landscape pass could read the
        // portrait job if the program wrote nothing.
        QFile::remove(job);
    }
}

TEST_F(MontavoPrint, StandardOutputAndUsage)
{
    WriteFile(eps + "/a.eps", FilledEps(0, 0, 10, 10));
    const QString sheet = home.filePath("s.mzb");
    WriteFile(sheet, SheetFile(false, 1, {{eps + "/a.eps", 1, 1, 0, 0, 10, 10}}, {}, false));
    const PrintRun r = RunPrint(home, {"-o", "-", sheet});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With "-o -" there is no target name, so the title is the sheet's name with .ps. Comparing
    // from the first byte also shows that no message gets into the job on standard output.
    EXPECT_TRUE(r.out.startsWith("%!PS-Adobe-3.0 EPSF-3.0\r\n%%Title: s.ps\r\n"));
    EXPECT_TRUE(r.out.endsWith("showpage end\r\n%%Trailer\r\n%%EOF\r\n"));

    struct Case
    {
        QStringList args;
        int exitCode;
        // Part of the message expected on standard error; nullptr means the help text on standard
        // output instead.
        const char *text;
    };
    // Exit code 2 marks a wrong call and 1 a sheet that cannot be used. A missing sheet file and a
    // folder given as the sheet are correct calls, hence 1.
    const std::vector<Case> cases = {
        {{"--help"}, 0, nullptr},
        {{}, 2, "Kein Blatt angegeben."},
        {{"--farbe", sheet}, 2, "Unbekannte Option: --farbe"},
        {{sheet, sheet}, 2, "Nur ein Blatt"},
        {{sheet, "-o"}, 2, "Option -o verlangt einen Wert."},
        {{home.filePath("fehlt.mzb")}, 1, "nicht gefunden!"},
        {{home.path()}, 1, "Blattdatei kann nicht gelesen werden"},
        // A queue without a sheet is a wrong call, not a sheet of that name.
        {{"-P", "Test"}, 2, "Kein Blatt angegeben (-P Test nennt den Drucker)."},
        {{"-P", "Test", "-o", "x.ps"}, 2, "Kein Blatt angegeben"},
    };
    for (const Case &c : cases) {
        const PrintRun u = RunPrint(home, c.args);
        EXPECT_EQ(u.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        if (c.text)
            EXPECT_TRUE(QString::fromUtf8(u.err).contains(QString::fromUtf8(c.text))) << u.err.toStdString();
        else
            EXPECT_TRUE(u.out.contains("Aufruf: montavo-print")) << u.out.toStdString();
    }

    for (const char *option : {"--version", "-v"}) {
        const PrintRun v = RunPrint(home, {option});
        EXPECT_EQ(v.exitCode, 0) << option << ": " << v.err.toStdString();
        // The whole output is compared, so both spellings must print this one line and nothing
        // else.
        EXPECT_EQ(v.out, "montavo-print (Kartavo) 3.3.1.0\n") << option;
    }
}

TEST_F(MontavoPrint, BadInputIsReportedNotHidden)
{
    WriteFile(eps + "/good.eps", FilledEps(0, 0, 10, 10));
    WriteFile(eps + "/pdf.eps", "%PDF-1.4\n1 0 obj\n");
    WriteFile(eps + "/leer.eps", "");
    const QByteArray good = eps.toUtf8() + "/good.eps";
    struct Case
    {
        const char *name;
        // A null array, as opposed to an empty one, asks the loop to link the sheet to
        // /proc/self/mem instead of writing a file.
        QByteArray sheet;
        // Must be "-o" followed by a path: the loop takes at(1) as the job's file.
        QStringList target;
        int exitCode;
        const char *message; // nullptr: nothing on standard error
        bool noJob = false;  // the sheet is refused: no page is printed at all
    };
    // A sheet with one picture at 1 cm, 1 cm, always declared as 10 x 10 points whatever the file
    // really holds. Its frame is the last section, so "Page=3" can be appended to it.
    auto sheetWith = [&](const QString &file) { return SheetFile(false, 1, {{file, 1, 1, 0, 0, 10, 10}}, {}, false); };
    // /proc/self/mem opens but fails when read from the start, and /dev/full refuses each write,
    // so both errors come without a broken disk. The garbage sheet passes its length because it
    // begins with a zero byte, where a C string would end. A Count above the number of frames, or
    // 0 with a frame present, is accepted silently; a negative, malformed or missing one refuses
    // the sheet.
    const std::vector<Case> cases = {
        {"missing EPS", sheetWith(eps + "/fehlt.eps"), {"-o", home.filePath("x.ps")}, 1, "nicht gefunden!"},
        {"EPS is a folder", sheetWith(eps + "/sub"), {"-o", home.filePath("x.ps")}, 1, ": Ist ein Ordner"},
        {"EPS is a PDF", sheetWith(eps + "/pdf.eps"), {"-o", home.filePath("x.ps")}, 1, "Beschädigte PDF-Datei"},
        {"EPS is empty", sheetWith(eps + "/leer.eps"), {"-o", home.filePath("x.ps")}, 1, "Keine EPS-Datei: "},
        {"EPS cannot be read", sheetWith("/proc/self/mem"), {"-o", home.filePath("x.ps")}, 1,
         "Fehler beim Lesen von /proc/self/mem: Ein-/Ausgabefehler"},
        {"target folder missing", sheetWith(good), {"-o", home.filePath("nein/x.ps")}, 1, "Fehler beim Öffnen von "},
        {"full device", sheetWith(good), {"-o", "/dev/full"}, 1, "Fehler beim Schreiben von /dev/full"},
        {"garbage sheet", QByteArray("\x00\x01\xff\xfe[\n\x80\x81=\x82\n", 12), {"-o", home.filePath("x.ps")}, 1,
         "Keine Blattdaten in ", true},
        {"huge count", "[Global]\nCount=2147483647\n[Frame01]\nName=" + good + "\nBBox=1\n",
         {"-o", home.filePath("x.ps")}, 0, nullptr},
        {"negative count", "[Global]\nCount=-1\n[Frame01]\nName=" + good + "\nBBox=1\n",
         {"-o", home.filePath("x.ps")}, 1, "Blattdatei beschädigt, die Anzahl der Rahmen (Count=-1) ist ungültig: ", true},
        {"count no number", "[Global]\nCount=1x\n[Frame01]\nName=" + good + "\nBBox=1\n",
         {"-o", home.filePath("x.ps")}, 1, "Blattdatei beschädigt, die Anzahl der Rahmen (Count=1x) ist ungültig: ", true},
        {"frames without count", "[Frame01]\nName=" + good + "\nBBox=1\n", {"-o", home.filePath("x.ps")}, 1,
         "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: ", true},
        {"count zero after deleted boxes", "[Global]\nCount=0\n[Frame01]\nName=" + good + "\nBBox=1\n",
         {"-o", home.filePath("x.ps")}, 0, nullptr},
        // A file whose size reads as 0 but whose read fails (a dying disk or share).
        {"read error", QByteArray(), {"-o", home.filePath("x.ps")}, 1, "Fehler beim Lesen von ", true},
        {"damaged PDF", sheetWith(eps + "/kaputt.pdf"), {"-o", home.filePath("x.ps")}, 1,
         "Bild nicht verwendbar: " },
        {"PDF page past the last", sheetWith(eps + "/figur.pdf") + "Page=3\n", {"-o", home.filePath("x.ps")}, 1,
         "keine Seite 3"},
        {"PDF page", sheetWith(eps + "/figur.pdf"), {"-o", home.filePath("x.ps")}, 0, nullptr},
        {"SVG reading another file", sheetWith(eps + "/fremd.svg"), {"-o", home.filePath("x.ps")}, 1,
         "verweist auf andere Dateien"},
    };
    // The table above holds only the paths of these three, so it is enough that they exist before
    // the first run.
    WriteFile(eps + "/kaputt.pdf", "%PDF-1.4\nnothing of a PDF\n");
    WriteFile(eps + "/figur.pdf", MakePdf());
    WriteFile(eps + "/fremd.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                  "<image href=\"/etc/hostname\" width=\"5\" height=\"5\"/></svg>");
    for (const Case &c : cases) {
        const QString sheet = home.filePath("bad.mzb");
        // Has to come first: a link cannot be created over an existing file, and writing the next
        // sheet through the link left by the "read error" case would go to /proc/self/mem.
        QFile::remove(sheet);
        if (c.sheet.isNull())
            ASSERT_TRUE(QFile::link("/proc/self/mem", sheet));
        else
            WriteFile(sheet, c.sheet);
        const PrintRun r = RunPrint(home, c.target + QStringList{sheet});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        if (c.message)
            EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message)))
                << c.name << ": " << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << c.name << ": " << r.err.toStdString();
        if (c.noJob) {
            EXPECT_FALSE(QFile::exists(c.target.at(1))) << c.name; // no empty page that looks like a print
        }
        // A failed picture may still leave a job, and that job must be valid PostScript. /dev/full
        // also exists afterwards but is a device, neither to be rendered nor removed. Removing
        // x.ps keeps the next case's noJob check from finding an older file.
        if (c.target.at(1) != "/dev/full" && QFile::exists(c.target.at(1))) {
            const Ghost g = GhostBox(c.target.at(1), 595, 839);
            EXPECT_EQ(g.exitCode, 0) << c.name << ": " << g.output.toStdString();
            QFile::remove(c.target.at(1));
        }
    }
}

TEST_F(MontavoPrint, TargetThatIsAnInputIsRefusedAndLeftAsItWas)
{
    const QString kurve = home.filePath("eps/kurve.ps");
    const QByteArray original = FilledEps(0, 0, 100, 100);
    WriteFile(kurve, original);
    const QString sheet = home.filePath("blatt.mzb");
    const QByteArray sheetBytes = SheetFile(false, 1, {{kurve, 2, 2, 0, 0, 100, 100}}, {}, false);
    WriteFile(sheet, sheetBytes);
    ASSERT_TRUE(QFile::link(kurve, home.filePath("verweis.ps")));
    // The picture under its plain path, by a detour through eps/sub (created in SetUp), through a
    // symbolic link, and the sheet itself. Comparing path strings alone would miss the second and
    // third.
    for (const QString &target : {kurve, home.filePath("eps/sub/../kurve.ps"), home.filePath("verweis.ps"), sheet}) {
        const PrintRun r = RunPrint(home, {"-o", target, sheet});
        EXPECT_EQ(r.exitCode, 1) << target.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains("Ausgabedatei ist zugleich Eingabe: ")) << r.err.toStdString();
    }
    // Checked after all four runs, so a write by any one of them that changed the bytes shows
    // here.
    EXPECT_EQ(ReadFile(kurve), original);
    EXPECT_EQ(ReadFile(sheet), sheetBytes);
    // Beside its input, under a name of its own, the job is written.
    EXPECT_EQ(RunPrint(home, {"-o", home.filePath("eps/job.ps"), sheet}).exitCode, 0);
}

TEST_F(MontavoPrint, ClosedPipeEndsWithTheWriteErrorMessage)
{
    // Larger than a pipe holds, so the writer meets the closed end.
    QByteArray big = FilledEps(0, 0, 100, 100);
    // Adds 4 MiB of comment lines. Each run of 80 percent signs becomes 79 and a line break, so
    // the size stays the same while the lines stay short. A Linux pipe holds 64 KiB by default,
    // far less than this.
    big.insert(big.indexOf("showpage"), QByteArray(4 << 20, '%').replace(QByteArray(80, '%'), QByteArray(79, '%') + '\n'));
    const QString file = home.filePath("eps/gross.eps");
    WriteFile(file, big);
    const QString sheet = home.filePath("gross.mzb");
    WriteFile(sheet, SheetFile(false, 1, {{file, 2, 2, 0, 0, 100, 100}}, {}, false));

    // montavo-print -o - SHEET | head -c 10
    QProcess p, head;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    // RunPrint collects the output itself and cannot be used here. QProcess needs the connection
    // before either process starts.
    p.setStandardOutputProcess(&head);
    head.start("head", {"-c", "10"});
    p.start(PrintProgram(), InGerman({"-o", "-", sheet}));
    // head ends after its 10 bytes and thereby closes the reading end; only then is the printer's
    // own end awaited.
    ASSERT_TRUE(head.waitForFinished(60000));
    EXPECT_EQ(head.readAllStandardOutput(), QByteArray("%!PS-Adobe"));
    ASSERT_TRUE(p.waitForFinished(60000));
    // Writing to a closed pipe raises SIGPIPE, which by default kills the process without a
    // message. A normal exit with code 1 shows that the write returned an error and was reported.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("Fehler beim Schreiben von Standardausgabe"));
}

// A disk that fills up while the job is written: the old job stays byte for
// byte, no part of the new one is left, and the run says so and fails.
TEST_F(MontavoPrint, FullDiskLeavesTheOldJobAndExitsWithOne)
{
    QByteArray big = FilledEps(0, 0, 100, 100);
    big.insert(big.indexOf("showpage"), QByteArray(1 << 20, '%').replace(QByteArray(80, '%'), QByteArray(79, '%') + '\n'));
    const QString file = home.filePath("eps/gross.eps");
    WriteFile(file, big);
    const QString sheet = home.filePath("gross.mzb");
    WriteFile(sheet, SheetFile(false, 1, {{file, 2, 2, 0, 0, 100, 100}}, {}, false));
    const QString target = home.filePath("auftrag.ps");
    // Different from the new job and much shorter, so a partial overwrite cannot be mistaken for
    // it.
    const QByteArray old = FilledEps(0, 0, 10, 10);
    WriteFile(target, old);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    // The file size limit stands for the full disk; without SIGXFSZ the
    // write fails as on a full disk instead of ending the program.
    p.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; the hard limit keeps the value just read. 256 KiB is a
        // quarter of the 1 MiB added to the picture, so writing starts normally and fails on the
        // way. Limits and ignored signals set in the child stay in force when the program replaces
        // it.
        limit.rlim_cur = 256 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(PrintProgram(), InGerman({"-o", target, sheet}));
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains("Fehler beim Schreiben von " + target + ": Datei zu groß")) << err.toStdString();
    EXPECT_EQ(ReadFile(target), old);
    // Hidden files are listed too, so a temporary file left beside the target would be found. The
    // folders config and eps are not listed.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"auftrag.ps", "gross.mzb"}));
}

TEST_F(MontavoPrint, TilesOfSmallerPaperOrAClearUsageError)
{
    WriteFile(eps + "/a.eps", FilledEps(0, 0, 10, 10));
    const QString sheet = home.filePath("plakat.mzb");
    // A2 (42 x 59.2 cm) on A4 with 1 cm overlap: upright tiles (printable 20 x 28.6 cm)
    // would need 3 x 3, turned ones (28.6 x 20 cm) 2 columns and 4 rows.
    WriteFile(sheet, SheetFile(false, 3, {{eps + "/a.eps", 1, 1, 0, 0, 10, 10}}, {}, false));
    const QString job = home.filePath("plakat.ps");
    const PrintRun r = RunPrint(home, {"--tile", "A4", "--overlap", "1", "-o", job, sheet});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(job);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // With 1 cm overlap each further turned tile adds 27.6 cm in width or 19 cm in height. The
    // width needs 42 - 28.6 = 13.4 cm more, one further column; the height 59.2 - 20 = 39.2 cm
    // more, three further rows. That makes 2 x 4 = 8 pages against 9 upright, so the turned tiles
    // are taken.
    EXPECT_TRUE(text.contains("%%Pages: 8\r\n"));
    EXPECT_TRUE(text.contains("%%Orientation: Landscape\r\n"));
    EXPECT_EQ(text.count("%%Page: "), 8);
    // The label gives row before column: the eighth and last page is row 4, column 2.
    EXPECT_TRUE(text.contains("%%Page: 4,2 8\r\n"));

    struct Case
    {
        QStringList args;
        const char *text;
    };
    // "nan" has a case of its own because number parsers commonly accept it, while it compares
    // false with both limits of a range. The "10" case lies just above the allowed 9.9 cm.
    const std::vector<Case> cases = {
        {{"--tile", "A5", sheet}, "Unbekanntes Papier für Kacheln: A5"},
        {{"--tile", "A4", "--overlap", "10", sheet}, "Überlappung der Kacheln muss zwischen 0 und 9.9 cm liegen"},
        {{"--tile", "A4", "--overlap", "-1", sheet}, "Überlappung der Kacheln muss"},
        {{"--tile", "A4", "--overlap", "nan", sheet}, "Überlappung"},
        {{"--tile", "A4", "--overlap", "viel", sheet}, "Überlappung ist keine Zahl: viel"},
        {{"--overlap", "1", sheet}, "Option --overlap gilt nur mit --tile."},
        {{sheet, "--tile"}, "Option --tile verlangt einen Wert."},
    };
    for (const Case &c : cases) {
        const PrintRun u = RunPrint(home, c.args);
        EXPECT_EQ(u.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(u.err).contains(QString::fromUtf8(c.text))) << u.err.toStdString();
    }
}
