// Pictures of every kind in the job: Ghostscript's rendering of the job at the
// box against the reference renderer of each kind, the JPEG's own bytes, the
// conversion cache, and bad files left out with their message.
#include "GhostscriptRun.h"
#include "ImageFixtures.h"
#include "convert/PictureConversion.h"
#include "psout/PdfOutput.h"
#include "psout/PsJob.h"
#include "sheet/PictureProbe.h"
#include "sheet/Sheet.h"
#include "ImageCompare.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utime.h>

namespace {

// Prints pictures of several kinds through the sheet's job and checks what comes out. MakePicture
// writes a sample file, PrintPictures probes it, boxes it at OrigPt and prints the job, and the
// rendered page is cut at the box and compared with what Reference draws of the same file. Other
// tests read the job's bytes, call the conversion cache directly, or look at the inks, the
// messages and the PDF output. Files, jobs and caches lie in each test's own temporary directory,
// which must outlive the paths handed around.
constexpr int Dpi = 144;
// 144 / 72 = 2, so OrigPt lies 200 pixels from the left and 300 from the bottom of a rendered
// page.
constexpr double Px = Dpi / 72.0; // pixels per point

// The box's lower left on the sheet, on whole pixels.
const TFPoint OrigPt{100, 150};

// Use it only directly in a test body: ASSERT_FALSE returns from the function it stands in. Both
// arguments must be string literals, as they are pasted into QStringLiteral and the message. A
// missing program fails the test; it does not skip it.
#define REQUIRE_PROGRAM(name, package)                                                                         \
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty())                             \
        << name " is needed for this test: apt-get install " package

QImage ToImage(const TGsPage &page)
{
    QImage img(page.Width, page.Height, QImage::Format_RGB888);
    // Copied row by row because QImage pads its lines to a multiple of 4 bytes and the page's data
    // has no padding: at a width of 101 a row is 303 bytes in the page and 304 in the image.
    for (int y = 0; y < page.Height; ++y)
        memcpy(img.scanLine(y), page.Rgb.constData() + qsizetype(y) * page.Width * 3, size_t(page.Width) * 3);
    return img;
}

// Selects the branch in Reference, and so the program or library the job is measured against.
enum TKind { kPdf, kSvg, kRaster };

// Name serves three ends: MakePicture picks the content by it, it is the file's name with the
// suffix, and the test's name is derived from it.
struct TPictureCase
{
    const char *Name;
    TKind Kind;
    double Tolerance; // mean channel difference allowed
};
void PrintTo(const TPictureCase &c, std::ostream *os) { *os << c.Name; }

// Writes the case's file into dir and returns its path.
QString MakePicture(const QTemporaryDir &dir, const std::string &name)
{
    const QString path = dir.filePath(QString::fromStdString(name));
    // A name that matches no branch writes nothing, yet its path is still returned; a new case
    // therefore needs its branch here as well as its entry in the list of cases.
    if (name == "text_and_lines.pdf") {
        EXPECT_TRUE(WritePictureFile(path, MakePdf()));
    } else if (name == "turned_and_cropped.pdf") {
        TPdfPageSpec p;
        // The crop box is 320 x 230 pt, and the quarter turn makes it 230 x 320 as shown. With
        // unequal sides and an origin off zero, a missed turn or crop changes the size or the
        // place of the ink.
        p.CropBox = "40 30 360 260";
        p.Rotate = 90;
        EXPECT_TRUE(WritePictureFile(path, MakePdf(p)));
    } else if (name == "gradient_and_text.svg") {
        EXPECT_TRUE(WritePictureFile(path, GradientSvg()));
    } else if (name == "photo.jpg") {
        EXPECT_TRUE(SaveImage(PhotoImage(160, 100), path, "JPEG", 72, 90));
    } else if (name == "alpha.png") {
        EXPECT_TRUE(SaveImage(AlphaImage(120, 80), path, "PNG", 72));
    } else if (name == "deep.tif") {
        // 16 bits a channel. The factors keep the ramps within quint16: 99 * 655 = 64845 and 59 *
        // 1092 = 64428, both below 65535, so no value wraps.
        QImage deep(100, 60, QImage::Format_RGBA64);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 655), quint16(y * 1092), 40000));
        EXPECT_TRUE(SaveImage(deep, path, "TIFF", 72));
    }
    return path;
}

