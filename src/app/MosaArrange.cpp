/*
 * Builds the menu entries that act on selected boxes and keeps them enabled to suit the selection
 * and the clipboard. The arrange menu has to be created first, because the clipboard part puts
 * that menu and its actions into the context menus. The same QAction objects appear in several
 * menus, so one update of text or state reaches them all. A click fetches the selected indices,
 * which first cancels a move in progress, and passes them to the command objects, which report
 * back through callbacks what to select next.
 */
#include "app/ArrangeCommands.h"
#include "app/ClipboardCommands.h"
#include "app/MosaMain.h"
#include "app/SheetCommands.h"
#include "controls/DialogUtils.h"
#include "sheet/BoxSelection.h"
#include "view/SheetView.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

// The "An&ordnen" menu, the clipboard items of "Bearbeiten" and the context menu of a
// selection: each item a call into the arrange or clipboard commands on the view's
// selection, enabled by how many boxes it holds.

namespace {
// The position in this table is also the position in AlignItems and in the handler list of
// CreateArrangeMenu. All three must be reordered together, or an item would carry the caption of
// one edge and align to another.
constexpr TAlignEdge Edges[6] = {TAlignEdge::Left,   TAlignEdge::Right,   TAlignEdge::Top,
                                 TAlignEdge::Bottom, TAlignEdge::HCentre, TAlignEdge::VCentre};
}

