// The window's texts against the printed page: the view's image of a text and
// Ghostscript's rendering of the job the program writes for the same sheet are the
// same shape, and clearly not the shape of what a wrong job would print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QGridLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "view/SheetView.h"

namespace {

constexpr double Pt = 28.35; // points per centimetre

struct TextSheet
{
    TSheet Sheet;
    QWidget Host;
    TSheetView *View = nullptr;
    QTemporaryDir Dir;

    // A small user sheet in a large window: text at about 60 pixels per centimetre.
    TextSheet()
    {
        Sheet.QuerFormat = false;
        Sheet.UserSize = TFPoint{12.0, 8.0};
        Sheet.SetPaperFormat(piUser);
        Sheet.InitSheetGeometry(Sheet.PapSize);
        auto *grid = new QGridLayout(&Host);
        grid->setContentsMargins(0, 0, 0, 0);
        auto *vert = new QScrollBar(Qt::Vertical, &Host);
        auto *horz = new QScrollBar(Qt::Horizontal, &Host);
        vert->hide();
        horz->hide();
        View = new TSheetView(Sheet, horz, vert, &Host);
        grid->addWidget(View, 0, 0);
        Host.resize(800, 560);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void Add(const QString &text, TFPoint orig, int typ, int size, double angle = 0.0)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = text;
        box->BoxTyp = btText;
        box->Orig = orig;
        box->BFont.PSFontTyp = uint16_t(typ);
        box->BFont.PSSize = uint16_t(size);
        box->BFont.PSAngle = angle;
        Sheet.EPSList.Add(text, std::move(box));
    }

    double PixelsPerCm()
    {
        QPoint a, b;
        View->SheetToScreen(a, 0.0, 0.0);
        View->SheetToScreen(b, 10.0, 0.0);
        return (b.x() - a.x()) / 10.0;
    }

    // The window's pixels of the sheet rectangle (cm, y upwards).
    QImage Shown(const QRectF &cm)
    {
        View->GrafikFeldPaint();
        QPoint a, b;
        View->SheetToScreen(a, cm.left(), cm.bottom());
        View->SheetToScreen(b, cm.right(), cm.top());
        return View->Image().copy(QRect(a, b).normalized()).convertToFormat(QImage::Format_Grayscale8);
    }

    // The printed page's pixels of the same rectangle, at the window's scale.
    QImage Printed(const QRectF &cm)
    {
        const QString job = Dir.filePath(QStringLiteral("job.ps"));
        TJobSettings settings;
        settings.ArbPfad = Dir.path();
        EXPECT_TRUE(PrintSheetJob(job, Sheet, settings, {}).Complete());
        const double ppc = PixelsPerCm();
        const QImage page(PrintedPagePng(job, Sheet.PapSize.X * Pt, Sheet.PapSize.Y * Pt, ppc * 2.54, Dir));
        EXPECT_FALSE(page.isNull());
        const double h = Sheet.PapSize.Y;
        return page.copy(QRect(QPoint(int(cm.left() * ppc), int((h - cm.bottom()) * ppc)),
                               QPoint(int(cm.right() * ppc), int((h - cm.top()) * ppc)))
                             .normalized())
            .convertToFormat(QImage::Format_Grayscale8);
    }
};

// The dark pixels (without the window's single grid dots), cut to their own box
// and brought to a common grid: the shape of a text, independent of small shifts
// and of the renderer's scale.
struct TShape
{
    QImage Grid; // the ink scaled to the common grid
    QRect Ink;   // where the ink lies in the image
};

TShape Shape(const QImage &grey, QSize grid = QSize(96, 32))
{
    auto dark = [&grey](int x, int y) {
        return x >= 0 && y >= 0 && x < grey.width() && y < grey.height() && qGray(grey.pixel(x, y)) < 128;
    };
    QImage mask(grey.size(), QImage::Format_Grayscale8);
    mask.fill(255);
    QRect ink;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            if (!dark(x, y))
                continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    around += (dx || dy) && dark(x + dx, y + dy);
            if (around >= 2) {
                mask.setPixel(x, y, qRgb(0, 0, 0));
                ink |= QRect(x, y, 1, 1);
            }
        }
    if (ink.isEmpty())
        return TShape{};
    return TShape{mask.copy(ink).scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), ink};
}

