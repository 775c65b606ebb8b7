// The sheet view as the user meets it: pointer and keys through QTest events on the
// widget, and the painted image looked at pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "view/SheetView.h"
#include "view/ViewMapping.h"
#include <cmath>

namespace {

// The view with its two scroll bars laid out as in the main window.
struct ViewHost
{
    TSheet Sheet;
    QWidget Host;
    QScrollBar *Horz = nullptr;
    QScrollBar *Vert = nullptr;
    TSheetView *View = nullptr;

    explicit ViewHost(QSize area = QSize(617, 463), bool landscape = false)
    {
        Sheet.QuerFormat = landscape;
        auto *grid = new QGridLayout(&Host);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        Vert = new QScrollBar(Qt::Vertical, &Host);
        Vert->setFixedWidth(16);
        Vert->setRange(0, 100);
        Vert->setPageStep(10);
        Vert->setValue(15);
        Horz = new QScrollBar(Qt::Horizontal, &Host);
        Horz->setFixedHeight(16);
        Horz->setRange(0, 100);
        Horz->setPageStep(10);
        Vert->hide();
        Horz->hide();
        View = new TSheetView(Sheet, Horz, Vert, &Host);
        grid->addWidget(View, 0, 0);
        grid->addWidget(Vert, 0, 1);
        grid->addWidget(Horz, 1, 0);
        Host.resize(area);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Settle();
    }

    // Lets the layout follow shown or hidden scroll bars.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    int AddBox(TBoxTyp typ, TFPoint orig, TFPoint size, const QString &name = QStringLiteral("/data/plan.eps"))
    {
        auto box = std::make_unique<TEPSBox>(size);
        box->BoxTyp = typ;
        box->Orig = orig;
        box->PSBoxName = name;
        return Sheet.EPSList.Add(name, std::move(box));
    }

    TEPSBox &Box(int i) { return *Sheet.EPSList.Boxes(i); }

    QPoint Pixel(double x, double y)
    {
        QPoint p;
        View->SheetToScreen(p, x, y);
        return p;
    }

    // A pointer move as the window system delivers it (QTest::mouseMove warps the real
    // pointer on X11, whose events arrive late or not at all).
    void MoveTo(QPoint at)
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(View->mapToGlobal(at)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View, &ev);
    }

    QColor Colour(double x, double y) { return View->Image().pixelColor(Pixel(x, y)); }

    // Zoom in by n steps and show the paper's lower-left corner.
    void ZoomToCorner(int n)
    {
        for (int i = 0; i < n; ++i)
            View->ZoomIn();
        Horz->setValue(0);
        Vert->setValue(100);
        Settle();
        View->GrafikFeldPaint();
    }

    // The pixel column/row whose logical unit is exactly lx / ly, or -1.
    int PixelX(int lx)
    {
        for (int x = 0; x < View->width(); ++x) {
            const TPoint p = View->PixelToLogical(QPoint(x, 0));
            if (p.X == lx)
                return x;
        }
        return -1;
    }
    int PixelY(int ly)
    {
        for (int y = 0; y < View->height(); ++y) {
            const TPoint p = View->PixelToLogical(QPoint(0, y));
            if (p.Y == ly)
                return y;
        }
        return -1;
    }
};

