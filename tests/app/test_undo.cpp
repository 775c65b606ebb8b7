/*
 * Drives the main form through its editing commands and checks that undo, redo and the changed
 * mark agree with the sheet and its file. A fixture loads a sheet of three boxes and saves it, so
 * each test starts from a clean saved state with nothing to undo. A table holds one edit per row,
 * and a single parameterised test takes each through edit, undo, redo and save, comparing
 * snapshots in memory and bytes on disk. Dialogs are modal, so their answers are queued in a
 * TModalScript before the command that opens them. The tests after the table cover sequences of
 * edits, the saved state, loading, closing and the window title.
 */
#include "test_cmd_support.h"
#include "app/SheetCommands.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/NumDlg.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/PlotTextDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "dialogs/Sizedlg.h"
#include "controls/NumberEd.h"
#include "sheet/BoxGeometry.h"
#include "view/SheetView.h"
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

// Undo and redo: every edit taken back restores the sheet file byte for byte, and the
// saved state is the one without the save question.

// A failing comparison of snapshots names what they hold.
void PrintTo(const TSheetSnapshot &s, std::ostream *os)
{
    *os << s.Boxes.size() << " boxes, paper " << s.PaperFormat << (s.QuerFormat ? " landscape" : " portrait");
}

namespace {

// Types over a field's text, as a user does: the field hears every key.
void TypeOver(QLineEdit *Edit, const char *Text)
{
    // With the whole text selected the first key replaces it. Real key events are needed because
    // setText does not emit textEdited, and the size dialog is expected to work out its other
    // fields while the user types.
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromLatin1(Text));
}