// What the kind's own renderer draws of the file at Dpi, over white.
QImage Reference(const QString &path, TKind kind, QSize pixels)
{
    QTemporaryDir dir;
    if (kind == kPdf) {
        // pdftoppm takes the media box unless told otherwise, hence -cropbox. Smoothing is off to
        // keep edges hard, and -singlefile keeps the page number out of the name, so that the
        // result is ref.png.
        ToolOutput(QStringLiteral("pdftoppm"), {"-r", QString::number(Dpi), "-cropbox", "-aa", "no", "-aaVector", "no", "-singlefile",
                                         "-png", path, dir.filePath("ref")});
        return QImage(dir.filePath("ref.png")).convertToFormat(QImage::Format_RGB32);
    }
    if (kind == kSvg) {
        // The zoom is 144 / 96 = 1.5, as an SVG's own pixel is 1/96 inch; this brings the drawing
        // to Dpi.
        ToolOutput(QStringLiteral("rsvg-convert"), {"-z", QString::number(Dpi / 96.0), "-b", "white", "-o",
                                             dir.filePath("ref.png"), path});
        return QImage(dir.filePath("ref.png")).convertToFormat(QImage::Format_RGB32);
    }
    QImageReader reader(path);
    // Only raster images use the pixels argument. They are brought to the box's size without
    // smoothing, so the caller's comparison of sizes says something only for PDF and SVG, whose
    // renderers find their size themselves.
    return OverWhite(reader.read().convertToFormat(QImage::Format_ARGB32)).scaled(pixels, Qt::IgnoreAspectRatio,
                                                                                   Qt::FastTransformation);
}

// File lies in the directory given to PrintPictures and is gone once that directory is destroyed.
struct TJob
{
    QString File;
    TJobResult Result;
    QStringList Messages;
};

// All pictures get the same origin, so several would lie on top of each other. If sizes is given,
// each box's probed size is appended in cm, in the order of the pictures.
TJob PrintPictures(const QTemporaryDir &dir, const QStringList &pictures, QVector<TFPoint> *sizes = nullptr)
{
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    for (const QString &path : pictures) {
        auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
        box->PSBoxName = path;
        QString message;
        // Probing fills in the box's type, offset and size, so it has to come before the size is
        // reported and the box is handed over.
        EXPECT_TRUE(ProbePictureFile(path, 1, box->BoxTyp, box->Offs, box->Size, message)) << message.toStdString();
        box->Orig = {OrigPt.X / PointsPerCm, OrigPt.Y / PointsPerCm};
        if (sizes)
            sizes->append(box->Size);
        // The list takes the box over; box is null after this, which is why its size is read
        // first.
        sheet.EPSList.Add(path, std::move(box));
    }
    TJob job;
    job.File = dir.filePath("job.ps");
    TJobSettings settings;
    // A cache of the test's own: no conversion left by another run can stand in for one that fails
    // here.
    settings.ConversionFolder = dir.filePath("cache");
    job.Result = PrintSheetJob(job.File, sheet, settings, [&](const QString &m) { job.Messages << m; });
    return job;
}

class PictureInTheJob : public testing::TestWithParam<TPictureCase>
{
};

