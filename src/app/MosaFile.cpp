#include "app/MosaMain.h"
#include "app/SheetCommands.h"
#include "controls/DialogUtils.h"
#include "controls/HListBox.h"
#include "util/PathUtils.h"
#include "plot/Viviroz.h"
#include "psout/OutputNames.h"
#include "sheet/SheetFile.h"
#include "measure/SheetTextMeasure.h"
#include "view/SheetView.h"
#include <QFileInfo>
#include <QToolButton>

// Sheet file commands: new, load, save, save as, the recent list.

namespace {
const char *const SheetFilter = "Blattdaten|*.mzb|alle|*.*";
const char *const SaveSheetFilter = "Blattdaten|*.mzb";
} // namespace

// False when the user wanted the sheet saved and it is still unsaved (the
// dialog was cancelled or writing failed): the command must not replace it.
bool TMosaForm::AskSaveFirst()
{
    if (!Sheet.chg || !ConfirmDialog(QStringLiteral("Kartavo"), QStringLiteral("Blatt speichern?")))
        return true;
    SaveItemClick();
    return !Sheet.chg;
}

bool TMosaForm::WriteSheet(const QString &FileName)
{
    CancelPendingMove();
    const TSheetFileContext context{PrtPfad, Cfg.TextFont};
    QString error;
    if (!SaveSheet(FileName, Sheet, context, error)) {
        ErrorDialog(error.isEmpty() ? QStringLiteral("Fehler beim Schreiben von ") + FileName : error);
        return false;
    }
    PrtFile = DerivedPrtFile(FileName, Cfg.Suffix);
    Undo->SetClean();
    ShowOutputTarget();
    return true;
}

void TMosaForm::ReadSheet(const QString &FileName)
{
    CancelPendingMove();
    TSheetFileContext context{PrtPfad, Cfg.TextFont, Cfg.ArbPfad};
    TPlot plot; // text sizes independent of the zoom
    LoadSheet(FileName, Sheet, context, PlotTextMeasure(plot));
    // Files may have changed since they were last shown.
    View->Previews.Rescan();
    PrtPfad = context.PrtPfad;
    PrtFile = DerivedPrtFile(FileName, Cfg.Suffix);

    HochItem->setChecked(!Sheet.QuerFormat);
    QuerItem->setChecked(Sheet.QuerFormat);
    HochBtn->setChecked(!Sheet.QuerFormat);
    QuerBtn->setChecked(Sheet.QuerFormat);
    SetPaperFormat(Sheet.PaperFormat); // menu check and status bar; the geometry is loaded
    PrintFootItem->setChecked(Sheet.PrintFoot);

    View->MNr = -1;
    View->pn = -1;
    View->NewBox = false;
    View->TextCopy = false;
    ClearBoxesOutside();
    Undo->Clear();
    PreviewBtn->setEnabled(false);
    ShowOutputTarget();
}

void TMosaForm::ShowSheetName(const QString &FileName)
{
    setWindowTitle(ProgVers + QStringLiteral(" [") + QFileInfo(FileName).fileName() + QLatin1Char(']'));
    Sheet.FootBox.PSBoxName = ShortenPath(FileName, 60);
}

void TMosaForm::ClearBtnClick()
{
    CancelPendingMove();
    if (!AskSaveFirst())
        return;
    if (!ConfirmDialog(QStringLiteral("Kartavo"), QStringLiteral("Alles löschen?")))
        return;
    FName.clear();
    Sheet.EPSList.Clear();
    Sheet.BName.clear();
    PrtFile = DefaultPrtFile();
    setWindowTitle(ProgVers + QStringLiteral(" [neu]"));
    Sheet.FootBox.PSBoxName = QStringLiteral("[neu]");
    ClearBoxesOutside();
    Undo->Clear();
    View->TextCopy = false;
    View->NewBox = false;
    View->pn = -1;
    RepaintSheet();
    ShowOutputTarget();
}

void TMosaForm::LoadBtnClick()
{
    CancelPendingMove();
    if (!AskSaveFirst())
        return;
    const QString dir = Sheet.BName.isEmpty() ? Cfg.ArbPfad : QFileInfo(Sheet.BName).absolutePath();
    const QString path = AskFileName(false, QStringLiteral("Lade Blatt"), dir, QString(),
                                     QtFileFilter(QString::fromUtf8(SheetFilter)), QStringLiteral("mzb"));
    if (!path.isEmpty())
        LoadSheetFile(path);
}

bool TMosaForm::LoadSheetFile(const QString &path)
{
    const QString problem = SheetFileProblem(path);
    if (!problem.isEmpty()) {
        ErrorDialog(problem);
        return false;
    }
    FileList->AddString(path);
    ReadSheet(path);
    ShowSheetName(path);
    InitPlotField();
    FormResize();
    RepaintSheet();
    return true;
}

void TMosaForm::LoadDataListClick(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile()) {
        InfoDialog(QStringLiteral("Datei:") + FileName + QStringLiteral(" nicht gefunden!"));
        FileList->RemString(FileName);
        return;
    }
    const QString problem = SheetFileProblem(FileName);
    if (!problem.isEmpty()) {
        ErrorDialog(problem);
        return;
    }
    CancelPendingMove();
    if (!AskSaveFirst())
        return;
    FileList->AddString(FileName);
    ReadSheet(FileName);
    ShowSheetName(FileName);
    InitPlotField();
    FormResize();
    RepaintSheet();
}

void TMosaForm::SaveItemClick()
{
    if (Sheet.BName.isEmpty())
        SaveAsBtnClick();
    else
        WriteSheet(Sheet.BName);
}

void TMosaForm::SaveAsBtnClick()
{
    const QString name = FName.isEmpty() ? QString() : DelExt(QFileInfo(FName).fileName());
    const QString path = AskFileName(true, QStringLiteral("Blatt sichern"), Cfg.ArbPfad, name,
                                     QtFileFilter(QString::fromUtf8(SaveSheetFilter)), QStringLiteral("mzb"));
    if (path.isEmpty() || !WriteSheet(path))
        return;
    FileList->AddString(path);
    ShowSheetName(path);
    RepaintSheet();
}
