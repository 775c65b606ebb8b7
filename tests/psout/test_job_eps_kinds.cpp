// Binary, DOS and odd EPS files in the job: what Ghostscript draws of them,
// and what the job says of its own bytes.
#include "DosEpsFixture.h"
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "streams/ExtStreams.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace {

// Prints sheets with hex, binary, DOS, 8-bit, large and unusable EPS files, and checks the bytes
// of the job as well as the pixels Ghostscript draws. EpsBoxAt places a file on a sheet; Print
// writes the job and reads it back together with the result and the messages. The EpsKinds tests
// run once for a named file and once for a stream, and both must agree except where a stream has
// to write its header before it has seen all the data. The last test puts PostScript into names
// and checks that none of it is executed.
const double PtPerCm = 28.35;

// An 8 by 8 RGB picture whose samples hold every byte a line reader would
// change: NUL, CR, LF, FF, other control bytes and bytes above 127.
QByteArray Samples()
{
    QByteArray s;
    // Makes 8 rows of 24 bytes, 192 in all. The mask wraps the values: i = 7 gives 259 + 13 = 272,
    // stored as 16.
    for (int i = 0; i < 8 * 8 * 3; ++i)
        s.append(static_cast<char>((i * 37 + (i % 5 == 0 ? 0 : 13)) & 0xFF));
    // The bytes most easily lost come first. CR and LF stand side by side, so folding them into
    // one line end would shift every later sample.
    s[0] = '\0';
    s[1] = '\r';
    s[2] = '\n';
    s[3] = '\f';
    // Ctrl-D, which ends the job on a serial PostScript connection.
    s[4] = '\x04';
    return s;
}

// Both variants draw the same picture over 56 by 56 points, 7 points to a sample. The 24 byte
// string takes one row of 8 pixels with 3 colours, and the pop drops the flag that the read
// operator leaves on top of it.
QByteArray PictureEps(bool binary)
{
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 56 56\n56 56 scale\n"
                     "8 8 8 [8 0 0 8 0 0] {currentfile 24 string ";
    eps += binary ? "readstring" : "readhexstring";
    // The scanner takes a single white-space character after a token, here the newline. The
    // samples must follow at once: their leading NUL also counts as white space, but is then read
    // as data.
    eps += " pop} false 3 colorimage\n";
    // In hex the 192 bytes become 384 digits; readhexstring uses 48 of them for each row.
    eps += binary ? Samples() : Samples().toHex();
    eps += "\n%%EOF\n";
    return eps;
}

// x and y are in centimetres, and the size is 56 points turned into centimetres, which fits the
// pictures of PictureEps. Other files get the same box, but their tests do not look at pixels.
std::unique_ptr<TEPSBox> EpsBoxAt(const QString &path, double x, double y)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = path;
    box->BoxTyp = btBoundingBox;
    box->Orig = {x, y};
    box->Size = {56 / PtPerCm, 56 / PtPerCm};
    return box;
}

// Into a named file (written beside itself, then renamed), or into a stream
// the writer cannot go back in, as standard output or a device.
enum TTargetKind { tkFile, tkStream };

struct Printed
{
    TJobResult result;
    QByteArray job;
    QStringList messages;
};