// Placement within half a point (a pixel here), pixels close to the reference.
TEST_P(PictureInTheJob, DrawsAtTheBoxAsItsReferenceRenderer)
{
    REQUIRE_PROGRAM("pdftoppm", "poppler-utils");
    REQUIRE_PROGRAM("rsvg-convert", "librsvg2-bin");
    QTemporaryDir dir;
    const QString path = MakePicture(dir, GetParam().Name);
    QVector<TFPoint> sizes;
    const TJob job = PrintPictures(dir, {path}, &sizes);
    ASSERT_TRUE(job.Result.Complete()) << job.Messages.join('\n').toStdString();

    const QList<TGsPage> pages = RenderPages(job.File, Dpi);
    ASSERT_EQ(pages.size(), 1);
    const QImage page = ToImage(pages.first());
    const double wPt = sizes.first().X * PointsPerCm, hPt = sizes.first().Y * PointsPerCm;
    // The image counts rows from the top, the sheet from the bottom, so the box's top row is the
    // page height less the box's upper edge. With a height of 100 pt that edge is (150 + 100) * 2
    // = 500 pixels above the bottom.
    const QRect box(qRound(OrigPt.X * Px), page.height() - qRound((OrigPt.Y + hPt) * Px), qRound(wPt * Px),
                    qRound(hPt * Px));
    const QImage printed = page.copy(box).convertToFormat(QImage::Format_RGB32);
    const QImage reference = Reference(path, GetParam().Kind, box.size());
    ASSERT_FALSE(reference.isNull());
    // One pixel of slack, since the renderer and qRound may round a broken size differently.
    EXPECT_LE(std::abs(reference.width() - box.width()), 1);
    EXPECT_LE(std::abs(reference.height() - box.height()), 1);

    const QRect inkJob = Ink(printed), inkRef = Ink(reference);
    // Without ink in the reference a blank print would match it, and the test would prove nothing.
    ASSERT_FALSE(inkRef.isEmpty());
    // Both ink rectangles count from their own image's corner, so equal edges mean equal placement
    // in the box. The first pair is spelled out so that the type of the list can be deduced.
    for (auto [a, b] : {std::pair{inkJob.left(), inkRef.left()}, {inkJob.right(), inkRef.right()},
                        {inkJob.top(), inkRef.top()}, {inkJob.bottom(), inkRef.bottom()}})
        EXPECT_LE(std::abs(a - b), 1) << "ink of the job " << inkJob.x() << ',' << inkJob.y() << ' ' << inkJob.width()
                                      << 'x' << inkJob.height() << ", of the reference " << inkRef.x() << ','
                                      << inkRef.y() << ' ' << inkRef.width() << 'x' << inkRef.height();
    // Nothing of it outside the box.
    QImage outside = page.convertToFormat(QImage::Format_RGB32);
    // The box is blanked with one pixel to spare on each side, so a rounded edge does not count as
    // ink outside. The temporary painter ends with the statement, before Ink reads the image.
    QPainter(&outside).fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
    EXPECT_TRUE(Ink(outside).isEmpty()) << "drawn outside the box";
    EXPECT_LE(MeanDifference(printed, reference), GetParam().Tolerance);
    // The temporary directory goes with the test, so the two images are kept elsewhere for a look.
    // A failed ASSERT has already returned and leaves none.
    if (HasFailure()) {
        printed.save(QStringLiteral("/tmp/job_%1.png").arg(GetParam().Name));
        reference.save(QStringLiteral("/tmp/ref_%1.png").arg(GetParam().Name));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureInTheJob,
                         testing::Values(TPictureCase{"text_and_lines.pdf", kPdf, 3.0},
                                         TPictureCase{"turned_and_cropped.pdf", kPdf, 3.0},
                                         TPictureCase{"gradient_and_text.svg", kSvg, 6.0},
                                         TPictureCase{"photo.jpg", kRaster, 3.0},
                                         TPictureCase{"alpha.png", kRaster, 1.0},
                                         TPictureCase{"deep.tif", kRaster, 1.0}),
                         [](const auto &info) {
                             // GoogleTest wants letters, digits and underscores in a name:
                             // photo.jpg becomes photo_jpg. The cast to uchar matters because
                             // isalnum is undefined for negative values.
                             std::string n = info.param.Name;
                             for (char &c : n)
                                 if (!isalnum(uchar(c)))
                                     c = '_';
                             return n;
                         });

// No recompression: the JPEG's own bytes are in the job, which says it is binary.
TEST(PicturesInTheJob, JpegBytesUnchanged)
{
    QTemporaryDir dir;
    const QString path = MakePicture(dir, "photo.jpg");
    const TJob job = PrintPictures(dir, {path});
    ASSERT_TRUE(job.Result.Complete());
    QFile jpeg(path), ps(job.File);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly) && ps.open(QIODevice::ReadOnly));
    // Both files are read without text translation, and the JPEG must be found as one unbroken
    // run; a filter or line break inside the data would fail the test.
    const QByteArray bytes = jpeg.readAll(), text = ps.readAll();
    EXPECT_TRUE(text.contains(bytes));
    EXPECT_TRUE(text.contains("%%DocumentData: Binary"));
    EXPECT_TRUE(text.contains("/DCTDecode"));
    EXPECT_TRUE(text.contains("%%BeginDocument: " + QFile::encodeName(path) + "\r\n"));
    // Straight from the file: nothing converted, no copy in the cache.
    EXPECT_TRUE(QDir(dir.filePath("cache")).isEmpty());
}

