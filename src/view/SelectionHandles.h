#pragma once
// The handles at the corners of a selected picture's frame on the screen.

#include "sheet/CornerDrag.h"
#include <QPoint>
#include <QRect>
#include <array>

// Side of a handle's square in pixels, the same at every zoom.
constexpr int HandlePixels = 7;

// The squares centred on the corners of Frame (pixels, y downwards), in the order of
// TBoxCorner.
std::array<QRect, 4> HandleRects(const QRect &Frame);

// The corner whose handle holds Pixel (with a pixel to spare around it), else -1.
int HandleAt(const QRect &Frame, QPoint Pixel);