// The edits in the table are plain lambdas and not members of the fixture, so what they use has to
// be public; the using declaration opens WriteEps to them as well.
class UndoTest : public TFormTest
{
public:
    using TFormTest::WriteEps;

protected:
    // The base class has to run first, as the form is used from the next line on. The window must
    // be active before a test sends keys, otherwise shortcuts and focus would not reach it.
    void SetUp() override
    {
        TFormTest::SetUp();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        // The numbers are the corners of the bounding box in points, 72 to the inch. 200 x 100
        // points are about 7.1 x 3.5 cm, and 10, 10, 110, 310 gives 3.5 x 10.6 cm with an offset
        // of 0.4 cm, which are the sizes the sheet below states.
        Eps = WriteEps(QStringLiteral("kurve.eps"), 0, 0, 200, 100);
        Other = WriteEps(QStringLiteral("neu.eps"), 10, 10, 110, 310);
        // The frames count from 1 and the boxes in the list from 0: box 0 is the picture
        // kurve.eps, box 1 the text, box 2 the picture neu.eps. The context box numbers in the
        // tests rely on this order.
        SheetFile = WriteFile(QStringLiteral("blatt.mzb"),
                              "[Global]\nCount=3\nLandscape=0\nPaperSize=1\nFootLine=0\nGridWidth=2\n"
                              "[Frame01]\nName=" + Eps.toUtf8() + "\nBBox=1\nXOrigin=2.0\nYOrigin=3.0\n"
                              "XSize=7.1\nYSize=3.5\n"
                              "[Frame02]\nName=Messung 7\nBBox=2\nXOrigin=4.0\nYOrigin=20.0\n"
                              "[Frame03]\nName=" + Other.toUtf8() + "\nBBox=1\nXOrigin=12.0\nYOrigin=8.0\n"
                              "XSize=3.5\nYSize=10.6\nXOffset=0.4\nYOffset=0.4\n");
        Form->LoadDataListClick(SheetFile);
        ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
        // Replaces the handwritten text by what the program itself writes, so later loads of this
        // file read the program's own output.
        Form->SaveItemClick();
    }

public:
    // Saves as a side effect, so the current state becomes the saved one and the changed mark
    // goes. It has to write even when the sheet is not marked: the two update cases change the
    // file without a mark. A function that returns a value cannot use ASSERT, hence the EXPECT.
    QByteArray Saved()
    {
        Form->SaveItemClick();
        QFile f(SheetFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Turns a place on the sheet, in centimetres, into a pixel of the view. The view is asked on
    // each call, so a result should not be kept across a change of paper or scale.
    QPoint Pixel(double x, double y)
    {
        QPoint p;
        Form->SheetView()->SheetToScreen(p, x, y);
        return p;
    }
    // By the keys, where no dialog has just taken the focus; else by the menu items.
    void Undo(bool keys = false)
    {
        if (keys)
            QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
        else
            Form->UndoItem->trigger();
    }
    // shiftZ counts only together with keys; it picks Ctrl+Shift+Z instead of Ctrl+Y, as both must
    // redo.
    void Redo(bool keys = false, bool shiftZ = false)
    {
        if (!keys)
            Form->RedoItem->trigger();
        else if (shiftZ)
            QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(Form.get(), Qt::Key_Y, Qt::ControlModifier);
    }

    // The update cases rewrite these pictures on disk. That does not reach other tests, since
    // SetUp writes them anew for each one.
    QString Eps, Other, SheetFile;
};

// One editing command with what it should leave behind. FileChanges and Marks are separate because
// a command may alter the file without asking to be saved, as the updates do, or be undoable and
// do neither, as the standard box size.
struct TUndoCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold letters
    // and digits only.
    const char *Name;
    const char *Caption; // of the undo item after the command
    // Performs the whole edit up to the point where the sheet is at rest. Answers go into the
    // script before the command is called, because the call does not return while its dialog is
    // open.
    std::function<void(UndoTest &, TMosaForm &, TModalScript &)> Edit;
    bool FileChanges; // the sheet file after the edit differs
    bool Marks;       // the edit asks to be saved
};

// Lets GoogleTest name the case in its messages; it finds this overload through the type of the
// argument.
void PrintTo(const TUndoCase &c, std::ostream *os) { *os << c.Name; }

// Adds the table row to the fixture; each row runs with a form and files of its own.
class UndoCases : public UndoTest, public ::testing::WithParamInterface<TUndoCase>
{
};

// The order of the saves matters. The first makes the start the saved state, the one after the
// undo confirms it, and the one after the redo moves it to the edited sheet. The marks expected in
// between follow from that.
TEST_P(UndoCases, SaveUndoSaveGivesTheSameFile)
{
    const TUndoCase &c = GetParam();
    const QByteArray before = Saved();
    ASSERT_FALSE(Form->CurrentSheet().chg);
    const TSheetSnapshot start = TakeSnapshot(Form->CurrentSheet());

    TModalScript script;
    c.Edit(*this, *Form, script);
    EXPECT_TRUE(script.Done()) << "a dialog the edit waited for did not appear";
    // Inserting, moving and copying leave a box hanging on the pointer until a click sets it down.
    // A snapshot taken before that would catch a half finished edit.
    ASSERT_EQ(Form->SheetView()->MovingBox(), -1);
    EXPECT_EQ(Form->CurrentSheet().chg, c.Marks);
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: ") + QString::fromUtf8(c.Caption));
    EXPECT_TRUE(Form->UndoItem->isEnabled());
    const TSheetSnapshot edited = TakeSnapshot(Form->CurrentSheet());
    // If the edit had no effect, the comparisons after undo and redo would pass without showing
    // anything.
    ASSERT_NE(edited, start);

    Undo();
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_EQ(TakeSnapshot(Form->CurrentSheet()), start);
    EXPECT_EQ(Form->RedoItem->text(), QStringLiteral("&Wiederholen: ") + QString::fromUtf8(c.Caption));
    // A single undo must use up the history: the command counts as one step, and loading the sheet
    // in SetUp left none.
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    EXPECT_EQ(Saved(), before);

    Redo();
    EXPECT_EQ(TakeSnapshot(Form->CurrentSheet()), edited);
    // The saved state is still the start here, so the redo has to bring back the same mark as the
    // edit did.
    EXPECT_EQ(Form->CurrentSheet().chg, c.Marks);
    const QByteArray after = Saved();
    EXPECT_EQ(after != before, c.FileChanges);

    // Now the edited sheet is the saved one; going back and forth once more must end in exactly
    // the same bytes.
    Undo();
    Redo();
    EXPECT_EQ(Saved(), after);
}

const TUndoCase UndoTable[] = {
    {"InsertEps", "EPS einfügen",
     [](UndoTest &t, TMosaForm &f, TModalScript &s) {
         // The file dialog opens inside InsertBtnClick, so the choice is queued first. The new box
         // then follows the pointer, and the click sets it down.
         s.ChooseFile(t.Eps);
         f.InsertBtnClick();
         QTest::mouseMove(f.SheetView(), t.Pixel(15.0, 15.0));
         QTest::mouseClick(f.SheetView(), Qt::LeftButton, {}, t.Pixel(15.0, 15.0));
     },
     true, true},
    {"InsertText", "Text einfügen",
     [](UndoTest &t, TMosaForm &f, TModalScript &s) {
         s.On<TPlotTextDialog>([](TPlotTextDialog *d) {
             d->TextFeld->setText(QStringLiteral("Überschrift"));
             d->OKBtn->click();
         });
         f.InsertTextItemClick();
         // The text comes from the dialog, its place from the mouse; without the click the box
         // would still be moving.
         QTest::mouseMove(f.SheetView(), t.Pixel(5.0, 25.0));
         QTest::mouseClick(f.SheetView(), Qt::LeftButton, {}, t.Pixel(5.0, 25.0));
     },
     true, true},
    {"Move", "Verschieben",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // A move is click, move, click, and not a drag. The first click falls into box 0, which
         // reaches from (2, 3) to (9.1, 6.5).
         QTest::mouseClick(f.SheetView(), Qt::LeftButton, {}, t.Pixel(3.0, 4.0));
         QTest::mouseMove(f.SheetView(), t.Pixel(9.0, 14.0));
         QTest::mouseClick(f.SheetView(), Qt::LeftButton, {}, t.Pixel(9.0, 14.0));
     },
     true, true},
    {"CopyText", "Text kopieren",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // Tells the view which box the context menu commands mean, without opening the menu. Box
         // 1 is the text.
         f.SheetView()->SetContextBox(1);
         f.CopyTextItemClick();
         QTest::mouseMove(f.SheetView(), t.Pixel(6.0, 24.0));
         QTest::mouseClick(f.SheetView(), Qt::LeftButton, {}, t.Pixel(6.0, 24.0));
     },
     true, true},
    {"Delete", "Löschen",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         // The command asks before it deletes. The answer is the button's caption with its
         // mnemonic sign.
         s.Answer(QStringLiteral("&Ja"));
         f.SheetView()->SetContextBox(0);
         f.EpsDelItemClick();
     },
     true, true},
    {"DeleteText", "Löschen",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.Answer(QStringLiteral("&Ja"));
         f.SheetView()->SetContextBox(1);
         f.DelTextItemClick();
     },
     true, true},
    {"Replace", "Ersetzen",
     [](UndoTest &t, TMosaForm &f, TModalScript &s) {
         s.ChooseFile(t.Other);
         f.SheetView()->SetContextBox(0);
         f.EpsReplItemClick();
     },
     true, true},
    {"UpdateBox", "Aktualisieren",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // The same file gets another bounding box, 400 x 50 points instead of 200 x 100, before
         // the command reads it again. Undo must bring back the old box although the picture on
         // disk stays changed.
         t.WriteEps(QStringLiteral("kurve.eps"), 0, 0, 400, 50);
         f.SheetView()->SetContextBox(0);
         f.EpsUpdateItemClick();
     },
     true, false},
    {"UpdateAll", "Aktualisieren",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // No context box is set, as this command goes over the whole sheet; here only box 2 shows
         // the rewritten picture.
         t.WriteEps(QStringLiteral("neu.eps"), 0, 0, 50, 50);
         f.UpdateBtnClick();
     },
     true, false},
    {"EditText", "Text ändern",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.On<TPlotTextDialog>([](TPlotTextDialog *d) {
             d->TextFeld->setText(QStringLiteral("Messung 7, wiederholt"));
             d->OKBtn->click();
         });
         f.SheetView()->SetContextBox(1);
         f.EditTextItemClick();
     },
     true, true},
    {"TextFont", "Font ändern",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.On<TPSFontDialog>([](TPSFontDialog *d) {
             d->BoldCB->setChecked(true);
             d->OKBtn->click();
         });
         f.SheetView()->SetContextBox(1);
         f.TextFontItemClick();
     },
     true, true},
    {"TurnLeft", "Drehen",
     [](UndoTest &, TMosaForm &f, TModalScript &) {
         f.SheetView()->SetContextBox(0);
         f.EpsTurnLeftItemClick();
     },
     true, true},
    {"TurnRight", "Drehen",
     [](UndoTest &, TMosaForm &f, TModalScript &) {
         f.SheetView()->SetContextBox(2);
         f.EpsTurnRightItemClick();
     },
     true, true},
    {"TurnKeyLeft", "Drehen",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // The turn key acts on the picture under the pointer, and (4, 4) lies in box 0. Going to
         // a point three pixels away first makes sure that the second call is a real movement.
         QTest::mouseMove(f.SheetView(), t.Pixel(4.0, 4.0) + QPoint(3, 3));
         QTest::mouseMove(f.SheetView(), t.Pixel(4.0, 4.0));
         QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);
     },
     true, true},
    {"TurnKeyRight", "Drehen",
     [](UndoTest &t, TMosaForm &f, TModalScript &) {
         // Box 2 reaches from (12, 8) to about (15.5, 18.6), so the pointer is inside it. With
         // Shift the key turns the other way.
         QTest::mouseMove(f.SheetView(), t.Pixel(13.0, 12.0) + QPoint(3, 3));
         QTest::mouseMove(f.SheetView(), t.Pixel(13.0, 12.0));
         QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
     },
     true, true},
    {"PictureSize", "Größe ändern",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         // With the lock off, both sides change on their own: 14.2 cm is twice the width of 7.1
         // cm, and 50 % halves the height.
         s.On<TPictureSizeDialog>([](TPictureSizeDialog *d) {
             d->LockBox->setChecked(false);
             TypeOver(d->WidthCmEdit, "14.2");
             TypeOver(d->HeightPercentEdit, "50");
             d->accept();
         });
         f.SheetView()->SetContextBox(0);
         f.EpsSizeItemClick();
     },
     true, true},
    {"FitPicture", "Einpassen",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         // The picture is fitted into 20 x 5 cm with its aspect kept. The height sets the limit: 5
         // / 3.5 is about 1.43, while 20 / 7.1 would allow about 2.82.
         s.On<TSizeDialog>([](TSizeDialog *d) {
             d->WidthEdit->SetValue(20.0);
             d->HeightEdit->SetValue(5.0);
             d->OKBtn->click();
         });
         f.SheetView()->SetContextBox(0);
         f.EpsFitItemClick();
     },
     true, true},
    {"TurnText", "Text drehen",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.On<TInputDFloatDialog>([](TInputDFloatDialog *d) {
             d->Float1Edit->SetValue(12.5);
             d->OKBtn->click();
         });
         f.SheetView()->SetContextBox(1);
         f.TextTurnItemClick();
     },
     true, true},
    {"PaperFormat", "Papierformat", [](UndoTest &, TMosaForm &f, TModalScript &) { f.FormatItems[piA3]->trigger(); },
     true, true},
    {"UserPaper", "Papierformat",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.On<TSizeDialog>([](TSizeDialog *d) {
             d->WidthEdit->SetValue(25.0);
             d->HeightEdit->SetValue(35.0);
             d->OKBtn->click();
         });
         f.IndiItemClick();
     },
     true, true},
    {"Orientation", "Querformat", [](UndoTest &, TMosaForm &f, TModalScript &) { f.QuerItem->trigger(); }, true,
     true},
    {"FootnoteSwitch", "Fußnote", [](UndoTest &, TMosaForm &f, TModalScript &) { f.PrintFootItem->trigger(); },
     true, true},
    {"FootnotePosition", "Fußnotenposition",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         s.On<TInputDFloatDialog>([](TInputDFloatDialog *d) {
             d->Float1Edit->SetValue(6.0);
             d->Float2Edit->SetValue(1.5);
             d->OKBtn->click();
         });
         f.FootPosItemClick();
     },
     true, true},
    {"StandardBoxSize", "Standard-Boxgröße",
     [](UndoTest &, TMosaForm &f, TModalScript &s) {
         // The standard size can be undone and shows in the snapshot, but it is not stored in the
         // sheet file, so it asks for no save either.
         s.On<TSizeDialog>([](TSizeDialog *d) {
             d->WidthEdit->SetValue(4.0);
             d->HeightEdit->SetValue(3.0);
             d->OKBtn->click();
         });
         f.BoxsizeItemClick();
     },
     false, false},
};