// A converted picture is named in the job by the user's file, as an EPS is,
// not by its copy in the cache.
TEST(PicturesInTheJob, ConvertedPictureNamedByItsFile)
{
    QTemporaryDir dir;
    const QString path = MakePicture(dir, "gradient_and_text.svg");
    const TJob job = PrintPictures(dir, {path});
    ASSERT_TRUE(job.Result.Complete()) << job.Messages.join('\n').toStdString();
    QFile ps(job.File);
    ASSERT_TRUE(ps.open(QIODevice::ReadOnly));
    const QByteArray text = ps.readAll();
    EXPECT_TRUE(text.contains("%%BeginDocument: " + QFile::encodeName(path) + "\r\n"));
    EXPECT_TRUE(text.contains("(" + QFile::encodeName(path) + ") {"));
    // Picture and cache share the temporary directory, so the cache's full path is what must be
    // absent.
    EXPECT_FALSE(text.contains(QFile::encodeName(dir.filePath("cache"))));
}

// The second print takes the conversion from the cache without hashing; a
// touched file is hashed once and finds it; a changed one is converted anew.
TEST(PicturesInTheJob, ConversionsAreCachedByIdentityThenContent)
{
    QTemporaryDir dir;
    const QString path = MakePicture(dir, "gradient_and_text.svg");
    const QString cache = dir.filePath("cache");
    const TPictureConversion first = ConvertedPicture(path, pkSvg, 1, cache);
    // An empty EpsFile stands for a failed conversion here, and Problem gives the reason.
    ASSERT_FALSE(first.EpsFile.isEmpty()) << first.Problem.toStdString();
    EXPECT_TRUE(first.Converted);
    const TPictureConversion second = ConvertedPicture(path, pkSvg, 1, cache);
    EXPECT_EQ(second.EpsFile, first.EpsFile);
    EXPECT_FALSE(second.Converted);
    EXPECT_FALSE(second.Hashed);
    // Pruned from the cache (held ones never are): converted anew.
    {
        const TPictureConversion held = ConvertedPicture(path, pkSvg, 1, cache);
        ASSERT_TRUE(QFile::remove(held.EpsFile));
    }
    const TPictureConversion again = ConvertedPicture(path, pkSvg, 1, cache);
    EXPECT_TRUE(again.Converted);
    // The same content gives the same cache path again even though the file had to be rebuilt; the
    // changed drawing at the end must get a different one.
    EXPECT_EQ(again.EpsFile, first.EpsFile);

    struct utimbuf times{1000000000, 1000000000};
    // Only the file's times change, to a fixed past value; the bytes stay, so the lookup by time
    // misses and the one by content hits.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    const TPictureConversion touched = ConvertedPicture(path, pkSvg, 1, cache);
    EXPECT_EQ(touched.EpsFile, first.EpsFile);
    EXPECT_TRUE(touched.Hashed);
    EXPECT_FALSE(touched.Converted);

    ASSERT_TRUE(WritePictureFile(path, GradientSvg("width=\"100\" height=\"100\"")));
    const TPictureConversion changed = ConvertedPicture(path, pkSvg, 1, cache);
    EXPECT_TRUE(changed.Converted);
    EXPECT_NE(changed.EpsFile, first.EpsFile);
}

