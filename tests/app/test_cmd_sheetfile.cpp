/*
 * Drives the window's save, load, clear and recent-list commands and compares what they leave in
 * the sheet, in the window and on disk. A test queues its answers in a TModalScript first, because
 * a command does not return while a modal dialog is open and the script's timer works from inside
 * that wait. Run then checks that no queued answer is left over. Sheets mostly reach the window
 * through OpenSaved and AddBox, which write and reload a file and refuse a changed sheet, so
 * unsaved changes must come after them. The last tests measure the columns of the file dialogs.
 */
#include "test_cmd_support.h"
#include "controls/HListBox.h"
#include "sheet/SheetLength.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include <QDir>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>

namespace {

using SheetCommands = TFormTest;

TEST_F(SheetCommands, SaveAsThenSaveKeepName)
{
    // A new sheet with a picture from the command line: changed, not saved yet.
    Form->OpenFiles({}, {WriteEps(QStringLiteral("kurve.eps"), 0, 0, 20, 20)});
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    ASSERT_TRUE(Form->CurrentSheet().chg);
    const QString sheet = Path(QStringLiteral("plakat.mzb"));
    QStringList seen;
    TModalScript script;
    // A step of its own, since ChooseFile records the folder while this test wants the proposed
    // file name. It is read before selectFile replaces it.
    script.Then([&seen, sheet](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        if (!d)
            return false;
        seen << d->windowTitle() << d->selectedFiles().value(0) << d->nameFilters().join(";;");
        d->selectFile(sheet);
        // Queued, so the dialog is still visible when the step returns and Poll can mark it as
        // handled. Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        return true;
    });
    Run(&TMosaForm::SaveItemClick, script); // no file yet: save as
    EXPECT_EQ(seen.value(0), "Blatt sichern");
    EXPECT_TRUE(QFileInfo(seen.value(1)).completeBaseName() == "kurve") << seen.value(1).toStdString(); // from the EPS name
    EXPECT_EQ(seen.value(2), "Blattdaten (*.mzb)");
    EXPECT_TRUE(QFile::exists(sheet));
    EXPECT_EQ(Form->CurrentSheet().BName, sheet);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->JobFile(), "plakat.ps");
    EXPECT_TRUE(Form->windowTitle().endsWith(" [plakat.mzb][*]"));
    EXPECT_EQ(Form->RecentFiles()->IndexOf(sheet), 0);
    EXPECT_EQ(Form->CurrentSheet().FootBox.PSBoxName, ShortenPath(sheet, 60));

    // Saving again writes the same file without asking.
    const double x = Box(0).Orig.X;
    Form->SelectAllItemClick();
    Form->NudgeSelection(1, 0, Qt::ShiftModifier, false); // 1 cm to the right
    ASSERT_DOUBLE_EQ(Box(0).Orig.X, x + 1);
    // The script has no steps left, so a file dialog here would find nothing to answer it and the
    // test would hang.
    Form->SaveItemClick();
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_EQ(TIniFile(sheet).ReadString("Frame01", "XOrigin", ""), StoredLengthText(x + 1));
}

TEST_F(SheetCommands, AFailedSaveIsReportedAndTheSheetStaysChanged)
{
    // The sheet's folder went while it was open.
    const QString bad = Path(QStringLiteral("fehlt/blatt.mzb"));
    // OpenSaved writes the file before it loads it, so the folder must exist until the sheet is
    // open.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("fehlt"))));
    OpenSaved(Form->CurrentSheet(), bad);
    // MakeUnsavedChange needs a box on the sheet. AddBox saves to the sheet's own path, so it has
    // to run before the folder is removed.
    AddBox(QStringLiteral("Titel"), btText, {2, 3}, {1, 1});
    ASSERT_TRUE(QDir(Path(QStringLiteral("fehlt"))).removeRecursively());
    MakeUnsavedChange();
    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    Run(&TMosaForm::SaveItemClick, script);
    EXPECT_EQ(script.Messages.value(0), "Fehler beim Schreiben von " + bad + ": Ordner oder Datei nicht vorhanden");
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // Wanting it saved first and failing keeps the sheet: the new sheet is not begun.
    TModalScript clear;
    // The first answer goes to the save question, the second to the message about the failed
    // write. A further question about clearing would find no step and block.
    clear.Answer(QStringLiteral("&Ja")).Answer(QStringLiteral("OK"));
    Run(&TMosaForm::ClearBtnClick, clear);
    EXPECT_EQ(clear.Messages.value(0), "Blatt speichern?");
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_TRUE(Form->CurrentSheet().chg);
}

struct TClearCase
{
    const char *Name;
    bool Changed;
    QStringList Answers;  // in the order of the questions
    // Compared as a whole list, so a missing, extra or reordered question fails.
    QStringList Questions;
    bool Cleared;
};

