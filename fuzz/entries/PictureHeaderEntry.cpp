/*
 * Feeds raw bytes from memory to the picture readers: the kind test, the raster headers, the SVG
 * root and the pdfinfo output. Refusing the input is a valid outcome; what a reader accepts must
 * have a positive, finite size. Each check returns the first broken rule as text, or nothing.
 */
#include "FuzzEntries.h"

#include "sheet/PdfPageInfo.h"
#include "sheet/PictureKind.h"
#include "sheet/RasterHeader.h"
#include "sheet/SvgSize.h"

#include <QBuffer>
#include <cmath>

namespace {

QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace

std::string FuzzPictureKind(const uint8_t *data, size_t size)
{
    const QByteArray head = Bytes(data, size);
    const TPictureKind kind = SniffPictureKind(head);
    // Relies on pkNone and pkWebp being the ends of the enumeration; a kind added after pkWebp
    // would be reported until this bound is moved.
    if (kind < pkNone || kind > pkWebp)
        return "a kind outside the list";
    // The kind is decided by the first bytes alone: more bytes after them change nothing.
    if (head.size() <= PictureHeadBytes && kind != pkNone && kind != pkSvg && kind != pkPdf
        && SniffPictureKind(head + QByteArray(64, 'x')) != kind)
        return "bytes after the head changed the kind";
    return {};
}

std::string FuzzRasterHeader(const uint8_t *data, size_t size)
{
    QBuffer in;
    in.setData(Bytes(data, size));
    in.open(QIODevice::ReadOnly);
    // Every kind is tried whatever the bytes hold, so each reader also meets data of other
    // formats. The buffer stays open between the kinds and is not rewound here.
    for (TPictureKind kind : {pkPng, pkJpeg, pkTiff, pkGif, pkWebp}) {
        TRasterHeader h;
        if (!ReadRasterHeader(in, kind, h)) {
            if (h.Width != 0 || h.Height != 0)
                return "a refused header left a size";
            continue;
        }
        if (h.Width <= 0 || h.Height <= 0)
            return "an image without pixels";
        const double w = RasterWidthPt(h), hh = RasterHeightPt(h);
        if (!std::isfinite(w) || !std::isfinite(hh) || w <= 0 || hh <= 0)
            return "a natural size that is not a positive number";
        // The result is not looked at; the call is there to run the function on every accepted
        // header.
        RasterSizeProblem(h);
    }
    return {};
}

std::string FuzzSvgSize(const uint8_t *data, size_t size)
{
    QBuffer in;
    in.setData(Bytes(data, size));
    for (bool whole : {false, true}) {
        // Opening the buffer again puts it back at the start, so the second pass reads the same
        // bytes as the first.
        in.open(QIODevice::ReadOnly);
        TSvgSize s;
        const QString problem = ReadSvgSize(in, s, whole);
        in.close();
        if (problem.isEmpty() && !(std::isfinite(s.Width) && std::isfinite(s.Height) && s.Width > 0 && s.Height > 0))
            return "an accepted drawing without a positive size";
    }
    return {};
}

std::string FuzzPdfInfo(const uint8_t *data, size_t size)
{
    const QByteArray out = Bytes(data, size);
    for (int page : {1, 2, 1000}) {
        TPdfPageInfo info;
        if (!ParsePdfInfo(out, page, info))
            continue;
        // The whole condition is negated so that NaN, for which every comparison is false, also
        // counts as a finding.
        if (!(info.WidthPt() > 0 && info.HeightPt() > 0 && std::isfinite(info.WidthPt())
              && std::isfinite(info.HeightPt())))
            return "an accepted page without a positive size";
        // Leaves 0, 90, 180 and 270. The remainder alone would let -90 and 450 through, hence the
        // two range tests.
        if (info.Rotate % 90 || info.Rotate < 0 || info.Rotate >= 360)
            return "a rotation other than a quarter turn";
    }
    return {};
}
