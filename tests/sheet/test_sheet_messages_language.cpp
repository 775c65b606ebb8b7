// What the sheet library tells the user, in both languages: German as the source
// texts read (no translator), English with the program's translation installed.
// Each case meets its problem as the programs do, on a file of its own.
#include "TestFiles.h"
#include "sheet/DosEpsHeader.h"
#include "sheet/EpsProbe.h"
#include "sheet/PaperFit.h"
#include "sheet/PaperFormat.h"
#include "sheet/PictureProbe.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetFragment.h"
#include "sheet/SizeFields.h"
#include "sheet/TileLayout.h"
#include "util/PathUtils.h"
#include "util/Translations.h"
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One problem and its wording in both languages. Make provokes the problem, stores the path
// concerned in File and returns the message; the expected texts can be completed only after that.
struct TMessageCase
{
    const char *Name;
    // The message, for files made in Dir; File is the file it is about.
    std::function<QString(const QString &Dir, QString &File)> Make;
    // "PATH" stands for File, "SHORT" for File as the picture messages shorten it.
    const char *German;
    // Uses the same placeholders as the German text; line breaks may differ, as they belong to the
    // translation.
    const char *English;
};

void PrintTo(const TMessageCase &c, std::ostream *os) { *os << c.Name; }

// Writes Content as a sheet file and returns what LoadCheckedSheet says about it. The loaded sheet
// and context are dropped, since the message alone matters here.
QString LoadProblem(const QString &Dir, QString &File, const QByteArray &Content)
{
    File = WriteFile(Dir + QStringLiteral("/blatt.mzb"), Content);
    TSheet sheet;
    TSheetFileContext context;
    return LoadCheckedSheet(File, sheet, context, TTextMeasure());
}

// Probes a picture file called Name in Dir and returns the message. The type, offset and size that
// the probe may fill in are ignored.
QString ProbeProblem(const QString &Dir, QString &File, const char *Name, const QByteArray &Content)
{
    File = Dir + QLatin1Char('/') + QLatin1String(Name);
    // A null array means that the file shall not exist, as in EpsMissing. An empty but non-null
    // array would still create a file, so the test must be isNull and not isEmpty.
    if (!Content.isNull())
        WriteFile(File, Content);
    TBoxTyp typ = btDefault;
    TFPoint offs, size{5, 5};
    QString message;
    ProbePictureFile(File, 1, typ, offs, size, message);
    return message;
}

// Clipboard data has no file, so these cases leave File empty and their texts carry no
// placeholder.
QString FragmentProblem(const QByteArray &Data)
{
    std::vector<TEPSBox> boxes;
    return ReadSheetFragment(Data, boxes, TSheetFileContext{}, TTextMeasure(), TFPoint{5, 5});
}