// With KARTAVO_VIEW_SHOTS set to a folder, painted images are kept there to be looked at.
void KeepShot(const QImage &img, const char *name)
{
    const QString dir = qEnvironmentVariable("KARTAVO_VIEW_SHOTS");
    if (!dir.isEmpty())
        img.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

bool IsDark(const QColor &c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

int CountPixels(const QImage &img, const QRect &area, bool (*pred)(const QColor &))
{
    int n = 0;
    const QRect r = area.normalized() & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(img.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST(SheetView, ScrollBarsAppearAtTheFirstAndSecondZoomStep)
{
    ViewHost h;
    ASSERT_EQ(h.View->size(), QSize(617, 463));
    EXPECT_NEAR(h.View->FieldFit().X, 0.539, 0.001);
    EXPECT_DOUBLE_EQ(h.View->FieldFit().Y, 1.0);
    EXPECT_TRUE(h.Vert->isHidden());
    EXPECT_TRUE(h.Horz->isHidden());

    h.View->ZoomIn();
    h.Settle();
    EXPECT_NEAR(h.View->Zoom(), 45.25, 0.01);
    EXPECT_FALSE(h.Vert->isHidden());
    EXPECT_TRUE(h.Horz->isHidden());
    // The shown bar takes its width from the view but not from the fitting.
    EXPECT_EQ(h.View->width(), 601);
    EXPECT_NEAR(h.View->FieldFit().X, 0.539, 0.001);

    h.View->ZoomIn();
    h.Settle();
    EXPECT_FALSE(h.Horz->isHidden());

    // The wheel scrolls down, with Shift across.
    h.Horz->setValue(0);
    h.Vert->setValue(0);
    struct Wheel { Qt::KeyboardModifiers mods; QScrollBar *bar; };
    for (const Wheel &w : {Wheel{Qt::NoModifier, h.Vert}, Wheel{Qt::ShiftModifier, h.Horz}}) {
        const int before = w.bar->value();
        QWheelEvent ev(QPointF(100, 100), QPointF(h.View->mapToGlobal(QPoint(100, 100))), QPoint(),
                       QPoint(0, -120), Qt::NoButton, w.mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.View, &ev);
        EXPECT_GT(w.bar->value(), before);
    }

    h.View->ZoomToFit();
    h.Settle();
    EXPECT_EQ(h.View->Zoom(), 64.0);
    EXPECT_TRUE(h.Vert->isHidden());
    EXPECT_TRUE(h.Horz->isHidden());
    EXPECT_EQ(h.View->size(), QSize(617, 463));
}

TEST(SheetView, TheShownVerticalBarTakesTheKeysAndAnyKeyStillEndsAMove)
{
    ViewHost h;
    const int i = h.AddBox(btBoundingBox, TFPoint{10.0, 12.0}, TFPoint{4.0, 6.0});
    h.View->ZoomIn();
    h.Settle();
    ASSERT_FALSE(h.Vert->isHidden());
    // A click on the sheet takes the focus; the next paint gives it back to the bar.
    QTest::mouseClick(h.View, Qt::LeftButton, {}, QPoint(5, 5));
    h.View->GrafikFeldPaint();
    EXPECT_EQ(h.Host.focusWidget(), h.Vert);

    // Keys that the bar uses itself end a move all the same.
    struct Case { int key; bool scrolls; };
    for (const Case c : {Case{Qt::Key_Down, true}, Case{Qt::Key_Escape, false}}) {
        QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(11.0, 13.0));
        ASSERT_EQ(h.View->MovingBox(), i);
        h.MoveTo(h.Pixel(5.0, 6.0));
        const int before = h.Vert->value();
        QTest::keyClick(h.Vert, Qt::Key(c.key));
        EXPECT_EQ(h.View->MovingBox(), -1) << c.key;
        EXPECT_EQ(h.Box(i).Orig, (TFPoint{10.0, 12.0})) << c.key;
        EXPECT_EQ(h.Vert->value() != before, c.scrolls) << c.key;
    }
}

TEST(SheetView, ZoomStopsAfterTwelveStepsEachWay)
{
    ViewHost h;
    for (int i = 0; i < 13; ++i)
        h.View->ZoomIn();
    EXPECT_EQ(h.View->Zoom(), 1.0);
    h.View->ZoomToFit();
    for (int i = 0; i < 13; ++i)
        h.View->ZoomOut();
    EXPECT_EQ(h.View->Zoom(), 4096.0);
    // The whole field fits the tighter direction at the fitting scale.
    h.View->ZoomToFit();
    h.Settle();
    h.View->GrafikFeldPaint();
    const QPoint top = h.Pixel(0.0, 29.6 + 0.2467);
    const QPoint bottom = h.Pixel(0.0, -0.74);
    EXPECT_LE(std::abs(top.y()), 1);
    EXPECT_GE(bottom.y(), 461);
}

// The grid rounds the pointer's travel to whole steps, not the box onto grid
// points: a box off the grid keeps its offset from it, and a travel of less than
// half a step in one direction keeps that coordinate exactly.
TEST(SheetView, ThePointersTravelSnapsToTheNearestGridStep)
{
    struct Case { int dx, dy; double ex, ey; }; // travel in logical units, the box's travel in cm
    const Case cases[] = {{0, 0, 0.0, 0.0},     {9, -9, 0.0, 0.0},   {10, -10, 0.2, -0.2},
                          {29, 31, 0.2, 0.4},   {-11, 0, -0.2, 0.0}, {41, 3, 0.4, 0.0}};
    for (const Case &c : cases) {
        ViewHost h;
        const int i = h.AddBox(btBoundingBox, TFPoint{5.0, 5.0}, TFPoint{3.0, 2.0});
        h.ZoomToCorner(6); // more than one pixel per logical unit
        const TFPoint start{1.037, 1.0};
        h.View->StartMove(i, start);
        const QPoint picked = h.View->mapFromGlobal(QCursor::pos());
        const TPoint at = h.View->PixelToLogical(picked);
        const int px = h.PixelX(at.X + c.dx);
        const int py = h.PixelY(at.Y + c.dy);
        ASSERT_GE(px, 0);
        ASSERT_GE(py, 0);
        h.MoveTo(QPoint(px, py));
        QTest::mouseClick(h.View, Qt::LeftButton, {}, QPoint(px, py));
        EXPECT_EQ(h.View->MovingBox(), -1);
        EXPECT_NEAR(h.Box(i).Orig.X, start.X + c.ex, 1e-9) << c.dx << "/" << c.dy;
        EXPECT_NEAR(h.Box(i).Orig.Y, start.Y + c.ey, 1e-9) << c.dx << "/" << c.dy;
        if (c.ex == 0.0) {
            EXPECT_EQ(h.Box(i).Orig.X, start.X) << c.dx;
        }
        if (c.ey == 0.0) {
            EXPECT_EQ(h.Box(i).Orig.Y, start.Y) << c.dy;
        }
    }
}

TEST(SheetView, StartMovePutsThePointerOnTheStartPoint)
{
    ViewHost h;
    const int i = h.AddBox(btBoundingBox, TFPoint{0.0, 0.0}, TFPoint{4.0, 3.0});
    QSignalSpy started(h.View, &TSheetView::moveStarted);
    h.View->StartMove(i, TFPoint{5.25, 7.4});
    EXPECT_EQ(h.View->MovingBox(), i);
    EXPECT_TRUE(h.View->MovingNewBox());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(QCursor::pos(), h.View->mapToGlobal(h.Pixel(5.25, 7.4)));
    EXPECT_EQ(h.View->MoveFrame().Right, 400);
    EXPECT_EQ(h.View->MoveFrame().Top, 300);
}

TEST(SheetView, EscapeAndRightClickCancelAMove)
{
    // A just inserted box goes again; an existing one returns to where it was.
    struct Case { bool newBox; bool byKey; };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case &c : cases) {
        ViewHost h;
        h.AddBox(btBoundingBox, TFPoint{2.0, 2.0}, TFPoint{3.0, 3.0});
        const int i = h.AddBox(btBoundingBox, TFPoint{10.0, 12.0}, TFPoint{4.0, 4.0});
        h.View->GrafikFeldPaint();
        if (c.newBox) {
            h.View->StartMove(i, TFPoint{5.0, 7.0});
        } else {
            QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(12.0, 14.0));
            ASSERT_EQ(h.View->MovingBox(), i);
        }
        h.MoveTo(h.Pixel(15.0, 20.0));
        h.Sheet.chg = false;
        if (c.byKey)
            QTest::keyClick(h.View, Qt::Key_Escape);
        else
            QTest::mouseClick(h.View, Qt::RightButton, {}, h.Pixel(15.0, 20.0));
        EXPECT_EQ(h.View->MovingBox(), -1);
        EXPECT_FALSE(h.View->MovingNewBox());
        EXPECT_FALSE(h.Sheet.chg); // the window judges the change
        if (c.newBox) {
            EXPECT_EQ(h.Sheet.EPSList.Count(), 1);
        } else {
            ASSERT_EQ(h.Sheet.EPSList.Count(), 2);
            EXPECT_EQ(h.Box(i).Orig, (TFPoint{10.0, 12.0}));
        }
    }
}

TEST(SheetView, APlacedCopyOrNewBoxLeavesLaterCancelsHarmless)
{
    // Once placed, a copied text or new box is a box like any other: cancelling the
    // next move of some box puts it back and removes nothing.
    struct Case { bool newBox, textCopy; Qt::Key place; };
    const Case cases[] = {{false, true, Qt::Key_unknown}, {false, true, Qt::Key_Return},
                          {true, false, Qt::Key_unknown}, {false, true, Qt::Key_Shift}};
    for (const Case &c : cases) {
        ViewHost h;
        const int old = h.AddBox(btBoundingBox, TFPoint{2.0, 2.0}, TFPoint{3.0, 3.0});
        const int added = h.AddBox(btText, TFPoint{10.0, 12.0}, TFPoint{4.0, 1.0}, QStringLiteral("Titel"));
        h.View->GrafikFeldPaint();
        h.View->StartMove(added, TFPoint{10.0, 12.0}, c.newBox, c.textCopy);
        h.MoveTo(h.Pixel(12.0, 20.0));
        if (c.place == Qt::Key_unknown)
            QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(12.0, 20.0));
        else
            QTest::keyClick(h.View, c.place);
        ASSERT_EQ(h.View->MovingBox(), -1);
        ASSERT_EQ(h.Sheet.EPSList.Count(), 2);

        QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(3.0, 3.0));
        ASSERT_EQ(h.View->MovingBox(), old);
        h.MoveTo(h.Pixel(8.0, 8.0));
        QTest::keyClick(h.View, Qt::Key_Escape);
        ASSERT_EQ(h.Sheet.EPSList.Count(), 2) << "placed by key " << c.place;
        EXPECT_EQ(h.Box(old).Orig, (TFPoint{2.0, 2.0}));
        EXPECT_FALSE(h.View->MovingTextCopy());
    }
}

