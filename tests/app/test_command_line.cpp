/*
 * Checks how the program treats its arguments at three levels: the parser alone, the built program
 * as a child process, and the window opening the files it is given. The first two are mostly
 * tables, where a row holds the arguments and the expected result and one test body compares them.
 * The window tests use TFormTest and need their TModalScript set up before OpenFiles is called,
 * because a message box holds that call until it is answered.
 */
#include "test_cmd_support.h"
#include "app/CommandLine.h"
#include "app/SheetCommands.h"
#include "view/SheetView.h"
#include "InGerman.h"
#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct TArgsCase
{
    const char *Name;
    QStringList Args;
    bool Help, Version;
    const char *Error;
    QStringList Sheets, Eps; // relative to /home/u
};

void PrintTo(const TArgsCase &c, std::ostream *os) { *os << c.Name; }

class CommandLineArgs : public ::testing::TestWithParam<TArgsCase>
{
};

TEST_P(CommandLineArgs, Parsed)
{
    const TArgsCase &c = GetParam();
    // The base folder is passed in, so the expected paths do not depend on where the test runs.
    const TCommandLine r = ParseCommandLine(c.Args, QStringLiteral("/home/u"));
    EXPECT_EQ(r.Help, c.Help);
    EXPECT_EQ(r.Version, c.Version);
    EXPECT_EQ(r.Error, QString::fromUtf8(c.Error));
    EXPECT_EQ(r.Sheets, c.Sheets);
    EXPECT_EQ(r.EpsFiles, c.Eps);
}

// Names ending in .mzb, in either case, are sheets and other names are pictures, so after the
// double dash even --help becomes /home/u/--help in Eps. Files are still gathered when there is an
// error: --lang fr reports the value and then takes fr as the file /home/u/fr. Dots are resolved
// against the base, so ../v/a.eps from /home/u gives /home/v/a.eps.
const TArgsCase ArgsTable[] = {
    {"Nothing", {}, false, false, "", {}, {}},
    {"Help", {"--help"}, true, false, "", {}, {}},
    {"ShortVersion", {"-v"}, false, true, "", {}, {}},
    {"SheetAndEpsFiles",
     {"plan.mzb", "/data/a.eps", "bilder/b.EPS", "BLATT.MZB"},
     false, false, "", {"/home/u/plan.mzb", "/home/u/BLATT.MZB"}, {"/data/a.eps", "/home/u/bilder/b.EPS"}},
    {"UnknownOption", {"--zoom", "a.eps"}, false, false, "Unbekannte Option: --zoom", {}, {"/home/u/a.eps"}},
    {"FilesAfterTheDoubleDash", {"--", "-x.eps", "--help"}, false, false, "", {}, {"/home/u/-x.eps", "/home/u/--help"}},
    {"DotsAreResolved", {"../v/a.eps"}, false, false, "", {}, {"/home/v/a.eps"}},
    {"LanguageIsNoFile", {"--lang", "en", "a.mzb"}, false, false, "", {"/home/u/a.mzb"}, {}},
    {"LanguageWithoutValue", {"--lang"}, false, false, "Option --lang verlangt de oder en.", {}, {}},
    {"UnknownLanguage", {"--lang", "fr"}, false, false, "Option --lang verlangt de oder en.", {}, {"/home/u/fr"}},
};

TEST(CommandLineLanguage, NamedLanguageIsKept)
{
    EXPECT_EQ(ParseCommandLine({"--lang", "en"}, QStringLiteral("/home/u")).Language, QStringLiteral("en"));
    EXPECT_EQ(ParseCommandLine({"a.mzb"}, QStringLiteral("/home/u")).Language, QString());
}

INSTANTIATE_TEST_SUITE_P(Args, CommandLineArgs, ::testing::ValuesIn(ArgsTable),
                         [](const ::testing::TestParamInfo<TArgsCase> &info) { return std::string(info.param.Name); });

struct TRunCase
{
    const char *Name;
    QStringList Args;
    bool Display; // a platform for the toolkit is there
    int Exit;
    const char *Out; // beginning of standard output
    const char *Err; // beginning of standard error
};

void PrintTo(const TRunCase &c, std::ostream *os) { *os << c.Name; }

class Program : public ::testing::TestWithParam<TRunCase>
{
};

TEST_P(Program, AnswersOnTheTerminal)
{
    const TRunCase &c = GetParam();
    const QString program = QStringLiteral(KARTAVO_BINARY_DIR "/src/app/montavo");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "montavo is not built at " << program.toStdString();
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own environment was copied, so its display variables must go, or the runs without
    // a display could still find one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    // The offscreen platform lets the toolkit start without a screen. In the other case the
    // variable is removed, as the test itself may run with it set.
    if (c.Display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, InGerman(c.Args));
    // Waits up to 30 seconds; a program that opened a window and waited for the user would fail
    // here.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.Exit);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    const QString wanted = QString::fromUtf8(c.Out);
    EXPECT_EQ(out.left(wanted.size()), wanted);
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.Err))) << err.toStdString();
    // No settings file: no window was made.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("montavo.ini"))));
}

