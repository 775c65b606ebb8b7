#pragma once
// The checks behind the fuzz targets. Each takes one input and returns what it
// found wrong, or an empty text. The fuzz targets abort on a finding; the
// regression test replays the kept inputs through the same functions.

#include <cstddef>
#include <cstdint>
#include <string>

// The line reader against a byte-by-byte model of its rules, with buffer sizes
// chosen by the first two bytes.
std::string FuzzLineReader(const uint8_t *data, size_t size);

// The EPS probe on the bytes as a file: no crash, only finite results, the box
// unchanged when the probe refuses the file.
std::string FuzzEpsProbe(const uint8_t *data, size_t size);

// An INI file loaded and saved reaches a fixed point after the first save, and
// every key read before a save is read after it; written keys read back.
std::string FuzzIniFile(const uint8_t *data, size_t size);

// A sheet file loaded gives only sound values, and its save is a fixed point.
std::string FuzzSheetFile(const uint8_t *data, size_t size);

// Boxes from the clipboard, read as a sheet fragment: refused with no boxes left, or
// only sound boxes whose fragment, written and read again, is a fixed point.
std::string FuzzSheetFragment(const uint8_t *data, size_t size);

// Sheet text, then a line "%%EPS%%", then the bytes of an EPS file that every
// EPS box of the sheet prints: the job holds the EPS lines unchanged or as the
// line rules give them, and no number it writes is infinite or NaN.
std::string FuzzSheetJob(const uint8_t *data, size_t size);

// The kind of a picture from its first bytes: one of the list, and decided by them alone.
std::string FuzzPictureKind(const uint8_t *data, size_t size);

// The raster header readers of every kind on the bytes: a size only when accepted,
// a finite natural size.
std::string FuzzRasterHeader(const uint8_t *data, size_t size);

// The SVG root reader, with and without the whole document: a drawing is
// accepted only with a positive, finite size.
std::string FuzzSvgSize(const uint8_t *data, size_t size);

// pdfinfo's output read for a page: an accepted page has a positive size and
// a quarter turn.
std::string FuzzPdfInfo(const uint8_t *data, size_t size);

// The names the targets and the regression folders go by, and their checks.
struct TFuzzEntry
{
    const char *Name;
    std::string (*Check)(const uint8_t *, size_t);
};
extern const TFuzzEntry FuzzEntries[];
extern const int FuzzEntryCount;