TEST(SheetView, EnterCentresOnThePointerAndOtherKeysEndTheMove)
{
    ViewHost h;
    const int i = h.AddBox(btBoundingBox, TFPoint{10.0, 12.0}, TFPoint{4.0, 6.0});
    h.View->GrafikFeldPaint();
    QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(11.0, 13.0));
    ASSERT_EQ(h.View->MovingBox(), i);
    h.MoveTo(h.Pixel(5.0, 6.0));
    QTest::keyClick(h.View, Qt::Key_Return);
    EXPECT_EQ(h.View->MovingBox(), -1);
    const double cx = h.Box(i).Orig.X + 2.0, cy = h.Box(i).Orig.Y + 3.0;
    // The centre is the snapped pointer: on the 2 mm grid, within a grid step of it.
    EXPECT_NEAR(cx, 5.0, 0.2 + 0.07);
    EXPECT_NEAR(cy, 6.0, 0.2 + 0.07);
    EXPECT_NEAR(cx * 5.0, std::round(cx * 5.0), 1e-9);
    EXPECT_NEAR(cy * 5.0, std::round(cy * 5.0), 1e-9);

    // Shift: the move ends with the box where it was.
    const TFPoint before = h.Box(i).Orig;
    QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(cx, cy));
    ASSERT_EQ(h.View->MovingBox(), i);
    h.MoveTo(h.Pixel(15.0, 20.0));
    h.Sheet.chg = false;
    QSignalSpy ended(h.View, &TSheetView::moveEnded);
    QTest::keyClick(h.View, Qt::Key_Shift);
    EXPECT_EQ(h.View->MovingBox(), -1);
    EXPECT_EQ(h.Box(i).Orig, before);
    EXPECT_FALSE(h.Sheet.chg);
    EXPECT_EQ(ended.count(), 1);

    // Idle: keys are left to the window.
    EXPECT_FALSE(h.View->FormKeyDown(Qt::Key_Return, {}));
}

