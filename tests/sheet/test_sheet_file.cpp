/*
 * Checks that sheets survive the way to their file and back, and that damaged files do no harm to
 * the sheet in hand. Tests either save a sheet with SaveSheet and read it again, or write the
 * file's text by hand and compare what is loaded. LoadSheet takes what it can and falls back to
 * defaults, LoadCheckedSheet refuses a damaged file with a message, and SheetFileProblem gives
 * that message without loading. Defaults come partly from the sheet and context passed in, so what
 * these hold before a load is part of a test's input.
 */
#include "sheet/SheetFile.h"
#include "sheet/Sheet.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Stand-in for the plot engine: 0.1 cm per character, the height from the size.
TFPoint FakeMeasure(const QString &text, const TPSFont &font)
{
    // Depends on nothing but the length and the font size, so tests can work out a measured size:
    // a text of 8 characters is 0.8 wide, and size 18 gives a height of about 0.635.
    return TFPoint{0.1 * text.size(), font.PSSize / 28.35};
}

// The size given here replaces the 10 by 10 of the constructor; scale, rotation and font keep what
// the constructor set, and a test that needs others changes them afterwards.
std::unique_ptr<TEPSBox> Box(const QString &name, TBoxTyp typ, TFPoint orig, TFPoint offs, TFPoint size)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = name;
    box->BoxTyp = typ;
    box->Orig = orig;
    box->Offs = offs;
    box->Size = size;
    return box;
}

// Tests that need something in the sheet before loading create this themselves instead of calling
// Load.
struct Loaded
{
    TSheet sheet;
    TSheetFileContext context;
};

// Loads into a fresh sheet. The context font gets type 2 and size 14, so a font that comes from
// the context can be told from one read from the file or left at its default.
std::unique_ptr<Loaded> Load(const QString &path)
{
    auto l = std::make_unique<Loaded>();
    l->context.TextFont.PSFontTyp = 2;
    l->context.TextFont.PSSize = 14;
    LoadSheet(path, l->sheet, l->context, FakeMeasure);
    return l;
}

class LocaleGuard
{
public:
    // FOld is initialised before the body runs and so still holds the previous default locale. The
    // guard has to go out of scope before the file is read back, or reading would run under the
    // writing locale as well.
    explicit LocaleGuard(const QLocale &l) : FOld(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(FOld); }

private:
    QLocale FOld;
};

} // namespace

TEST(SheetFile, RoundTripKeepsBoxesAndTexts)
{
    // Each locale writes its own file, but both are read under the locale of the test program, so
    // a decimal comma must be understood there too.
    for (const QLocale &writeLocale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("blatt.mzb");
        TSheet sheet;
        sheet.SetPaperFormat(piA3);
        sheet.QuerFormat = false;
        sheet.PrintFoot = true;
        sheet.FootBox.Orig = {3.25, 1.5};
        sheet.Raster = 5;
        // Blanks at both ends, quotes around the whole text and letters beyond ASCII are what an
        // INI reader easily strips or garbles; the names must come back unchanged.
        const QStringList texts = {QStringLiteral("  Rand  "), QStringLiteral("\"zitiert\""), QStringLiteral("Maß (ä)")};
        sheet.EPSList.Add("/x/kurve.eps", Box("/x/kurve.eps", btBoundingBox, {3.04, 4.56}, {2.01, 2.99}, {9.98, 9.97}));
        // Font type, size and X position depend on i, so boxes that changed places or took each
        // other's keys would show.
        for (int i = 0; i < texts.size(); ++i) {
            auto t = Box(texts[i], btText, {1.0 + i, 15.0}, {0, 0}, {1, 1});
            t->BFont.PSFontTyp = static_cast<uint16_t>(i);
            t->BFont.PSStyle = 3;
            t->BFont.PSSize = static_cast<uint16_t>(20 + i);
            t->BFont.PSColor = 0x0000FF;
            sheet.EPSList.Add(texts[i], std::move(t));
        }
        sheet.EPSList.Add("/x/plain.eps", Box("/x/plain.eps", btDefault, {1, 1}, {0, 0}, {5, 5}));
        TSheetFileContext context;
        context.PrtPfad = QStringLiteral("/tmp/aus gabe");
        // Set by hand so that the check after saving proves SaveSheet cleared it.
        sheet.chg = true;
        QString error;
        {
            LocaleGuard guard(writeLocale);
            ASSERT_TRUE(SaveSheet(path, sheet, context, error)) << error.toStdString();
        }
        EXPECT_FALSE(sheet.chg);
        EXPECT_EQ(sheet.BName, path);
        const QByteArray text = ReadFile(path);
        // Lengths are written with four decimals and the decimal sign of the default locale, so
        // 3.04 becomes 3.0400 or 3,0400.
        EXPECT_TRUE(text.contains(writeLocale == QLocale::c() ? "XOrigin=3.0400" : "XOrigin=3,0400")) << text.toStdString();

        const auto l = Load(path); // read under the C locale
        const TSheet &s = l->sheet;
        EXPECT_EQ(s.PaperFormat, piA3);
        EXPECT_FALSE(s.QuerFormat);
        EXPECT_TRUE(s.PrintFoot);
        EXPECT_DOUBLE_EQ(s.FootBox.Orig.X, 3.25);
        EXPECT_DOUBLE_EQ(s.FootBox.Orig.Y, 1.5);
        EXPECT_EQ(s.Raster, 5);
        EXPECT_EQ(l->context.PrtPfad, QStringLiteral("/tmp/aus gabe"));
        ASSERT_EQ(s.EPSList.Count(), 5);
        const TEPSBox &eps = *s.EPSList.Boxes(0);
        EXPECT_EQ(eps.PSBoxName, QStringLiteral("/x/kurve.eps"));
        EXPECT_EQ(eps.BoxTyp, btBoundingBox);
        // To a micrometre: a picture stays where it was placed.
        EXPECT_DOUBLE_EQ(eps.Orig.X, 3.04);
        EXPECT_DOUBLE_EQ(eps.Orig.Y, 4.56);
        EXPECT_DOUBLE_EQ(eps.Offs.X, 2.01);
        EXPECT_DOUBLE_EQ(eps.Size.X, 9.98);
        // The context font of type 2 and size 14 must not get into such a box either.
        EXPECT_EQ(eps.BFont, TPSFont{}); // no font keys for EPS boxes with a bounding box
        for (int i = 0; i < texts.size(); ++i) {
            // Box 0 is the picture, so text i sits at i + 1 and the btDefault box comes last at 4.
            const TEPSBox &t = *s.EPSList.Boxes(i + 1);
            EXPECT_EQ(t.PSBoxName, texts[i]);
            EXPECT_EQ(s.EPSList.Keys(i + 1), texts[i]);
            EXPECT_EQ(t.BoxTyp, btText);
            EXPECT_EQ(t.BFont.PSFontTyp, i);
            EXPECT_EQ(t.BFont.PSStyle, 3);
            EXPECT_EQ(t.BFont.PSSize, 20 + i);
            EXPECT_EQ(t.BFont.PSColor, 0x0000FFu);
            // The size saved was 1 by 1; the first text has 8 characters with its blanks and comes
            // back 0.8 wide.
            EXPECT_DOUBLE_EQ(t.Size.X, 0.1 * texts[i].size()); // measured again
        }
        const TEPSBox &plain = *s.EPSList.Boxes(4);
        EXPECT_EQ(plain.BoxTyp, btDefault);
        EXPECT_EQ(plain.BFont.PSFontTyp, 1); // written for btDefault as well
        // A btDefault box is measured like a text: its name has 12 characters, which gives 1.2 and
        // not the 5 it was saved with.
        EXPECT_DOUBLE_EQ(plain.Size.X, 0.1 * plain.PSBoxName.size());
        EXPECT_FALSE(s.chg);
    }
}

