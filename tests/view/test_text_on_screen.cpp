// The window's texts against the printed page: the view's image of a text and
// Ghostscript's rendering of the job the program writes for the same sheet are the
// same shape, and clearly not the shape of what a wrong job would print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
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

    void Add(const QString &text, TFPoint orig, int typ, int size)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = text;
        box->BoxTyp = btText;
        box->Orig = orig;
        box->BFont.PSFontTyp = uint16_t(typ);
        box->BFont.PSSize = uint16_t(size);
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
