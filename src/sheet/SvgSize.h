#pragma once
#include <QString>

class QIODevice;

// The natural size of an SVG drawing in points, from its root element: width
// and height in absolute units (a number alone, or px, at 96 per inch as CSS
// says), else the viewBox's size taken as pixels; one of them given and a
// viewBox keeps the viewBox's aspect.
struct TSvgSize
{
    double Width = 0.0;
    double Height = 0.0;
};

// Reads the root element of the SVG in In. Returns an empty text when it has
// a size, else why not, in the program's words. With WholeFile, the whole
// document is read as well: it must be well-formed and may refer to nothing
// outside itself (another file, a URL, an external entity), which it says.
QString ReadSvgSize(QIODevice &In, TSvgSize &Size, bool WholeFile);