TEST(SheetFile, ExampleFileReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("beispiel.mzb");
    WriteFile(path, "[Global]\r\nCount=2\r\nLandscape=1\r\nPaperSize=1\r\nPaperHeight=29.6\r\nPaperWidth=21.0\r\n"
                    "FootLine=1\r\nFootPosition=2.00|0.50\r\nGridWidth=2\r\nPrintDir=\r\n[Frame01]\r\n"
                    "Name=C:\\Daten\\EPS\\kurve.eps\r\nBBox=1\r\nXOrigin=3.0\r\nYOrigin=4.5\r\nXOffset=2.0\r\n"
                    "YOffset=3.0\r\nXSize=10.0\r\nYSize=10.0\r\n[Frame02]\r\nName=Messung 7\r\nBBox=2\r\n"
                    "XOrigin=3.0\r\nYOrigin=15.0\r\nXOffset=0.0\r\nYOffset=0.0\r\nXSize=3.4\r\nYSize=0.7\r\n"
                    "FontType=1\r\nFontSize=18\r\nFontStyle=0\r\nFontColor=0\r\n");
    const auto l = Load(path);
    EXPECT_TRUE(l->sheet.QuerFormat);
    EXPECT_EQ(l->sheet.PaperFormat, piA4);
    // Landscape is only a flag here: width and height stay as the file names them and are not
    // swapped.
    EXPECT_EQ(l->sheet.PapSize, (TFPoint{21.0, 29.6}));
    ASSERT_EQ(l->sheet.EPSList.Count(), 2);
    // A name relative by this system's rules is a name in the sheet's folder.
    EXPECT_EQ(l->sheet.EPSList.Boxes(0)->PSBoxName, dir.filePath(QStringLiteral("C:\\Daten\\EPS\\kurve.eps")));
    EXPECT_EQ(l->sheet.EPSList.Boxes(0)->Offs, (TFPoint{2.0, 3.0}));
    EXPECT_EQ(l->sheet.EPSList.Boxes(1)->Orig, (TFPoint{3.0, 15.0}));
    // Measured from font size 18, about 0.635, in place of the 0.7 in the file.
    EXPECT_DOUBLE_EQ(l->sheet.EPSList.Boxes(1)->Size.Y, 18 / 28.35);
}

