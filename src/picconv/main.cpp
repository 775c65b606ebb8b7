// montavo-picture: writes a picture (SVG or raster image) as an EPS file.
// Started by the print path and the view as a confined process of its own:
// the parsers it links read untrusted files.
#include "picconv/RasterEps.h"
#include "picconv/SvgEps.h"
#include "sheet/PictureKind.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

namespace {

// The one line the caller shows the user, marked so that no library's chatter is taken for it.
int Fail(const QString &message)
{
    const QByteArray text = (QStringLiteral("montavo-picture: ") + message + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // No window system is needed: the image plugins and fonts run offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    if (argc != 4 || QByteArray(argv[1]) != "eps")
        return Fail(QStringLiteral("Aufruf: montavo-picture eps BILD EPS-DATEI"));
    const QString in = QString::fromLocal8Bit(argv[2]), out = QString::fromLocal8Bit(argv[3]);
    const TPictureKind kind = ReadPictureKind(in);
    QString problem;
    if (kind == pkSvg)
        problem = WriteSvgEps(in, out);
    else if (IsRasterKind(kind))
        problem = WriteRasterEps(in, kind, out);
    else
        problem = QStringLiteral("Keine Bilddatei, die sich umwandeln lässt");
    if (!problem.isEmpty()) {
        QFile::remove(out);
        return Fail(problem);
    }
    return 0;
}
