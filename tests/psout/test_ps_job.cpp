/*
 * Checks the PostScript job written for a sheet of picture and text boxes against text built here.
 * The whole-job tests fill a TSheet and pass it through RunJob, which writes into a temporary
 * folder, fixes the creation time so that the header can be compared exactly, and gathers the
 * messages. JobLines then splits the bytes, and the result is compared with Header, an expected
 * body and the trailer. Number formats and single text boxes are tested directly, without a whole
 * job. The expected wrapper lines come from EpsWrapperProcedure itself, so these tests fix where
 * the wrapper stands, not what it says.
 */
#include "streams/ExtStreams.h"
#include "psout/EpsWrapper.h"
#include "psout/PsFormat.h"
#include "psout/PsJob.h"
#include "psout/TextBoxWriter.h"
#include "sheet/Sheet.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One PostScript point in centimetres, the inverse of the factor in the prolog's /cm. It lets a
// test state a box in the points of a %%BoundingBox: 57 * u is about 2.0106 cm.
const double u = 1.0 / 28.35;

// The job's lines. The job's own end with CR LF; an embedded file keeps its
// own line ends, so lines between %%BeginDocument and %%EndDocument may end
// with LF alone.
std::vector<std::string> JobLines(const QByteArray &job)
{
    EXPECT_TRUE(job.endsWith("\r\n"));
    std::vector<std::string> lines;
    bool inDocument = false;
    // Only the final LF is cut off before splitting. Otherwise split would add an empty last line,
    // while the CR that stays behind is still checked and removed like that of the other lines.
    for (const QByteArray &l : job.left(job.size() - 1).split('\n')) {
        const bool cr = l.endsWith('\r');
        const std::string line = l.left(cr ? l.size() - 1 : l.size()).toStdString();
        // The flag is cleared before the line-end check and set after it, so both marker lines
        // belong to the job and must end with CR LF themselves. Only the lines between them may do
        // without the CR.
        if (line.rfind("%%EndDocument", 0) == 0)
            inDocument = false;
        EXPECT_TRUE(cr || inDocument) << line;
        if (line.rfind("%%BeginDocument: ", 0) == 0)
            inDocument = true;
        lines.push_back(line);
    }
    return lines;
}

// The job's lines of the wrapper procedure, as the prolog holds them.
std::vector<std::string> WrapperLines()
{
    std::vector<std::string> lines;
    // CR is removed where present, because the expected lines are compared with those of JobLines,
    // which carry no line ends.
    for (const QByteArray &l : EpsWrapperProcedure().split('\n'))
        lines.push_back(l.endsWith('\r') ? l.chopped(1).toStdString() : l.toStdString());
    return lines;
}

// The line that runs an EPS file: its name, the box's matrix and clipping
// path, and the length of what follows (the comment line and the file).
std::string EpsCall(const std::string &name, const std::string &matrix, const std::string &clip, qint64 fileSize)
{
    // The count starts at the line end after QmEPSF: the space behind that name ends the token, so
    // CR LF is the first thing left to read. For kurve.eps this is 19 bytes up to the name, 9 for
    // the name, 2 for the CR LF after it, then the file, 30 + 105 = 135. A change to the comment
    // line in the job must change this sum too.
    const qint64 length = static_cast<qint64>(std::string("\r\n%%BeginDocument: ").size() + name.size() + 2) + fileSize;
    return "(" + name + ") {" + matrix + "} {" + clip + "} currentfile " + std::to_string(length) + " QmEPSF ";
}

// Orig is where the picture's lower left corner goes on the sheet, Offs is where that corner lies
// in the picture's own coordinates, and Size is its extent. All are in centimetres, and the job
// translates by Orig - Offs.
std::unique_ptr<TEPSBox> EpsBox(const QString &path, TFPoint orig, TFPoint offs, TFPoint size)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = path;
    box->BoxTyp = btBoundingBox;
    box->Orig = orig;
    box->Offs = offs;
    box->Size = size;
    return box;
}