// Uses the row's name instead of a running number, so a failure reads as InsertEps and not as 0.
INSTANTIATE_TEST_SUITE_P(Commands, UndoCases, ::testing::ValuesIn(UndoTable),
                         [](const ::testing::TestParamInfo<TUndoCase> &info) { return std::string(info.param.Name); });

// What each of the picture's size and turn commands does, the original size last,
// each one step back.
TEST_F(UndoTest, SizeAndTurnCommandsDoWhatTheySay)
{
    TSheetView &view = *Form->SheetView();
    // Undo puts new boxes in the list: the box is looked up each time.
    auto Box = [this]() -> const TEPSBox & { return *Form->CurrentSheet().EPSList.Boxes(0); }; // 7.1 x 3.5 cm from (2, 3)
    // Works out the centre from the frame as it is placed now. It calls Box() each time, so it
    // stays right after an undo has replaced the box.
    auto centre = [&Box] {
        const TFRect f = BoxFrame(Box());
        return TFPoint{(f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2};
    };
    const TFPoint middle = centre();
    view.SetContextBox(0);
    Form->EpsTurnLeftItemClick();
    EXPECT_EQ(Box().Rotation, 90);
    EXPECT_NEAR(centre().X, middle.X, 1e-9);
    EXPECT_NEAR(centre().Y, middle.Y, 1e-9);
    // After a quarter turn the width on the sheet is the height of the unturned picture, as the
    // scale is still 1.
    EXPECT_NEAR(PlacedSize(Box()).X, Box().Size.Y, 1e-9);

    TModalScript script;
    script.On<TPictureSizeDialog>([](TPictureSizeDialog *d) {
        // Turned: 3.5 × 7.1 cm at 100 %; the lock is on while the aspect is the picture's.
        EXPECT_TRUE(d->LockBox->isChecked());
        EXPECT_EQ(d->WidthPercentEdit->Value(), 100.0);
        // The lock makes the height follow the width: 7 cm instead of 3.5 cm is 200 %, so 7.1 cm
        // becomes 14.2 cm.
        TypeOver(d->WidthCmEdit, "7");
        EXPECT_NEAR(d->HeightCmEdit->Value(), 14.2, 1e-2);
        EXPECT_NEAR(d->HeightPercentEdit->Value(), 200.0, 1e-1);
        d->LockBox->setChecked(false);
        // Without the lock just the height changes: 150 % of 7.1 cm is 10.65 cm, and the width
        // stays at the 7 cm typed before.
        TypeOver(d->HeightPercentEdit, "150");
        EXPECT_NEAR(d->HeightCmEdit->Value(), 10.65, 1e-2);
        EXPECT_NEAR(d->WidthCmEdit->Value(), 7.0, 1e-9);
        d->accept();
    });
    view.SetContextBox(0);
    const TFPoint orig = Box().Orig;
    Form->EpsSizeItemClick();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Box().Orig, orig); // a size change keeps the lower left corner
    EXPECT_NEAR(PlacedSize(Box()).X, 7.0, 1e-3);
    EXPECT_NEAR(PlacedSize(Box()).Y, 10.65, 1e-3);

    TModalScript fit;
    // The size command left the picture at 7 x 10.65 cm, out of proportion. Fitting gives both
    // scales the same value again, and the longer side fills the 10 cm.
    fit.On<TSizeDialog>([](TSizeDialog *d) {
        d->WidthEdit->SetValue(10.0);
        d->HeightEdit->SetValue(10.0);
        d->OKBtn->click();
    });
    view.SetContextBox(0);
    Form->EpsFitItemClick();
    EXPECT_TRUE(fit.Done());
    EXPECT_DOUBLE_EQ(Box().XScale, Box().YScale); // the aspect kept
    EXPECT_NEAR(std::max(PlacedSize(Box()).X, PlacedSize(Box()).Y), 10.0, 1e-3);

    view.SetContextBox(0);
    Form->EpsNaturalSizeItemClick();
    EXPECT_EQ(Box().XScale, 1.0);
    EXPECT_EQ(Box().YScale, 1.0);
    EXPECT_EQ(Box().Rotation, 90); // the turn stays
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Originalgröße"));

    // Four commands lie on the history. The first undo takes back the original size and shows the
    // fitted picture; the other three take back the fit, the size and the turn. That is the state
    // SetUp saved, so the mark is gone.
    Undo();
    EXPECT_NEAR(std::max(PlacedSize(Box()).X, PlacedSize(Box()).Y), 10.0, 1e-3);
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Box().Rotation, 0);
    EXPECT_FALSE(Form->CurrentSheet().chg);

    // A text turns by the angle entered, about its origin.
    const TEPSBox &text = *Form->CurrentSheet().EPSList.Boxes(1);
    const TFPoint at = text.Orig;
    TModalScript turn;
    turn.On<TInputDFloatDialog>([](TInputDFloatDialog *d) {
        // The footnote position uses the same dialog with two fields; for an angle the second one
        // must be hidden.
        EXPECT_FALSE(d->Float2Edit->isVisible());
        TypeOver(d->Float1Edit, "-12.5");
        d->OKBtn->click();
    });
    view.SetContextBox(1);
    Form->TextTurnItemClick();
    EXPECT_TRUE(turn.Done());
    // Angles are kept as positive degrees: -12.5 becomes 360 - 12.5 = 347.5.
    EXPECT_EQ(text.BFont.PSAngle, 347.5);
    EXPECT_EQ(text.Orig, at);
    // The turn keys act on pictures only.
    QTest::mouseMove(&view, Pixel(4.2, 19.5) + QPoint(3, 3));
    QTest::mouseMove(&view, Pixel(4.2, 19.5));
    QTest::keyClick(Form.get(), Qt::Key_R, Qt::ControlModifier);
    // A turn by the key would have put "Drehen" on top of the history; the text command is still
    // the latest step.
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Text drehen"));
}

