#pragma once
// Missing pictures found again without a window: every box whose file is gone takes
// the file the user pointed at, or the one found below the folder the user pointed
// at (sheet/PictureRelink.h), as one undo step. The list and the folder dialog are
// the window's.
#include <QString>
#include <QStringList>
#include <QCoreApplication>

class TSheet;
class TSheetUndo;

struct TRelinkOutcome
{
    int Relinked = 0;     // missing names that now have a file
    int StillMissing = 0; // those that have none yet
    QString Message;      // what the user is told, in words
};

class TRelinkCommands
{
    Q_DECLARE_TR_FUNCTIONS(TRelinkCommands)

public:
    TRelinkCommands(TSheet &Sheet, TSheetUndo &Undo);

    // The sheet's pictures whose files are not there, each name once.
    QStringList Missing() const;
    // Every missing picture whose name is found below Folder takes that file; one
    // found in several places only where one lies as the lost one lay.
    TRelinkOutcome RelinkFolder(const QString &Folder);
    // The missing picture Name takes File, whatever File is called (the user chose
    // it), and the other missing ones are looked for below File's folder.
    TRelinkOutcome RelinkFile(const QString &Name, const QString &File);

private:
    // Each box showing Name shows File instead, placed at its corner with its factors
    // kept; false (Problem says why) when File cannot be placed.
    bool Relink(const QString &Name, const QString &File, QString &Problem);
    TRelinkOutcome Relink(const QStringList &Missing, const QString &Folder, const QString &Name, const QString &File);

    TSheet &FSheet;
    TSheetUndo &FUndo;
};
