/*
 * Works out what a job's output is called: the file name derived from a sheet, the folder it goes
 * to, and the full target or printer port. The target functions first fit the extension to the PDF
 * choice, then join folder and name.
 */
#include "psout/OutputNames.h"
#include "util/PathUtils.h"
#include <QCoreApplication>
#include <QFileInfo>

QString DerivedPrtFile(const QString &fileName, const QString &Suffix)
{
    return AddNameSuffix(NewExt(QFileInfo(fileName).fileName(), QStringLiteral("ps")), Suffix);
}

QString DefaultPrtFile() { return QStringLiteral("Mosa.ps"); }

QString OutputFolder(const QString &ArbPfad, const QString &PrtPfad) { return PrtPfad.isEmpty() ? ArbPfad : PrtPfad; }

QString PdfName(const QString &Name, bool Pdf)
{
    // The extension to be replaced, compared without regard to case: with Pdf set, "Blatt.PS"
    // becomes "Blatt.pdf", while "Blatt.eps" is returned unchanged.
    const QString from = Pdf ? QStringLiteral(".ps") : QStringLiteral(".pdf");
    if (!Name.endsWith(from, Qt::CaseInsensitive))
        return Name;
    return Name.left(Name.size() - from.size()) + (Pdf ? QStringLiteral(".pdf") : QStringLiteral(".ps"));
}

QString FileJobTarget(const QString &ArbPfad, const QString &PrtPfad, const QString &PrtFile, bool Pdf)
{
    return MakeFileName(OutputFolder(ArbPfad, PrtPfad), PdfName(PrtFile, Pdf),
                        Pdf ? QStringLiteral("pdf") : QStringLiteral("ps"));
}

QString OutputTargetText(TPrintMode PrintMode, int PrtNr, const QString &ArbPfad, const QString &PrtPfad,
                         const QString &PrtFile, bool Pdf)
{
    // Both pmFile and pmView show a file target; PrtNr counts only for pmPrinter.
    const QString target = PrintMode != pmPrinter
        ? MakeFileName(OutputFolder(ArbPfad, PrtPfad), PdfName(PrtFile, Pdf),
                       Pdf ? QStringLiteral("PDF") : QStringLiteral("PS"))
        : PrinterPortName(PrtNr);
    return QLatin1Char(' ') + QCoreApplication::translate("OutputNames", "Ausgabe nach %1").arg(target);
}

QString PrinterPortName(int PrtNr) { return QStringLiteral("LPT") + QString::number(PrtNr); }
