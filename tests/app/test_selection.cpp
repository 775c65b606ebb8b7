// Selecting several boxes in the window and moving them: by the pointer (clicks,
// Shift, the rubber band, Ctrl+A, Esc), by the mouse and the arrow keys with undo
// and redo, onto other boxes' edges by the guides, and a picture scaled by its corner.
#include "test_cmd_support.h"

#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <cmath>

namespace {

using TList = std::vector<int>;

// Fixture for the pointer and key tests. Positions are given in sheet centimetres, turned into
// pixels by Pixel and sent to the view as Qt events; the results are read back from the boxes, the
// selection and the form's menu items. The parameterised suites below derive from it and start
// with the same three boxes.
class Selection : public TFormTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the next line already uses Form.
        TFormTest::SetUp();
        View = Form->SheetView();
        // Three pictures apart on the landscape A4: 0 at (2, 2) 4 x 3, 1 at (10, 10) 3 x 2, 2 at (3, 15) 2 x 2.
        AddBox(Path(QStringLiteral("a.eps")), btBoundingBox, {2.0, 2.0}, {4.0, 3.0});
        AddBox(Path(QStringLiteral("b.eps")), btBoundingBox, {10.0, 10.0}, {3.0, 2.0});
        AddBox(Path(QStringLiteral("c.eps")), btBoundingBox, {3.0, 15.0}, {2.0, 2.0});
        View->Invalidate();
        View->Image();
    }
    // Gives whole pixels, so a pointer position can be a fraction of a pixel away from the
    // centimetres asked for. Tests that expect exact positions rely on the grid or a guide to take
    // that remainder out.
    QPoint Pixel(double x, double y) const
    {
        QPoint p;
        View->SheetToScreen(p, x, y);
        return p;
    }
    // Measured over 10 cm and divided, so that the rounding of the two end points to whole pixels
    // hardly counts.
    double PixelsPerCm() const { return (Pixel(10.0, 0.0).x() - Pixel(0.0, 0.0).x()) / 10.0; }
    TList Selected() const { return View->Selection().Indices(); }
    void Click(QPoint at, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(View, Qt::LeftButton, mods, at); }
    // Press, a few moves on the way and release: a drag as the hand makes it.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        // The moves go in quarters of the way, and the fourth ends exactly on the target.
        QTest::mousePress(View, Qt::LeftButton, mods, from);
        for (int k = 1; k <= 4; ++k)
            QTest::mouseMove(View, from + (to - from) * k / 4);
        // The target is sent once more, now with the modifiers, so the last move before the
        // release shows the view which keys are held.
        SendMove(to, mods);
        QTest::mouseRelease(View, Qt::LeftButton, mods, to);
    }
    // A pointer move with modifiers held (QTest's own carries none).
    void SendMove(QPoint at, Qt::KeyboardModifiers mods)
    {
        // A move has no button of its own, hence NoButton; the LeftButton after it says that the
        // button is still held down.
        QMouseEvent e(QEvent::MouseMove, QPointF(at), View->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                      mods);
        QApplication::sendEvent(View, &e);
    }
    // Sends press and release straight to the view, so keyboard focus plays no part. A held key is
    // one call without repeat followed by calls with it.
    void Key(int key, Qt::KeyboardModifiers mods = {}, bool repeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(View, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(), repeat);
        QApplication::sendEvent(View, &release);
    }
    TSheetView *View = nullptr;
};

