// Cut, copy, paste and duplicate in the window, within one window and between two
// (two windows of one program share the clipboard), each with undo and redo; files
// copied in a file manager; damaged clipboard data.
#include "test_cmd_support.h"
#include "app/SheetCommands.h"
#include "sheet/BoxGeometry.h"
#include "view/SheetView.h"
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// The window's undo history, the object it keeps it in.
QUndoStack &History(TMosaForm &form) { return form.findChild<TSheetUndo *>()->Stack; }

// Menu and item texts as MenuBarItem is given them, with the & by which Qt marks the mnemonic
// letter. When an item is renamed or gets another mnemonic, the text here has to follow.
const QString EditMenu = QStringLiteral("&Bearbeiten");
const QString Cut = QStringLiteral("Auss&chneiden");
const QString Copy = QStringLiteral("Ko&pieren");
const QString Paste = QStringLiteral("&Einfügen");
const QString Duplicate = QStringLiteral("Dupli&zieren");

class ClipboardWindow : public TFormTest
{
protected:
    // A picture with every key a box has (a PDF's third page, scaled, turned) and a text.
    void SetUp() override
    {
        // The base class comes first, as the lines below already use its form and its helpers.
        TFormTest::SetUp();
        // The clipboard belongs to the whole program and not to the form, so without this a test
        // could find what the one before it had copied.
        QGuiApplication::clipboard()->clear();
        // 72 by 36 points are 2.54 by 1.27 cm, the size the box is given in the next line. The
        // values set after that all differ from a plain box, so a key lost on the way through the
        // clipboard shows up in ExpectBox.
        Eps = WriteEps(QStringLiteral("bild.eps"), 0, 0, 72, 36);
        AddBox(Eps, btBoundingBox, {2, 3}, {2.54, 1.27}, [](TEPSBox &picture) {
            picture.XScale = 1.5;
            picture.YScale = 0.75;
            picture.Rotation = 90;
            picture.Page = 3;
            picture.Offs = TFPoint{0.5, -0.25};
        });
        AddBox(QStringLiteral("Beschriftung"), btText, {8, 4}, {3, 0.5}, [](TEPSBox &text) { text.BFont.PSAngle = 30; });
        Form->SheetView()->Invalidate();
    }
    void TearDown() override
    {
        // The second window goes before the base class takes down what it set up.
        Other.reset();
        TFormTest::TearDown();
    }
    // A second window of the same program.
    TMosaForm &Second()
    {
        // A further call would replace the window and leave earlier references dangling.
        // Activation is asynchronous, so the wait lets the events run until the window really is
        // the active one.
        Other = std::make_unique<TMosaForm>();
        Other->show();
        Other->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Other.get()));
        return *Other;
    }
    // The box as it was, moved by (dx, dy).
    static TEPSBox Moved(TEPSBox box, double dx, double dy)
    {
        // The parameter is a copy, so the caller's box stays as it was and can serve for several
        // comparisons.
        box.Orig.X += dx;
        box.Orig.Y += dy;
        return box;
    }
    // Places may differ by 0.005 cm, far less than the 0.2 cm of a grid step; the other values
    // must match exactly. The size of a text is left out: SetUp made it up and did not measure it
    // from the font.
    static void ExpectBox(const TEPSBox &got, const TEPSBox &want)
    {
        EXPECT_EQ(got.PSBoxName, want.PSBoxName);
        EXPECT_EQ(got.BoxTyp, want.BoxTyp);
        EXPECT_NEAR(got.Orig.X, want.Orig.X, 0.005);
        EXPECT_NEAR(got.Orig.Y, want.Orig.Y, 0.005);
        EXPECT_EQ(got.Offs, want.Offs);
        EXPECT_EQ(got.Page, want.Page);
        EXPECT_EQ(got.XScale, want.XScale);
        EXPECT_EQ(got.YScale, want.YScale);
        EXPECT_EQ(got.Rotation, want.Rotation);
        EXPECT_EQ(got.BFont.PSAngle, want.BFont.PSAngle);
        if (got.BoxTyp != btText) {
            EXPECT_EQ(got.Size, want.Size);
        }
    }

    QString Eps;
    std::unique_ptr<TMosaForm> Other;
};

