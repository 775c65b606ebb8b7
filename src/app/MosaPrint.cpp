#include "app/MosaMain.h"
#include "app/PdfProgress.h"
#include "app/PrintCommands.h"
#include "app/SheetCommands.h"
#include "app/ViewCommands.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "util/IniFile.h"
#include "util/DesktopViewer.h"
#include "dialogs/InpText.h"
#include "dialogs/PortMapDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "view/SheetView.h"
#include "dialogs/ShellDirDlg.h"
#include "psout/CupsDestinations.h"
#include "psout/JobMessages.h"
#include "psout/OutputNames.h"
#include "psout/PdfOutput.h"
#include "psout/PortJob.h"
#include "psout/PortTargets.h"
#include "psout/PsJob.h"
#include "psout/PsFormat.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

// Printing from the window: the output dialog, the output folder and suffix,
// the status bar target and the preview.

namespace {

TPrintMode ValidMode(int mode) { return mode >= pmPrinter && mode <= pmView ? TPrintMode(mode) : pmPrinter; }

} // namespace

void TMosaForm::PrintBtnClick()
{
    if (!RunDialogs.PsPrintDialog)
        return;
    if (PdfProgress->Job.Running()) {
        InfoDialog(tr("Das PDF %1 wird noch erzeugt (Esc bricht es ab).").arg(PdfProgress->Job.Target()));
        return;
    }
    const QString port = PrinterPortName(Cfg.PrtNr);
    TPrintMode mode = ValidMode(Cfg.PrintMode);
    bool pdf = Cfg.PdfOutput;
    RunDialogs.PsPrintDialog->SetTiles(Cfg.Tiles);
    // The dialog names what the port stands for.
    const QString caption = PortCaption(ReadPortTarget(TIniFile(Ininame), Cfg.PrtNr), port);
    if (!RunDialogs.PsPrintDialog->Execute(caption, OutputFolder(Cfg.ArbPfad, PrtPfad), PrtFile, mode, pdf))
        return;
    Viewing->SetTiles(RunDialogs.PsPrintDialog->Tiles());
    Cfg.PrintMode = mode;
    Cfg.PdfOutput = pdf;
    PreviewBtn->setEnabled(false);
    ShowOutputTarget();
    if (mode == pmPrinter) {
        PrintToPort(port);
        return;
    }
    const QString target = Printing->FileTarget();
    if (pdf) {
        StartPdf(target, mode == pmView);
        return;
    }
    // A job cut short is not shown as if it were the sheet, now or later; a
    // left-out EPS file has been reported and the rest of the job is whole.
    const bool whole = PrintToFile(target, pdf);
    PreviewBtn->setEnabled(whole);
    if (mode == pmView && whole)
        ShowInViewer(target);
}

bool TMosaForm::PrintToFile(const QString &Target, bool Pdf)
{
    QString where;
    const bool written = Printing->ToFile(Target, Pdf, where);
    JobPanel->setText(where);
    return written;
}

void TMosaForm::StartPdf(const QString &Target, bool View)
{
    TJobSettings settings;
    settings.ArbPfad = Cfg.ArbPfad;
    settings.Tiles = Cfg.Tiles;
    if (!PdfProgress->Start(Target, Sheet, settings, Printing->Report)) {
        JobPanel->setText(QString());
        return;
    }
    JobPanel->setText(tr("PDF wird erzeugt: %1 (Esc bricht ab)").arg(Target));
    connect(
        &PdfProgress->Job, &TPdfJob::finished, this,
        [this, Target, View] {
            const TPdfResult &r = PdfProgress->Job.Result();
            const qint64 size = QFileInfo(Target).size();
            JobPanel->setText(r.Cancelled          ? tr("PDF abgebrochen: %1").arg(Target)
                              : !r.Written         ? QString()
                              : r.Job.Complete()   ? FileWrittenText(true, Target, size)
                                                   : FileIncompleteText(true, Target, size));
            PreviewBtn->setEnabled(r.Written);
            if (View && r.Written)
                ShowInViewer(Target);
        },
        Qt::SingleShotConnection);
}

bool TMosaForm::PrintToPort(const QString &PortName)
{
    QString where;
    const bool sent = Printing->ToPort(PortName, where);
    JobPanel->setText(where);
    return sent;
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

void TMosaForm::PreviewBtnClick() { ShowInViewer(Printing->FileTarget()); }

void TMosaForm::ShowInViewer(const QString &Target)
{
    const QString none = tr("Kein Programm zum Anzeigen von %1 gefunden").arg(Target);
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
        && RunDialogs.ShellDirDialog->Execute(tr("Verzeichnis mit EPS-Dateien"), false, true, false,
                                              QString(), dir)) {
        PrtPfad = dir;
        Undo->MarkChanged(); // the folder is stored in the sheet file
    }
    ShowOutputTarget();
}

void TMosaForm::SuffixItemClick()
{
    QString suffix = Cfg.Suffix;
    if (!InputText(CursorPos(), tr("Suffix für Postscript-Datei"), tr("Dateinamen-Suffix:"),
                   suffix, false))
        return;
    Printing->SetSuffix(suffix, FName);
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
