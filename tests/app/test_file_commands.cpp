// The sheet file commands without a window: what loading and saving do to the
// sheet, its job's output file and the undo history.
#include "app/FileCommands.h"
#include "app/SheetCommands.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "sheet/SheetSnapshot.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A sheet with its settings, undo history and file commands, wired together without a window. Undo
// and Files are built from the members above them, so the order of declaration matters. Files
// writes the new output name straight into PrtFile, where the tests read it.
struct TFiles
{
    TSheet Sheet;
    TMosaSettings Cfg;
    QString PrtPfad, PrtFile = QStringLiteral("Mosa.ps");
    TSheetUndo Undo{Sheet, [] {}};
    TFileCommands Files{Sheet, Cfg, PrtPfad, PrtFile, Undo};
    QStringList Told;

    TFiles()
    {
        // The lambda holds this, so a copied or moved TFiles would go on reporting into the old
        // object.
        Files.Report = [this](const QString &m) { Told << m; };
        Sheet.InitSheetGeometry(Sheet.PapSize);
    }
    void AddText(const QString &text, TFPoint orig)
    {
        // Taken before the box is added: the undo step needs the sheet as it was, and Record is
        // called once the change is made.
        const TSheetSnapshot before = TakeSnapshot(Sheet);
        auto box = std::make_unique<TEPSBox>(TFPoint{4, 1});
        box->BoxTyp = btText;
        box->PSBoxName = text;
        box->Orig = orig;
        Sheet.EPSList.Add(QString(), std::move(box));
        Undo.Record(QStringLiteral("Text einfügen"), before);
    }
};

TEST(FileCommands, ASavedSheetLoadsAsItWasWithItsOutputFileAndNothingToTakeBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.mzb"));
    TFiles saved;
    saved.AddText(QStringLiteral("Legende"), {3, 4});
    ASSERT_TRUE(saved.Sheet.chg);
    ASSERT_TRUE(saved.Files.Save(file)) << saved.Told.join('\n').toStdString();
    EXPECT_FALSE(saved.Sheet.chg);
    EXPECT_EQ(saved.PrtFile, QStringLiteral("plan.ps"));
    EXPECT_TRUE(saved.Told.isEmpty());

    // A second, fresh set, so that whatever it holds after loading can only come from the file.
    TFiles loaded;
    ASSERT_TRUE(loaded.Files.Load(file)) << loaded.Told.join('\n').toStdString();
    ASSERT_EQ(loaded.Sheet.EPSList.Count(), 1);
    EXPECT_EQ(loaded.Sheet.EPSList.Boxes(0)->PSBoxName, QStringLiteral("Legende"));
    EXPECT_DOUBLE_EQ(loaded.Sheet.EPSList.Boxes(0)->Orig.X, 3);
    EXPECT_EQ(loaded.Sheet.BName, file);
    EXPECT_EQ(loaded.PrtFile, QStringLiteral("plan.ps"));
    EXPECT_TRUE(loaded.Sheet.FootBox.PSBoxName.endsWith(QStringLiteral("plan.mzb")));
    EXPECT_FALSE(loaded.Undo.Stack.canUndo());
    EXPECT_FALSE(loaded.Sheet.chg);
}

TEST(FileCommands, AFileThatIsNoSheetIsToldAndChangesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bild.mzb"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the bytes are binary data, not text; zeros follow the PNG
    // signature.
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    f.close();
    TFiles files;
    files.AddText(QStringLiteral("bleibt"), {1, 1});
    EXPECT_FALSE(files.Files.Load(file));
    ASSERT_EQ(files.Told.size(), 1);
    // The sheet, its history and the output name must all survive a failed load, so that the user
    // can go on working and undo.
    EXPECT_EQ(files.Sheet.EPSList.Count(), 1);
    EXPECT_TRUE(files.Undo.Stack.canUndo());
    EXPECT_EQ(files.PrtFile, QStringLiteral("Mosa.ps"));
}

TEST(FileCommands, AFailedSaveIsToldAndTheSheetStaysChanged)
{
    QTemporaryDir dir;
    TFiles files;
    files.AddText(QStringLiteral("ungesichert"), {1, 1});
    // The folder "fehlt" is never created, so the file cannot be opened for writing. The output
    // name changes only with a save that succeeds.
    EXPECT_FALSE(files.Files.Save(dir.filePath(QStringLiteral("fehlt/plan.mzb"))));
    EXPECT_EQ(files.Told.size(), 1);
    EXPECT_TRUE(files.Sheet.chg);
    EXPECT_EQ(files.PrtFile, QStringLiteral("Mosa.ps"));
}

TEST(FileCommands, ANewSheetIsEmptyNamedNewAndHasNothingToTakeBack)
{
    TFiles files;
    files.AddText(QStringLiteral("weg"), {1, 1});
    // Old names are set by hand, as if a sheet had been loaded, so that New has something to
    // clear.
    files.Sheet.BName = QStringLiteral("/tmp/alt.mzb");
    files.PrtFile = QStringLiteral("alt.ps");
    files.Files.New();
    EXPECT_EQ(files.Sheet.EPSList.Count(), 0);
    EXPECT_TRUE(files.Sheet.BName.isEmpty());
    EXPECT_EQ(files.Sheet.FootBox.PSBoxName, QStringLiteral("[neu]"));
    EXPECT_NE(files.PrtFile, QStringLiteral("alt.ps"));
    EXPECT_FALSE(files.Undo.Stack.canUndo());
}

} // namespace
