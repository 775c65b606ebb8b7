/*
 * Checks how the main form turns a settings file into its state and how that state comes back in a
 * later start. Each test works in a temporary configuration folder: it writes an ini file or
 * leaves it out, builds a TMosaForm, shows it and lets pending events run before it looks at
 * settings, sheet, menu items and geometry. The file has to be in place before the form is built.
 * Tests that look at the stored file let the form go out of scope first and then read it with
 * TIniFile. The last test leaves the settings and follows which commands mark the sheet as
 * changed.
 */
#include "app/FormatPanel.h"
#include "app/MosaMain.h"
#include "controls/FirstWindow.h"
#include <QScreen>
#include "settings/MosaSettings.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own configuration folder, so the settings file is fresh.
class SettingsTest : public ::testing::Test
{
protected:
    // The environment variable must be set before a form is built, or the form would look for its
    // settings elsewhere. The C locale fixes the decimal point, so that 12.5 reads and prints the
    // same on every machine. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QLocale::setDefault(QLocale::c());
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The settings file is named after the running executable, so the path follows the test
    // binary: a program called abc gives abc.ini in the temporary folder. completeBaseName cuts
    // off just the last suffix, so a.b.exe would give a.b.ini.
    QString iniPath() const
    {
        return dir.path() + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
            + QStringLiteral(".ini");
    }
    // Replaces the whole file, since WriteOnly truncates, and writes the bytes as given, so the
    // line ends in the text reach the disk unchanged. Call it before building the form. The ASSERT
    // leaves just this helper; the calling test would go on after a failure.
    void writeIni(const QByteArray &text) const
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Removes the folder with all its files when the fixture goes, which is after the forms local
    // to a test body are gone.
    QTemporaryDir dir;
};

TEST_F(SettingsTest, FirstStartGivesEveryDefault)
{
    TMosaForm form;
    form.show();
    QApplication::processEvents();

    EXPECT_TRUE(form.ToolbarAtLeft());
    EXPECT_EQ(form.ToolPanel->width(), 34);
    EXPECT_TRUE(form.CurrentSheet().QuerFormat);
    EXPECT_EQ(form.CurrentSheet().PaperFormat, piA4);
    // The printer number counts from 1 and the menu items from 0, so number 3 belongs to
    // LptItems[2].
    EXPECT_EQ(form.Settings().PrtNr, 3);
    EXPECT_TRUE(form.LptItems[2]->isChecked());
    EXPECT_EQ(form.Settings().PrintMode, 0);
    EXPECT_EQ(form.Settings().ArbPfad, GetKnownFolder(5));
    EXPECT_FALSE(form.Settings().ArbPfad.isEmpty());
    EXPECT_EQ(form.Settings().EpsFilter, "Bilder|*.eps;*.pdf;*.svg;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif;*.webp|EPS-Dateien|*.eps|alle|*.*");
    EXPECT_FALSE(form.CurrentSheet().FootNote);
    EXPECT_FALSE(form.PrintFootItem->isChecked());
    EXPECT_DOUBLE_EQ(form.CurrentSheet().FootPosX, 2.0);
    EXPECT_DOUBLE_EQ(form.CurrentSheet().FootPosY, 0.5);
    EXPECT_TRUE(form.Settings().Usegrid);
    EXPECT_TRUE(form.RasterBtn->isChecked());
    EXPECT_EQ(form.Settings().TextFont.PSFontTyp, 1);
    EXPECT_EQ(form.Settings().TextFont.PSSize, 18);
    EXPECT_EQ(form.Settings().FormPos, QRect(0, 0, 667, 503));
    // Without a stored size the first window takes a good part of the screen.
    ASSERT_NE(form.screen(), nullptr);
    // The 667 x 503 in FormPos is just the default value; with FormPosStored false the real window
    // size comes from the screen. The width must match exactly, while the height is checked as a
    // lower bound.
    const QRect first = FirstWindowGeometry(form.screen()->availableGeometry());
    EXPECT_EQ(form.width(), first.width());
    EXPECT_GE(form.height(), first.height());
    EXPECT_FALSE(form.Settings().FormPosStored);
    EXPECT_EQ(form.windowTitle(), "Kartavo (Vers. 3.3.1) [neu][*]");
    EXPECT_EQ(form.FormatPanel->text(), "Format: A4");
    EXPECT_TRUE(form.QuerBtn->isChecked());
    EXPECT_FALSE(form.HochBtn->isChecked());
    EXPECT_FALSE(form.PreviewBtn->isEnabled());
    // With the toolbar at the left the buttons share x = 1 and the slot gives the top edge. The
    // slot comes from the Tag property and not from the order in the list; a button without a Tag
    // would read as 0 and be expected in the first slot.
    for (QToolButton *b : form.ToolButtons) {
        EXPECT_EQ(b->x(), 1);
        EXPECT_EQ(b->y(), TMosaForm::ToolSlot(b->property("Tag").toInt()));
        EXPECT_EQ(b->size(), QSize(31, 31));
    }
}

