#pragma once
// The page commands without a window: paper format and size, orientation, the
// footnote and the standard size of new boxes. Each edit is one undo step; the
// dialogs before it are the window's.
#include "sheet/Sheet.h"
#include <functional>
#include <QCoreApplication>

class TSheetUndo;

class TPageCommands
{
    Q_DECLARE_TR_FUNCTIONS(TPageCommands)

public:
    TPageCommands(TSheet &Sheet, TSheetUndo &Undo);

    // The paper or its orientation changed: the window lays the field out anew.
    std::function<void()> PaperChanged;
    // The footnote was switched or moved: the window shows it anew.
    std::function<void()> FootChanged;

    void SetPaperFormat(TPaperFormat Format);
    // The user's own paper size as the user sees it, turned on landscape paper;
    // it is kept upright, and the sheet takes it as its paper.
    void SetUserSize(const TFPoint &Shown);
    void SetLandscape(bool Landscape);
    void SetFootNote(bool On);
    // The footnote's place in cm from the left and the bottom edge.
    void SetFootPosition(double X, double Y);
    // The size new boxes start with; not stored with the sheet, so no reason to save.
    void SetBoxSize(const TFPoint &Size);

private:
    // The paper changed to Format, the sheet's geometry with it.
    void ApplyPaperFormat(TPaperFormat Format);
    void Changed(const std::function<void()> &Show);

    TSheet &FSheet;
    TSheetUndo &FUndo;
};