TEST_F(UndoTest, TheSavedStateIsTheCleanOne)
{
    TSheetView &view = *Form->SheetView();
    // Clicks to pick up a box and clicks again to set it down. Each later call in this test starts
    // half a centimetre from where the last one ended, so it grabs the same box: dropped at (9,
    // 14), picked up at (9.5, 14.5).
    auto move = [&](QPoint from, QPoint to) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseClick(&view, Qt::LeftButton, {}, to);
    };
    move(Pixel(3.0, 4.0), Pixel(9.0, 14.0));
    move(Pixel(9.5, 14.5), Pixel(15.0, 3.0));
    EXPECT_TRUE(Form->CurrentSheet().chg);
    // The saved state now lies two steps up in the history and not at its start.
    Form->SaveItemClick();
    EXPECT_FALSE(Form->CurrentSheet().chg);

    Undo(true);
    EXPECT_TRUE(Form->CurrentSheet().chg);
    Undo(true);
    EXPECT_TRUE(Form->CurrentSheet().chg); // before the save, and not the saved state
    // Two steps forward, one with each key combination, lead back to the state that was saved, and
    // the mark must go without another save.
    Redo(true);
    Redo(true, true);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->UndoItem->text(), "&Rückgängig: Verschieben");
    EXPECT_FALSE(Form->RedoItem->isEnabled());

    // Undoing back to the saved state asks no question when the window closes.
    move(Pixel(15.5, 3.5), Pixel(18.0, 18.0));
    Undo(true);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    // No answer is queued, as no question is expected. close() returns true only if the window
    // accepted being closed.
    TModalScript none;
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(none.Done());
}

