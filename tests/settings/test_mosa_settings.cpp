// The settings file read into the program settings and the sheet, without a window.
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "util/IniFile.h"
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Numbers are read with a decimal point whatever the machine's locale. The default locale
        // belongs to the whole process, which is why TearDown sets it back.
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    QString iniPath() const { return dir.filePath(QStringLiteral("montavo.ini")); }
    void writeIni(const QByteArray &text) const
    {
        // Opening for writing empties the file, so a test can write several settings in turn; f
        // closes at the end of the function, and the text is on disk before a TIniFile reads it.
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

struct PrinterCase
{
    const char *name;
    const char *ini;
    int port, mode;
};

// GoogleTest finds this by the argument's type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const PrinterCase &c, std::ostream *os) { *os << c.name; }

class PrinterSetting : public SettingsFile, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrinterSetting, ZeroMeansPortThreeAndFileDefault)
{
    writeIni(GetParam().ini);
    TIniFile ini(iniPath());
    TMosaSettings cfg;
    TSheet sheet;
    LoadMosaSettings(ini, "/docs/", cfg, sheet);
    EXPECT_EQ(cfg.PrtNr, GetParam().port);
    EXPECT_EQ(cfg.PrintMode, GetParam().mode);
}

// Printer=0 gives port 3 and turns the mode to 1, unless PrintMode is in the file: a stored 0
// stays 0. A missing Printer also gives port 3 but leaves the mode at 0, so no key and a zero are
// different cases.
INSTANTIATE_TEST_SUITE_P(Cases, PrinterSetting,
                         ::testing::Values(PrinterCase{"ZeroMeansFile", "[Config]\nPrinter=0\n", 3, 1},
                                           PrinterCase{"ZeroWithPrinterMode", "[Config]\nPrinter=0\nPrintMode=0\n", 3, 0},
                                           PrinterCase{"PortFour", "[Config]\nPrinter=4\n", 4, 0},
                                           PrinterCase{"NoSettings", "", 3, 0}),
                         [](const ::testing::TestParamInfo<PrinterCase> &info) {
                             return std::string(info.param.name);
                         });

struct FootCase
{
    const char *name;
    const char *text;
    double x, y;
};

void PrintTo(const FootCase &c, std::ostream *os) { *os << c.name; }

class FootPosition : public ::testing::TestWithParam<FootCase> {};

TEST_P(FootPosition, FieldsFallBackOneByOne)
{
    QLocale::setDefault(QLocale::c());
    // Neither a default nor an expected value is -1, so a field the parser leaves unset shows up.
    double x = -1, y = -1;
    ParseFootPosition(QString::fromUtf8(GetParam().text), x, y);
    EXPECT_DOUBLE_EQ(x, GetParam().x);
    EXPECT_DOUBLE_EQ(y, GetParam().y);
}

// A field that is missing or no number takes its own default, 2.0 from the left and 0.5 from the
// bottom: abc|1 gives 2.0 and 1.0. A decimal comma is read too, 2,50 as 2.5.
INSTANTIATE_TEST_SUITE_P(Cases, FootPosition,
                         ::testing::Values(FootCase{"Empty", "", 2.0, 0.5}, FootCase{"OnlyLeft", "3", 3.0, 0.5},
                                           FootCase{"BadLeft", "abc|1", 2.0, 1.0}, FootCase{"DecimalCommas", "2,50|0,75", 2.5, 0.75},
                                           FootCase{"BadBottom", "4.5|x", 4.5, 0.5}),
                         [](const ::testing::TestParamInfo<FootCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsFile, BadSettingsFileGivesDefaultsOrTolerantValues)
{
    // Garbage bytes, a value that does not convert, a decimal comma under a point locale.
    writeIni(QByteArray("\xff\xfe\x00garbage\x01\x02\n[Config]\nPrinter=zwei\nPaperHeight=12,5\nPaperWidth=x\n"
                        "Landscape=vielleicht\n[Form\nLeft=5\n", 93));
    TIniFile ini(iniPath());
    TMosaSettings cfg;
    TSheet sheet;
    LoadMosaSettings(ini, "/docs/", cfg, sheet);
    EXPECT_EQ(cfg.PrtNr, 3);
    EXPECT_DOUBLE_EQ(sheet.UserSize.Y, 12.5);
    EXPECT_DOUBLE_EQ(sheet.UserSize.X, 21.0);
    EXPECT_TRUE(sheet.QuerFormat);
    EXPECT_EQ(cfg.ArbPfad, "/docs/");
    EXPECT_EQ(cfg.FormPos, QRect(0, 0, 667, 503));
}

} // namespace