// Share of the grid where one shape has ink and the other has none.
double Mismatch(const TShape &sa, const TShape &sb)
{
    const QImage &a = sa.Grid, &b = sb.Grid;
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return 1.0;
    int differ = 0, inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool da = qGray(a.pixel(x, y)) < 128, db = qGray(b.pixel(x, y)) < 128;
            differ += da != db;
            inked += da || db;
        }
    return inked ? double(differ) / inked : 1.0;
}

struct ShapeCase
{
    const char *Name;
    QString Text;
    int Typ;
    // What a job that got it wrong would print instead: the text in that font,
    // as a text box or as the footnote, which prints its markers.
    QString WrongText;
    int WrongTyp;
    bool WrongAsFootnote;
};

void PrintTo(const ShapeCase &c, std::ostream *out) { *out << c.Name; }

class ScreenAndPaper : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(ScreenAndPaper, TextHasThePrintedShape)
{
    const ShapeCase &c = GetParam();
    const QRectF area(0.5, 1.0, 8.0, 4.0); // the text and room around it
    TextSheet right;
    right.Add(c.Text, {1.0, 2.5}, c.Typ, 48);
    const TShape shown = Shape(right.Shown(area));
    const TShape printed = Shape(right.Printed(area));

    TextSheet wrong;
    if (c.WrongAsFootnote) {
        wrong.Sheet.PrintFoot = true;
        wrong.Sheet.FootBox.PSBoxName = c.WrongText;
        wrong.Sheet.FootBox.Orig = TFPoint{1.0, 2.5};
        wrong.Sheet.FootBox.BFont.PSFontTyp = uint16_t(c.WrongTyp);
        wrong.Sheet.FootBox.BFont.PSSize = 48;
    } else {
        wrong.Add(c.WrongText, {1.0, 2.5}, c.WrongTyp, 48);
    }
    const TShape misprinted = Shape(wrong.Printed(area));

    const double good = Mismatch(shown, printed), bad = Mismatch(shown, misprinted);
    EXPECT_LT(good, 0.35) << "against the wrong print: " << bad;
    EXPECT_GT(bad, good + 0.3);
    // And in the same place, to a millimetre: as wide, and as high on the sheet,
    // whatever the screen font's ascent.
    const double mm = right.PixelsPerCm() / 10.0;
    EXPECT_NEAR(shown.Ink.left(), printed.Ink.left(), mm);
    EXPECT_NEAR(shown.Ink.right(), printed.Ink.right(), mm);
    EXPECT_NEAR(shown.Ink.top(), printed.Ink.top(), mm);
    EXPECT_NEAR(shown.Ink.bottom(), printed.Ink.bottom(), mm);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScreenAndPaper,
    ::testing::Values(ShapeCase{"SymbolShowsGreek", QStringLiteral("abg"), 3, QStringLiteral("abg"), 0, false},
                      ShapeCase{"RaisedPiece", QStringLiteral("m^2_"), 1, QStringLiteral("m^2_"), 1, true},
                      ShapeCase{"LoweredPiece", QStringLiteral("H_2^O"), 1, QStringLiteral("H2O"), 1, false}),
    [](const ::testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.Name); });

struct TTurnCase
{
    const char *Name;
    int Typ;
    double Angle;
};

void PrintTo(const TTurnCase &c, std::ostream *out) { *out << c.Name; }

class TurnedText : public ::testing::TestWithParam<TTurnCase>
{
};

