/*
 * Checks the mapping of characters to windows-1252 bytes from two sides. A table names characters
 * with their byte, or -1 for none, and wants Cp1252Byte and FitsCp1252 to agree on it. A loop then
 * runs the other way, letting Qt decode the bytes and asking for the same byte back, and a last
 * test covers whole strings.
 */
#include "util/Cp1252.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TCharCase
{
    const char *Name;
    char16_t Char;
    int Byte; // -1: the code page has no such character
};

void PrintTo(const TCharCase &c, std::ostream *os) { *os << c.Name; }

class Cp1252Chars : public ::testing::TestWithParam<TCharCase>
{
};

TEST_P(Cp1252Chars, HaveTheirByteOrNone)
{
    const TCharCase &c = GetParam();
    EXPECT_EQ(Cp1252Byte(QChar(c.Char)), c.Byte);
    // A character fits exactly when it has a byte; byte 0 counts as one, hence >= and not >.
    EXPECT_EQ(FitsCp1252(QChar(c.Char)), c.Byte >= 0);
}

const TCharCase CharTable[] = {
    {"Letter", u'A', 0x41},
    {"Hyphen", u'-', 0x2D},
    {"Umlaut", u'ä', 0xE4},
    {"SharpS", u'ß', 0xDF},
    {"NoBreakSpace", 0x00A0, 0xA0},
    {"YDiaeresisSmall", 0x00FF, 0xFF},
    {"Euro", 0x20AC, 0x80},
    {"QuoteBase", 0x201E, 0x84},
    {"Ellipsis", 0x2026, 0x85},
    {"PerMille", 0x2030, 0x89},
    {"EnDash", 0x2013, 0x96},
    {"QuoteRight", 0x201C, 0x93},
    {"TradeMark", 0x2122, 0x99},
    {"YDiaeresisCapital", 0x0178, 0x9F},
    // The C1 controls are not the code page's characters, also where it leaves
    // a position unassigned.
    {"UnassignedPosition81", 0x0081, -1},
    {"UnassignedPosition9D", 0x009D, -1},
    {"ControlWhereEuroSits", 0x0080, -1},
    {"Arrow", 0x2192, -1},
    {"Alpha", 0x03B1, -1},
    {"CyrillicA", 0x0410, -1},
    {"ZCaronSmallNeighbour", 0x017F, -1},
    {"HighSurrogate", 0xD83D, -1},
};

INSTANTIATE_TEST_SUITE_P(Cp1252, Cp1252Chars, ::testing::ValuesIn(CharTable),
                         [](const ::testing::TestParamInfo<TCharCase> &info) { return std::string(info.param.Name); });

TEST(Cp1252, EveryAssignedByteComesBackFromItsCharacter)
{
    QStringDecoder decode("windows-1252");
    ASSERT_TRUE(decode.isValid());
    int assigned = 0;
    for (int b = 0; b < 256; ++b) {
        // These five positions are unassigned, which leaves 256 - 5 = 251 bytes, the count checked
        // after the loop.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const char byte = char(b);
        // The length is given, so b = 0 is decoded as a character too and not taken for the end of
        // a string.
        const QString s = decode(QByteArray(&byte, 1));
        ASSERT_EQ(s.size(), 1) << b;
        EXPECT_EQ(Cp1252Byte(s.at(0)), b) << b;
        ++assigned;
    }
    EXPECT_EQ(assigned, 251);
}

TEST(Cp1252, StringsKeepOnlyWhatTheCodePageHolds)
{
    struct Case
    {
        QString In;
        bool Fits;
        QString Kept;
    };
    // What has no byte is dropped without a substitute: the arrow in a→b goes and ab is left.
    const Case cases[] = {
        {"", true, ""},
        {QString::fromUtf8("€ „Zitat“ – 5‰"), true, QString::fromUtf8("€ „Zitat“ – 5‰")},
        {QString::fromUtf8("a→b"), false, "ab"},
        {QString::fromUtf8("αβγ"), false, ""},
        // A character beyond 16 bits goes whole, both halves of its pair.
        {QString::fromUtf8("x😀y"), false, "xy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.In.toStdString());
        EXPECT_EQ(FitsCp1252(c.In), c.Fits);
        EXPECT_EQ(Cp1252Only(c.In), c.Kept);
    }
}

} // namespace
