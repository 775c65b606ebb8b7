// montavo-picture: writes a picture (SVG or raster image) as an EPS file.
// Started by the print path and the view as a confined process of its own:
// the parsers it links read untrusted files.
#include "picconv/RasterEps.h"
#include "picconv/SvgEps.h"
#include "sheet/PictureKind.h"
#include "util/Language.h"
#include "util/Translations.h"

#include <QCoreApplication>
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

QString Usage()
{
    return QCoreApplication::translate("montavo-picture", "Aufruf: montavo-picture [--lang de|en] eps BILD EPS-DATEI");
}

} // namespace

int main(int argc, char **argv)
{
    // No window system is needed: the image plugins and fonts run offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    // The caller's language, so that the reason reads like its other messages;
    // without one the source texts. The translation is read only for a failure.
    TLanguage language = TLanguage::German;
    int first = 1;
    const bool chosen = argc > 2 && QByteArray(argv[1]) == "--lang";
    if (chosen && ParseLanguage(QString::fromLatin1(argv[2]), language))
        first = 3;
    const TTranslations translations(language, false);
    if ((chosen && first == 1) || argc - first != 3 || QByteArray(argv[first]) != "eps")
        return Fail(Usage());
    const QString in = QString::fromLocal8Bit(argv[first + 1]), out = QString::fromLocal8Bit(argv[first + 2]);
    const TPictureKind kind = ReadPictureKind(in);
    QString problem;
    if (kind == pkSvg)
        problem = WriteSvgEps(in, out);
    else if (IsRasterKind(kind))
        problem = WriteRasterEps(in, kind, out);
    else
        problem = QCoreApplication::translate("montavo-picture", "Keine Bilddatei, die sich umwandeln lässt");
    if (!problem.isEmpty()) {
        QFile::remove(out);
        return Fail(problem);
    }
    return 0;
}
