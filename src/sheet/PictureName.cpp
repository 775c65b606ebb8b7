/*
 * Translates between the picture names in a sheet file and absolute file names. ResolvePictureName
 * serves reading and looks on the disk; SheetPictureName serves writing and compares names alone.
 */
#include "sheet/PictureName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString ResolvePictureName(const QString &Name, const QString &SheetFile, const QString &EpsFolder)
{
    if (Name.isEmpty() || Name.startsWith(QLatin1Char('/')))
        return Name;
    QStringList folders;
    if (!SheetFile.isEmpty() && SheetFile.startsWith(QLatin1Char('/')))
        folders << QFileInfo(SheetFile).absolutePath();
    if (EpsFolder.startsWith(QLatin1Char('/')))
        folders << EpsFolder;
    if (folders.isEmpty())
        return QString();
    for (const QString &folder : folders) {
        const QString candidate = QDir::cleanPath(folder + QLatin1Char('/') + Name);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QDir::cleanPath(folders.first() + QLatin1Char('/') + Name);
}

QString SheetPictureName(const QString &File, const QString &SheetFile)
{
    if (!File.startsWith(QLatin1Char('/')) || !SheetFile.startsWith(QLatin1Char('/')))
        return File;
    // By the names alone: a folder reached through a link is not the sheet's folder.
    QString folder = QDir::cleanPath(QFileInfo(SheetFile).absolutePath());
    // With the closing slash, the folder /a/sheet does not claim files in /a/sheets. The root
    // folder has its slash already.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString clean = QDir::cleanPath(File);
    // For a sheet in /a, the file /a/b/../x.eps is cleaned to /a/x.eps and written as x.eps.
    if (clean.size() <= folder.size() || !clean.startsWith(folder))
        return File;
    return clean.mid(folder.size());
}
