// What the sheet view tells about a picture it cannot show, in the program's
// language: German as it always read, English once the English translation is
// installed, down to the reason the converter process gives.
#include "EpsFixtures.h"
#include "PictureFixtures.h"
#include "preview/EpsRender.h"
#include "preview/PreviewService.h"
#include "util/Translations.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

const TEpsBBox Box100{0, 0, 100, 100};

// The message of the file's picture once the service has given up on it.
QString FailedPicture(const QTemporaryDir &Dir, const QString &FileName)
{
    TPreviewService service;
    service.SetCacheFolder(QString());
    service.SetConversionFolder(Dir.filePath(QStringLiteral("conversions")));
    service.BeginPass();
    TPreviewService::TPicture p = service.Picture(FileName, Box100, QSize(50, 50));
    service.EndPass();
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.Idle(); }, 120000));
    p = service.Picture(FileName, Box100, QSize(50, 50));
    EXPECT_EQ(p.State, TPreviewService::psFailed);
    return p.Message;
}

struct TShownCase
{
    const char *Name;
    std::function<QString(const QTemporaryDir &)> Message;
    const char *German, *English;
    // Rows that leave this out are compared in full; only the damaged PNG row sets false, its text
    // ending at the opening bracket.
    bool Whole = true; // else the message begins so (a library's reason follows)
};
void PrintTo(const TShownCase &c, std::ostream *os) { *os << c.Name; }

class PreviewMessage : public testing::TestWithParam<TShownCase>
{
protected:
    // Message is run anew on each call, so the text is made under the language installed at that
    // moment. A row's function therefore runs twice in the same Dir and has to bear finding its
    // own files there.
    void Expect(const char *Expected) const
    {
        const QString message = GetParam().Message(Dir);
        const QString expected = QString::fromUtf8(Expected);
        if (GetParam().Whole)
            EXPECT_EQ(message, expected);
        else
            EXPECT_TRUE(message.startsWith(expected)) << message.toStdString();
    }
    QTemporaryDir Dir;
};

TEST_P(PreviewMessage, ReadsInTheProgramsLanguage)
{
    REQUIRE_GHOSTSCRIPT();
    Expect(GetParam().German);
    // Installed only after the German check, and held in a variable so that it lives through the
    // English one.
    const auto english = std::make_unique<TTranslations>(TLanguage::English, false);
    Expect(GetParam().English);
}

const TShownCase ShownTable[] = {
    {"EmptyBoundingBox",
     [](const QTemporaryDir &dir) {
         TRenderRequest r;
         r.FileName = dir.filePath(QStringLiteral("bild.eps"));
         WriteBytes(r.FileName, SquareEps(0, 0, 100, 100, Qt::red));
         // Left and right are both 10, so the width is 0 while the height is 40. The file itself
         // holds a proper 100 by 100 square; the box in the request alone is empty.
         r.BBox = TEpsBBox{10, 10, 10, 50};
         r.Pixels = QSize(20, 20);
         return RenderEps(r).Message;
     },
     "Leere Bounding Box", "Empty bounding box"},
    {"RenderOfAFileThatWent",
     [](const QTemporaryDir &dir) {
         TRenderRequest r;
         // The file is never written, so the render meets a name with nothing behind it.
         r.FileName = dir.filePath(QStringLiteral("fort.eps"));
         r.BBox = Box100;
         r.Pixels = QSize(20, 20);
         return RenderEps(r).Message;
     },
     "Datei nicht gefunden", "File not found"},
    {"PictureOfAMissingFile",
     [](const QTemporaryDir &dir) { return FailedPicture(dir, dir.filePath(QStringLiteral("fehlt.eps"))); },
     "EPS-Datei nicht gefunden", "EPS file not found"},
    {"PngWithoutItsImageData",
     [](const QTemporaryDir &dir) {
         const QString png = dir.filePath(QStringLiteral("leer.png"));
         WriteBytes(png, PngWithoutData());
         return FailedPicture(dir, png);
     },
     "Beschädigte PNG-Datei (", "Damaged PNG file (", false},
    {"GhostscriptMissing",
     [](const QTemporaryDir &dir) {
         const QString eps = dir.filePath(QStringLiteral("bild.eps"));
         WriteBytes(eps, SquareEps(0, 0, 100, 100, Qt::red));
         TPreviewService service;
         service.SetProgram(dir.filePath(QStringLiteral("kein-gs")));
         // The spy has to exist before the pass, and nothing is waited for after it: the signal
         // must come while the pass runs. Without one, the empty result matches neither text and
         // the test fails, instead of first() reading an empty list.
         QSignalSpy missing(&service, &TPreviewService::ghostscriptMissing);
         service.BeginPass();
         service.Picture(eps, Box100, QSize(50, 50));
         service.EndPass();
         return missing.isEmpty() ? QString() : missing.first().first().toString();
     },
     "EPS-Bilder brauchen Ghostscript (gs), es wurde nicht gefunden",
     "EPS pictures need Ghostscript (gs), which was not found"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, PreviewMessage, testing::ValuesIn(ShownTable),
                         [](const testing::TestParamInfo<TShownCase> &info) { return std::string(info.param.Name); });

} // namespace
