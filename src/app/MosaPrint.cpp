#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "util/IniFile.h"
#include "util/DesktopViewer.h"
#include "dialogs/InpText.h"
#include "dialogs/PortMapDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "psout/CupsDestinations.h"
#include "psout/JobMessages.h"
#include "psout/OutputNames.h"
#include "psout/PdfOutput.h"
#include "psout/PortJob.h"
#include "psout/PsFormat.h"
#include "psout/PsJob.h"
#include "streams/ExtStreams.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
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

namespace {

TPrintMode ValidMode(int mode) { return mode >= pmPrinter && mode <= pmView ? TPrintMode(mode) : pmPrinter; }

} // namespace

QString TMosaForm::CurrentFileTarget() const
{
    return FileJobTarget(Cfg.ArbPfad, PrtPfad, PrtFile, Cfg.PdfOutput);
}

void TMosaForm::PrintBtnClick()
{
    if (!RunDialogs.PsPrintDialog)
        return;
    const QString port = PrinterPortName(Cfg.PrtNr);
    TPrintMode mode = ValidMode(Cfg.PrintMode);
    bool pdf = Cfg.PdfOutput;
    if (!RunDialogs.PsPrintDialog->Execute(port, OutputFolder(Cfg.ArbPfad, PrtPfad), PrtFile, mode, pdf))
        return;
    Cfg.PrintMode = mode;
    Cfg.PdfOutput = pdf;
    PreviewBtn->setEnabled(false);
    ShowOutputTarget();
    if (mode == pmPrinter) {
        PrintToPort(port);
        return;
    }
    const QString target = CurrentFileTarget();
    // A job cut short is not shown as if it were the sheet, now or later; a
    // left-out EPS file has been reported and the rest of the job is whole.
    const bool whole = PrintToFile(target, pdf);
    PreviewBtn->setEnabled(whole);
    if (mode == pmView && whole)
        ShowInViewer(target);
}

bool TMosaForm::PrintToFile(const QString &Target, bool Pdf)
{
    TJobSettings settings;
    settings.ArbPfad = Cfg.ArbPfad;
    const TPdfResult r = Pdf ? PrintSheetPdf(Target, Sheet, settings, ShowJobMessage)
                             : TPdfResult{false, PrintSheetJob(Target, Sheet, settings, ShowJobMessage)};
    const bool written = Pdf ? r.Written : r.Job.Whole();
    const qint64 size = QFileInfo(Target).size();
    JobPanel->setText(!written             ? QString()
                          : r.Job.Complete() ? FileWrittenText(Pdf, Target, size)
                                             : FileIncompleteText(Pdf, Target, size));
    return written;
}

bool TMosaForm::PrintToPort(const QString &PortName)
{
    TJobSettings settings;
    settings.ArbPfad = Cfg.ArbPfad;
    settings.Title = PortName;
    settings.Created = QDateTime::currentDateTime();
    const TPortJobResult r = SendToPort(
        ReadPortTarget(TIniFile(Ininame), Cfg.PrtNr), PortName,
        [&](TWriteFileStream &out) { return PrintSheetJob(out, Sheet, settings, ShowJobMessage); }, ShowJobMessage);
    JobPanel->setText(r.Where);
    if (!r.NoPrinter.isEmpty())
        ErrorDialog(r.NoPrinter);
    return r.Sent;
}

void TMosaForm::PortMapItemClick()
{
    TPortMapDialog::TPorts ports;
    {
        const TIniFile ini(Ininame);
        for (int i = 0; i < 4; ++i)
            ports[static_cast<size_t>(i)] = ReadPortTarget(ini, i + 1);
    }
    TPortMapDialog dialog(this);
    if (!dialog.Execute(CupsDestinations(), ports))
        return;
    QDir().mkpath(QFileInfo(Ininame).absolutePath());
    TIniFile ini(Ininame);
    for (int i = 0; i < 4; ++i)
        WritePortTarget(ini, i + 1, ports[static_cast<size_t>(i)]);
    if (!ini.UpdateFile())
        ErrorDialog(ini.LastError());
}

void TMosaForm::PreviewBtnClick() { ShowInViewer(CurrentFileTarget()); }

void TMosaForm::ShowInViewer(const QString &Target)
{
    const QString none = QStringLiteral("Kein Programm zum Anzeigen von ") + Target + QStringLiteral(" gefunden");
    if (!DesktopHasViewerFor(Target)) {
        InfoDialog(none);
        return;
    }
    if (OpenViewer)
        OpenViewer(Target);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Target)))
        InfoDialog(none);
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
    TargetPanel->setText(OutputTargetText(ValidMode(Cfg.PrintMode), Cfg.PrtNr, Cfg.ArbPfad, PrtPfad, PrtFile,
                                          Cfg.PdfOutput));
}
