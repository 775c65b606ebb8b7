/*
 * Checks both directions of picture naming: a name from a sheet resolved to a path, and a path
 * turned into the name a sheet stores. The resolving tests create real files in a temporary
 * folder, because the result depends on which of the candidate files exist. A loaded sheet then
 * shows the rule applied to pictures but not to texts. The last test chains both functions and
 * expects to get back the path it started from.
 */
#include "sheet/PictureName.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Where a file of the name exists, below the test's folder.
enum TWhere { wNowhere = 0, wSheet = 1, wEps = 2, wBoth = 3 };

struct TNameCase
{
    const char *Name;
    const char *Picture;
    TWhere Exists;
    bool HasSheet;      // the sheet has a file
    const char *Eps;    // the EPS folder: "eps" below the test's folder, "" none, else as it is
    const char *Result; // below the test's folder ("@/..."), or as it is
};

void PrintTo(const TNameCase &c, std::ostream *os) { *os << c.Name; }

class PictureNames : public ::testing::TestWithParam<TNameCase>
{
};

TEST_P(PictureNames, ResolvedByTheSheetFolderThenTheEpsFolder)
{
    const TNameCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("blatt")) && QDir(dir.path()).mkpath(QStringLiteral("eps")));
    const QString name = QString::fromUtf8(c.Picture);
    // cleanPath folds ".." and double slashes, and the parent folder is made first, so that a name
    // such as "bilder/a.eps" can be created too. ASSERT_TRUE needs a function returning void and
    // leaves just this lambda.
    auto make = [&](const QString &folder) {
        const QString file = QDir::cleanPath(dir.filePath(folder) + QLatin1Char('/') + name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // The values are bits: wBoth is 3, so both tests match and the file is made in either folder.
    if (c.Exists & wSheet)
        make(QStringLiteral("blatt"));
    if (c.Exists & wEps)
        make(QStringLiteral("eps"));
    // The working folder holds the name too: it must never be taken.
    const QString cwd = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back right after the call. No
    // assertion that returns early may stand between the two setCurrent calls, or later tests
    // would run in a deleted folder.
    QDir::setCurrent(dir.path());
    // Opening for writing creates the empty decoy file. Names with a slash are left out, which
    // also keeps the absolute case from writing to the real /data.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
        QFile(name).open(QIODevice::WriteOnly);
    const QString sheetFile = c.HasSheet ? dir.filePath(QStringLiteral("blatt/plan.mzb")) : QString();
    const QString eps = QString::fromUtf8(c.Eps);
    // Any value but "eps" goes through unchanged, so "eps-relativ" reaches the resolver as a
    // relative folder.
    const QString epsFolder = eps == QLatin1String("eps") ? dir.filePath(QStringLiteral("eps")) : eps;
    const QString result = ResolvePictureName(name, sheetFile, epsFolder);
    QDir::setCurrent(cwd);
    QString expected = QString::fromUtf8(c.Result);
    expected.replace(QLatin1Char('@'), dir.path());
    EXPECT_EQ(result, expected);
}

// A name found nowhere still gets a path: in the sheet's folder if the sheet has a file, else in
// an absolute EPS folder, else the result is empty. "../eps/a.eps" is joined to "@/blatt" and
// folded to "@/eps/a.eps", but the double slash of "/data//a.eps" stays, so absolute names are not
// cleaned.
const TNameCase NameTable[] = {
    {"AbsoluteStaysAsItIs", "/data//a.eps", wNowhere, true, "eps", "/data//a.eps"},
    {"InTheSheetFolder", "a.eps", wSheet, true, "eps", "@/blatt/a.eps"},
    {"InTheEpsFolder", "a.eps", wEps, true, "eps", "@/eps/a.eps"},
    {"InBothTheSheetFolderWins", "a.eps", wBoth, true, "eps", "@/blatt/a.eps"},
    {"NowhereNamedInTheSheetFolder", "a.eps", wNowhere, true, "eps", "@/blatt/a.eps"},
    {"BelowTheSheetFolder", "bilder/a.eps", wSheet, true, "eps", "@/blatt/bilder/a.eps"},
    {"DotsResolved", "../eps/a.eps", wNowhere, true, "", "@/eps/a.eps"},
    {"UnsavedSheetTheEpsFolder", "a.eps", wNowhere, false, "eps", "@/eps/a.eps"},
    {"RelativeEpsFolderIsNoPlace", "a.eps", wNowhere, false, "eps-relativ", ""},
    {"NoFolderAtAll", "a.eps", wNowhere, false, "", ""},
    {"PipeIsAFileName", "%pipe%sh run.eps", wNowhere, true, "eps", "@/blatt/%pipe%sh run.eps"},
    {"OptionIsAFileName", "-dNOSAFER.eps", wEps, true, "eps", "@/eps/-dNOSAFER.eps"},
    {"Empty", "", wNowhere, true, "eps", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, PictureNames, ::testing::ValuesIn(NameTable),
                         [](const ::testing::TestParamInfo<TNameCase> &info) { return std::string(info.param.Name); });

// A sheet loaded from another working folder names its pictures by the rule, and
// its texts as they are.
TEST(PictureNames, LoadedSheetNamesAbsolutePicturesAndKeepsTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("blatt")) && QDir(dir.path()).mkpath(QStringLiteral("eps")));
    // Of the three names in the sheet only b.eps exists, and only in the EPS folder. The first
    // frame therefore falls back to the sheet's folder, while the second is found in the other.
    QFile(dir.filePath(QStringLiteral("eps/b.eps"))).open(QIODevice::WriteOnly);
    const QString sheetFile = dir.filePath(QStringLiteral("blatt/plan.mzb"));
    QFile f(sheetFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Global]\nCount=3\n"
            "[Frame01]\nName=%pipe%sh run.eps\nBBox=1\n"
            "[Frame02]\nName=b.eps\nBBox=0\n"
            "[Frame03]\nName=a.eps\nBBox=2\n");
    // Closing flushes the buffered text; LoadSheet gets the path and would otherwise read an
    // incomplete file.
    f.close();
    TSheet sheet;
    TSheetFileContext context;
    context.ArbPfad = dir.filePath(QStringLiteral("eps"));
    LoadSheet(sheetFile, sheet, context, TTextMeasure());
    // Stops here if a frame is missing, since the lines below index three boxes.
    ASSERT_EQ(sheet.EPSList.Count(), 3);
    EXPECT_EQ(sheet.EPSList.Boxes(0)->PSBoxName, dir.filePath(QStringLiteral("blatt/%pipe%sh run.eps")));
    EXPECT_EQ(sheet.EPSList.Boxes(1)->PSBoxName, dir.filePath(QStringLiteral("eps/b.eps")));
    EXPECT_EQ(sheet.EPSList.Boxes(2)->PSBoxName, QStringLiteral("a.eps")) << "a text is no file name";
}

} // namespace