void PrintTo(const TClearCase &c, std::ostream *os) { *os << c.Name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one in TFormTest.
class ClearCases : public TFormTest, public ::testing::WithParamInterface<TClearCase>
{
};

TEST_P(ClearCases, NewSheet)
{
    const TClearCase &c = GetParam();
    Form->SetLastPictureFile(Path(QStringLiteral("x.eps")));
    // Must come before AddBox, which writes to the path of the current sheet and so keeps alt.mzb.
    OpenSavedWith([](TSheet &s) { s.QuerFormat = false; }, Path(QStringLiteral("alt.mzb")));
    AddBox(QStringLiteral("Titel"), btText, {2, 3}, {1, 1});
    ASSERT_EQ(Form->JobFile(), "alt.ps");
    if (c.Changed)
        MakeUnsavedChange();
    TModalScript script;
    for (const QString &a : c.Answers)
        script.Answer(a);
    Run(&TMosaForm::ClearBtnClick, script);
    EXPECT_EQ(script.Messages, c.Questions);
    EXPECT_EQ(Form->CurrentSheet().EPSList.IsEmpty(), c.Cleared);
    if (c.Cleared) {
        EXPECT_EQ(Form->LastPictureFile(), "");
        EXPECT_EQ(Form->CurrentSheet().BName, "");
        EXPECT_EQ(Form->JobFile(), "Mosa.ps");
        EXPECT_TRUE(Form->windowTitle().endsWith(" [neu][*]"));
        EXPECT_EQ(Form->CurrentSheet().FootBox.PSBoxName, "[neu]");
        EXPECT_FALSE(Form->CurrentSheet().chg);
        EXPECT_FALSE(Form->CurrentSheet().QuerFormat); // the paper stays as it is
    }
}

// ChangedDiscard: &Nein declines saving and &Ja confirms clearing, so two questions come and the
// list ends empty. An unchanged sheet skips the save question, and &Nein to the other one keeps
// the box.
const TClearCase ClearTable[] = {
    {"UnchangedYes", false, {"&Ja"}, {"Alles löschen?"}, true},
    {"UnchangedNo", false, {"&Nein"}, {"Alles löschen?"}, false},
    {"ChangedDiscard", true, {"&Nein", "&Ja"}, {"Blatt speichern?", "Alles löschen?"}, true},
};

// The row name becomes the end of the test name, as in Answers/ClearCases.NewSheet/UnchangedNo, so
// it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ClearCases, ::testing::ValuesIn(ClearTable),
                         [](const ::testing::TestParamInfo<TClearCase> &info) { return std::string(info.param.Name); });

TEST_F(SheetCommands, RecentEntryWhoseFileIsGoneIsReportedAndRemoved)
{
    const QString gone = Path(QStringLiteral("weg.mzb"));
    Form->RecentFiles()->AddString(gone);
    AddBox(QStringLiteral("bleibt"), btText, {2, 3}, {1, 1});
    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    // Takes an argument, so Run cannot call it and Done is checked by hand. The sheet from AddBox
    // is already saved, so no save question comes first.
    Form->LoadDataListClick(gone);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Messages.value(0), "Datei:" + gone + " nicht gefunden!");
    EXPECT_EQ(Form->RecentFiles()->IndexOf(gone), -1);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
}

TEST_F(SheetCommands, LoadThroughTheDialog)
{
    // Frame01 has no XSize or YSize, so the width checked below has to be found while loading.
    const QString sheet = WriteFile(QStringLiteral("blatt.mzb"),
                                    "[Global]\nCount=1\nLandscape=0\nPaperSize=2\nFootLine=1\nGridWidth=4\n"
                                    "PrintDir=/tmp/aus\n[Frame01]\nName=Größe\nBBox=2\nXOrigin=3.0\nYOrigin=4.0\n");
    // RestartWith ends the old window before it writes, because a window stores its own settings
    // at its end. With this suffix blatt.mzb gives blatt + _a + .ps.
    RestartWith({{QStringLiteral("Config"), QStringLiteral("Suffix"), QStringLiteral("_a")}});
    Form->PreviewBtn->setEnabled(true);
    QStringList seen;
    TModalScript script;
    script.ChooseFile(sheet, &seen);
    Run(&TMosaForm::LoadBtnClick, script);
    EXPECT_EQ(seen.value(0), "Lade Blatt");
    EXPECT_EQ(seen.value(1), Dir.path()); // no sheet yet: the EPS folder
    EXPECT_EQ(seen.value(2), "Blattdaten (*.mzb);;alle (*)");
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_GT(Form->CurrentSheet().EPSList.Boxes(0)->Size.X, 0.5); // measured, not the stored default
    EXPECT_FALSE(Form->CurrentSheet().QuerFormat);
    EXPECT_TRUE(Form->HochBtn->isChecked());
    EXPECT_TRUE(Form->FormatItems[piA3]->isChecked());
    EXPECT_TRUE(Form->PrintFootItem->isChecked());
    EXPECT_EQ(Form->CurrentSheet().Raster, 4);
    EXPECT_EQ(Form->JobFolder(), "/tmp/aus");
    EXPECT_TRUE(Form->OutDirItem->isChecked());
    EXPECT_EQ(Form->JobFile(), "blatt_a.ps");
    EXPECT_FALSE(Form->PreviewBtn->isEnabled());
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_TRUE(Form->windowTitle().endsWith(" [blatt.mzb][*]"));
    EXPECT_EQ(Form->CurrentSheet().FootBox.PSBoxName, ShortenPath(sheet, 60));
    EXPECT_EQ(Form->RecentFiles()->IndexOf(sheet), 0);
}

