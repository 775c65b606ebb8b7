// The batch printer's language: --lang, the stored setting, the locale rule; its
// help, its own messages and the job's in each, the German word for word as it
// always was.
#include "BatchPrinterRun.h"
#include "CupsServer.h"
#include "TestFiles.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One way of choosing the language, and the language that must result. RunPrint turns a row into a
// home folder, a settings file and an environment, and starts the program with the row's options.
// PrintLanguage runs every row of LanguageTable through a help call, a wrong call and a refused
// job, as their texts are made in different places; the printer test further down borrows the
// first two rows by index.
struct TLanguageCase
{
    const char *Name;
    QStringList Options;   // before the rest of the arguments
    const char *LcAll, *Lang, *Language; // empty: unset
    const char *Stored;    // "Language" of the settings file, empty: none
    // True expects English, false expects German.
    bool English;
};

// GoogleTest finds this overload through the type's namespace and shows the row's name in its
// messages; without it a failure would list the bytes of the struct.
void PrintTo(const TLanguageCase &c, std::ostream *os) { *os << c.Name; }

TPrintRun RunPrint(const TLanguageCase &c, const QStringList &Args)
{
    // A new home for each run, so no setting stored by an earlier run can decide the language.
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    // Without a stored value no settings file is written at all, so those rows also cover a first
    // start.
    if (*c.Stored)
        WriteFile(home.filePath(QStringLiteral("config/montavo.ini")),
                  QByteArray("[Mosaik]\nLanguage=") + c.Stored + "\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // Each variable is removed before it is perhaps set, so an empty entry in the row means unset
    // and the tester's own locale cannot leak in.
    for (const auto &[name, value] : {std::pair{"LC_ALL", c.LcAll}, {"LANG", c.Lang}, {"LANGUAGE", c.Language}}) {
        env.remove(QString::fromLatin1(name));
        if (*value)
            env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    // It outranks LANG for messages and no row sets it, so a value from the tester's shell would
    // falsify the locale rows.
    env.remove(QStringLiteral("LC_MESSAGES"));
    return RunBatchPrinter(env, c.Options + Args);
}

// A sheet that prints: one text.
QString WriteSheet(const QTemporaryDir &dir)
{
    // A text frame needs no picture file, so the sheet is complete by itself.
    return WriteFile(dir.filePath(QStringLiteral("blatt.mzb")),
                     "[Global]\nCount=1\nLandscape=0\nPaperSize=1\nFootLine=0\n[Frame01]\nName=Text\nBBox=2\n"
                     "XOrigin=3.0\nYOrigin=20.0\nFontType=1\nFontSize=20\nFontStyle=0\n");
}

class PrintLanguage : public ::testing::TestWithParam<TLanguageCase>
{
};

// The three calls cover the three exit codes: 0 for help, 2 for a wrong call, 1 for a job that is
// refused.
TEST_P(PrintLanguage, HelpAndMessagesInTheChosenLanguage)
{
    const TLanguageCase &c = GetParam();
    const TPrintRun help = RunPrint(c, {QStringLiteral("--help")});
    EXPECT_EQ(help.Exit, 0);
    const TPrintRun wrong = RunPrint(c, {QStringLiteral("--zoom"), QStringLiteral("blatt.mzb")});
    EXPECT_EQ(wrong.Exit, 2);
    // The job's own message, made below the program.
    QTemporaryDir work;
    const QString sheet = WriteSheet(work);
    // The sheet is named as its own output, which the job refuses. This brings up a message of the
    // job without a printer or a damaged file.
    const TPrintRun clash = RunPrint(c, {QStringLiteral("-o"), sheet, sheet});
    EXPECT_EQ(clash.Exit, 1);
    if (c.English) {
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: montavo-print [-o FILE|-] [-P [PRINTER]]"))) << help.Out.toStdString();
        EXPECT_TRUE(help.Out.contains(QStringLiteral("\nWrites the sheet SHEET (an mzb file) as one PostScript job.\n")));
        // Compared as a whole: the error, then a short usage line that is not the first line of
        // the full help.
        EXPECT_EQ(wrong.Err, QStringLiteral("montavo-print: Unknown option: --zoom\n"
                                            "Usage: montavo-print [-o FILE|-] [-P [PRINTER]] [--eps-dir FOLDER] SHEET "
                                            "(--help explains)\n"));
        EXPECT_EQ(clash.Err, "montavo-print: Output file is also an input: " + sheet + "\n");
    } else {
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral(
            "Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS]\n"
            "                      [--tile FORMAT [--overlap CM]] [--lang de|en] BLATT\n"
            "\n"
            "Schreibt das Blatt BLATT (eine mzb-Datei) als einen PostScript-Auftrag.\n")))
            << help.Out.toStdString();
        // Together with the start above, this fixes both ends of the German help; the options
        // listed between them are not compared.
        EXPECT_TRUE(help.Out.endsWith(QStringLiteral("1 unvollständig oder nicht geschrieben,\n2 falscher Aufruf.\n")));
        EXPECT_EQ(wrong.Err, QStringLiteral("montavo-print: Unbekannte Option: --zoom\n"
                                            "Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS] "
                                            "BLATT (--help erklärt es)\n"));
        EXPECT_EQ(clash.Err, "montavo-print: Ausgabedatei ist zugleich Eingabe: " + sheet + "\n");
    }
}

