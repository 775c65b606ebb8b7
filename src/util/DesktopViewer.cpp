#include "util/DesktopViewer.h"
#include "util/ConfinedProcess.h"
#include <QMimeDatabase>
#include <QStandardPaths>

bool DesktopHasViewerFor(const QString &FileName)
{
    const QString open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (open.isEmpty())
        return false; // nothing would open it
    if (mime.isEmpty())
        return true; // no way to ask: leave it to the opening
    const QString type = QMimeDatabase().mimeTypeForFile(FileName, QMimeDatabase::MatchExtension).name();
    // Confined like every other program the window starts: by its absolute path, with a
    // temporary folder of its own, a time limit, and the window's end as its own.
    TConfinedRequest request;
    request.Program = mime;
    request.Arguments = {QStringLiteral("query"), QStringLiteral("default"), type};
    request.Limits.TimeMs = 10000;
    const TConfinedResult r = RunConfined(request);
    if (r.End != TConfinedEnd::ceFinished)
        return true; // no answer: leave it to the opening
    return !r.Out.trimmed().isEmpty();
}
