// The batch printer's PDF on a sheet that tries to turn Ghostscript against the user:
// names Ghostscript would run as a command, an EPS that deletes, renames and creates
// files in the temporary folder. Nothing runs, nothing is touched, the page prints.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AttackFixtures.h"
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "InGerman.h"

namespace {

QString PrintProgram() { return QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print"); }

class PrintAttacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(PrintProgram())) << "build the target montavo-print first";
        REQUIRE_GHOSTSCRIPT();
        QDir(Dir.path()).mkpath(QStringLiteral("config"));
        QDir(Dir.path()).mkpath(QStringLiteral("blatt"));
    }
    QString Path(const QString &name) const { return Dir.filePath(name); }
    void Write(const QString &name, const QByteArray &data) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(data);
    }
    // A sheet in "blatt" whose boxes (3 x 3 cm, a bounding box of 0 0 85 85) name Names.
    QString WriteSheet(const QStringList &names) const
    {
        Write(QStringLiteral("blatt/blatt.mzb"), AttackSheet(names, "PaperSize=1\n"));
        return Path(QStringLiteral("blatt/blatt.mzb"));
    }
    // montavo-print -o blatt.pdf blatt.mzb, run in the sheet's folder with TMPDIR as given.
    int PrintPdf(const QString &tmpdir, QByteArray *messages)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        env.insert(QStringLiteral("TMPDIR"), tmpdir);
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(Path(QStringLiteral("blatt")));
        p.start(PrintProgram(), InGerman({QStringLiteral("-o"), QStringLiteral("blatt.pdf"), QStringLiteral("blatt.mzb")}));
        if (!p.waitForFinished(120000))
            return -1;
        *messages = p.readAllStandardError() + p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    // Pixels of the PDF's page (at 18 dpi) that are Rgb (0xRRGGBB).
    int PixelsOf(uint32_t rgb) const
    {
        QString errors;
        const QList<TGsPage> pages = RenderPages(Path(QStringLiteral("blatt/blatt.pdf")), 18, &errors);
        EXPECT_EQ(pages.size(), 1) << errors.toStdString();
        int n = 0;
        for (const TGsPage &page : pages)
            for (int y = 0; y < page.Height; ++y)
                for (int x = 0; x < page.Width; ++x)
                    n += page.Pixel(x, y) == rgb;
        return n;
    }
    QTemporaryDir Dir;
};

TEST_F(PrintAttacks, HostileNamesRunNoCommand)
{
    const QString marker = Path(QStringLiteral("befehl-lief"));
    Write(QStringLiteral("blatt/run.eps"), PipeScript(marker));
    // Each name is also a real EPS beside the sheet, as an attacker ships it.
    const QStringList names = HostilePictureNames();
    for (const QString &name : names)
        Write(QStringLiteral("blatt/") + name, SquareEps(0, 0, 85, 85, Qt::green));
    WriteSheet(names);
    QByteArray messages;
    EXPECT_EQ(PrintPdf(QDir::tempPath(), &messages), 0) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(marker)) << "a picture name ran a command";
    // Three boxes of 3 x 3 cm at 18 dpi: about 3 * 21 * 21 pixels.
    EXPECT_GT(PixelsOf(0x00FF00), 3 * 18 * 18) << "every box is printed";
}

TEST_F(PrintAttacks, EpsLeavesTheTemporaryFolderAlone)
{
    const TTempVictims victims(Path(QStringLiteral("tmp")));
    Write(QStringLiteral("blatt/angriff.eps"), TempFolderAttackEps(victims, Qt::blue));
    WriteSheet({QStringLiteral("angriff.eps")});
    QByteArray messages;
    EXPECT_EQ(PrintPdf(victims.Temp, &messages), 0) << messages.toStdString();
    QString why;
    EXPECT_TRUE(victims.Intact(&why)) << why.toStdString();
    EXPECT_GT(PixelsOf(0x0000FF), 18 * 18) << "the box is printed";
}

} // namespace