Printed Print(const TSheet &sheet, const QString &target, TTargetKind kind)
{
    Printed p;
    auto report = [&](const QString &m) { p.messages << m; };
    if (kind == tkFile) {
        p.result = PrintSheetJob(target, sheet, TJobSettings(), report);
    } else {
        // The stream lives only in this block, so it is destroyed before the job is read back
        // below.
        TWriteFileStream out(target, fmShareCompat, 65536);
        TJobSettings settings;
        settings.Created = QDateTime::currentDateTime();
        p.result = PrintSheetJob(out, sheet, settings, report);
    }
    QFile f(target);
    // If the target cannot be opened the job stays empty, and the checks on its contents fail.
    if (f.open(QIODevice::ReadOnly))
        p.job = f.readAll();
    return p;
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray DocumentData(const QByteArray &job)
{
    const qsizetype at = job.indexOf("%%DocumentData: ");
    // The key is 16 characters long. With the key at 100 and the CR at 125, the value has 125 -
    // 100 - 16 = 9 characters, as in Clean7Bit. A job without this comment gives an empty value.
    return at < 0 ? QByteArray() : job.mid(at + 16, job.indexOf('\r', at) - at - 16).trimmed();
}

class EpsKinds : public ::testing::TestWithParam<TTargetKind> {};

TEST_P(EpsKinds, BinaryAsciiAndDosEpsDrawTheSamePixels)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString ascii = dir.filePath("hex.eps"), binary = dir.filePath("bin.eps"), dos = dir.filePath("dos.eps");
    ASSERT_TRUE(WriteBytes(ascii, PictureEps(false)));
    ASSERT_TRUE(WriteBytes(binary, PictureEps(true)));
    // The preview starts like a little-endian TIFF file. Its length is given as 8 because the
    // literal would otherwise end at its first NUL.
    ASSERT_TRUE(WriteBytes(dos, DosEpsBytes(PictureEps(true), QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(500, '\x01'))));

    // Filled by the hex file, which comes first; the binary and the DOS file are compared with it.
    TGsPage reference;
    for (const QString &eps : {ascii, binary, dos}) {
        TSheet sheet;
        sheet.QuerFormat = false;
        sheet.PrintFoot = false;
        sheet.EPSList.Add(eps, EpsBoxAt(eps, 3, 3));
        const QString target = dir.filePath("job.ps");
        const Printed p = Print(sheet, target, GetParam());
        ASSERT_TRUE(p.result.Complete()) << p.messages.join('\n').toStdString();
        EXPECT_EQ(DocumentData(p.job), eps == ascii ? "Clean7Bit" : "Binary") << eps.toStdString();
        EXPECT_FALSE(p.job.contains("\xC5\xD0\xD3\xC6")) << "the DOS header is not PostScript";
        EXPECT_FALSE(p.job.contains("II*")) << "nor is the preview";
        QString errors;
        const QList<TGsPage> pages = RenderPages(target, 72, &errors);
        ASSERT_EQ(pages.size(), 1) << errors.toStdString();
        // At 72 dpi a pixel is a point, and 3 cm * 28.35 is 85. Rows count from the top, so on a
        // page 839 pixels high the box starts at row 839 - 85 - 56 = 698.
        const TGsPage box = pages.first().Copy(85, pages.first().Height - 85 - 56, 56, 56);
        if (reference.IsNull())
            reference = box;
        else
            EXPECT_EQ(box, reference) << eps.toStdString();
    }
    // Not a blank: the picture has colours.
    EXPECT_NE(reference.Pixel(5, 5), reference.Pixel(50, 50));
}

TEST_P(EpsKinds, DocumentDataSaysWhatTheJobHolds)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.eps"), latin = dir.filePath("latin.eps");
    const QString large = dir.filePath("large.eps");
    ASSERT_TRUE(WriteBytes(plain, SquareEps(0, 0, 10, 10, Qt::red)));
    // The only bytes above 127 are in a comment; they draw nothing but still make the job 8-bit.
    ASSERT_TRUE(WriteBytes(latin, "%!PS\n%%BoundingBox: 0 0 10 10\n% Gr\xF6\xDF" "e\n"));
    // Too large to be read before a stream's header: a stream cannot know it.
    const QByteArray comments = QByteArray("%").append(QByteArray(99, 'x')).append('\n').repeated(1000);
    // Adds 1000 comment lines of 101 bytes, 101,000 in all, without changing the drawing or
    // leaving 7-bit.
    ASSERT_TRUE(WriteBytes(large, SquareEps(0, 0, 10, 10, Qt::red) + comments));
    struct Case
    {
        const char *name;
        QString eps, text;
        // The expected value for each kind of target. They differ only for the large file: a named
        // file can still say Clean7Bit, while the stream says Binary, which promises nothing about
        // bytes it has not read.
        const char *file, *stream;
    } cases[] = {{"7-bit", plain, QStringLiteral("Text"), "Clean7Bit", "Clean7Bit"},
                 {"umlaut in a text", plain, QStringLiteral("Größe"), "Clean8Bit", "Clean8Bit"},
                 {"8-bit EPS", latin, QStringLiteral("Text"), "Clean8Bit", "Clean8Bit"},
                 {"large 7-bit EPS", large, QStringLiteral("Text"), "Clean7Bit", "Binary"}};
    for (const Case &c : cases) {
        // A text, the file, and a small file after it: in a stream, what was
        // read before the header goes into its own box, the rest is read there.
        TSheet sheet;
        sheet.PrintFoot = false;
        auto text = std::make_unique<TEPSBox>(TFPoint{1, 1});
        text->BoxTyp = btText;
        text->PSBoxName = c.text;
        sheet.EPSList.Add(QString(), std::move(text));
        sheet.EPSList.Add(c.eps, EpsBoxAt(c.eps, 1, 1));
        sheet.EPSList.Add(plain, EpsBoxAt(plain, 5, 1));
        const Printed p = Print(sheet, dir.filePath("job.ps"), GetParam());
        EXPECT_EQ(DocumentData(p.job), GetParam() == tkFile ? c.file : c.stream) << c.name;
        const qsizetype first = p.job.indexOf("\r\n%%BeginDocument: " + QFile::encodeName(c.eps) + "\r\n");
        // The search starts past the first match because in two of the cases c.eps is plain
        // itself, and the same line would be found again.
        const qsizetype second = p.job.indexOf("\r\n%%BeginDocument: " + QFile::encodeName(plain) + "\r\n", first + 1);
        ASSERT_GE(first, 0) << c.name;
        ASSERT_GT(second, first) << c.name;
        // first points at the line end before the comment, so first + 2 is where the comment
        // starts, and two bytes past its own line end the document must begin. Finding the whole
        // file there shows that it was copied unchanged, with nothing put in between.
        EXPECT_EQ(p.job.indexOf(ReadBytes(c.eps), first), p.job.indexOf("\r\n", first + 2) + 2) << c.name;
        EXPECT_EQ(p.job.indexOf(ReadBytes(plain), second), p.job.indexOf("\r\n", second + 2) + 2) << c.name;
    }
}

