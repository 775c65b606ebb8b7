#include "psout/OutputNames.h"
#include "util/PathUtils.h"
#include <QFileInfo>

QString DerivedPrtFile(const QString &fileName, const QString &Suffix)
{
    return AddNameSuffix(NewExt(QFileInfo(fileName).fileName(), QStringLiteral("ps")), Suffix);
}

QString DefaultPrtFile() { return QStringLiteral("Mosa.ps"); }

QString OutputFolder(const QString &ArbPfad, const QString &PrtPfad) { return PrtPfad.isEmpty() ? ArbPfad : PrtPfad; }

QString FileJobTarget(const QString &ArbPfad, const QString &PrtPfad, const QString &PrtFile)
{
    return MakeFileName(OutputFolder(ArbPfad, PrtPfad), PrtFile, QStringLiteral("ps"));
}

QString OutputTargetText(TPrintMode PrintMode, int PrtNr, const QString &ArbPfad, const QString &PrtPfad,
                         const QString &PrtFile)
{
    if (PrintMode != pmPrinter)
        return QStringLiteral(" Ausgabe nach ") + MakeFileName(OutputFolder(ArbPfad, PrtPfad), PrtFile, QStringLiteral("PS"));
    return QStringLiteral(" Ausgabe nach LPT") + QString::number(PrtNr);
}

QString PrinterPortName(int PrtNr) { return QStringLiteral("LPT") + QString::number(PrtNr); }
