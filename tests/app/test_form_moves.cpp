#include "test_cmd_support.h"
#include "util/IniFile.h"
#include "view/SheetView.h"
#include <QCursor>
#include <QTest>
#include <cmath>

// Moves of a box in the whole window, as a user makes them with the mouse: two clicks
// without a move leave it and the sheet as they were; a click, a move and a click and a
// press-drag-release go by the pointer's travel, rounded to the grid, and a purely
// horizontal move keeps the height, on the sheet and in the saved file.

namespace {

struct TMoveCase
{
    const char *Name;
    int Index;   // the box in the sheet file below
    TFPoint Orig; // where the file puts it
};

void PrintTo(const TMoveCase &c, std::ostream *os) { *os << c.Name; }

constexpr double GridCm = 0.2; // GridWidth=2 (mm)

class FormMoves : public TFormTest, public ::testing::WithParamInterface<TMoveCase>
{
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        const QString eps = WriteEps(QStringLiteral("kurve.eps"), 0, 0, 113, 85);
        SheetFile = WriteFile(QStringLiteral("blatt.mzb"),
                              "[Global]\nCount=2\nLandscape=0\nPaperSize=1\nFootLine=0\nGridWidth=2\n"
                              "[Frame01]\nName=" + eps.toUtf8() + "\nBBox=1\nXOrigin=3.0\nYOrigin=18.0\n"
                              "XSize=4.0\nYSize=3.0\n"
                              "[Frame02]\nName=" + eps.toUtf8() + "\nBBox=1\nXOrigin=12.07\nYOrigin=5.93\n"
                              "XSize=4.0\nYSize=3.0\n");
        Form->LoadDataListClick(SheetFile);
        ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    }

    const TEPSBox &Box() const { return *Form->CurrentSheet().EPSList.Boxes(GetParam().Index); }
    QPoint Pixel(double x, double y) const
    {
        QPoint p;
        Form->SheetView()->SheetToScreen(p, x, y);
        return p;
    }
    TFPoint SheetAt(QPoint p) const
    {
        TFPoint s;
        Form->SheetView()->ScreenToSheet(p, s.X, s.Y);
        return s;
    }
    // Where the view put the pointer when it picked the box.
    QPoint Pointer() const { return Form->SheetView()->mapFromGlobal(QCursor::pos()); }
    // The position with the pointer's travel from..to rounded to whole grid steps.
    static double Moved(double orig, double from, double to)
    {
        return orig + std::round((to - from) / GridCm) * GridCm;
    }
    void Press() const
    {
        const TMoveCase &c = GetParam();
        QTest::mousePress(Form->SheetView(), Qt::LeftButton, {}, Pixel(c.Orig.X + 0.5, c.Orig.Y + 0.5));
    }
    void Click() const
    {
        const TMoveCase &c = GetParam();
        QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, Pixel(c.Orig.X + 0.5, c.Orig.Y + 0.5));
    }
    // A pointer move with the left button held, as the window system delivers it.
    void DragTo(QPoint at) const
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(Form->SheetView()->mapToGlobal(at)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form->SheetView(), &ev);
    }
    QString SavedKey(const char *Key) const
    {
        Form->SaveItemClick();
        return TIniFile(SheetFile).ReadString(QStringLiteral("Frame0") + QString::number(GetParam().Index + 1),
                                              QString::fromLatin1(Key), QString());
    }

    QString SheetFile;
};

TEST_P(FormMoves, TwoClicksLeaveTheBoxAndTheSheetAsTheyWere)
{
    const TMoveCase &c = GetParam();
    Click();
    ASSERT_EQ(Form->SheetView()->MovingBox(), c.Index);
    // The second click a hair below the place the pointer was put, as a hand makes it.
    const QPoint second = Pointer() + QPoint(0, 1);
    QTest::mouseMove(Form->SheetView(), second);
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, second);
    ASSERT_EQ(Form->SheetView()->MovingBox(), -1);
    EXPECT_EQ(Box().Orig.X, c.Orig.X);
    EXPECT_EQ(Box().Orig.Y, c.Orig.Y);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_FALSE(Form->isWindowModified());
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    EXPECT_DOUBLE_EQ(SavedKey("YOrigin").toDouble(), c.Orig.Y);
}

TEST_P(FormMoves, ClickMoveClickGoesByTheTravelOnTheGrid)
{
    const TMoveCase &c = GetParam();
    Click();
    ASSERT_EQ(Form->SheetView()->MovingBox(), c.Index);
    const QPoint from = Pointer();
    const QPoint to = from + QPoint(53, -37);
    QTest::mouseMove(Form->SheetView(), to);
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, to);
    ASSERT_EQ(Form->SheetView()->MovingBox(), -1);
    const double x = Moved(c.Orig.X, SheetAt(from).X, SheetAt(to).X);
    const double y = Moved(c.Orig.Y, SheetAt(from).Y, SheetAt(to).Y);
    EXPECT_NEAR(Box().Orig.X, x, 1e-9);
    EXPECT_NEAR(Box().Orig.Y, y, 1e-9);
    EXPECT_GT(Box().Orig.X - c.Orig.X, 0.5); // it did move, right and up
    EXPECT_GT(Box().Orig.Y - c.Orig.Y, 0.5);
    EXPECT_TRUE(Form->isWindowModified());
    EXPECT_EQ(Form->UndoItem->text(), "&Rückgängig: Verschieben");
    EXPECT_NEAR(SavedKey("XOrigin").toDouble(), x, 1e-4);

    Form->UndoItem->trigger();
    EXPECT_EQ(Box().Orig.X, c.Orig.X);
    EXPECT_EQ(Box().Orig.Y, c.Orig.Y);
}

TEST_P(FormMoves, AHorizontalDragKeepsTheHeight)
{
    const TMoveCase &c = GetParam();
    Press();
    ASSERT_EQ(Form->SheetView()->MovingBox(), c.Index);
    const QPoint from = Pointer();
    const QPoint release = from + QPoint(97, 0);
    for (int dx = 10; dx < 97; dx += 10)
        DragTo(from + QPoint(dx, 0));
    DragTo(release);
    QTest::mouseRelease(Form->SheetView(), Qt::LeftButton, {}, release);
    ASSERT_EQ(Form->SheetView()->MovingBox(), -1);
    EXPECT_EQ(Box().Orig.Y, c.Orig.Y);
    EXPECT_NEAR(Box().Orig.X, Moved(c.Orig.X, SheetAt(from).X, SheetAt(release).X), 1e-9);
    EXPECT_GT(Box().Orig.X - c.Orig.X, 0.5);
    EXPECT_TRUE(Form->CurrentSheet().chg);
    EXPECT_DOUBLE_EQ(SavedKey("YOrigin").toDouble(), c.Orig.Y);
}

const TMoveCase MoveTable[] = {
    {"OnTheGrid", 0, {3.0, 18.0}},
    {"OffTheGrid", 1, {12.07, 5.93}},
};

INSTANTIATE_TEST_SUITE_P(Boxes, FormMoves, ::testing::ValuesIn(MoveTable),
                         [](const ::testing::TestParamInfo<TMoveCase> &info) { return std::string(info.param.Name); });

} // namespace