// The numbers choose the font as the expected lines show: typ 0 is Times, 1 Helvetica, 2 Courier
// and 3 Symbol; style 0 is plain, 2 bold and 3 bold italic.
std::unique_ptr<TEPSBox> TextBox(const QString &text, TFPoint orig, int typ, int style, int size)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = text;
    box->BoxTyp = btText;
    box->Orig = orig;
    box->BFont.PSFontTyp = static_cast<uint16_t>(typ);
    box->BFont.PSStyle = static_cast<uint16_t>(style);
    box->BFont.PSSize = static_cast<uint16_t>(size);
    return box;
}

struct Job
{
    TJobResult result;
    QByteArray bytes;
    QStringList messages;
};

// Runs one job and keeps its result, output and messages together. The sheet is not changed, so a
// test can print it to several targets.
Job RunJob(const QString &target, const TSheet &sheet, const QString &arbPfad)
{
    Job job;
    TJobSettings settings;
    settings.ArbPfad = arbPfad;
    settings.Created = QDateTime(QDate(2024, 5, 17), QTime(9, 41));
    job.result = PrintSheetJob(target, sheet, settings, [&](const QString &m) { job.messages << m; });
    // The output is read back only from a regular file. A target that could not be created has
    // nothing to read, and a device such as /dev/full would deliver zero bytes without end.
    if (QFileInfo(target).isFile())
        job.bytes = ReadFile(target);
    return job;
}

// Written out in full instead of being taken from the code under test, so that a change in the
// prolog shows up as a failure. The encoding starts from ISOLatin1Encoding and fills the codes
// from 128 on, which is why the text boxes can hold single bytes such as \xdf.
const std::vector<std::string> Prolog = {
    "%%BeginProlog",
    "/QmDict 200 dict def",
    "QmDict begin",
    "currentdict /pgsave save put",
    "/StEnc ISOLatin1Encoding 256 array copy def",
    "StEnc 39 /quotesingle put StEnc 45 /hyphen put StEnc 96 /grave put",
    "StEnc 128 [/Euro /.notdef /quotesinglbase /florin /quotedblbase /ellipsis",
    "  /dagger /daggerdbl /circumflex /perthousand /Scaron /guilsinglleft /OE",
    "  /.notdef /Zcaron /.notdef /.notdef /quoteleft /quoteright /quotedblleft",
    "  /quotedblright /bullet /endash /emdash /tilde /trademark /scaron",
    "  /guilsinglright /oe /.notdef /zcaron /Ydieresis] putinterval",
    "/Inifont {/qmf exch def findfont dup length dict /nf exch def",
    "  {1 index /FID ne {nf 3 1 roll put} {pop pop} ifelse } forall",
    "  nf /Encoding StEnc put qmf nf definefont pop} bind def",
    "/selfont {exch /QmFont Inifont /QmFont /qmf exch def",
    "  qmf findfont exch scalefont setfont} bind def",
    "/enc {/StEnc exch def} bind def",
    "/cm {28.35 mul} bind def",
    "%%EndProlog",
};

// The end in "showpage end" takes QmDict off the dictionary stack again, matching the begin in the
// prolog.
const std::vector<std::string> Trailer = {"showpage end", "%%Trailer", "%%EOF"};