TEST_F(Selection, AClickSelectsTheTopBoxShiftTogglesEscClears)
{
    Click(Pixel(3.0, 3.0));
    EXPECT_EQ(Selected(), (TList{0}));
    EXPECT_EQ(View->MovingBox(), 0) << "the click picked the box up as before";
    // A plain click leaves the box hanging on the pointer. The second click, with no move between,
    // puts it down where it was.
    Click(Pixel(3.0, 3.0));
    EXPECT_EQ(View->MovingBox(), -1);
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
    Click(Pixel(11.0, 11.0), Qt::ShiftModifier);
    Click(Pixel(4.0, 16.0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (TList{0, 1, 2}));
    EXPECT_EQ(View->MovingBox(), -1) << "Shift and a click select, they pick nothing up";
    Click(Pixel(11.0, 11.0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (TList{0, 2}));
    // The common frame of boxes 0 and 2: from x 2 to 6 is 4 cm, from y 2 to 17 is 15 cm.
    EXPECT_EQ(Form->SelectionPanel->text(), QStringLiteral("2 Boxen ausgewählt, 4.00 x 15.00 cm"));
    // Screenshots are for looking at and are taken only when the variable is set; no check depends
    // on them.
    if (qEnvironmentVariableIsSet("KARTAVO_SHOT")) {
        QApplication::processEvents();
        Form->grab().save(QStringLiteral("/tmp/shot_selection.png"));
    }
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(Form->SelectionPanel->text().isEmpty());
}

TEST_F(Selection, CtrlASelectsAllAndAClickOnEmptyPaperClears)
{
    QSignalSpy changed(View, &TSheetView::selectionChanged);
    Form->SelectAllItem->trigger();
    EXPECT_EQ(Form->SelectAllItem->shortcut(), QKeySequence(QKeySequence::SelectAll));
    EXPECT_EQ(Selected(), (TList{0, 1, 2}));
    // One signal for the whole change, not one for each of the three boxes.
    EXPECT_EQ(changed.count(), 1);
    Click(Pixel(15.0, 25.0));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(Selection, TheRubberBandTouchesOrWithCtrlShiftContains)
{
    // From empty paper over part of box 0 and all of box 1.
    Drag(Pixel(4.0, 1.0), Pixel(14.0, 13.0));
    // Box 0 reaches from x 2 to 6, so a band starting at 4 cuts through it; that counts as
    // touching.
    EXPECT_EQ(Selected(), (TList{0, 1}));
    EXPECT_FALSE(View->Banding());
    // The same band with both keys also replaces the selection: box 0 was selected before and
    // drops out.
    Drag(Pixel(4.0, 1.0), Pixel(14.0, 13.0), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (TList{1})) << "only the box wholly inside";
    Drag(Pixel(1.0, 14.0), Pixel(6.0, 18.0), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (TList{1, 2})) << "Shift adds what the band touches";
}

TEST_F(Selection, ADragMovesTheWholeSelectionAsOneUndoStep)
{
    // Without guides the grid alone settles the position. The targets are multiples of its 0.2 cm
    // step, which is why the results can be checked to 1e-9 despite whole pixels.
    View->SetSnapToObjects(false);
    View->SetSelection({0, 1});
    // The pointer jumps to the picked box's corner: where it is let go, the corner goes.
    Drag(Pixel(11.0, 11.0), Pixel(12.0, 8.0));
    // Box 1 is the one picked and goes from (10, 10) to (12, 8). Box 0 takes the same shift of (2,
    // -2), from (2, 2) to (4, 0).
    EXPECT_NEAR(Box(0).Orig.X, 4.0, 1e-9);
    EXPECT_NEAR(Box(0).Orig.Y, 0.0, 1e-9);
    EXPECT_NEAR(Box(1).Orig.X, 12.0, 1e-9);
    EXPECT_NEAR(Box(1).Orig.Y, 8.0, 1e-9);
    EXPECT_DOUBLE_EQ(Box(2).Orig.X, 3.0) << "a box outside the selection stays";
    EXPECT_EQ(Selected(), (TList{0, 1}));
    Form->UndoItem->trigger();
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
    EXPECT_DOUBLE_EQ(Box(1).Orig.Y, 10.0);
    EXPECT_EQ(Selected(), (TList{0, 1})) << "undo keeps the selection";
    Form->RedoItem->trigger();
    EXPECT_NEAR(Box(1).Orig.X, 12.0, 1e-9);
    // A box outside the selection moves alone and becomes the selection.
    Drag(Pixel(4.0, 16.0), Pixel(5.0, 15.0));
    EXPECT_NEAR(Box(2).Orig.X, 5.0, 1e-9);
    EXPECT_NEAR(Box(2).Orig.Y, 15.0, 1e-9);
    EXPECT_NEAR(Box(0).Orig.X, 4.0, 1e-9);
    EXPECT_EQ(Selected(), (TList{2}));
}

TEST_F(Selection, EscPutsAPickedSelectionBack)
{
    View->SetSelection({0, 1});
    // A plain click on a box that is already selected picks up the whole selection instead of
    // narrowing it to that box.
    Click(Pixel(11.0, 11.0));
    QTest::mouseMove(View, Pixel(15.0, 15.0));
    Key(Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
    EXPECT_DOUBLE_EQ(Box(1).Orig.X, 10.0);
    EXPECT_EQ(Selected(), (TList{0, 1})) << "the first Esc ends the move, the selection stays";
    // A move that was broken off leaves no undo step behind.
    EXPECT_FALSE(Form->UndoItem->isEnabled());
}

// One key with its modifiers, and the shift in centimetres that a single press must give. Y grows
// upwards on the sheet, so Down is negative.
struct TArrowCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
    TFPoint delta;
};

// GoogleTest finds this through the argument's namespace and prints the name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TArrowCase &c, std::ostream *os) { *os << c.name; }

class Arrows : public Selection, public ::testing::WithParamInterface<TArrowCase>
{
};

TEST_P(Arrows, OnePressIsOneStepOfTheSelection)
{
    const TArrowCase &c = GetParam();
    // Box 1 is left out on purpose, to show that the boxes between the selected ones stay put.
    View->SetSelection({0, 2});
    Key(c.key, c.mods);
    EXPECT_NEAR(Box(0).Orig.X, 2.0 + c.delta.X, 1e-9);
    EXPECT_NEAR(Box(0).Orig.Y, 2.0 + c.delta.Y, 1e-9);
    EXPECT_NEAR(Box(2).Orig.X, 3.0 + c.delta.X, 1e-9);
    EXPECT_NEAR(Box(2).Orig.Y, 15.0 + c.delta.Y, 1e-9);
    EXPECT_DOUBLE_EQ(Box(1).Orig.X, 10.0);
    Key(c.key, c.mods);
    Form->UndoItem->trigger();
    // For the right arrow box 0 goes 2.0, 2.2, 2.4; the first undo returns to 2.2 and the second
    // to 2.0.
    EXPECT_NEAR(Box(0).Orig.X, 2.0 + c.delta.X, 1e-9) << "each press is a step of its own";
    Form->UndoItem->trigger();
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
    EXPECT_DOUBLE_EQ(Box(0).Orig.Y, 2.0);
    Form->RedoItem->trigger();
    EXPECT_NEAR(Box(2).Orig.Y, 15.0 + c.delta.Y, 1e-9);
}

// The modifier chooses the step: 0.2 cm without one, 1 cm with Shift, 0.01 cm with Alt. The lambda
// turns the case names into test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, Arrows,
    ::testing::Values(TArrowCase{"RightOneGridStep", Qt::Key_Right, {}, {0.2, 0.0}},
                      TArrowCase{"DownOneGridStep", Qt::Key_Down, {}, {0.0, -0.2}},
                      TArrowCase{"ShiftUpOneCentimetre", Qt::Key_Up, Qt::ShiftModifier, {0.0, 1.0}},
                      TArrowCase{"AltLeftATenthOfAMillimetre", Qt::Key_Left, Qt::AltModifier, {-0.01, 0.0}}),
    [](const ::testing::TestParamInfo<TArrowCase> &i) { return std::string(i.param.name); });

TEST_F(Selection, AHeldArrowKeyIsOneUndoStep)
{
    View->SetSelection({1});
    Key(Qt::Key_Right);
    for (int k = 0; k < 4; ++k)
        Key(Qt::Key_Right, {}, true);
    // One press and four repeats of 0.2 cm each make 1 cm, from 10 to 11.
    EXPECT_NEAR(Box(1).Orig.X, 11.0, 1e-9);
    Form->UndoItem->trigger();
    EXPECT_DOUBLE_EQ(Box(1).Orig.X, 10.0);
    // Had the repeats been steps of their own, there would still be something to undo here.
    EXPECT_FALSE(Form->UndoItem->isEnabled());
}

TEST_F(Selection, WithoutASelectionTheArrowsAreNotTaken)
{
    Key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
    EXPECT_FALSE(Form->UndoItem->isEnabled());
}

TEST_F(Selection, ABoxDraggedNearAnothersEdgeLandsOnIt)
{
    // Box 1's left edge brought two pixels right of box 0's right edge (6 cm): it
    // lands on it exactly. Without the grid, so that only the guide can put it there.
    View->SetSnapToGrid(false);
    const double twoPixels = 2.0 / PixelsPerCm();
    const QPoint from = Pixel(10.5, 10.5);
    // At this height box 1 reaches from 7.03 to 9.03, well away from the upper and lower edges of
    // the others at 2, 5, 15 and 17.
    const QPoint to = Pixel(6.0 + twoPixels, 7.03);
    // Pressed and released by hand instead of with Drag, because the guide lines have to be looked
    // at while the button is still down.
    QTest::mousePress(View, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 4; ++k)
        QTest::mouseMove(View, from + (to - from) * k / 4);
    EXPECT_FALSE(View->GuideLines().empty()) << "a guide is shown while it snaps";
    if (qEnvironmentVariableIsSet("KARTAVO_SHOT"))
        Form->grab().save(QStringLiteral("/tmp/shot_guide.png"));
    QTest::mouseRelease(View, Qt::LeftButton, {}, to);
    // Compared without a tolerance of pixels: the box takes over the edge's own coordinate, not
    // the pointer's.
    EXPECT_DOUBLE_EQ(Box(1).Orig.X, 6.0);
    EXPECT_TRUE(View->GuideLines().empty());
}

TEST_F(Selection, AnInnerEdgeOfADraggedSelectionLandsOnAnotherBoxsEdge)
{
    // Boxes 0 (2..6) and 2 (3..5) dragged together; box 2's right edge, inside their
    // common frame, brought two pixels right of box 1's left edge (10): it lands on it.
    View->SetSnapToGrid(false);
    // The common frame runs from 2 to 6 and ends up at 7 to 11, so neither of its outer edges
    // meets the 10 of box 1. Only box 2's own right edge can.
    View->SetSelection({0, 2});
    const double twoPixels = 2.0 / PixelsPerCm();
    const QPoint from = Pixel(4.0, 16.0);
    // Where the pointer is let go, the picked box's corner goes.
    const QPoint to = Pixel(8.0 + twoPixels, 15.0);
    QTest::mousePress(View, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 4; ++k)
        QTest::mouseMove(View, from + (to - from) * k / 4);
    EXPECT_FALSE(View->GuideLines().empty());
    QTest::mouseRelease(View, Qt::LeftButton, {}, to);
    EXPECT_NEAR(Box(2).Orig.X, 8.0, 1e-9);
    // The snap corrects the shift of the whole selection: box 2 goes from 3 to 8, so box 0 goes
    // from 2 to 7.
    EXPECT_NEAR(Box(0).Orig.X, 7.0, 1e-9) << "the other box keeps its place in the selection";
    EXPECT_DOUBLE_EQ(Box(1).Orig.X, 10.0);
    Form->UndoItem->trigger();
    EXPECT_DOUBLE_EQ(Box(2).Orig.X, 3.0);
    EXPECT_DOUBLE_EQ(Box(0).Orig.X, 2.0);
}

TEST_F(Selection, CtrlOrTheSwitchOffLeaveTheGuidesOut)
{
    const double twoPixels = 2.0 / PixelsPerCm();
    const QPoint from = Pixel(10.5, 10.5);
    const QPoint to = Pixel(6.0 + 3 * twoPixels, 10.0);
    Drag(from, to, Qt::ControlModifier);
    // The pointer stops six pixels to the right of box 0's edge, and the box may differ from that
    // by one pixel of rounding at most.
    EXPECT_NEAR(Box(1).Orig.X, 6.0 + 3 * twoPixels, 1.0 / PixelsPerCm()) << "Ctrl: neither guide nor grid";
    // Puts box 1 back at (10, 10), so that the second drag finds it under the same starting point.
    Form->UndoItem->trigger();
    Form->ObjectSnapItem->trigger();
    EXPECT_FALSE(View->SnapsToObjects());
    // The menu item changes the stored setting as well as the view.
    EXPECT_FALSE(Form->Settings().SnapObjects);
    // With the grid off too, nothing is left that could pull the box onto 6.
    View->SetSnapToGrid(false);
    Drag(from, Pixel(6.0 + twoPixels, 10.0));
    EXPECT_NEAR(Box(1).Orig.X, 6.0 + twoPixels, 1.0 / PixelsPerCm()) << "where the pointer put it";
    EXPECT_NE(Box(1).Orig.X, 6.0);
}

struct TCornerCase
{
    const char *name;
    Qt::KeyboardModifiers mods;
    TFPoint pointer; // where the top right corner (13, 12) is dragged, cm
    TFPoint size;    // the picture's size after it
};

void PrintTo(const TCornerCase &c, std::ostream *os) { *os << c.name; }

class Corner : public Selection, public ::testing::WithParamInterface<TCornerCase>
{
};

TEST_P(Corner, DraggedCornerScalesThePictureAsOneStep)
{
    const TCornerCase &c = GetParam();
    // The corner can be dragged only while the picture is the sole one selected, so this comes
    // before the press.
    View->SetSelection({1});
    View->Image();
    const QPoint from = Pixel(13.0, 12.0), to = Pixel(c.pointer.X, c.pointer.Y);
    // Pressing on the corner of the selected picture starts scaling, where a press inside the box
    // would pick it up.
    QTest::mousePress(View, Qt::LeftButton, c.mods, from);
    EXPECT_TRUE(View->CornerDragging());
    // SendMove instead of QTest's move, so that Shift is seen as held on the way as well and not
    // just at the end.
    for (int k = 1; k <= 4; ++k)
        SendMove(from + (to - from) * k / 4, c.mods);
    if (qEnvironmentVariableIsSet("KARTAVO_SHOT"))
        Form->grab().save(QStringLiteral("/tmp/shot_corner_%1.png").arg(QString::fromLatin1(c.name)));
    EXPECT_TRUE(Form->statusBar()->currentMessage().startsWith(QStringLiteral("Größe: ")))
        << Form->statusBar()->currentMessage().toStdString();
    QTest::mouseRelease(View, Qt::LeftButton, c.mods, to);
    EXPECT_FALSE(View->CornerDragging());
    // The frame is what the sheet shows, with the scale factors applied.
    const TFRect f = BoxFrame(Box(1));
    EXPECT_DOUBLE_EQ(f.Left, 10.0) << "the opposite corner stays";
    EXPECT_DOUBLE_EQ(f.Bottom, 10.0);
    EXPECT_NEAR(f.Right - f.Left, c.size.X, 1e-9);
    EXPECT_NEAR(f.Top - f.Bottom, c.size.Y, 1e-9);
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Größe"));
    Form->UndoItem->trigger();
    // Scaling works through the factors, so undo brings them back to 1 and the placed width back
    // to 3 cm.
    EXPECT_DOUBLE_EQ(Box(1).XScale, 1.0);
    EXPECT_DOUBLE_EQ(PlacedSize(Box(1)).X, 3.0);
    Form->RedoItem->trigger();
    EXPECT_NEAR(PlacedSize(Box(1)).Y, c.size.Y, 1e-9);
}

// The pointer's 16.03 snaps to 16.0, so the width becomes 6 cm, twice the old 3. With the aspect
// kept the height doubles too, to 4, although the pointer's own height of 2.4 would mean a factor
// of 1.2. With Shift each side follows the pointer: 12.41 snaps to 12.4 and the height is 2.4.
INSTANTIATE_TEST_SUITE_P(
    Drags, Corner,
    ::testing::Values(
        // 3 x 2 to the right by 3 cm: twice the size, aspect kept.
        TCornerCase{"AspectKept", {}, {16.03, 12.4}, {6.0, 4.0}},
        TCornerCase{"ShiftFree", Qt::ShiftModifier, {16.03, 12.41}, {6.0, 2.4}}),
    [](const ::testing::TestParamInfo<TCornerCase> &i) { return std::string(i.param.name); });

TEST_F(Selection, TextsAndSeveralBoxesHaveNoCornerToDrag)
{
    View->SetSelection({0, 1});
    // (13, 12) is the top right corner of box 1 and of the common frame as well, yet no scaling
    // starts while two boxes are selected.
    QTest::mousePress(View, Qt::LeftButton, {}, Pixel(13.0, 12.0));
    EXPECT_FALSE(View->CornerDragging());
    QTest::mouseRelease(View, Qt::LeftButton, {}, Pixel(13.0, 12.0));
}

// The window's pictures against Ghostscript's print of the same sheet after boxes were
// moved by the mouse, the keys and a guide, and one scaled by its corner.
TEST_F(Selection, TheMovedSheetPrintsWhereTheWindowShowsIt)
{
    // Upright paper: the job's page is the sheet as the window shows it.
    OpenSavedWith([](TSheet &s) {
        // Removes the three boxes of SetUp, so that the two pictures added below get the numbers 0
        // and 1.
        s.EPSList.Clear();
        s.QuerFormat = false;
    });
    // The colour parts are multiples of 0.2, which come out as whole bytes: 0.8, 0.4, 0 is CC6600
    // and 0.2, 0.6, 0.8 is 3399CC. The comparison at the end looks for exactly these values.
    const QByteArray red = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 85 57\n0.8 0.4 0 setrgbcolor 0 0 85 57 rectfill\n%%EOF\n";
    const QByteArray green = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 57 57\n0.2 0.6 0.8 setrgbcolor 0 0 57 57 rectfill\n%%EOF\n";
    // The size is the bounding box converted from points to centimetres, so the picture is placed
    // at its natural size.
    AddBox(WriteFile(QStringLiteral("red.eps"), red), btBoundingBox, {2.0, 2.0}, {85 / PointsPerCm, 57 / PointsPerCm});
    AddBox(WriteFile(QStringLiteral("green.eps"), green), btBoundingBox, {10.0, 10.0}, {2.0, 2.0});
    View->Invalidate();
    View->Image();
    View->SetSelection({0, 1});
    // Moves both boxes, box 1 being the one picked; the two keys then add 1 cm to the right and
    // 0.01 cm down.
    Drag(Pixel(11.0, 11.0), Pixel(12.0, 14.0));
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::AltModifier);
    View->SetSelection({1});
    View->Image();
    // Read only now, after the moves, because the press has to hit the corner where it is at this
    // moment.
    const TFRect g = BoxFrame(Box(1));
    Drag(Pixel(g.Right, g.Top), Pixel(g.Right + 1.0, g.Top + 1.0));
    View->ClearSelection();
    // One centimetre more on about two gives a factor near 1.5. If the press had missed the
    // corner, the factor would still be 1 and the comparison would say nothing about scaling.
    ASSERT_GT(Box(1).XScale, 1.2);

    View->Invalidate();
    View->repaint();
    // The pictures are prepared in the background. Waiting keeps the event loop running for up to
    // 30 seconds, and the image is taken afresh afterwards so that it holds the finished pictures.
    ASSERT_TRUE(QTest::qWaitFor([this] { return View->PictureService().Idle(); }, 30000));
    View->Invalidate();
    const QImage shot = View->Image();
    const TFPoint shown = Form->CurrentSheet().ShownSize();
    // Y grows upwards on the sheet, so its top left corner is at the full height and not at zero.
    const QPoint topLeft = Pixel(0.0, shown.Y);
    const double pixelsPerCm = (Pixel(shown.X, 0.0).x() - topLeft.x()) / shown.X;
    const QString job = Path(QStringLiteral("moved.ps"));
    ASSERT_TRUE(PrintSheetJob(job, Form->CurrentSheet(), TJobSettings(), TJobReporter()).Complete());
    // 72 / PointsPerCm is the number of centimetres in an inch, so 40 pixels per cm would give
    // 101.6 dpi. Ghostscript then draws the page at the window's scale and the two can be compared
    // pixel by pixel.
    const double dpi = pixelsPerCm * 72.0 / PointsPerCm;
    QTemporaryDir out;
    // Four decimals, because an error in the resolution grows with the distance from the page's
    // corner.
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=ppmraw"), QStringLiteral("-r%1").arg(dpi, 0, 'f', 4),
                                       QStringLiteral("-sOutputFile=") + out.filePath(QStringLiteral("p.ppm")), job});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile ppm(out.filePath(QStringLiteral("p.ppm")));
    ASSERT_TRUE(ppm.open(QIODevice::ReadOnly));
    const TGsPage page = ReadPpm(ppm.readAll());
    ASSERT_FALSE(page.IsNull());
    // Gives the smallest rectangle around the pixels of exactly this colour. Blended pixels along
    // an edge do not match, which can shift a side slightly; the checks below allow one pixel for
    // that.
    auto rectOf = [](int w, int h, uint32_t colour, auto pixel) {
        QRect r;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixel(x, y) == colour)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    for (const uint32_t colour : {0xCC6600u, 0x3399CCu}) {
        // The mask drops the alpha byte, which the colours searched for do not have.
        const QRect onScreen = rectOf(shot.width(), shot.height(), colour,
                                      [&](int x, int y) { return uint32_t(shot.pixel(x, y)) & 0xFFFFFF; });
        // The printed page starts at pixel (0, 0), while the sheet lies somewhere inside the
        // window's image, so the page's rectangle is moved by the sheet's corner.
        const QRect onPaper =
            rectOf(page.Width, page.Height, colour, [&](int x, int y) { return page.Pixel(x, y); }).translated(topLeft);
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        // Checked first, since a colour that is not found gives an empty rectangle, whose sides
        // would mean nothing in the comparison.
        ASSERT_FALSE(onScreen.isEmpty());
        ASSERT_FALSE(onPaper.isEmpty());
        EXPECT_NEAR(onScreen.left(), onPaper.left(), 1);
        EXPECT_NEAR(onScreen.right(), onPaper.right(), 1);
        EXPECT_NEAR(onScreen.top(), onPaper.top(), 1);
        EXPECT_NEAR(onScreen.bottom(), onPaper.bottom(), 1);
    }
}

} // namespace