TEST_F(ClipboardWindow, CopyAndPasteIntoAnotherWindowKeepsEveryKey)
{
    // Copies made before any command runs, so that they can be compared with boxes in another
    // window later on.
    const TEPSBox picture = *Form->CurrentSheet().EPSList.Boxes(0);
    const TEPSBox text = *Form->CurrentSheet().EPSList.Boxes(1);
    // Selected in reverse order on purpose of the check below: the pasted boxes still come in the
    // order of the sheet, picture first and text second.
    Form->SheetView()->SetSelection({1, 0});
    MenuBarItem(*Form, EditMenu, Copy)->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // The boxes are offered twice, in a format of their own and as readable text that names the
    // picture file.
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-kartavo-boxes")));
    EXPECT_TRUE(data->text().contains(QStringLiteral("Name=") + Eps)) << data->text().toStdString();
    EXPECT_EQ(History(*Form).count(), 0); // a copy changes nothing

    TMosaForm &other = Second();
    QAction *paste = MenuBarItem(other, EditMenu, Paste);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    // Not over the sheet: one grid step (2 mm) to the right and down.
    ASSERT_EQ(other.CurrentSheet().EPSList.Count(), 2);
    // Sheet coordinates grow upwards, so a step down is -0.2: the picture goes from (2, 3) to
    // (2.2, 2.8).
    ExpectBox(*other.CurrentSheet().EPSList.Boxes(0), Moved(picture, 0.2, -0.2));
    ExpectBox(*other.CurrentSheet().EPSList.Boxes(1), Moved(text, 0.2, -0.2));
    EXPECT_EQ(other.SheetView()->Selection().Indices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(other.UndoItem->text(), QStringLiteral("&Rückgängig: Einfügen"));
    EXPECT_TRUE(other.CurrentSheet().chg);

    other.UndoItem->trigger();
    EXPECT_EQ(other.CurrentSheet().EPSList.Count(), 0);
    // The new window's sheet was unchanged before the paste, so the undo has to clear the mark as
    // well and not just remove the boxes.
    EXPECT_FALSE(other.CurrentSheet().chg);
    other.RedoItem->trigger();
    ASSERT_EQ(other.CurrentSheet().EPSList.Count(), 2);
    ExpectBox(*other.CurrentSheet().EPSList.Boxes(0), Moved(picture, 0.2, -0.2));

    // Pasted again, a step further; the first window's sheet is untouched.
    paste->trigger();
    ASSERT_EQ(other.CurrentSheet().EPSList.Count(), 4);
    // The second paste is counted from the copied place, two steps on: (2, 3) becomes (2.4, 2.6).
    // Otherwise it would cover the first one exactly.
    ExpectBox(*other.CurrentSheet().EPSList.Boxes(2), Moved(picture, 0.4, -0.4));
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
}

TEST_F(ClipboardWindow, CutAndPasteWithinOneWindow)
{
    const TEPSBox picture = *Form->CurrentSheet().EPSList.Boxes(0);
    Form->SheetView()->SetSelection({0});
    MenuBarItem(*Form, EditMenu, Cut)->trigger();
    // With the picture gone the text moves up to index 0. The selection must be empty, or index 0
    // would now mean the text.
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_TRUE(Form->SheetView()->Selection().Empty());
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Ausschneiden"));
    Form->UndoItem->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    ExpectBox(*Form->CurrentSheet().EPSList.Boxes(0), picture);
    Form->RedoItem->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);

    // Undo and redo of the cut work on the sheet; the clipboard still holds the picture, so it can
    // be pasted afterwards.
    MenuBarItem(*Form, EditMenu, Paste)->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    // The picture comes back behind the text, at index 1, and one grid step on from its old place
    // although that place is free.
    ExpectBox(*Form->CurrentSheet().EPSList.Boxes(1), Moved(picture, 0.2, -0.2));
    EXPECT_EQ(Form->SheetView()->Selection().Indices(), (std::vector<int>{1}));
    Form->UndoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    Form->RedoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
}

