// The batch printer tells what keeps a sheet from printing in its language: the
// sheet library's messages, German word for word as they always were.
#include "BatchPrinterRun.h"
#include "InGerman.h"
#include "TestFiles.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One sheet or option that keeps the program from printing, with its message in both languages.
// The fixture writes the sheet into a temporary folder and puts the real paths in place of SHEET
// and DIR; the two tests then run the same row once in German and once in English and compare the
// start of standard error.
struct TLoadCase
{
    const char *Name;
    const char *Sheet;   // the sheet file's text; "DIR" stands for the sheet's folder
    QStringList Options; // before the sheet
    const char *German, *English; // the first line on standard error, "SHEET" for the sheet file, "DIR" for its folder
};

// Lets GoogleTest show the row's name instead of the raw bytes of the struct.
void PrintTo(const TLoadCase &c, std::ostream *os) { *os << c.Name; }

// The locale variables stay as the tester has them; the callers choose the language through the
// arguments.
TPrintRun RunPrint(const QTemporaryDir &Home, const QStringList &Args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), Home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
    return RunBatchPrinter(env, Args);
}

// Only PictureMissing gets as far as a job, so it names a target inside the temporary folder.
// UnknownTilePaper has a sheet without frames because the option alone is at fault.
const TLoadCase LoadCases[] = {
    {"CountMissing", "[Frame01]\nName=DIR/bild.eps\nBBox=1\n", {},
     "montavo-print: Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: SHEET\n",
     "montavo-print: Damaged sheet file, the number of frames (Count) is missing: SHEET\n"},
    {"NoSheetData", "kein Blatt\n", {}, "montavo-print: Keine Blattdaten in SHEET\n",
     "montavo-print: No sheet data in SHEET\n"},
    {"PictureMissing", "[Global]\nCount=1\n[Frame01]\nName=DIR/weg.eps\nBBox=1\n", {"-o", "DIR/x.ps"},
     "montavo-print: EPS-Datei: DIR/weg.eps nicht gefunden!\n", "montavo-print: EPS file not found: DIR/weg.eps\n"},
    {"UnknownTilePaper", "[Global]\nCount=0\n", {"--tile", "B5"},
     "montavo-print: Unbekanntes Papier für Kacheln: B5 (A4, A3, Letter oder BREITExHÖHE in cm)\n",
     "montavo-print: Unknown paper for tiles: B5 (A4, A3, Letter or WIDTHxHEIGHT in cm)\n"},
};

class PrintLoadLanguage : public ::testing::TestWithParam<TLoadCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // Short, so that the picture messages show the whole name.
        ASSERT_TRUE(Dir.isValid());
        QDir().mkpath(Home.filePath(QStringLiteral("config")));
        // The same replacement as in Expected, so the picture path in the sheet and the one in the
        // message agree.
        Sheet = WriteFile(Dir.filePath(QStringLiteral("b.mzb")),
                          QByteArray(GetParam().Sheet).replace("DIR", Dir.path().toUtf8()));
    }
    // The row's options with real paths, then the sheet. Each option is copied first, because
    // replace() changes the string in place and the table is constant.
    QStringList Args() const
    {
        QStringList args;
        for (const QString &o : GetParam().Options)
            args << QString(o).replace(QStringLiteral("DIR"), Dir.path());
        return args << Sheet;
    }
    // Turns a message of the table into the one for this run: SHEET becomes a path such as
    // /tmp/kvAb12Cd/b.mzb, DIR the folder alone.
    QString Expected(const char *Text) const
    {
        return QString::fromUtf8(Text).replace(QStringLiteral("SHEET"), Sheet).replace(QStringLiteral("DIR"), Dir.path());
    }
    QTemporaryDir Home;
    // QTemporaryDir replaces the six X with random characters, so the name stays short and still
    // unique.
    QTemporaryDir Dir{QDir::tempPath() + QStringLiteral("/kvXXXXXX")};
    QString Sheet;
};

TEST_P(PrintLoadLanguage, German)
{
    const TPrintRun r = RunPrint(Home, InGerman(Args()));
    // Only "not 0" is asked, because the rows mix kinds of failure: a damaged sheet ends with 1,
    // an unknown tile paper with 2.
    EXPECT_NE(r.Exit, 0);
    // Only the start is compared, as further lines such as a usage hint may follow the message.
    EXPECT_TRUE(r.Err.startsWith(Expected(GetParam().German))) << r.Err.toStdString();
}

TEST_P(PrintLoadLanguage, English)
{
    // The language option comes before the row's own arguments, so the sheet stays last.
    const TPrintRun r = RunPrint(Home, QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + Args());
    EXPECT_NE(r.Exit, 0);
    EXPECT_TRUE(r.Err.startsWith(Expected(GetParam().English))) << r.Err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Problems, PrintLoadLanguage, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

} // namespace
