/*
 * Checks how the size of an EPS picture is read from its file. ProbeEpsFile looks for the bounding
 * box in the leading comments, or in the trailer when they say (atend), and turns points into
 * centimetres. For a DOS EPS file ReadDosEpsHeader first finds the PostScript section inside it
 * and refuses sections that don't fit the file. The tests write small files into temporary
 * directories and compare the type, offset, size and message that come back. NextBoxNumber, which
 * takes single numbers off a line, is also tested alone.
 */
#include "util/PathUtils.h"
#include "sheet/EpsProbe.h"
#include "sheet/DosEpsHeader.h"
#include "DosEpsFixture.h"
#include <sys/stat.h>
#include <ostream>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Takes the length from the string, so zero bytes in binary headers are written too. The name is
// fixed: a second call for the same directory replaces the file.
QString Write(const QTemporaryDir &dir, const std::string &bytes)
{
    const QString path = dir.filePath("probe.eps");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Comment lines that carry no box, to push the real one down to a chosen line.
std::string Filler(int lines)
{
    std::string s;
    for (int i = 0; i < lines; ++i)
        s += "%%Comment\n";
    return s;
}

} // namespace

TEST(EpsProbe, BoundingBoxLines)
{
    // The size handed in before each probe. It comes back unchanged when no box is found.
    const TFPoint standard{10.0, 10.0};
    // One point in centimetres, at 28.35 points to the centimetre.
    const double u = 1.0 / 28.35;
    const double std283 = 284 * u; // 10 cm is 283.5 points: halves to even give 284
    struct Case
    {
        const char *name;
        std::string file;
        // A PostScript file without a box is still a success, though with a message. False is for
        // files that are no PostScript or are damaged.
        bool result;
        TBoxTyp typ;
        TFPoint offs, size;
        const char *messageStart; // nullptr: no message
    };
    const std::vector<Case> cases = {
        {"plain", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 57 85 340 368\n", true, btBoundingBox,
         {57 * u, 85 * u}, {283 * u, 283 * u}, nullptr},
        {"negative", "%!\r\n%%BoundingBox: -10 -20 100 200\r\n", true, btBoundingBox, {-10 * u, -20 * u},
         {110 * u, 220 * u}, nullptr},
        {"no blank after the colon", "%!\n%%BoundingBox:0 0 595 842\n", true, btBoundingBox, {0, 0},
         {595 * u, 842 * u}, nullptr},
        {"(atend) without trailer", "%!\n%%BoundingBox: (atend)\n", true, btBoundingBox, {0, 0}, {std283, std283},
         nullptr},
        {"(atend) from the trailer",
         "%!\n%%BoundingBox: (atend)\n%%EndComments\n%%BeginDocument: inner\n%%BoundingBox: 0 0 5 5\n"
         "%%EndDocument\n%%Trailer\n%%BoundingBox: 10 20 110 220\n%%EOF\n",
         true, btBoundingBox, {10 * u, 20 * u}, {100 * u, 200 * u}, nullptr},
        {"DOS EPS", DosEpsBytes("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 1 2 3 4\n", "II*\0TIFF").toStdString(), true,
         btBoundingBox, {u, 2 * u}, {2 * u, 2 * u}, nullptr},
        {"DOS EPS, (atend) in its section",
         DosEpsBytes("%!PS\n%%BoundingBox: (atend)\n%%Trailer\n%%BoundingBox: 1 2 3 4\n",
                     "%%BoundingBox: 9 9 99 99\n")
             .toStdString(),
         true, btBoundingBox, {u, 2 * u}, {2 * u, 2 * u}, nullptr},
        {"values beyond 4096 bytes", "%!\n%%BoundingBox:" + std::string(5000, ' ') + "1 2 3 4\n", true, btBoundingBox,
         {u, 2 * u}, {2 * u, 2 * u}, nullptr},
        {"comment line beyond any sane length", "%!\n%%BoundingBox: " + std::string(3 << 20, ' ') + "1 2 3 4\n",
         false, btDefault, {0, 0}, standard, "Beschädigte EPS-Datei: \n"},
        {"tabs make one token", "%!\n%%BoundingBox:\t1\t2\t3\t4\n", true, btBoundingBox, {0, 0},
         {std283, std283}, nullptr},
        {"bad third value", "%!\n%%BoundingBox: 10 20 x 120\n", true, btBoundingBox, {10 * u, 20 * u},
         {274 * u, 100 * u}, nullptr},
        {"on line 100", "%!\n" + Filler(98) + "%%BoundingBox: 1 2 3 4\n", true, btBoundingBox, {u, 2 * u},
         {2 * u, 2 * u}, nullptr},
        {"on line 101", "%!\n" + Filler(99) + "%%BoundingBox: 1 2 3 4\n", true, btDefault, {0, 0}, standard,
         "Keine Bounding Box in \n"},
        {"blank before the comment", "%!\n %%BoundingBox: 1 2 3 4\n", true, btDefault, {0, 0}, standard,
         "Keine Bounding Box in \n"},
        {"PDF", "%PDF-1.4\n%%BoundingBox: 1 2 3 4\n", false, btDefault, {0, 0}, standard, "Kein Postscript in \n"},
        {"DOS EPS header cut short", std::string("\xc5\xd0\xd3\xc6\x1e\0\0\0", 8) + "%!PS\n", false, btDefault,
         {0, 0}, standard, "Beschädigte DOS-EPS-Datei: "},
        {"empty file", "", false, btDefault, {0, 0}, standard, "Kein Postscript in \n"},
        {"corners in reverse order", "%!\n%%BoundingBox: 340 368 57 85\n", true, btBoundingBox, {57 * u, 85 * u},
         {283 * u, 283 * u}, nullptr},
        {"x reversed only", "%!\n%%BoundingBox: 100 0 10 50\n", true, btBoundingBox, {10 * u, 0}, {90 * u, 50 * u},
         nullptr},
        {"real numbers", "%!\n%%BoundingBox: 0.5 1.25 100.5 -20\n", true, btBoundingBox, {0.5 * u, -20 * u},
         {100 * u, 21.25 * u}, nullptr},
        {"no exponent or hexadecimal", "%!\n%%BoundingBox: 1e1 0x10 30 40\n", true, btBoundingBox, {0, 0},
         {30 * u, 40 * u}, nullptr},
        {"precise box after the whole one",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 461 346\n%%HiResBoundingBox: 0.000000 0.000000 460.800000 "
         "345.600000\n%%EndComments\n",
         true, btBoundingBox, {0, 0}, {460.8 * u, 345.6 * u}, nullptr},
        {"precise box before the whole one", "%!\n%%HiResBoundingBox: 10.5 20.25 99.5 99.75\n%%BoundingBox: 10 20 100 100\n",
         true, btBoundingBox, {10.5 * u, 20.25 * u}, {89 * u, 79.5 * u}, nullptr},
        {"precise box more than a point off", "%!\n%%BoundingBox: 0 0 100 100\n%%HiResBoundingBox: 0 0 98.5 100\n",
         true, btBoundingBox, {0, 0}, {100 * u, 100 * u}, nullptr},
        {"precise box after the comments end", "%!\n%%BoundingBox: 0 0 100 100\n%%EndComments\n"
                                               "%%HiResBoundingBox: 0 0 99.5 99.5\n",
         true, btBoundingBox, {0, 0}, {100 * u, 100 * u}, nullptr},
        {"precise box (atend)",
         "%!\n%%BoundingBox: (atend)\n%%HiResBoundingBox: (atend)\n%%EndComments\n%%Trailer\n"
         "%%BoundingBox: 0 0 50 60\n%%HiResBoundingBox: 0 0 49.5 59.5\n%%EOF\n",
         true, btBoundingBox, {0, 0}, {49.5 * u, 59.5 * u}, nullptr},
        {"byte-order mark before %!", "\xEF\xBB\xBF%!PS\r\n%%BoundingBox: 1 2 3 4\r\n", true, btBoundingBox,
         {u, 2 * u}, {2 * u, 2 * u}, nullptr},
        {"huge line without end", "%!" + std::string(3 << 20, 'x'), true, btDefault, {0, 0}, standard,
         "Keine Bounding Box in \n"},
    };
    for (const Case &c : cases) {
        // A fresh directory for each case, removed with its file at the end of the round.
        QTemporaryDir dir;
        const QString path = Write(dir, c.file);
        // These are the values a caller would pass in; where no box is found they must come back
        // as they are.
        TBoxTyp typ = btDefault;
        TFPoint offs{0, 0};
        TFPoint size = standard;
        QString message;
        EXPECT_EQ(ProbeEpsFile(path, typ, offs, size, message), c.result) << c.name;
        EXPECT_EQ(typ, c.typ) << c.name;
        EXPECT_NEAR(offs.X, c.offs.X, 1e-12) << c.name;
        EXPECT_NEAR(offs.Y, c.offs.Y, 1e-12) << c.name;
        EXPECT_NEAR(size.X, c.size.X, 1e-12) << c.name;
        EXPECT_NEAR(size.Y, c.size.Y, 1e-12) << c.name;
        if (c.messageStart) {
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.messageStart))) << c.name;
            // Messages name the file by its shortened path, so the test shortens it the same way.
            EXPECT_TRUE(message.contains(ShortenPath(path, 40))) << c.name;
        } else {
            EXPECT_TRUE(message.isEmpty()) << c.name << ": " << message.toStdString();
        }
    }
}