// bbox: "width height" in points; the media name and the orientation as the
// header states them.
std::vector<std::string> Header(const std::string &title, const std::string &bbox, const std::string &media = "A4",
                                bool landscape = false)
{
    // The paper size appears three times, in the bounding box, the media comment and the page size
    // request, and must agree in all of them. It stays upright for a landscape sheet: only the
    // orientation comment changes here, and the turning itself belongs to the page body.
    std::vector<std::string> h = {"%!PS-Adobe-3.0 EPSF-3.0",
                                  "%%Title: " + title,
                                  "%%CreationDate: 2024-05-17 09:41",
                                  "%%Creator: Montavo by Velmar",
                                  "%%DocumentData: Clean7Bit",
                                  "%%LanguageLevel: 2",
                                  "%%BoundingBox: 0 0 " + bbox,
                                  "%%DocumentMedia: " + media + " " + bbox + " 0 () ()",
                                  landscape ? "%%Orientation: Landscape" : "%%Orientation: Portrait",
                                  "%%Pages: 1",
                                  "%%EndComments"};
    // The last prolog line is held back because the wrapper procedure must stand inside the
    // prolog; %%EndProlog follows it.
    h.insert(h.end(), Prolog.begin(), Prolog.end() - 1);
    const std::vector<std::string> wrapper = WrapperLines();
    h.insert(h.end(), wrapper.begin(), wrapper.end());
    h.push_back("%%EndProlog");
    h.push_back("%%BeginSetup");
    // The where test leaves the request out on an interpreter that has no setpagedevice, so the
    // job still runs there.
    h.push_back("/setpagedevice where {pop << /PageSize [" + bbox + "]");
    // EndPage drops the page count and looks at the reason. Reason 2, the device being switched
    // off, puts out no page; otherwise a page comes out only when no embedded file is running. A
    // showpage inside a picture thus cannot eject the sheet half drawn.
    h.push_back("  /EndPage {exch pop 2 eq {false} {//QmDict /qmEpsRuns get not} ifelse} bind");
    // A showpage also resets the graphics state, so while an embedded file runs BeginPage puts the
    // saved matrix back. Without it the rest of the picture would be drawn in the wrong place.
    h.push_back("  /BeginPage {pop //QmDict /qmEpsRuns get {//QmDict /qmEpsMatrix get setmatrix} if} bind >> "
                "setpagedevice} if");
    h.push_back("%%EndSetup");
    h.push_back("%%Page: 0 1");
    return h;
}

} // namespace

TEST(PsJob, WorkedExampleLineForLine)
{
    QTemporaryDir dir;
    const QByteArray file = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 57 85 340 368\n\n"
                            "newpath 57 85 moveto 340 368 lineto stroke\n\n\n%%EOF\n";
    const QString eps = WriteFile(dir.filePath("kurve.eps"), file);
    TSheet sheet;
    // The expected header and the rotate line rest on a new sheet being landscape, so a changed
    // default stops the test here instead of giving a long list of differences.
    ASSERT_TRUE(sheet.QuerFormat);
    // Matches the file's bounding box 57 85 340 368: the corner is at 57, 85 and both sides are
    // 340 - 57 = 368 - 85 = 283 points. The translation is 4.0 - 2.0106 = 1.9894 and 10.0 - 2.9982
    // = 7.0018. The right edge is the sum of the rounded lengths, 11.993; 340 points converted
    // directly would give 11.9929.
    sheet.EPSList.Add(eps, EpsBox(eps, {4.0, 10.0}, {57 * u, 85 * u}, {283 * u, 283 * u}));
    sheet.EPSList.Add(QString(), TextBox(QStringLiteral("Bild 1 (Messung)"), {3.0, 18.5}, 1, 2, 18));
    sheet.FootBox.PSBoxName = QStringLiteral("D:\\Grafik\\blatt1.mzb");
    sheet.PrintFoot = true;
    ASSERT_EQ(sheet.FootBox.BFont.PSSize, 10);

    const Job job = RunJob(dir.filePath("Mosa.ps"), sheet, dir.path());
    EXPECT_TRUE(job.result.Complete());
    EXPECT_TRUE(job.messages.isEmpty());

    std::vector<std::string> want = Header("Mosa.ps", "595 839", "A4", true);
    const std::vector<std::string> body = {
        "21.0 cm 0 translate 90 rotate",
        "",
        // Placed from the lengths as the sheet file keeps them: 2.0106 + 9.9824.
        EpsCall("kurve.eps", "1.9894 cm 7.0018 cm translate",
                "newpath 2.0106 cm 2.9982 cm moveto 11.993 cm 2.9982 cm lineto 11.993 cm 12.9806 cm lineto "
                "2.0106 cm 12.9806 cm lineto closepath",
                file.size()),
        "%%BeginDocument: kurve.eps",
        "%!PS-Adobe-3.0 EPSF-3.0",
        "%%BoundingBox: 57 85 340 368",
        "",
        "newpath 57 85 moveto 340 368 lineto stroke",
        "",
        "",
        "%%EOF",
        "%%EndDocument",
        "",
        "StEnc enc",
        "/Helvetica-Bold 18 selfont",
        "3.0 cm 18.5 cm moveto",
        "(Bild 1 \\(Messung\\)) show",
        "StEnc enc",
        "/Helvetica 10 selfont",
        "2.0 cm 0.5 cm moveto",
        "(D:\\\\Grafik\\\\blatt1.mzb) show",
        "showpage end",
        "%%Trailer",
        "%%EOF",
    };
    // In the body an empty line comes before each box of the list but not before the foot line.
    want.insert(want.end(), body.begin(), body.end());
    EXPECT_EQ(JobLines(job.bytes), want);
    // The file's own bytes, line ends and empty lines included.
    EXPECT_TRUE(job.bytes.contains("%%BeginDocument: kurve.eps\r\n" + file + "%%EndDocument\r\n"));
}