TEST(SheetFile, CountAndSections)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QStringList names;
    };
    // Frame02 has no name and gives no box, so c from Frame03 becomes the second box: a position
    // in the list is not a section number. Frame3 is not another spelling of Frame03 and must not
    // be read.
    const QByteArray frames = "[Frame01]\nName=a\n[Frame02]\nBBox=1\n[Frame03]\nName=c\n[Frame3]\nName=x\n";
    // LoadSheet takes Count as an upper limit: 1 stops after the first section, a huge value ends
    // with the sections that exist, and a negative or missing one gives no boxes. Bytes that are
    // no valid UTF-8 are read as Latin-1, so f6 and df become ö and ß. That literal is split
    // before the e, which would otherwise belong to the hex escape, and the garbage needs its
    // explicit length of 14 because it begins with a zero byte.
    const std::vector<Case> cases = {
        {"one section without a name", "[Global]\nCount=3\n" + frames, {"a", "c"}},
        {"count below the sections", "[Global]\nCount=1\n" + frames, {"a"}},
        {"negative count", "[Global]\nCount=-5\n" + frames, {}},
        {"huge count", "[Global]\nCount=2147483647\n" + frames, {"a", "c"}},
        {"no count", frames, {}},
        {"duplicate sections", "[Global]\nCount=2\n[Frame01]\nName=a\n[Frame02]\nName=b\n[Frame01]\nXOrigin=1\n",
         {"a", "b"}},
        {"byte-order mark and CRLF", "\xef\xbb\xbf[Global]\r\nCount=1\r\n[Frame01]\r\nName=bom\r\n", {"bom"}},
        {"invalid UTF-8", "[Global]\nCount=1\n[Frame01]\nName=Gr\xf6\xdf" "e\n", {QStringLiteral("Größe")}},
        {"garbage", QByteArray("\x00\xff\xfe[[[\n=\n\x01\x02]]\n", 14) + "[Global\nCount=abc\n", {}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.mzb");
        WriteFile(path, c.file);
        const auto l = Load(path);
        QStringList got;
        // Takes the sheet's folder off names that were completed with it; a name that is still
        // relative passes unchanged.
        for (int i = 0; i < l->sheet.EPSList.Count(); ++i)
            got << QDir(dir.path()).relativeFilePath(l->sheet.EPSList.Boxes(i)->PSBoxName);
        EXPECT_EQ(got, c.names) << c.name;
    }
}

// Section names and keys as a hand or another program may spell them: letter
// case and blanks aside, a box section is "Frame" and its number with two
// digits at least and a leading zero only in two.
TEST(SheetFile, SpellingsOfSectionsAndKeys)
{
    struct Case
    {
        const char *name;
        QByteArray frames;
        QStringList names;
        // 0.0 is also the default, so it is expected wherever XOrigin is missing or misspelt.
        double x; // of the first box
    };
    // Sections of the same name are read as one, and the later key wins: XOrigin=1 followed by
    // xorigin=3 in a second Frame01 gives 3. Boxes are ordered by section number and not by their
    // place in the file. 2147483648 is one more than a 32-bit int holds and must not wrap round to
    // another number.
    const std::vector<Case> cases = {
        {"letter case of sections", "[frame01]\nName=a\n[FRAME02]\nName=b\n", {"a", "b"}, 0.0},
        {"blanks around the name", "[ Frame01 ]\nName=a\n", {"a"}, 0.0},
        {"one digit", "[Frame1]\nName=a\n[Frame02]\nName=b\n", {"b"}, 0.0},
        {"leading zero beyond two digits", "[Frame001]\nName=a\n[Frame010]\nName=b\n[Frame10]\nName=c\n", {"c"}, 0.0},
        {"zero", "[Frame00]\nName=a\n", {}, 0.0},
        {"beyond int", "[Frame2147483648]\nName=a\n[Frame99999999999]\nName=b\n", {}, 0.0},
        {"letter case of keys", "[Frame01]\nNAME=a\nxorigin=2.5\n", {"a"}, 2.5},
        {"blanks around keys", "[Frame01]\n Name = a\n XOrigin =1.5\n", {"a"}, 1.5},
        {"the last key counts", "[Frame01]\nName=a\nXOrigin=1\nXORIGIN=2\n", {"a"}, 2.0},
        {"across repeated sections", "[Frame01]\nXOrigin=1\nName=a\n[frame01]\nxorigin=3\n", {"a"}, 3.0},
        {"a key like a known one", "[Frame01]\nName=a\nXOrigins=4\nXOrigi=5\nYOrigin=6\n", {"a"}, 0.0},
        {"sections out of order", "[Frame02]\nName=b\n[Frame01]\nName=a\nXOrigin=7\n", {"a", "b"}, 7.0},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.mzb");
        // With the largest int as Count, the limit plays no part and the spelling alone decides
        // which sections are read.
        WriteFile(path, "[Global]\nCount=2147483647\n" + c.frames);
        const auto l = Load(path);
        QStringList got;
        for (int i = 0; i < l->sheet.EPSList.Count(); ++i)
            got << QDir(dir.path()).relativeFilePath(l->sheet.EPSList.Boxes(i)->PSBoxName);
        EXPECT_EQ(got, c.names) << c.name;
        // Some cases expect no box at all, and then there is no first one to look at.
        if (!got.isEmpty()) {
            EXPECT_EQ(l->sheet.EPSList.Boxes(0)->Orig.X, c.x) << c.name;
        }
    }
}