// The rows show the order of precedence: --lang beats the stored setting, which beats the locale,
// and "auto" counts as no stored choice. Within the locale LANGUAGE beats LANG, and its first
// entry decides: "de:en" is German, "en_GB:de" English. With LC_ALL=C.UTF-8 the result is English
// even if LANG and LANGUAGE say German. The first two rows must stay first, English then German,
// because the printer test uses them by index.
const TLanguageCase LanguageTable[] = {
    {"LangEnglishUnderC", {"--lang", "en"}, "C.UTF-8", "", "", "", true},
    {"LangGermanUnderC", {"--lang", "de"}, "C.UTF-8", "", "", "", false},
    {"LangGermanOverEnglishLocale", {"--lang", "de"}, "", "en_US.UTF-8", "", "", false},
    {"EnglishLocale", {}, "", "en_US.UTF-8", "", "", true},
    {"GermanLocale", {}, "", "de_DE.UTF-8", "", "", false},
    {"CLocaleIsEnglish", {}, "C.UTF-8", "de_DE.UTF-8", "de", "", true},
    {"LanguageGermanFirst", {}, "", "en_US.UTF-8", "de:en", "", false},
    {"LanguageEnglishFirst", {}, "", "de_DE.UTF-8", "en_GB:de", "", true},
    {"StoredEnglishOverGermanLocale", {}, "", "de_DE.UTF-8", "", "en", true},
    {"StoredGermanOverEnglishLocale", {}, "", "en_US.UTF-8", "", "de", false},
    {"LangOverStoredSetting", {"--lang", "de"}, "", "en_US.UTF-8", "", "en", false},
    {"StoredAutomaticTakesTheLocale", {}, "", "en_US.UTF-8", "", "auto", true},
};

// The row's name becomes part of the test's name, so names have to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Choices, PrintLanguage, ::testing::ValuesIn(LanguageTable),
                         [](const ::testing::TestParamInfo<TLanguageCase> &info) { return std::string(info.param.Name); });

// A queue the server does not have: the job's message and the program's hint
// how to choose a printer, in one language.
TEST(PrintLanguageOfTheJob, MissingPrinterInEachLanguage)
{
    TCupsServer cups;
    ASSERT_TRUE(cups.Started());
    QTemporaryDir work;
    const QString sheet = WriteSheet(work);
    const QStringList args = {QStringLiteral("-P"), QStringLiteral("Keiner"), sheet};
    // Row 0 is --lang en and row 1 below is --lang de, both under the C locale, so the two runs
    // differ only in the option.
    const TPrintRun english = RunPrint(LanguageTable[0], args);
    EXPECT_EQ(english.Exit, 1);
    EXPECT_EQ(english.Err, QStringLiteral("montavo-print: No printer set up for blatt.mzb: printer Keiner does not "
                                          "exist. -P PRINTER chooses one; lpstat -p lists the printers.\n"));
    const TPrintRun german = RunPrint(LanguageTable[1], args);
    EXPECT_EQ(german.Exit, 1);
    EXPECT_EQ(german.Err, QStringLiteral("montavo-print: Kein Drucker für blatt.mzb eingerichtet: den Drucker Keiner "
                                         "gibt es nicht. -P DRUCKER wählt einen, lpstat -p zeigt die Drucker.\n"));
    // The job must not be diverted to standard output when its printer is missing.
    EXPECT_TRUE(english.Out.isEmpty() && german.Out.isEmpty());
}

} // namespace
