// Pictures of every kind placed as an EPS file with a bounding box: the kind
// from the content, the natural size from the file, bad files refused by name.
#include "sheet/EPSBox.h"
#include "sheet/PdfPageInfo.h"
#include "sheet/PictureKind.h"
#include "sheet/PictureProbe.h"
#include "sheet/RasterHeader.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include "sheet/SvgSize.h"
#include "ImageFixtures.h"
#include "GhostscriptRun.h"

#include <QBuffer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Fails the test instead of skipping it when pdfinfo is not in the PATH. ASSERT returns from the
// function it stands in, so the macro has to be used in the test body itself, not in a helper.
#define REQUIRE_POPPLER()                                                                                       \
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())                        \
        << "pdfinfo is needed for this test: apt-get install poppler-utils"

struct TKindCase
{
    const char *Name;
    // A literal without a length ends at its first zero byte: the GIF head holds 7 bytes, while
    // the DOS EPS, TIFF and WebP heads give their length to keep their zeros.
    QByteArray Head;
    TPictureKind Kind;
};
void PrintTo(const TKindCase &c, std::ostream *os) { *os << c.Name; }

class PictureKindOf : public testing::TestWithParam<TKindCase>
{
};

TEST_P(PictureKindOf, ContentNotName)
{
    EXPECT_EQ(SniffPictureKind(GetParam().Head), GetParam().Kind);
}

// The PDF mark may come after 100 bytes of other data but not after 2000. For XML the root element
// decides: an svg inside html is no SVG. The entity value ">" in the DOCTYPE catches a scan that
// takes the first ">" for its end.
INSTANTIATE_TEST_SUITE_P(
    Heads, PictureKindOf,
    testing::Values(TKindCase{"eps", "%!PS-Adobe-3.0 EPSF-3.0\n", pkEps},
                    TKindCase{"dos_eps", QByteArray("\xC5\xD0\xD3\xC6\x1E\0\0\0", 8), pkDosEps},
                    TKindCase{"pdf", "%PDF-1.7\n%\xE2\xE3\n", pkPdf},
                    TKindCase{"pdf_after_junk", QByteArray(100, 'x') + "%PDF-1.4\n", pkPdf},
                    TKindCase{"pdf_too_late", QByteArray(2000, 'x') + "%PDF-1.4\n", pkNone},
                    TKindCase{"svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", pkSvg},
                    TKindCase{"svg_after_declaration_doctype_comment",
                              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n"
                              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY a \">\"> ]>\n"
                              "<svg width=\"1\">",
                              pkSvg},
                    TKindCase{"svg_with_prefix", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">", pkSvg},
                    TKindCase{"other_xml", "<?xml version=\"1.0\"?><html><svg/></html>", pkNone},
                    TKindCase{"png", "\x89PNG\r\n\x1A\n", pkPng},
                    TKindCase{"jpeg", "\xFF\xD8\xFF\xE0", pkJpeg},
                    TKindCase{"tiff_le", QByteArray("II*\0\x08\0\0\0", 8), pkTiff},
                    TKindCase{"tiff_be", QByteArray("MM\0*\0\0\0\x08", 8), pkTiff},
                    TKindCase{"gif", "GIF89a\x01\0\x01\0", pkGif},
                    TKindCase{"webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), pkWebp},
                    TKindCase{"text", "Hallo\n", pkNone}, TKindCase{"empty", "", pkNone}),
    [](const auto &info) { return std::string(info.param.Name); });

// PNG, JPEG, TIFF and WebP written by Qt's image plugins with a resolution of
// their own, GIF by hand: the header gives the pixels and the resolution.
TEST(RasterHeaderOf, PixelsAndResolutionOfEachKind)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *Name;
        const char *Format;
        double Dpi;       // written
        double WantDpi;   // read (0: none stored)
        TPictureKind Kind;
    };
    const Case cases[] = {{"png", "PNG", 150, 150, pkPng},
                          {"jpeg", "JPEG", 300, 300, pkJpeg}, {"tiff", "TIFF", 200, 200, pkTiff},
                          {"webp", "WEBP", 0, 0, pkWebp}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The file name has no extension, so the kind can come from the content alone.
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        // The sides differ, so that swapped width and height would show.
        QImage img = PhotoImage(123, 45);
        if (c.Dpi == 0) {
            img.setDotsPerMeterX(0);
            img.setDotsPerMeterY(0);
        }
        ASSERT_TRUE(SaveImage(img, path, c.Format, c.Dpi)) << "Qt image plugin for " << c.Format
                                                            << " missing: apt-get install qt6-image-formats-plugins";
        // Checked before the header is read, because ReadRasterHeader is told the kind.
        ASSERT_EQ(ReadPictureKind(path), c.Kind);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TRasterHeader h;
        ASSERT_TRUE(ReadRasterHeader(f, c.Kind, h));
        EXPECT_EQ(h.Width, 123);
        EXPECT_EQ(h.Height, 45);
        if (c.WantDpi > 0) {
            // The tolerance is needed because formats round the resolution: PNG stores whole
            // pixels per metre, and 150 per inch would be 5905.5. The width in points follows from
            // it, here 123 * 72 / 150 = 59.04.
            EXPECT_NEAR(h.XDpi, c.WantDpi, 0.5);
            EXPECT_NEAR(RasterWidthPt(h), 123 * 72.0 / c.WantDpi, 0.05);
        } else {
            EXPECT_DOUBLE_EQ(RasterWidthPt(h), 123.0) << "72 per inch without a stored resolution";
        }
    }
    QBuffer gif;
    // GIF stores its sizes low byte first: 40 01 is 0x0140 = 320, C8 00 is 200. The length 13 is
    // given because the data holds zero bytes.
    gif.setData(QByteArray("GIF89a\x40\x01\xC8\0\0\0\0", 13));
    gif.open(QIODevice::ReadOnly);
    TRasterHeader h;
    ASSERT_TRUE(ReadRasterHeader(gif, pkGif, h));
    EXPECT_EQ(h.Width, 320);
    EXPECT_EQ(h.Height, 200);
    EXPECT_DOUBLE_EQ(RasterWidthPt(h), 320.0) << "72 per inch without a stored resolution";
}

