/*
 * Runs the window's settings commands through their real dialogs and checks what reaches the
 * sheet, the program settings and the panels. Each test first gives a TModalScript the handler for
 * the dialog it expects, then starts the command with Run. The handler reads or fills the fields
 * and closes the dialog, and the checks follow once the command has returned. What a dialog showed
 * is copied into local variables, because it is looked at after the dialog has closed. The sheet's
 * chg flag separates changes to the sheet from mere settings, and the last test follows an unsaved
 * change through closing the window.
 */
#include "test_cmd_support.h"
#include "app/FormatPanel.h"
#include "psout/OutputNames.h"
#include "controls/NumberEd.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/InpText.h"
#include "dialogs/NumDlg.h"
#include "dialogs/Sizedlg.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using SettingsCommands = TFormTest;

TEST_F(SettingsCommands, UserPaperSizeOnlyWhenConfirmed)
{
    // The window starts in landscape. In portrait, width and height are stored just as they are
    // typed, which keeps the expected values simple.
    Form->HochItemClick();
    {
        TModalScript script;
        script.On<TSizeDialog>([](TSizeDialog *d) {
            d->HeightEdit->SetValue(12.0);
            d->WidthEdit->SetValue(40.0);
            d->reject();
        });
        Run(&TMosaForm::IndiItemClick, script);
    }
    // After the dialog is rejected, nothing of the typed 40 x 12 may remain: format, menu mark and
    // user size are still those of A4.
    EXPECT_EQ(Form->CurrentSheet().PaperFormat, piA4);
    EXPECT_TRUE(Form->FormatItems[piA4]->isChecked());
    EXPECT_EQ(Form->CurrentSheet().UserSize, (TFPoint{21.0, 29.6}));

    QString title;
    {
        TModalScript script;
        script.On<TSizeDialog>([&title](TSizeDialog *d) {
            title = d->GroupBox->title();
            d->HeightEdit->SetValue(8.0);
            d->WidthEdit->SetValue(15.0);
            d->OKBtn->click();
        });
        Run(&TMosaForm::IndiItemClick, script);
    }
    EXPECT_EQ(title, "Papiergröße");
    EXPECT_EQ(Form->CurrentSheet().PaperFormat, piUser);
    EXPECT_TRUE(Form->IndiItem->isChecked());
    EXPECT_EQ(Form->CurrentSheet().PapSize, (TFPoint{15.0, 8.0}));
    EXPECT_EQ(Form->FormatPanel->text(), "Format: var.");
    // A 15 x 8 cm sheet computes a grid of 0 mm; drawing and snapping use 1 mm.
    EXPECT_EQ(Form->CurrentSheet().Raster, 0);
    EXPECT_EQ(Form->CurrentSheet().GridWidth(), 1);
}

// UserSize is kept in portrait order and turned for a landscape sheet. The stored 21 x 29.6 is
// offered as 29.6 x 21, and a typed 30 x 20 is stored as 20 x 30.
TEST_F(SettingsCommands, UserPaperSizeInLandscapeIsTheShownSheet)
{
    ASSERT_TRUE(Form->CurrentSheet().QuerFormat);
    TFPoint offered;
    TModalScript script;
    script.On<TSizeDialog>([&offered](TSizeDialog *d) {
        offered = TFPoint{d->WidthEdit->Value(), d->HeightEdit->Value()};
        d->WidthEdit->SetValue(30.0);
        d->HeightEdit->SetValue(20.0);
        d->OKBtn->click();
    });
    Run(&TMosaForm::IndiItemClick, script);
    EXPECT_EQ(offered, (TFPoint{29.6, 21.0})); // the A4 user size as the landscape sheet shows it
    EXPECT_EQ(Form->CurrentSheet().ShownSize(), (TFPoint{30.0, 20.0}));
    EXPECT_EQ(Form->CurrentSheet().UserSize, (TFPoint{20.0, 30.0}));
    // Going back to portrait shows the stored size unturned, which proves that the dialog's values
    // were swapped once and not twice.
    Form->HochItemClick();
    EXPECT_EQ(Form->CurrentSheet().ShownSize(), (TFPoint{20.0, 30.0}));
}

