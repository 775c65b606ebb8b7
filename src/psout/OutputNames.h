#pragma once
#include <QString>

enum TPrintMode { pmPrinter = 0, pmFile = 1, pmView = 2 };

// The output file name derived from a sheet or EPS file name: without folder,
// extension "ps", Suffix before the extension (blatt1.mzb, "_a" -> blatt1_a.ps).
QString DerivedPrtFile(const QString &fileName, const QString &Suffix);

// Output name of a new sheet.
QString DefaultPrtFile();

// The folder of a file job: PrtPfad, or the EPS folder when PrtPfad is empty.
QString OutputFolder(const QString &ArbPfad, const QString &PrtPfad);

// Target of a file job: folder and PrtFile joined, "ps" (for PDF "pdf") added
// when PrtFile has no extension; an absolute PrtFile is taken as it is. For
// PDF a name on ".ps" is written as ".pdf".
QString FileJobTarget(const QString &ArbPfad, const QString &PrtPfad, const QString &PrtFile, bool Pdf = false);

// Status bar text of the current target, beginning with a blank.
QString OutputTargetText(TPrintMode PrintMode, int PrtNr, const QString &ArbPfad, const QString &PrtPfad,
                         const QString &PrtFile, bool Pdf = false);

// Name with the extension the PDF choice asks for: ".ps" and ".pdf" swap,
// any other name stays as it is.
QString PdfName(const QString &Name, bool Pdf);

// "LPT1" ... "LPT4".
QString PrinterPortName(int PrtNr);
