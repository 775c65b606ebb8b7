/*
 * Lays out the corner handles and tests pixels against those same squares.
 */
#include "view/SelectionHandles.h"

std::array<QRect, 4> HandleRects(const QRect &Frame)
{
    // 7 / 2 = 3, so a corner at x = 10 gives pixels 7 to 13.
    const int h = HandlePixels / 2;
    auto at = [h](int x, int y) { return QRect(x - h, y - h, HandlePixels, HandlePixels); };
    std::array<QRect, 4> r;
    // Pixels run downwards: the paper's bottom is the frame's bottom on the screen.
    r[bcBottomLeft] = at(Frame.left(), Frame.bottom());
    r[bcBottomRight] = at(Frame.right(), Frame.bottom());
    r[bcTopLeft] = at(Frame.left(), Frame.top());
    r[bcTopRight] = at(Frame.right(), Frame.top());
    return r;
}

int HandleAt(const QRect &Frame, QPoint Pixel)
{
    const std::array<QRect, 4> r = HandleRects(Frame);
    // Where the handles of a small frame overlap, the lowest corner number wins.
    for (int c = 0; c < 4; ++c)
        if (r[size_t(c)].adjusted(-1, -1, 1, 1).contains(Pixel))
            return c;
    return -1;
}
