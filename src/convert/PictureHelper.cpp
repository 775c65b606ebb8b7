/*
 * Looks for the picture converter in fixed places, the first runnable file winning, and supplies
 * the language code that goes on its command line.
 */
#include "convert/PictureHelper.h"
#include "util/Language.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool Runnable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString PictureHelperProgram()
{
    const QString name = QStringLiteral("montavo-picture");
    // applicationDirPath needs an application object; without one the search begins at the build
    // path.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        if (Runnable(beside))
            return beside;
    }
    const QString built = QStringLiteral(KARTAVO_PICTURE_HELPER);
    if (Runnable(built))
        return built;
    return QStandardPaths::findExecutable(name);
}

QString HelperLanguageCode() { return LanguageCode(MessageLanguage()); }