namespace {

struct TWrittenCase
{
    const char *Name;
    const char *File;
    const char *SheetFile;
    const char *Written;
};

void PrintTo(const TWrittenCase &c, std::ostream *os) { *os << c.Name; }

class WrittenPictureNames : public ::testing::TestWithParam<TWrittenCase>
{
};

// No files are made here: the expected names follow from the two paths alone.
TEST_P(WrittenPictureNames, RelativeToTheSheetWhereTheyLieBelowIt)
{
    const TWrittenCase &c = GetParam();
    EXPECT_EQ(SheetPictureName(QString::fromUtf8(c.File), QString::fromUtf8(c.SheetFile)), QString::fromUtf8(c.Written));
}

// "/p/blatt2" begins with the same letters as "/p/blatt" but is another folder, so a bare prefix
// comparison would fail. "/p/blatt/../other/a.eps" begins with the folder too, yet leads out of it
// and is returned uncleaned.
const TWrittenCase WrittenTable[] = {
    {"Beside", "/p/blatt/a.eps", "/p/blatt/plan.mzb", "a.eps"},
    {"Below", "/p/blatt/figures/plot1.eps", "/p/blatt/plan.mzb", "figures/plot1.eps"},
    {"DeepBelow", "/p/blatt/a/b/c.pdf", "/p/blatt/plan.mzb", "a/b/c.pdf"},
    {"DotsInTheNameCleaned", "/p/blatt/x/../figures//a.eps", "/p/blatt/plan.mzb", "figures/a.eps"},
    {"AboveStaysAbsolute", "/p/a.eps", "/p/blatt/plan.mzb", "/p/a.eps"},
    {"BesideTheFolderStaysAbsolute", "/p/blatt2/a.eps", "/p/blatt/plan.mzb", "/p/blatt2/a.eps"},
    {"DotsLeadingOutStayAbsolute", "/p/blatt/../other/a.eps", "/p/blatt/plan.mzb", "/p/blatt/../other/a.eps"},
    {"SheetInTheRoot", "/a.eps", "/plan.mzb", "a.eps"},
    {"UnsavedSheetAbsolute", "/p/blatt/a.eps", "", "/p/blatt/a.eps"},
    {"RelativeStaysAsItIs", "a.eps", "/p/blatt/plan.mzb", "a.eps"},
    {"OptionLikeNameBelow", "/p/blatt/-dNOSAFER.eps", "/p/blatt/plan.mzb", "-dNOSAFER.eps"},
    {"Empty", "", "/p/blatt/plan.mzb", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, WrittenPictureNames, ::testing::ValuesIn(WrittenTable),
                         [](const ::testing::TestParamInfo<TWrittenCase> &info) { return std::string(info.param.Name); });

// Every name written is read back as the file it was written for.
TEST(WrittenPictureNames, ReadBackAsTheSameFile)
{
    QTemporaryDir dir;
    const QString sheetFile = dir.filePath(QStringLiteral("blatt/plan.mzb"));
    // The first two go out as "a.eps" and "figures/plot1.eps" and are joined to the sheet's folder
    // again. The third lies outside it, so it is stored as an absolute path and comes back
    // unchanged. The sheet file itself is never created.
    for (const char *rel : {"blatt/a.eps", "blatt/figures/plot1.eps", "elsewhere/b.eps"}) {
        const QString file = dir.filePath(QString::fromUtf8(rel));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_EQ(ResolvePictureName(SheetPictureName(file, sheetFile), sheetFile, dir.filePath(QStringLiteral("eps"))),
                  file)
            << rel;
    }
}

} // namespace
