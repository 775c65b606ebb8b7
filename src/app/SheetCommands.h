#pragma once
// Undo and redo of the sheet: each command keeps the sheet as it was before and after
// the edit (a move only the moved boxes' places), and the stack's clean state tells
// whether the sheet needs saving.

#include "sheet/SheetSnapshot.h"
#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <vector>

class TSheet;

// Whether an edit makes the sheet ask to be saved.
enum TChangeMark : int {
    cmChange,  // always
    cmIfBoxes, // only when the sheet holds boxes (paper, orientation, footnote)
    cmNone,    // never (standard box size, bringing boxes up to date with their files)
};

// A step on the undo stack of a sheet.
class TSheetStep : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;
    // The edit counts as a change that asks to be saved.
    virtual bool Marks() const = 0;
};

class TSheetCommand : public TSheetStep
{
public:
    TSheetCommand(const QString &Text, TSheet &Sheet, TSheetSnapshot Before, TSheetSnapshot After, bool Marks,
                  std::function<void()> Restored);

    void undo() override;
    void redo() override;
    bool Marks() const override { return FMarks; }

private:
    TSheet &FSheet;
    TSheetSnapshot FBefore;
    TSheetSnapshot FAfter;
    bool FMarks;
    bool FDone = true; // pushed after the edit was made: the first redo has nothing to do
    std::function<void()> FRestored;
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
    // nothing. Returns whether a command was pushed.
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

signals:
    // chg after each edit, undo, redo, save, load and new sheet (the window's title mark).
    void changeStateSet(bool Changed);

private:
    // chg from the stack: set while a marking command lies between the saved state and
    // the current one. A change marked by others (one that no undo can take back) keeps
    // the saved state out of reach until the next save.
    void SyncChanged();

    TSheet &FSheet;
    std::function<void()> FRestored;
    bool FSyncedChg = false;
};