// The first run reads the file written here, the second reads whatever the first left behind. A
// setting that is lost or altered on the way out therefore fails in run 1, although run 0 passes.
TEST_F(SettingsTest, EverySettingSurvivesExitAndRestart)
{
    // Most values differ from the defaults, so a key that is not read shows up. The quotes keep
    // the blanks at both ends of IgnoreCommands. FootPosition holds X before Y, parted by a bar,
    // and PaperSize=0 selects the user's own size from PaperWidth and PaperHeight.
    writeIni("[Config]\r\nIgnoreCommands=\"  %%Page: x \"\r\nSuffix=_v2\r\nPrinter=2\r\nPrintMode=2\r\n"
             "Landscape=0\r\nPaperSize=0\r\nPaperHeight=12.5\r\nPaperWidth=33.0\r\nFootLine=1\r\n"
             "FootPosition=3.25|1.75\r\nGrid=0\r\nWorkDir=/tmp/eps dir/\r\nFilter=Bilder|*.eps;*.ps\r\n"
             "Toolbar=0\r\n[Form]\r\nLeft=40\r\nTop=30\r\nWidth=700\r\nHeight=520\r\n"
             "[Font]\r\nFontType=2\r\nFontSize=24\r\nFontStyle=3\r\nFontColor=255\r\n[Extra]\r\nKeep=me\r\n");
    for (int run = 0; run < 2; ++run) {
        TMosaForm form;
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.Settings().PsIgnore, "  %%Page: x ");
        EXPECT_EQ(form.Settings().Suffix, "_v2");
        EXPECT_EQ(form.Settings().PrtNr, 2);
        EXPECT_TRUE(form.LptItems[1]->isChecked());
        EXPECT_EQ(form.Settings().PrintMode, 2);
        EXPECT_FALSE(form.CurrentSheet().QuerFormat);
        EXPECT_TRUE(form.HochItem->isChecked());
        EXPECT_EQ(form.CurrentSheet().PaperFormat, piUser);
        EXPECT_TRUE(form.IndiItem->isChecked());
        EXPECT_EQ(form.FormatPanel->text(), "Format: var.");
        EXPECT_DOUBLE_EQ(form.CurrentSheet().UserSize.Y, 12.5);
        EXPECT_DOUBLE_EQ(form.CurrentSheet().UserSize.X, 33.0);
        // Portrait does not swap the user's own measures: 33.0 stays the width and 12.5 the
        // height, although the sheet is wider than high.
        EXPECT_EQ(form.CurrentSheet().PapSize, (TFPoint{33.0, 12.5}));
        EXPECT_TRUE(form.CurrentSheet().FootNote);
        EXPECT_TRUE(form.PrintFootItem->isChecked());
        EXPECT_DOUBLE_EQ(form.CurrentSheet().FootPosX, 3.25);
        EXPECT_DOUBLE_EQ(form.CurrentSheet().FootPosY, 1.75);
        EXPECT_FALSE(form.Settings().Usegrid);
        EXPECT_FALSE(form.RasterOn->isChecked());
        EXPECT_EQ(form.Settings().ArbPfad, "/tmp/eps dir/");
        EXPECT_EQ(form.Settings().EpsFilter, "Bilder|*.eps;*.ps");
        EXPECT_FALSE(form.ToolbarAtLeft());
        EXPECT_EQ(form.Settings().FormPos, QRect(40, 30, 700, 520));
        EXPECT_EQ(form.width(), 700);
        // The third member, 0, has no key in the file; the other four come from FontType,
        // FontSize, FontStyle and FontColor.
        EXPECT_EQ(form.Settings().TextFont, (TPSFont{2, 24, 0, 3, 255}));
        form.close(); // as the user ends the program: the window is hidden before it goes
    }
    // Read after the second form is gone. The section Extra is unknown to the form and still has
    // to be there, and numbers must stand in the file with a decimal point.
    TIniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString("Extra", "Keep", ""), "me");
    EXPECT_EQ(ini.ReadString("Config", "PaperHeight", ""), "12.5");
    EXPECT_EQ(ini.ReadString("Config", "FootPosition", ""), "3.25|1.75");
    EXPECT_EQ(ini.ReadString("Config", "Toolbar", ""), "0");
}

