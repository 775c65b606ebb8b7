#pragma once
#include <QString>

struct TRasterHeader;

// A CMYK TIFF (8 or 16 bits, samples interleaved, in strips; read through
// libtiff) written as CMYK samples through FlateDecode into an EPS in
// DeviceCMYK: its inks kept as the file has them, not turned into RGB.
// Handled false (nothing written) for a layout this does not read, which then
// goes the RGB way of the image plugins.
QString WriteCmykTiffEps(const QString &In, const TRasterHeader &Header, const QString &Out, bool &Handled);
