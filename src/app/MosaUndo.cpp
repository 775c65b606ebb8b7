#include "app/MosaMain.h"
#include "app/SheetCommands.h"
#include "view/SheetView.h"
#include <QToolButton>
#include <utility>

// Undo and redo: the menu items, the records of the commands and the window following
// the sheet when an edit is taken back.

void TMosaForm::CreateUndo()
{
    Undo = new TSheetUndo(Sheet, [this] { SheetRestored(); }, this);
    UndoItem->setShortcut(QKeySequence::Undo);
    RedoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    UndoItem->setEnabled(false);
    RedoItem->setEnabled(false);
    QUndoStack &stack = Undo->Stack;
    connect(Undo, &TSheetUndo::changeStateSet, this, &QWidget::setWindowModified);
    connect(&stack, &QUndoStack::canUndoChanged, UndoItem, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, RedoItem, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, this,
            [this](const QString &text) {
                UndoItem->setText(text.isEmpty() ? tr("&Rückgängig") : tr("&Rückgängig: %1").arg(text));
            });
    connect(&stack, &QUndoStack::redoTextChanged, this,
            [this](const QString &text) {
                RedoItem->setText(text.isEmpty() ? tr("&Wiederholen") : tr("&Wiederholen: %1").arg(text));
            });

    connect(View, &TSheetView::moveStarted, this, [this] {
        if (!FMovePending)
            BeginPickedMoveRecord(View->MovedBoxes());
    });
    connect(View, &TSheetView::moveEnded, this, &TMosaForm::EndMoveRecord);
}

void TMosaForm::UndoItemClick()
{
    CancelPendingMove();
    Undo->Stack.undo();
}

void TMosaForm::RedoItemClick()
{
    CancelPendingMove();
    Undo->Stack.redo();
}

void TMosaForm::Record(const QString &Text, const TSheetSnapshot &Before)
{
    Undo->Record(Text, Before, cmChange);
}

void TMosaForm::BeginMoveRecord(const QString &Text)
{
    FMoveBefore = TakeSnapshot(Sheet);
    FMoveBoxes.clear();
    FMoveText = Text;
    FMovePending = true;
}

void TMosaForm::BeginPickedMoveRecord(const std::vector<int> &Boxes)
{
    if (Boxes.empty()) {
        BeginMoveRecord(tr("Verschieben"));
        return;
    }
    FMoveBoxes = Boxes;
    FMoveFrom.clear();
    for (int i : Boxes)
        FMoveFrom.push_back(Sheet.EPSList.Boxes(i)->Orig);
    FMoveText = tr("Verschieben");
    FMovePending = true;
}

void TMosaForm::EndMoveRecord()
{
    if (!FMovePending)
        return;
    FMovePending = false;
    if (FMoveBoxes.empty())
        Undo->Record(FMoveText, FMoveBefore);
    else
        Undo->RecordMove(FMoveText, std::exchange(FMoveBoxes, {}), std::exchange(FMoveFrom, {}), -1, false);
    FMoveBefore = TSheetSnapshot();
    for (const QString &file : std::exchange(FChangedWhileMoving, {}))
        PictureFileChanged(file);
}

void TMosaForm::SheetRestored()
{
    // The boxes selected stay selected as far as they are still there.
    const std::vector<int> selected = View->Selection().Indices();
    View->ForgetBoxes();
    View->SetSelection(selected);
    ShowOrientation();
    SetPaperFormat(Sheet.PaperFormat);
    PrintFootItem->setChecked(Sheet.PrintFoot);
    InitPlotField();
    FormResize();
    ShowBoxesOutside();
    RepaintSheet();
}
