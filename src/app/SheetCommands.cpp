#include "app/SheetCommands.h"
#include "app/BoxMoveStep.h"
#include "sheet/Sheet.h"
#include <algorithm>

TSheetCommand::TSheetCommand(const QString &Text, TSheet &Sheet, TSheetSnapshot Before, TSheetSnapshot After,
                             bool Marks, std::function<void()> Restored)
    : TSheetStep(Text), FSheet(Sheet), FBefore(std::move(Before)), FAfter(std::move(After)), FMarks(Marks),
      FRestored(std::move(Restored))
{
}

void TSheetCommand::undo()
{
    ApplySnapshotDifference(FSheet, FAfter, FBefore);
    FDone = false;
    if (FRestored)
        FRestored();
}

void TSheetCommand::redo()
{
    if (FDone)
        return;
    ApplySnapshotDifference(FSheet, FBefore, FAfter);
    FDone = true;
    if (FRestored)
        FRestored();
}

TSheetUndo::TSheetUndo(TSheet &Sheet, std::function<void()> Restored, QObject *parent)
    : QObject(parent), FSheet(Sheet), FRestored(std::move(Restored))
{
    FSyncedChg = FSheet.chg;
    connect(&Stack, &QUndoStack::indexChanged, this, &TSheetUndo::SyncChanged);
    connect(&Stack, &QUndoStack::cleanChanged, this, &TSheetUndo::SyncChanged);
}

bool TSheetUndo::Record(const QString &Text, const TSheetSnapshot &Before, TChangeMark Mark)
{
    TSheetSnapshot after = TakeSnapshot(FSheet);
    if (after == Before)
        return false;
    const bool marks = Mark == cmChange || (Mark == cmIfBoxes && !(Before.Boxes.empty() && after.Boxes.empty()));
    Stack.push(new TSheetCommand(Text, FSheet, Before, std::move(after), marks, FRestored));
    return true;
}

bool TSheetUndo::RecordMove(const QString &Text, const std::vector<int> &Indices, const std::vector<TFPoint> &From,
                            int Id, bool Join)
{
    auto *step = new TBoxMoveStep(Text, FSheet, Indices, From, FRestored);
    if (!step->Moves()) {
        delete step;
        return false;
    }
    step->SetJoin(Id, Join);
    Stack.push(step);
    return true;
}

void TSheetUndo::SetClean()
{
    Stack.setClean();
    FSheet.chg = false;
    FSyncedChg = false;
    SyncChanged();
}

void TSheetUndo::Clear()
{
    Stack.clear();
    FSheet.chg = false;
    FSyncedChg = false;
    SyncChanged();
}

void TSheetUndo::MarkChanged()
{
    FSheet.chg = true;
    SyncChanged();
}

void TSheetUndo::SyncChanged()
{
    if (FSheet.chg && !FSyncedChg)
        Stack.resetClean();
    const int clean = Stack.cleanIndex();
    const int index = Stack.index();
    bool changed = clean < 0;
    for (int i = std::min(clean, index); !changed && i >= 0 && i < std::max(clean, index); ++i) {
        const auto *command = dynamic_cast<const TSheetStep *>(Stack.command(i));
        changed = command && command->Marks();
    }
    FSheet.chg = changed;
    FSyncedChg = changed;
    emit changeStateSet(changed);
}