// With no boxes and no foot line, a job is the header, the turn for landscape and the trailer.
TEST(PsJob, EmptySheets)
{
    struct Case
    {
        const char *name;
        TPaperFormat format;
        bool landscape;
        // Counts for piUser only; the other formats bring their own size.
        TFPoint user;
        std::string bbox, media;
        // Landscape moves the origin right by the upright paper's width and then turns by 90
        // degrees, so A0 needs 84.0 cm. Portrait writes no such line.
        std::vector<std::string> turn;
    };
    // The user size lands on exact halves: 30 * 28.35 = 850.5 becomes 850 and 10 * 28.35 = 283.5
    // becomes 284. Rounding halves upward would give 851.
    const std::vector<Case> cases = {
        {"portrait A4", piA4, false, {}, "595 839", "A4", {}},
        {"landscape A0", piA0, true, {}, "2381 3357", "A0", {"84.0 cm 0 translate 90 rotate"}},
        {"user 30 by 10 cm: halves to even", piUser, false, {30.0, 10.0}, "850 284", "Custom", {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        TSheet sheet;
        sheet.UserSize = c.user;
        sheet.SetPaperFormat(c.format);
        sheet.QuerFormat = c.landscape;
        sheet.PrintFoot = false;
        const Job job = RunJob(dir.filePath("leer.ps"), sheet, dir.path());
        std::vector<std::string> want = Header("leer.ps", c.bbox, c.media, c.landscape);
        want.insert(want.end(), c.turn.begin(), c.turn.end());
        want.insert(want.end(), Trailer.begin(), Trailer.end());
        EXPECT_EQ(JobLines(job.bytes), want) << c.name;
        EXPECT_TRUE(job.result.Complete()) << c.name;
    }
}

TEST(PsJob, NumberFormats)
{
    struct Case
    {
        double value;
        const char *f3, *f4;
    };
    // Both formats write one decimal, but F3 keeps only three significant digits, so from 100 on
    // it rounds to a whole number and still writes ".0": 105.36 gives 105.0, where F4 gives 105.4.
    // 99.96 crosses that limit by rounding. A small negative value must lose its sign: -0.04 is
    // 0.0, not -0.0.
    const std::vector<Case> cases = {
        {12.34, "12.3", "12.3"},   {105.36, "105.0", "105.4"}, {0.25, "0.3", "0.3"},   {-0.04, "0.0", "0.0"},
        {-1.5, "-1.5", "-1.5"},    {123.45, "123.0", "123.5"}, {3.04, "3.0", "3.0"},   {21.0, "21.0", "21.0"},
        {99.96, "100.0", "100.0"}, {0.0, "0.0", "0.0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(F3(c.value), QString::fromLatin1(c.f3)) << c.value;
        EXPECT_EQ(F4(c.value), QString::fromLatin1(c.f4)) << c.value;
    }
    // FPlace keeps up to four decimals and drops trailing zeros down to one, so 105.35 stays as it
    // is and 2 becomes 2.0. Values that round to zero lose their minus sign here too.
    const std::vector<std::pair<double, const char *>> places = {
        {1.98941798, "1.9894"}, {2.0, "2.0"}, {-0.00001, "0.0"}, {-1.5, "-1.5"}, {105.35, "105.35"}, {7.00176, "7.0018"}};
    for (const auto &[value, text] : places)
        EXPECT_EQ(FPlace(value), QString::fromLatin1(text)) << value;
    for (auto [cm, points] : std::vector<std::pair<double, long long>>{{30, 850}, {10, 284}, {21.0, 595}, {29.6, 839}})
        EXPECT_EQ(BoundingBoxValue(cm), points) << cm;
}

TEST(PsJob, TextBoxLines)
{
    struct Case
    {
        QString text;
        TFPoint orig;
        int typ, style;
        std::vector<std::string> lines;
    };
    // Brackets and backslashes are escaped, as a bare one could end or alter the PostScript
    // string. An empty text still gives a complete "() show". Symbol gets neither the encoding
    // line nor a style, although style 2 is asked for. Positions have one decimal, so 123.45
    // becomes 123.5.
    const std::vector<Case> cases = {
        {QStringLiteral("a(b)c\\d"), {1, 2}, 1, 0,
         {"StEnc enc", "/Helvetica 12 selfont", "1.0 cm 2.0 cm moveto", "(a\\(b\\)c\\\\d) show"}},
        {QString(), {123.45, 3.04}, 0, 3,
         {"StEnc enc", "/Times-BoldItalic 12 selfont", "123.5 cm 3.0 cm moveto", "() show"}},
        {QStringLiteral("Maß für Öl"), {0, 0}, 3, 2,
         {"/Symbol findfont 12 scalefont setfont", "0.0 cm 0.0 cm moveto", "(Ma\xdf f\xfcr \xd6l) show"}},
        {QStringLiteral("x"), {0, 0}, 2, 2, {"StEnc enc", "/Courier-Bold 12 selfont", "0.0 cm 0.0 cm moveto", "(x) show"}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath("t.ps");
        {
            // The inner block destroys the stream before the file is read back, so the comparison
            // does not miss bytes it may still hold.
            TWriteFileStream out(path, fmShareCompat, 65536);
            WriteTextBox(out, *TextBox(c.text, c.orig, c.typ, c.style, 12));
        }
        EXPECT_EQ(JobLines(ReadFile(path)), c.lines) << c.text.toStdString();
    }
}

TEST(PsJob, EpsGeometryAndNames)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Grafik/sub");
    QDir(dir.path()).mkpath("GrafikAlt");
    QDir(dir.path()).mkpath("other");
    const QString arb = dir.filePath("Grafik");
    struct Case
    {
        QString file;
        TFPoint orig, offs, size;
        std::string matrix, clip, name;
    };
    // A path that begins with the text of ArbPfad is written relative to it, even from the
    // neighbouring folder GrafikAlt, which gives ../GrafikAlt/b.eps; other/c.eps keeps its full
    // path. The numbers keep more than one decimal: 2.0 + 103.36 is 105.36, and 1.04 - 1.0 is 0.04
    // instead of vanishing to 0.0.
    const std::vector<Case> cases = {
        {arb + "/sub/a.eps", {2, 3}, {2, 3}, {1, 1}, "0.0 cm 0.0 cm translate",
         "newpath 2.0 cm 3.0 cm moveto 3.0 cm 3.0 cm lineto 3.0 cm 4.0 cm lineto 2.0 cm 4.0 cm lineto closepath",
         "sub/a.eps"},
        {dir.filePath("GrafikAlt/b.eps"), {0.5, 5}, {2.0, 3.0}, {103.36, 1}, "-1.5 cm 2.0 cm translate",
         "newpath 2.0 cm 3.0 cm moveto 105.36 cm 3.0 cm lineto 105.36 cm 4.0 cm lineto 2.0 cm 4.0 cm lineto closepath",
         "../GrafikAlt/b.eps"},
        {dir.filePath("other/c.eps"), {1.04, 1}, {1.0, 1.0}, {1, 1}, "0.04 cm 0.0 cm translate",
         "newpath 1.0 cm 1.0 cm moveto 2.0 cm 1.0 cm lineto 2.0 cm 2.0 cm lineto 1.0 cm 2.0 cm lineto closepath",
         dir.filePath("other/c.eps").toStdString()},
    };
    for (const Case &c : cases) {
        // Mixes CR LF with LF and has empty lines, so the announced length is right only if the
        // bytes are copied unchanged.
        const QByteArray file = "%!PS\r\n\r\n1 0 0 setrgbcolor\n\n";
        WriteFile(c.file, file);
        TSheet sheet;
        sheet.QuerFormat = false;
        sheet.EPSList.Add(c.file, EpsBox(c.file, c.orig, c.offs, c.size));
        const Job job = RunJob(dir.filePath("g.ps"), sheet, arb);
        std::vector<std::string> lines = JobLines(job.bytes);
        std::vector<std::string> want = {"",
                                         EpsCall(c.name, c.matrix, c.clip, file.size()),
                                         "%%BeginDocument: " + c.name,
                                         "%!PS",
                                         "",
                                         "1 0 0 setrgbcolor",
                                         "",
                                         "%%EndDocument"};
        want.insert(want.end(), Trailer.begin(), Trailer.end());
        // Title and paper size change the header's text but not its number of lines, so an empty
        // Header gives the count to skip. The sheet is portrait, so no turn line follows.
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(Header("", "").size()));
        EXPECT_EQ(lines, want) << c.file.toStdString();
    }
}

TEST(PsJob, BadEpsFilesAreReported)
{
    QTemporaryDir dir;
    const QString good = WriteFile(dir.filePath("good.eps"), "%!PS\ngood\n");
    const QString unreadable = WriteFile(dir.filePath("secret.eps"), "%!PS\nsecret\n");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Root can read a file without any permissions, so the attempt itself decides whether the
    // unreadable case below can be tested.
    const bool asRoot = QFile(unreadable).open(QIODevice::ReadOnly);
    // 10 << 20 is 10,485,760 characters in one line without a line end. The job must still put
    // %%EndDocument on a line of its own, or the comparison of copied lines fails.
    const QByteArray longLine = "%!PS\n" + QByteArray(10 << 20, 'x');
    const QString huge = WriteFile(dir.filePath("long.eps"), longLine);

    const QString loop = dir.filePath("schleife.eps");
    // The link points to itself, so opening it fails in the system and not because the name is
    // missing.
    QFile::link(loop, loop);
    const QString empty = WriteFile(dir.filePath("leer.eps"), "");
    const QString pdf = WriteFile(dir.filePath("pdf.eps"), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    const QString text = WriteFile(dir.filePath("text.eps"), "Einkaufsliste\nMilch\n");
    const QString bom = WriteFile(dir.filePath("bom.eps"), "\xEF\xBB\xBF%!PS\r\nbom\r\n");

    struct Case
    {
        const char *name;
        QString file;
        bool complete;
        const char *message; // expected start of the one message, or nullptr
        const char *reason;  // its end
        // The lines expected between the document markers. Empty means that the picture must be
        // left out of the job altogether.
        std::vector<std::string> copied;
    };
    std::vector<Case> cases = {
        {"missing", dir.filePath("none.eps"), false, "EPS-Datei: \n", "nicht gefunden!", {}},
        {"a folder", dir.path(), false, "Fehler beim Lesen von ", ": Ist ein Ordner", {}},
        {"a symlink loop", loop, false, "Fehler beim Lesen von ", ": Zu viele symbolische Verknüpfungen", {}},
        {"empty", empty, false, "Keine EPS-Datei: ", "leer.eps", {}},
        // Taken for the PDF its content says it is, whatever its name, and refused as one.
        {"a damaged PDF", pdf, false, "Bild nicht verwendbar: ", "Beschädigte PDF-Datei", {}},
        {"a text file", text, false, "Keine EPS-Datei: ", "text.eps", {}},
        {"byte-order mark before %!", bom, true, nullptr, nullptr, {"%!PS", "bom"}},
        {"10 MB without line end", huge, true, nullptr, nullptr, {"%!PS", std::string(10 << 20, 'x')}},
    };
    if (!asRoot)
        cases.push_back({"unreadable", unreadable, false, "Fehler beim Lesen von ", ": Keine Berechtigung", {}});
    // Its read fails with an I/O error, as a dying disk's would.
    if (QFile::exists("/proc/self/mem"))
        cases.push_back({"a read error", "/proc/self/mem", false, "Fehler beim Lesen von /proc/self/mem: ",
                         "Ein-/Ausgabefehler", {}});
    for (const Case &c : cases) {
        TSheet sheet;
        sheet.QuerFormat = false;
        // The case's picture comes first and the good one second, so each case also shows that the
        // job goes on after a picture it refused.
        sheet.EPSList.Add(c.file, EpsBox(c.file, {1, 1}, {0, 0}, {1, 1}));
        sheet.EPSList.Add(good, EpsBox(good, {1, 1}, {0, 0}, {1, 1}));
        const Job job = RunJob(dir.filePath("bad.ps"), sheet, dir.path());
        EXPECT_EQ(job.result.Complete(), c.complete) << c.name;
        if (c.message) {
            // ASSERT and not EXPECT, because the next lines read the first message and must not
            // run on an empty list.
            ASSERT_EQ(job.messages.size(), 1) << c.name;
            EXPECT_TRUE(job.messages.at(0).startsWith(QString::fromUtf8(c.message))) << job.messages.at(0).toStdString();
            EXPECT_TRUE(job.messages.at(0).endsWith(QString::fromUtf8(c.reason))) << job.messages.at(0).toStdString();
        } else {
            EXPECT_TRUE(job.messages.isEmpty()) << c.name;
        }
        const std::vector<std::string> lines = JobLines(job.bytes);
        std::vector<std::string> copied;
        bool inFirst = false;
        int documents = 0;
        for (const std::string &l : lines) {
            if (l.rfind("%%BeginDocument: ", 0) == 0) {
                // Only the first document is collected, and only when the case's picture should be
                // there. After a refused picture the first document is the good one, whose lines
                // must not count as copied.
                inFirst = ++documents == 1 && c.copied.size() > 0;
                continue;
            }
            if (l == "%%EndDocument")
                inFirst = false;
            else if (inFirst)
                copied.push_back(l);
        }
        EXPECT_EQ(copied, c.copied) << c.name;
        EXPECT_EQ(documents, c.copied.empty() ? 1 : 2) << c.name; // the good box is always there
        EXPECT_EQ(lines.back(), "%%EOF") << c.name;
        // A byte-order mark in front of %! must be dropped, not passed on into the middle of the
        // job.
        EXPECT_FALSE(job.bytes.contains("\xEF\xBB\xBF")) << c.name;
    }
}

TEST(PsJob, TargetFailuresAreReported)
{
    QTemporaryDir dir;
    TSheet sheet;
    sheet.PrintFoot = true;
    struct Case
    {
        QString target;
        const char *message;
        bool opened;
        const char *reason;
    };
    // Opened tells the two failures apart: a missing folder fails before anything is written,
    // while /dev/full opens normally and then refuses the data as a full disk does.
    std::vector<Case> cases = {{dir.filePath("nicht/da/job.ps"), "Fehler beim Öffnen von ", false, ""}};
    if (QFile::exists("/dev/full"))
        cases.push_back({"/dev/full", "Fehler beim Schreiben von ", true, ": Kein Platz mehr auf dem Datenträger"});
    for (const Case &c : cases) {
        const Job job = RunJob(c.target, sheet, dir.path());
        EXPECT_FALSE(job.result.Complete());
        EXPECT_EQ(job.result.Opened, c.opened);
        // Compares the whole list, so a failure must be reported exactly once, however many writes
        // fail after the first.
        EXPECT_EQ(job.messages, QStringList{QString::fromUtf8(c.message) + c.target + QString::fromUtf8(c.reason)});
    }
}