TEST_F(UndoTest, AMoveThatEndsWhereItBeganIsNoEdit)
{
    const QPoint at = Pixel(3.0, 4.0);
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, at);
    // Makes sure a move really began; otherwise the checks below would pass without testing
    // anything.
    ASSERT_EQ(Form->SheetView()->MovingBox(), 0);
    QTest::keyClick(Form->SheetView(), Qt::Key_Shift); // ends the move with the box in place
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    // With an empty history the menu item shows its plain text, without a colon and a command's
    // name.
    EXPECT_EQ(Form->UndoItem->text(), "&Rückgängig");
}

TEST_F(UndoTest, LoadingAndANewSheetLeaveNothingToUndo)
{
    Form->FormatItems[piA2]->trigger();
    ASSERT_TRUE(Form->UndoItem->isEnabled());
    TModalScript save;
    // The sheet is marked by the new format, so loading asks first. Refusing to save drops the
    // change.
    save.Answer(QStringLiteral("&Nein"));
    Form->LoadDataListClick(SheetFile);
    EXPECT_TRUE(save.Done());
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    // A4 is the format in the file, so the A2 chosen above was neither kept nor saved.
    EXPECT_EQ(Form->CurrentSheet().PaperFormat, piA4);

    Form->QuerItem->trigger();
    TModalScript clear;
    // Clearing a changed sheet takes two answers, in this order: the first declines, the second
    // agrees.
    clear.Answer(QStringLiteral("&Nein")).Answer(QStringLiteral("&Ja"));
    Form->ClearBtnClick();
    EXPECT_TRUE(clear.Done());
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

TEST_F(UndoTest, AChangeNoUndoTakesBackKeepsTheSaveQuestion)
{
    // The output folder is stored with the sheet but is no edit of it.
    TModalScript folder;
    folder.On<TShellDirDialog>([](TShellDirDialog *d) { d->btbOK->click(); }); // the folder offered
    Run(&TMosaForm::OutDirItemClick, folder);
    ASSERT_TRUE(Form->CurrentSheet().chg);
    Form->QuerItem->trigger();
    // Undo takes back the orientation only. The mark has to stay, or the new output folder would
    // be lost without a question.
    Undo();
    EXPECT_TRUE(Form->CurrentSheet().chg);
    Form->SaveItemClick();
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

// The title as the desktop gets it: Qt puts the mark where the title holds "[*]".
TEST_F(UndoTest, TheTitleMarksUnsavedChanges)
{
    // The native window exists only once the form has been created on the screen; the title is
    // read through it below.
    ASSERT_NE(Form->windowHandle(), nullptr);
    // windowTitle() would still hold the "[*]" placeholder. The window handle has the final text,
    // where Qt has put a star or nothing in its place.
    auto shown = [this] { return Form->windowHandle()->title(); };
    EXPECT_TRUE(shown().endsWith(QStringLiteral(" [blatt.mzb]"))) << shown().toStdString();
    EXPECT_FALSE(Form->isWindowModified());

    TSheetView &view = *Form->SheetView();
    QTest::mouseClick(&view, Qt::LeftButton, {}, Pixel(3.0, 4.0));
    QTest::mouseMove(&view, Pixel(9.0, 14.0));
    QTest::mouseClick(&view, Qt::LeftButton, {}, Pixel(9.0, 14.0));
    EXPECT_TRUE(Form->isWindowModified());
    EXPECT_TRUE(shown().endsWith(QStringLiteral(" [blatt.mzb]*"))) << shown().toStdString();

    Form->SaveItemClick();
    EXPECT_FALSE(Form->isWindowModified());
    // Leaving the saved state backwards counts as a change too, since the file now holds the moved
    // box.
    Undo();
    EXPECT_TRUE(Form->isWindowModified());
    Redo(); // back at the saved state
    EXPECT_FALSE(Form->isWindowModified());
    EXPECT_TRUE(shown().endsWith(QStringLiteral(" [blatt.mzb]"))) << shown().toStdString();

    // Makes the sheet differ from its file again, so that the load has to ask and a mark is there
    // to be cleared.
    Undo();
    TModalScript load;
    load.Answer(QStringLiteral("&Nein"));
    Form->LoadDataListClick(SheetFile);
    EXPECT_TRUE(load.Done());
    EXPECT_FALSE(Form->isWindowModified());

    Form->QuerItem->trigger();
    EXPECT_TRUE(Form->isWindowModified());
    TModalScript clear;
    clear.Answer(QStringLiteral("&Nein")).Answer(QStringLiteral("&Ja"));
    Form->ClearBtnClick();
    EXPECT_TRUE(clear.Done());
    EXPECT_FALSE(Form->isWindowModified());
    // A new sheet has no file, so the title shows [neu] in place of a file name, and no star.
    EXPECT_TRUE(shown().endsWith(QStringLiteral(" [neu]"))) << shown().toStdString();
}

} // namespace