// A CMYK TIFF of w x h pixels, by hand: little-endian, uncompressed, one strip,
// 8 bits; the left half Left, the right half Right (C, M, Y, K each).
QByteArray CmykTiff(int w, int h, const QByteArray &Left, const QByteArray &Right)
{
    // Low byte first: 40 becomes 28 00 in hex. u32 is built from two of these, the low half first.
    auto u16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    auto u32 = [&](qint64 v) { return u16(int(v & 0xFFFF)) + u16(int(v >> 16)); };
    struct TEntry { int Tag, Type, Count; qint64 Value; };
    // The directory is a count of 2 bytes, 12 bytes an entry and 4 for the next directory's
    // offset: 2 + 120 + 4 = 126. After the 8 byte header that puts bpsAt at 134 and, 8 bytes on,
    // dataAt at 142. Adding an entry means raising entries too, or both offsets point wrong.
    const int entries = 10, ifdSize = 2 + entries * 12 + 4;
    const qint64 bpsAt = 8 + ifdSize, dataAt = bpsAt + 8;
    // TIFF wants the entries in ascending order of their tags.
    const std::vector<TEntry> ifd = {{256, 3, 1, w}, {257, 3, 1, h}, {258, 3, 4, bpsAt}, {259, 3, 1, 1},
                                     {262, 3, 1, 5}, {273, 4, 1, dataAt}, {277, 3, 1, 4}, {278, 3, 1, h},
                                     {279, 4, 1, qint64(w) * h * 4}, {284, 3, 1, 1}};
    QByteArray t = "II*" + QByteArray(1, '\0') + u32(8) + u16(entries);
    // A single 16 bit value sits in the first two bytes of the 4 byte field, padded with zeros.
    // Four of them need 8 bytes and do not fit, so that entry holds the offset bpsAt instead.
    for (const TEntry &e : ifd)
        t += u16(e.Tag) + u16(e.Type) + u32(e.Count) + (e.Type == 3 && e.Count == 1 ? u16(int(e.Value)) + u16(0) : u32(e.Value));
    // The zero says that no further directory follows; the four values after it land exactly at
    // bpsAt.
    t += u32(0) + u16(8) + u16(8) + u16(8) + u16(8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t += x < w / 2 ? Left : Right;
    return t;
}

// Rendered on a CMYK device, the inks of a CMYK TIFF are the file's own: they
// do not pass through RGB, which would mix them anew.
TEST(PicturesInTheJob, CmykTiffKeepsItsInks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tinten.tif");
    // The lengths are given because the bytes contain zeros: read as a C string, the right colour
    // would end before its first byte.
    const QByteArray left("\x80\x00\x00\x80", 4), right("\x00\xC8\x32\x00", 4);
    ASSERT_TRUE(WritePictureFile(path, CmykTiff(40, 20, left, right)));
    const TJob job = PrintPictures(dir, {path});
    ASSERT_TRUE(job.Result.Complete()) << job.Messages.join('\n').toStdString();
    QFile ps(job.File);
    ASSERT_TRUE(ps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ps.readAll().contains("/DeviceCMYK setcolorspace"));

    const QString pam = dir.filePath("job.pam");
    // This device writes four raw bytes a pixel, one for each ink, and at 72 dpi a pixel is a
    // point.
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=pamcmyk32"), QStringLiteral("-r72"),
                                       QStringLiteral("-sOutputFile=") + pam, job.File});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile f(pam);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    const qsizetype at = data.indexOf("ENDHDR\n");
    ASSERT_GE(at, 0);
    // Searched only up to the header's end, so pixel bytes cannot be taken for the size.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("WIDTH (\\d+)\\s+HEIGHT (\\d+)"))
                                          .match(QString::fromLatin1(data.left(at)));
    ASSERT_TRUE(m.hasMatch());
    const int width = m.captured(1).toInt(), height = m.captured(2).toInt();
    auto inksAt = [&](double xPt, double yPt) {
        // The pixels start 7 bytes after at, the length of ENDHDR and its newline. Rows run from
        // the top, so y = 160 pt is row height - 161.
        const qsizetype i = at + 7 + (qsizetype(height - 1 - int(yPt)) * width + int(xPt)) * 4;
        return data.mid(i, 4);
    };
    // The picture is 40 x 20 pt with its lower left at OrigPt.
    EXPECT_EQ(inksAt(OrigPt.X + 10, OrigPt.Y + 10).toHex(), left.toHex());
    // The halves are 20 pt wide, so 10 and 30 are their middles, and 10 pt up is half the height;
    // both samples stay clear of the seam and the borders.
    EXPECT_EQ(inksAt(OrigPt.X + 30, OrigPt.Y + 10).toHex(), right.toHex());
}