// A file that would load as less than it holds is refused with its reason,
// and the sheet in hand stays as it was.
TEST(SheetFile, RefusedFileLeavesTheSheetAsItWas)
{
    struct Case
    {
        const char *name;
        QByteArray file;    // null: the sheet file is a link to /proc/self/mem
        const char *reason; // the message before the file name; nullptr: it loads
    };
    const QByteArray frame = "[Frame01]\nName=a\n";
    // A bad or missing Count is refused only if there are box sections that would be lost with it;
    // without them the file loads. Count=0 beside a section is valid, as SaveSheet leaves just
    // that behind when a sheet has been emptied. 4294967296 is 2 to the power of 32 and would turn
    // into 0 if it were cut to 32 bits, so the file would pass for an empty sheet.
    const std::vector<Case> cases = {
        {"read error", QByteArray(), "Fehler beim Lesen von "},
        {"negative count", "[Global]\nCount=-1\n" + frame, "Blattdatei beschädigt, die Anzahl der Rahmen (Count=-1) ist ungültig: "},
        {"count beyond an integer", "[Global]\nCount=4294967296\n" + frame,
         "Blattdatei beschädigt, die Anzahl der Rahmen (Count=4294967296) ist ungültig: "},
        {"count no number", "[Global]\nCount=eins\n" + frame, "Blattdatei beschädigt, die Anzahl der Rahmen (Count=eins) ist ungültig: "},
        {"no count", "[Global]\nPaperSize=1\n" + frame, "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: "},
        {"no global", frame, "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: "},
        {"no sheet data", "%!PS-Adobe-3.0\n", "Keine Blattdaten in "},
        {"count zero", "[Global]\nCount=0\n" + frame, nullptr},
        {"bad count without boxes", "[Global]\nCount=-1\nPaperSize=1\n", nullptr},
        {"empty file", "", nullptr},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.mzb");
        // Null and empty differ here: the case with an empty file holds an empty array that is not
        // null and is written normally. On Linux the linked file can be opened, but reading from
        // its start fails, which gives a read error without special rights.
        if (c.file.isNull())
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path));
        else
            WriteFile(path, c.file);
        Loaded l;
        // Name, box and change flag all differ from what a load would leave, so even a partly
        // loaded file would be noticed.
        l.sheet.BName = QStringLiteral("alt.mzb");
        l.sheet.EPSList.Add(QStringLiteral("bleibt"), Box(QStringLiteral("bleibt"), btText, {1, 1}, {0, 0}, {1, 1}));
        l.sheet.chg = true;
        const QString problem = LoadCheckedSheet(path, l.sheet, l.context, FakeMeasure);
        // Both functions must report the same text, whether the file is refused or accepted.
        EXPECT_EQ(SheetFileProblem(path), problem) << c.name;
        if (!c.reason) {
            EXPECT_EQ(problem, QString()) << c.name;
            EXPECT_EQ(l.sheet.BName, path) << c.name;
            EXPECT_FALSE(l.sheet.chg) << c.name;
            continue;
        }
        // For the read error only the start of the message is compared; the next check asks for
        // the path anywhere in it.
        EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.reason) + (c.file.isNull() ? QString() : path)))
            << c.name << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(path)) << c.name;
        EXPECT_EQ(l.sheet.BName, "alt.mzb") << c.name;
        ASSERT_EQ(l.sheet.EPSList.Count(), 1) << c.name;
        EXPECT_EQ(l.sheet.EPSList.Boxes(0)->PSBoxName, "bleibt") << c.name;
        EXPECT_TRUE(l.sheet.chg) << c.name;
    }
}

