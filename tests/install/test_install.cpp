// The installed tree, checked by the desktop's own tools: the desktop entry by
// desktop-file-validate, the sheet type by update-mime-database and a lookup through
// xdg-mime, the manual pages by man with its warnings on.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include "InGerman.h"

namespace {

// Exit stays -1 when the program did not start, crashed or took too long, so a test for 0 fails
// and Err holds the reason.
struct TRun
{
    int Exit = -1;
    QString Out, Err;
};

TRun RunTool(const QString &program, const QStringList &args,
         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    TRun r;
    const QString path = QStandardPaths::findExecutable(program).isEmpty() ? program
                                                                           : QStandardPaths::findExecutable(program);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, args);
    // One minute at most. A failed start makes waitForFinished return false as well, and a crash
    // shows only in exitStatus, so both are asked before the exit code is used.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        r.Err = QStringLiteral("%1 did not run to its end: %2").arg(program, p.errorString());
        return r;
    }
    r.Exit = p.exitCode();
    r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// cmake --install runs once for the whole suite into a temporary prefix, and the tests share that
// tree and the result of the run through the static members. A test must therefore leave the tree
// usable for the others.
class Installed : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Prefix = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Prefix->isValid());
        InstallRun = RunTool(QStringLiteral(KARTAVO_CMAKE),
                         {QStringLiteral("--install"), QStringLiteral(KARTAVO_BINARY_DIR), QStringLiteral("--prefix"),
                          Prefix->path()});
    }
    static void TearDownTestSuite() { Prefix.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a failed install is
        // reported as such and not as missing files.
        ASSERT_EQ(InstallRun.Exit, 0) << "cmake --install failed: " << InstallRun.Err.toStdString();
    }

    static QString P(const QString &rel) { return Prefix->filePath(rel); }
    // A missing tool fails the test rather than skipping it, and the message names the package to
    // install.
    static void NeedTool(const char *tool, const char *package)
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing: install the Debian package " << package << " (tools/bootstrap.sh lists it)";
    }

    static std::unique_ptr<QTemporaryDir> Prefix;
    static TRun InstallRun;
};

std::unique_ptr<QTemporaryDir> Installed::Prefix;
TRun Installed::InstallRun;

TEST_F(Installed, BothProgramsInBin)
{
    for (const char *name : {"bin/montavo", "bin/montavo-print"})
        EXPECT_TRUE(QFileInfo(P(QString::fromLatin1(name))).isExecutable()) << name;
    const TRun version = RunTool(P(QStringLiteral("bin/montavo")), InGerman({QStringLiteral("--version")}));
    EXPECT_EQ(version.Exit, 0);
    EXPECT_TRUE(version.Out.startsWith(QStringLiteral("montavo (Kartavo) "))) << version.Out.toStdString();
    const TRun help = RunTool(P(QStringLiteral("bin/montavo-print")), InGerman({QStringLiteral("--help")}));
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Aufruf: montavo-print"))) << help.Out.toStdString();
}

// The English as a file of the installed tree, which the installed program speaks.
TEST_F(Installed, TheEnglishTranslationIsInstalledAndSpoken)
{
    EXPECT_TRUE(QFileInfo(P(QStringLiteral("share/kartavo/translations/kartavo_en.qm"))).isFile());
    const TRun help = RunTool(P(QStringLiteral("bin/montavo-print")),
                              {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help")});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: montavo-print"))) << help.Out.toStdString();
}

