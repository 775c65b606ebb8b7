// A sheet prints the same before it is saved and after it is read back: the
// sheet file keeps its lengths to a micrometre, and the job places from them.
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include "util/IniFile.h"
#include "TestFiles.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const double PtPerCm = 28.35;

// An EPS file with the bounding box given in points, and its box as the probe makes it.
void AddPicture(TSheet &sheet, const QString &file, TFPoint orig, int llx, int lly, int urx, int ury)
{
    // Each arg() call fills the lowest marker left, wherever it occurs, so a corner given once
    // appears both in the bounding box and in the rectfill. The box 1 1 99 99 becomes "1 1 98 98
    // rectfill": the picture is filled over its whole bounding box.
    WriteFile(file, QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: %1 %2 %3 %4\n"
                                   "%1 %2 %5 %6 rectfill\n%%EOF\n")
                        .arg(llx)
                        .arg(lly)
                        .arg(urx)
                        .arg(ury)
                        .arg(urx - llx)
                        .arg(ury - lly)
                        .toLatin1());
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = file;
    box->BoxTyp = btBoundingBox;
    box->Orig = orig;
    box->Offs = TFPoint{llx / PtPerCm, lly / PtPerCm};
    // The size replaces the 10 x 10 given to the constructor. For 1 1 99 99 it is 98 / 28.35 =
    // 3.45679..., a length with more decimals than the sheet file keeps.
    box->Size = TFPoint{(urx - llx) / PtPerCm, (ury - lly) / PtPerCm};
    sheet.EPSList.Add(file, std::move(box));
}

void AddText(TSheet &sheet, const QString &text, TFPoint orig)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = text;
    box->BoxTyp = btText;
    box->Orig = orig;
    box->Size = TFPoint{3.3333333, 0.4938271};
    box->BFont.PSSize = 12;
    sheet.EPSList.Add(text, std::move(box));
}

QByteArray Job(const TSheet &sheet, const QString &target)
{
    TJobSettings settings;
    settings.Title = QStringLiteral("blatt.ps");
    // A fixed title and creation time make two jobs comparable byte by byte; with the clock's time
    // they could differ though the sheet is the same.
    settings.Created = QDateTime(QDate(2024, 5, 17), QTime(9, 41));
    QStringList messages;
    const TJobResult result = PrintSheetJob(target, sheet, settings, [&](const QString &m) { messages << m; });
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function,
    // returning the job's bytes, cannot do. The messages gathered during printing explain a
    // failure.
    EXPECT_TRUE(result.Complete()) << messages.join('\n').toStdString();
    return ReadFile(target);
}

struct TRoundTripCase
{
    const char *Name;
    std::function<void(TSheet &, const QString &folder)> Fill;
};

void PrintTo(const TRoundTripCase &c, std::ostream *os) { *os << c.Name; }

class SavedSheetJob : public ::testing::TestWithParam<TRoundTripCase>
{
};

TEST_P(SavedSheetJob, IsTheJobOfTheSheetBeforeSaving)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSheet sheet;
    GetParam().Fill(sheet, dir.path());
    // The first job is printed from the lengths in memory, before anything is saved. It must equal
    // the later one, so printing has to round the lengths to what the file keeps.
    const QByteArray before = Job(sheet, dir.filePath(QStringLiteral("vorher.ps")));
    // Two empty jobs would compare equal and prove nothing.
    ASSERT_FALSE(before.isEmpty());

    const QString file = dir.filePath(QStringLiteral("blatt.mzb"));
    const TSheetFileContext context{};
    QString error;
    ASSERT_TRUE(SaveSheet(file, sheet, context, error)) << error.toStdString();
    TSheet again;
    TSheetFileContext loaded{};
    LoadSheet(file, again, loaded, nullptr);
    again.FootBox.PSBoxName = sheet.FootBox.PSBoxName; // the window names the footnote, not the file
    ASSERT_EQ(again.EPSList.Count(), sheet.EPSList.Count());
    const QByteArray after = Job(again, dir.filePath(QStringLiteral("nachher.ps")));
    EXPECT_TRUE(after == before) << "before saving:\n" << before.toStdString() << "\nafter reading back:\n"
                                 << after.toStdString();
}

