// The print commands without a window: the file job Ghostscript reads back, a
// port without a printer told in the program's words, the output name's suffix.
#include "app/PrintCommands.h"
#include "GhostscriptRun.h"
#include "psout/JobMessages.h"
#include "psout/PortTargets.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "util/IniFile.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Printing works on the members named in its initializer, so they stand before it. SetSuffix, for
// one, writes its results into Cfg.Suffix and PrtFile here, where the tests read them.
struct TPrinting
{
    QTemporaryDir Dir;
    TSheet Sheet;
    TMosaSettings Cfg;
    QString PrtPfad, PrtFile = QStringLiteral("Mosa.ps");
    QString Ininame = Dir.filePath(QStringLiteral("montavo.ini"));
    TPrintCommands Printing{Sheet, Cfg, PrtPfad, PrtFile, Ininame};
    QStringList Told;

    TPrinting()
    {
        // Collects messages that would otherwise need a box on the screen, so a test can check
        // their words and their number.
        Printing.Report = [this](const QString &m) { Told << m; };
        Cfg.ArbPfad = Dir.path();
        Sheet.QuerFormat = false;
        Sheet.InitSheetGeometry(Sheet.PapSize);
        auto box = std::make_unique<TEPSBox>(TFPoint{4, 1});
        box->BoxTyp = btText;
        box->PSBoxName = QStringLiteral("Nordkarte");
        box->Orig = {3, 20};
        Sheet.EPSList.Add(QString(), std::move(box));
    }
};

TEST(PrintCommands, TheFileJobIsTheSheetAndTheStatusSaysWhereItWent)
{
    TPrinting p;
    const QString target = p.Printing.FileTarget();
    // PrtPfad is empty, so the job goes to the folder in ArbPfad under the name in PrtFile.
    EXPECT_EQ(target, p.Dir.filePath(QStringLiteral("Mosa.ps")));
    QString where;
    ASSERT_TRUE(p.Printing.ToFile(target, false, where)) << p.Told.join('\n').toStdString();
    // The size in the status text is compared with that of the file on disk, which holds only if
    // the job was completely written before the text was made.
    EXPECT_EQ(where, FileWrittenText(false, target, QFileInfo(target).size()));
    EXPECT_TRUE(GhostscriptText(target).contains(QStringLiteral("Nordkarte")));
    EXPECT_TRUE(p.Told.isEmpty());
}

TEST(PrintCommands, APortWithoutPrinterIsToldAndNothingIsSent)
{
    TPrinting p;
    {
        // The inner block ends the life of ini before ToPort is called; UpdateFile has put the
        // entry on disk by then.
        TIniFile ini(p.Ininame);
        TPortTarget none;
        none.Kind = TPortTarget::ptNone;
        WritePortTarget(ini, 1, none);
        ASSERT_TRUE(ini.UpdateFile());
    }
    p.Cfg.PrtNr = 1;
    // A value left over from an earlier job shows that ToPort empties where on failure, so no old
    // target can appear as the status of this one.
    QString where = QStringLiteral("vorher");
    EXPECT_FALSE(p.Printing.ToPort(QStringLiteral("LPT1"), where));
    EXPECT_TRUE(where.isEmpty());
    ASSERT_EQ(p.Told.size(), 1);
    EXPECT_EQ(p.Told.first(), NoPrinterMessage(QStringLiteral("LPT1"), QStringLiteral("der Anschluss ist nicht belegt")));
}

TEST(PrintCommands, ASuffixNamesTheJobAfterTheSheetOrElseTheLastPicture)
{
    TPrinting p;
    // BName is still empty, so the picture's base name is taken: karte.eps with _a gives
    // karte_a.ps. Once the sheet has a name it wins over the same picture, and the new suffix
    // replaces the old one: plan_b.ps.
    p.Printing.SetSuffix(QStringLiteral("_a"), QStringLiteral("/bilder/karte.eps"));
    EXPECT_EQ(p.Cfg.Suffix, QStringLiteral("_a"));
    EXPECT_EQ(p.PrtFile, QStringLiteral("karte_a.ps"));
    p.Sheet.BName = QStringLiteral("/blaetter/plan.mzb");
    p.Printing.SetSuffix(QStringLiteral("_b"), QStringLiteral("/bilder/karte.eps"));
    EXPECT_EQ(p.PrtFile, QStringLiteral("plan_b.ps"));
}

} // namespace
