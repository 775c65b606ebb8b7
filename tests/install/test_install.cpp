// The installed tree, checked by the desktop's own tools: the desktop entry by
// desktop-file-validate, the sheet type by update-mime-database and a lookup through
// xdg-mime, the manual pages by man with its warnings on.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include "InGerman.h"

namespace {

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
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        r.Err = QStringLiteral("%1 did not run to its end: %2").arg(program, p.errorString());
        return r;
    }
    r.Exit = p.exitCode();
    r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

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
        ASSERT_EQ(InstallRun.Exit, 0) << "cmake --install failed: " << InstallRun.Err.toStdString();
    }

    static QString P(const QString &rel) { return Prefix->filePath(rel); }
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

TEST_F(Installed, TheDesktopEntryValidates)
{
    NeedTool("desktop-file-validate", "desktop-file-utils");
    const QString entry = P(QStringLiteral("share/applications/montavo.desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));
    const TRun r = RunTool(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out + r.Err, QString()) << "no hints either";

    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const char *line : {"Exec=montavo %F", "Icon=montavo", "Name=Kartavo", "Name[de]=Kartavo",
                             "MimeType=application/x-kartavo-sheet;image/x-eps;"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
}

TEST_F(Installed, SheetFilesAreKnownByNameAndByContent)
{
    NeedTool("update-mime-database", "shared-mime-info");
    NeedTool("xdg-mime", "xdg-utils");
    NeedTool("gio", "libglib2.0-bin");
    const TRun update = RunTool(QStringLiteral("update-mime-database"), {P(QStringLiteral("share/mime"))});
    ASSERT_EQ(update.Exit, 0) << update.Err.toStdString();

    QTemporaryDir files;
    auto write = [&files](const QString &name, const QByteArray &data) {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    const QString byName = write(QStringLiteral("plakat.mzb"), "; noch leer\n");
    const QString byContent = write(QStringLiteral("plakat"), "[Global]\nCount=1\nLandscape=1\n[Frame01]\nName=a\n");
    const QString other = write(QStringLiteral("notiz"), "Einkaufen: Milch\n");

    // A desktop whose lookup reads the shared database (the GNOME way, through gio), with
    // the installed tree as the only place beside the system's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), P(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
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
        const QImage icon(P(QString::fromLatin1(name)));
        ASSERT_FALSE(icon.isNull()) << name << " does not load (is Qt's SVG image plugin, libqt6svg6, there?)";
        EXPECT_EQ(icon.size(), QSize(64, 64)) << name;
    }
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings)
{
    NeedTool("man", "man-db");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const char *page : {"montavo", "montavo-print"}) {
        const QString file = P(QStringLiteral("share/man/man1/%1.1").arg(QString::fromLatin1(page)));
        ASSERT_TRUE(QFileInfo::exists(file)) << page;
        const TRun r = RunTool(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), file}, env);
        EXPECT_EQ(r.Exit, 0) << page;
        EXPECT_EQ(r.Err, QString()) << page << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains(QStringLiteral("NAME"))) << page;
        EXPECT_TRUE(r.Out.contains(QString::fromLatin1(page) + QStringLiteral(" - "))) << r.Out.toStdString();
        EXPECT_TRUE(r.Out.contains(QStringLiteral("SYNOPSIS")));
        EXPECT_TRUE(r.Out.contains(QStringLiteral("BESCHREIBUNG")));
    }
}

} // namespace