TEST_P(EpsKinds, UnprintableFilesAreLeftOutWithAMessage)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("gut.eps"), damaged = dir.filePath("kaputt.eps"), fifo = dir.filePath("fifo.eps");
    ASSERT_TRUE(WriteBytes(good, SquareEps(0, 0, 10, 10, Qt::red)));
    ASSERT_TRUE(WriteBytes(damaged, DosEpsBytes(SquareEps(0, 0, 10, 10, Qt::red), "", 30, 1 << 20)));
    // Opening a FIFO for reading waits for a writer, and there is none here. Code that opened it
    // like a plain file would hang instead of reporting it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case
    {
        QString file;
        const char *message;
    } cases[] = {{damaged, "Beschädigte DOS-EPS-Datei: "}, {fifo, "Keine EPS-Datei: "}};
    for (const Case &c : cases) {
        TSheet sheet;
        sheet.EPSList.Add(c.file, EpsBoxAt(c.file, 1, 1));
        // The good file comes second, so the job has to go on after the one left out.
        sheet.EPSList.Add(good, EpsBoxAt(good, 5, 5));
        const Printed p = Print(sheet, dir.filePath("job.ps"), GetParam());
        EXPECT_EQ(p.result.MissingEps, 1);
        ASSERT_EQ(p.messages.size(), 1) << c.file.toStdString();
        EXPECT_TRUE(p.messages.at(0).startsWith(QString::fromUtf8(c.message))) << p.messages.at(0).toStdString();
        // Only the good file has a document in the job; the other leaves no opened section behind.
        EXPECT_EQ(p.job.count("%%BeginDocument: "), 1);
        EXPECT_TRUE(p.job.endsWith("%%EOF\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, EpsKinds, ::testing::Values(tkFile, tkStream),
                         [](const ::testing::TestParamInfo<TTargetKind> &info) {
                             return std::string(info.param == tkFile ? "File" : "Stream");
                         });

TEST(JobNames, NoNameCanAddPostScript)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    // A line break would end the comment that holds the name, and the rest would run as
    // PostScript.
    const QString evil = dir.filePath("a\r\n(Eingeschleust) print\n%%EOF\n.eps");
    ASSERT_TRUE(WriteBytes(evil, SquareEps(0, 0, 10, 10, Qt::red)));
    TSheet sheet;
    sheet.EPSList.Add(evil, EpsBoxAt(evil, 1, 1));
    sheet.PrintFoot = true;
    // The foot line is shown as a PostScript string, where a bare parenthesis could end the string
    // early.
    sheet.FootBox.PSBoxName = QStringLiteral("blatt\n(Fuss) print\n.mzb");
    TJobSettings settings;
    settings.Title = QStringLiteral("t\r\n(Titel) print\r\n");
    const QString job = dir.filePath("job.ps");
    ASSERT_TRUE(PrintSheetJob(job, sheet, settings, TJobReporter()).Complete());
    // The nullpage device draws nothing, so words that injected code prints would appear in
    // run.Out.
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=nullpage"), job});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    for (const char *injected : {"Eingeschleust", "Fuss", "Titel"})
        EXPECT_FALSE(run.Out.contains(injected)) << injected;
    QFile f(job);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("%%Title: t?" "?(Titel) print?" "?\r\n"));
    EXPECT_TRUE(text.contains("/a?" "?(Eingeschleust) print?%%EOF?.eps\r\n"));
    // Inside a string the parentheses are escaped as well; in the comments above they may stay as
    // they are.
    EXPECT_TRUE(text.contains("(blatt?\\(Fuss\\) print?.mzb) show\r\n"));
}

} // namespace
