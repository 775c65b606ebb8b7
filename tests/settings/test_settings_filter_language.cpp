// The standard picture filter's names follow the program's language, while the
// settings file keeps the German standard: a change of language changes them too.
// A filter of the user's own stays as written.
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "util/IniFile.h"
#include "util/Translations.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

const char *const GermanStandard
    = "Bilder|*.eps;*.pdf;*.svg;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif;*.webp|EPS-Dateien|*.eps|alle|*.*";
const char *const EnglishStandard
    = "Pictures|*.eps;*.pdf;*.svg;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif;*.webp|EPS files|*.eps|All files|*.*";

struct TFilterCase
{
    const char *Name;
    bool English;
    const char *Stored; // the file's "Filter", null: no key
    const char *Shown;  // what the dialogs get
};

void PrintTo(const TFilterCase &c, std::ostream *os) { *os << c.Name; }

class FilterLanguage : public ::testing::TestWithParam<TFilterCase>
{
};

TEST_P(FilterLanguage, StandardNamesInTheProgramsLanguageTheFileKeepsWhatItHad)
{
    const TFilterCase &c = GetParam();
    const auto english = c.English ? std::make_unique<TTranslations>(TLanguage::English, false) : nullptr;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TIniFile ini(dir.filePath(QStringLiteral("montavo.ini")));
    if (c.Stored)
        ini.WriteString(QStringLiteral("Config"), QStringLiteral("Filter"), QString::fromUtf8(c.Stored));
    TMosaSettings cfg;
    TSheet sheet;
    LoadMosaSettings(ini, QStringLiteral("/docs/"), cfg, sheet);
    EXPECT_EQ(cfg.EpsFilter, QString::fromUtf8(c.Shown));
    SaveMosaSettings(ini, cfg, sheet);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Config"), QStringLiteral("Filter"), QString()),
              QString::fromUtf8(c.Stored ? c.Stored : GermanStandard));
}

const TFilterCase FilterCases[] = {
    {"GermanStandard", false, nullptr, GermanStandard},
    {"EnglishStandard", true, nullptr, EnglishStandard},
    {"EnglishOverTheStoredStandard", true, GermanStandard, EnglishStandard},
    {"OwnFilterInEnglish", true, "Bilder|*.eps;*.ps", "Bilder|*.eps;*.ps"},
    {"OwnFilterInGerman", false, "Plots|*.eps", "Plots|*.eps"},
};

INSTANTIATE_TEST_SUITE_P(Filters, FilterLanguage, ::testing::ValuesIn(FilterCases),
                         [](const ::testing::TestParamInfo<TFilterCase> &info) { return std::string(info.param.Name); });

} // namespace