TEST_F(SheetCommands, PaperFormatChangeKeepsTheFootnoteOfASavedSheet)
{
    const QString sheet = WriteFile(QStringLiteral("plakat.mzb"),
                                    "[Global]\nCount=1\nPaperSize=1\nFootLine=1\n[Frame01]\nName=Titel\nBBox=2\n");
    TModalScript script;
    script.ChooseFile(sheet);
    Run(&TMosaForm::LoadBtnClick, script);
    ASSERT_EQ(Form->CurrentSheet().FootBox.PSBoxName, ShortenPath(sheet, 60));
    Form->A3FormItemClick();
    EXPECT_EQ(Form->CurrentSheet().FootBox.PSBoxName, ShortenPath(sheet, 60));
    EXPECT_EQ(Form->CurrentSheet().FootBox.BFont.PSSize, 15); // the rest follows the paper

    TModalScript clear;
    // The paper change counts as unsaved because the sheet has a box, so the save question comes
    // before the clearing one.
    clear.Answer(QStringLiteral("&Nein")).Answer(QStringLiteral("&Ja")); // not saved, then cleared
    Run(&TMosaForm::ClearBtnClick, clear);
    Form->A2FormItemClick();
    EXPECT_EQ(Form->CurrentSheet().FootBox.PSBoxName, "[neu]");
}

// The sheet dialogs open wide enough that name, size, type and date of every file
// show whole, all columns side by side, and the dialog stays on the screen.
struct TDialogCase
{
    const char *Name;
    void (TMosaForm::*Command)();
};

void PrintTo(const TDialogCase &c, std::ostream *os) { *os << c.Name; }

class SheetDialogWidth : public TFormTest, public ::testing::WithParamInterface<TDialogCase>
{
};

TEST_P(SheetDialogWidth, EveryColumnShowsItsTextsWhole)
{
    // Both sizes stay just below the next unit, where the number is long: 1023 bytes, and 1023 *
    // 1024 + 1000 = 1048552 bytes, which is 24 short of 1 MiB and shows as about 1023.98 KiB.
    const QStringList files{
        WriteFile(QStringLiteral("Plakat Sommer 2026.mzb"), QByteArray(1023, ' ')),
        WriteFile(QStringLiteral("z.mzb"), QByteArray(1023 * 1024 + 1000, ' ')),
    };
    struct TSeen
    {
        QList<int> Sections;
        int Shown = 0; // the tree's visible width
        int Width = 0;
        QFont Font;
        int Icon = 0;
    } seen;
    TModalScript script;
    script.On<QFileDialog>([&seen](QFileDialog *d) {
        // The object name of the detail view in Qt's own file dialog. If it is not found, Sections
        // stays empty and the size check after Run ends the test before an index is used.
        auto *tree = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (tree) {
            for (int i = 0; i < 4; ++i)
                seen.Sections << tree->header()->sectionSize(i);
            seen.Shown = tree->viewport()->width();
            seen.Font = tree->font();
            seen.Icon = tree->iconSize().isValid() ? tree->iconSize().width() : 16;
        }
        seen.Width = d->width();
        d->reject();
    });
    Run(GetParam().Command, script);
    ASSERT_EQ(seen.Sections.size(), 4) << "no detail view in the dialog";

    // The texts the file model writes in each column.
    const QFontMetrics metrics(seen.Font);
    // The file model formats with the system locale, while SetUp makes the C locale the default,
    // so a plain QLocale() could measure other texts.
    const QLocale locale = QLocale::system();
    for (const QString &file : files) {
        const QFileInfo info(file);
        const std::string name = info.fileName().toStdString();
        // The icon shares the first column with the name, so its width is added.
        EXPECT_GE(seen.Sections[0], metrics.horizontalAdvance(info.fileName()) + seen.Icon) << name;
        EXPECT_GE(seen.Sections[1], metrics.horizontalAdvance(locale.formattedDataSize(info.size()))) << name;
        EXPECT_GE(seen.Sections[2], metrics.horizontalAdvance(QMimeDatabase().mimeTypeForFile(info).comment()))
            << name;
        EXPECT_GE(seen.Sections[3],
                  metrics.horizontalAdvance(locale.toString(info.lastModified(), QLocale::ShortFormat)))
            << name;
    }
    int columns = 0;
    for (int width : seen.Sections)
        columns += width;
    EXPECT_GE(seen.Shown, columns); // no column pushed out of sight
    EXPECT_LE(seen.Width, Form->screen()->availableGeometry().width());
}

const TDialogCase DialogTable[] = {
    {"Load", &TMosaForm::LoadBtnClick},
    {"SaveAs", &TMosaForm::SaveAsBtnClick},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, SheetDialogWidth, ::testing::ValuesIn(DialogTable),
                         [](const ::testing::TestParamInfo<TDialogCase> &info) { return std::string(info.param.Name); });

} // namespace