TEST(SheetFile, SavingRewritesOnlyItsSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    TSheet sheet;
    TSheetFileContext context;
    QString error;
    for (int i = 1; i <= 6; ++i)
        sheet.EPSList.Add(QString::number(i), Box(QStringLiteral("/e/%1.eps").arg(i), btBoundingBox, {}, {}, {1, 1}));
    ASSERT_TRUE(SaveSheet(path, sheet, context, error));
    // Deletes from the end so that the second index still fits: positions 5 and 4 are the sixth
    // and the fifth box.
    sheet.EPSList.Delete(5);
    sheet.EPSList.Delete(4);
    ASSERT_TRUE(SaveSheet(path, sheet, context, error));
    QByteArray text = ReadFile(path);
    EXPECT_TRUE(text.contains("Count=4"));
    EXPECT_TRUE(text.contains("[Frame06]")); // stale sections stay
    // Count=4 keeps the stale sections Frame05 and Frame06 from coming back as boxes.
    EXPECT_EQ(Load(path)->sheet.EPSList.Count(), 4);

    sheet.EPSList.Clear(); // an emptied sheet no longer brings its boxes back
    ASSERT_TRUE(SaveSheet(path, sheet, context, error));
    EXPECT_TRUE(ReadFile(path).contains("Count=0"));
    EXPECT_EQ(Load(path)->sheet.EPSList.Count(), 0);

    // A hundred boxes pass the point where numbers padded to two digits grow to three.
    for (int i = 1; i <= 100; ++i)
        sheet.EPSList.Add(QString::number(i), Box(QStringLiteral("t%1").arg(i), btText, {}, {}, {1, 1}));
    ASSERT_TRUE(SaveSheet(path, sheet, context, error));
    text = ReadFile(path);
    EXPECT_TRUE(text.contains("[Frame09]") && text.contains("[Frame99]") && text.contains("[Frame100]"));
    // Position 99 belongs to Frame100; were the sections sorted as text, Frame100 would come right
    // after Frame10.
    EXPECT_EQ(Load(path)->sheet.EPSList.Boxes(99)->PSBoxName, QStringLiteral("t100"));
    EXPECT_EQ(FrameSection(1), QStringLiteral("Frame01"));

    sheet.chg = true;
    // The folder does not exist, so writing fails; the sheet must then still count as changed.
    EXPECT_FALSE(SaveSheet(dir.filePath("fehlt/s.mzb"), sheet, context, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Fehler beim Schreiben von "))) << error.toStdString();
    EXPECT_TRUE(sheet.chg);
}

TEST(SheetFile, DefaultsFromTheCurrentSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    // Each value falls back on its own. PaperSize=9 is no known format and makes it a user size,
    // whose height is read while the missing width stays at the 29.6 of A3. In FootPosition the
    // first half is no number and becomes 2.0, the second is taken as 1. The comma in 1,5 is read
    // as a decimal sign.
    WriteFile(path, "[Global]\nCount=1\nPaperSize=9\nPaperHeight=50.5\nFootPosition=x|1\n"
                    "[Frame01]\nName=Text\nXOrigin=1,5\n");
    // Load would start from an untouched sheet; here the paper format and footnote flag must be
    // set before the file is read.
    auto l = std::make_unique<Loaded>();
    l->sheet.SetPaperFormat(piA3);
    l->sheet.FootNote = true;
    l->context.TextFont.PSFontTyp = 2;
    l->context.TextFont.PSSize = 14;
    LoadSheet(path, l->sheet, l->context, FakeMeasure);
    const TSheet &s = l->sheet;
    EXPECT_EQ(s.PapSize, (TFPoint{29.6, 50.5})); // user size: width from the format before
    EXPECT_FALSE(s.QuerFormat);
    EXPECT_TRUE(s.PrintFoot); // the settings' footnote flag
    EXPECT_EQ(s.FootBox.Orig, (TFPoint{2.0, 1.0}));
    ASSERT_EQ(s.EPSList.Count(), 1);
    const TEPSBox &b = *s.EPSList.Boxes(0);
    EXPECT_EQ(b.BoxTyp, btDefault);
    EXPECT_DOUBLE_EQ(b.Orig.X, 1.5);
    // The box has no font keys, so type and size come from the context.
    EXPECT_EQ(b.BFont.PSFontTyp, 2);
    EXPECT_EQ(b.BFont.PSSize, 14);
}

TEST(SheetFile, AFileOverSixteenMegabytesIsRefusedUnread)
{
    QTemporaryDir dir;
    const QByteArray sheet = "[Global]\nCount=1\n[Frame01]\nName=Text\nBBox=2\n";
    const QByteArray line = "; Fuellzeile ......................................\n";
    QByteArray bytes = sheet;
    while (bytes.size() + line.size() <= MaxSheetFileSize)
        bytes += line;
    // The loop stops when another whole line would go past the limit. The rest is filled with
    // semicolons, which make one more comment line and bring the file to the limit exactly.
    bytes += QByteArray(MaxSheetFileSize - bytes.size(), ';');
    ASSERT_EQ(bytes.size(), MaxSheetFileSize);

    const QString limit = dir.filePath("grenze.mzb");
    WriteFile(limit, bytes);
    EXPECT_EQ(SheetFileProblem(limit), QString());
    EXPECT_EQ(Load(limit)->sheet.EPSList.Count(), 1);

    const QString over = dir.filePath("zu gross.mzb");
    // A single byte more than the limit is enough to be refused, by the check as well as by
    // LoadSheet, which then gives no boxes.
    WriteFile(over, bytes + "\n");
    EXPECT_EQ(SheetFileProblem(over), QStringLiteral("Blattdatei zu groß: ") + over);
    EXPECT_EQ(Load(over)->sheet.EPSList.Count(), 0);
}

// The check and the load on one reading: a file refused leaves the sheet as
// it was, one taken is loaded as LoadSheet loads it.
TEST(SheetFile, CheckedLoadRefusesOrLoads)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        const char *file; // nullptr: no file
        // Start of the expected message; empty when the file must load.
        const char *problem;
        // Number of boxes after loading, or -1 if the file is refused and the one box put in
        // beforehand must remain.
        int boxes;
    };
    const Case cases[] = {
        {"sheet", "[Global]\nCount=2\n[Frame01]\nName=Eins\nBBox=2\n[Frame02]\nName=Zwei\nBBox=2\nXOrigin=4,5\n", "", 2},
        {"boxes without a count", "[Frame01]\nName=Eins\nBBox=2\n",
         "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: ", -1},
        {"empty file", "", "", 0},
        {"no sheet data", "[Fremd]\nWert=1\n", "Keine Blattdaten in ", -1},
        {"missing", nullptr, "Datei:", -1},
    };
    for (const Case &c : cases) {
        // Every case has its own file name, so the one without content finds no file left by
        // another.
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".mzb");
        if (c.file)
            WriteFile(path, c.file);
        Loaded l;
        l.sheet.BName = QStringLiteral("vorher.mzb");
        l.sheet.EPSList.Add("alt", Box("alt", btText, {1, 1}, {0, 0}, {1, 1}));
        const QString problem = LoadCheckedSheet(path, l.sheet, l.context, FakeMeasure);
        if (*c.problem) {
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.problem))) << c.name << ": " << problem.toStdString();
        } else {
            EXPECT_EQ(problem, QString()) << c.name;
        }
        EXPECT_EQ(problem.isEmpty(), SheetFileProblem(path).isEmpty()) << c.name;
        if (c.boxes < 0) {
            EXPECT_EQ(l.sheet.BName, QStringLiteral("vorher.mzb")) << c.name;
            EXPECT_EQ(l.sheet.EPSList.Count(), 1) << c.name;
            continue;
        }
        EXPECT_EQ(l.sheet.BName, path) << c.name;
        EXPECT_EQ(l.sheet.EPSList.Count(), Load(path)->sheet.EPSList.Count()) << c.name;
        if (c.boxes == 2) {
            EXPECT_DOUBLE_EQ(l.sheet.EPSList.Boxes(1)->Orig.X, 4.5);
        }
    }
}

