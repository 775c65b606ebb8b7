#include "controls/FirstWindow.h"

#include <algorithm>

QRect FirstWindowGeometry(const QRect &Available)
{
    // Three quarters of the width and five sixths of the height: room for the sheet
    // and for the status bar's texts, with the desktop still in sight; never smaller
    // than a small screen takes whole.
    const int w = std::min(Available.width(), std::max(800, Available.width() * 3 / 4));
    const int h = std::min(Available.height(), std::max(600, Available.height() * 5 / 6));
    return QRect(Available.left() + (Available.width() - w) / 2, Available.top() + (Available.height() - h) / 2, w, h);
}
