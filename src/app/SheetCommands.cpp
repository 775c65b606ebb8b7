#include "app/SheetCommands.h"
#include "app/BoxMoveStep.h"
#include "sheet/Sheet.h"
#include <QSignalBlocker>
#include <algorithm>

TSheetCommand::TSheetCommand(const TSheetSnapshot &Before, const TSheet &Sheet, bool Marks)
    : FPageBefore(PageOnly(Before)), FPageAfter(TakePageSnapshot(Sheet)),
      FBoxes(TBoxListChange::Between(Before.Boxes, Sheet.EPSList)), FMarks(Marks)
{
}

void TSheetCommand::Undo(TSheet &Sheet)
{
    ApplySnapshotDifference(Sheet, FPageAfter, FPageBefore);
    FBoxes.Undo(Sheet.EPSList);
}

void TSheetCommand::Redo(TSheet &Sheet)
{
    ApplySnapshotDifference(Sheet, FPageBefore, FPageAfter);
    FBoxes.Redo(Sheet.EPSList);
}

size_t TSheetCommand::Bytes() const
{
    return sizeof(*this) - 2 * sizeof(TSheetSnapshot) + SnapshotBytes(FPageBefore) + SnapshotBytes(FPageAfter)
        - sizeof(TBoxListChange) + FBoxes.Bytes();
}

TSheetStep::TSheetStep(const QString &Text, TSheet &Sheet, std::shared_ptr<TSheetEdit> Edit,
                       std::function<void()> Restored)
    : QUndoCommand(Text), FSheet(Sheet), FEdit(std::move(Edit)), FRestored(std::move(Restored))
{
}

void TSheetStep::undo()
{
    FEdit->Undo(FSheet);
    FDone = false;
    if (FRestored)
        FRestored();
}

void TSheetStep::redo()
{
    if (FDone)
        return;
    FEdit->Redo(FSheet);
    FDone = true;
    if (FRestored)
        FRestored();
}

bool TSheetStep::mergeWith(const QUndoCommand *Other)
{
    const auto *other = dynamic_cast<const TSheetStep *>(Other);
    return other && other->FId == FId && other->FJoins && FDone && FEdit->Join(*other->FEdit);
}

size_t TSheetStep::Bytes() const
{
    // The command with Qt's private part and its text, then the edit.
    constexpr size_t CommandOverhead = 128;
    return sizeof(*this) + CommandOverhead + TextBytes(text()) + TextBytes(actionText()) + FEdit->Bytes();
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
    const bool marks = Mark == cmChange || (Mark == cmIfBoxes && !(Before.Boxes.empty() && FSheet.EPSList.IsEmpty()));
    auto edit = std::make_shared<TSheetCommand>(Before, FSheet, marks);
    if (edit->ChangesNothing())
        return false;
    Push(Text, std::move(edit));
    return true;
}

bool TSheetUndo::RecordMove(const QString &Text, const std::vector<int> &Indices, const std::vector<TFPoint> &From,
                            int Id, bool Join)
{
    auto edit = std::make_shared<TBoxMoveStep>(FSheet, Indices, From);
    if (!edit->Moves())
        return false;
    Push(Text, std::move(edit), Id, Join);
    return true;
}

void TSheetUndo::Push(const QString &Text, std::shared_ptr<TSheetEdit> Edit, int Id, bool Join)
{
    auto *step = new TSheetStep(Text, FSheet, std::move(Edit), FRestored);
    step->SetJoin(Id, Join);
    Stack.push(step);
    KeepWithinLimit();
}

size_t TSheetUndo::HeldBytes() const
{
    size_t bytes = 0;
    for (int i = 0; i < Stack.count(); ++i)
        if (const auto *step = dynamic_cast<const TSheetStep *>(Stack.command(i)))
            bytes += step->Bytes();
    return bytes;
}

void TSheetUndo::KeepWithinLimit()
{
    const int count = Stack.count();
    if (count <= 1 || Stack.index() != count)
        return;
    std::vector<const TSheetStep *> steps;
    std::vector<size_t> bytes;
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        steps.push_back(dynamic_cast<const TSheetStep *>(Stack.command(i)));
        if (!steps.back())
            return;
        bytes.push_back(steps.back()->Bytes());
        total += bytes.back();
    }
    int drop = 0;
    while (drop < count - 1 && (count - drop > FLimit.Steps || total > FLimit.Bytes))
        total -= bytes[static_cast<size_t>(drop++)];
    if (drop == 0)
        return;

    // Whether the saved state, once below the oldest step, is one marking step away.
    const int clean = Stack.cleanIndex();
    if (clean >= 0 && clean < drop) {
        FCleanDropped = true;
        FDroppedMarks = MarksBetween(clean, drop);
    } else if (clean < 0 && FCleanDropped) {
        FDroppedMarks = FDroppedMarks || MarksBetween(0, drop);
    }

    // The stack drops no step from its bottom on its own but by a count fixed while it
    // is empty: it is laid anew from the kept steps, which share their edits and are
    // done already, so that nothing runs on the sheet. Nothing joins while it is built;
    // the newest step joins as it did.
    struct TKept
    {
        QString Text;
        std::shared_ptr<TSheetEdit> Edit;
    };
    std::vector<TKept> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(TKept{steps[static_cast<size_t>(i)]->text(), steps[static_cast<size_t>(i)]->Edit()});
    const int topId = steps.back()->id();
    const bool topJoins = steps.back()->Joins();
    steps.clear();
    {
        const QSignalBlocker quiet(&Stack);
        Stack.clear();
        Stack.resetClean();
        if (clean == drop)
            Stack.setClean();
        TSheetStep *top = nullptr;
        for (size_t k = 0; k < kept.size(); ++k) {
            top = new TSheetStep(kept[k].Text, FSheet, std::move(kept[k].Edit), FRestored);
            Stack.push(top);
            if (clean == drop + static_cast<int>(k) + 1)
                Stack.setClean();
        }
        top->SetJoin(topId, topJoins);
    }
    SyncChanged();
}

void TSheetUndo::SetClean()
{
    Stack.setClean();
    FSheet.chg = false;
    FSyncedChg = false;
    FCleanDropped = false;
    SyncChanged();
}

void TSheetUndo::Clear()
{
    Stack.clear();
    FSheet.chg = false;
    FSyncedChg = false;
    FCleanDropped = false;
    SyncChanged();
}

void TSheetUndo::MarkChanged()
{
    // Out of reach even when the sheet had unsaved edits that are taken back later.
    FSheet.chg = true;
    FCleanDropped = false;
    Stack.resetClean();
    SyncChanged();
}

bool TSheetUndo::MarksBetween(int From, int To) const
{
    for (int i = std::max(From, 0); i < To && i < Stack.count(); ++i) {
        const auto *step = dynamic_cast<const TSheetStep *>(Stack.command(i));
        if (step && step->Marks())
            return true;
    }
    return false;
}

void TSheetUndo::SyncChanged()
{
    if (FSheet.chg && !FSyncedChg) {
        Stack.resetClean();
        FCleanDropped = false;
    }
    const int clean = Stack.cleanIndex();
    const int index = Stack.index();
    bool changed = true;
    if (clean >= 0)
        changed = MarksBetween(std::min(clean, index), std::max(clean, index));
    else if (FCleanDropped)
        changed = FDroppedMarks || MarksBetween(0, index);
    FSheet.chg = changed;
    FSyncedChg = changed;
    emit changeStateSet(changed);
}
