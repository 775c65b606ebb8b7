// The canvas writes thin straight lines into the pixels itself; they must come
// out exactly as the toolkit draws them with the same pen.
#include "plot/PlotCanvas.h"
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <ostream>

static const char *PenStyleName(TPenStyle style)
{
    static const char *const names[] = {"Solid", "Dot", "DashDot", "Dash", "DashDotDot"};
    return names[style];
}
// Found by the test framework next to the enumeration, so the case prints by name.
void PrintTo(TPenStyle style, std::ostream *os) { *os << PenStyleName(style); }

namespace {

QPen ReferencePen(TPenStyle style)
{
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case psDot: pen.setDashPattern({1, 2}); break;
    case psDashDot: pen.setDashPattern({5, 2, 1, 2}); break;
    case psDash: pen.setDashPattern({5, 3}); break;
    case psDashDotDot: pen.setDashPattern({5, 2, 1, 2, 1, 2}); break;
    default: break;
    }
    return pen;
}

class CanvasLines : public ::testing::TestWithParam<TPenStyle> {};

TEST_P(CanvasLines, AxisLinesMatchTheToolkit)
{
    const TPenStyle style = GetParam();
    QRandomGenerator rng(1234 + int(style));
    for (int round = 0; round < 200; ++round) {
        QImage ours(64, 48, QImage::Format_RGB32), theirs(64, 48, QImage::Format_RGB32);
        ours.fill(Qt::white);
        theirs.fill(Qt::white);
        // Lines inside the image, crossing its edge and outside it, both directions.
        const bool horizontal = rng.bounded(2) == 0;
        const int fixed = rng.bounded(-4, horizontal ? 52 : 68);
        const int a = rng.bounded(-10, 75), b = rng.bounded(-10, 75);
        const QPoint p1 = horizontal ? QPoint(a, fixed) : QPoint(fixed, a);
        const QPoint p2 = horizontal ? QPoint(b, fixed) : QPoint(fixed, b);

        TPlotCanvas canvas(&ours);
        canvas.PenColor = clBlack;
        canvas.PenWidth = 1;
        canvas.PenStyle = style;
        canvas.MoveTo(p1.x(), p1.y());
        canvas.LineTo(p2.x(), p2.y());

        QPainter p(&theirs);
        p.setPen(ReferencePen(style));
        p.drawLine(p1, p2);
        p.end();

        ASSERT_TRUE(ours == theirs) << "line " << p1.x() << "," << p1.y() << " -> " << p2.x() << "," << p2.y();
    }
}

std::string StyleName(const ::testing::TestParamInfo<TPenStyle> &info) { return PenStyleName(info.param); }

INSTANTIATE_TEST_SUITE_P(Styles, CanvasLines, ::testing::Values(psSolid, psDot, psDashDot, psDash, psDashDotDot),
                         StyleName);

} // namespace