TEST(SheetView, ClicksPickTheTopBoxAndEdgesHit)
{
    ViewHost h;
    h.View->GrafikFeldPaint();
    // A box whose right and top edge lie exactly on the sheet point of one pixel.
    const QPoint edge(300, 200);
    double ex = 0, ey = 0;
    h.View->ScreenToSheet(edge, ex, ey);
    h.AddBox(btBoundingBox, TFPoint{ex / 2, ey / 2}, TFPoint{10.0, 10.0});
    h.AddBox(btBoundingBox, TFPoint{0.0, 0.0}, TFPoint{ex, ey}); // drawn on top
    struct Case { QPoint at; int picked; };
    const Case cases[] = {
        {edge, 1},                                  // the corner on both edges
        {edge + QPoint(1, 0), 0},                   // just right of it: the lower box only
        {h.Pixel(ex * 0.75, ey * 0.75), 1},         // overlap: the box on top
        {h.Pixel(ex / 2 + 9.9, ey / 2 + 9.9), 0},
        {h.Pixel(19.0, 28.0), -1},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(h.View, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(h.View->MovingBox(), c.picked) << c.at.x() << "," << c.at.y();
        if (h.View->MovingBox() >= 0)
            QTest::keyClick(h.View, Qt::Key_Escape);
        // A selected picture's corner handles would take the next click near its corner.
        h.View->ClearSelection();
    }
}

TEST(SheetView, RightClickAsksForTheMenuOfTheBoxAndShowsItGreen)
{
    ViewHost h;
    const int eps = h.AddBox(btBoundingBox, TFPoint{2.0, 2.0}, TFPoint{8.0, 6.0});
    const int text = h.AddBox(btText, TFPoint{3.0, 20.0}, TFPoint{6.0, 1.0}, QStringLiteral("Größe"));
    h.View->GrafikFeldPaint();
    QSignalSpy menu(h.View, &TSheetView::contextMenuRequested);
    int greenOnTop = 0;
    QObject::connect(h.View, &TSheetView::contextMenuRequested, h.View, [&](int, QPoint) {
        // While the menu is open, the EPS frame's top edge is drawn green.
        const QPoint a = h.Pixel(2.0, 8.0), b = h.Pixel(10.0, 8.0);
        greenOnTop = CountPixels(h.View->Image(), QRect(a, b).adjusted(0, -1, 0, 1),
                                 [](const QColor &c) { return c == QColor(0, 178, 0); });
    });
    struct Case { QPoint at; int index; TBoxTyp typ; };
    const Case cases[] = {{h.Pixel(6.0, 4.0), eps, btBoundingBox}, {h.Pixel(4.0, 20.5), text, btText}};
    for (const Case &c : cases) {
        menu.clear();
        QTest::mouseClick(h.View, Qt::RightButton, {}, c.at);
        ASSERT_EQ(menu.count(), 1);
        EXPECT_EQ(menu.at(0).at(0).toInt(), c.index);
        EXPECT_EQ(h.Box(c.index).BoxTyp, c.typ);
        EXPECT_EQ(menu.at(0).at(1).toPoint(), h.View->mapToGlobal(c.at));
        EXPECT_EQ(h.View->ContextBox(), c.index);
        EXPECT_EQ(h.View->MovingBox(), -1);
        if (c.typ == btBoundingBox) {
            EXPECT_GT(greenOnTop, 20);
        }
    }
    // Nothing hit: no menu.
    menu.clear();
    QTest::mouseClick(h.View, Qt::RightButton, {}, h.Pixel(18.0, 28.0));
    EXPECT_EQ(menu.count(), 0);
}

TEST(SheetView, A4RulerAndGridDots)
{
    ViewHost h;
    h.ZoomToCorner(4); // 2 mm are about 12 pixels
    const QImage &img = h.View->Image();
    const QColor paper = h.Colour(1.1, 1.1);
    EXPECT_EQ(paper, QColor(Qt::white));
    // Dots every 2 mm on the paper, none between them and none on the edges.
    struct Dot { double x, y; bool dark; };
    const Dot dots[] = {{0.2, 0.2, true},  {0.4, 0.2, true},  {2.0, 3.0, true}, {1.0, 1.2, true},
                        {0.3, 0.2, false}, {0.2, 0.3, false}, {0.5, 0.5, false}};
    for (const Dot &d : dots)
        EXPECT_EQ(IsDark(h.Colour(d.x, d.y)), d.dark) << d.x << "/" << d.y;
    KeepShot(img, "a4_corner");

    // Bottom ruler: a long tick at every 2 cm, short ticks every 2 mm.
    const double grob = h.Sheet.Lineal.Grob, fein = h.Sheet.Lineal.Fein;
    EXPECT_TRUE(IsDark(h.Colour(2.0, -grob * 0.8)));
    EXPECT_TRUE(IsDark(h.Colour(4.0, -grob * 0.8)));
    EXPECT_TRUE(IsDark(h.Colour(2.2, -fein * 0.5)));
    EXPECT_FALSE(IsDark(h.Colour(2.2, -grob * 0.8)));
    EXPECT_FALSE(IsDark(h.Colour(2.1, -fein * 0.5)));
    // Labels hang below the long ticks: "2" under 2 cm, nothing under 3 cm.
    const double labelTop = -h.Sheet.Lineal.Abstand, labelBottom = labelTop - h.Sheet.Lineal.Schrift;
    const QRect under2(h.Pixel(1.8, labelTop), h.Pixel(2.2, labelBottom));
    const QRect under3(h.Pixel(2.8, labelTop), h.Pixel(3.2, labelBottom));
    EXPECT_GT(CountPixels(img, under2, IsDark), 10);
    EXPECT_EQ(CountPixels(img, under3, IsDark), 0);
    // Left ruler: long tick at 2 cm height, label left of it.
    EXPECT_TRUE(IsDark(h.Colour(-grob * 0.8, 2.0)));
    const QRect left2(h.Pixel(-h.Sheet.Lineal.Abstand - 0.5, 2.2), h.Pixel(-h.Sheet.Lineal.Abstand, 1.8));
    EXPECT_GT(CountPixels(img, left2, IsDark), 10);
}

TEST(SheetView, GridDotsWidenWhenTwoMillimetresAreFewPixels)
{
    ViewHost h;
    h.View->GrafikFeldPaint(); // 2 mm are 3 pixels here: dots every 1 cm
    EXPECT_TRUE(IsDark(h.Colour(1.0, 1.0)));
    EXPECT_TRUE(IsDark(h.Colour(5.0, 7.0)));
    EXPECT_FALSE(IsDark(h.Colour(1.4, 1.0)));
    EXPECT_FALSE(IsDark(h.Colour(5.0, 7.4)));
    // Right of the field, where the area is wider than the sheet: the window's colour.
    const QImage &img = h.View->Image();
    const QColor face = h.View->palette().color(QPalette::Button);
    const QRect beside(QPoint(h.Pixel(21.987, 0.0).x() + 2, 0), QPoint(img.width() - 1, img.height() - 1));
    ASSERT_GT(beside.width(), 100);
    int other = 0;
    for (int y = beside.top(); y <= beside.bottom(); ++y)
        for (int x = beside.left(); x <= beside.right(); ++x)
            other += img.pixelColor(x, y) != face ? 1 : 0;
    EXPECT_EQ(other, 0);
    KeepShot(img, "a4_fit");
}

TEST(SheetView, LandscapeAndANewGridWidth)
{
    ViewHost h(QSize(617, 463), true);
    EXPECT_EQ(h.View->PaperRight() - h.View->PaperLeft(), 2960);
    EXPECT_EQ(h.View->PaperTop() - h.View->PaperBottom(), 2100);
    EXPECT_DOUBLE_EQ(h.View->FieldFit().X, 1.0); // the long side fills the width
    EXPECT_NEAR(h.View->FieldFit().Y, 1.3326 / (30.587 / 21.987), 0.001);

    // A 5 mm grid: the pointer snaps to it.
    h.Sheet.Raster = 5;
    h.View->RasterChanged();
    EXPECT_EQ(h.View->GridStep(), 50);
    h.View->GrafikFeldPaint();
    h.MoveTo(h.Pixel(1.27, 1.27));
    EXPECT_EQ(h.View->SnappedPointer().X, h.View->PaperLeft() + 100);
    EXPECT_EQ(h.View->SnappedPointer().Y, h.View->PaperBottom() + 100);
}

TEST(SheetView, BoxesFramesTextsAndTheFootnote)
{
    ViewHost h;
    h.View->ZoomIn();
    h.View->ZoomIn();
    h.Horz->setValue(0);
    h.Vert->setValue(100);
    h.Settle();
    const int eps = h.AddBox(btBoundingBox, TFPoint{1.0, 1.0}, TFPoint{6.0, 4.0});
    const int def = h.AddBox(btDefault, TFPoint{1.0, 8.0}, TFPoint{10.0, 10.0}, QStringLiteral("/data/ohne.eps"));
    h.Sheet.PrintFoot = false;
    h.View->GrafikFeldPaint();
    const QImage &img = h.View->Image();
    auto isRed = [](const QColor &c) { return c == QColor(255, 0, 0); };
    auto isReddish = [](const QColor &c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; };
    // The frame is dashed red; its labels are red too (at the fitting view's size,
    // half as large on this zoomed sheet).
    EXPECT_GT(CountPixels(img, QRect(h.Pixel(1.0, 5.0), h.Pixel(7.0, 5.0)).adjusted(0, -1, 0, 1), isRed), 30);
    EXPECT_GT(CountPixels(img, QRect(h.Pixel(1.05, 1.05), h.Pixel(6.0, 1.5)), isReddish), 12);
    EXPECT_GT(CountPixels(img, QRect(h.Pixel(1.05, 4.95), h.Pixel(6.0, 4.5)), isReddish), 12);
    // The box without a bounding box is its path in black text, without a frame.
    const QRect pathText(h.Pixel(1.0, 8.6), h.Pixel(6.0, 8.0));
    EXPECT_GT(CountPixels(img, pathText, IsDark), 50);
    EXPECT_EQ(CountPixels(img, QRect(h.Pixel(1.0, 18.0), h.Pixel(11.0, 8.0)), isRed), 0);
    (void)eps;
    (void)def;

    // The footnote appears only while "drucken" is ticked.
    const TFPoint f = h.Sheet.FootBox.Orig;
    const QRect foot(h.Pixel(f.X, f.Y + 0.35), h.Pixel(f.X + 1.0, f.Y));
    const int without = CountPixels(img, foot, IsDark); // grid dots only
    KeepShot(img, "boxes");
    h.Sheet.PrintFoot = true;
    h.View->GrafikFeldPaint();
    EXPECT_GT(CountPixels(h.View->Image(), foot, IsDark), without + 20);
}

TEST(SheetView, TheMoveFrameStaysOnThePaperAndXorLeavesNoTrace)
{
    ViewHost h;
    const int i = h.AddBox(btBoundingBox, TFPoint{3.0, 3.0}, TFPoint{5.0, 4.0});
    h.View->GrafikFeldPaint();
    QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(4.0, 4.0));
    ASSERT_EQ(h.View->MovingBox(), i);
    h.View->GrafikFeldPaint();
    h.MoveTo(h.Pixel(10.0, 10.0));
    const QImage at10 = h.View->Image().copy();

    // Pushed beyond the right edge: the frame's right edge lies on the paper's edge.
    h.MoveTo(h.Pixel(20.5, 10.0));
    EXPECT_EQ(h.View->MoveFrame().Left + h.View->MoveFrame().Right, h.View->PaperRight());
    auto isXorYellow = [](const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    const QPoint edge = h.Pixel(21.0, 12.0);
    const QImage &img = h.View->Image();
    EXPECT_GT(CountPixels(img, QRect(edge.x() - 1, edge.y(), 3, 1), isXorYellow), 0);
    EXPECT_EQ(CountPixels(img, QRect(edge.x() + 3, edge.y(), 3, 1), isXorYellow), 0);
    // The box itself is not drawn while it moves.
    auto isRed = [](const QColor &c) { return c == QColor(255, 0, 0); };
    EXPECT_EQ(CountPixels(img, img.rect(), isRed), 0);
    KeepShot(img, "moving");

    // Back to the same place: the image is as it was, so nothing of the old frame remains.
    h.MoveTo(h.Pixel(10.0, 10.0));
    EXPECT_EQ(h.View->Image(), at10);

    h.MoveTo(h.Pixel(20.5, 10.0));
    QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(20.5, 10.0));
    EXPECT_NEAR(h.Box(i).Orig.X + 5.0, 21.0, 1e-9);
}

