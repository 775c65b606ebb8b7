#pragma once
// The box commands without a window: probing, updating, replacing and deleting
// EPS boxes, changing texts and their fonts, placing new boxes. Each edit is one
// undo step; the questions and dialogs before it are the window's.
#include "sheet/Sheet.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>
#include <QCoreApplication>

class TSheetUndo;

class TBoxCommands
{
    Q_DECLARE_TR_FUNCTIONS(TBoxCommands)

public:
    TBoxCommands(TSheet &Sheet, TSheetUndo &Undo);

    // Where a file that is not PostScript is told (the window shows a message box).
    std::function<void(const QString &Message)> Report;
    // A box's file is read anew, so its picture must be as well.
    std::function<void(const QString &FileName)> FileReread;

    // The box at Index, or null when there is none.
    TEPSBox *Box(int Index) const;
    // Reads the box's picture for its kind, offset and size; false (told) when it cannot be placed.
    bool Probe(TEPSBox &Box) const;
    // The size of a text box in the screen font, the same at every zoom.
    static void Measure(TEPSBox &Box);

    // Every EPS box read anew from its file; those that are no longer EPS files leave.
    void UpdateAll();
    void Update(int Index);
    // The boxes showing File take the size its file has now (it changed on disk),
    // from their corner Orig with their factors and turn kept, as one undo step; a
    // file that cannot be placed now leaves them as they are. True when one changed.
    bool TakeNewSize(const QString &File);
    void Delete(int Index);
    // The box shows File instead (its first page), unless File cannot be placed.
    void Replace(int Index, const QString &File);
    // The box shows another page of its PDF and takes that page's size; a page
    // the file does not have is told and leaves the box as it was.
    void SetPage(int Index, int Page);
    void SetText(int Index, const QString &Text);
    void SetFont(int Index, const TPSFont &Font);
    // A picture scaled or turned, a text turned (counter-clockwise degrees); each
    // one undo step, nothing for a box of another kind or none.
    void Turn(int Index, int QuarterTurns);
    void NaturalSize(int Index);
    void Resize(int Index, const TFPoint &Size);
    // Scaled alike in both directions so that it fits into Space.
    void FitInto(int Index, const TFPoint &Space);
    void TurnText(int Index, double Degrees);
    // The picture at Index, or null when that box is none.
    TEPSBox *Picture(int Index) const;

    // New boxes at the given places, as one step.
    void Place(std::vector<std::unique_ptr<TEPSBox>> Boxes, const std::vector<TFPoint> &Places);

private:
    // Reads a box anew; false when it has left the sheet.
    bool Reread(int Index);

    TSheet &FSheet;
    TSheetUndo &FUndo;
};
