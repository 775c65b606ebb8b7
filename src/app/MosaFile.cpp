#include "app/FileCommands.h"
#include "app/MosaMain.h"
#include "app/SheetReading.h"
#include "controls/DialogUtils.h"
#include "controls/HListBox.h"
#include "sheet/SheetFile.h"
#include "util/PathUtils.h"
#include "view/SheetView.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QToolButton>

// Sheet file commands: new, load, save, save as, the recent list. The work is the
// file commands'; here the questions, the dialogs and what the window shows.

namespace {
// Sheet files, and with All every file too, in the form QtFileFilter takes.
QString SheetFilter(bool All)
{
    const QString sheets = QCoreApplication::translate("TMosaForm", "Blattdaten") + QStringLiteral("|*.mzb");
    return All ? sheets + QLatin1Char('|') + QCoreApplication::translate("TMosaForm", "alle") + QStringLiteral("|*.*")
               : sheets;
}
} // namespace

// False when the user cancelled the question (Esc and the box's close button
// cancel too), or wanted the sheet saved and it is still unsaved (the dialog
// was cancelled or writing failed): the command must not replace it.
bool TMosaForm::AskSaveFirst()
{
    if (!Sheet.chg)
        return true;
    const int answer = ShowMessageDialog(QStringLiteral("Kartavo"), tr("Blatt speichern?"), mkConfirmation,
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
    if (Reading->Busy())
        return false;
    return ShowLoaded(Reading->Run(Files->BeginRead(FileName)));
}

bool TMosaForm::ShowLoaded(TSheetRead Read)
{
    const QString fileName = Read.FileName;
    if (!Files->Load(std::move(Read)))
        return false;
    FileList->AddString(fileName);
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
    ShowSheetName(fileName);
    InitPlotField();
    FormResize();
    RepaintSheet();
    ShowMissingPictures(false);
    return true;
}

bool TMosaForm::OpenSheet(const QString &FileName)
{
    CancelPendingMove();
    if (Reading->Busy())
        return false;
    TSheetRead read = Reading->Run(Files->BeginRead(FileName));
    // A file that is no sheet asks nothing: it is told, the sheet shown stays.
    if (!read.Problem.isEmpty())
        return ShowLoaded(std::move(read));
    const bool unsaved = Sheet.chg;
    if (!AskSaveFirst())
        return false;
    // The sheet just saved may be the one to open: then it is read as saved.
    if (unsaved && QFileInfo(Sheet.BName) == QFileInfo(FileName))
        return LoadFile(FileName);
    return ShowLoaded(std::move(read));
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
    if (!ConfirmDialog(QStringLiteral("Kartavo"), tr("Alles löschen?")))
        return;
    FName.clear();
    Files->New();
    ShowTitle(tr("neu"));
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
    const QString path = AskFileName(false, tr("Lade Blatt"), dir, QString(),
                                     QtFileFilter(SheetFilter(true)), QStringLiteral("mzb"));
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
    const QString path = AskFileName(true, tr("Blatt sichern"), Cfg.ArbPfad, name,
                                     QtFileFilter(SheetFilter(false)), QStringLiteral("mzb"));
    if (path.isEmpty() || !SaveFile(path))
        return;
    FileList->AddString(path);
    ShowSheetName(path);
    RepaintSheet();
}
