/*
 * Reads pixel size, sample layout and resolution from the headers of PNG, JPEG, TIFF, GIF and WebP
 * files without unpacking pixels. ReadRasterHeader picks the reader by kind, and the readers fetch
 * pieces through ReadAt, which seeks to absolute offsets and so needs a seekable device but no
 * particular starting position. Resolutions out of range are afterwards set to 0, which the
 * conversion to points takes as 72 per inch. RasterSizeProblem then judges a header already read.
 */
#include "sheet/RasterHeader.h"
#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>

namespace {

// A resolution outside this range is a damaged value and counts as none.
bool SaneDpi(double dpi) { return dpi >= 1.0 && dpi <= 1e6; }

quint32 Be16(const QByteArray &b, qsizetype at)
{
    // The cast to quint8 matters because char may be signed, and 0xFF would widen to -1. The
    // caller must know that both bytes exist.
    return (quint32(quint8(b.at(at))) << 8) | quint8(b.at(at + 1));
}
quint32 Be32(const QByteArray &b, qsizetype at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }
quint32 Le16(const QByteArray &b, qsizetype at)
{
    return (quint32(quint8(b.at(at + 1))) << 8) | quint8(b.at(at));
}
quint32 Le24(const QByteArray &b, qsizetype at) { return Le16(b, at) | (quint32(quint8(b.at(at + 2))) << 16); }
quint32 Le32(const QByteArray &b, qsizetype at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

bool ReadAt(QIODevice &in, qint64 at, qint64 n, QByteArray &out)
{
    if (at < 0 || n < 0 || !in.seek(at))
        return false;
    // A short read counts as failure. The readers rely on this when they index into the result
    // without further checks.
    out = in.read(n);
    return out.size() == n;
}

bool SetSize(TRasterHeader &h, quint32 w, quint32 h2)
{
    // The sides are kept as int, hence the upper bound. On failure the header's size is not
    // touched.
    if (w == 0 || h2 == 0 || w > 0x7FFFFFFF || h2 > 0x7FFFFFFF)
        return false;
    h.Width = int(w);
    h.Height = int(h2);
    return true;
}

bool ReadPng(QIODevice &in, TRasterHeader &h)
{
    QByteArray b;
    // After the 8 signature bytes come 4 of length, 4 of type, 13 of data and 4 of checksum,
    // together 25. Width thus starts at index 8, the bit depth at 16.
    if (!ReadAt(in, 8, 25, b) || b.mid(4, 4) != "IHDR" || Be32(b, 0) != 13)
        return false;
    if (!SetSize(h, Be32(b, 8), Be32(b, 12)))
        return false;
    h.Bits = quint8(b.at(16));
    switch (quint8(b.at(17))) {
    case 0: h.Components = 1; break;
    case 2: h.Components = 3; break;
    // A palette image counts with the three colours its indices stand for.
    case 3: h.Components = 3; break;
    case 4: h.Components = 2; break;
    case 6: h.Components = 4; break;
    default: return false;
    }
    // The resolution is a chunk before the image data.
    qint64 at = 8 + 25;
    // The size is known by now, so a file that breaks off here, or holds too many chunks, still
    // succeeds and merely lacks a resolution.
    for (int chunks = 0; chunks < 10000; ++chunks) {
        QByteArray c;
        if (!ReadAt(in, at, 8, c))
            return true;
        const quint32 len = Be32(c, 0);
        const QByteArray type = c.mid(4, 4);
        if (type == "IDAT" || type == "IEND")
            return true;
        if (type == "pHYs" && len == 9) {
            QByteArray p;
            if (ReadAt(in, at + 8, 9, p) && quint8(p.at(8)) == 1) {
                // Unit 1 means pixels per metre: 11811 * 0.0254 is about 300 per inch.
                h.XDpi = Be32(p, 0) * 0.0254;
                h.YDpi = Be32(p, 4) * 0.0254;
            }
            return true;
        }
        // Length, type and checksum take 12 bytes besides the data. The sum is in 64 bits, so a
        // huge length cannot wrap back to an earlier chunk.
        at += 12 + qint64(len);
    }
    return true;
}

// The resolution tags of a TIFF structure in Data (a TIFF file's head, or a
// JPEG's Exif block), and with Full the image's own tags.
bool ReadTiffIfd(const QByteArray &data, TRasterHeader &h, bool full, QIODevice *file)
{
    if (data.size() < 8)
        return false;
    const bool le = data.startsWith("II");
    if (!le && !data.startsWith("MM"))
        return false;
    // Every number from here on follows the byte order named by the first two bytes.
    auto u16 = [&](const QByteArray &b, qsizetype at) { return le ? Le16(b, at) : Be16(b, at); };
    auto u32 = [&](const QByteArray &b, qsizetype at) { return le ? Le32(b, at) : Be32(b, at); };
    if (u16(data, 2) != 42)
        return false;
    // Bytes at an offset of the structure: from Data, or from the file for a TIFF.
    auto bytesAt = [&](quint32 off, qint64 n, QByteArray &out) {
        // Offsets count from the start of the TIFF structure: the start of the file for a TIFF,
        // the byte after the Exif mark for a JPEG.
        if (file)
            return ReadAt(*file, off, n, out);
        if (qint64(off) + n > data.size())
            return false;
        out = data.mid(off, n);
        return true;
    };
    const quint32 ifd = u32(data, 4);
    QByteArray cnt;
    if (!bytesAt(ifd, 2, cnt))
        return false;
    // A 16-bit count, so the entries take at most 65535 * 12 bytes.
    const quint32 n = u16(cnt, 0);
    QByteArray entries;
    if (!bytesAt(ifd + 2, qint64(n) * 12, entries))
        return false;
    double xres = 0, yres = 0;
    // What holds when a tag is absent: resolution per inch, one sample of one bit.
    int unit = 2;
    quint32 w = 0, hh = 0;
    int spp = 1, bits = 1, photometric = -1;
    auto rational = [&](quint32 off) {
        QByteArray r;
        if (!bytesAt(off, 8, r))
            return 0.0;
        // A zero denominator gives 0, which SaneDpi turns down later.
        const quint32 den = u32(r, 4);
        return den ? double(u32(r, 0)) / den : 0.0;
    };
    for (quint32 i = 0; i < n; ++i) {
        const qsizetype e = qsizetype(i) * 12;
        const quint32 tag = u16(entries, e), type = u16(entries, e + 2), count = u32(entries, e + 4);
        // A SHORT value sits in the entry's first two value bytes, a LONG in all four.
        const quint32 value = type == 3 ? u16(entries, e + 8) : u32(entries, e + 8);
        switch (tag) {
        case 256: w = value; break;
        case 257: hh = value; break;
        // With several samples the 0 stands until the block after the switch fetches the first
        // size.
        case 258: bits = count == 1 ? int(value) : 0; break;
        case 262: photometric = int(value); break;
        case 277: spp = int(value); break;
        case 282: if (type == 5) xres = rational(u32(entries, e + 8)); break;
        case 283: if (type == 5) yres = rational(u32(entries, e + 8)); break;
        case 296: unit = int(value); break;
        default: break;
        }
        if (tag == 258 && count > 1 && count <= 16) {
            // Several samples: their sizes lie elsewhere; the first one stands for all.
            QByteArray s;
            // Two SHORT values just fit into the entry's four value bytes; from three on the field
            // holds an offset instead.
            if (count * 2 <= 4)
                bits = int(u16(entries, e + 8));
            else if (bytesAt(u32(entries, e + 8), 2, s))
                bits = int(u16(s, 0));
        }
    }
    if (unit == 2 || unit == 3) {
        // Unit 3 counts per centimetre: 118 * 2.54 gives 299.72 per inch. Both directions must be
        // in range, or neither is taken.
        const double f = unit == 3 ? 2.54 : 1.0;
        if (SaneDpi(xres * f) && SaneDpi(yres * f)) {
            h.XDpi = xres * f;
            h.YDpi = yres * f;
        }
    }
    // An Exif block is read for its resolution alone and need not carry the image's size.
    if (!full)
        return true;
    if (!SetSize(h, w, hh))
        return false;
    h.Components = spp;
    h.Bits = bits;
    h.Cmyk = photometric == 5;
    return true;
}

bool ReadJpeg(QIODevice &in, TRasterHeader &h)
{
    qint64 at = 2;
    bool jfifDpi = false;
    for (int segments = 0; segments < 100000; ++segments) {
        QByteArray m;
        if (!ReadAt(in, at, 2, m) || quint8(m.at(0)) != 0xFF)
            return false;
        const quint8 marker = quint8(m.at(1));
        // One step is enough, as the next byte may be the 0xFF that introduces the real marker.
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field, so just their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // image data before any frame header
            return false;
        QByteArray l;
        if (!ReadAt(in, at + 2, 2, l))
            return false;
        // The length counts its own two bytes but not the marker, hence the lower bound here and
        // the step of 2 + len at the end of the loop.
        const quint32 len = Be16(l, 0);
        if (len < 2)
            return false;
        QByteArray seg;
        // C4, C8 and CC lie within the range of the frame markers but are no frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (len < 8 || !ReadAt(in, at + 4, 6, seg))
                return false;
            h.Bits = quint8(seg.at(0));
            h.Components = quint8(seg.at(5));
            h.Cmyk = h.Components == 4;
            // Height is stored before width. The walk ends here, so resolution and Adobe segments
            // count just when they precede the frame.
            return SetSize(h, Be16(seg, 3), Be16(seg, 1)) && h.Components >= 1 && h.Components <= 4;
        }
        if (marker == 0xE0 && len >= 16 && ReadAt(in, at + 4, 12, seg) && seg.startsWith(QByteArray("JFIF\0", 5))) {
            const int units = quint8(seg.at(7));
            const double f = units == 2 ? 2.54 : 1.0;
            const double x = Be16(seg, 8) * f, y = Be16(seg, 10) * f;
            // Units 0 gives an aspect ratio and no resolution; it is passed over, and an Exif
            // block may still supply one.
            if ((units == 1 || units == 2) && SaneDpi(x) && SaneDpi(y)) {
                h.XDpi = x;
                h.YDpi = y;
                jfifDpi = true;
            }
        } else if (marker == 0xE1 && !jfifDpi && len > 8 && ReadAt(in, at + 4, len - 2, seg)
                   && seg.startsWith(QByteArray("Exif\0\0", 6))) {
            // A separate header keeps all but the resolution out of the result. Exif is read only
            // while no JFIF resolution is known, and a JFIF one coming later overwrites it.
            TRasterHeader exif;
            if (ReadTiffIfd(seg.mid(6), exif, false, nullptr) && exif.XDpi > 0) {
                h.XDpi = exif.XDpi;
                h.YDpi = exif.YDpi;
            }
        } else if (marker == 0xEE && len >= 12 && ReadAt(in, at + 4, 5, seg) && seg == "Adobe") {
            h.AdobeJpeg = true;
        }
        at += 2 + qint64(len);
    }
    return false;
}

bool ReadGif(QIODevice &in, TRasterHeader &h)
{
    QByteArray b;
    // The size of the logical screen follows the 6 signature bytes; the single frames are not
    // looked at.
    if (!ReadAt(in, 6, 4, b))
        return false;
    h.Components = 3;
    h.Bits = 8;
    return SetSize(h, Le16(b, 0), Le16(b, 2));
}

bool ReadWebp(QIODevice &in, TRasterHeader &h)
{
    QByteArray b;
    // Covers the first chunk's name, its length and the first 10 bytes of its data, so index 8 is
    // where the data starts. That is enough for each of the three layouts below.
    if (!ReadAt(in, 12, 18, b))
        return false;
    const QByteArray chunk = b.left(4);
    h.Bits = 8;
    if (chunk == "VP8X") {
        h.Components = (quint8(b.at(8)) & 0x10) ? 4 : 3;
        // Each side is stored less one in 24 bits.
        return SetSize(h, Le24(b, 12) + 1, Le24(b, 15) + 1);
    }
    if (chunk == "VP8L") {
        if (quint8(b.at(8)) != 0x2F)
            return false;
        // Both sides are packed as 14-bit numbers less one: 100 x 50 pixels are held as 99 in bits
        // 0 to 13 and 49 in bits 14 to 27.
        const quint32 bits = Le32(b, 9);
        h.Components = 4;
        return SetSize(h, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (chunk == "VP8 ") {
        if (quint8(b.at(11)) != 0x9D || quint8(b.at(12)) != 0x01 || quint8(b.at(13)) != 0x2A)
            return false;
        h.Components = 3;
        // The lower 14 bits hold the side; the upper two are a scaling hint and are masked off.
        return SetSize(h, Le16(b, 14) & 0x3FFF, Le16(b, 16) & 0x3FFF);
    }
    return false;
}

// 600 pixels at 300 per inch give 144 points; without a resolution one pixel is one point.
double Points(int pixels, double dpi) { return pixels * 72.0 / (dpi > 0 ? dpi : 72.0); }

} // namespace

bool ReadRasterHeader(QIODevice &In, TPictureKind Kind, TRasterHeader &Header)
{
    Header = TRasterHeader();
    bool ok = false;
    switch (Kind) {
    case pkPng: ok = ReadPng(In, Header); break;
    case pkJpeg: ok = ReadJpeg(In, Header); break;
    case pkTiff: {
        QByteArray head;
        // Just the 8 header bytes are handed over as data; the tags are fetched from the file
        // through the device.
        ok = ReadAt(In, 0, 8, head) && ReadTiffIfd(head, Header, true, &In);
        break;
    }
    case pkGif: ok = ReadGif(In, Header); break;
    case pkWebp: ok = ReadWebp(In, Header); break;
    default: break;
    }
    // One bad direction drops both, so the picture falls back to 72 per inch in width and height
    // alike and keeps its pixel proportions.
    if (!SaneDpi(Header.XDpi) || !SaneDpi(Header.YDpi))
        Header.XDpi = Header.YDpi = 0.0;
    // A reader may have filled some fields before it failed; the reset keeps them from the caller.
    if (!ok)
        Header = TRasterHeader();
    return ok;
}

double RasterWidthPt(const TRasterHeader &Header) { return Points(Header.Width, Header.XDpi); }
double RasterHeightPt(const TRasterHeader &Header) { return Points(Header.Height, Header.YDpi); }

QString RasterSizeProblem(const TRasterHeader &Header)
{
    // arg replaces all places with the lowest number, so the first value fills both %1.
    if (Header.Width > MaxRasterSide || Header.Height > MaxRasterSide)
        return QCoreApplication::translate("RasterHeader", "Bild größer als %1 × %1 Pixel (%2 × %3)")
            .arg(MaxRasterSide)
            .arg(Header.Width)
            .arg(Header.Height);
    // The samples as the file holds them, each at least a byte.
    const qint64 sample = Header.Bits > 8 ? 2 : 1;
    // The first factor is widened, so the whole product is formed in 64 bits. 20000 x 10000 pixels
    // with 3 components take 600000000 bytes at 8 bits and twice that at 16.
    if (qint64(Header.Width) * Header.Height * std::max(Header.Components, 1) * sample > MaxRasterBytes)
        return QCoreApplication::translate("RasterHeader", "Bild größer als 1 GB entpackt (%1 × %2 Pixel)").arg(Header.Width).arg(Header.Height);
    return QString();
}