TEST(SheetView, PositionDisplayClampsToThePaper)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ViewHost h;
    h.View->GrafikFeldPaint();
    QSignalSpy pos(h.View, &TSheetView::positionChanged);
    h.View->SetSnapToGrid(false);
    h.MoveTo(h.Pixel(-0.5, 10.0));
    ASSERT_GE(pos.count(), 1);
    const QString text = pos.last().at(0).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral(" 0,0 cm / ")) && text.endsWith(QStringLiteral(" cm")))
        << text.toStdString();
    h.MoveTo(h.Pixel(25.0, 40.0));
    EXPECT_EQ(pos.last().at(0).toString(), QStringLiteral(" 21,0 cm / 29,6 cm"));
    QLocale::setDefault(saved);
}

namespace {

// A pointer move with the left button held, as the window system delivers it.
void DragTo(ViewHost &h, QPoint at)
{
    QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(h.View->mapToGlobal(at)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.View, &ev);
}

// The sheet point (cm) under a pixel.
TFPoint SheetAt(ViewHost &h, QPoint p)
{
    TFPoint s;
    h.View->ScreenToSheet(p, s.X, s.Y);
    return s;
}

// Bars in hundredths of a per cent, as the window has them.
void FineBars(ViewHost &h)
{
    h.Horz->setRange(0, 10000);
    h.Vert->setRange(0, 10000);
}

// Centimetres that one pixel spans at the current zoom.
double CmPerPixel(ViewHost &h)
{
    return std::fabs(SheetAt(h, QPoint(101, 100)).X - SheetAt(h, QPoint(100, 100)).X);
}

} // namespace

