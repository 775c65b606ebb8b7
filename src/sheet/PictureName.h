#pragma once
// The file a picture name in a sheet file stands for, and the name a file is
// written under.
//
// One rule for the window and the batch printer alike: an absolute name is taken as
// it is; a relative one is looked for in the sheet's folder first, then in the EPS
// folder ("WorkDir"), and never in the working folder, which depends on where the
// program was started and which the folder dialog changes. The result is absolute,
// so that no program it is handed to can read it as an option, a device ("%pipe%")
// or a name in some other folder.

#include <QString>

// The absolute file Name stands for. SheetFile is the sheet's file (its folder is
// searched first; empty for a sheet not saved yet), EpsFolder the EPS folder (only
// an absolute one is searched). The first of the two places that holds an entry of
// that name wins; where neither does, the name in the first place is returned, so
// that a message names where it was looked for. Empty when Name is empty or relative
// with no absolute folder to look in.
QString ResolvePictureName(const QString &Name, const QString &SheetFile, const QString &EpsFolder);

// The name File is written under in SheetFile: relative to the sheet's folder
// when it lies there or below (so that a sheet copied with its pictures to another
// folder still finds them), else absolute as it is. Read back by ResolvePictureName
// it is File again while the file is there.
QString SheetPictureName(const QString &File, const QString &SheetFile);
