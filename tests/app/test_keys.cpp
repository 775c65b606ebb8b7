/*
 * Sends key presses to the window and checks what they set off: zooming, the text dialog, and the
 * deletion of a box. The menu shortcuts are also compared as text, one table row for each item
 * listed. The fixture makes the window active and turns sheet positions into pixels, which the
 * delete cases need because the key acts on the box under the pointer. Dialogs are answered by a
 * script that has to be set up before the key press.
 */
#include "test_cmd_support.h"
#include "view/SheetView.h"
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class Keys : public TFormTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as Form is used right after it. Qt delivers a window's
        // shortcuts only while that window is active, hence the wait.
        TFormTest::SetUp();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // Qt drops a move to where the pointer already is, as the last window left it.
    void MovePointer(const QPoint &to)
    {
        QTest::mouseMove(Form->SheetView(), to + QPoint(3, 3));
        QTest::mouseMove(Form->SheetView(), to);
    }
    QPoint Pixel(double x, double y)
    {
        QPoint p;
        Form->SheetView()->SheetToScreen(p, x, y);
        return p;
    }
};

struct TShortcutCase
{
    const char *Name;
    // A pointer to a member, since the table is built before a window exists; each test applies it
    // to its own Form.
    QAction *TMosaForm::*Item;
    const char *Keys; // as the menu shows them
};

void PrintTo(const TShortcutCase &c, std::ostream *os) { *os << c.Name; }

class Shortcuts : public Keys, public ::testing::WithParamInterface<TShortcutCase>
{
};

TEST_P(Shortcuts, ShownInTheMenu)
{
    // PortableText keeps the key names the same in every interface language.
    const TShortcutCase &c = GetParam();
    QAction *item = Form.get()->*c.Item;
    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), c.Keys);
}

const TShortcutCase ShortcutTable[] = {
    {"NewSheet", &TMosaForm::NewItem, "Ctrl+N"},
    {"Load", &TMosaForm::LoadItem, "Ctrl+O"},
    {"Save", &TMosaForm::SaveItem, "Ctrl+S"},
    {"SaveAs", &TMosaForm::SaveAsItem, "Ctrl+Shift+S"},
    {"Print", &TMosaForm::PrintItem, "Ctrl+P"},
    {"End", &TMosaForm::EndItem, "Ctrl+Q"},
    {"InsertEps", &TMosaForm::InsertEpsItem, "Ctrl+E"},
    {"InsertText", &TMosaForm::InsertTextItem, "Ctrl+T"},
    {"Larger", &TMosaForm::LargerItem, "Ctrl++"},
    {"Smaller", &TMosaForm::SmallerItem, "Ctrl+-"},
    {"Fit", &TMosaForm::FitItem, "Ctrl+0"},
};

INSTANTIATE_TEST_SUITE_P(Menus, Shortcuts, ::testing::ValuesIn(ShortcutTable),
                         [](const ::testing::TestParamInfo<TShortcutCase> &info) { return std::string(info.param.Name); });

TEST_F(Keys, ZoomKeysReachTheView)
{
    // Each step is a factor of the square root of 2, and a smaller number means a larger picture:
    // 64, 45.25, 32, then back to 45.25. Ctrl+= enlarges just as Ctrl++ does, and Ctrl+0 returns
    // to exactly 64.
    TSheetView &view = *Form->SheetView();
    QTest::keyClick(Form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(view.Zoom(), 64.0 / std::sqrt(2.0), 1e-9);
    QTest::keyClick(Form.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(view.Zoom(), 32.0, 1e-9);
    QTest::keyClick(Form.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(view.Zoom(), 64.0 / std::sqrt(2.0), 1e-9);
    QTest::keyClick(Form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 64.0);
}

TEST_F(Keys, InsertTextKeyOpensTheTextDialog)
{
    bool asked = false;
    TModalScript script;
    script.Then([&asked](QWidget *w) {
        asked = w->windowTitle() == QStringLiteral("Text einfügen");
        static_cast<QDialog *>(w)->reject();
        return true;
    });
    QTest::keyClick(Form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(script.Done());
}

struct TDeleteKeyCase
{
    const char *Name;
    TBoxTyp Typ;
    bool OverBox;
    // Empty where no question may appear; Question is empty then too and equals what value(0)
    // gives for an empty list.
    const char *Answer;
    const char *Question;
    int BoxesLeft;
};

void PrintTo(const TDeleteKeyCase &c, std::ostream *os) { *os << c.Name; }

class DeleteKey : public Keys, public ::testing::WithParamInterface<TDeleteKeyCase>
{
};

TEST_P(DeleteKey, AsksForTheBoxUnderThePointer)
{
    const TDeleteKeyCase &c = GetParam();
    // Pictures whose files are missing, or texts (of their measured size): one on the other.
    const bool text = c.Typ == btText;
    const QString below = text ? QStringLiteral("unten") : Path(QStringLiteral("unten.eps"));
    AddBox(below, c.Typ, {2, 2}, {6, 6});
    AddBox(text ? QStringLiteral("oben") : Path(QStringLiteral("oben.eps")), c.Typ, {text ? 2.3 : 4.0, text ? 2.1 : 4.0},
           {6, 6});
    Form->SheetView()->Invalidate();
    // The middle of where they overlap.
    const TEPSBox &low = Box(0), &high = Box(1);
    // With pictures at 2 and 4, each 6 wide, the overlap runs from 4 to 8 and its middle is 6. Box
    // sizes are read back because texts are measured.
    const double x = (high.Orig.X + std::min(low.Orig.X + low.Size.X, high.Orig.X + high.Size.X)) / 2;
    const double y = (high.Orig.Y + std::min(low.Orig.Y + low.Size.Y, high.Orig.Y + high.Size.Y)) / 2;
    MovePointer(c.OverBox ? Pixel(x, y) : Pixel(15, 15));
    TModalScript script;
    if (*c.Answer)
        script.Answer(QString::fromUtf8(c.Answer));
    QTest::keyClick(Form.get(), Qt::Key_Delete);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Messages.value(0), QString::fromUtf8(c.Question));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), c.BoxesLeft);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, below); // the top one goes
    // No box stays chosen after the key, whether the answer was yes, no or not asked for.
    EXPECT_EQ(Form->SheetView()->ContextBox(), -1);
}

const TDeleteKeyCase DeleteKeyTable[] = {
    {"EpsYes", btBoundingBox, true, "&Ja", "Box löschen?", 1},
    {"EpsNo", btBoundingBox, true, "&Nein", "Box löschen?", 2},
    {"TextYes", btText, true, "&Ja", "Text löschen?", 1},
    {"NothingUnderThePointer", btBoundingBox, false, "", "", 2},
};

INSTANTIATE_TEST_SUITE_P(Pointer, DeleteKey, ::testing::ValuesIn(DeleteKeyTable),
                         [](const ::testing::TestParamInfo<TDeleteKeyCase> &info) { return std::string(info.param.Name); });

} // namespace
