/*
 * Turns a raster picture into an EPS and returns an empty string, or the message for the user.
 * WriteRasterEps reads the header, refuses sizes with a problem and then picks a way: a suitable
 * JPEG is copied as it is, a CMYK TIFF is offered to libtiff first, and the rest is decoded by Qt
 * and written by WriteSamples. There transparency becomes a colour key or is blended over white,
 * and TDeflater packs the rows into the TEpsImageWriter.
 */
#include "picconv/RasterEps.h"
#include "picconv/CmykTiff.h"
#include "picconv/EpsImageWriter.h"
#include "sheet/RasterHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <vector>
#include <zlib.h>

namespace {

QString Damaged(TPictureKind kind)
{
    return QCoreApplication::translate("RasterEps", "Beschädigte %1-Datei").arg(PictureKindName(kind));
}

// The JPEG's own bytes behind DCTDecode: no decoding, no loss.
QString WriteJpeg(const QString &In, const TRasterHeader &h, const QString &Out)
{
    QFile in(In);
    if (!in.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("RasterEps", "Datei nicht lesbar");
    TEpsImageWriter w;
    if (!w.Begin(Out, JpegEpsImage(h)))
        return w.Problem();
    QByteArray buf;
    while (!(buf = in.read(1 << 20)).isEmpty())
        if (!w.Write(buf.constData(), buf.size()))
            return w.Problem();
    // read() gives an empty array both at the end of the file and on an error, so the two are told
    // apart here.
    if (in.error() != QFileDevice::NoError)
        return QCoreApplication::translate("RasterEps", "Fehler beim Lesen");
    return w.Finish() ? QString() : w.Problem();
}

enum TAlpha { alNone, alMask, alBlend };

// Half-clear pixels give alBlend, and the first one ends the scan; otherwise a single clear pixel
// is enough for alMask. Rows are read as QRgb, so img must be in a 32-bit ARGB format.
TAlpha AlphaOf(const QImage &img)
{
    if (!img.hasAlphaChannel())
        return alNone;
    bool clear = false;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(row[x]);
            if (a != 0 && a != 255)
                return alBlend;
            clear = clear || a == 0;
        }
    }
    return clear ? alMask : alNone;
}

// A colour that no opaque pixel has, as the key of the clear ones; false when
// every colour is taken (then the image is blended over white instead).
bool FreeColour(const QImage &img, bool grey, QRgb &key)
{
    // One flag for each grey level or 24-bit colour. The lowest free one wins: with greys 0 to 9
    // in use the key is grey 10.
    std::vector<bool> used(grey ? 256 : 1 << 24, false);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(row[x]) == 255)
                used[grey ? qRed(row[x]) : (row[x] & 0xFFFFFF)] = true;
    }
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) {
            key = grey ? qRgb(int(i), int(i), int(i)) : QRgb(0xFF000000u | quint32(i));
            return true;
        }
    return false;
}

// Deflates rows into the writer it refers to, which must outlive it. Once a step fails FOk stays
// false, and the caller stops on Ok().
class TDeflater
{
public:
    explicit TDeflater(TEpsImageWriter &w) : FOut(w)
    {
        FZ = {};
        FOk = deflateInit(&FZ, 6) == Z_OK;
    }
    ~TDeflater() { deflateEnd(&FZ); }
    // Drains the output deflate has ready for these bytes. Pass last for the final row and only
    // there, as Z_FINISH ends the stream.
    bool Add(const uchar *data, size_t n, bool last)
    {
        FZ.next_in = const_cast<uchar *>(data);
        FZ.avail_in = uInt(n);
        int r = Z_OK;
        do {
            FZ.next_out = FBuf;
            FZ.avail_out = sizeof FBuf;
            r = deflate(&FZ, last ? Z_FINISH : Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR)
                return FOk = false;
            const qint64 got = qint64(sizeof FBuf - FZ.avail_out);
            if (got > 0 && !FOut.Write(reinterpret_cast<const char *>(FBuf), got))
                return FOk = false;
        } while (FZ.avail_out == 0 || (last && r != Z_STREAM_END));
        return FOk;
    }
    bool Ok() const { return FOk; }

private:
    TEpsImageWriter &FOut;
    z_stream FZ;
    uchar FBuf[1 << 16];
    bool FOk = false;
};