TEST(SheetView, PressDragAndReleaseMovesABox)
{
    ViewHost h;
    h.View->SetSnapToGrid(false);
    const int i = h.AddBox(btBoundingBox, TFPoint{10.0, 12.0}, TFPoint{4.0, 6.0});
    h.View->GrafikFeldPaint();
    QSignalSpy ended(h.View, &TSheetView::moveEnded);

    QTest::mousePress(h.View, Qt::LeftButton, {}, h.Pixel(11.0, 13.0));
    ASSERT_EQ(h.View->MovingBox(), i);
    // The pointer went to the corner, which is in view; the box follows it from there.
    const QPoint corner = h.View->mapFromGlobal(QCursor::pos());
    EXPECT_EQ(corner, h.Pixel(10.0, 12.0));
    DragTo(h, corner + QPoint(20, -10));
    const QPoint release = h.Pixel(5.0, 7.0);
    DragTo(h, release);
    QTest::mouseRelease(h.View, Qt::LeftButton, {}, release);
    EXPECT_EQ(h.View->MovingBox(), -1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_NEAR(h.Box(i).Orig.X, 5.0, 2 * CmPerPixel(h));
    EXPECT_NEAR(h.Box(i).Orig.Y, 7.0, 2 * CmPerPixel(h));

    // Press and release in one place: the box stays picked until the next click.
    QTest::mousePress(h.View, Qt::LeftButton, {}, h.Pixel(6.0, 8.0));
    QTest::mouseRelease(h.View, Qt::LeftButton, {}, h.View->mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(h.View->MovingBox(), i);
    h.MoveTo(h.Pixel(15.0, 15.0));
    QTest::mouseClick(h.View, Qt::LeftButton, {}, h.Pixel(15.0, 15.0));
    EXPECT_EQ(h.View->MovingBox(), -1);
    EXPECT_NEAR(h.Box(i).Orig.X, 15.0, 2 * CmPerPixel(h));
}

// Two clicks on a box without a move in between put it down where it was, to
// the last bit, at any zoom, on the grid or off it, also when the second click
// comes a pixel beside the first (where the window system put the pointer).
TEST(SheetView, TwoClicksWithoutAMoveLeaveTheBoxExactlyWhereItWas)
{
    for (const TFPoint orig : {TFPoint{3.0, 18.0}, TFPoint{3.07, 17.93}})
        for (int zoom : {0, 3, 6})
            for (const QPoint hair : {QPoint(0, 0), QPoint(0, 1), QPoint(-1, 0)}) {
                ViewHost h;
                const int i = h.AddBox(btBoundingBox, orig, TFPoint{4.0, 3.0});
                double scale = FitScaleFak;
                for (int n = 0; n < zoom; ++n)
                    scale = ZoomInScaleFak(scale);
                // A point near the box's corner brought to the middle of the view.
                h.View->ZoomAt(scale, h.Pixel(orig.X + 0.3, orig.Y + 0.3), true);
                h.Settle();
                h.View->GrafikFeldPaint();
                const QPoint on = h.Pixel(orig.X + 0.3, orig.Y + 0.3);
                ASSERT_TRUE(h.View->rect().contains(on)) << zoom;
                QTest::mouseClick(h.View, Qt::LeftButton, {}, on);
                ASSERT_EQ(h.View->MovingBox(), i) << zoom;
                const QPoint pointer = h.View->mapFromGlobal(QCursor::pos()) + hair;
                h.MoveTo(pointer);
                QTest::mouseClick(h.View, Qt::LeftButton, {}, pointer);
                ASSERT_EQ(h.View->MovingBox(), -1) << zoom;
                EXPECT_EQ(h.Box(i).Orig.X, orig.X) << orig.X << " zoom " << zoom << " hair " << hair.x();
                EXPECT_EQ(h.Box(i).Orig.Y, orig.Y) << orig.Y << " zoom " << zoom << " hair " << hair.y();
            }
}

// A press, a drag straight to the right and the release: the box goes right by
// whole grid steps and keeps its height exactly, on the grid or off it.
TEST(SheetView, AHorizontalDragKeepsTheHeight)
{
    for (const TFPoint orig : {TFPoint{3.0, 18.0}, TFPoint{3.07, 17.93}}) {
        ViewHost h;
        const int i = h.AddBox(btBoundingBox, orig, TFPoint{4.0, 3.0});
        h.View->GrafikFeldPaint();
        QTest::mousePress(h.View, Qt::LeftButton, {}, h.Pixel(orig.X + 2.0, orig.Y + 1.5));
        ASSERT_EQ(h.View->MovingBox(), i);
        const QPoint corner = h.View->mapFromGlobal(QCursor::pos());
        const QPoint release = corner + QPoint(97, 0);
        for (int x = 10; x < 97; x += 10)
            DragTo(h, corner + QPoint(x, 0));
        DragTo(h, release);
        QTest::mouseRelease(h.View, Qt::LeftButton, {}, release);
        ASSERT_EQ(h.View->MovingBox(), -1);
        EXPECT_EQ(h.Box(i).Orig.Y, orig.Y);
        const double moved = h.Box(i).Orig.X - orig.X;
        const double steps = moved / 0.2;
        EXPECT_NEAR(steps, std::round(steps), 1e-9) << moved;
        EXPECT_NEAR(moved, SheetAt(h, release).X - SheetAt(h, corner).X, 0.1 + 1e-9);
        EXPECT_GT(moved, 0.5);
    }
}

// The box's labels (file name, size) keep the size they have in the fitting view
// at 400 % and at 25 %: grown with the zoom they would cover the pictures, shrunk
// with it they could not be read.
TEST(SheetView, BoxLabelsKeepTheirScreenSizeAtEveryZoom)
{
    auto isLabel = [](const QColor &c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
    // The ink of the name label: just inside the box's upper-left corner.
    auto labelInk = [&](ViewHost &h, int i) {
        const TEPSBox &b = h.Box(i);
        const QPoint corner = h.Pixel(b.Orig.X, b.Orig.Y + b.Size.Y);
        const QPoint far = h.Pixel(b.Orig.X + b.Size.X, b.Orig.Y + b.Size.Y / 2);
        const QImage &img = h.View->Image();
        QRect ink;
        for (int y = corner.y() + 3; y < far.y() && y < img.height(); ++y)
            for (int x = corner.x() + 3; x < far.x() - 3 && x < img.width(); ++x)
                if (x >= 0 && y >= 0 && isLabel(img.pixelColor(x, y)))
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    QRect fit;
    for (int steps : {0, 4, -4}) {
        ViewHost h(QSize(1200, 900));
        h.View->SetPictures(false);
        const int i = h.AddBox(btBoundingBox, TFPoint{4.0, 12.0}, TFPoint{8.0, 6.0},
                               QStringLiteral("/data/messung.eps"));
        double scale = FitScaleFak;
        for (int n = 0; n < std::abs(steps); ++n)
            scale = steps > 0 ? ZoomInScaleFak(scale) : ZoomOutScaleFak(scale);
        h.View->ZoomAt(scale, h.Pixel(5.0, 17.0), true);
        h.Settle();
        h.View->GrafikFeldPaint();
        KeepShot(h.View->Image(), steps == 4 ? "labels_400" : steps == 0 ? "labels_fit" : "labels_25");
        const QRect ink = labelInk(h, i);
        ASSERT_FALSE(ink.isEmpty()) << steps;
        if (steps == 0) {
            fit = ink;
            EXPECT_GE(fit.height(), 6);
            continue;
        }
        EXPECT_NEAR(ink.height(), fit.height(), 2) << steps;
        // Zoomed out the label reaches past its small box, where it is not looked for.
        if (steps > 0) {
            EXPECT_NEAR(ink.width(), fit.width(), 0.1 * fit.width()) << steps;
        }
    }
}

TEST(SheetView, ABoxWhoseCornerIsOutOfViewHangsWhereItWasGrabbed)
{
    ViewHost h;
    h.View->SetSnapToGrid(false);
    // A large box; zoomed in on the paper's upper-right part its lower-left corner is hidden.
    const int i = h.AddBox(btBoundingBox, TFPoint{2.0, 2.0}, TFPoint{16.0, 24.0});
    for (int n = 0; n < 4; ++n)
        h.View->ZoomIn();
    h.Horz->setValue(100);
    h.Vert->setValue(0);
    h.Settle();
    h.View->GrafikFeldPaint();
    ASSERT_FALSE(h.View->rect().contains(h.Pixel(2.0, 2.0)));

    const QPoint grab = h.Pixel(16.0, 24.0);
    ASSERT_TRUE(h.View->rect().contains(grab));
    QCursor::setPos(h.View->mapToGlobal(grab));
    QTest::mousePress(h.View, Qt::LeftButton, {}, grab);
    ASSERT_EQ(h.View->MovingBox(), i);
    EXPECT_EQ(h.View->mapFromGlobal(QCursor::pos()), grab); // not thrown out of the view
    const QPoint to = grab + QPoint(-30, 20);
    DragTo(h, to);
    QTest::mouseRelease(h.View, Qt::LeftButton, {}, to);
    ASSERT_EQ(h.View->MovingBox(), -1);
    // The box moved by what the pointer moved.
    const TFPoint d{SheetAt(h, to).X - SheetAt(h, grab).X, SheetAt(h, to).Y - SheetAt(h, grab).Y};
    EXPECT_NEAR(h.Box(i).Orig.X, 2.0 + d.X, 0.02);
    EXPECT_NEAR(h.Box(i).Orig.Y, 2.0 + d.Y, 0.02);
}

struct TZoomCase
{
    const char *Name;
    int StepsBefore; // zoom-in steps before, then the view is scrolled to the middle
    int Step;        // +1 in, -1 out
};

void PrintTo(const TZoomCase &c, std::ostream *os) { *os << c.Name; }

class ZoomCentre : public ::testing::TestWithParam<TZoomCase>
{
};

TEST_P(ZoomCentre, TheSheetPointInTheMiddleStaysThere)
{
    const TZoomCase &c = GetParam();
    ViewHost h;
    FineBars(h);
    for (int n = 0; n < c.StepsBefore; ++n)
        h.View->ZoomIn();
    h.Horz->setValue(5000);
    h.Vert->setValue(5000);
    h.Settle();
    const TFPoint before = SheetAt(h, h.View->rect().center());
    const double fak = h.View->Zoom();
    if (c.Step > 0)
        h.View->ZoomIn();
    else
        h.View->ZoomOut();
    h.Settle();
    ASSERT_NE(h.View->Zoom(), fak);
    const TFPoint after = SheetAt(h, h.View->rect().center());
    const double tolerance = 2 * CmPerPixel(h);
    EXPECT_NEAR(after.X, before.X, tolerance);
    EXPECT_NEAR(after.Y, before.Y, tolerance);
}

// Where the zoomed sheet is larger than the view before and after: a sheet that fits
// the view in a direction shows it all, wherever the centre was.
const TZoomCase ZoomTable[] = {
    {"In", 3, +1},
    {"DeepIn", 9, +1},
    {"Out", 4, -1},
    {"OutFromDeep", 11, -1},
};

INSTANTIATE_TEST_SUITE_P(Steps, ZoomCentre, ::testing::ValuesIn(ZoomTable),
                         [](const ::testing::TestParamInfo<TZoomCase> &info) { return std::string(info.param.Name); });

TEST(SheetView, CtrlAndTheWheelZoomAroundThePointer)
{
    ViewHost h;
    FineBars(h);
    h.View->ZoomIn();
    h.View->ZoomIn();
    h.Settle();
    QSignalSpy zoomed(h.View, &TSheetView::zoomChanged);
    const QPoint at(150, 120);
    for (const int notch : {120, 120, -120}) {
        const TFPoint before = SheetAt(h, at);
        const double fak = h.View->Zoom();
        QWheelEvent ev(QPointF(at), QPointF(h.View->mapToGlobal(at)), QPoint(), QPoint(0, notch), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.View, &ev);
        h.Settle();
        EXPECT_NEAR(h.View->Zoom(), notch > 0 ? fak / std::sqrt(2.0) : fak * std::sqrt(2.0), 1e-6);
        const TFPoint after = SheetAt(h, at);
        const double tolerance = 2 * CmPerPixel(h);
        EXPECT_NEAR(after.X, before.X, tolerance);
        EXPECT_NEAR(after.Y, before.Y, tolerance);
    }
    EXPECT_EQ(zoomed.count(), 3);
    EXPECT_EQ(ZoomText(h.View->Zoom()), "Zoom 283 %");
}

namespace {

// Tiles chosen for printing show where the job cuts the sheet: the edges of each
// tile's printable area as thin blue lines, none for a sheet that fits one tile.
TEST(SheetView, TileEdgesAreShownWhileTilesAreChosen)
{
    ViewHost h;
    // The A4 sheet (21 x 29.6 cm) on paper of 15 x 10 cm: turned tiles with printable
    // areas of 14 x 9 cm, 2 columns and 4 rows.
    const QColor blue(0, 120, 215);
    auto blueNear = [&](double x, double y) {
        const QImage &img = h.View->Image();
        const QPoint p = h.Pixel(x, y);
        for (int dx = -1; dx <= 1; ++dx)
            if (img.pixelColor(p + QPoint(dx, 0)) == blue)
                return true;
        return false;
    };
    // The first tile's printable area ends at 14 cm, the second begins at 13 cm.
    EXPECT_FALSE(blueNear(14.0, 15.5));
    TTileOptions tiles;
    tiles.On = true;
    tiles.Paper = QStringLiteral("15x10");
    h.View->SetTileGrid(tiles);
    EXPECT_TRUE(blueNear(14.0, 15.5));
    EXPECT_TRUE(blueNear(13.0, 15.5));
    EXPECT_FALSE(blueNear(10.0, 15.5));
    tiles.Paper = QStringLiteral("30x40"); // the sheet fits one tile: printed as one page
    h.View->SetTileGrid(tiles);
    EXPECT_FALSE(blueNear(14.0, 15.5));
}

} // namespace
