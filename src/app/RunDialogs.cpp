#include "app/RunDialogs.h"
#include "dialogs/FileFilterDlg.h"
#include "dialogs/InpText.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PlotTextDlg.h"
#include <QWidget>

TRunDialogs RunDialogs;

void CreateRunDialogs(QWidget *MainWindow)
{
    RunDialogs.FileFilterDialog = new TFileFilterDialog(MainWindow);
    RunDialogs.PSFontDialog = new TPSFontDialog(MainWindow);
    RunDialogs.PlotTextDialog = new TPlotTextDialog(MainWindow);
    RunDialogs.InputTextDialog = new TInputTextDialog(MainWindow);
    QObject::connect(MainWindow, &QObject::destroyed, [] { RunDialogs = TRunDialogs(); });
}
