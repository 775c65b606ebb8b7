#pragma once
#include <QString>

// Whether the desktop knows a program that shows FileName (by its type, from
// its name): false only when the desktop's own tools say there is none or
// are missing altogether, true when a program is set or it cannot be told.
bool DesktopHasViewerFor(const QString &FileName);