TEST_F(SettingsCommands, FootnotePositionRangesFollowTheShownSheet)
{
    AddBox(Path("a.eps"), btBoundingBox, {1, 1}, {2, 2});
    struct Case
    {
        bool landscape;
        double max1, max2;
        TFPoint typed;
    };
    // The upper limits are the shown width less 5 cm and the shown height less 0.5 cm. Portrait
    // gives 21 - 5 = 16 and 29.6 - 0.5 = 29.1, landscape 29.6 - 5 = 24.6 and 21 - 0.5 = 20.5. The
    // typed positions differ between the cases, so the second is a real change too.
    for (const Case c : {Case{false, 16.0, 29.1, {3.5, 1.5}}, Case{true, 24.6, 20.5, {4.5, 2.5}}}) {
        // The orientation set and the sheet saved.
        (Form.get()->*(c.landscape ? &TMosaForm::QuerItemClick : &TMosaForm::HochItemClick))();
        Form->SaveItemClick();
        // The sheet must count as unchanged here, or the check of chg at the end would prove
        // nothing about the dialog.
        ASSERT_FALSE(Form->CurrentSheet().chg);
        double min1 = 0, max1 = 0, min2 = 0, max2 = 0;
        TModalScript script;
        script.On<TInputDFloatDialog>([&](TInputDFloatDialog *d) {
            min1 = d->Float1Edit->MinValue();
            max1 = d->Float1Edit->MaxValue();
            min2 = d->Float2Edit->MinValue();
            max2 = d->Float2Edit->MaxValue();
            d->Float1Edit->SetValue(c.typed.X);
            d->Float2Edit->SetValue(c.typed.Y);
            d->OKBtn->click();
        });
        Run(&TMosaForm::FootPosItemClick, script);
        EXPECT_DOUBLE_EQ(min1, 0.2);
        EXPECT_NEAR(max1, c.max1, 1e-9);
        EXPECT_DOUBLE_EQ(min2, 0.2);
        EXPECT_NEAR(max2, c.max2, 1e-9);
        // The position is held both in the footnote's box and in FootPosX, and the two have to
        // agree.
        EXPECT_EQ(Form->CurrentSheet().FootBox.Orig, c.typed);
        EXPECT_DOUBLE_EQ(Form->CurrentSheet().FootPosX, c.typed.X);
        EXPECT_TRUE(Form->CurrentSheet().chg);
    }
}

TEST_F(SettingsCommands, GridWidthIsNoChangeOfTheSheet)
{
    OpenSavedWith([](TSheet &s) { s.Raster = 40; }); // as a hand-edited sheet file has it
    int shown = 0;
    TModalScript script;
    script.On<TInputNumber>([&shown](TInputNumber *d) {
        shown = int(d->reNum1->Value());
        d->reNum1->SetValue(5);
        d->OKBtn->click();
    });
    Run(&TMosaForm::RasterItemClick, script);
    // The stored 40 is above what the dialog offers, so it shows 25 instead.
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(Form->CurrentSheet().Raster, 5);
    // The view counts ten steps to a unit of Raster, so 5 becomes 50.
    EXPECT_EQ(Form->SheetView()->GridStep(), 50);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

TEST_F(SettingsCommands, SuffixRenamesTheOutputFile)
{
    // Output has to go to a file, as the test is about the name of that file.
    RestartWith({PrintMode(pmFile)});
    OpenSaved(Form->CurrentSheet(), Path("plakat.mzb"));
    QString title, label;
    TModalScript script;
    script.On<TInputTextDialog>([&](TInputTextDialog *d) {
        title = d->windowTitle();
        label = d->Descriptor->text();
        d->TextFeld->setEditText(QStringLiteral("_v2"));
        d->OKBtn->click();
    });
    Run(&TMosaForm::SuffixItemClick, script);
    EXPECT_EQ(title, "Suffix für Postscript-Datei");
    EXPECT_EQ(label, "Dateinamen-Suffix:");
    EXPECT_EQ(Form->Settings().Suffix, "_v2");
    // The name is made of the sheet's base name, the suffix and the extension: plakat, _v2 and
    // .ps.
    EXPECT_EQ(Form->JobFile(), "plakat_v2.ps");
    EXPECT_TRUE(Form->TargetPanel->text().endsWith("plakat_v2.ps")) << Form->TargetPanel->text().toStdString();
    // The suffix belongs to the program settings, so the sheet needs no saving because of it.
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

TEST_F(SettingsCommands, ClosingStaysOpenWhenTheWantedSaveFails)
{
    // The sheet's folder went while it was open.
    const QString bad = Path(QStringLiteral("fehlt/blatt.mzb"));
    // The folder has to exist while the sheet is first saved; it is removed only afterwards, so
    // that the next save fails.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("fehlt"))));
    OpenSaved(Form->CurrentSheet(), bad);
    AddBox(QStringLiteral("Titel"), btText, {2, 3}, {1, 1});
    ASSERT_TRUE(QDir(Path(QStringLiteral("fehlt"))).removeRecursively());
    // AddBox leaves the sheet marked as saved. Without a change on top, closing would not ask
    // whether to save.
    MakeUnsavedChange();
    {
        TModalScript script;
        // Answers are used in the order given: yes to the question, then OK to the error message
        // that follows the failed save.
        script.Answer(QStringLiteral("&Ja")).Answer(QStringLiteral("OK"));
        EXPECT_FALSE(Form->close());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.Messages, (QStringList{"Blatt speichern?", "Fehler beim Schreiben von " + bad + ": Ordner oder Datei nicht vorhanden"}));
    }
    // A failed save must cost nothing: the window stays, the box is still there and the sheet
    // still counts as changed, so the next attempt to close asks again.
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // Answering No discards the changes and the window goes.
    TModalScript script;
    script.Answer(QStringLiteral("&Nein"));
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