// Help and version end with exit code 0 and need no platform; an unknown option gives 2 and writes
// to standard error. HelpAfterFiles shows that -h also counts behind a file name.
const TRunCase RunTable[] = {
    {"HelpWithoutADisplay", {"--help"}, false, 0, "Aufruf: montavo [OPTION] [DATEI ...]\n", ""},
    {"VersionWithoutADisplay", {"--version"}, false, 0, "montavo (Kartavo) 3.3.1", ""},
    {"HelpAfterFiles", {"a.eps", "-h"}, false, 0, "Aufruf: montavo", ""},
    {"UnknownOption", {"--zoom"}, true, 2, "", "montavo: Unbekannte Option: --zoom"},
    {"HelpInEnglish", {"--lang", "en", "--help"}, false, 0, "Usage: montavo [OPTION] [FILE ...]\n", ""},
    {"UnknownOptionInEnglish", {"--lang", "en", "--zoom"}, true, 2, "", "montavo: Unknown option: --zoom\nUsage: montavo"},
};

INSTANTIATE_TEST_SUITE_P(Runs, Program, ::testing::ValuesIn(RunTable),
                         [](const ::testing::TestParamInfo<TRunCase> &info) { return std::string(info.param.Name); });

using StartFiles = TFormTest;

TEST_F(StartFiles, ASheetIsLoadedAndEpsFilesLieSideBySide)
{
    // A bounding box is in points of 1/72 inch, so 200 by 100 is about 7.06 by 3.53 cm, which fits
    // XSize and YSize in the sheet below.
    const QString eps = WriteEps(QStringLiteral("kurve.eps"), 0, 0, 200, 100);
    const QString sheet = WriteFile(QStringLiteral("plan.mzb"),
                                    "[Global]\nCount=1\nLandscape=1\nPaperSize=1\n[Frame01]\nName=" + eps.toUtf8()
                                        + "\nBBox=1\nXOrigin=1.0\nYOrigin=1.0\nXSize=7.1\nYSize=3.5\n");
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 283, 142);
    const QString b = WriteEps(QStringLiteral("b.eps"), 0, 0, 283, 283);
    const QString bad = WriteFile(QStringLiteral("bild.eps"), "Nur Text");
    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    // The file that is not PostScript stands between the two good ones, so finding b afterwards
    // shows that one refusal does not end the run.
    Form->OpenFiles({sheet}, {a, bad, b});
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Messages.value(0).startsWith("Kein Postscript in ")) << script.Messages.value(0).toStdString();

    EXPECT_EQ(Form->CurrentSheet().BName, sheet);
    EXPECT_TRUE(Form->windowTitle().endsWith(" [plan.mzb][*]"));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
    // Index 0 is the sheet's own box; the pictures follow it in the order given.
    const TEPSBox &first = *Form->CurrentSheet().EPSList.Boxes(1);
    const TEPSBox &second = *Form->CurrentSheet().EPSList.Boxes(2);
    EXPECT_EQ(first.PSBoxName, a);
    EXPECT_EQ(second.PSBoxName, b);
    EXPECT_EQ(Form->SheetView()->MovingBox(), -1); // placed, no move
    // The first where the insert command starts its move: a quarter of the plot field.
    const TFRect &r = Form->CurrentSheet().URand;
    const TFPoint shown = Form->CurrentSheet().ShownSize();
    // Adding both margins gives the full width. A quarter of it is measured from the outer edge,
    // and taking off the left margin makes it a position in the plot field: with 40 shown and
    // margins of 1, 42 / 4 - 1 = 9.5.
    EXPECT_NEAR(first.Orig.X, (shown.X + r.Left + r.Right) / 4 - r.Left, 1e-9);
    EXPECT_NEAR(first.Orig.Y, (shown.Y + r.Bottom + r.Top) / 4 - r.Bottom, 1e-9);
    // The second beside it, not over it.
    EXPECT_GE(second.Orig.X, first.Orig.X + first.Size.X);
    EXPECT_EQ(second.Orig.Y, first.Orig.Y);
    EXPECT_EQ(Form->LastPictureFile(), b);
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // One step takes both back.
    Form->UndoItem->trigger();
    // Only the sheet's own box is left, and chg is false again because this is the state as
    // loaded.
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

TEST_F(StartFiles, AMissingSheetIsReportedAndTheNewSheetStays)
{
    const QString gone = Path(QStringLiteral("weg.mzb"));
    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    Form->OpenFiles({gone}, {});
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Messages.value(0), "Datei:" + gone + " nicht gefunden!");
    // The missing path must not become the sheet's name, or a later save would go there without
    // asking.
    EXPECT_TRUE(Form->CurrentSheet().BName.isEmpty());
    EXPECT_TRUE(Form->windowTitle().endsWith(" [neu][*]"));
}

} // namespace
