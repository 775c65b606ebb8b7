#include "util/PathUtils.h"

#include "KartavoVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QChar Delim('/');

// Index of the dot that starts the extension of the last path element, or -1.
int ExtDot(const QString &Name)
{
    for (int i = Name.size() - 1; i >= 0; --i) {
        if (Name.at(i) == QChar('.'))
            return i;
        if (Name.at(i) == Delim)
            return -1;
    }
    return -1;
}

QString WithoutTrailingDelimiter(const QString &Path)
{
    QString P = Path;
    while (P.size() > 1 && P.endsWith(Delim))
        P.chop(1);
    return P;
}

bool CopyTree(const QString &Source, const QString &Target)
{
    const QFileInfo Info(Source);
    if (!Info.isDir() || Info.isSymLink())
        return QFile::copy(Source, Target);
    if (QFileInfo::exists(Target) || !QDir().mkdir(Target))
        return false;
    const QStringList Entries =
        QDir(Source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &E : Entries)
        if (!CopyTree(Source + Delim + E, Target + Delim + E))
            return false;
    return true;
}

// QFile::moveToTrash cannot set up the home trash when the data folder is missing and then
// moves the item into the current folder, reporting success. Create the folder first and
// undo any move that did not end in an absolute trash path.
bool MoveToTrash(const QString &Path)
{
    const QString Data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!Data.isEmpty())
        QDir().mkpath(Data);
    QString InTrash;
    if (!QFile::moveToTrash(Path, &InTrash))
        return false;
    if (QDir::isAbsolutePath(InTrash))
        return true;
    QDir().rename(InTrash, Path);
    return false;
}

} // namespace

QString GetExt(const QString &Name)
{
    const int P = ExtDot(Name);
    return P < 0 ? QString() : Name.mid(P + 1);
}

QString DelExt(const QString &Name)
{
    const int P = ExtDot(Name);
    return P < 0 ? Name : Name.left(P);
}

QString NewExt(const QString &Name, const QString &Ext)
{
    if (Name.isEmpty())
        return QString();
    const QString Base = DelExt(Name);
    const QString E = Ext.startsWith(QChar('.')) ? Ext.mid(1) : Ext;
    return E.isEmpty() ? Base : Base + QChar('.') + E;
}

QString MakeFileName(const QString &Dir, const QString &Name, const QString &DefExt)
{
    const QString E = DefExt.startsWith(QChar('.')) ? DefExt.mid(1) : DefExt;
    QString N = Name;
    // A dot anywhere, even in a folder part, keeps the name as it is.
    if (!N.contains(QChar('.')) && !E.isEmpty())
        N += QChar('.') + E;
    if (N.startsWith(Delim) || Dir.isEmpty())
        return N;
    return Dir.endsWith(Delim) ? Dir + N : Dir + Delim + N;
}

QString JoinNameSuffix(const QString &Name, const QString &Suffix, const QString &Ext)
{
    QString E = Ext;
    if (!E.isEmpty() && !E.startsWith(QChar('.')))
        E.prepend(QChar('.'));
    return DelExt(Name) + Suffix + E;
}

QString AddNameSuffix(const QString &Name, const QString &Suffix)
{
    return JoinNameSuffix(Name, Suffix, GetExt(Name));
}

QString ShortenPath(const QString &Path, int MaxLen)
{
    const int L = Path.size();
    if (L < MaxLen)
        return Path;
    const QString Dots = QStringLiteral("...");
    const int Tail = std::max(MaxLen - 3, 0);
    const int D = L >= 2 ? Path.lastIndexOf(Delim, L - 2) : -1;
    if (D >= 0) {
        // Keep the longest leading part that still fits.
        for (int P = Path.lastIndexOf(Delim, D - 1); P >= 0; P = P > 0 ? Path.lastIndexOf(Delim, P - 1) : -1) {
            if ((P + 1) + 3 + (L - D) <= MaxLen)
                return Path.left(P + 1) + Dots + Path.mid(D);
        }
    }
    return Dots + Path.right(Tail);
}

bool IsRealDirEntry(const QString &Name)
{
    return Name != QLatin1String(".") && Name != QLatin1String("..");
}

