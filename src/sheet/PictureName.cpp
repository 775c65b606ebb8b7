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
