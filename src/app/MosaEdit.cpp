/*
 * Carries out the commands that insert, change or remove single picture and text boxes. A new box
 * is built and measured outside the sheet, then added to its list and attached to the pointer as a
 * move that is recorded for undo. The context menu commands take the index of the box the menu was
 * opened on, ask what they need to, and pass the change to the box commands. They then reset that
 * index to -1, whether or not anything was changed, so that no later command meets an outdated
 * one.
 */
#include "app/BoxCommands.h"
#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "app/SheetCommands.h"
#include "controls/DialogUtils.h"
#include "controls/FileDialogWidth.h"
#include "util/PathUtils.h"
#include "dialogs/NumDlg.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PlotTextDlg.h"
#include "psout/OutputNames.h"
#include "sheet/EpsProbe.h"
#include "sheet/SheetFile.h"
#include "measure/SheetTextMeasure.h"
#include "view/SheetView.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QStringList>

// Box commands: insert, update, replace and delete EPS boxes; insert, edit,
// copy and delete texts and change their font.

// ---------------------------------------------------------------- rules

QString TMosaForm::QtFileFilter(const QString &EpsFilter)
{
    // The filter alternates descriptions and masks: "EPS|*.eps;*.ps|alle|*.*" becomes "EPS (*.eps
    // *.ps);;alle (*)".
    const QStringList fields = EpsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // A last description without masks still counts, so "EPS" alone gives "EPS (*)". The empty
    // field left by a trailing "|" ends the loop.
    for (int i = 0; i + 1 < fields.size() || (i < fields.size() && !fields.at(i).isEmpty()); i += 2) {
        const QString desc = fields.at(i).trimmed();
        QStringList masks;
        for (const QString &m : fields.value(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString mask = m.trimmed();
            // Names without a dot are files too.
            masks << (mask == QLatin1String("*.*") ? QStringLiteral("*") : mask);
        }
        if (masks.isEmpty())
            masks << QStringLiteral("*");
        // Without a description the bare masks form the entry.
        filters << (desc.isEmpty() ? masks.join(QLatin1Char(' '))
                                   : desc + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

// Proposes a name for the open dialog from the last picture. The first mask group containing its
// extension decides: with several masks, as in "*.eps;*.ps", the result is the base name with
// ".*", so that the same picture in a sibling format is found too. With one mask, or no match, it
// is empty.
QString TMosaForm::EpsNameProposal(const QString &EpsFilter, const QString &FName)
{
    if (FName.isEmpty())
        return QString();
    const QString wanted = QStringLiteral("*.") + GetExt(FName);
    const QStringList fields = EpsFilter.split(QLatin1Char('|'));
    // The masks stand at the odd positions, the descriptions at the even ones.
    for (int i = 1; i < fields.size(); i += 2) {
        const QString &patterns = fields.at(i);
        if (!patterns.contains(wanted, Qt::CaseInsensitive))
            continue;
        if (patterns.contains(QLatin1Char(';')))
            return DelExt(QFileInfo(FName).fileName()) + QStringLiteral(".*");
        return QString();
    }
    return QString();
}

// ---------------------------------------------------------------- helpers

void TMosaForm::RepaintSheet()
{
    View->Invalidate();
}

TFPoint TMosaForm::MoveStartPoint() const
{
    // A quarter of the plot field (paper and margins) from its lower-left
    // corner, in sheet centimetres.
    const TFPoint shown = Sheet.ShownSize();
    const TFRect &r = Sheet.URand;
    // Subtracting the left and bottom margins moves the origin from the corner of the plot field
    // to that of the paper. For paper 21 cm wide with margins of 1 left and 2 right, X is 24 / 4 -
    // 1 = 5.
    return TFPoint{(shown.X + r.Left + r.Right) / 4.0 - r.Left, (shown.Y + r.Bottom + r.Top) / 4.0 - r.Bottom};
}

// Takes over the box and gives it to the sheet's list. The record is opened before the list
// changes, so that adding the box and moving it belong to one undo step.
void TMosaForm::StartBoxMove(std::unique_ptr<TEPSBox> Box, const QString &Key, const QString &UndoText)
{
    BeginMoveRecord(UndoText);
    const int index = Sheet.EPSList.Add(Key, std::move(Box));
    View->StartMove(index, MoveStartPoint(), true, false);
    RepaintSheet();
}

// A move still in progress is cancelled before a command changes the list,
// so the view never holds the index of a box that has gone.
void TMosaForm::CancelPendingMove()
{
    // Uses the same path as the Esc key, so a move cancelled by a command ends just as one
    // cancelled by the user. A negative index means that nothing is moving.
    if (View->MovingBox() >= 0)
        View->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
}

// Returns an empty string if the user cancels, which callers take as "do nothing". Opening demands
// an existing file, saving accepts a new name.
QString TMosaForm::AskFileName(bool Save, const QString &Title, const QString &Dir, const QString &Name,
                               const QString &Filter, const QString &DefExt)
{
    QFileDialog dialog(this, Title, Dir, Filter);
    dialog.setObjectName(Save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added only to a typed name that has no suffix.
    dialog.setDefaultSuffix(DefExt);
    if (!Name.isEmpty())
        dialog.selectFile(Name);
    WidenFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// ---------------------------------------------------------------- inserting

void TMosaForm::InsertBtnClick()
{
    CancelPendingMove();
    const QString dir = FName.isEmpty() ? Cfg.ArbPfad : QFileInfo(FName).absolutePath();
    const QString path = AskFileName(false, tr("Bild auswählen"), dir,
                                     EpsNameProposal(Cfg.EpsFilter, FName), QtFileFilter(Cfg.EpsFilter),
                                     QStringLiteral("eps"));
    if (path.isEmpty())
        return;
    // Remembered even if the probe below fails, so the next dialog opens in the same folder.
    FName = path;
    // While the sheet has no name, the output file is named after the picture. Once it has one,
    // the name derived from the sheet file stays.
    if (Sheet.BName.isEmpty())
        PrtFile = DerivedPrtFile(FName, Cfg.Suffix);

    auto box = std::make_unique<TEPSBox>(Sheet.BoxSize);
    box->PSBoxName = FName;
    // The box is not in the sheet yet, so after a failed probe it is simply destroyed here and no
    // undo step is left behind.
    if (Boxes->Probe(*box))
        StartBoxMove(std::move(box), FName, tr("EPS einfügen"));
    ShowOutputTarget();
}

void TMosaForm::PictureFileChanged(const QString &File)
{
    // The box under the pointer keeps its size until its move is one step of its own.
    if (FMovePending) {
        // A program may write the same file several times during one move, so each name is noted
        // once.
        if (!FChangedWhileMoving.contains(File))
            FChangedWhileMoving << File;
        return;
    }
    // Must come before the message, whose wording depends on whether a box changed its size.
    const bool resized = Boxes->TakeNewSize(File);
    const QString text = resized ? tr("Bild neu geladen, neue Größe: %1") : tr("Bild neu geladen: %1");
    statusBar()->showMessage(text.arg(File), 15000);
    RepaintSheet();
}

void TMosaForm::UpdateBtnClick()
{
    CancelPendingMove();
    Boxes->UpdateAll();
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::InsertTextItemClick()
{
    CancelPendingMove();
    // The last text entered is offered again. The dialog works on a copy, so cancelling keeps
    // Textline as it was.
    QString text = Textline;
    if (!InputPlotText(CursorPos(), tr("Text einfügen"), tr("Text:"), false, text,
                       ScreenFontName(Cfg.TextFont), true))
        return;
    Textline = text;
    // An empty text could neither be seen nor picked, and a sheet file drops it.
    if (Textline.isEmpty())
        return;
    auto box = std::make_unique<TEPSBox>(Sheet.BoxSize);
    box->BFont = Cfg.TextFont;
    // New texts start unrotated. This changes the box's own font, and the angle in the settings is
    // kept.
    box->BFont.PSAngle = 0;
    box->PSBoxName = Textline;
    box->BoxTyp = btText;
    // Needs font, text and box type set beforehand, and has to be done before the move, which
    // works with the size.
    TBoxCommands::Measure(*box);
    StartBoxMove(std::move(box), FName, tr("Text einfügen"));
}

void TMosaForm::PSFontItemClick()
{
    // Edits the font in the settings, which texts inserted later start from. Those already on the
    // sheet have a font of their own and keep it.
    if (RunDialogs.PSFontDialog)
        RunDialogs.PSFontDialog->Execute(CursorPos(), Cfg.TextFont);
}

// ---------------------------------------------------------------- context menus

// The box commands of the context menus: a question or dialog where there is one,
// then the edit on the box the menu was opened on, which is no longer picked.

void TMosaForm::EpsDelItemClick()
{
    const int p = View->ContextBox();
    // Box gives null if there is no such box, and then the question is not asked at all.
    if (Boxes->Box(p) && ConfirmDialog(View->ContextPos(), tr("Box löschen?"), mbYes))
        Boxes->Delete(p);
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::EpsUpdateItemClick()
{
    Boxes->Update(View->ContextBox());
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::EpsPageItemClick()
{
    if (const TEPSBox *box = Boxes->Box(View->ContextBox())) {
        // The dialog gets a copy, so the box changes only through SetPage and only after a
        // confirmed entry.
        int page = box->Page;
        if (InputInteger(View->ContextPos(), tr("Seite"), tr("Seite der PDF-Datei:"), 1, 99999, 1,
                         imFixed, page))
            Boxes->SetPage(View->ContextBox(), page);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::EpsReplItemClick()
{
    const int p = View->ContextBox();
    if (TEPSBox *box = Boxes->Box(p)) {
        const QFileInfo old(box->PSBoxName);
        // Opens in the folder of the present picture and proposes its base name with any
        // extension, so a version in another format is easy to pick.
        const QString path = AskFileName(false, tr("Bild auswählen"), old.absolutePath(),
                                         DelExt(old.fileName()) + QStringLiteral(".*"), QtFileFilter(Cfg.EpsFilter),
                                         QStringLiteral("eps"));
        if (!path.isEmpty())
            Boxes->Replace(p, path);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::DelTextItemClick()
{
    const int p = View->ContextBox();
    if (Boxes->Box(p) && ConfirmDialog(View->ContextPos(), tr("Text löschen?"), mbYes))
        Boxes->Delete(p);
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::EditTextItemClick()
{
    const int p = View->ContextBox();
    if (TEPSBox *box = Boxes->Box(p)) {
        QString text = box->PSBoxName;
        // An emptied text is treated like a cancel and the box keeps its old one. Removing it
        // takes the delete command.
        if (InputPlotText(CursorPos(QPoint(-20, -50)), tr("Text ändern"), tr("Text:"), false,
                          text, ScreenFontName(box->BFont), true)
            && !text.isEmpty())
            Boxes->SetText(p, text);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::TextFontItemClick()
{
    const int p = View->ContextBox();
    if (TEPSBox *box = Boxes->Box(p)) {
        // Edited as a copy, so a cancelled dialog leaves the box alone and a confirmed one goes
        // through SetFont.
        TPSFont font = box->BFont;
        if (RunDialogs.PSFontDialog && RunDialogs.PSFontDialog->Execute(CursorPos(), font))
            Boxes->SetFont(p, font);
    }
    View->SetContextBox(-1);
    RepaintSheet();
}

void TMosaForm::CopyTextItemClick()
{
    // The index has to be read before the next line resets it.
    const int source = View->ContextBox();
    View->SetContextBox(-1);
    TEPSBox *box = Boxes->Box(source);
    if (!box)
        return;
    // Opened before the copy is added, as in StartBoxMove, so that undoing takes the copy away
    // again.
    BeginMoveRecord(tr("Text kopieren"));
    auto copy = std::make_unique<TEPSBox>(TFPoint{10.0, 10.0});
    copy->Assign(*box);
    // The copy goes in under the same key as its original.
    const int index = Sheet.EPSList.Add(Sheet.EPSList.Keys(source), std::move(copy));
    // The copy lies on the original until the pointer moves it.
    View->PickUpCopy(index);
}
