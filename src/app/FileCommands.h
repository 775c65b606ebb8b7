#pragma once
// The sheet file commands without a window: the one load path and the one save
// path, used by the menu, the recent list, the command line, a drop and the tests.
#include <QString>
#include <functional>
#include <QCoreApplication>

class TSheet;
class TSheetUndo;
struct TSheetRead;
struct TMosaSettings;

class TFileCommands
{
    Q_DECLARE_TR_FUNCTIONS(TFileCommands)

public:
    // The sheet and what belongs to it beside the file (the output folder and file
    // of its job), the settings it is read with and the undo history it resets.
    TFileCommands(TSheet &Sheet, const TMosaSettings &Cfg, QString &PrtPfad, QString &PrtFile, TSheetUndo &Undo);

    // Where a failure is told (the window shows a message box).
    std::function<void(const QString &Message)> Report;

    // Reads FileName into the sheet; a file that is no sheet is told and changes
    // nothing. The undo history starts anew.
    bool Load(const QString &FileName);
    // The same in two steps, for a reading elsewhere (ReadSheetFile, in a thread of
    // its own): what the reading of FileName starts from, then the sheet it brought
    // taken over, with its text sizes measured here.
    TSheetRead BeginRead(const QString &FileName);
    bool Load(TSheetRead Read);
    // Writes the sheet to FileName; a failure is told and the sheet stays changed.
    // The sheet as written becomes the saved state.
    bool Save(const QString &FileName);
    // An empty sheet, named as a new one, with nothing to take back.
    void New();
    // The sheet's name in its footnote.
    void Name(const QString &FileName);

private:
    void Tell(const QString &Message) const;

    TSheet &FSheet;
    const TMosaSettings &FCfg;
    QString &FPrtPfad;
    QString &FPrtFile;
    TSheetUndo &FUndo;
};
