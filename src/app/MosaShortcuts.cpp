#include "app/MosaMain.h"
#include "view/SheetView.h"

// The keys of the desktop's other programs, shown in the menus.

void TMosaForm::CreateShortcuts()
{
    NewItem->setShortcut(QKeySequence::New);
    LoadItem->setShortcut(QKeySequence::Open);
    SaveItem->setShortcut(QKeySequence::Save);
    SaveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    PrintItem->setShortcut(QKeySequence::Print);
    EndItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    InsertEpsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    InsertTextItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    LargerItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    SmallerItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    FitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Menu-bar items without a sub-menu and keys without a menu item act in the whole window.
    addAction(PrintItem);

    DeleteKeyItem = new QAction(this);
    DeleteKeyItem->setShortcut(QKeySequence::Delete);
    connect(DeleteKeyItem, &QAction::triggered, this, &TMosaForm::DeleteKeyClick);
    addAction(DeleteKeyItem);

    TurnLeftKeyItem = new QAction(this);
    TurnLeftKeyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(TurnLeftKeyItem, &QAction::triggered, this, [this] { TurnKeyClick(true); });
    addAction(TurnLeftKeyItem);
    TurnRightKeyItem = new QAction(this);
    TurnRightKeyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(TurnRightKeyItem, &QAction::triggered, this, [this] { TurnKeyClick(false); });
    addAction(TurnRightKeyItem);
}

void TMosaForm::DeleteKeyClick()
{
    if (View->MovingBox() >= 0)
        return;
    // A selection goes as one step without a question: undo brings it back.
    if (!View->Selection().Empty()) {
        DeleteSelectionItemClick();
        return;
    }
    const int i = View->PointerBox();
    if (i < 0)
        return;
    View->SetContextBox(i, View->mapToGlobal(View->LastPointer()));
    if (Sheet.EPSList.Boxes(i)->BoxTyp == btText)
        DelTextItemClick();
    else
        EpsDelItemClick();
}