TEST_F(ClipboardWindow, APasteLandsAtThePointerOverTheSheet)
{
    Form->SheetView()->SetSelection({0, 1});
    MenuBarItem(*Form, EditMenu, Copy)->trigger();
    TMosaForm &other = Second();
    QPoint at;
    other.SheetView()->SheetToScreen(at, 12.34, 9.87);
    // The offscreen screen has the windows on top of each other: the first one out of
    // the pointer's way.
    Form->hide();
    // The pointer comes in by a neighbouring pixel and ends on the target. HasPointer is then
    // checked first, because a paste without the pointer over the sheet takes the grid step
    // instead and the places below would not fit.
    QTest::mouseMove(other.SheetView(), at + QPoint(3, 3));
    QTest::mouseMove(other.SheetView(), at);
    ASSERT_TRUE(other.SheetView()->HasPointer());
    MenuBarItem(other, EditMenu, Paste)->trigger();
    ASSERT_EQ(other.CurrentSheet().EPSList.Count(), 2);
    // The group's lower left corner on the pointer, snapped to the grid as a drop is.
    const TFPoint want = other.SheetView()->DropPlace(at, TFPoint{1, 1}, 0);
    std::vector<int> all{0, 1};
    // Starting values beyond any place on a sheet, so that the first box replaces them. The frames
    // are compared and not Orig, as the picture is turned by 90 degrees and has an offset of its
    // own.
    double left = 1e9, bottom = 1e9;
    for (int i : all) {
        left = std::min(left, FrameLow(*other.CurrentSheet().EPSList.Boxes(i)).X);
        bottom = std::min(bottom, FrameLow(*other.CurrentSheet().EPSList.Boxes(i)).Y);
    }
    EXPECT_NEAR(left, want.X, 0.005);
    EXPECT_NEAR(bottom, want.Y, 0.005);
    // Their places to each other stay.
    const double dx = Form->CurrentSheet().EPSList.Boxes(1)->Orig.X - Form->CurrentSheet().EPSList.Boxes(0)->Orig.X;
    // The texts' distance is 8 - 2 = 6 cm before and after: the group is snapped as a whole.
    // Snapping each box by itself would shift them against each other.
    EXPECT_NEAR(other.CurrentSheet().EPSList.Boxes(1)->Orig.X - other.CurrentSheet().EPSList.Boxes(0)->Orig.X, dx, 1e-9);
}

