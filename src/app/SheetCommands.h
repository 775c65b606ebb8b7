#pragma once
// Undo and redo of the sheet: each step keeps what its edit changed (the boxes it
// touched with their places, the page before and after; a move only the moved boxes'
// places), the history keeps the newest steps within a bound of memory and count,
// and the stack's clean state tells whether the sheet needs saving.

#include "sheet/BoxListChange.h"
#include "sheet/SheetSnapshot.h"
#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TSheet;

// Whether an edit makes the sheet ask to be saved.
enum TChangeMark : int {
    cmChange,  // always
    cmIfBoxes, // only when the sheet holds boxes (paper, orientation, footnote)
    cmNone,    // never (standard box size, bringing boxes up to date with their files)
};

// What one step changed, done again and taken back on the sheet.
class TSheetEdit
{
public:
    virtual ~TSheetEdit() = default;
    virtual void Undo(TSheet &Sheet) = 0;
    virtual void Redo(TSheet &Sheet) = 0;
    // The edit counts as a change that asks to be saved.
    virtual bool Marks() const = 0;
    // The memory the edit holds, an estimate.
    virtual size_t Bytes() const = 0;
    // A later edit becomes part of this one (a key held down); false when it cannot.
    virtual bool Join(const TSheetEdit &) { return false; }
};

// Any edit but a move: the page part before and after, and what the box list lost and gained.
class TSheetCommand : public TSheetEdit
{
public:
    // From the sheet as Before holds it to the sheet as it is now.
    TSheetCommand(const TSheetSnapshot &Before, const TSheet &Sheet, bool Marks);

    void Undo(TSheet &Sheet) override;
    void Redo(TSheet &Sheet) override;
    bool Marks() const override { return FMarks; }
    size_t Bytes() const override;
    bool ChangesNothing() const { return FBoxes.IsEmpty() && FPageBefore == FPageAfter; }

private:
    TSheetSnapshot FPageBefore; // without boxes
    TSheetSnapshot FPageAfter;
    TBoxListChange FBoxes;
    bool FMarks;
};

// A step on the undo stack of a sheet. Its edit is shared, so that the history can
// be laid anew without its oldest steps and without copying the others.
class TSheetStep final : public QUndoCommand
{
public:
    TSheetStep(const QString &Text, TSheet &Sheet, std::shared_ptr<TSheetEdit> Edit, std::function<void()> Restored);

    void undo() override;
    void redo() override;
    int id() const override { return FId; }
    bool mergeWith(const QUndoCommand *Other) override;

    bool Marks() const { return FEdit->Marks(); }
    // The memory the step holds, an estimate.
    size_t Bytes() const;
    const std::shared_ptr<TSheetEdit> &Edit() const { return FEdit; }
    // Steps of one kind (Id) in a row: a later one that Joins becomes part of this.
    void SetJoin(int Id, bool Joins)
    {
        FId = Id;
        FJoins = Joins;
    }
    bool Joins() const { return FJoins; }

private:
    TSheet &FSheet;
    std::shared_ptr<TSheetEdit> FEdit;
    std::function<void()> FRestored;
    bool FDone = true; // pushed after the edit was made: the first redo has nothing to do
    int FId = -1;
    bool FJoins = false;
};

// How much history is kept: the oldest steps go first while the steps hold more
// than Bytes or are more than Steps; the newest one always stays.
struct THistoryLimit
{
    size_t Bytes = size_t(256) << 20;
    int Steps = 100;
};

class TSheetUndo : public QObject
{
    Q_OBJECT
public:
    // Restored runs after each undo and redo, so that the window can show the sheet anew.
    TSheetUndo(TSheet &Sheet, std::function<void()> Restored, QObject *parent = nullptr);
    // The stack says goodbye with signals; nobody may hear them then.
    ~TSheetUndo() override { Stack.disconnect(); }

    QUndoStack Stack;

    // Pushes the edit from Before to the sheet as it is now; nothing when it changed
    // nothing. Returns whether a step was pushed.
    bool Record(const QString &Text, const TSheetSnapshot &Before, TChangeMark Mark = cmChange);
    // The boxes Indices were moved from their origins From to where they lie now: a
    // step that keeps only these places, so that moving many boxes copies no sheet.
    // A step of kind Id; with Join it becomes part of the last step when that is of
    // the same kind (a key held down).
    bool RecordMove(const QString &Text, const std::vector<int> &Indices, const std::vector<TFPoint> &From, int Id,
                    bool Join);
    // After saving: the sheet as it is now is the saved one.
    void SetClean();
    // After loading or a new sheet: nothing to take back.
    void Clear();
    // A change that no undo takes back (the output folder the sheet file keeps): the
    // sheet asks to be saved until the next save.
    void MarkChanged();

    // The bound holds from the next step on.
    void SetLimit(const THistoryLimit &Limit) { FLimit = Limit; }
    const THistoryLimit &Limit() const { return FLimit; }
    // The memory the steps hold, an estimate.
    size_t HeldBytes() const;

signals:
    // chg after each edit, undo, redo, save, load and new sheet (the window's title mark).
    void changeStateSet(bool Changed);

private:
    void Push(const QString &Text, std::shared_ptr<TSheetEdit> Edit, int Id = -1, bool Join = false);
    // Drops the oldest steps beyond the limit; right after a push, with nothing to redo.
    void KeepWithinLimit();
    // Whether a marking step lies in [From, To) of the stack.
    bool MarksBetween(int From, int To) const;
    // chg from the stack: set while a marking command lies between the saved state and
    // the current one. A change marked by others (one that no undo can take back) keeps
    // the saved state out of reach until the next save.
    void SyncChanged();

    TSheet &FSheet;
    std::function<void()> FRestored;
    THistoryLimit FLimit;
    bool FSyncedChg = false;
    // The saved state lies below the oldest step kept; whether a marking step lay
    // between them.
    bool FCleanDropped = false;
    bool FDroppedMarks = false;
};
