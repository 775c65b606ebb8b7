#pragma once
// Pictures whose files are gone, and where they are found again below a folder the
// user points at. Only that folder and its subfolders are searched, never more of
// the disk, and a name found in several places is taken only where one of them lies
// as the lost file lay.

#include <QHash>
#include <QString>
#include <QStringList>

class TSheet;

// The names of the sheet's pictures whose files are not there, each once, in the
// order of the boxes. Texts and the footnote are no files.
QStringList MissingPictures(const TSheet &Sheet);

// The last part of a picture name, whichever separator it was written with (names
// from sheets made on Windows hold backslashes).
QString PictureFileName(const QString &Name);

// What a missing name becomes: the file taken (empty when none), how many files of
// its name were found, and whether several fitted equally well (then none is taken).
struct TRelinkChoice
{
    QString File;
    int Found = 0;
    bool Ambiguous = false;
};

// How far the search goes: a folder picked by mistake (the home folder, "/") ends
// it early rather than keep the window busy.
constexpr int MaxRelinkDepth = 12;
constexpr int MaxRelinkEntries = 200000;

// The files below Folder (its subfolders too, up to MaxRelinkDepth deep) whose
// names are those of Names' files, case aside, by PictureFileName in lower case.
// Links and hidden entries are passed over: a link may lead out of the folder.
// Stopped is set when MaxRelinkEntries ended the search.
struct TRelinkSearch
{
    QHash<QString, QStringList> Found;
    bool Stopped = false;
};
TRelinkSearch FindPictureFiles(const QString &Folder, const QStringList &Names);

// For each of Missing, the file below Folder it becomes (ChooseRelinkTarget on what
// FindPictureFiles found), by missing name.
QHash<QString, TRelinkChoice> RelinkByFolder(const QStringList &Missing, const QString &Folder, bool &Stopped);