QString WriteSamples(QImage img, const TRasterHeader &h, const QString &Out)
{
    // Grey stays grey, colour stays colour, as the file stores its samples.
    const bool grey = h.Components <= 2 && !h.Cmyk;
    TAlpha alpha = AlphaOf(img.convertToFormat(QImage::Format_ARGB32));
    QRgb key = 0;
    if (alpha == alMask && !FreeColour(img.convertToFormat(QImage::Format_ARGB32), grey, key))
        alpha = alBlend;
    QImage rgb(img.size(), QImage::Format_RGB32);
    if (rgb.isNull())
        return QCoreApplication::translate("RasterEps", "Nicht genug Speicher für das Bild");
    // Clear pixels leave this fill untouched when the image is drawn over it, so they end up in
    // the key colour; half-clear ones mix with white.
    rgb.fill(alpha == alMask ? QColor(key) : QColor(Qt::white));
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, img);
    }
    TEpsImage image;
    image.WidthPt = RasterWidthPt(h);
    image.HeightPt = RasterHeightPt(h);
    image.Width = img.width();
    image.Height = img.height();
    image.Components = grey ? 1 : 3;
    image.Filter = "FlateDecode";
    if (alpha == alMask) {
        const QByteArray r = QByteArray::number(qRed(key)), g = QByteArray::number(qGreen(key)),
                         b = QByteArray::number(qBlue(key));
        // A lowest and a highest value for each component, here the same: a key of 10, 20, 30
        // gives "10 10 20 20 30 30", a grey key of 10 gives "10 10".
        image.MaskColor = grey ? r + ' ' + r : r + ' ' + r + ' ' + g + ' ' + g + ' ' + b + ' ' + b;
    }
    TEpsImageWriter w;
    if (!w.Begin(Out, image))
        return w.Problem();
    TDeflater z(w);
    std::vector<uchar> row(size_t(image.Width) * image.Components);
    for (int y = 0; y < image.Height && z.Ok(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < image.Width; ++x) {
            if (grey) {
                // FreeColour also goes by red alone for grey, so key and samples agree.
                row[size_t(x)] = uchar(qRed(src[x]));
            } else {
                row[size_t(x) * 3] = uchar(qRed(src[x]));
                row[size_t(x) * 3 + 1] = uchar(qGreen(src[x]));
                row[size_t(x) * 3 + 2] = uchar(qBlue(src[x]));
            }
        }
        z.Add(row.data(), row.size(), y == image.Height - 1);
    }
    if (!z.Ok())
        return w.Problem().isEmpty() ? QCoreApplication::translate("RasterEps", "Fehler beim Packen der Bilddaten")
                                      : w.Problem();
    return w.Finish() ? QString() : w.Problem();
}

} // namespace

QString WriteRasterEps(const QString &In, TPictureKind Kind, const QString &Out)
{
    TRasterHeader h;
    {
        QFile f(In);
        if (!f.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("RasterEps", "Datei nicht lesbar");
        if (!ReadRasterHeader(f, Kind, h))
            return Damaged(Kind);
    }
    // Judged from the header, before any pixel is decoded, so an oversized picture takes no memory
    // for its samples.
    const QString big = RasterSizeProblem(h);
    if (!big.isEmpty())
        return big;
    if (Kind == pkJpeg && JpegPassesThrough(h))
        return WriteJpeg(In, h, Out);
    // Qt's images have no CMYK: a CMYK TIFF is read by libtiff, its inks kept.
    if (Kind == pkTiff && h.Cmyk) {
        bool handled = false;
        const QString problem = WriteCmykTiffEps(In, h, Out, handled);
        // When not handled, the file goes on to Qt and is written as RGB, since WriteSamples
        // treats a CMYK header as colour.
        if (handled)
            return problem;
    }

    QImageReader reader(In);
    reader.setDecideFormatFromContent(true);
    // Pixels stay as stored: a 40 by 30 picture marked as turned is not delivered as 30 by 40.
    reader.setAutoTransform(false);
    // The limits are ours, checked above from the header.
    QImageReader::setAllocationLimit(int(MaxRasterBytes / (1 << 20)) * 4);
    QImage img;
    if (!reader.read(&img) || img.isNull())
        return QCoreApplication::translate("RasterEps", "Beschädigte %1-Datei (%2)")
            .arg(PictureKindName(Kind), reader.errorString());
    // The box comes from the header and the samples from the decoded image, so their sizes must
    // agree.
    if (img.width() != h.Width || img.height() != h.Height)
        return Damaged(Kind);
    return WriteSamples(img, h, Out);
}
