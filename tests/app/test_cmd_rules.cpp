#include "app/MosaMain.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TTextCase
{
    const char *In;
    const char *Arg;
    const char *Out;
};

TEST(CommandRules, FilterListInQtForm)
{
    const TTextCase cases[] = {
        {"EPS-Dateien|*.eps|alle|*.*", "", "EPS-Dateien (*.eps);;alle (*)"},
        {"Grafik|*.eps;*.ps|PDF|*.pdf", "", "Grafik (*.eps *.ps);;PDF (*.pdf)"},
        {"Blattdaten|*.mzb", "", "Blattdaten (*.mzb)"},
        {"nur Text", "", "nur Text (*)"},          // a description without patterns
        {"Grafik|*.eps;;|", "", "Grafik (*.eps)"}, // empty patterns are dropped
        {"", "", ""},
    };
    for (const TTextCase &c : cases)
        EXPECT_EQ(TMosaForm::QtFileFilter(QString::fromUtf8(c.In)), c.Out) << c.In;
}

TEST(CommandRules, NameProposalOfTheEpsDialog)
{
    const TTextCase cases[] = {
        {"EPS|*.eps;*.ps|alle|*.*", "/daten/bild.eps", "bild.*"},
        {"EPS-Dateien|*.eps|alle|*.*", "/daten/bild.eps", ""},
        {"EPS|*.EPS;*.PS", "/daten/Bild.eps", "Bild.*"},          // letter case ignored
        {"EPS|*.eps|Druck|*.ps;*.prn", "/daten/a.b/plan.ps", "plan.*"}, // first pair that holds it
        {"EPS|*.eps|Druck|*.ps;*.prn", "/daten/plan.eps", ""},    // that pair has one pattern: stop there
        {"EPS|*.eps;*.ps", "/daten/plan.tif", ""},                // no pair holds it
        {"EPS|*.eps;*.ps", "", ""},                               // no file chosen yet
    };
    for (const TTextCase &c : cases)
        EXPECT_EQ(TMosaForm::EpsNameProposal(QString::fromUtf8(c.In), QString::fromUtf8(c.Arg)), c.Out)
            << c.In << " " << c.Arg;
}

TEST(CommandRules, PrinterPortsFromTheSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("montavo.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\nLPT1=/tmp/lpt1.out\nLPT2=buero_laser\nLPT4=  \n");
    f.close();
    struct TPortCase
    {
        int Nr;
        const char *Device;
        const char *Queue;
    };
    const TPortCase cases[] = {
        {1, "/tmp/lpt1.out", ""},
        {2, "", "buero_laser"},
        {3, "/dev/lp2", ""}, // no key: the parallel port device
        {4, "/dev/lp3", ""}, // an empty value counts as none
    };
    for (const TPortCase &c : cases) {
        const TMosaForm::TPortTarget port = TMosaForm::PrinterPortTarget(ini, c.Nr);
        EXPECT_EQ(port.Device, c.Device) << c.Nr;
        EXPECT_EQ(port.Queue, c.Queue) << c.Nr;
    }
    const TMosaForm::TPortTarget none = TMosaForm::PrinterPortTarget(dir.filePath(QStringLiteral("fehlt.ini")), 1);
    EXPECT_EQ(none.Device, "/dev/lp0");
}

} // namespace