bool ReadFileVersionInfo(const QString &FileName, TFileVersionInfo &Info)
{
    Info = TFileVersionInfo();
    if (FileName.isEmpty() || !QCoreApplication::instance())
        return false;
    const QString Own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString Asked = QFileInfo(FileName).canonicalFilePath();
    if (Asked.isEmpty() || Asked != Own)
        return false;
    // Only the program's own executable carries the version built into it.
    Info.Description = QStringLiteral(KARTAVO_DESCRIPTION);
    Info.Version = QStringLiteral(KARTAVO_VERSION);
    return true;
}

QString VersionCaption(const QString &FileName, const QString &Title, const QString &DefaultVersion)
{
    TFileVersionInfo Info;
    if (ReadFileVersionInfo(FileName, Info)) {
        const QString Name = Info.Description.isEmpty() ? Title : Info.Description;
        return QCoreApplication::translate("PathUtils", "%1 (Vers. %2)").arg(Name, DelExt(Info.Version));
    }
    return QCoreApplication::translate("PathUtils", "%1 (Vers. %2)").arg(Title, DefaultVersion);
}

namespace {

// The user's own folders are only proposed where they exist: a desktop without
// a desktop folder has none. (The program's settings and cache folders are made
// when they are first written, so they are given whether they exist or not.)
QString ExistingFolder(const QString &Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isDir() ? Path : QString();
}

} // namespace

QString GetKnownFolder(int CSIDL)
{
    QString P;
    switch (CSIDL) {
    case csidlDesktop:
        P = ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        break;
    case csidlPersonal:
        P = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (P.isEmpty() || !QFileInfo(P).isDir())
            P = QDir::homePath();
        break;
    case csidlAppData:
        P = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    case csidlMyPictures:
        P = ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        break;
    case csidlProfile:
        P = QDir::homePath();
        break;
    default:
        break;
    }
    return WithoutTrailingDelimiter(P);
}

bool ReadShellLink(const QString &LinkFile, QString &Target, QString &Arguments, QString &WorkingFolder,
                   QString &Description, bool &RunAs)
{
    Target.clear();
    Arguments.clear();
    WorkingFolder.clear();
    Description.clear();
    RunAs = false;
    if (LinkFile.isEmpty())
        return false;
    const QFileInfo Info(WithoutTrailingDelimiter(LinkFile));
    if (!Info.isSymLink())
        return false;
    Target = Info.symLinkTarget();
    return !Target.isEmpty();
}

bool ReadShellLink(const QString &LinkFile, QString &Target)
{
    QString Arguments, WorkingFolder, Description;
    bool RunAs = false;
    return ReadShellLink(LinkFile, Target, Arguments, WorkingFolder, Description, RunAs);
}

int ShellItemOperation(QObject *Owner, const QString &Source, const QString &Target, unsigned Flags,
                       int Operation)
{
    Q_UNUSED(Owner);
    const QString Src = WithoutTrailingDelimiter(Source);
    // An empty name would mean the current folder; the root is never touched.
    if (Src.isEmpty() || Src == QString(Delim))
        return seBadArgument;
    const QFileInfo Info(Src);
    if (!Info.exists() && !Info.isSymLink())
        return seNotFound;
    if (Operation == soDelete) {
        if (Flags & foAllowUndo)
            return MoveToTrash(Src) ? seOK : seFailed;
        if (Info.isDir() && !Info.isSymLink())
            return QDir(Src).removeRecursively() ? seOK : seFailed;
        return QFile::remove(Src) ? seOK : seFailed;
    }
    const QString Dst = WithoutTrailingDelimiter(Target);
    if (Dst.isEmpty() || Dst == QString(Delim))
        return seBadArgument;
    if (QFileInfo::exists(Dst))
        return seFailed;
    if (Operation == soCopy)
        return CopyTree(Src, Dst) ? seOK : seFailed;
    return QDir().rename(Src, Dst) ? seOK : seFailed;
}

// No operation here shows a user interface or follows connected elements: NoErrorUI
// has nothing to switch off, the caller hears of a failure by the result.
int RecycleFolder(QObject *Owner, const QString &Folder, bool AllowUndo, bool /*NoErrorUI*/)
{
    unsigned Flags = foNoConfirmation;
    if (AllowUndo)
        Flags |= foAllowUndo;
    if (Folder.isEmpty())
        return seBadArgument;
    const QString F = Folder.endsWith(Delim) ? Folder : Folder + Delim;
    return ShellItemOperation(Owner, F, QString(), Flags, soDelete);
}
