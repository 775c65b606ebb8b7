#pragma once
class QWidget;
class TFileFilterDialog;
class TSizeDialog;
class TPSFontDialog;
class TPlotTextDialog;
class TPsPrintDialog;
class TShellDirDialog;
class TInputTextDialog;

// The dialogs that live for the whole run, created after the main window in
// this order and reused by its commands. The rarely used ones are made by the
// functions that show them.
struct TRunDialogs
{
    TFileFilterDialog *FileFilterDialog = nullptr;
    TSizeDialog *SizeDialog = nullptr;
    TPSFontDialog *PSFontDialog = nullptr;
    TPlotTextDialog *PlotTextDialog = nullptr;
    TPsPrintDialog *PsPrintDialog = nullptr;
    TShellDirDialog *ShellDirDialog = nullptr;
    TInputTextDialog *InputTextDialog = nullptr;
};

extern TRunDialogs RunDialogs;

// Creates the dialogs as children of the main window, which frees them.
void CreateRunDialogs(QWidget *MainWindow);
