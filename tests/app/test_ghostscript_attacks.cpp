// A sheet or an EPS that tries to turn the window's pictures against the user: a
// name Ghostscript would run as a command, PostScript that deletes, renames and
// creates files in the temporary folder. Each is shown to be harmless, and the page
// is still drawn.
#include "test_cmd_support.h"

#include <QTest>

#include "AttackFixtures.h"
#include "EpsFixtures.h"

namespace {

class WindowAttacks : public TFormTest
{
protected:
    // A sheet file whose boxes (3 x 3 cm, a bounding box of 0 0 85 85) name Names.
    QString WriteSheet(const QString &file, const QStringList &names) const
    {
        return WriteFile(file, AttackSheet(names));
    }
    // Opens the sheet as `montavo blatt.mzb` run in its folder does, and waits
    // until every picture asked for has been made or has failed.
    bool OpenInItsFolder(const QString &sheet)
    {
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(QFileInfo(sheet).absolutePath());
        Form->LoadDataListClick(sheet);
        Form->SheetView()->Invalidate();
        Form->SheetView()->repaint();
        const bool idle = QTest::qWaitFor([this] { return Form->SheetView()->PictureService().Idle(); }, 60000);
        QApplication::processEvents();
        QDir::setCurrent(cwd);
        return idle;
    }
    QColor Centre(int box)
    {
        const TEPSBox &b = *Form->CurrentSheet().EPSList.Boxes(box);
        QPoint p;
        Form->SheetView()->SheetToScreen(p, b.Orig.X + b.Size.X / 2, b.Orig.Y + b.Size.Y / 2);
        return Form->SheetView()->Image().pixelColor(p);
    }
};

TEST_F(WindowAttacks, HostileNamesRunNoCommand)
{
    REQUIRE_GHOSTSCRIPT();
    QDir().mkpath(Path(QStringLiteral("blatt")));
    const QString marker = Path(QStringLiteral("befehl-lief"));
    WriteFile(QStringLiteral("blatt/run.eps"), PipeScript(marker));
    // Each name is also a real EPS beside the sheet, as an attacker ships it, so that
    // the file is found and handed to Ghostscript.
    const QStringList names = HostilePictureNames();
    for (const QString &name : names)
        WriteFile(QStringLiteral("blatt/") + name, SquareEps(0, 0, 85, 85, Qt::green));
    const QString sheet = WriteSheet(QStringLiteral("blatt/blatt.mzb"), names);

    ASSERT_TRUE(OpenInItsFolder(sheet));
    EXPECT_FALSE(QFile::exists(marker)) << "a picture name ran a command";
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(i)->PSBoxName, Path(QStringLiteral("blatt/") + names[i]))
            << "named in the sheet's folder";
        EXPECT_EQ(Centre(i), QColor(Qt::green)) << "the file of that name is drawn: " << names[i].toStdString();
    }
}

TEST_F(WindowAttacks, EpsLeavesTheTemporaryFolderAlone)
{
    REQUIRE_GHOSTSCRIPT();
    const TTempVictims victims(Path(QStringLiteral("tmp")));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", victims.Temp.toUtf8());
    WriteFile(QStringLiteral("angriff.eps"), TempFolderAttackEps(victims, Qt::blue));
    const QString sheet = WriteSheet(QStringLiteral("blatt.mzb"), {QStringLiteral("angriff.eps")});
    const bool idle = OpenInItsFolder(sheet);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    ASSERT_TRUE(idle);
    QString why;
    EXPECT_TRUE(victims.Intact(&why)) << why.toStdString();
    EXPECT_EQ(Form->SheetView()->PictureService().StartedProcesses(), 1);
    EXPECT_EQ(Centre(0), QColor(Qt::blue)) << "the picture is still drawn";
}

} // namespace