QString PdfText(const QString &job, const QTemporaryDir &dir)
{
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    RunGhostscript({QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOutputFile=") + pdf, job});
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ADD_FAILURE() << "pdftotext is needed: apt-get install poppler-utils";
        return QString();
    }
    return ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
}

// Where the ink of a text begins and ends along its baseline, and how far it reaches
// across it, in pixels of the image (y down).
struct TExtent
{
    double From = 1e9, To = -1e9, Low = 1e9, High = -1e9;
};

// Dark, with dark neighbours: the window's single grid dots are no ink.
bool Inked(const QImage &grey, int x, int y)
{
    auto dark = [&grey](int x, int y) {
        return x >= 0 && y >= 0 && x < grey.width() && y < grey.height() && qGray(grey.pixel(x, y)) < 128;
    };
    if (!dark(x, y))
        return false;
    int around = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            around += (dx || dy) && dark(x + dx, y + dy);
    return around >= 2;
}

TExtent InkExtent(const QImage &grey, double angle)
{
    const double rad = angle * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    TExtent e;
    const TShape shape = Shape(grey);
    for (int y = shape.Ink.top(); y <= shape.Ink.bottom(); ++y)
        for (int x = shape.Ink.left(); x <= shape.Ink.right(); ++x) {
            if (!Inked(grey, x, y))
                continue;
            const double along = x * c - y * s, across = x * s + y * c;
            e.From = std::min(e.From, along);
            e.To = std::max(e.To, along);
            e.Low = std::min(e.Low, across);
            e.High = std::max(e.High, across);
        }
    return e;
}

// A turned text reaches on the screen where it reaches on paper: its ends within a
// point, its glyphs across the baseline within a millimetre (the screen's font is a
// metric twin of the printer's, not the same drawing).
TEST_P(TurnedText, EndsWhereThePrintedTextEnds)
{
    const TTurnCase &c = GetParam();
    const QRectF area(0.3, 0.3, 11.4, 7.4);
    TextSheet sheet;
    // Low enough that Courier, the widest, stays on the paper standing up.
    sheet.Add(QStringLiteral("Turm 42"), {6.0, 3.5}, c.Typ, 28, c.Angle);
    const TExtent shown = InkExtent(sheet.Shown(area), c.Angle);
    const TExtent printed = InkExtent(sheet.Printed(area), c.Angle);
    ASSERT_LT(shown.From, shown.To);
    ASSERT_LT(printed.From, printed.To);
    // A point, and the pixel each side rounds to.
    const double pt = sheet.PixelsPerCm() / Pt + 1.0, mm = sheet.PixelsPerCm() / 10.0;
    EXPECT_NEAR(shown.From, printed.From, pt);
    EXPECT_NEAR(shown.To, printed.To, pt);
    EXPECT_NEAR(shown.Low, printed.Low, mm);
    EXPECT_NEAR(shown.High, printed.High, mm);
    // Turned, it is still text: Symbol's letters come out Greek.
    if (c.Typ != 3) {
        const QString text = PdfText(sheet.Dir.filePath(QStringLiteral("job.ps")), sheet.Dir);
        EXPECT_TRUE(text.contains(QStringLiteral("Turm")) && text.contains(QStringLiteral("42"))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, TurnedText,
    ::testing::Values(TTurnCase{"TimesThirty", 0, 30}, TTurnCase{"TimesNinety", 0, 90},
                      TTurnCase{"TimesUpsideDown", 0, 180}, TTurnCase{"HelveticaThirty", 1, 30},
                      TTurnCase{"HelveticaNinety", 1, 90}, TTurnCase{"HelveticaUpsideDown", 1, 180},
                      TTurnCase{"CourierThirty", 2, 30}, TTurnCase{"CourierNinety", 2, 90},
                      TTurnCase{"CourierUpsideDown", 2, 180},
                      TTurnCase{"SymbolThirty", 3, 30},
                      TTurnCase{"SymbolNinety", 3, 90}, TTurnCase{"SymbolUpsideDown", 3, 180}),
    [](const ::testing::TestParamInfo<TTurnCase> &info) { return std::string(info.param.Name); });

// A size of 0 is shown as it prints, at 1 point, not at some size of the screen's.
TEST(ScreenAndPaper, SizeZeroIsShownAtOnePoint)
{
    const QRectF area(0.5, 1.0, 8.0, 4.0);
    TextSheet zero, one;
    zero.Add(QStringLiteral("Messung"), {1.0, 2.5}, 1, 0);
    one.Add(QStringLiteral("Messung"), {1.0, 2.5}, 1, 1);
    const QImage z = zero.Shown(area), o = one.Shown(area);
    EXPECT_EQ(z, o);
    TextSheet none;
    EXPECT_NE(o, none.Shown(area)); // the one point text does show
}

} // namespace