TEST_F(ClipboardWindow, DuplicateKeyCopiesTheSelectionOneGridStepOn)
{
    // A key press reaches a shortcut only in the active window, so the test waits for that before
    // it presses Ctrl+D.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const TEPSBox text = *Form->CurrentSheet().EPSList.Boxes(1);
    // A marker: if duplicating went by way of the clipboard, this text would be gone afterwards.
    QGuiApplication::clipboard()->setText(QStringLiteral("bleibt"));
    Form->SheetView()->SetSelection({1});
    QTest::keyClick(Form.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
    ExpectBox(*Form->CurrentSheet().EPSList.Boxes(2), Moved(text, 0.2, -0.2));
    EXPECT_EQ(Form->SheetView()->Selection().Indices(), (std::vector<int>{2}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bleibt"));
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Duplizieren"));
    QTest::keyClick(Form.get(), Qt::Key_D, Qt::ControlModifier); // from the copy on
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 4);
    ExpectBox(*Form->CurrentSheet().EPSList.Boxes(3), Moved(text, 0.4, -0.4));
    // Each key press was a step of its own, so two undos lead back to two boxes and one redo to
    // three.
    Form->UndoItem->trigger();
    Form->UndoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    Form->RedoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
}

TEST_F(ClipboardWindow, TheKeysOfTheClipboardItems)
{
    // The first three are compared with Qt's standard keys, which depend on the platform. Ctrl+D
    // is compared in its portable form, which does not depend on the language of the key names.
    EXPECT_EQ(MenuBarItem(*Form, EditMenu, Cut)->shortcut(), QKeySequence(QKeySequence::Cut));
    EXPECT_EQ(MenuBarItem(*Form, EditMenu, Copy)->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(MenuBarItem(*Form, EditMenu, Paste)->shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_EQ(MenuBarItem(*Form, EditMenu, Duplicate)->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+D"));
}

TEST_F(ClipboardWindow, FilesCopiedInAFileManagerArePlacedAndSelected)
{
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 100, 100);
    const QString b = WriteEps(QStringLiteral("b.eps"), 0, 0, 50, 200);
    auto *data = new QMimeData;
    // Two local files with a web address between them. The address is passed over, so two boxes
    // join the two from SetUp and the count is 4.
    data->setUrls({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.org/c.eps")), QUrl::fromLocalFile(b)});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    MenuBarItem(*Form, EditMenu, Paste)->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 4);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(2)->PSBoxName, a);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(3)->PSBoxName, b);
    EXPECT_EQ(Form->SheetView()->Selection().Indices(), (std::vector<int>{2, 3}));
    // Side by side, as files from the command line: they do not cover each other.
    EXPECT_LT(BoxFrame(*Form->CurrentSheet().EPSList.Boxes(2)).Right, BoxFrame(*Form->CurrentSheet().EPSList.Boxes(3)).Left);
    // Both files were placed in one step, so a single undo takes them both away.
    Form->UndoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
}

struct TDamagedCase
{
    const char *name;
    const char *format;
    QByteArray data;
};

// GoogleTest finds this function by the type of its argument and prints the name for a failed
// case.
void PrintTo(const TDamagedCase &c, std::ostream *os) { *os << c.name; }

class DamagedClipboard : public ClipboardWindow, public ::testing::WithParamInterface<TDamagedCase>
{
};

TEST_P(DamagedClipboard, IsToldAndChangesNothing)
{
    const TDamagedCase &c = GetParam();
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(c.format), c.data);
    QGuiApplication::clipboard()->setMimeData(data);
    const TSheetSnapshot before = TakeSnapshot(Form->CurrentSheet());
    TModalScript script;
    // The answer has to be ready before the paste is triggered, as the message is modal and the
    // trigger does not return until it is closed.
    script.Answer(QStringLiteral("OK"));
    MenuBarItem(*Form, EditMenu, Paste)->trigger();
    EXPECT_TRUE(script.Done());
    // value(0) gives an empty string when no message came, so the check fails without reading
    // beyond the list.
    EXPECT_TRUE(script.Messages.value(0).startsWith(QStringLiteral("Die Boxen in der Zwischenablage sind beschädigt")))
        << script.Messages.value(0).toStdString();
    EXPECT_TRUE(TakeSnapshot(Form->CurrentSheet()) == before);
    EXPECT_EQ(History(*Form).count(), 0);
}

// The first case names its picture by a relative path, the second has no Count, and the third
// counts one box but brings two. The third comes as plain text: text that looks like a fragment is
// reported when damaged, while other text just leaves the item disabled.
INSTANTIATE_TEST_SUITE_P(
    Data, DamagedClipboard,
    ::testing::Values(
        TDamagedCase{"RelativeName", "application/x-kartavo-boxes", "[Global]\nCount=1\n[Frame01]\nName=../a.eps\nBBox=1\n"},
        TDamagedCase{"NoCount", "application/x-kartavo-boxes", "[Frame01]\nName=/a.eps\nBBox=1\n"},
        TDamagedCase{"PlainTextFragmentBeyondCount", "text/plain",
                     "[Global]\nCount=1\n[Frame01]\nName=/a.eps\n[Frame02]\nName=/b.eps\n"}),
    [](const ::testing::TestParamInfo<TDamagedCase> &info) { return std::string(info.param.name); });

TEST_F(ClipboardWindow, PlainTextThatIsNoFragmentIsNotPasted)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("irgendein Text"));
    EXPECT_FALSE(MenuBarItem(*Form, EditMenu, Paste)->isEnabled());
    // Qt ignores a trigger on a disabled action, so no message opens that would need an answer.
    MenuBarItem(*Form, EditMenu, Paste)->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
}

} // namespace