namespace {

// Numbers the settings file cannot hold take their defaults, as unreadable ones do.
TEST_F(SettingsFile, DamagedPaperAndWindowValuesTakeTheirDefaults)
{
    // Each of these paper numbers must end as A4. The lengths beside them are infinite, too large
    // for a double or not a number; 20000 is a plain number and is still refused, so the foot
    // position has a range as well.
    for (const char *paper : {"9", "-1", "6", "2147483647"}) {
        writeIni(QByteArray("[Config]\nPaperSize=") + paper
                 + "\nPaperHeight=inf\nPaperWidth=-1e400\nFootPosition=nan|20000\n");
        TIniFile ini(iniPath());
        TMosaSettings cfg;
        TSheet sheet;
        LoadMosaSettings(ini, "/docs/", cfg, sheet);
        EXPECT_EQ(sheet.PaperFormat, piA4) << paper;
        EXPECT_EQ(sheet.UserSize, (TFPoint{21.0, 29.6})) << paper;
        EXPECT_EQ(sheet.FootPosX, 2.0) << paper;
        EXPECT_EQ(sheet.FootPosY, 0.5) << paper;
    }
    // Left + Width would overflow an int here, and the height is negative; the window takes its
    // default rectangle as a whole.
    writeIni("[Form]\nLeft=2147483647\nTop=-2147483648\nWidth=2147483647\nHeight=-5\n");
    TIniFile ini(iniPath());
    TMosaSettings cfg;
    TSheet sheet;
    LoadMosaSettings(ini, "/docs/", cfg, sheet);
    EXPECT_EQ(cfg.FormPos, QRect(0, 0, 667, 503));
}

} // namespace

namespace {

// The tile choices of the print dialog come back at the next start; values the job
// would refuse take their defaults.
TEST_F(SettingsFile, TileChoicesAreKeptAndDamagedOnesTakeTheirDefaults)
{
    {
        TIniFile ini(iniPath());
        TMosaSettings cfg;
        TSheet sheet;
        cfg.Tiles.On = true;
        cfg.Tiles.Paper = QStringLiteral("30x40");
        cfg.Tiles.Orientation = toLandscape;
        // Differs from the default of 1.0, as the paper and the orientation differ from theirs, so
        // a value lost on the way would be noticed.
        cfg.Tiles.Overlap = 1.25;
        SaveMosaSettings(ini, cfg, sheet);
        ASSERT_TRUE(ini.UpdateFile());
    }
    {
        TIniFile ini(iniPath());
        TMosaSettings cfg;
        TSheet sheet;
        LoadMosaSettings(ini, "/docs/", cfg, sheet);
        EXPECT_TRUE(cfg.Tiles.On);
        EXPECT_EQ(cfg.Tiles.Paper, QStringLiteral("30x40"));
        EXPECT_EQ(cfg.Tiles.Orientation, toLandscape);
        EXPECT_DOUBLE_EQ(cfg.Tiles.Overlap, 1.25);
    }
    // One bad value does not cost the others: Tiles=1 stays on while paper, orientation and
    // overlap each fall back.
    writeIni("[Mosaik]\nTiles=1\nTilePaper=A9\nTileOrientation=7\nTileOverlap=50\n");
    TIniFile ini(iniPath());
    TMosaSettings cfg;
    TSheet sheet;
    LoadMosaSettings(ini, "/docs/", cfg, sheet);
    EXPECT_TRUE(cfg.Tiles.On);
    EXPECT_EQ(cfg.Tiles.Paper, QStringLiteral("A4"));
    EXPECT_EQ(cfg.Tiles.Orientation, toAuto);
    EXPECT_DOUBLE_EQ(cfg.Tiles.Overlap, 1.0);
}

TEST_F(SettingsFile, LanguageIsKeptAndAnUnknownOneIsTheLocales)
{
    // The empty code is a stored choice too and comes back empty, the same answer an unknown fr
    // gets below.
    for (const char *code : {"en", "de", ""}) {
        {
            TIniFile ini(iniPath());
            TMosaSettings cfg;
            TSheet sheet;
            cfg.Language = QString::fromLatin1(code);
            SaveMosaSettings(ini, cfg, sheet);
            ASSERT_TRUE(ini.UpdateFile());
        }
        const TIniFile ini(iniPath());
        EXPECT_EQ(StoredLanguage(ini), QString::fromLatin1(code));
    }
    writeIni("[Mosaik]\nLanguage=fr\n");
    EXPECT_EQ(StoredLanguage(TIniFile(iniPath())), QString());
}

} // namespace
