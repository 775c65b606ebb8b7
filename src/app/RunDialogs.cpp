#include "app/RunDialogs.h"
#include "dialogs/FileFilterDlg.h"
#include "dialogs/InpText.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PlotTextDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "dialogs/Sizedlg.h"
#include "dialogs/PsPrintDlg.h"
#include <QWidget>

TRunDialogs RunDialogs;

void CreateRunDialogs(QWidget *MainWindow)
{
    RunDialogs.FileFilterDialog = new TFileFilterDialog(MainWindow);
    RunDialogs.SizeDialog = new TSizeDialog(MainWindow);
    RunDialogs.PSFontDialog = new TPSFontDialog(MainWindow);
    RunDialogs.PlotTextDialog = new TPlotTextDialog(MainWindow);
    RunDialogs.PsPrintDialog = new TPsPrintDialog(MainWindow);
    RunDialogs.ShellDirDialog = new TShellDirDialog(MainWindow);
    RunDialogs.InputTextDialog = new TInputTextDialog(MainWindow);
    QObject::connect(MainWindow, &QObject::destroyed, [] { RunDialogs = TRunDialogs(); });
}