TEST_F(Installed, TheDesktopEntryValidates)
{
    NeedTool("desktop-file-validate", "desktop-file-utils");
    const QString entry = P(QStringLiteral("share/applications/montavo.desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));
    const TRun r = RunTool(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(r.Exit, 0);
    // The tool can exit with 0 and still print hints, so both outputs must be empty too.
    EXPECT_EQ(r.Out + r.Err, QString()) << "no hints either";

    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Split into lines so that contains compares whole lines: a longer value, another order of the
    // MIME types or a missing last semicolon fails.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const char *line : {"Exec=montavo %F", "Icon=montavo", "Name=Kartavo", "Name[de]=Kartavo",
                             "GenericName=Sheet composer", "GenericName[de]=Blattmontage",
                             "Comment=Compose one sheet of paper from pictures and text labels and print it",
                             "Comment[de]=Ein Blatt Papier aus Bildern und Texten zusammenstellen und drucken",
                             "MimeType=application/x-kartavo-sheet;image/x-eps;application/pdf;image/svg+xml;image/png;image/jpeg;image/tiff;"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
}

TEST_F(Installed, SheetFilesAreKnownByNameAndByContent)
{
    NeedTool("update-mime-database", "shared-mime-info");
    NeedTool("xdg-mime", "xdg-utils");
    NeedTool("gio", "libglib2.0-bin");
    // Builds the lookup database from the installed type description. It must run before the
    // queries, and it also writes the x-kartavo-sheet.xml read at the end.
    const TRun update = RunTool(QStringLiteral("update-mime-database"), {P(QStringLiteral("share/mime"))});
    ASSERT_EQ(update.Exit, 0) << update.Err.toStdString();

    QTemporaryDir files;
    // Returns the full path. The QFile is closed when the lambda returns, so the data is in the
    // file before a tool reads it.
    auto write = [&files](const QString &name, const QByteArray &data) {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    // One sheet that only its ending can identify, as its content is a mere comment line, one that
    // only its content can, as its name has no ending, and one file with neither, which must stay
    // plain text.
    const QString byName = write(QStringLiteral("plakat.mzb"), "; noch leer\n");
    const QString byContent = write(QStringLiteral("plakat"), "[Global]\nCount=1\nLandscape=1\n[Frame01]\nName=a\n");
    const QString other = write(QStringLiteral("notiz"), "Einkaufen: Milch\n");

    // A desktop whose lookup reads the shared database (the GNOME way, through gio), with
    // the installed tree as the only place beside the system's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), P(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    // A directory that does not exist, so the user's own MIME types cannot decide the answer.
    env.insert(QStringLiteral("XDG_DATA_HOME"), files.filePath(QStringLiteral("nothing")));
    struct Case { QString file; const char *type; };
    for (const Case &c : {Case{byName, "application/x-kartavo-sheet"}, Case{byContent, "application/x-kartavo-sheet"},
                          Case{other, "text/plain"}}) {
        const TRun r = RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), c.file}, env);
        EXPECT_EQ(r.Exit, 0) << r.Err.toStdString();
        EXPECT_EQ(r.Out.trimmed(), QString::fromLatin1(c.type)) << c.file.toStdString();
    }

    QFile type(P(QStringLiteral("share/mime/application/x-kartavo-sheet.xml")));
    ASSERT_TRUE(type.open(QIODevice::ReadOnly)) << "the database holds no entry of the sheet type";
    const QString xml = QString::fromUtf8(type.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<comment>Kartavo sheet</comment>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<comment xml:lang=\"de\">Kartavo-Blatt</comment>")));
}

TEST_F(Installed, IconsOfTheProgramAndTheSheetType)
{
    for (const char *name : {"share/icons/hicolor/scalable/apps/montavo.svg",
                             "share/icons/hicolor/scalable/mimetypes/application-x-kartavo-sheet.svg"}) {
        // The SVG is read through Qt's image plugins, so a null image can mean a broken file as
        // well as a missing plugin. The size is the one the drawing itself gives.
        const QImage icon(P(QString::fromLatin1(name)));
        ASSERT_FALSE(icon.isNull()) << name << " does not load (is Qt's SVG image plugin, libqt6svg6, there?)";
        EXPECT_EQ(icon.size(), QSize(64, 64)) << name;
    }
}

// The pages in English where man looks without a language, the same pages in German
// under de/; each renders without a warning and names itself in its own language.
struct TManualPage
{
    const char *File;
    const char *Whatis; // the NAME line as lexgrog reads it
    const char *Sections[3];
};

// The NAME lines are compared word for word, so a changed description in a page has to be changed
// here as well.
const TManualPage ManualPages[] = {
    {"share/man/man1/montavo.1",
     "montavo - compose one sheet of paper from pictures (EPS, PDF, SVG, PNG, JPEG, TIFF) and text labels",
     {"NAME", "SYNOPSIS", "DESCRIPTION"}},
    {"share/man/man1/montavo-print.1", "montavo-print - print a saved Kartavo sheet without a window",
     {"NAME", "SYNOPSIS", "DESCRIPTION"}},
    {"share/man/de/man1/montavo.1",
     "montavo - ein Blatt Papier aus Bildern (EPS, PDF, SVG, PNG, JPEG, TIFF) und Texten zusammenstellen",
     {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG"}},
    {"share/man/de/man1/montavo-print.1", "montavo-print - ein gesichertes Kartavo-Blatt ohne Fenster drucken",
     {"BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG"}},
};

QProcessEnvironment ManEnvironment()
{
    // Fixed values for the layout: 80 columns whatever the caller's terminal, and a UTF-8 locale,
    // so that the umlauts of the German headings come out.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return env;
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings)
{
    NeedTool("man", "man-db");
    NeedTool("lexgrog", "man-db");
    for (const TManualPage &page : ManualPages) {
        const QString file = P(QString::fromLatin1(page.File));
        ASSERT_TRUE(QFileInfo::exists(file)) << page.File << " is not installed";
        // The option -l takes the page from the given file instead of searching the manual path,
        // and the warnings go to the error output, which must be empty.
        const TRun r = RunTool(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), file},
                               ManEnvironment());
        EXPECT_EQ(r.Exit, 0) << page.File;
        EXPECT_EQ(r.Err, QString()) << page.File << ": " << r.Err.toStdString();
        // The line breaks on both sides make sure that the word stands alone at the left margin,
        // as a heading does; NAME inside a sentence or an indented line does not count.
        for (const char *section : page.Sections)
            EXPECT_TRUE(r.Out.contains(QLatin1Char('\n') + QString::fromUtf8(section) + QLatin1Char('\n')))
                << page.File << " has no section " << section;

        const TRun whatis = RunTool(QStringLiteral("lexgrog"), {file});
        EXPECT_EQ(whatis.Exit, 0) << page.File << ": " << whatis.Err.toStdString();
        EXPECT_EQ(whatis.Out.trimmed(), QStringLiteral("%1: \"%2\"").arg(file, QString::fromUtf8(page.Whatis)));
    }
}

