// The texts of a job as Ghostscript prints them: every character as typed, Symbol
// in its own glyphs, raised and lowered pieces where the screen puts them, and no
// size that stops the job.
#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "GhostscriptRun.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>


namespace {

constexpr double Pt = 28.35; // points per centimetre

struct TPrintedSheet
{
    TSheet Sheet;
    QTemporaryDir Dir;
    QString Job;

    TPrintedSheet()
    {
        Sheet.QuerFormat = false;
        Sheet.SetPaperFormat(piA4);
        Sheet.InitSheetGeometry(Sheet.PapSize);
    }

    double Width() const { return Sheet.PapSize.X * Pt; }
    double Height() const { return Sheet.PapSize.Y * Pt; }

    // A text box as the window makes one: its size measured in the screen font.
    TEPSBox &AddText(const QString &text, TFPoint orig, int typ, int style, int size)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = text;
        box->BoxTyp = btText;
        box->Orig = orig;
        box->BFont.PSFontTyp = uint16_t(typ);
        box->BFont.PSStyle = uint16_t(style);
        box->BFont.PSSize = uint16_t(size);
        TPlot plot;
        box->Size = PlotTextMeasure(plot)(box->PSBoxName, box->BFont);
        const int i = Sheet.EPSList.Add(text, std::move(box));
        return *Sheet.EPSList.Boxes(i);
    }

    QString Print()
    {
        Job = Dir.filePath(QStringLiteral("job.ps"));
        TJobSettings settings;
        settings.ArbPfad = Dir.path();
        QStringList messages;
        const TJobResult r = PrintSheetJob(Job, Sheet, settings, [&](const QString &m) { messages << m; });
        EXPECT_TRUE(r.Complete()) << messages.join('\n').toStdString();
        return Job;
    }

    std::vector<TGsGlyph> Glyphs() { return PrintedGlyphs(Print(), Width(), Height()); }
};

// Every character Windows-1252 holds that a font can show: the printable ASCII
// (without the markers), the typographic marks of 128..159 and the upper Latin-1
// half (without the no-break space and the soft hyphen, which print as their plain
// twins).
QString EveryPrintableCharacter()
{
    QString s;
    for (char16_t u = 0x21; u < 0x7F; ++u)
        if (u != u'^' && u != u'_')
            s += QChar(u);
    s += QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    for (char16_t u = 0xA1; u <= 0xFF; ++u)
        if (u != 0xAD)
            s += QChar(u);
    return s;
}

struct CharsCase
{
    const char *Name;
    QString Text;
    int Typ, Style;
};

void PrintTo(const CharsCase &c, std::ostream *out) { *out << c.Name; }

class PrintedCharacters : public ::testing::TestWithParam<CharsCase>
{
};

TEST_P(PrintedCharacters, AreTheTypedOnes)
{
    const CharsCase &c = GetParam();
    TPrintedSheet p;
    p.AddText(c.Text, {1.0, 20.0}, c.Typ, c.Style, 12);
    const std::vector<TGsGlyph> glyphs = p.Glyphs();
    // txtwrite leaves out the spaces between words.
    QString typed = c.Text;
    typed.remove(QLatin1Char(' '));
    QString printed = GlyphText(glyphs);
    printed.remove(QLatin1Char(' '));
    EXPECT_EQ(printed, typed);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, PrintedCharacters,
    ::testing::Values(CharsCase{"QuotesDashesPerMille", QStringLiteral("€ „Zitat“ – 5‰ ‚so‘ »so« a-b"), 1, 0},
                      CharsCase{"EveryCharacterInTimes", EveryPrintableCharacter(), 0, 0},
                      CharsCase{"EveryCharacterInHelveticaBold", EveryPrintableCharacter(), 1, 2},
                      CharsCase{"EveryCharacterInCourierOblique", EveryPrintableCharacter(), 2, 1},
                      CharsCase{"StraightQuotesAndHyphen", QStringLiteral("Peter's `Bild' 3-4"), 0, 3}),
    [](const ::testing::TestParamInfo<CharsCase> &info) { return std::string(info.param.Name); });

TEST(PrintedSymbol, KeepsItsOwnGlyphsAndLeavesTheOtherFontsReEncoded)
{
    TPrintedSheet p;
    p.AddText(QStringLiteral("abg"), {1.0, 20.0}, 3, 0, 14);
    p.AddText(QStringLiteral("–a-b"), {1.0, 18.0}, 1, 0, 14);
    p.AddText(QStringLiteral("pG"), {1.0, 16.0}, 3, 3, 14);
    EXPECT_EQ(GlyphText(p.Glyphs()), QStringLiteral("αβγ–a-bπΓ"));
}

struct MarkupCase
{
    const char *Name;
    QString Text;
    std::vector<int> Levels; // of each printed character
    std::vector<int> Gaps;   // piece gaps before each printed character
};

void PrintTo(const MarkupCase &c, std::ostream *out) { *out << c.Name; }

class PrintedMarkup : public ::testing::TestWithParam<MarkupCase>
{
};

