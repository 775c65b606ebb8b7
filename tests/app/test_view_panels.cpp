#include "test_cmd_support.h"
#include "plot/PlotColors.h"
#include "view/SheetView.h"
#include <QLabel>
#include <QTest>

namespace {

class ViewPanels : public TFormTest
{
protected:
    QPoint Pixel(double x, double y)
    {
        QPoint p;
        Form->SheetView()->SheetToScreen(p, x, y);
        return p;
    }
    // Pixels of plot colour Nr along the left edge of a box.
    int EdgePixels(const TEPSBox &box, std::uint16_t nr)
    {
        const QImage &img = Form->SheetView()->Image();
        const QColor want = ToQColor(PlotColor(nr));
        const QPoint a = Pixel(box.Orig.X, box.Orig.Y), b = Pixel(box.Orig.X, box.Orig.Y + box.Size.Y);
        int n = 0;
        for (int y = qMin(a.y(), b.y()); y <= qMax(a.y(), b.y()); ++y)
            for (int x = a.x() - 1; x <= a.x() + 1; ++x)
                n += img.rect().contains(x, y) && img.pixelColor(x, y) == want ? 1 : 0;
        return n;
    }
};

TEST_F(ViewPanels, BoxesLeftOutsideByAPaperChangeAreCountedAndMarkedUntilMoved)
{
    ASSERT_TRUE(Form->CurrentSheet().QuerFormat); // A4 landscape: 29.6 wide, 21 high
    Form->SheetView()->SetPictures(false);       // frames only, no pictures of files that are not there
    const int a = AddBox(QStringLiteral("/data/a.eps"), btBoundingBox, {18.0, 2.0}, {4.0, 4.0});
    const int b = AddBox(QStringLiteral("/data/b.eps"), btBoundingBox, {19.0, 10.0}, {4.0, 4.0});
    const int c = AddBox(QStringLiteral("/data/c.eps"), btBoundingBox, {2.0, 2.0}, {4.0, 4.0});
    Form->SheetView()->Invalidate();
    EXPECT_EQ(EdgePixels(Box(a), 2), 0);

    Form->HochItem->trigger(); // 21 wide: a and b reach beyond the right edge
    EXPECT_EQ(Form->NoticePanel->text(), "2 Boxen liegen außerhalb des Papiers");
    EXPECT_GT(EdgePixels(Box(b), 2), 0);
    EXPECT_EQ(EdgePixels(Box(b), 4), 0);
    EXPECT_EQ(EdgePixels(Box(c), 2), 0);
    EXPECT_GT(EdgePixels(Box(c), 4), 0);

    // Moved onto the paper, a box is one like the others again.
    Form->SheetView()->SetSnapToGrid(false);
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, Pixel(19.5, 10.5));
    ASSERT_EQ(Form->SheetView()->MovingBox(), 1);
    QTest::mouseMove(Form->SheetView(), Pixel(10.0, 10.0));
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, {}, Pixel(10.0, 10.0));
    EXPECT_EQ(Form->NoticePanel->text(), "1 Box liegt außerhalb des Papiers");
    EXPECT_EQ(EdgePixels(*Form->CurrentSheet().EPSList.Boxes(1), 2), 0);

    Form->QuerItem->trigger();
    EXPECT_EQ(Form->NoticePanel->text(), "");
    EXPECT_EQ(EdgePixels(Box(a), 2), 0);
}

TEST_F(ViewPanels, TheZoomIsShownInPerCent)
{
    EXPECT_EQ(Form->ZoomPanel->text(), "Zoom 100 %");
    Form->LargerItem->trigger();
    EXPECT_EQ(Form->ZoomPanel->text(), "Zoom 141 %");
    Form->LargerItem->trigger();
    EXPECT_EQ(Form->ZoomPanel->text(), "Zoom 200 %");
    Form->SmallerItem->trigger();
    Form->SmallerItem->trigger();
    Form->SmallerItem->trigger();
    EXPECT_EQ(Form->ZoomPanel->text(), "Zoom 71 %");
    Form->FitItem->trigger();
    EXPECT_EQ(Form->ZoomPanel->text(), "Zoom 100 %");
}

// At the first start's size the status bar's texts are shortened with "…" where
// they do not fit, each whole in its tooltip, and none runs into its neighbour.
TEST_F(ViewPanels, StatusTextsAreElidedAtTheFirstStartSize)
{
    Form->resize(667, 522);
    QApplication::processEvents();
    const QString where = QStringLiteral(" Ausgabe nach ") + Path(QStringLiteral("Zeichnungen/Projekt/plakat_v2.ps"));
    const QString done = QStringLiteral("PostScript-Datei geschrieben: ") + Path(QStringLiteral("Zeichnungen/Projekt/"
                                        "plakat_v2.ps")) + QStringLiteral(" (12 Boxen, 1,4 MB)");
    Form->TargetPanel->setText(where);
    Form->JobPanel->setText(done);
    QApplication::processEvents();
    for (TElidedLabel *l : {Form->TargetPanel, Form->JobPanel}) {
        EXPECT_TRUE(l->shownText().contains(QChar(0x2026))) << l->shownText().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->shownText()), l->contentsRect().width());
        EXPECT_EQ(l->toolTip(), l->text());
    }
    EXPECT_EQ(Form->JobPanel->text(), done);
    EXPECT_LE(Form->TargetPanel->geometry().right(), Form->JobPanel->geometry().left());
}

} // namespace