// The German page has a section for each of the English one's.
TEST_F(Installed, ThePagesOfBothLanguagesHaveAsManySections)
{
    // Counts the heading requests in the page source, where each .SH starts a line, so the width
    // and language of the rendering do not matter.
    auto sections = [](const QString &file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        int count = 0;
        for (const QByteArray &line : f.readAll().split('\n'))
            count += line.startsWith(".SH ") ? 1 : 0;
        return count;
    };
    for (const char *page : {"montavo.1", "montavo-print.1"}) {
        const int english = sections(P(QStringLiteral("share/man/man1/%1").arg(QString::fromLatin1(page))));
        // A lower limit, so that two pages without headings cannot pass as equal.
        EXPECT_GE(english, 8) << page;
        EXPECT_EQ(sections(P(QStringLiteral("share/man/de/man1/%1").arg(QString::fromLatin1(page)))), english) << page;
    }
}

// The options named at the start of the lines that begin with Indent and a dash:
// the help's option list, or the tags of a manual page's option section.
QStringList OptionsOfLines(const QString &text, const QString &indent)
{
    // An option must stand at the start or after a blank, comma or bracket, so the dash inside
    // montavo-print is not taken for one. After its first letter the name ends at the first
    // character other than a small letter or dash: -o, --output=FILE gives -o and --output.
    static const QRegularExpression option(QStringLiteral("(?:^|[ ,\\[])(--?[A-Za-z][a-z-]*)"));
    QStringList options;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A dash followed by a blank is not an option. The size is tested before at(), which needs
        // a valid index: with an indent of two, the shortest line accepted has four characters,
        // such as -h behind two blanks.
        if (!line.startsWith(indent + QLatin1Char('-')) || line.size() < indent.size() + 2
            || line.at(indent.size() + 1).isSpace())
            continue;
        // Two blanks separate the tag from its description, so options only mentioned in the
        // description are not collected.
        const QString tag = line.mid(indent.size()).section(QStringLiteral("  "), 0, 0);
        for (auto m = option.globalMatch(tag); m.hasNext();)
            options << m.next().captured(1);
    }
    options.removeDuplicates();
    return options;
}

// Every option a program's --help lists is described in both languages' page.
TEST_F(Installed, ManualPagesDescribeEveryOptionOfTheHelp)
{
    NeedTool("man", "man-db");
    for (const char *program : {"montavo", "montavo-print"}) {
        const TRun help = RunTool(P(QStringLiteral("bin/%1").arg(QString::fromLatin1(program))),
                                  {QStringLiteral("--help")});
        ASSERT_EQ(help.Exit, 0) << program << ": " << help.Err.toStdString();
        const QStringList options = OptionsOfLines(help.Out, QStringLiteral("  "));
        // With an empty list the loop over the options would check nothing and pass, so a changed
        // layout of the help must fail here.
        ASSERT_GE(options.size(), 3) << program << "'s help lists no options:\n" << help.Out.toStdString();
        for (const char *dir : {"share/man/man1", "share/man/de/man1"}) {
            const QString file = P(QStringLiteral("%1/%2.1").arg(QString::fromLatin1(dir), QString::fromLatin1(program)));
            const TRun page = RunTool(QStringLiteral("man"), {QStringLiteral("-l"), file}, ManEnvironment());
            ASSERT_EQ(page.Exit, 0) << file.toStdString();
            // Splits before a capital at the left margin. man indents the text of a section, so
            // headings start there; the lookahead leaves the letter in the piece, and the umlauts
            // let ÜBERSICHT begin a piece of its own.
            static const QRegularExpression sectionHead(QStringLiteral("\\n(?=[A-ZÄÖÜ])"));
            QString optionSection;
            for (const QString &section : page.Out.split(sectionHead))
                if (section.startsWith(QLatin1String("OPTIONS\n")) || section.startsWith(QLatin1String("OPTIONEN\n")))
                    optionSection = section;
            ASSERT_FALSE(optionSection.isEmpty()) << file.toStdString() << " has no option section";
            // man sets the tags seven columns in; the descriptions below them lie deeper and are
            // passed over.
            const QStringList described = OptionsOfLines(optionSection, QString(7, QLatin1Char(' ')));
            for (const QString &option : options)
                EXPECT_TRUE(described.contains(option))
                    << dir << "/" << program << ".1 does not describe " << option.toStdString() << "; it has "
                    << described.join(QLatin1Char(' ')).toStdString();
        }
    }
}

} // namespace