// Each piece stands where the screen draws it: raised or lowered by 0.36 of the
// size, after the previous piece and the screen's gap of 0.02 cm per piece. The
// printed text is as wide as the window draws it (the measured width plus those
// gaps), and its ink stays inside that width.
TEST_P(PrintedMarkup, PiecesStandWhereTheScreenDrawsThem)
{
    const MarkupCase &c = GetParam();
    const int size = 18;
    const TFPoint orig{3.0, 20.0};
    TPrintedSheet p;
    const TEPSBox &box = p.AddText(c.Text, orig, 1, 0, size);
    const std::vector<TGsGlyph> glyphs = p.Glyphs();

    QString plain = c.Text;
    plain.remove(QLatin1Char('^')).remove(QLatin1Char('_'));
    ASSERT_EQ(GlyphText(glyphs), plain);
    ASSERT_EQ(glyphs.size(), c.Levels.size());
    double x = orig.X * Pt;
    int gaps = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        gaps += c.Gaps[i];
        x += c.Gaps[i] * 0.02 * Pt;
        EXPECT_NEAR(glyphs[i].X0, x, 0.15) << i;
        EXPECT_NEAR(glyphs[i].Y, orig.Y * Pt + c.Levels[i] * 0.36 * size, 0.15) << i;
        EXPECT_DOUBLE_EQ(glyphs[i].Size, size) << i;
        x = glyphs[i].X1;
    }
    const double width = box.Size.X + gaps * 0.02; // as the window draws it
    EXPECT_NEAR((glyphs.back().X1 - glyphs.front().X0) / Pt, width, 0.02);

    const TGsInk ink = PrintedInk(p.Job, p.Width(), p.Height());
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.X0 / Pt, box.Orig.X - 0.05);
    EXPECT_LE(ink.X1 / Pt, box.Orig.X + width + 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintedMarkup,
    ::testing::Values(MarkupCase{"Square", QStringLiteral("m^2_"), {0, 1}, {0, 1}},
                      MarkupCase{"Water", QStringLiteral("H_2^O"), {0, -1, 0}, {0, 1, 1}},
                      MarkupCase{"StepsAddUp", QStringLiteral("e^x^y"), {0, 1, 2}, {0, 1, 1}},
                      MarkupCase{"EmptyPiecesAdvanceToo", QStringLiteral("a^^b__c"), {0, 2, 0}, {0, 2, 2}}),
    [](const ::testing::TestParamInfo<MarkupCase> &info) { return std::string(info.param.Name); });

// The footnote is a file name and is drawn without markup: so it prints.
TEST(PrintedMarkup, FootnotePrintsItsMarkersOnOneBaseline)
{
    TPrintedSheet p;
    p.Sheet.PrintFoot = true;
    p.Sheet.FootBox.PSBoxName = QStringLiteral("/daten/blatt_1^neu.mzb");
    const std::vector<TGsGlyph> glyphs = p.Glyphs();
    EXPECT_EQ(GlyphText(glyphs), QStringLiteral("/daten/blatt_1^neu.mzb"));
    for (const TGsGlyph &g : glyphs)
        EXPECT_NEAR(g.Y, p.Sheet.FootBox.Orig.Y * Pt, 0.15) << g.C.toStdString();
}

struct TinyCase
{
    const char *Name;
    double PaperSize;  // square user sheet, cm
    bool TinyFootnote; // the footnote is the tiny text, else a text box of size 0
};

void PrintTo(const TinyCase &c, std::ostream *out) { *out << c.Name; }

class TinyText : public ::testing::TestWithParam<TinyCase>
{
};

// A size of 0 would stop Ghostscript at the text: it prints at 1 point, and the
// rest of the job after it prints too.
TEST_P(TinyText, PrintsAtOnePointAndTheJobGoesOn)
{
    const TinyCase &c = GetParam();
    TPrintedSheet p;
    p.Sheet.PaperFormat = piUser;
    p.Sheet.PapSize = TFPoint{c.PaperSize, c.PaperSize};
    p.Sheet.InitSheetGeometry(p.Sheet.PapSize);
    if (c.TinyFootnote) {
        ASSERT_EQ(p.Sheet.FootBox.BFont.PSSize, 0);
        p.Sheet.PrintFoot = true;
        p.Sheet.FootBox.Orig = TFPoint{0.1, 0.1};
        p.Sheet.FootBox.PSBoxName = QStringLiteral("klein");
    } else {
        p.AddText(QStringLiteral("klein"), {0.1, 0.1}, 0, 0, 0);
    }
    p.AddText(QStringLiteral("danach"), {0.1, 0.5}, 1, 0, 6);
    const std::vector<TGsGlyph> glyphs = p.Glyphs();
    const QString printed = GlyphText(glyphs);
    EXPECT_TRUE(printed.contains(QStringLiteral("klein"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("danach"))) << printed.toStdString();
    for (const TGsGlyph &g : glyphs)
        EXPECT_GE(g.Size, 1.0) << g.C.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TinyText,
    ::testing::Values(TinyCase{"TextOfSizeZero", 5.0, false}, TinyCase{"FootnoteOfATinySheet", 1.2, true}),
    [](const ::testing::TestParamInfo<TinyCase> &info) { return std::string(info.param.Name); });

} // namespace
