#include "util/DesktopViewer.h"
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

bool DesktopHasViewerFor(const QString &FileName)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false; // nothing would open it
    const QString type = QMimeDatabase().mimeTypeForFile(FileName, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted() || !query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit)
        return true; // no answer: leave it to the opening
    return !query.readAllStandardOutput().trimmed().isEmpty();
}
