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

} // namespace