// Numbers of a kind that the file cannot hold are damaged: the default applies.
struct TDamagedNumber
{
    const char *name;
    const char *global; // lines of [Global] after Count=1
    // Follows the name in the same section, so a BBox given here sets the kind of the box under
    // test.
    const char *frame;  // lines of [Frame01] after its name
    TPaperFormat paper;
    TBoxTyp typ;
};

void PrintTo(const TDamagedNumber &c, std::ostream *os) { *os << c.name; }

class DamagedNumbers : public ::testing::TestWithParam<TDamagedNumber>
{
};

TEST_P(DamagedNumbers, TakeTheirDefaults)
{
    const TDamagedNumber &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    WriteFile(path, QByteArray("[Global]\nCount=1\n") + c.global + "\n[Frame01]\nName=a.eps\n" + c.frame + "\n");
    auto l = std::make_unique<Loaded>();
    l->sheet.SetPaperFormat(piA3);
    // Taken before loading, because LoadSheet changes the sheet; the user size must fall back to
    // this A3 size.
    const TFPoint before = l->sheet.PapSize;
    LoadSheet(path, l->sheet, l->context, FakeMeasure);
    const TSheet &s = l->sheet;
    EXPECT_EQ(s.PaperFormat, c.paper);
    EXPECT_EQ(s.UserSize, before);
    EXPECT_EQ(s.FootBox.Orig, (TFPoint{s.FootPosX, s.FootPosY}));
    // Lets a second sheet work out the grid for the same paper, so the expected value need not be
    // written down here.
    TSheet fresh;
    fresh.InitSheetGeometry(s.PapSize);
    EXPECT_EQ(s.Raster, fresh.Raster); // the grid of the paper
    ASSERT_EQ(s.EPSList.Count(), 1);
    const TEPSBox &b = *s.EPSList.Boxes(0);
    EXPECT_EQ(b.BoxTyp, c.typ);
    EXPECT_EQ(b.Orig, (TFPoint{0, 0}));
    EXPECT_EQ(b.Offs, (TFPoint{0, 0}));
    // Only a box with a bounding box falls back to BoxSize; a btDefault box is measured instead.
    if (b.BoxTyp == btBoundingBox) {
        EXPECT_EQ(b.Size, s.BoxSize);
    }
}

std::string DamagedName(const ::testing::TestParamInfo<TDamagedNumber> &info) { return info.param.name; }

// Expands to two initialisers, the lines for [Global] and those for [Frame01], parted by the comma
// after the foot position. The argument must be a string literal, as it is joined to its
// neighbours: "inf" gives FootPosition=inf|inf.
#define ALL_PLACES(v)                                                                                              \
    "PaperHeight=" v "\nPaperWidth=" v "\nFootPosition=" v "|" v,                                                  \
        "BBox=1\nXOrigin=" v "\nYOrigin=" v "\nXOffset=" v "\nYOffset=" v "\nXSize=" v "\nYSize=" v

