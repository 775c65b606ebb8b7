// Every input kept for a fuzz target goes through the target's check again:
// the seeds, and in regressions/ each input that once found a fault.
#include "FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct TKeptInput
{
    int Entry;
    QString Kind; // "seeds" or "regressions"
    QString Path;
};

// googletest finds this by argument lookup and prints target, kind and file name instead of the
// raw bytes of the struct.
void PrintTo(const TKeptInput &in, std::ostream *os)
{
    *os << FuzzEntries[in.Entry].Name << '/' << in.Kind.toStdString() << '/'
        << QFileInfo(in.Path).fileName().toStdString();
}

// Lists the files at run time, so a newly kept input needs no rebuild. QDir::Name gives a fixed
// order, and a target without a directory adds nothing.
std::vector<TKeptInput> KeptInputs(const QString &kind)
{
    std::vector<TKeptInput> inputs;
    for (int e = 0; e < FuzzEntryCount; ++e) {
        const QDir dir(QStringLiteral(KARTAVO_FUZZ_DIR "/") + kind + QLatin1Char('/')
                       + QString::fromLatin1(FuzzEntries[e].Name));
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name))
            inputs.push_back({e, kind, f.absoluteFilePath()});
    }
    return inputs;
}

// googletest wants unique names made of letters, digits and underscores. The target's name keeps
// equal file names of two targets apart: a-1.bin of a target T becomes T_a_1_bin. Files of one
// target that differ only in the replaced characters would collide.
std::string CaseName(const testing::TestParamInfo<TKeptInput> &info)
{
    std::string name = std::string(FuzzEntries[info.param.Entry].Name) + "_"
        + QFileInfo(info.param.Path).fileName().toStdString();
    // isalnum is undefined for negative values other than EOF, hence the cast.
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class KeptFuzzInput : public testing::TestWithParam<TKeptInput>
{
};

TEST_P(KeptFuzzInput, PassesItsTargetsCheck)
{
    QFile f(GetParam().Path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam().Path.toStdString();
    const QByteArray bytes = f.readAll();
    // Check returns a description of what it found, empty when the input passes.
    const std::string finding =
        FuzzEntries[GetParam().Entry].Check(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    EXPECT_EQ(finding, "");
}

INSTANTIATE_TEST_SUITE_P(Regressions, KeptFuzzInput, testing::ValuesIn(KeptInputs(QStringLiteral("regressions"))),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Seeds, KeptFuzzInput, testing::ValuesIn(KeptInputs(QStringLiteral("seeds"))), CaseName);

// Each target starts from seeds; a target without would fuzz from nothing.
TEST(KeptFuzzInputs, EveryTargetHasSeeds)
{
    for (int e = 0; e < FuzzEntryCount; ++e) {
        const QString name = QString::fromLatin1(FuzzEntries[e].Name);
        // isEmpty is also true for a directory that does not exist.
        EXPECT_FALSE(QDir(QStringLiteral(KARTAVO_FUZZ_DIR "/seeds/") + name).isEmpty(QDir::Files)) << name.toStdString();
    }
}

} // namespace
