#pragma once
// Where the main window opens when no place and size are stored: a good part of
// the screen it opens on, in its middle.

#include <QRect>

// Available: the screen's area without the desktop's panels.
QRect FirstWindowGeometry(const QRect &Available);
