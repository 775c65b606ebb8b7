/*
 * Copies a CMYK TIFF into an EPS row by row. The layout is checked first: while Handled is false
 * nothing is written, and the empty return only tells the caller to take another way. After that
 * each row is read, brought to 8 bits a sample, deflated and passed to TEpsImageWriter, and the
 * returned text is the problem, or empty on success.
 */
#include "picconv/CmykTiff.h"
#include "picconv/EpsImageWriter.h"
#include "sheet/RasterHeader.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace {

struct TTiffClose
{
    void operator()(TIFF *t) const { TIFFClose(t); }
};

} // namespace

QString WriteCmykTiffEps(const QString &In, const TRasterHeader &Header, const QString &Out, bool &Handled)
{
    Handled = false;
    // The reasons come from the header check before; libtiff's own words are not ours.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    const std::unique_ptr<TIFF, TTiffClose> tif(TIFFOpen(QFile::encodeName(In).constData(), "r"));
    if (!tif)
        return QString();
    // A missing photometric tag leaves the 0 set here, which is not PHOTOMETRIC_SEPARATED, so such
    // a file is turned down below.
    uint16_t photometric = 0, spp = 0, bits = 0, planar = PLANARCONFIG_CONTIG, inkset = INKSET_CMYK;
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_INKSET, &inkset);
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    if (photometric != PHOTOMETRIC_SEPARATED || inkset != INKSET_CMYK || spp != 4 || (bits != 8 && bits != 16)
        || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif.get()) || width != uint32_t(Header.Width)
        || height != uint32_t(Header.Height))
        return QString();
    Handled = true;

    TEpsImage image;
    image.WidthPt = RasterWidthPt(Header);
    image.HeightPt = RasterHeightPt(Header);
    image.Width = int(width);
    image.Height = int(height);
    image.Components = 4;
    image.Filter = "FlateDecode";
    TEpsImageWriter w;
    if (!w.Begin(Out, image))
        return w.Problem();

    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK)
        return QCoreApplication::translate("CmykTiff", "Fehler beim Packen der Bilddaten");
    std::vector<unsigned char> line(size_t(TIFFScanlineSize(tif.get())));
    std::vector<unsigned char> row(size_t(width) * 4);
    unsigned char buf[1 << 16];
    QString problem;
    for (uint32_t y = 0; y < height && problem.isEmpty(); ++y) {
        // Both branches below take row.size() samples from line, so it must hold that many: 100
        // pixels of 16 bits need 100 * 4 * 2 = 800 bytes. A shorter scanline counts as damage.
        if (line.size() < row.size() * (bits / 8) || TIFFReadScanline(tif.get(), line.data(), y, 0) < 0) {
            problem = QCoreApplication::translate("CmykTiff", "Beschädigte TIFF-Datei");
            break;
        }
        if (bits == 8) {
            std::copy(line.begin(), line.begin() + std::ptrdiff_t(row.size()), row.begin());
        } else {
            // libtiff gives 16-bit samples in the machine's order: their high byte.
            const auto *s = reinterpret_cast<const uint16_t *>(line.data());
            // For example 0x80FF becomes 0x80.
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<unsigned char>(s[i] >> 8);
        }
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        const bool last = y + 1 == height;
        int r;
        // One row can yield no output or several full buffers. A full buffer means more may be
        // waiting, and on the last row Z_FINISH is repeated until Z_STREAM_END, or the stream
        // would lack its end. Z_BUF_ERROR only says that no progress was possible, so it is not
        // treated as a failure.
        do {
            z.next_out = buf;
            z.avail_out = sizeof buf;
            r = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const qint64 got = qint64(sizeof buf - z.avail_out);
            if (r == Z_STREAM_ERROR || (got > 0 && !w.Write(reinterpret_cast<const char *>(buf), got))) {
                problem = w.Problem().isEmpty()
                    ? QCoreApplication::translate("CmykTiff", "Fehler beim Packen der Bilddaten")
                    : w.Problem();
                break;
            }
        } while (z.avail_out == 0 || (last && r != Z_STREAM_END));
    }
    deflateEnd(&z);
    if (!problem.isEmpty())
        return problem;
    return w.Finish() ? QString() : w.Problem();
}
