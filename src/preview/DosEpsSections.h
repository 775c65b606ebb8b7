#pragma once
// The parts of a DOS EPS file that pictures are made of: the PostScript section, which
// Ghostscript renders, and the TIFF preview, shown while it does.

#include <QImage>
#include <QString>
#include <QTemporaryFile>
#include <memory>

#include "sheet/DosEpsHeader.h"

// The TIFF preview of a DOS EPS, or a null image when it has none or it cannot be read.
QImage DosEpsTiffPreview(const QString &FileName, const TDosEpsHeader &Header);

// The PostScript section copied into a temporary file that lives as long as the result;
// null with Message when the section cannot be read or written.
std::unique_ptr<QTemporaryFile> DosEpsPostScript(const QString &FileName, const TDosEpsHeader &Header,
                                                 QString &Message);