const TRoundTripCase RoundTrips[] = {
    {"PictureOfAnOddBoundingBox",
     [](TSheet &s, const QString &d) { AddPicture(s, d + "/a.eps", {3.14159265, 2.71828183}, 1, 1, 99, 99); }},
    {"PictureDraggedToAnyPlace",
     [](TSheet &s, const QString &d) {
         AddPicture(s, d + "/b.eps", {10.123456789, 5.55555555}, -30, 10, 70, 60);
         // Lengths next to a rounding step: 0.00004999 is just below half of 0.0001 and rounds to
         // 0.0000, while 19.99995 lies between 19.9999 and 20.0000.
         AddPicture(s, d + "/c.eps", {0.00004999, 19.99995}, 57, 85, 340, 368);
     }},
    {"TextsAndFootnote",
     [](TSheet &s, const QString &) {
         AddText(s, QStringLiteral("Titel"), {7.7777777, 12.3449999});
         AddText(s, QStringLiteral("Unten"), {1.23456789, 0.98765432});
         s.PrintFoot = true;
         s.FootBox.PSBoxName = QStringLiteral("blatt.mzb");
         s.FootBox.Orig = TFPoint{2.3456789, 0.987654321};
     }},
    {"UserPaperInLandscape",
     [](TSheet &s, const QString &d) {
         s.UserSize = TFPoint{21.1234567, 29.9876543};
         s.QuerFormat = true;
         s.SetPaperFormat(piUser);
         // Comes last of the paper settings because it is given PapSize as SetPaperFormat left it;
         // the user size and the orientation are set before both.
         s.InitSheetGeometry(s.PapSize);
         AddPicture(s, d + "/a.eps", {4.4444444, 3.3333333}, 3, 7, 120, 77);
     }},
};

INSTANTIATE_TEST_SUITE_P(Sheets, SavedSheetJob, ::testing::ValuesIn(RoundTrips),
                         [](const ::testing::TestParamInfo<TRoundTripCase> &info) { return std::string(info.param.Name); });

TEST(SheetLengths, StoredToAMicrometreAndOldFilesReadAsBefore)
{
    QTemporaryDir dir;
    TSheet sheet;
    // The Y origin rounds to zero from below, which plain formatting would write as -0.0000; the
    // file must hold 0.0000 without the sign.
    AddPicture(sheet, dir.filePath("a.eps"), {3.14159265, -0.00001}, 1, 1, 99, 99);
    sheet.FootBox.Orig = TFPoint{2.3456789, 0.5};
    const QString file = dir.filePath(QStringLiteral("blatt.mzb"));
    QString error;
    ASSERT_TRUE(SaveSheet(file, sheet, TSheetFileContext{}, error)) << error.toStdString();
    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Frame01", "XOrigin", ""), "3.1416");
    EXPECT_EQ(ini.ReadString("Frame01", "YOrigin", ""), "0.0000");
    // 1 / 28.35 = 0.03527, and for the size below 98 / 28.35 = 3.45679, each rounded to four
    // decimals of a centimetre, which is a micrometre.
    EXPECT_EQ(ini.ReadString("Frame01", "XOffset", ""), "0.0353");
    EXPECT_EQ(ini.ReadString("Frame01", "XSize", ""), "3.4568");
    EXPECT_EQ(ini.ReadString("Global", "FootPosition", ""), "2.3457|0.5000");

    // A file with one decimal, and the footnote's two, as earlier versions wrote them.
    WriteFile(file, "[Global]\nCount=1\nFootPosition=2.35|0.50\n[Frame01]\nName=" + dir.filePath("a.eps").toUtf8()
                        + "\nBBox=1\nXOrigin=3.1\nYOrigin=-0.1\nXOffset=0.0\nYOffset=0.0\nXSize=3.5\nYSize=3.5\n");
    TSheet old;
    TSheetFileContext context{};
    LoadSheet(file, old, context, nullptr);
    ASSERT_EQ(old.EPSList.Count(), 1);
    const TEPSBox &box = *old.EPSList.Boxes(0);
    // Compared exactly: the text must be read as the nearest double, the same one the literal
    // gives, with no rounding added on loading.
    EXPECT_EQ(box.Orig.X, 3.1);
    EXPECT_EQ(box.Orig.Y, -0.1);
    EXPECT_EQ(box.Size.X, 3.5);
    EXPECT_EQ(old.FootBox.Orig.X, 2.35);
    EXPECT_EQ(old.FootBox.Orig.Y, 0.5);
}

} // namespace
