#pragma once
#include <QString>

// Draws the SVG file In with librsvg onto cairo's PostScript surface in EPS
// mode, at the drawing's natural size (its own width and height, else its
// viewBox at 96 per inch), into Out. The drawing is loaded from its bytes with
// no base file, so that nothing outside it can be read; a drawing that refers
// to anything outside is refused before. Returns an empty text, or why not.
QString WriteSvgEps(const QString &In, const QString &Out);
