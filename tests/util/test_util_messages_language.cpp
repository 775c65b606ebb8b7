// What util tells the user, in both languages: German as the source texts read
// (no translator), English with the program's translation installed. The reasons
// of system errors, the file writer's and the settings reader's messages, the
// confined launcher's, each met as the programs meet them.
#include "TestFiles.h"
#include "util/ConfinedProcess.h"
#include "util/FileReplace.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include "util/SystemErrorText.h"
#include "util/Translations.h"
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One situation that ends in a message. Make brings it about and returns the text, so the same row
// serves both languages.
struct TMessageCase
{
    const char *Name;
    std::function<QString(const QString &Dir)> Make; // "DIR" in the texts stands for Dir
    const char *German;
    const char *English;
};

void PrintTo(const TMessageCase &c, std::ostream *os) { *os << c.Name; }

// Passes Script after "-c", which suits a shell, and returns only the problem text. The display
// name is the caller's own and stays the same in both languages.
QString Confined(const QString &Program, const QString &Script, int TimeMs = 10000)
{
    TConfinedRequest r;
    r.Program = Program;
    r.DisplayName = QStringLiteral("Helfer");
    r.Arguments = {QStringLiteral("-c"), Script};
    r.Limits.TimeMs = TimeMs;
    return RunConfined(r).Problem;
}

// The lambdas run inside the test bodies and not while the table is built, so a message is made
// under the language in force at that moment.
const TMessageCase Cases[] = {
    {"DiskFull", [](const QString &) { return WriteErrorText(QStringLiteral("/x/Mosa.ps"), ENOSPC); },
     "Fehler beim Schreiben von /x/Mosa.ps: Kein Platz mehr auf dem Datenträger", "Error writing /x/Mosa.ps: Disk full"},
    {"NoReasonKnown", [](const QString &) { return WriteErrorText(QStringLiteral("/x/Mosa.ps"), 0); },
     "Fehler beim Schreiben von /x/Mosa.ps", "Error writing /x/Mosa.ps"},
    {"PermissionDenied", [](const QString &) { return SystemErrorText(EACCES); }, "Keine Berechtigung",
     "Permission denied"},
    {"ReadOnly", [](const QString &) { return SystemErrorText(EROFS); }, "Datenträger nur lesbar",
     "Read-only file system"},
    {"PrinterRefuses", [](const QString &) { return SystemErrorText(ECONNREFUSED); }, "Verbindung abgewiesen",
     "Connection refused"},
    {"FolderMissing",
     [](const QString &Dir) {
         // The folder is not made, so the constructor itself fails and the message is there before
         // anything is written.
         TFileReplace file(Dir + QStringLiteral("/weg/Mosa.ps"));
         return file.ErrorMessage();
     },
     "Fehler beim Schreiben von DIR/weg/Mosa.ps: Ordner oder Datei nicht vorhanden",
     "Error writing DIR/weg/Mosa.ps: No such file or folder"},
    // A file that could not be read is not written over with the few values set.
    {"UnreadSettingsFile",
     [](const QString &Dir) {
         const QString fifo = Dir + QStringLiteral("/montavo.ini");
         // A named pipe exists but is no regular file, so it cannot be read as settings. EXPECT is
         // used because ASSERT returns without a value, which a lambda returning QString does not
         // allow.
         EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
         TIniFile ini(fifo);
         // Gives UpdateFile something to save, which it must still refuse.
         ini.WriteString(QStringLiteral("Mosaik"), QStringLiteral("Language"), QStringLiteral("en"));
         EXPECT_FALSE(ini.UpdateFile());
         // Joined with a bar so that one expected text covers both the reason and the message.
         return ini.ReadError() + QLatin1Char('|') + ini.LastError();
     },
     "keine Datei|Fehler beim Lesen von DIR/montavo.ini", "Not a file|Error reading DIR/montavo.ini"},
    {"RelativeInput", [](const QString &) { return UnsafePathProblem(QStringLiteral("bild.eps")); },
     "Kein absoluter Dateiname: bild.eps", "Not an absolute file name: bild.eps"},
    {"HelperMissing", [](const QString &Dir) { return Confined(Dir + QStringLiteral("/weg"), QString()); },
     "Helfer (DIR/weg) lässt sich nicht starten", "Helfer (DIR/weg) cannot be started"},
    {"HelperCrashed", [](const QString &) { return Confined(QStringLiteral("/bin/sh"), QStringLiteral("kill -SEGV $$")); },
     "Helfer abgestürzt (Signal 11)", "Helfer crashed (signal 11)"},
    {"HelperTooSlow",
     [](const QString &) { return Confined(QStringLiteral("/bin/sh"), QStringLiteral("sleep 30"), 300); },
     "Helfer nach 0.3 s abgebrochen", "Helfer stopped after 0.3 s"},
    {"Version", [](const QString &) { return VersionCaption(QString(), QStringLiteral("Kartavo"), QStringLiteral("3.3")); },
     "Kartavo (Vers. 3.3)", "Kartavo (version 3.3)"},
};

class UtilMessages : public ::testing::TestWithParam<TMessageCase>
{
protected:
    // The temporary folder has a new name on each run, so the tables say DIR and the real path is
    // put in here.
    QString Expected(const char *Text) const { return QString::fromUtf8(Text).replace(QStringLiteral("DIR"), Dir.path()); }
    // GoogleTest builds a new fixture for each test, so a row starts in an empty folder in both
    // languages; in a shared one the second mkfifo would fail.
    QTemporaryDir Dir;
};

TEST_P(UtilMessages, GermanAsTheSourceTextsRead)
{
    ASSERT_TRUE(Dir.isValid());
    EXPECT_EQ(GetParam().Make(Dir.path()), Expected(GetParam().German));
}

TEST_P(UtilMessages, EnglishWithTheTranslationInstalled)
{
    ASSERT_TRUE(Dir.isValid());
    // Must be a named object that lives until Make has returned; a temporary would be gone before
    // the message is made.
    const TTranslations english(TLanguage::English, false);
    EXPECT_EQ(GetParam().Make(Dir.path()), Expected(GetParam().English));
}

// The row's Name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Problems, UtilMessages, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TMessageCase> &info) { return std::string(info.param.Name); });

} // namespace
