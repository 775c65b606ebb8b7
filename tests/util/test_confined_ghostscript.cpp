/*
 * Checks how the argument list for a Ghostscript run is built, without starting Ghostscript. The
 * table test feeds pairs of input and output names to GhostscriptPermitArgs and compares the
 * permissions that come out. The single test then builds a whole request and looks at the order of
 * its arguments and at the fields handed through.
 */
#include "util/ConfinedGhostscript.h"

#include <gtest/gtest.h>

namespace {

struct TPermitCase
{
    const char *Name;
    const char *Input, *Output;
    QStringList Args;
};

void PrintTo(const TPermitCase &c, std::ostream *os) { *os << c.Name; }

class GhostscriptPermits : public ::testing::TestWithParam<TPermitCase>
{
};

// Ghostscript splits a permission list at ':' and reads '*' and '?' as patterns: such a
// name would open more than the one file, so it gets no entry at all.
TEST_P(GhostscriptPermits, OpenOnlyTheOneInputAndOutput)
{
    const TPermitCase &c = GetParam();
    EXPECT_EQ(GhostscriptPermitArgs(QString::fromUtf8(c.Input), QString::fromUtf8(c.Output)), c.Args);
}

// The two names are judged apart: a colon in the input takes away the read entry, while the write
// entry for /d/a.pdf stays. An empty output adds no write entry.
const TPermitCase PermitTable[] = {
    {"InputAndOutput", "/d/a.eps", "/d/a.pdf", {"--permit-file-read=/d/a.eps", "--permit-file-write=/d/a.pdf"}},
    {"StandardOutput", "/d/a.eps", "", {"--permit-file-read=/d/a.eps"}},
    {"ColonSplitsTheList", "/d/x:/etc/passwd", "/d/a.pdf", {"--permit-file-write=/d/a.pdf"}},
    {"StarIsAPattern", "/d/a.eps", "/home/u/*", {"--permit-file-read=/d/a.eps"}},
    {"QuestionMarkIsAPattern", "/d/?.eps", "", {}},
    {"BackslashEscapes", "/d/a\\*.eps", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Names, GhostscriptPermits, ::testing::ValuesIn(PermitTable),
                         [](const ::testing::TestParamInfo<TPermitCase> &info) { return std::string(info.param.Name); });

TEST(GhostscriptRequest, SafetyOptionsComeFirst)
{
    TConfinedLimits limits;
    limits.TimeMs = 1234;
    const TConfinedRequest r = GhostscriptRequest(QStringLiteral("gs"), {QStringLiteral("-sDEVICE=bbox")},
                                                  QStringLiteral("/d/a.eps"), QString(), limits);
    // The permissions stand between the fixed options and the caller's own -sDEVICE=bbox.
    EXPECT_EQ(r.Arguments, (QStringList{"-dSAFER", "-dBATCH", "-dNOPAUSE", "--permit-file-read=/d/a.eps",
                                        "-sDEVICE=bbox"}));
    EXPECT_EQ(r.InputFile, QStringLiteral("/d/a.eps"));
    EXPECT_EQ(r.Limits.TimeMs, 1234);
    EXPECT_EQ(r.DisplayName, QStringLiteral("Ghostscript"));
}

} // namespace
