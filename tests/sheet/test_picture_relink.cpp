/*
 * Checks how picture files that have gone missing are looked for below a chosen folder. A table of
 * cases builds a small tree in a temporary directory, hands one lost name to RelinkByFolder and
 * compares the file taken, the number of candidates and whether they tied. Separate tests hold
 * FindPictureFiles inside the chosen folder when links lead out of it, and check which names
 * MissingPictures collects from the boxes of a sheet.
 */
#include "sheet/PictureRelink.h"
#include "sheet/Sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns void because ASSERT_TRUE needs that; a failed assertion ends only this helper, and the
// calling test runs on, already marked as failed.
void MakeFile(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
}

struct TRelinkCase
{
    const char *Name;
    const char *Missing;  // "@" is the old folder, which is gone
    const char *Files;    // below the chosen folder, separated by ";"
    const char *Expected; // below the chosen folder, "" for none
    // Counts the losing candidates too: it is 2 where one of two files wins.
    int Found;
    // Set when the best candidates tie; no file is taken then, though Found is 2.
    bool Ambiguous;
};

void PrintTo(const TRelinkCase &c, std::ostream *os) { *os << c.Name; }

class RelinkRules : public ::testing::TestWithParam<TRelinkCase>
{
};

TEST_P(RelinkRules, TakeTheFileWhereTheLostOneLay)
{
    const TRelinkCase &c = GetParam();
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("neu"));
    QDir().mkpath(chosen);
    for (const QString &file : QString::fromUtf8(c.Files).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        MakeFile(chosen + QLatin1Char('/') + file);
    const QString missing = QString::fromUtf8(c.Missing).replace(QLatin1Char('@'), dir.filePath(QStringLiteral("alt")));

    // Starts as true so that the check below proves the call has reset it.
    bool stopped = true;
    const QHash<QString, TRelinkChoice> choices = RelinkByFolder({missing}, chosen, stopped);
    EXPECT_FALSE(stopped);
    ASSERT_TRUE(choices.contains(missing));
    const TRelinkChoice &choice = choices.value(missing);
    const QString expected = *c.Expected ? chosen + QLatin1Char('/') + QString::fromUtf8(c.Expected) : QString();
    EXPECT_EQ(choice.File, expected);
    EXPECT_EQ(choice.Found, c.Found);
    EXPECT_EQ(choice.Ambiguous, c.Ambiguous);
}

// The folders directly above the file decide first: for proj/figures/plot.eps, x/figures shares
// one folder and y/proj/figures two, so y wins. With none shared, the file nearest to the chosen
// folder wins, and two at the same depth tie. Letter case separates candidates that are otherwise
// equal: Plot.eps beats plot.eps, yet both are counted. Backslashes part folders as slashes do, so
// Figures in the Windows name matches figures.
const TRelinkCase RelinkCases[] = {
    {"OneFileOfTheNameDeepBelow", "@/plot.eps", "a/b/plot.eps", "a/b/plot.eps", 1, false},
    {"TheSameFolderWinsAmongTwo", "@/figures/plot.eps", "backup/plot.eps;figures/plot.eps", "figures/plot.eps", 2,
     false},
    {"TheSameFolderWinsOverAShallowerOne", "@/figures/plot.eps", "plot.eps;alt/figures/plot.eps",
     "alt/figures/plot.eps", 2, false},
    {"MoreFoldersInCommonWin", "@/proj/figures/plot.eps", "x/figures/plot.eps;y/proj/figures/plot.eps",
     "y/proj/figures/plot.eps", 2, false},
    {"NoFolderInCommonTakesTheShallowest", "@/plot.eps", "sub/plot.eps;plot.eps", "plot.eps", 2, false},
    {"EqualPlacesTakeNone", "@/plot.eps", "a/plot.eps;b/plot.eps", "", 2, true},
    {"AnotherCaseIsFound", "@/Plot.EPS", "x/plot.eps", "x/plot.eps", 1, false},
    {"TheSameCaseWinsOverAnother", "@/Plot.eps", "a/plot.eps;b/Plot.eps", "b/Plot.eps", 2, false},
    {"WindowsNameWithBackslashes", "@/C:\\Daten\\Figures\\PLOT1.EPS", "figures/plot1.eps;other/plot1.eps",
     "figures/plot1.eps", 2, false},
    {"OnlyTheSameNameCounts", "@/plot.eps", "plot.pdf;plot.eps.bak;xplot.eps", "", 0, false},
    {"HiddenFoldersAreNotSearched", "@/plot.eps", ".cache/plot.eps", "", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Names, RelinkRules, ::testing::ValuesIn(RelinkCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RelinkSearch, StaysInsideTheChosenFolder)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("neu"));
    MakeFile(dir.filePath(QStringLiteral("draussen/plot.eps")));
    MakeFile(dir.filePath(QStringLiteral("nebenan.eps")));
    QDir().mkpath(chosen);
    // Links lead out of the folder: neither a linked folder nor a linked file is taken.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("draussen")), chosen + QStringLiteral("/link")));
    // Asserted, since without the links in place an empty result would prove nothing.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nebenan.eps")), chosen + QStringLiteral("/nebenan.eps")));
    const TRelinkSearch search =
        FindPictureFiles(chosen, {dir.filePath(QStringLiteral("alt/plot.eps")), QStringLiteral("/x/nebenan.eps")});
    EXPECT_TRUE(search.Found.isEmpty()) << search.Found.keys().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(search.Stopped);
    // A relative folder is no folder the user pointed at.
    EXPECT_TRUE(FindPictureFiles(QStringLiteral("neu"), {QStringLiteral("plot.eps")}).Found.isEmpty());
}

TEST(MissingPictureList, NamesEachLostFileOnce)
{
    QTemporaryDir dir;
    const QString here = dir.filePath(QStringLiteral("da.eps"));
    MakeFile(here);
    TSheet sheet;
    // Fills the box before the move, because the list owns it afterwards.
    auto add = [&](const QString &name, TBoxTyp typ) {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = name;
        box->BoxTyp = typ;
        sheet.EPSList.Add(name, std::move(box));
    };
    const QString lost = dir.filePath(QStringLiteral("weg.eps"));
    const QString lostToo = dir.filePath(QStringLiteral("auch weg.eps"));
    add(here, btBoundingBox);
    add(lost, btBoundingBox);
    add(QStringLiteral("/kein/bild.eps"), btText); // a text that reads like a path
    add(lostToo, btDefault);
    add(lost, btBoundingBox);
    add(dir.path(), btBoundingBox); // a folder is no picture file
    // In the order of first appearance: the second box named lost adds nothing, the file that
    // exists and the text are left out, and the btDefault box counts as a picture.
    EXPECT_EQ(MissingPictures(sheet), (QStringList{lost, lostToo, dir.path()}));
}

} // namespace