// A 16-bit TIFF reads its samples' depth; a grey JPEG its one component.
TEST(RasterHeaderOf, SamplesAsStored)
{
    QTemporaryDir dir;
    // RGBA64 has 16 bits per channel, so a reader that assumed 8 would fail here.
    QImage deep(40, 30, QImage::Format_RGBA64);
    deep.fill(QColor(10, 200, 30));
    ASSERT_TRUE(SaveImage(deep, dir.filePath("deep.tif"), "TIFF", 96));
    QFile f(dir.filePath("deep.tif"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRasterHeader h;
    ASSERT_TRUE(ReadRasterHeader(f, pkTiff, h));
    EXPECT_EQ(h.Bits, 16);
    EXPECT_EQ(h.Width, 40);

    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(100);
    ASSERT_TRUE(SaveImage(grey, dir.filePath("grey.jpg"), "JPEG"));
    QFile g(dir.filePath("grey.jpg"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // h still holds the values of the TIFF, so the component count has to be set anew by this
    // read.
    ASSERT_TRUE(ReadRasterHeader(g, pkJpeg, h));
    EXPECT_EQ(h.Components, 1);
}

struct TSvgCase
{
    const char *Name;
    QByteArray Root;
    double W, H; // points; 0: refused
};
void PrintTo(const TSvgCase &c, std::ostream *os) { *os << c.Name; }

class SvgSizeOf : public testing::TestWithParam<TSvgCase>
{
};

TEST_P(SvgSizeOf, RootElement)
{
    QBuffer b;
    // The row's text is pasted in as attributes of the root element, which has no content.
    b.setData("<svg xmlns=\"http://www.w3.org/2000/svg\" " + GetParam().Root + "/>");
    b.open(QIODevice::ReadOnly);
    TSvgSize s;
    const QString problem = ReadSvgSize(b, s, true);
    // A width of 0 marks a row that must be refused. The test ends there, as a refused file has no
    // size to compare.
    if (GetParam().W == 0) {
        EXPECT_FALSE(problem.isEmpty());
        return;
    }
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_NEAR(s.Width, GetParam().W, 1e-9);
    EXPECT_NEAR(s.Height, GetParam().H, 1e-9);
}

// Plain numbers and px count 96 per inch, so 200 becomes 200 * 72 / 96 = 150 points. The last two
// numbers of a viewBox are its size: "-10,-10,40,20" gives 30 × 15. If only the width is usable,
// the viewBox gives the proportion: 2in is 144, and 144 * 20 / 40 = 72. Units such as em have no
// fixed size and are refused without a viewBox.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgSizeOf,
    testing::Values(TSvgCase{"pixels_at_96_per_inch", "width=\"200\" height=\"100\"", 150, 75},
                    TSvgCase{"px_unit", "width=\"96px\" height=\"48px\"", 72, 36},
                    TSvgCase{"millimetres", "width=\"210mm\" height=\"297mm\"", 210 * 72 / 25.4, 297 * 72 / 25.4},
                    TSvgCase{"points_inches_centimetres", "width=\"72pt\" height=\"1in\"", 72, 72},
                    TSvgCase{"view_box_alone", "viewBox=\"0 0 400 300\"", 300, 225},
                    TSvgCase{"view_box_with_commas", "viewBox=\"-10,-10,40,20\"", 30, 15},
                    TSvgCase{"percent_takes_view_box", "width=\"100%\" height=\"100%\" viewBox=\"0 0 40 20\"", 30, 15},
                    TSvgCase{"width_and_view_box_aspect", "width=\"2in\" viewBox=\"0 0 40 20\"", 144, 72},
                    TSvgCase{"no_size", "", 0, 0}, TSvgCase{"zero_size", "width=\"0\" height=\"10\"", 0, 0},
                    TSvgCase{"relative_units_alone", "width=\"10em\" height=\"5em\"", 0, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

// Nothing outside the drawing is read: a reference to another file, a URL,
// a style sheet or an external entity refuses the file.
TEST(SvgSizeOf, OutsideReferencesAreRefused)
{
    // The root element is left open here; the cases add the content and the closing tag.
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "width=\"10\" height=\"10\">";
    // References starting with "#" and data: URLs stay within the file and are accepted. The last
    // case has no outside reference: it is refused for its unclosed rect.
    const struct
    {
        const char *Name;
        QByteArray Svg;
        bool Refused;
    } cases[] = {
        {"image file", head + "<image xlink:href=\"/etc/hostname\" width=\"5\" height=\"5\"/></svg>", true},
        {"url", head + "<image href=\"http://example.invalid/a.png\"/></svg>", true},
        {"fill from another file", head + "<rect fill=\"url(other.svg#g)\" width=\"5\" height=\"5\"/></svg>", true},
        {"style import", head + "<style>@import url(x.css);</style></svg>", true},
        {"xml stylesheet", "<?xml-stylesheet href=\"x.css\"?>" + head + "</svg>", true},
        {"external entity",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + head + "<text>&e;</text></svg>", true},
        {"fragment and data are inside",
         head + "<use href=\"#a\"/><rect style=\"fill:url(#g)\"/><image href=\"data:image/png;base64,AAAA\"/></svg>",
         false},
        {"damaged", head + "<rect></svg>", true},
    };
    for (const auto &c : cases) {
        QBuffer b;
        b.setData(c.Svg);
        b.open(QIODevice::ReadOnly);
        TSvgSize s;
        // An empty message means the file was accepted, hence the negation.
        EXPECT_EQ(!ReadSvgSize(b, s, true).isEmpty(), c.Refused) << c.Name;
    }
}

TEST(PdfInfoOf, LastLinesCountAndRotationTurnsTheBox)
{
    // The CropBox of page 2 measures 350 - 50 = 300 by 250 - 50 = 200, and the rotation by 90
    // swaps this to 200 × 300. The larger MediaBox must not be taken. The title contains text that
    // looks like a CropBox line of page 1; it must not count, as it does not begin its line.
    const QByteArray out = "Title:           Page    1 CropBox: 0 0 1 1\n"
                           "Pages:           3\nEncrypted:       no\n"
                           "Page    2 size:  300 x 200 pts\nPage    2 rot:   90\n"
                           "Page    2 MediaBox:      0.00     0.00   400.00   300.00\n"
                           "Page    2 CropBox:      50.00    50.00   350.00   250.00\n";
    TPdfPageInfo info;
    ASSERT_TRUE(ParsePdfInfo(out, 2, info));
    EXPECT_EQ(info.Pages, 3);
    EXPECT_EQ(info.Rotate, 90);
    EXPECT_DOUBLE_EQ(info.WidthPt(), 200.0);
    EXPECT_DOUBLE_EQ(info.HeightPt(), 300.0);
    EXPECT_FALSE(ParsePdfInfo(out, 1, info)) << "the title's text is no page line";
}

// The probe gives the box of any picture as an EPS file with a bounding box from 0 0.
TEST(PictureProbe, NaturalSizeOfEachKind)
{
    REQUIRE_POPPLER();
    QTemporaryDir dir;
    TPdfPageSpec turned;
    // The crop measures 300 × 190; turned by 90 degrees, the expected size is 190 × 300.
    turned.CropBox = "50 60 350 250";
    turned.Rotate = 90;
    TPdfPageSpec second;
    second.MediaBox = "0 0 612 792";
    // In the two-page file the second page has its own size, so reading page 1 by mistake would
    // show. The SVG in centimetres is expected at 2 * 72 / 2.54, about 56.7 points wide.
    const struct
    {
        const char *Name;
        QByteArray Data;
        int Page;
        double W, H; // points
    } cases[] = {
        {"pdf.pdf", MakePdf(), 1, 400, 300},
        {"turned and cropped.pdf", MakePdf(turned), 1, 190, 300},
        {"second page.pdf", MakePdf({TPdfPageSpec(), second}), 2, 612, 792},
        {"drawing.svg", GradientSvg(), 1, 150, 75},
        {"named .eps but svg", GradientSvg("width=\"2cm\" height=\"1cm\""), 1, 72 / 2.54 * 2, 72 / 2.54},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WritePictureFile(path, c.Data));
        // The results start with values that are wrong for all the cases, so that one the probe
        // fails to set is noticed.
        TBoxTyp typ = btDefault;
        TFPoint offs{1, 2}, size{3, 4};
        QString message;
        ASSERT_TRUE(ProbePictureFile(path, c.Page, typ, offs, size, message)) << message.toStdString();
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(typ, btBoundingBox);
        EXPECT_EQ(offs, (TFPoint{0, 0}));
        // The probe gives centimetres, while the table is in points.
        EXPECT_NEAR(size.X * PointsPerCm, c.W, 1e-6);
        EXPECT_NEAR(size.Y * PointsPerCm, c.H, 1e-6);
    }
    const QString png = dir.filePath("photo.png");
    ASSERT_TRUE(SaveImage(PhotoImage(300, 150), png, "PNG", 150));
    TBoxTyp typ = btDefault;
    TFPoint offs, size;
    QString message;
    ASSERT_TRUE(ProbePictureFile(png, 1, typ, offs, size, message));
    // 300 pixels at 150 per inch are 2 inches, or 144 points; 150 pixels are 72. The tolerance is
    // wider than above because the PNG stores a rounded resolution.
    EXPECT_NEAR(size.X * PointsPerCm, 144.0, 0.05);
    EXPECT_NEAR(size.Y * PointsPerCm, 72.0, 0.05);
}

// A PNG header of the given size, with a valid IHDR and nothing after it.
QByteArray PngHeader(quint32 w, quint32 h, char colourType)
{
    // Sixteen bytes: the 8-byte signature, the chunk length 13 and the chunk type. The fields
    // added below must make up exactly those 13 bytes: 4 + 4 for the size, 1 for the depth, 1 for
    // the colour type and 3 more.
    QByteArray b("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // PNG numbers are stored high byte first: 40000 is 0x9C40 and becomes 00 00 9C 40.
    for (quint32 v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b += char((v >> s) & 0xFF);
    // 8 bits per channel; with colour type 6, which has four channels, a pixel takes 4 bytes.
    b += '\x08';
    b += colourType;
    // Compression, filter and interlace method, all 0.
    b += QByteArray(3, '\0');
    b += QByteArray(4, '\0'); // CRC, not checked by a header reader
    return b;
}

// Each bad file is refused with a message that names the file and says why;
// the box stays as it was.
TEST(PictureProbe, BadFilesAreRefusedByNameAndReason)
{
    REQUIRE_POPPLER();
    QTemporaryDir dir;
    const QString encrypted = dir.filePath("encrypted.pdf");
    {
        // Ghostscript encrypts with a user password: no reader opens it without.
        ASSERT_TRUE(WritePictureFile(dir.filePath("plain.pdf"), MakePdf()));
        const TGsRun gs = RunGhostscript({"-sDEVICE=pdfwrite", "-sOwnerPassword=owner", "-sUserPassword=user",
                                          "-sOutputFile=" + encrypted, dir.filePath("plain.pdf")},
                                         60000);
        ASSERT_EQ(gs.ExitCode, 0) << gs.Err.toStdString();
        // The table row for this file has no data, so the loop relies on the file being there.
        ASSERT_TRUE(QFile::exists(encrypted));
    }
    // Width alone refuses wide.png: 40000 is over 30000. Both sides of huge.png are within that
    // limit, but 20000 * 20000 * 4 bytes are 1.6 GB. The literal of cut.jpg ends at its zero byte,
    // so just the first 4 bytes are written. MakePdf() makes a single page, so asking for page 2
    // goes past the end.
    const struct
    {
        const char *Name;
        QByteArray Data; // empty: the file is there already
        int Page;
        const char *Reason;
    } cases[] = {
        {"damaged.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog >> nonsense\n", 1, "Beschädigte PDF-Datei"},
        {"encrypted.pdf", QByteArray(), 1, "verschlüsselt"},
        {"past the last.pdf", MakePdf(), 2, "keine Seite 2"},
        {"outside.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><image href=\"/etc/hostname\"/></svg>",
         1, "verweist auf andere Dateien"},
        {"damaged.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><g></svg>", 1,
         "Beschädigte SVG-Datei"},
        {"cut.png", QByteArray("\x89PNG\r\n\x1A\n\0\0", 10), 1, "Beschädigte PNG-Datei"},
        {"wide.png", PngHeader(40000, 10, 2), 1, "größer als 30000 × 30000"},
        {"huge.png", PngHeader(20000, 20000, 6), 1, "größer als 1 GB"},
        {"cut.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF", 1, "Beschädigte JPEG-Datei"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        if (!c.Data.isEmpty()) {
            ASSERT_TRUE(WritePictureFile(path, c.Data));
        }
        // Preset to recognisable values: after the refusal the type and the size must still be
        // these.
        TBoxTyp typ = btDefault;
        TFPoint offs{1, 2}, size{3, 4};
        QString message;
        EXPECT_FALSE(ProbePictureFile(path, c.Page, typ, offs, size, message));
        EXPECT_TRUE(message.contains(QFileInfo(path).fileName())) << message.toStdString();
        // The reasons contain umlauts, so they are decoded as UTF-8 before the comparison.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.Reason))) << message.toStdString();
        EXPECT_EQ(typ, btDefault);
        EXPECT_EQ(size, (TFPoint{3, 4}));
    }
}

// The page of a PDF box is kept by the sheet file; a first page writes no key,
// so that sheets of single pages stay as they were.
TEST(SheetFilePage, KeptOnlyWhereNotTheFirst)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("blatt.mzb");
    TSheet sheet;
    // One page that needs a key and one that does not, saved in the same sheet.
    for (int page : {1, 3}) {
        auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
        box->PSBoxName = dir.filePath(QStringLiteral("p%1.pdf").arg(page));
        box->BoxTyp = btBoundingBox;
        box->Page = page;
        // Copied before the call: the order in which arguments are evaluated is not fixed, so box
        // could already be empty when its name was read there.
        const QString name = box->PSBoxName;
        sheet.EPSList.Add(name, std::move(box));
    }
    TSheetFileContext context;
    QString error;
    ASSERT_TRUE(SaveSheet(file, sheet, context, error));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Two boxes but one key: the count shows that page 1 was left out, and the next line that the
    // key belongs to page 3.
    EXPECT_EQ(text.count("Page="), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("Page=3"));

    // A fresh sheet, so the pages can come from the file alone. The box without a key must read as
    // page 1.
    TSheet loaded;
    LoadSheet(file, loaded, context, nullptr);
    ASSERT_EQ(loaded.EPSList.Count(), 2);
    EXPECT_EQ(loaded.EPSList.Boxes(0)->Page, 1);
    EXPECT_EQ(loaded.EPSList.Boxes(1)->Page, 3);
}

} // namespace