TEST(EpsProbe, WorkedExampleInCentimetres)
{
    QTemporaryDir dir;
    TBoxTyp typ = btDefault;
    TFPoint offs, size{10, 10};
    QString message;
    // In points the box is 283 wide and high: 340 - 57 and 368 - 85. Divided by 28.35 that is
    // 9.9824 cm, and the corner 57, 85 becomes 2.0106 and 2.9982.
    ASSERT_TRUE(ProbeEpsFile(Write(dir, "%!PS\n%%BoundingBox: 57 85 340 368\n"), typ, offs, size, message));
    EXPECT_NEAR(offs.X, 2.0106, 5e-5);
    EXPECT_NEAR(offs.Y, 2.9982, 5e-5);
    EXPECT_NEAR(size.X, 9.9824, 5e-5);
    EXPECT_NEAR(size.Y, 9.9824, 5e-5);
}

TEST(EpsProbe, UnopenableFiles)
{
    QTemporaryDir dir;
    const QString unreadable = Write(dir, "%!\n%%BoundingBox: 1 2 3 4\n");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Permissions don't stop root from reading, so the test tries to open the file and leaves this
    // case out when that works.
    const bool runAsRoot = QFile(unreadable).open(QIODevice::ReadOnly);
    // A directory exists but can't be read as a file, and gets the same message as a missing one.
    std::vector<QString> paths = {dir.filePath("missing.eps"), dir.path()};
    if (!runAsRoot)
        paths.push_back(unreadable);
    for (const QString &path : paths) {
        // Deliberately not the usual starting values, so that a probe resetting them on failure
        // would be noticed.
        TBoxTyp typ = btText;
        TFPoint offs{1, 2}, size{3, 4};
        QString message;
        EXPECT_FALSE(ProbeEpsFile(path, typ, offs, size, message)) << path.toStdString();
        EXPECT_EQ(message, EpsNotFoundMessage(path));
        EXPECT_TRUE(message.startsWith("EPS-Datei: \n") && message.endsWith("\n nicht gefunden!"));
        EXPECT_EQ(typ, btText);
        EXPECT_EQ(size, (TFPoint{3, 4}));
    }
}