// Needs Undo, View, the menu bar and EditMenu to exist. The selectionChanged connection made here
// leads to UpdateSelectionItems, which also uses the clipboard items, so CreateClipboardItems must
// run before a selection can change.
void TMosaForm::CreateArrangeMenu()
{
    Arrange = std::make_unique<TArrangeCommands>(Sheet, *Undo);
    // The commands are given no view, so the box indices they hand over here become its selection.
    Arrange->Selected = [this](const std::vector<int> &selection) { View->SetSelection(selection); };

    ArrangeMenu = new QMenu(tr("An&ordnen"), this);
    ArrangeMenu->setObjectName(QStringLiteral("ArrangeMenu"));
    // After "Bearbeiten", before "Text".
    const QList<QAction *> bar = menuBar()->actions();
    // If "Bearbeiten" is at position 1, the menu goes before the action at 2. If it is the last
    // one, value() gives a null pointer and insertMenu appends.
    const int edit = bar.indexOf(EditMenu->menuAction());
    menuBar()->insertMenu(bar.value(edit + 1), ArrangeMenu);

    auto item = [this](const QString &caption, void (TMosaForm::*handler)()) {
        QAction *a = ArrangeMenu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    void (TMosaForm::*const align[6])() = {&TMosaForm::AlignLeftItemClick,    &TMosaForm::AlignRightItemClick,
                                           &TMosaForm::AlignTopItemClick,     &TMosaForm::AlignBottomItemClick,
                                           &TMosaForm::AlignHCentreItemClick, &TMosaForm::AlignVCentreItemClick};
    for (size_t i = 0; i < AlignItems.size(); ++i) {
        // Indices 0 to 3 are the four edges, 4 and 5 the two centres, which get a group of their
        // own.
        if (i == 4)
            ArrangeMenu->addSeparator();
        // The count of 2 merely gives the item a first caption. UpdateSelectionItems sets it again
        // from the real number of boxes.
        AlignItems[i] = item(TArrangeCommands::AlignText(Edges[i], 2), align[i]);
    }
    ArrangeMenu->addSeparator();
    DistributeHItem = item(tr("Horizontal ver&teilen"), &TMosaForm::DistributeHItemClick);
    DistributeVItem = item(tr("Vertikal verte&ilen"), &TMosaForm::DistributeVItemClick);
    ArrangeMenu->addSeparator();
    SameWidthItem = item(tr("Gleiche &Breite"), &TMosaForm::SameWidthItemClick);
    SameHeightItem = item(tr("&Gleiche Höhe"), &TMosaForm::SameHeightItemClick);
    ArrangeMenu->addSeparator();
    ToFrontItem = item(tr("In den Vor&dergrund"), &TMosaForm::ToFrontItemClick);
    ToBackItem = item(tr("In den Hi&ntergrund"), &TMosaForm::ToBackItemClick);

    connect(View, &TSheetView::selectionChanged, this, &TMosaForm::UpdateSelectionItems);
    // Every step of these commands shows at once.
    connect(&Undo->Stack, &QUndoStack::indexChanged, View, &TSheetView::Invalidate);
}

// Requires CreateArrangeMenu to have run and both single-box popups to exist, since their menus
// are extended here.
void TMosaForm::CreateClipboardItems()
{
    Clipboard = std::make_unique<TClipboardCommands>(Sheet, Cfg, *Undo);
    Clipboard->Report = [](const QString &message) { ErrorDialog(message); };
    Clipboard->Selected = [this](const std::vector<int> &selection) { View->SetSelection(selection); };
    Clipboard->FilesPasted = [this](const QStringList &files) { PasteFiles(files); };
    // Offers the place under the pointer for something of the given size. On false, low is left as
    // it came, and the place is up to the clipboard commands.
    Clipboard->PointerPlace = [this](const TFPoint &size, TFPoint &low) {
        if (!View->HasPointer())
            return false;
        low = View->DropPlace(View->LastPointer(), size, 0);
        return true;
    };

    auto item = [this](QMenu *menu, const QString &caption, void (TMosaForm::*handler)()) {
        QAction *a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    EditMenu->addSeparator();
    CutItem = item(EditMenu, tr("Auss&chneiden"), &TMosaForm::CutItemClick);
    CopyItem = item(EditMenu, tr("Ko&pieren"), &TMosaForm::CopyItemClick);
    PasteItem = item(EditMenu, tr("&Einfügen"), &TMosaForm::PasteItemClick);
    DuplicateItem = item(EditMenu, tr("Dupli&zieren"), &TMosaForm::DuplicateItemClick);
    // setShortcuts takes every key the platform binds to the standard action, not just the first.
    // The duplicate command has no such standard key and gets Ctrl+D.
    CutItem->setShortcuts(QKeySequence::Cut);
    CopyItem->setShortcuts(QKeySequence::Copy);
    PasteItem->setShortcuts(QKeySequence::Paste);
    DuplicateItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Delete: the selection, or the box under the pointer as before.
    DeleteKeyItem->setText(tr("&Löschen"));
    EditMenu->addAction(DeleteKeyItem);
    // The clipboard can change through another program too, so Paste cannot depend on selection
    // changes alone.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TMosaForm::UpdateSelectionItems);

    SelectionPopup = new QMenu(this);
    SelectionPopup->setObjectName(QStringLiteral("SelectionPopup"));
    // A disabled action that serves as the heading of the menu.
    SelectionPopup->addAction(tr("Auswahl"))->setEnabled(false);
    SelectionPopup->addSeparator();
    SelectionPopup->addActions({CutItem, CopyItem, DuplicateItem});
    // An action separate from DeleteKeyItem: this one deletes the selection and never looks for a
    // box under the pointer.
    DeleteSelectionItem = item(SelectionPopup, tr("Lö&schen"), &TMosaForm::DeleteSelectionItemClick);
    SelectionPopup->addSeparator();
    // This copies the list of actions as it stands now, separators included. An item added to
    // ArrangeMenu later would be missing here, though it would show in the popups below, which
    // hold the menu itself.
    SelectionPopup->addActions(ArrangeMenu->actions());
    // A single box's menu: its own items, then the same.
    for (QMenu *popup : {EpsPopup, TextPopup}) {
        popup->addSeparator();
        popup->addActions({CutItem, CopyItem, DuplicateItem});
        popup->addMenu(ArrangeMenu);
    }
    // No signal has come yet, so the first state is set by hand.
    UpdateSelectionItems();
}

// Runs on each change of selection or clipboard. Disabling an action also silences its shortcut,
// so with nothing selected Ctrl+D does nothing.
void TMosaForm::UpdateSelectionItems()
{
    const int count = View->Selection().Count();
    for (size_t i = 0; i < AlignItems.size(); ++i) {
        // The caption depends on the count as well, and a single box is enough to align.
        AlignItems[i]->setText(TArrangeCommands::AlignText(Edges[i], count));
        AlignItems[i]->setEnabled(count >= 1);
    }
    DistributeHItem->setEnabled(count >= TArrangeCommands::DistributeMinimum);
    DistributeVItem->setEnabled(count >= TArrangeCommands::DistributeMinimum);
    SameWidthItem->setEnabled(count >= TArrangeCommands::SizeAlikeMinimum);
    SameHeightItem->setEnabled(count >= TArrangeCommands::SizeAlikeMinimum);
    for (QAction *a : {ToFrontItem, ToBackItem, CutItem, CopyItem, DuplicateItem, DeleteSelectionItem})
        a->setEnabled(count >= 1);
    // Depends on the clipboard and not on the count: pasting works with nothing selected.
    PasteItem->setEnabled(TClipboardCommands::CanPaste());
}

// The order matters: cancelling a move may take a box out of the list, and indices fetched before
// that could point to the wrong box. As the handlers below call this for their argument, the move
// has ended before the command starts.
std::vector<int> TMosaForm::SelectedBoxes()
{
    CancelPendingMove();
    return View->Selection().Indices();
}

void TMosaForm::AlignLeftItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::Left); }
void TMosaForm::AlignRightItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::Right); }
void TMosaForm::AlignTopItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::Top); }
void TMosaForm::AlignBottomItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::Bottom); }
void TMosaForm::AlignHCentreItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::HCentre); }
void TMosaForm::AlignVCentreItemClick() { Arrange->Align(SelectedBoxes(), TAlignEdge::VCentre); }
// The flag picks the direction: true is horizontal, false vertical. For SizeAlike true means width
// and false height.
void TMosaForm::DistributeHItemClick() { Arrange->Distribute(SelectedBoxes(), true); }
void TMosaForm::DistributeVItemClick() { Arrange->Distribute(SelectedBoxes(), false); }
void TMosaForm::SameWidthItemClick() { Arrange->SizeAlike(SelectedBoxes(), true); }
void TMosaForm::SameHeightItemClick() { Arrange->SizeAlike(SelectedBoxes(), false); }
void TMosaForm::ToFrontItemClick() { Arrange->ToFront(SelectedBoxes()); }
void TMosaForm::ToBackItemClick() { Arrange->ToBack(SelectedBoxes()); }
void TMosaForm::DeleteSelectionItemClick() { Arrange->Delete(SelectedBoxes()); }
void TMosaForm::CutItemClick() { Clipboard->Cut(SelectedBoxes()); }
void TMosaForm::CopyItemClick() { Clipboard->Copy(SelectedBoxes()); }
void TMosaForm::PasteItemClick()
{
    // Pasting takes no selection, so it does not pass through SelectedBoxes and has to end a
    // pending move itself.
    CancelPendingMove();
    Clipboard->Paste();
}
void TMosaForm::DuplicateItemClick() { Clipboard->Duplicate(SelectedBoxes()); }
