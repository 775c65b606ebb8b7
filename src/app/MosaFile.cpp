#include "app/FileCommands.h"
#include "app/MosaMain.h"
#include "controls/DialogUtils.h"
#include "controls/HListBox.h"
#include "sheet/SheetFile.h"
#include "util/PathUtils.h"
#include "view/SheetView.h"
#include <QFileInfo>
#include <QToolButton>

// Sheet file commands: new, load, save, save as, the recent list. The work is the
// file commands'; here the questions, the dialogs and what the window shows.

namespace {
const char *const SheetFilter = "Blattdaten|*.mzb|alle|*.*";
const char *const SaveSheetFilter = "Blattdaten|*.mzb";
} // namespace

// False when the user cancelled the question (Esc and the box's close button
// cancel too), or wanted the sheet saved and it is still unsaved (the dialog
// was cancelled or writing failed): the command must not replace it.
bool TMosaForm::AskSaveFirst()
{
    if (!Sheet.chg)
        return true;
    const int answer = ShowMessageDialog(QStringLiteral("Kartavo"), QStringLiteral("Blatt speichern?"), mkConfirmation,
                                         mbYes | mbNo | mbCancel, mbYes, QPoint(-1, -1));
    if (answer == mrNo)
        return true;
    if (answer != mrYes)
        return false;
    SaveItemClick();
    return !Sheet.chg;
}

bool TMosaForm::SaveFile(const QString &FileName)
{
    CancelPendingMove();
    if (!Files->Save(FileName))
        return false;
    ShowOutputTarget();
    return true;
}

bool TMosaForm::LoadFile(const QString &FileName)
{
    CancelPendingMove();
    if (!Files->Load(FileName))
        return false;
    FileList->AddString(FileName);
    // Files may have changed since they were last shown.
    View->PictureService().Rescan();
    HochItem->setChecked(!Sheet.QuerFormat);
    QuerItem->setChecked(Sheet.QuerFormat);
    HochBtn->setChecked(!Sheet.QuerFormat);
    QuerBtn->setChecked(Sheet.QuerFormat);
    SetPaperFormat(Sheet.PaperFormat); // menu check and status bar; the geometry is loaded
    PrintFootItem->setChecked(Sheet.PrintFoot);

    View->ForgetBoxes();
    ClearBoxesOutside();
    PreviewBtn->setEnabled(false);
    ShowOutputTarget();
    ShowSheetName(FileName);
    InitPlotField();
    FormResize();
    RepaintSheet();
    ShowMissingPictures(false);
    return true;
}

bool TMosaForm::OpenSheet(const QString &FileName)
{
    CancelPendingMove();
    // A file that is no sheet asks nothing: the sheet shown stays.
    const QString problem = SheetFileProblem(FileName);
    if (!problem.isEmpty()) {
        ErrorDialog(problem);
        return false;
    }
    if (!AskSaveFirst())
        return false;
    return LoadFile(FileName);
}

void TMosaForm::ShowSheetName(const QString &FileName)
{
    ShowTitle(QFileInfo(FileName).fileName());
    Files->Name(FileName);
}

// The desktop shows the mark of unsaved changes where "[*]" stands.
void TMosaForm::ShowTitle(const QString &Shown)
{
    setWindowTitle(ProgVers + QStringLiteral(" [") + Shown + QStringLiteral("][*]"));
}

void TMosaForm::ClearBtnClick()
{
    CancelPendingMove();
    if (!AskSaveFirst())
        return;
    if (!ConfirmDialog(QStringLiteral("Kartavo"), QStringLiteral("Alles löschen?")))
        return;
    FName.clear();
    Files->New();
    ShowTitle(QStringLiteral("neu"));
    ClearBoxesOutside();
    View->ForgetBoxes();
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
        LoadFile(path);
}

void TMosaForm::LoadDataListClick(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile()) {
        InfoDialog(SheetFileMissingText(FileName));
        FileList->RemString(FileName);
        return;
    }
    OpenSheet(FileName);
}

void TMosaForm::SaveItemClick()
{
    if (Sheet.BName.isEmpty())
        SaveAsBtnClick();
    else
        SaveFile(Sheet.BName);
}

void TMosaForm::SaveAsBtnClick()
{
    const QString name = FName.isEmpty() ? QString() : DelExt(QFileInfo(FName).fileName());
    const QString path = AskFileName(true, QStringLiteral("Blatt sichern"), Cfg.ArbPfad, name,
                                     QtFileFilter(QString::fromUtf8(SaveSheetFilter)), QStringLiteral("mzb"));
    if (path.isEmpty() || !SaveFile(path))
        return;
    FileList->AddString(path);
    ShowSheetName(path);
    RepaintSheet();
}
