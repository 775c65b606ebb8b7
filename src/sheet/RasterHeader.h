#pragma once
#include "sheet/PictureKind.h"
#include <QString>

class QIODevice;

// What the header of a raster image says, read without decoding the image.
struct TRasterHeader
{
    int Width = 0;        // pixels
    int Height = 0;
    double XDpi = 0.0;    // 0: the file stores no resolution
    double YDpi = 0.0;
    int Components = 0;   // samples per pixel as stored (alpha included)
    int Bits = 0;         // bits per sample
    bool Cmyk = false;
    bool AdobeJpeg = false; // a JPEG with Adobe's marker: its CMYK is stored inverted
};

// Larger images are refused: no screen or printer needs them, and decoding them
// would take the machine's memory.
constexpr int MaxRasterSide = 30000;
constexpr qint64 MaxRasterBytes = qint64(1) << 30;

// Reads the header of a PNG, JPEG, TIFF, GIF or WebP image from In (which
// must allow seeking). False when the header is damaged or cut short.
bool ReadRasterHeader(QIODevice &In, TPictureKind Kind, TRasterHeader &Header);

// The image's size in points: its pixels at the stored resolution, else at
// 72 per inch.
double RasterWidthPt(const TRasterHeader &Header);
double RasterHeightPt(const TRasterHeader &Header);

// Why the image is too large to be placed, or empty: a side beyond
// MaxRasterSide or more than MaxRasterBytes decoded.
QString RasterSizeProblem(const TRasterHeader &Header);