// NextBoxNumber takes the first token off the line, with the blanks around it, and returns it as a
// whole number, or the given default when it is none. The token is used up either way, so one bad
// value doesn't shift those after it.
TEST(EpsProbe, NextBoxNumberTokens)
{
    struct Case
    {
        const char *line;
        int value;
        const char *rest;
    };
    // 2147483648 is one more than an int holds and gives the default, while -2147483648 just fits.
    // That value is written as a subtraction because its digits without the sign don't fit an int.
    const std::vector<Case> cases = {
        {"  12 34", 12, "34"}, {"-7", -7, ""}, {"+5 x", 5, "x"},       {"", 99, ""},
        {"   ", 99, ""},       {"1.5 2", 99, "2"}, {"- 3", 99, "3"},   {"2147483648", 99, ""},
        {"-2147483648", -2147483647 - 1, ""},
    };
    for (const Case &c : cases) {
        // The call shortens the line in place, so each case needs an array of its own.
        QByteArray line(c.line);
        EXPECT_EQ(NextBoxNumber(line, 99), c.value) << c.line;
        EXPECT_EQ(line, QByteArray(c.rest)) << c.line;
    }
}

namespace {

// A file can be recognised as DOS EPS and still be refused: isDos is then true and result false.
struct DosHeaderCase
{
    const char *name;
    QByteArray bytes;
    bool result, isDos;
    const char *message;
};
void PrintTo(const DosHeaderCase &c, std::ostream *os) { *os << c.name; }

// Also the measure for PsLength below, so its text can change without adjusting the numbers.
const QByteArray SmallEps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n0 0 10 10 rectfill\n");

class DosHeader : public ::testing::TestWithParam<DosHeaderCase> {};

TEST_P(DosHeader, SectionsReadOrRefused)
{
    QTemporaryDir dir;
    const QString path = Write(dir, GetParam().bytes.toStdString());
    TDosEpsHeader h;
    QString message;
    EXPECT_EQ(ReadDosEpsHeader(path, h, message), GetParam().result);
    EXPECT_EQ(h.IsDos, GetParam().isDos);
    const QString want = QString::fromUtf8(GetParam().message);
    // Only the beginning is compared, because the wording that matters comes before the details of
    // the file.
    EXPECT_EQ(message.left(want.size()).toStdString(), want.toStdString());
    if (GetParam().result && h.IsDos) {
        // The header takes 30 bytes and the PostScript follows directly; the 5 is the length of
        // "TIFF!". A plain EPS file has no sections to check.
        EXPECT_EQ(h.PsOffset, 30);
        EXPECT_EQ(h.PsLength, SmallEps.size());
        EXPECT_EQ(h.TiffLength, 5);
    }
}

// The refused files each break one rule: a section longer than the file, a start at byte 4 within
// the 30 header bytes, a section of length 0, and a header that ends after 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, DosHeader,
    ::testing::Values(DosHeaderCase{"PlainEps", SmallEps, true, false, ""},
                      DosHeaderCase{"SoundDosEps", DosEpsBytes(SmallEps, "TIFF!"), true, true, ""},
                      DosHeaderCase{"PostScriptPastTheEnd", DosEpsBytes(SmallEps, "TIFF!", 30, 100000), false, true,
                                    "Beschädigte DOS-EPS-Datei: "},
                      DosHeaderCase{"OffsetInsideTheHeader", DosEpsBytes(SmallEps, "", 4), false, true,
                                    "Beschädigte DOS-EPS-Datei: "},
                      DosHeaderCase{"EmptyPostScript", DosEpsBytes(SmallEps, "", 30, 0), false, true,
                                    "Beschädigte DOS-EPS-Datei: "},
                      DosHeaderCase{"TruncatedHeader", QByteArray("\xC5\xD0\xD3\xC6\x1e\0\0", 7), false, true,
                                    "Beschädigte DOS-EPS-Datei: "}),
    [](const ::testing::TestParamInfo<DosHeaderCase> &info) { return std::string(info.param.name); });

// Opening a FIFO for reading normally waits until someone writes, and /dev/zero never ends. Both
// have to be refused by their kind, before any reading; otherwise the test would hang rather than
// fail.
TEST(DosHeader, FifoAndDeviceAreNoEpsFiles)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.eps");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/zero")}) {
        TDosEpsHeader h;
        QString message;
        EXPECT_FALSE(ReadDosEpsHeader(path, h, message)) << path.toStdString();
        EXPECT_TRUE(message.startsWith("Keine EPS-Datei: ")) << message.toStdString();
        // The probe refuses it the same way instead of waiting for a writer.
        TBoxTyp typ = btDefault;
        TFPoint offs, size{1, 1};
        // Cleared so that the check below sees the probe's own message and not the one left by the
        // header reader.
        message.clear();
        EXPECT_FALSE(ProbeEpsFile(path, typ, offs, size, message)) << path.toStdString();
        EXPECT_TRUE(message.startsWith("Keine EPS-Datei: ")) << message.toStdString();
    }
}

} // namespace
