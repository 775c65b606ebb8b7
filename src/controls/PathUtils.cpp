// Placeholder bodies while the routines are written.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "controls/PathUtils.h"

QString GetExt(const QString &Name)
{
    return {};
}

QString DelExt(const QString &Name)
{
    return {};
}

QString NewExt(const QString &Name, const QString &Ext)
{
    return {};
}

QString MakeFileName(const QString &Dir, const QString &Name, const QString &DefExt)
{
    return {};
}

QString JoinNameSuffix(const QString &Name, const QString &Suffix, const QString &Ext)
{
    return {};
}

QString AddNameSuffix(const QString &Name, const QString &Suffix)
{
    return {};
}

QString ShortenPath(const QString &Path, int MaxLen)
{
    return {};
}

bool IsRealDirEntry(const QString &Name)
{
    return false;
}

bool VersionInfoAvailable()
{
    return false;
}

bool ReadFileVersionInfo(const QString &FileName, TFileVersionInfo &Info)
{
    return false;
}

QString VersionCaption(const QString &FileName, const QString &Title, const QString &DefaultVersion)
{
    return {};
}

QString GetKnownFolder(int CSIDL)
{
    return {};
}

bool ReadShellLink(const QString &LinkFile, QString &Target, QString &Arguments, QString &WorkingFolder, QString &Description, bool &RunAs)
{
    return false;
}

bool ReadShellLink(const QString &LinkFile, QString &Target)
{
    return false;
}

int ShellItemOperation(QObject *Owner, const QString &Source, const QString &Target, unsigned Flags, int Operation)
{
    return 0;
}

int RecycleFolder(QObject *Owner, const QString &Folder, bool AllowUndo, bool NoErrorUI)
{
    return 0;
}

int ShellFileOperation(QObject *Owner, const QString &From, const QString &To, unsigned Flags, int Operation, const QString &ProgressTitle)
{
    return 0;
}

int RecycleFolderClassic(QObject *Owner, const QString &Folder, const QString &ProgressTitle, bool AllowUndo, bool NoErrorUI)
{
    return 0;
}
