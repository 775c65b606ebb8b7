/*
 * Builds the PostScript that wraps one image's binary data into an EPS file. The text of
 * EpsImageHead comes first, then the announced number of data bytes, then EpsImageTail. The head
 * reports where its two byte counts stand, so a writer can overwrite them later without shifting
 * the text.
 */
#include "sheet/EpsImageText.h"
#include "sheet/RasterHeader.h"
#include <cmath>

namespace {

QByteArray Num(double v) { return QByteArray::number(v, 'f', 4); }

} // namespace

// Counts of up to 12 digits keep this width: 5300 becomes 000000005300.
QByteArray EpsImageCount(qint64 Count) { return QByteArray::number(Count).rightJustified(12, '0'); }

QByteArray EpsImageTail() { return "\n%%EndData\nKvImageData flushfile grestore\n%%EOF\n"; }

TEpsImageHead EpsImageHead(const TEpsImage &Image, qint64 DataBytes)
{
    TEpsImageHead h;
    const char *space = Image.Components == 1 ? "/DeviceGray" : Image.Components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
    QByteArray decode;
    // One pair per component; inverted CMYK gets four times "1 0", which swaps full and no ink.
    for (int i = 0; i < Image.Components; ++i)
        decode += Image.InvertedCmyk ? "1 0 " : "0 1 ";
    const bool keyed = !Image.MaskColor.isEmpty();
    const QByteArray w = QByteArray::number(Image.Width), ht = QByteArray::number(Image.Height);
    QByteArray &t = h.Text;
    // The whole-point box is rounded up to hold the drawing; the 1e-6 keeps rounding noise from
    // adding a point: 100.0000001 gives 100, 100.2 gives 101.
    t = "%!PS-Adobe-3.0 EPSF-3.0\n"
        "%%Creator: montavo-picture\n"
        "%%BoundingBox: 0 0 "
        + QByteArray::number(std::ceil(Image.WidthPt - 1e-6)) + ' ' + QByteArray::number(std::ceil(Image.HeightPt - 1e-6))
        + "\n%%HiResBoundingBox: 0 0 " + Num(Image.WidthPt) + ' ' + Num(Image.HeightPt)
        + "\n%%LanguageLevel: 3\n%%DocumentData: Binary\n%%Pages: 0\n%%EndComments\n"
          "%%BeginProlog\n%%EndProlog\n"
          "gsave "
        + Num(Image.WidthPt) + ' ' + Num(Image.HeightPt) + " scale " + space + " setcolorspace\n";
    // The data is read through a counting filter: whatever the decoder leaves
    // of it is skipped afterwards, never run as PostScript.
    t += "/KvImageData currentfile ";
    h.DataCountAt = t.size();
    t += EpsImageCount(DataBytes) + " () /SubFileDecode filter def\n";
    t += "%%BeginData: ";
    h.BlockCountAt = t.size();
    t += EpsImageCount(0) + " Binary Bytes\n";
    h.BlockStart = t.size();
    // The negative height in ImageMatrix puts the first row of samples at the top.
    t += "<< /ImageType " + QByteArray(keyed ? "4" : "1") + " /Width " + w + " /Height " + ht
        + " /BitsPerComponent 8 /Decode [" + decode.trimmed() + "] /ImageMatrix [" + w + " 0 0 -" + ht + " 0 " + ht
        + "]";
    if (keyed)
        t += " /MaskColor [" + Image.MaskColor + "]";
    t += " /DataSource KvImageData /" + Image.Filter + " filter >> image\n";
    // The block count covers the rest of the head plus the data, so it is known only now: 300
    // bytes of text and 5000 of data give 5300. Replacing 12 characters by 12 leaves the recorded
    // positions valid.
    t.replace(h.BlockCountAt, 12, EpsImageCount(t.size() - h.BlockStart + DataBytes));
    return h;
}

// The head writes a fixed /BitsPerComponent 8, which other depths do not match.
bool JpegPassesThrough(const TRasterHeader &Header) { return Header.Bits == 8; }

TEpsImage JpegEpsImage(const TRasterHeader &h)
{
    TEpsImage image;
    image.WidthPt = RasterWidthPt(h);
    image.HeightPt = RasterHeightPt(h);
    image.Width = h.Width;
    image.Height = h.Height;
    image.Components = h.Components == 4 ? 4 : h.Components == 1 ? 1 : 3;
    image.InvertedCmyk = h.Components == 4 && h.AdobeJpeg;
    image.Filter = "DCTDecode";
    return image;
}
