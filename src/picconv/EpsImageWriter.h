#pragma once
// An EPS file that draws one image filling its box: the PostScript around
// the sample data, which follows as binary bytes (%%DocumentData: Binary).

#include <QByteArray>
#include <QFile>
#include <QString>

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

class TEpsImageWriter
{
public:
    // Opens Out and writes the EPS up to the sample data.
    bool Begin(const QString &Out, const TEpsImage &Image);
    bool Write(const char *Data, qint64 Size);
    // Writes the rest of the EPS and puts the sizes of the data into its comments.
    bool Finish();
    QString Problem() const { return FProblem; }

private:
    bool Fail(const QString &Problem);
    QFile FFile;
    qint64 FCountAt = -1;  // where the data's byte count is written
    qint64 FBeginAt = -1;  // where the %%BeginData count is written
    qint64 FDataStart = -1;
    qint64 FBlockStart = -1;
    QString FProblem;
};
