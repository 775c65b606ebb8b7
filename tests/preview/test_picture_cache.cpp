// The memory cache of pictures and the rules of which picture size stands for which.
#include <gtest/gtest.h>

#include <ostream>

#include "preview/EpsBBox.h"
#include "preview/PictureCache.h"
#include "sheet/EPSBox.h"

namespace {

// Checks a byte-limited memory cache of pictures, the rules for choosing, reusing and sizing a
// picture, the way back from a box's centimetres to whole points, and the pruning of a picture
// folder on disk. The memory tests share no state, since each fills its own cache through Insert
// and then asks Best or Contains. The size rules run as tables of named cases. The helper here
// leaves its pixels uninitialised, so only sizes and byte counts mean anything until a test fills
// them.
QImage Picture(int w, int h) { return QImage(w, h, QImage::Format_ARGB32_Premultiplied); }

TEST(PictureCache, LeastRecentlyUsedGoesFirst)
{
    // At four bytes a pixel one picture takes 40,000 bytes, so the limit of 120,000 holds exactly
    // three and the fourth must push one out.
    const qint64 one = Picture(100, 100).sizeInBytes();
    TPictureCache cache(3 * one);
    cache.Insert(QStringLiteral("a"), Picture(100, 100));
    cache.Insert(QStringLiteral("b"), Picture(100, 100));
    cache.Insert(QStringLiteral("c"), Picture(100, 100));
    // a is used again, so b is now the oldest.
    EXPECT_FALSE(cache.Best(QStringLiteral("a"), QSize(100, 100)).isNull());
    cache.Insert(QStringLiteral("d"), Picture(100, 100));
    EXPECT_TRUE(cache.Contains(QStringLiteral("a"), QSize(100, 100)));
    EXPECT_FALSE(cache.Contains(QStringLiteral("b"), QSize(100, 100)));
    EXPECT_TRUE(cache.Contains(QStringLiteral("c"), QSize(100, 100)));
    EXPECT_TRUE(cache.Contains(QStringLiteral("d"), QSize(100, 100)));
    EXPECT_EQ(cache.Bytes(), 3 * one);

    // A lower limit empties from the old end; a picture above the limit is not kept.
    cache.SetLimit(one);
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.Contains(QStringLiteral("d"), QSize(100, 100)));
    // 200 x 200 needs 160,000 bytes against a limit of 40,000. It has to be turned away without
    // first evicting d, or the cache would end up empty for nothing.
    cache.Insert(QStringLiteral("e"), Picture(200, 200));
    EXPECT_FALSE(cache.Contains(QStringLiteral("e"), QSize(200, 200)));
    EXPECT_TRUE(cache.Contains(QStringLiteral("d"), QSize(100, 100)));
}

// A key may hold several sizes, and Count counts pictures, not keys: three inserts leave two. The
// replaced picture's bytes must be taken off again, so the total is 400 + 1600 = 2000.
TEST(PictureCache, SameSizeReplacedOtherSizesKeptAndRemovedTogether)
{
    TPictureCache cache;
    QImage red = Picture(10, 10);
    red.fill(Qt::red);
    QImage blue = Picture(10, 10);
    blue.fill(Qt::blue);
    cache.Insert(QStringLiteral("k"), red);
    cache.Insert(QStringLiteral("k"), blue);
    cache.Insert(QStringLiteral("k"), Picture(20, 20));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Best(QStringLiteral("k"), QSize(10, 10)).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cache.Bytes(), Picture(10, 10).sizeInBytes() + Picture(20, 20).sizeInBytes());
    cache.Remove(QStringLiteral("k"));
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0);
    EXPECT_TRUE(cache.Best(QStringLiteral("k"), QSize(10, 10)).isNull());
}

struct BestCase
{
    const char *Name;
    std::vector<int> Have; // long sides of square pictures
    int Wanted;
    int Expect;
};
// GoogleTest finds this overload through the namespace of its argument and prints the case name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const BestCase &c, std::ostream *os) { *os << c.Name; }
class PictureCacheBest : public ::testing::TestWithParam<BestCase>
{
};

// With 200, 50 and 400 on hand and 120 wanted, 50 is too small and 200 beats 400. The sides are
// partly unsorted so that insertion order cannot give the right answer by chance. The default
// limit has to hold all the pictures of a case, up to 810,000 bytes here.
TEST_P(PictureCacheBest, PicksTheSmallestNotSmallerElseTheLargest)
{
    TPictureCache cache;
    for (int side : GetParam().Have)
        cache.Insert(QStringLiteral("k"), Picture(side, side));
    EXPECT_EQ(cache.Best(QStringLiteral("k"), QSize(GetParam().Wanted, GetParam().Wanted)).width(),
              GetParam().Expect);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureCacheBest,
                         ::testing::Values(BestCase{"Exact", {50, 100, 200}, 100, 100},
                                           BestCase{"NextLarger", {200, 50, 400}, 120, 200},
                                           BestCase{"AllSmallerTakesLargest", {30, 80, 50}, 120, 80},
                                           BestCase{"OnlyOne", {300}, 10, 300}),
                         [](const ::testing::TestParamInfo<BestCase> &info) { return std::string(info.param.Name); });

