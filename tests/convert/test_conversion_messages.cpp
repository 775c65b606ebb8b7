// Why a picture cannot be converted, in the program's language: German as it
// always read, English once the English translation is installed. The helper
// process speaks the language of the program that starts it.
#include "PictureFixtures.h"
#include "TestFiles.h"
#include "convert/PictureConversion.h"
#include "util/Translations.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

struct TMessageCase
{
    const char *Name;
    const char *File;       // written in the test's folder; empty: a file that is not there
    QByteArray Content;
    TPictureKind Kind;      // what the picture claims to be
    const char *German, *English;
    bool Whole = true;      // else the message begins so (a library's reason follows)
};
void PrintTo(const TMessageCase &c, std::ostream *os) { *os << c.Name; }

class ConversionMessage : public testing::TestWithParam<TMessageCase>
{
protected:
    QString Problem(const QString &FileName) const
    {
        const TPictureConversion c = ConvertedPicture(FileName, GetParam().Kind, 1, Dir.filePath(QStringLiteral("cache")));
        EXPECT_TRUE(c.EpsFile.isEmpty());
        return c.Problem;
    }
    static void ExpectText(const QString &Problem, const char *Expected, bool Whole)
    {
        const QString expected = QString::fromUtf8(Expected);
        if (Whole)
            EXPECT_EQ(Problem, expected);
        else
            EXPECT_TRUE(Problem.startsWith(expected) && Problem.endsWith(QLatin1Char(')')))
                << Problem.toStdString();
    }
    QTemporaryDir Dir;
};

TEST_P(ConversionMessage, ReadsInTheProgramsLanguage)
{
    const TMessageCase &c = GetParam();
    const QString file = Dir.filePath(QString::fromUtf8(*c.File ? c.File : "fehlt.png"));
    if (*c.File)
        WriteFile(file, c.Content);
    ExpectText(Problem(file), c.German, c.Whole);
    const auto english = std::make_unique<TTranslations>(TLanguage::English, false);
    ExpectText(Problem(file), c.English, c.Whole);
}

const TMessageCase MessageTable[] = {
    {"TextSaidToBeAPng", "bild.png", "Nur ein Text, kein Bild.\n", pkPng, "Keine Bilddatei, die sich umwandeln lässt",
     "Not a picture that can be converted"},
    {"PngCutAfterItsSignature", "kurz.png", QByteArray("\x89PNG\r\n\x1A\n\0\0", 10), pkPng, "Beschädigte PNG-Datei",
     "Damaged PNG file"},
    {"PngWithoutItsImageData", "leer.png", PngWithoutData(), pkPng, "Beschädigte PNG-Datei (", "Damaged PNG file (",
     false},
    {"MissingFile", "", "", pkSvg, "Datei nicht gefunden", "File not found"},
};

INSTANTIATE_TEST_SUITE_P(Pictures, ConversionMessage, testing::ValuesIn(MessageTable),
                         [](const testing::TestParamInfo<TMessageCase> &info) { return std::string(info.param.Name); });

} // namespace
