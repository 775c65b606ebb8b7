#pragma once
// File names, paths, the program's version caption and the few desktop services the
// program needs. The path delimiter is '/', a name is absolute when it begins with '/'.
// None of these functions throws: failures show as an empty result, false or a code.

#include <QString>

class QObject;

// The extension is the text after the last '.' of the last path element.
QString GetExt(const QString &Name);                 // without the dot
QString DelExt(const QString &Name);                 // drops the dot as well
QString NewExt(const QString &Name, const QString &Ext);
QString MakeFileName(const QString &Dir, const QString &Name, const QString &DefExt);
QString JoinNameSuffix(const QString &Name, const QString &Suffix, const QString &Ext);
QString AddNameSuffix(const QString &Name, const QString &Suffix);
QString ShortenPath(const QString &Path, int MaxLen); // "..." in place of middle folders
bool IsRealDirEntry(const QString &Name);            // false for "." and ".."

// ---- Version caption ----
struct TFileVersionInfo {
    QString Description;
    QString Version;
};

// True for the running program's own executable, whose version is built in.
bool ReadFileVersionInfo(const QString &FileName, TFileVersionInfo &Info);
// "Kartavo (Vers. 3.3.1)"; Title + " (Vers. " + DefaultVersion + ")" without version info.
QString VersionCaption(const QString &FileName, const QString &Title, const QString &DefaultVersion);

// ---- Desktop services ----
// Folder numbers understood by GetKnownFolder.
constexpr int csidlDesktop = 0;
constexpr int csidlPersonal = 5;        // documents folder (home folder when there is none)
constexpr int csidlAppData = 26;        // per-user configuration folder (~/.config)
constexpr int csidlMyPictures = 39;
constexpr int csidlProfile = 40;        // home folder

// Path without trailing delimiter ("/" stays "/"); empty for an unknown number.
QString GetKnownFolder(int CSIDL);

// Symbolic links stand in for shell links: Target is the absolute link target; the other
// outputs stay empty (false). False with empty outputs when LinkFile is no symbolic link.
bool ReadShellLink(const QString &LinkFile, QString &Target, QString &Arguments, QString &WorkingFolder,
                   QString &Description, bool &RunAs);
bool ReadShellLink(const QString &LinkFile, QString &Target);

// Flags of ShellItemOperation.
constexpr unsigned foNoConfirmation = 0x0010;
constexpr unsigned foAllowUndo = 0x0040;       // delete = move to the desktop's trash

// Operations.
constexpr int soMove = 1;
constexpr int soCopy = 2;
constexpr int soDelete = 3;

// Result codes: 0 success.
constexpr int seOK = 0;
constexpr int seFailed = 1;        // the operation failed (rights, target exists, trash missing)
constexpr int seNotFound = 2;      // Source does not exist
constexpr int seBadArgument = 3;   // empty or root path, unknown operation

// Move (1), copy (2) or delete (3) a file or folder. Target: full new name (move, copy).
// Owner is accepted for the callers' sake; no window is shown.
int ShellItemOperation(QObject *Owner, const QString &Source, const QString &Target, unsigned Flags,
                       int Operation);
int RecycleFolder(QObject *Owner, const QString &Folder, bool AllowUndo, bool NoErrorUI);
