#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "util/IniFile.h"
#include "dialogs/InpText.h"
#include "dialogs/PsPrintDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "psout/OutputNames.h"
#include "psout/PsJob.h"
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryFile>
#include <QToolButton>
#include <QUrl>

// Printing from the window: the output dialog, the output folder and suffix,
// the status bar target and the preview.

namespace {

void ShowJobMessage(const QString &message)
{
    ErrorDialog(message);
}

} // namespace

TMosaForm::TPortTarget TMosaForm::PrinterPortTarget(const QString &IniName, int PrtNr)
{
    const QString key = PrinterPortName(PrtNr);
    const QString value = TIniFile(IniName).ReadString(QStringLiteral("Ports"), key, QString()).trimmed();
    TPortTarget port;
    if (value.isEmpty())
        port.Device = QStringLiteral("/dev/lp") + QString::number(PrtNr - 1);
    else if (value.startsWith(QLatin1Char('/')))
        port.Device = value;
    else
        port.Queue = value;
    return port;
}

// The job goes to a spool file first; lp copies it into the queue before it ends.
bool TMosaForm::SendToQueue(const QString &Queue, const QString &PortName)
{
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/kartavo-XXXXXX.ps"));
    if (!spool.open()) {
        ErrorDialog(QStringLiteral("Fehler beim Öffnen von ") + spool.fileTemplate());
        return false;
    }
    spool.close();
    TJobSettings settings;
    settings.ArbPfad = Cfg.ArbPfad;
    settings.Title = PortName;
    const TJobResult result = PrintSheetJob(spool.fileName(), Sheet, settings, ShowJobMessage);
    if (!result.Opened || result.WriteFailed || result.ReadFailed)
        return false;

    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), Queue, QStringLiteral("-o"), QStringLiteral("raw"),
                                    spool.fileName()});
    if (!lp.waitForStarted()) {
        ErrorDialog(QStringLiteral("Der Druckbefehl lp konnte nicht gestartet werden (") + PortName + QStringLiteral(" → ")
                    + Queue + QStringLiteral(")."));
        return false;
    }
    lp.waitForFinished(-1);
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(lp.readAll()).trimmed();
        ErrorDialog(QStringLiteral("Fehler beim Drucken auf ") + Queue
                    + (why.isEmpty() ? QString() : QStringLiteral(":\n") + why));
        return false;
    }
    return true;
}

void TMosaForm::PrintBtnClick()
{
    if (!RunDialogs.PsPrintDialog)
        return;
    const QString port = PrinterPortName(Cfg.PrtNr);
    TPrintMode mode = Cfg.PrintMode >= pmPrinter && Cfg.PrintMode <= pmView ? TPrintMode(Cfg.PrintMode) : pmPrinter;
    if (!RunDialogs.PsPrintDialog->Execute(port, PrtPfad, PrtFile, mode))
        return;
    Cfg.PrintMode = mode;
    PreviewBtn->setEnabled(false);

    TJobSettings settings;
    settings.ArbPfad = Cfg.ArbPfad;
    TJobResult result;
    if (mode == pmPrinter) {
        ShowOutputTarget();
        const TPortTarget target = PrinterPortTarget(Ininame, Cfg.PrtNr);
        if (!target.Queue.isEmpty()) {
            SendToQueue(target.Queue, port);
            return;
        }
        settings.Title = port;
        PrintSheetJob(target.Device, Sheet, settings, ShowJobMessage);
        return;
    }

    ShowOutputTarget();
    const QString target = FileJobTarget(Cfg.ArbPfad, PrtPfad, PrtFile);
    result = PrintSheetJob(target, Sheet, settings, ShowJobMessage);
    // A job cut short is not shown as if it were the sheet, now or later; a
    // left-out EPS file has been reported and the rest of the job is whole.
    const bool whole = result.Opened && !result.WriteFailed && !result.ReadFailed;
    PreviewBtn->setEnabled(whole);
    if (mode == pmView && whole)
        PreviewBtnClick();
}

void TMosaForm::PreviewBtnClick()
{
    const QString target = FileJobTarget(Cfg.ArbPfad, PrtPfad, PrtFile);
    if (OpenViewer)
        OpenViewer(target);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

void TMosaForm::OutEpsDirItemClick()
{
    PrtPfad.clear();
    ShowOutputTarget();
}

void TMosaForm::OutDirItemClick()
{
    QString dir = PrtPfad.isEmpty() ? Cfg.ArbPfad : PrtPfad;
    if (RunDialogs.ShellDirDialog
        && RunDialogs.ShellDirDialog->Execute(QStringLiteral("Verzeichnis mit EPS-Dateien"), false, true, false,
                                              QString(), dir)) {
        PrtPfad = dir;
        Sheet.chg = true; // the folder is stored in the sheet file
    }
    ShowOutputTarget();
}

void TMosaForm::SuffixItemClick()
{
    QString suffix = Cfg.Suffix;
    if (!InputText(CursorPos(), QStringLiteral("Suffix für Postscript-Datei"), QStringLiteral("Dateinamen-Suffix:"),
                   suffix, false))
        return;
    Cfg.Suffix = suffix;
    // A sheet without a file takes its name from the last EPS file, as inserting
    // does, so the output name never shrinks to the bare suffix.
    const QString source = !Sheet.BName.isEmpty() ? Sheet.BName : !FName.isEmpty() ? FName : DefaultPrtFile();
    PrtFile = DerivedPrtFile(source, Cfg.Suffix);
    ShowOutputTarget();
}

void TMosaForm::ShowOutputTarget()
{
    if (PrtPfad.isEmpty())
        OutEpsDirItem->setChecked(true);
    else
        OutDirItem->setChecked(true);
    const TPrintMode mode = Cfg.PrintMode >= pmPrinter && Cfg.PrintMode <= pmView ? TPrintMode(Cfg.PrintMode) : pmPrinter;
    TargetPanel->setText(OutputTargetText(mode, Cfg.PrtNr, Cfg.ArbPfad, PrtPfad, PrtFile));
}
