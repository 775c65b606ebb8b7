#include "app/MosaMain.h"
#include "app/RelinkCommands.h"
#include "app/SheetCommands.h"
#include "dialogs/MissingPicturesDlg.h"
#include <QFileInfo>

// The list of the sheet's missing pictures and their relinking; the rules are the
// relink commands'.

void TMosaForm::MissingItemClick()
{
    ShowMissingPictures(true);
}

void TMosaForm::ShowMissingPictures(bool Always)
{
    const QStringList missing = Relinks->Missing();
    if (missing.isEmpty() && !Always) {
        if (MissingDialog)
            MissingDialog->hide();
        return;
    }
    if (!MissingDialog) {
        MissingDialog = new TMissingPicturesDialog(this);
        connect(MissingDialog, &TMissingPicturesDialog::folderChosen, this, [this](const QString &folder) {
            CancelPendingMove();
            RelinkDone(Relinks->RelinkFolder(folder).Message);
        });
        connect(MissingDialog, &TMissingPicturesDialog::fileChosen, this,
                [this](const QString &name, const QString &file) {
                    CancelPendingMove();
                    RelinkDone(Relinks->RelinkFile(name, file).Message);
                });
        // Undo, redo and other edits change what is missing.
        connect(&Undo->Stack, &QUndoStack::indexChanged, MissingDialog, [this] {
            if (MissingDialog->isVisible())
                RelinkDone(QString());
        });
    }
    RelinkDone(missing.isEmpty() ? tr("Es fehlen keine Bilder.") : QString());
    MissingDialog->show();
    MissingDialog->raise();
    MissingDialog->activateWindow();
}

void TMosaForm::RelinkDone(const QString &Message)
{
    const QString start = Sheet.BName.isEmpty() ? Cfg.ArbPfad : QFileInfo(Sheet.BName).absolutePath();
    MissingDialog->ShowMissing(Relinks->Missing(), start, QtFileFilter(Cfg.EpsFilter));
    MissingDialog->ShowOutcome(Message);
    RepaintSheet();
}