struct FitCase
{
    const char *Name;
    QSize Have, Wanted;
    bool Fits;
};
void PrintTo(const FitCase &c, std::ostream *os) { *os << c.Name; }
class PictureFitRule : public ::testing::TestWithParam<FitCase>
{
};

// The first size is the picture on hand, the second the one wanted. 283 / 200 is about 1.42 and
// fits, 300 / 200 is exactly the limit and still fits, 400 / 200 does not. A null size never fits,
// so a missing picture needs no check by the caller.
TEST_P(PictureFitRule, EnlargedAtMostOneAndAHalfNeverShrunk)
{
    EXPECT_EQ(PictureFits(GetParam().Have, GetParam().Wanted), GetParam().Fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFitRule,
    ::testing::Values(FitCase{"Same", QSize(200, 100), QSize(200, 100), true},
                      // One zoom step (the square root of two) keeps the picture.
                      FitCase{"OneZoomStepIn", QSize(200, 100), QSize(283, 141), true},
                      FitCase{"OneAndAHalf", QSize(200, 100), QSize(300, 150), true},
                      FitCase{"TwoZoomStepsIn", QSize(200, 100), QSize(400, 200), false},
                      FitCase{"ZoomedOut", QSize(200, 100), QSize(141, 71), false},
                      FitCase{"NoPicture", QSize(), QSize(10, 10), false}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.Name); });

struct SizeCase
{
    const char *Name;
    QSize Device, Expect;
};
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.Name; }
class PictureSizeRule : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(PictureSizeRule, DeviceSizeCappedOnTheLongSide)
{
    EXPECT_EQ(PictureSize(GetParam().Device), GetParam().Expect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSizeRule,
    ::testing::Values(SizeCase{"Small", QSize(120, 80), QSize(120, 80)},
                      SizeCase{"AtTheCap", QSize(4096, 100), QSize(4096, 100)},
                      SizeCase{"WideAboveTheCap", QSize(8192, 2048), QSize(4096, 1024)},
                      SizeCase{"TallAboveTheCap", QSize(1000, 10000), QSize(410, 4096)},
                      SizeCase{"ThinLineKeepsAPixel", QSize(100000, 3), QSize(4096, 1)},
                      SizeCase{"Empty", QSize(0, 0), QSize(1, 1)}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.Name); });

// The box's centimetres give back the whole points the probe read.
TEST(EpsBBox, BoxBackInPoints)
{
    TEPSBox box(TFPoint{1.0, 1.0});
    // 28.35 points make a centimetre. The division may come back a hair under the whole number, so
    // cutting off instead of rounding could give 56 for 57. The upper corner is offset plus size:
    // 57 + 283 = 340.
    box.Offs = TFPoint{57 / 28.35, 85 / 28.35};
    box.Size = TFPoint{(340 - 57) / 28.35, (368 - 85) / 28.35};
    EXPECT_EQ(BoxBBox(box), (TEpsBBox{57, 85, 340, 368}));
    box.Offs = TFPoint{-10 / 28.35, -20 / 28.35};
    box.Size = TFPoint{110 / 28.35, 220 / 28.35};
    EXPECT_EQ(BoxBBox(box), (TEpsBBox{-10, -20, 100, 200}));
}

} // namespace

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "preview/DiskCachePrune.h"

namespace {

// Pictures on disk: over the limit, the least recently used go until three quarters
// are left; files that are no pictures stay.
TEST(DiskCache, PrunedOldestFirstDownToWhatIsKept)
{
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    // The files are one second apart, from 1000 to 991 seconds old, so their order is certain. The
    // time has to be set while the file is still open.
    for (int i = 0; i < 10; ++i) {
        QFile f(dir.filePath(QStringLiteral("p%1.png").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
        f.flush(); // the time is set after the last write
        // p0 is the oldest, p9 the newest; p2 was used a moment ago.
        ASSERT_TRUE(f.setFileTime(now.addSecs(i == 2 ? 0 : -1000 + i), QFileDevice::FileModificationTime));
    }
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray(5000, 'y'));
    other.close();

    // The amount to keep is only one byte, so this would delete files if the limit were not
    // checked first.
    EXPECT_EQ(PruneDiskCache(dir.path(), 20000, 1), 0) << "under the limit nothing goes";
    // The pictures' 10,000 bytes exceed 9000, so p0, p1, p3 and p4 go until 6000 are left.
    // Counting the 5000 bytes of notes.txt would have cost more pictures.
    EXPECT_EQ(PruneDiskCache(dir.path(), 9000, 6000), 4);
    auto left = [&dir](const QStringList &filter) {
        return QDir(dir.path()).entryList(filter, QDir::Files, QDir::Name).join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(left({}), "notes.txt p2.png p5.png p6.png p7.png p8.png p9.png");
    // A used file counts as new.
    TouchCacheFile(dir.filePath(QStringLiteral("p5.png")));
    // Of the six left, p6, p7 and p8 are now the oldest.
    EXPECT_EQ(PruneDiskCache(dir.path(), 5000, 3000), 3);
    EXPECT_EQ(left({QStringLiteral("*.png")}), "p2.png p5.png p9.png");
}

} // namespace
