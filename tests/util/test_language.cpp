/*
 * Checks the choice between German and English in three steps. LocaleLanguage decides from four
 * locale strings, ChooseLanguage sets the command line above the stored setting and that above the
 * locale, and EnvironmentLanguage applies the first rule to the real environment variables. The
 * first two are driven by tables and touch no global state; the last changes the process
 * environment and puts it back.
 */
#include "util/Language.h"
#include <gtest/gtest.h>

namespace {

struct TLocaleCase
{
    const char *Name;
    // An empty string stands for a variable that is not set.
    const char *LcAll, *LcMessages, *Lang, *Language;
    TLanguage Wanted;
};

void PrintTo(const TLocaleCase &c, std::ostream *os) { *os << c.Name; }

class LocaleRule : public ::testing::TestWithParam<TLocaleCase>
{
};

TEST_P(LocaleRule, ChoosesTheLanguage)
{
    const TLocaleCase &c = GetParam();
    EXPECT_EQ(LocaleLanguage(QString::fromLatin1(c.LcAll), QString::fromLatin1(c.LcMessages),
                             QString::fromLatin1(c.Lang), QString::fromLatin1(c.Language)),
              c.Wanted);
}

constexpr TLanguage De = TLanguage::German;
constexpr TLanguage En = TLanguage::English;

// LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE overrides the result by its first entry,
// but only if that locale is set and is not C: with LANG=C.UTF-8 and LANGUAGE=de the answer is
// English. An empty first entry, as in :en, leaves the decision to the locale.
const TLocaleCase LocaleTable[] = {
    {"NothingSet", "", "", "", "", En},
    {"GermanLang", "", "", "de_DE.UTF-8", "", De},
    {"AustrianLang", "", "", "de_AT.UTF-8", "", De},
    {"BareDe", "", "", "de", "", De},
    {"EnglishLang", "", "", "en_US.UTF-8", "", En},
    {"FrenchLangIsEnglish", "", "", "fr_FR.UTF-8", "", En},
    {"CLang", "", "", "C", "", En},
    {"CUtf8Lang", "", "", "C.UTF-8", "", En},
    {"PosixLang", "", "", "POSIX", "", En},
    {"LcMessagesOverLang", "", "de_DE.UTF-8", "en_US.UTF-8", "", De},
    {"LcAllOverLcMessages", "en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "", En},
    {"LcAllCOverGermanLang", "C.UTF-8", "", "de_DE.UTF-8", "", En},
    {"LanguageOverLocale", "", "", "en_US.UTF-8", "de", De},
    {"LanguageFirstEntryDecides", "", "", "de_DE.UTF-8", "en:de", En},
    {"LanguageGermanFirst", "", "", "en_US.UTF-8", "de_CH:en", De},
    {"LanguageIgnoredUnderC", "", "", "C.UTF-8", "de", En},
    {"LanguageIgnoredUnderLcAllC", "C", "", "de_DE.UTF-8", "de", En},
    {"LanguageIgnoredWithoutLocale", "", "", "", "de", En},
    {"EmptyFirstEntryTakesLocale", "", "", "de_DE.UTF-8", ":en", De},
};

INSTANTIATE_TEST_SUITE_P(Locales, LocaleRule, ::testing::ValuesIn(LocaleTable),
                         [](const ::testing::TestParamInfo<TLocaleCase> &info) { return std::string(info.param.Name); });

struct TChoiceCase
{
    const char *Name;
    const char *CommandLine, *Setting;
    TLanguage Locale, Wanted;
};

void PrintTo(const TChoiceCase &c, std::ostream *os) { *os << c.Name; }

class LanguageChoice : public ::testing::TestWithParam<TChoiceCase>
{
};

TEST_P(LanguageChoice, CommandLineOverSettingOverLocale)
{
    const TChoiceCase &c = GetParam();
    EXPECT_EQ(ChooseLanguage(QString::fromLatin1(c.CommandLine), QString::fromLatin1(c.Setting), c.Locale), c.Wanted);
}

// Only a known language code decides; auto and the unknown fr both pass the choice on to the
// locale.
const TChoiceCase ChoiceTable[] = {
    {"LocaleAlone", "", "", De, De},
    {"SettingOverLocale", "", "en", De, En},
    {"AutomaticSettingTakesLocale", "", "auto", En, En},
    {"CommandLineOverSetting", "de", "en", En, De},
    {"CommandLineOverLocale", "en", "", De, En},
    {"UnknownSettingTakesLocale", "", "fr", De, De},
};

INSTANTIATE_TEST_SUITE_P(Choices, LanguageChoice, ::testing::ValuesIn(ChoiceTable),
                         [](const ::testing::TestParamInfo<TChoiceCase> &info) { return std::string(info.param.Name); });

// The environment read as the table's rule reads its arguments.
TEST(EnvironmentLanguage, FollowsTheVariables)
{
    // The order must match names below, since the values are restored by index.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"), qgetenv("LANGUAGE")};
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "de:en");
    EXPECT_EQ(EnvironmentLanguage(), TLanguage::German);
    // LANGUAGE still begins with de, but a C locale in LC_ALL switches it off.
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_EQ(EnvironmentLanguage(), TLanguage::English);
    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    for (int i = 0; i < 4; ++i) {
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing, so both states are restored as they were.
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

} // namespace