// Lengths count as damaged if they are not finite, do not fit a double, like 1e400, or lie beyond
// 10000 on either side. The rows with ALL_PLACES have no PaperSize, which gives piUser just as an
// unknown number does. PaperSize=5 is valid and shows that a bad grid width or box kind does not
// spoil the paper format.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedNumbers,
    ::testing::Values(TDamagedNumber{"Infinite", ALL_PLACES("inf"), piUser, btBoundingBox},
                      TDamagedNumber{"MinusInfinite", ALL_PLACES("-inf"), piUser, btBoundingBox},
                      TDamagedNumber{"NotANumber", ALL_PLACES("nan"), piUser, btBoundingBox},
                      TDamagedNumber{"Overflowing", ALL_PLACES("1e400"), piUser, btBoundingBox},
                      TDamagedNumber{"BeyondTenThousandCm", ALL_PLACES("10000.5"), piUser, btBoundingBox},
                      TDamagedNumber{"BelowMinusTenThousandCm", ALL_PLACES("-1e5"), piUser, btBoundingBox},
                      TDamagedNumber{"PaperSizeNine", "PaperSize=9", "BBox=1", piUser, btBoundingBox},
                      TDamagedNumber{"PaperSizeNegative", "PaperSize=-1", "BBox=1", piUser, btBoundingBox},
                      TDamagedNumber{"PaperSizeLargest", "PaperSize=2147483647", "BBox=1", piUser, btBoundingBox},
                      TDamagedNumber{"BoxKindNine", "PaperSize=5\nGridWidth=2147483647", "BBox=9", piA0, btDefault},
                      TDamagedNumber{"BoxKindNegative", "PaperSize=0\nGridWidth=-3", "BBox=-1", piUser, btDefault}),
    DamagedName);
#undef ALL_PLACES

// The counterpart to the damaged values: the limit itself belongs to the range on both sides, also
// when written with a decimal comma or an exponent. UserSize holds the width first, then the
// height.
TEST(SheetFile, TenThousandCentimetresAreStillASheetValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    WriteFile(path, "[Global]\nCount=1\nPaperSize=0\nPaperHeight=10000\nPaperWidth=-10000,0\n"
                    "[Frame01]\nName=a.eps\nBBox=1\nXOrigin=-10000\nYSize=1E4\n");
    const auto l = Load(path);
    EXPECT_EQ(l->sheet.UserSize, (TFPoint{-10000, 10000}));
    const TEPSBox &b = *l->sheet.EPSList.Boxes(0);
    EXPECT_EQ(b.Orig.X, -10000);
    EXPECT_EQ(b.Size.Y, 10000);
}

// Pictures beside and below the sheet are named relative to it, so that the
// folder can be copied elsewhere; a picture elsewhere keeps its absolute name.
TEST(SheetFile, PicturesBelowTheSheetTravelWithIt)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("alt/figures");
    QDir(dir.path()).mkpath("fremd");
    // One picture beside the sheet, one in a folder below it and one outside its folder; only the
    // first two may be written as relative names.
    const QStringList pictures = {dir.filePath("alt/a.eps"), dir.filePath("alt/figures/plot1.eps"),
                                  dir.filePath("fremd/logo.eps")};
    TSheet sheet;
    for (const QString &p : pictures) {
        WriteFile(p, "%!PS-Adobe-3.0 EPSF-3.0\n");
        sheet.EPSList.Add(p, Box(p, btBoundingBox, {1, 1}, {0, 0}, {2, 2}));
    }
    // A text that reads like a file below the sheet stays a text.
    sheet.EPSList.Add(dir.filePath("alt/t"), Box(dir.filePath("alt/t"), btText, {1, 1}, {0, 0}, {2, 2}));
    QString error;
    ASSERT_TRUE(SaveSheet(dir.filePath("alt/plan.mzb"), sheet, TSheetFileContext{}, error)) << error.toStdString();
    const QByteArray text = ReadFile(dir.filePath("alt/plan.mzb"));
    EXPECT_TRUE(text.contains("Name=a.eps")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name=figures/plot1.eps")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name=" + pictures[2].toUtf8())) << text.toStdString();
    EXPECT_TRUE(text.contains("Name=" + dir.filePath("alt/t").toUtf8())) << text.toStdString();

    // The folder moved: the names find the pictures at their new place.
    ASSERT_TRUE(QDir(dir.path()).rename("alt", "neu"));
    const auto l = Load(dir.filePath("neu/plan.mzb"));
    ASSERT_EQ(l->sheet.EPSList.Count(), 4);
    EXPECT_EQ(l->sheet.EPSList.Boxes(0)->PSBoxName, dir.filePath("neu/a.eps"));
    // The key in the list has to follow the new place along with the box name.
    EXPECT_EQ(l->sheet.EPSList.Keys(0), dir.filePath("neu/a.eps"));
    EXPECT_EQ(l->sheet.EPSList.Boxes(1)->PSBoxName, dir.filePath("neu/figures/plot1.eps"));
    EXPECT_EQ(l->sheet.EPSList.Boxes(2)->PSBoxName, pictures[2]);
    // The text still reads alt/t after the move, since a text is neither shortened on saving nor
    // completed on loading.
    EXPECT_EQ(l->sheet.EPSList.Boxes(3)->PSBoxName, dir.filePath("alt/t"));
}

