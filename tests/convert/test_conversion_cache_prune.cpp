// Pruning of the conversion cache: by age, then by size, oldest first; held
// files and files of other names stay.
#include "convert/CacheFileHold.h"
#include "convert/ConversionCachePrune.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Writes small files into a temporary folder, gives each a chosen age, prunes the folder and
// compares the names left with those a table row expects. Each row runs as its own test. Holds are
// taken before the ages are set and live past the pruning, so a held file is judged while its hold
// is in force. A separate test covers the hold alone.
constexpr qint64 Day = 24 * 3600;
// Read once at start, so the file times and the pruning reckon from the same second.
const qint64 Now = QDateTime::currentSecsSinceEpoch();

struct TCacheFile
{
    const char *Name;
    int Bytes;
    int DaysUnused;
    bool Held = false;
};

struct TPruneCase
{
    const char *Name;
    std::vector<TCacheFile> Files;
    qint64 LimitBytes;
    // Must be in name order, since it is compared with a directory listing sorted by name.
    std::vector<std::string> Left; // sorted
};
void PrintTo(const TPruneCase &c, std::ostream *os) { *os << c.Name; }

class ConversionCachePrune : public testing::TestWithParam<TPruneCase>
{
};

TEST_P(ConversionCachePrune, KeepsWhatTheRuleKeeps)
{
    const TPruneCase &c = GetParam();
    QTemporaryDir dir;
    // Kept until the test ends, so the holds outlast the pruning. Declared after dir, they are
    // released before the folder is deleted.
    std::vector<std::unique_ptr<TCacheFileHold>> holds;
    for (const TCacheFile &f : c.Files) {
        const QString path = dir.filePath(QString::fromLatin1(f.Name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(f.Bytes, 'x'));
        out.close();
        if (f.Held) {
            holds.push_back(std::make_unique<TCacheFileHold>());
            ASSERT_TRUE(holds.back()->Take(path));
        }
        // Set after the hold, which marks the file as used now.
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        // The extra 60 seconds put a file clearly past its day: 91 days unused is over the limit
        // of 90 days, 89 days is under it.
        ASSERT_TRUE(out.setFileTime(QDateTime::fromSecsSinceEpoch(Now - f.DaysUnused * Day - 60),
                                    QFileDevice::FileModificationTime));
    }
    PruneConversionCache(dir.path(), c.LimitBytes, 90 * Day, Now);
    std::vector<std::string> left;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files, QDir::Name))
        left.push_back(name.toStdString());
    EXPECT_EQ(left, c.Left);
}

// With three files of 100 bytes and a limit of 150, b (3 days) and c (2 days) go, leaving 100.
// When a is held and the limit is 250, b goes in its place and 200 is low enough for c to stay.
// The id-2 row has a limit of 0, yet the file stays: only age removes such entries.
INSTANTIATE_TEST_SUITE_P(
    Rule, ConversionCachePrune,
    testing::Values(
        TPruneCase{"UnderTheLimitNothingGoes",
                   {{"a-p1.eps", 100, 3}, {"b-p1.eps", 100, 2}, {"c-p1.eps", 100, 1}},
                   1000,
                   {"a-p1.eps", "b-p1.eps", "c-p1.eps"}},
        TPruneCase{"OverTheLimitTheLeastRecentlyUsedGoFirst",
                   {{"a-p1.eps", 100, 1}, {"b-p1.eps", 100, 3}, {"c-p1.eps", 100, 2}},
                   150,
                   {"a-p1.eps"}},
        TPruneCase{"AHeldFileStaysAndTheNextGoes",
                   {{"a-p1.eps", 100, 3, true}, {"b-p1.eps", 100, 2}, {"c-p1.eps", 100, 1}},
                   250,
                   {"a-p1.eps", "c-p1.eps"}},
        TPruneCase{"UnusedForLongGoesUnderTheLimit",
                   {{"a-p1.eps", 100, 91}, {"b-p1.eps", 100, 89}},
                   1000,
                   {"b-p1.eps"}},
        TPruneCase{"HeldStaysHoweverOld",
                   {{"a-p1.eps", 100, 400, true}},
                   10,
                   {"a-p1.eps"}},
        TPruneCase{"OldIdentityEntriesGo",
                   {{"id-1", 10, 100}, {"id-2", 10, 1}},
                   0,
                   {"id-2"}},
        TPruneCase{"OtherFilesStay",
                   {{"notes.txt", 5000, 400}, {"a-p1.eps", 100, 1}},
                   0,
                   {"notes.txt"}}),
    [](const testing::TestParamInfo<TPruneCase> &info) { return std::string(info.param.Name); });

// A hold marks its file as used, and a file removed before the hold is had is
// not held.
TEST(CacheFileHold, MarksUseAndMissesARemovedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a-p1.eps");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("x");
    ASSERT_TRUE(out.setFileTime(QDateTime::fromSecsSinceEpoch(Now - 200 * Day), QFileDevice::FileModificationTime));
    out.close();
    TCacheFileHold hold;
    ASSERT_TRUE(hold.Take(path));
    EXPECT_GT(QFileInfo(path).lastModified().toSecsSinceEpoch(), Now - 60);
    // The first hold is still in scope, so the second Take has to fail although the same path was
    // held before.
    ASSERT_TRUE(QFile::remove(path));
    TCacheFileHold gone;
    EXPECT_FALSE(gone.Take(path));
}

} // namespace
