// The translators of each language as the programs install them: the program's
// English built in, Qt's own texts in the same language, nothing left once they go.
#include "util/Translations.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }
QString LanguageMenu() { return QCoreApplication::translate("TMosaForm", "Spr&ache"); }

TEST(Translators, EnglishSpeaksTheProgramsEnglish)
{
    {
        const TTranslations english(TLanguage::English);
        EXPECT_EQ(LanguageMenu(), QStringLiteral("&Language"));
        EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
    }
    EXPECT_EQ(LanguageMenu(), QStringLiteral("Spr&ache")) << "the translators stay installed";
}

TEST(Translators, GermanKeepsTheSourceAndTranslatesQt)
{
    const TTranslations german(TLanguage::German);
    EXPECT_EQ(LanguageMenu(), QStringLiteral("Spr&ache"));
    EXPECT_EQ(QtCancel(), QStringLiteral("Abbrechen")) << "Qt's German (qt6-translations-l10n) was not found";
}

} // namespace