TEST(SheetFile, FactorsTurnsAndTextAnglesComeBack)
{
    for (const QLocale &writeLocale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("gedreht.mzb");
        TSheet sheet;
        auto eps = Box("/x/kurve.eps", btBoundingBox, {3, 4}, {2, 3}, {10, 8});
        // One decimal more than the file keeps: it is written as 0.1235, and that rounded value is
        // what comes back.
        eps->XScale = 0.12345;
        eps->YScale = 2.5;
        eps->Rotation = 270;
        sheet.EPSList.Add("/x/kurve.eps", std::move(eps));
        auto text = Box("Achse", btText, {1, 15}, {0, 0}, {1, 1});
        text->BFont.PSAngle = 30.25;
        sheet.EPSList.Add("Achse", std::move(text));
        QString error;
        {
            // Covers the saving only, so the file with commas is read under the test program's own
            // locale.
            LocaleGuard guard(writeLocale);
            ASSERT_TRUE(SaveSheet(path, sheet, TSheetFileContext(), error)) << error.toStdString();
        }
        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.contains(writeLocale == QLocale::c() ? "XScale=0.1235" : "XScale=0,1235"))
            << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("Rotation=270"));
        const auto l = Load(path);
        ASSERT_EQ(l->sheet.EPSList.Count(), 2);
        const TEPSBox &b = *l->sheet.EPSList.Boxes(0);
        EXPECT_DOUBLE_EQ(b.XScale, 0.1235);
        EXPECT_DOUBLE_EQ(b.YScale, 2.5);
        EXPECT_EQ(b.Rotation, 270);
        EXPECT_DOUBLE_EQ(l->sheet.EPSList.Boxes(1)->BFont.PSAngle, 30.25);
    }
}

TEST(SheetFile, ABoxWithoutFactorsOrTurnsIsWrittenAsBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    TSheet sheet;
    sheet.EPSList.Add("/x/a.eps", Box("/x/a.eps", btBoundingBox, {3, 4}, {2, 3}, {10, 8}));
    sheet.EPSList.Add("Text", Box("Text", btText, {1, 15}, {0, 0}, {1, 1}));
    QString error;
    ASSERT_TRUE(SaveSheet(path, sheet, TSheetFileContext(), error));
    const QByteArray bytes = ReadFile(path);
    // Factors of 1 and angles of 0 are the defaults on loading, so leaving out their keys loses
    // nothing.
    for (const char *key : {"XScale", "YScale", "Rotation", "FontAngle"})
        EXPECT_FALSE(bytes.contains(key)) << key;
    // Undone, the keys go with the rest of the box's old section.
    sheet.EPSList.Boxes(0)->Rotation = 90;
    ASSERT_TRUE(SaveSheet(path, sheet, TSheetFileContext(), error));
    EXPECT_TRUE(ReadFile(path).contains("Rotation=90"));
    sheet.EPSList.Boxes(0)->Rotation = 0;
    ASSERT_TRUE(SaveSheet(path, sheet, TSheetFileContext(), error));
    EXPECT_FALSE(ReadFile(path).contains("Rotation"));
}

struct TDamagedTurn
{
    const char *name;
    const char *keys; // lines of a picture box's section
    // Expected after loading; 1 is the default factor.
    double xScale, yScale;
    int rotation;
};

void PrintTo(const TDamagedTurn &c, std::ostream *os) { *os << c.name; }

class DamagedTurns : public ::testing::TestWithParam<TDamagedTurn>
{
};

TEST_P(DamagedTurns, TakeTheirDefaults)
{
    const TDamagedTurn &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("s.mzb");
    // The second box stays the same in every case and shows that a text angle that is no number
    // becomes 0.
    WriteFile(path, QByteArray("[Global]\nCount=2\n[Frame01]\nName=/x/a.eps\nBBox=1\n") + c.keys
                        + "\n[Frame02]\nName=Text\nBBox=2\nFontAngle=nan\n");
    const auto l = Load(path);
    ASSERT_EQ(l->sheet.EPSList.Count(), 2);
    const TEPSBox &b = *l->sheet.EPSList.Boxes(0);
    EXPECT_EQ(b.XScale, c.xScale);
    EXPECT_EQ(b.YScale, c.yScale);
    EXPECT_EQ(b.Rotation, c.rotation);
    EXPECT_EQ(l->sheet.EPSList.Boxes(1)->BFont.PSAngle, 0.0);
}

std::string DamagedTurnName(const ::testing::TestParamInfo<TDamagedTurn> &info) { return info.param.name; }

// A factor must be above 0 and at most 100: 100 is kept, while 100.0001 becomes 1. Each key is
// judged alone, so XScale=-2 falls back to 1 beside a YScale=2 that stays. For the rotation, 180
// is taken, whereas 45, -90 and 1e9 give 0.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedTurns,
    ::testing::Values(TDamagedTurn{"Missing", "", 1, 1, 0},
                      TDamagedTurn{"Zero", "XScale=0\nYScale=0.0\nRotation=0", 1, 1, 0},
                      TDamagedTurn{"Negative", "XScale=-2\nYScale=2\nRotation=-90", 1, 2, 0},
                      TDamagedTurn{"NotFinite", "XScale=inf\nYScale=nan\nRotation=1e9", 1, 1, 0},
                      TDamagedTurn{"AboveAHundred", "XScale=100.0001\nYScale=100\nRotation=45", 1, 100, 0},
                      TDamagedTurn{"NoNumber", "XScale=groß\nYScale=\nRotation=links", 1, 1, 0},
                      TDamagedTurn{"DecimalComma", "XScale=0,5\nYScale=2,25\nRotation=180", 0.5, 2.25, 180}),
    DamagedTurnName);
