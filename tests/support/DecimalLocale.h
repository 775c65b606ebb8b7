#pragma once
// Number fields and dialogs checked under a decimal point and a decimal comma: a test
// derives from DecimalLocaleTest and writes its expected texts with a point, which
// Dec() turns into what the locale shows.
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

struct TDecimalLocale
{
    const char *Name;
    QLocale::Language Language;
    QLocale::Territory Territory;
};

inline const TDecimalLocale DecimalLocales[] = {
    {"Point", QLocale::C, QLocale::AnyTerritory},
    {"Comma", QLocale::German, QLocale::Germany},
};

class DecimalLocaleTest : public ::testing::TestWithParam<TDecimalLocale>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam().Language, GetParam().Territory)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The text as the locale shows it: each '.' between digits its decimal separator
    // (a range's ".." stays).
    static QString Dec(const char *PointText)
    {
        QString T = QString::fromUtf8(PointText);
        static const QRegularExpression point(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
        T.replace(point, QLocale().decimalPoint());
        return T;
    }
};

inline std::string DecimalLocaleName(const ::testing::TestParamInfo<TDecimalLocale> &Info)
{
    return Info.param.Name;
}

#define INSTANTIATE_DECIMAL_LOCALES(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, ::testing::ValuesIn(DecimalLocales), DecimalLocaleName)
