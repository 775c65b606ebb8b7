#pragma once
// The PostScript of an EPS file that draws one image filling its box, around
// the image's data, which follows as binary bytes (%%DocumentData: Binary).
// Written by the picture helper into converted files and by the job around a
// JPEG's own bytes.

#include <QByteArray>
#include <QtGlobal>

struct TRasterHeader;

struct TEpsImage
{
    double WidthPt = 0;    // the drawing's box, 0 0 WidthPt HeightPt
    double HeightPt = 0;
    int Width = 0;         // samples
    int Height = 0;
    int Components = 3;    // 1 grey, 3 RGB, 4 CMYK
    bool InvertedCmyk = false; // Adobe's JPEG CMYK: stored inverted
    QByteArray Filter;     // "DCTDecode" or "FlateDecode"
    QByteArray MaskColor;  // ImageType 4: the samples of the key colour, e.g. "255 255 0 0 12 12"
};

// Everything before the data, for DataBytes bytes of it. The two byte counts
// have a fixed width, so that a writer that learns the size only at the end
// writes them then (EpsImageCounts).
struct TEpsImageHead
{
    QByteArray Text;
    qsizetype DataCountAt = 0;  // where the data's byte count stands
    qsizetype BlockCountAt = 0; // where the %%BeginData count stands
    qsizetype BlockStart = 0;   // where that block begins
};
TEpsImageHead EpsImageHead(const TEpsImage &Image, qint64 DataBytes);

// A count in the width of the head's counts.
QByteArray EpsImageCount(qint64 Count);

// Everything after the data.
QByteArray EpsImageTail();

// A JPEG of 8 bits passes unchanged behind DCTDecode (baseline and progressive):
// no decoding, no loss. Others are decoded into samples.
bool JpegPassesThrough(const TRasterHeader &Header);
// Such a JPEG's image, from its header.
TEpsImage JpegEpsImage(const TRasterHeader &Header);