// Bad pictures are left out with their messages; the other boxes print.
TEST(PicturesInTheJob, BadPictureIsLeftOutWithItsMessage)
{
    QTemporaryDir dir;
    const QString good = MakePicture(dir, "alpha.png");
    const QString badPdf = dir.filePath("kaputt.pdf"), badJpeg = dir.filePath("kaputt.jpg");
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    for (const QString &path : {good, badPdf, badJpeg}) {
        // The boxes are filled by hand, without ProbePictureFile, so it is the print that meets
        // the bad files.
        auto box = std::make_unique<TEPSBox>(TFPoint{3, 3});
        box->PSBoxName = path;
        box->BoxTyp = btBoundingBox;
        box->Orig = {2, 2};
        sheet.EPSList.Add(path, std::move(box));
    }
    ASSERT_TRUE(WritePictureFile(badPdf, "%PDF-1.4\nnothing of a PDF\n"));
    ASSERT_TRUE(WritePictureFile(badJpeg, QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00") + "no frame follows"));
    QStringList messages;
    TJobSettings settings;
    settings.ConversionFolder = dir.filePath("cache");
    const TJobResult r = PrintSheetJob(dir.filePath("job.ps"), sheet, settings,
                                       [&](const QString &m) { messages << m; });
    // Whole and Complete differ: the job is whole although two pictures are missing, and only
    // Complete tells a caller of the gap.
    EXPECT_TRUE(r.Whole());
    EXPECT_FALSE(r.Complete());
    EXPECT_EQ(r.MissingEps, 2);
    // Asserted, as at(0) and at(1) below need both entries. The messages follow the order in which
    // the boxes were added.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("kaputt.pdf"))) << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(1).contains(QStringLiteral("kaputt.jpg"))) << messages.at(1).toStdString();
    for (const QString &m : messages)
        EXPECT_TRUE(m.contains(QStringLiteral("Bild nicht verwendbar"))) << m.toStdString();
    const QList<TGsPage> pages = RenderPages(dir.filePath("job.ps"), 36);
    ASSERT_EQ(pages.size(), 1);
    // The sample lies 100 pt right of and 40 pt above the box's origin at 2 cm. Anything but white
    // will do, as the exact colour is the comparison test's matter.
    EXPECT_NE(PixelAtPoints(pages.first(), 36, 2 * PointsPerCm + 100, 2 * PointsPerCm + 40), 0xFFFFFFu)
        << "the good picture is printed";
}

// Through the PDF output a PDF figure stays vector: its font is in the output,
// and no image stands for it.
TEST(PicturesInTheJob, PdfOutputKeepsAPdfFigureVector)
{
    REQUIRE_PROGRAM("pdffonts", "poppler-utils");
    QTemporaryDir dir;
    const QString figure = MakePicture(dir, "text_and_lines.pdf");
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
    box->PSBoxName = figure;
    QString message;
    ASSERT_TRUE(ProbePictureFile(figure, 1, box->BoxTyp, box->Offs, box->Size, message));
    box->Orig = {3, 3};
    sheet.EPSList.Add(figure, std::move(box));
    TJobSettings settings;
    settings.ConversionFolder = dir.filePath("cache");
    const QString pdf = dir.filePath("blatt.pdf");
    QStringList messages;
    const TPdfResult r = PrintSheetPdf(pdf, sheet, settings, [&](const QString &m) { messages << m; });
    ASSERT_TRUE(QFile::exists(pdf)) << messages.join('\n').toStdString();
    const QByteArray fonts = ToolOutput(QStringLiteral("pdffonts"), {pdf}).toUtf8();
    // Ghostscript commonly puts its own NimbusSans in place of Helvetica, so either name shows
    // that the text is still text.
    EXPECT_TRUE(fonts.contains("Helvetica") || fonts.contains("NimbusSans")) << fonts.toStdString();
    // pdfimages prints two header lines and then one line an image, so a single image would give
    // 3. Without trimmed the last newline would count as a further, empty entry.
    const QList<QByteArray> images = ToolOutput(QStringLiteral("pdfimages"), {"-list", pdf}).toUtf8().trimmed().split('\n');
    EXPECT_EQ(images.size(), 2) << "only the header lines: " << images.join('\n').toStdString();
    (void)r;
}

} // namespace
