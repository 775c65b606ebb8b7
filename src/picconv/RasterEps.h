#pragma once
#include "sheet/PictureKind.h"
#include <QString>

// Writes the raster image In (of Kind) as an EPS file Out that draws it over
// its natural size: a JPEG's data unchanged through DCTDecode, any other image
// as 8-bit samples through FlateDecode, grey or colour as the file has them.
// Transparency is composited over white, unless every pixel is either clear or
// opaque: then the clear ones are masked out by a key colour. Returns an empty
// text, or why the image cannot be written.
QString WriteRasterEps(const QString &In, TPictureKind Kind, const QString &Out);