TEST_F(SettingsTest, StoredPlaceSurvivesAMaximisedOrMinimisedRun)
{
    for (const int state : {2, 1}) {
        // Written anew in each pass, so the second state does not start from what the first run
        // stored.
        writeIni("[Form]\nLeft=40\nTop=30\nWidth=700\nHeight=520\nState=" + QByteArray::number(state) + "\n");
        {
            // The inner block ends the form's life before the file is read below. The stored place
            // has to stay 40, 30, 700, 520, and not become the geometry the window had in the
            // other state.
            TMosaForm form;
            form.show();
            QApplication::processEvents();
            form.close();
        }
        TIniFile ini(iniPath());
        // The fallback -1 is none of the expected values, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(ini.ReadInteger("Form", "State", -1), state);
        EXPECT_EQ(ini.ReadInteger("Form", "Left", -1), 40) << state;
        EXPECT_EQ(ini.ReadInteger("Form", "Top", -1), 30) << state;
        EXPECT_EQ(ini.ReadInteger("Form", "Width", -1), 700) << state;
        EXPECT_EQ(ini.ReadInteger("Form", "Height", -1), 520) << state;
    }
}

TEST_F(SettingsTest, ToolbarAtTopUsesSlotsAsLeftEdges)
{
    writeIni("[Config]\nToolbar=0\n");
    TMosaForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.TBLeftItem->isChecked());
    EXPECT_FALSE(form.TBTopItem->isChecked());
    EXPECT_EQ(form.ToolPanel->height(), 34);
    // Left edges by Tag. Neighbours stand 30 pixels apart, and 35 where a new group begins: 61 to
    // 96, 156 to 191, 221 to 256, 346 to 381 and 411 to 446.
    const int expected[15] = {1, 31, 61, 96, 126, 156, 191, 221, 256, 286, 316, 346, 381, 411, 446};
    for (QToolButton *b : form.ToolButtons) {
        EXPECT_EQ(b->y(), 1);
        EXPECT_EQ(b->x(), expected[b->property("Tag").toInt()]);
    }
    // Moving the toolbar while the form is open must lay out the buttons again: the same slots now
    // count as top edges, so the last button goes from x = 446 to y = 446.
    form.TBLeftItemClick();
    EXPECT_TRUE(form.TBLeftItem->isChecked());
    EXPECT_EQ(form.ClearBtn->pos(), QPoint(1, 1));
    EXPECT_EQ(form.EndBtn->pos(), QPoint(1, 446));
}

TEST_F(SettingsTest, PaperCommandsChangeSheetAndMarkOnlyWithBoxes)
{
    TMosaForm form;
    form.show();
    QApplication::processEvents();
    // The sheet has no boxes yet, so neither the new orientation nor the new format may mark it as
    // changed.
    form.HochItemClick();
    EXPECT_FALSE(form.CurrentSheet().QuerFormat);
    EXPECT_TRUE(form.HochBtn->isChecked());
    EXPECT_FALSE(form.CurrentSheet().chg);
    form.A0FormItemClick();
    // Portrait was chosen just before, so the shorter side, 84.0, is the width.
    EXPECT_EQ(form.CurrentSheet().PapSize, (TFPoint{84.0, 118.4}));
    EXPECT_EQ(form.CurrentSheet().Raster, 10);
    EXPECT_EQ(form.FormatPanel->text(), "Format: A0");
    EXPECT_TRUE(form.FormatItems[piA0]->isChecked());
    EXPECT_FALSE(form.CurrentSheet().chg);

    // A sheet saved with a box.
    const QString sheet = QFileInfo(iniPath()).absolutePath() + QStringLiteral("/blatt.mzb");
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Global]\nCount=1\nLandscape=0\n[Frame01]\nName=Titel\nBBox=2\n");
    // Closing flushes the buffered text to disk; the load below opens the file by its name.
    file.close();
    form.LoadDataListClick(sheet);
    ASSERT_EQ(form.CurrentSheet().EPSList.Count(), 1);
    ASSERT_FALSE(form.CurrentSheet().chg);
    // The same kind of command as above, but now there is a box to lose, so the sheet is marked.
    form.QuerItemClick();
    EXPECT_TRUE(form.CurrentSheet().chg);
    // Saving clears the mark, so the one expected below can come from the footnote command alone.
    form.SaveItemClick();
    ASSERT_FALSE(form.CurrentSheet().chg);
    form.PrintFootItem->trigger();
    EXPECT_TRUE(form.CurrentSheet().PrintFoot);
    EXPECT_TRUE(form.CurrentSheet().FootNote);
    EXPECT_TRUE(form.CurrentSheet().chg);
}

} // namespace