const TMessageCase Cases[] = {
    {"SheetMissing", [](const QString &Dir, QString &File) { return SheetFileMissingText(File = Dir + "/weg.mzb"); },
     "Datei:PATH nicht gefunden!", "File not found: PATH"},
    {"SheetWithoutData", [](const QString &Dir, QString &File) { return LoadProblem(Dir, File, "Text\n"); },
     "Keine Blattdaten in PATH", "No sheet data in PATH"},
    {"CountMissing",
     [](const QString &Dir, QString &File) { return LoadProblem(Dir, File, "[Frame01]\nName=/a.eps\n"); },
     "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: PATH",
     "Damaged sheet file, the number of frames (Count) is missing: PATH"},
    // A value with a placeholder of its own stays where it is.
    {"CountInvalid",
     [](const QString &Dir, QString &File) {
         // The bad value itself contains %1. Were it inserted first and the path put in by a later
         // arg() call, the path would land inside the value instead of at the end of the message.
         return LoadProblem(Dir, File, "[Global]\nCount=%1x\n[Frame01]\nName=/a.eps\n");
     },
     "Blattdatei beschädigt, die Anzahl der Rahmen (Count=%1x) ist ungültig: PATH",
     "Damaged sheet file, the number of frames (Count=%1x) is not valid: PATH"},
    {"SheetIsAFolder",
     [](const QString &Dir, QString &File) {
         // A folder that already bears the target's name makes the save fail on any platform,
         // without having to change permissions.
         QDir(Dir).mkdir(QStringLiteral("ordner.mzb"));
         TSheet sheet;
         QString error;
         SaveSheet(File = Dir + "/ordner.mzb", sheet, TSheetFileContext{}, error);
         return error;
     },
     "Fehler beim Schreiben von PATH: Ist ein Ordner", "Error writing PATH: Is a folder"},
    {"EpsMissing", [](const QString &Dir, QString &File) { return ProbeProblem(Dir, File, "weg.eps", QByteArray()); },
     "EPS-Datei: \nSHORT\n nicht gefunden!", "EPS file not found:\nSHORT"},
    {"NoPostScript",
     [](const QString &Dir, QString &File) { return ProbeProblem(Dir, File, "text.eps", "Hallo\n"); },
     "Kein Postscript in \nSHORT", "No PostScript in\nSHORT"},
    {"NoBoundingBox",
     [](const QString &Dir, QString &File) { return ProbeProblem(Dir, File, "ohne.eps", "%!PS-Adobe-3.0\n"); },
     "Keine Bounding Box in \nSHORT\nVerwende Standardgröße", "No bounding box in\nSHORT\nUsing the default size"},
    {"DamagedDosEps",
     [](const QString &Dir, QString &File) {
         // The four signature bytes and 26 filler bytes give the 30 bytes of a complete DOS EPS
         // header. Its offsets and lengths are all ones and so point far beyond the end of the
         // file.
         return ProbeProblem(Dir, File, "dos.eps", QByteArray("\xC5\xD0\xD3\xC6", 4) + QByteArray(26, '\xff'));
     },
     "Beschädigte DOS-EPS-Datei: SHORT", "Damaged DOS EPS file: SHORT"},
    {"DamagedPng",
     [](const QString &Dir, QString &File) {
         // The signature is correct, so the file counts as a PNG; what follows is too short and is
         // no valid header chunk.
         return ProbeProblem(Dir, File, "bild.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + "kaputt");
     },
     "Bild nicht verwendbar: \nSHORT\nBeschädigte PNG-Datei", "Picture cannot be used:\nSHORT\nDamaged PNG file"},
    {"SvgWithoutSize",
     [](const QString &Dir, QString &File) {
         return ProbeProblem(Dir, File, "bild.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
     },
     "Bild nicht verwendbar: \nSHORT\nSVG-Datei ohne Größe (weder width und height noch viewBox)",
     "Picture cannot be used:\nSHORT\nSVG file without a size (neither width and height nor viewBox)"},
    {"ClipboardWithoutBoxes", [](const QString &, QString &) { return FragmentProblem("[Global]\nCount=0\n"); },
     "Die Zwischenablage enthält keine Boxen.", "The clipboard holds no boxes."},
    {"ClipboardMoreBoxesThanCount",
     [](const QString &, QString &) {
         // Count promises one frame but two follow. The message must quote the promised number, 1,
         // not the number found.
         return FragmentProblem("[Global]\nCount=1\n[Frame01]\nName=/a.eps\n[Frame02]\nName=/b.eps\n");
     },
     "Die Boxen in der Zwischenablage sind beschädigt: mehr Rahmen als ihre Anzahl (Count=1).",
     "The boxes on the clipboard are damaged: more frames than their number (Count=1)."},
    {"ClipboardRelativeName",
     [](const QString &, QString &) { return FragmentProblem("[Global]\nCount=1\n[Frame01]\nName=a.eps\nBBox=1\n"); },
     "Die Boxen in der Zwischenablage sind beschädigt: der Rahmen Frame01 nennt keine Datei mit vollem Pfad.",
     "The boxes on the clipboard are damaged: frame Frame01 names no file with a full path."},
    {"UnknownTilePaper",
     [](const QString &, QString &) {
         TTilePaper paper;
         return ParseTilePaper(QStringLiteral("B5"), paper);
     },
     "Unbekanntes Papier für Kacheln: B5 (A4, A3, Letter oder BREITExHÖHE in cm)",
     "Unknown paper for tiles: B5 (A4, A3, Letter or WIDTHxHEIGHT in cm)"},
    {"BoxesOutside", [](const QString &, QString &) { return OutsideNotice(3); },
     "3 Boxen liegen außerhalb des Papiers", "3 boxes lie outside the paper"},
    {"UserPaperSize", [](const QString &, QString &) { return PaperShortName(piUser); }, "var.", "custom"},
    {"SizeOutOfRange",
     [](const QString &, QString &) {
         // Only the width breaks the rule: 0.01 lies below 0.1, while 100 is allowed. The
         // centimetre fields are not set, as the limits are about per cent. The German text writes
         // the limit with a decimal comma, the English one with a point.
         TSizeFields fields;
         fields.WidthPercent = 0.01;
         fields.HeightPercent = 100;
         return SizeFieldsProblem(fields);
     },
     "Die Größe muss zwischen 0,1 % und 10000 % der Originalgröße liegen",
     "The size must be between 0.1% and 10000% of the original size"},
};

// Runs each case once per language. googletest builds a new fixture for each run, so both
// languages start with an empty folder of their own and an empty File.
class SheetMessages : public ::testing::TestWithParam<TMessageCase>
{
protected:
    // Fills the placeholders from File and is therefore valid only after Made() has run. The limit
    // of 40 has to match the one used by the picture messages, or the SHORT cases fail on long
    // temporary paths.
    QString Expected(const char *Text) const
    {
        return QString::fromUtf8(Text)
            .replace(QStringLiteral("SHORT"), ShortenPath(File, 40))
            .replace(QStringLiteral("PATH"), File);
    }
    QString Made()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a QString.
        EXPECT_TRUE(Dir.isValid());
        return GetParam().Make(Dir.path(), File);
    }
    // Deletes the folder with its content when the fixture goes.
    QTemporaryDir Dir;
    QString File;
};

TEST_P(SheetMessages, GermanAsTheSourceTextsRead)
{
    // Kept in a variable of its own because the order in which the arguments of EXPECT_EQ are
    // evaluated is not fixed; Expected() could otherwise run while File is still empty.
    const QString made = Made();
    EXPECT_EQ(made, Expected(GetParam().German));
}

TEST_P(SheetMessages, EnglishWithTheTranslationInstalled)
{
    // Has to exist before Made() and outlive it, as the texts are translated at the moment the
    // message is built.
    const TTranslations english(TLanguage::English, false);
    const QString made = Made();
    EXPECT_EQ(made, Expected(GetParam().English));
}

INSTANTIATE_TEST_SUITE_P(Problems, SheetMessages, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TMessageCase> &info) { return std::string(info.param.Name); });

} // namespace
