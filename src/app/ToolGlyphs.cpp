/*
 * Draws the toolbar's icons with plain painter shapes. ToolGlyph calls render once for each state;
 * render sets up a transparent pixmap, lets paint draw the shapes of the chosen glyph, and turns
 * the finished picture grey for the disabled state. Shapes that several glyphs need have helpers,
 * which change the painter's brush or pen and leave it changed.
 */
#include "app/ToolGlyphs.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Side of the square picture in pixels. The coordinates in paint are fixed numbers for this size,
// so changing it alone does not scale the shapes.
constexpr int Px = 24;

// A page with its top right corner folded, 5 units wide and high. For QRectF(5, 2, 14, 20) the
// right edge is 19, so the slanted cut runs from (14, 2) to (19, 7). The outline uses the caller's
// pen; the brush stays white afterwards.
void sheet(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
    p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

void magnifier(QPainter &p, bool plus)
{
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    // The handle starts inside the lens's bounding square and is drawn after the lens, so that the
    // two join without a gap.
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

void paint(QPainter &p, TGlyph glyph)
{
    const QColor ink(30, 30, 30);
    p.setPen(QPen(ink, 1.2));
    switch (glyph) {
    case TGlyph::NewSheet:
        sheet(p, QRectF(5, 2, 14, 20));
        break;
    case TGlyph::Load: {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(2, 7, 19, 13));
        p.drawRect(QRectF(2, 5, 7, 2));
        p.setBrush(QColor(250, 220, 120));
        // The front flap comes last and covers the lower part of the folder's back, which makes
        // the folder look open.
        QPolygonF front{{5, 11}, {23, 11}, {20, 20}, {2, 20}};
        p.drawPolygon(front);
        break;
    }
    case TGlyph::Save:
        p.setBrush(QColor(50, 90, 160));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    case TGlyph::InsertEps:
        sheet(p, QRectF(3, 2, 14, 20));
        p.setPen(QPen(QColor(0, 130, 0), 2.5));
        p.drawLine(QPointF(17, 11), QPointF(17, 21));
        p.drawLine(QPointF(12, 16), QPointF(22, 16));
        break;
    case TGlyph::Update:
        p.setPen(QPen(QColor(0, 110, 0), 2.2));
        // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. The arcs
        // run from 30 to 180 and from 210 to 360 degrees; the two gaps of 30 degrees leave room
        // for the arrowheads.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
        p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
        p.setBrush(QColor(0, 110, 0));
        p.drawPolygon(QPolygonF{{18, 2}, {22, 9}, {15, 9}});
        p.drawPolygon(QPolygonF{{6, 22}, {2, 15}, {9, 15}});
        break;
    case TGlyph::Text: {
        QFont f(QStringLiteral("Liberation Serif"));
        // A size in pixels, not points, keeps the letter within the picture whatever the screen's
        // resolution.
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, Px, Px), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case TGlyph::Portrait:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 12, 20));
        p.drawLine(QPointF(8, 6), QPointF(16, 6));
        p.drawLine(QPointF(8, 9), QPointF(16, 9));
        break;
    case TGlyph::Landscape:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 6, 20, 12));
        p.drawLine(QPointF(4, 9), QPointF(20, 9));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case TGlyph::Page:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 5, 12, 14));
        p.setPen(QPen(QColor(0, 0, 160), 1.6));
        for (QPointF c : {QPointF(2, 2), QPointF(22, 2), QPointF(2, 22), QPointF(22, 22)}) {
            // The crop marks point inwards from each corner. At (22, 2) dx is -4 and dy is 4, so
            // the lines end at (18, 2) and (22, 6).
            const double dx = c.x() < 12 ? 4 : -4, dy = c.y() < 12 ? 4 : -4;
            p.drawLine(c, c + QPointF(dx, 0));
            p.drawLine(c, c + QPointF(0, dy));
        }
        break;
    case TGlyph::ZoomIn:
        magnifier(p, true);
        break;
    case TGlyph::ZoomOut:
        magnifier(p, false);
        break;
    case TGlyph::Grid:
        p.setBrush(ink);
        for (int x = 4; x <= 20; x += 8)
            for (int y = 4; y <= 20; y += 8)
                p.drawEllipse(QPointF(x, y), 1.5, 1.5);
        // The dots lie at 4, 12 and 20 in both directions, so the red square from (4, 12) to (12,
        // 20) has its corners on four of them.
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 12, 8, 8));
        break;
    case TGlyph::Print:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 12, 8));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(2, 9, 20, 9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 15, 12, 7));
        break;
    case TGlyph::Preview:
        sheet(p, QRectF(2, 2, 14, 19));
        // Partly transparent, so that the page's edge shows through the lens.
        p.setBrush(QColor(220, 235, 255, 200));
        p.drawEllipse(QRectF(9, 9, 9, 9));
        p.setPen(QPen(QColor(60, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(22, 22));
        break;
    case TGlyph::End:
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(4, 2, 12, 20));
        p.setPen(QPen(QColor(190, 0, 0), 2.2));
        p.drawLine(QPointF(12, 12), QPointF(22, 12));
        p.drawLine(QPointF(18, 8), QPointF(22, 12));
        p.drawLine(QPointF(18, 16), QPointF(22, 12));
        break;
    }
}

QPixmap render(TGlyph glyph, bool disabled)
{
    QPixmap pm(Px, Px);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied or returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, glyph);
    }
    if (!disabled)
        return pm;
    // The disabled picture: the same shapes in light grey.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // ARGB32 keeps the colours apart from the alpha, so each can be changed by itself. Grey values
    // are pressed into 128 to 255: the ink's 30 becomes 143, white stays 255. Halving the alpha
    // leaves the empty background fully transparent.
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace

QIcon ToolGlyph(TGlyph glyph)
{
    QIcon icon;
    icon.addPixmap(render(glyph, false), QIcon::Normal);
    icon.addPixmap(render(glyph, true), QIcon::Disabled);
    return icon;
}
