// The box commands without a window: what each edit does to the sheet and to its
// undo history, and what a file that is no EPS file leaves behind.
#include "app/BoxCommands.h"
#include "app/SheetCommands.h"
#include "sheet/Sheet.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "sheet/SheetSnapshot.h"

namespace {

// Opening with WriteOnly empties a file that already exists, so a second call with the same name
// replaces a picture on disk. The file is closed, and its data written out, when f goes out of
// scope, before the caller uses the returned path. A failed write marks the test as failed but
// does not stop it.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    EXPECT_EQ(f.write(data), data.size());
    return f.fileName();
}

QByteArray Eps(int size)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + QByteArray::number(size) + ' ' + QByteArray::number(size)
        + "\n0 0 moveto\n%%EOF\n";
}

// The order of the members matters: Undo is built on Sheet, and Boxes on both, so each must be
// declared after what it refers to. The two callbacks keep this object's address, so it must stay
// where it was made and not be copied.
struct TBoxes
{
    TSheet Sheet;
    TSheetUndo Undo{Sheet, [] {}};
    TBoxCommands Boxes{Sheet, Undo};
    QStringList Told, Reread;

    TBoxes()
    {
        Boxes.Report = [this](const QString &m) { Told << m; };
        Boxes.FileReread = [this](const QString &f) { Reread << f; };
    }
    // The box goes straight into the list and not through a command, so the undo history starts
    // empty in each test. Probe has to succeed first, as it takes the size from the file. The
    // index returned holds until a box before it is removed.
    int AddEps(const QString &file)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = file;
        EXPECT_TRUE(Boxes.Probe(*box)) << file.toStdString();
        return Sheet.EPSList.Add(file, std::move(box));
    }
    // For a text, PSBoxName holds the words themselves and the list key is empty. Measure takes
    // the place of Probe, as there is no file to read a size from.
    int AddText(const QString &text)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->BoxTyp = btText;
        box->PSBoxName = text;
        TBoxCommands::Measure(*box);
        return Sheet.EPSList.Add(QString(), std::move(box));
    }
};

TEST(BoxCommands, AReplacementThatIsNoEpsFileIsToldAndTheBoxKeepsItsFile)
{
    QTemporaryDir dir;
    const QString old = WriteFile(dir, QStringLiteral("alt.eps"), Eps(72));
    const QString good = WriteFile(dir, QStringLiteral("neu.eps"), Eps(144));
    // The name ends in .eps but the content starts like a GIF, so the refusal has to come from
    // reading the file, not from its suffix.
    const QString bad = WriteFile(dir, QStringLiteral("bild.eps"), QByteArray("GIF89a") + QByteArray(40, '\0'));
    TBoxes b;
    const int i = b.AddEps(old);

    b.Boxes.Replace(i, bad);
    EXPECT_EQ(b.Told.size(), 1);
    EXPECT_EQ(b.Sheet.EPSList.Boxes(i)->PSBoxName, old);
    EXPECT_FALSE(b.Undo.Stack.canUndo()) << "nothing changed, nothing to take back";

    // The refused attempt left no step behind, so this one is the first in the history and the
    // count below is 1.
    b.Boxes.Replace(i, good);
    EXPECT_EQ(b.Sheet.EPSList.Boxes(i)->PSBoxName, good);
    EXPECT_NEAR(b.Sheet.EPSList.Boxes(i)->Size.X, 2 * 2.54, 0.01);
    ASSERT_EQ(b.Undo.Stack.count(), 1);
    EXPECT_EQ(b.Undo.Stack.undoText(), QStringLiteral("Ersetzen"));
    b.Undo.Stack.undo();
    EXPECT_EQ(b.Sheet.EPSList.Boxes(i)->PSBoxName, old);
}

TEST(BoxCommands, UpdatingRereadsEveryPictureAndDropsWhatIsNoLongerEpsWithoutAskingToSave)
{
    QTemporaryDir dir;
    const QString stays = WriteFile(dir, QStringLiteral("bleibt.eps"), Eps(72));
    const QString goes = WriteFile(dir, QStringLiteral("geht.eps"), Eps(72));
    TBoxes b;
    b.AddEps(stays);
    b.AddEps(goes);
    // A text has no file. If UpdateAll took it for a picture, Reread would hold three names
    // instead of two.
    b.AddText(QStringLiteral("Legende"));
    ASSERT_TRUE(QFile::remove(goes));

    // The removed file is reported as reread too, then told once, and its box is dropped. The text
    // moves up from index 2 to 1. The update can be undone although the sheet does not count as
    // changed.
    b.Boxes.UpdateAll();
    EXPECT_EQ(b.Reread.size(), 2);
    EXPECT_TRUE(b.Reread.contains(stays) && b.Reread.contains(goes));
    ASSERT_EQ(b.Sheet.EPSList.Count(), 2);
    EXPECT_EQ(b.Sheet.EPSList.Boxes(0)->PSBoxName, stays);
    EXPECT_EQ(b.Sheet.EPSList.Boxes(1)->BoxTyp, btText);
    EXPECT_EQ(b.Told.size(), 1);
    EXPECT_FALSE(b.Sheet.chg);
    EXPECT_EQ(b.Undo.Stack.undoText(), QStringLiteral("Aktualisieren"));
}

TEST(BoxCommands, APictureGrownOnDiskTakesItsNewSizeFromItsCornerWithItsFactors)
{
    QTemporaryDir dir;
    const QString plot = WriteFile(dir, QStringLiteral("plot.eps"), Eps(72));
    TBoxes b;
    const int i = b.AddEps(plot);
    const int twin = b.AddEps(plot);
    const int text = b.AddText(plot); // a text that reads like the name stays a text
    // Undo puts copies in the list: the box is looked up each time.
    auto box = [&b, i]() -> TEPSBox & { return *b.Sheet.EPSList.Boxes(i); };
    box().Orig = TFPoint{3, 4};
    box().XScale = 2.0;
    box().YScale = 0.5;
    box().Rotation = 90;
    // Kept as a value, not a pointer, so that it still shows the old state after the commands have
    // worked on the list.
    const TEPSBox textBefore = *b.Sheet.EPSList.Boxes(text);
    EXPECT_FALSE(b.Boxes.TakeNewSize(plot)) << "the same size is no step";

    // The box is 154 - 10 = 144 points wide and 92 - 20 = 72 high, so 5.08 by 2.54 cm. Its lower
    // left corner is no longer at the origin and gives the offset: 10 / 28.35 = 0.35 and 20 /
    // 28.35 = 0.71 cm.
    WriteFile(dir, QStringLiteral("plot.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 154 92\n%%EOF\n");
    EXPECT_TRUE(b.Boxes.TakeNewSize(plot));
    EXPECT_NEAR(box().Size.X, 2 * 2.54, 0.01);
    EXPECT_NEAR(box().Size.Y, 2.54, 0.01);
    EXPECT_NEAR(box().Offs.X, 10 / 28.35, 0.01);
    EXPECT_NEAR(box().Offs.Y, 20 / 28.35, 0.01);
    EXPECT_EQ(box().Orig, (TFPoint{3, 4}));
    EXPECT_EQ(box().XScale, 2.0);
    EXPECT_EQ(box().YScale, 0.5);
    EXPECT_EQ(box().Rotation, 90);
    EXPECT_NEAR(b.Sheet.EPSList.Boxes(twin)->Size.X, 2 * 2.54, 0.01);
    EXPECT_EQ(*b.Sheet.EPSList.Boxes(text), textBefore);
    EXPECT_FALSE(b.Sheet.chg) << "the file changed, not the sheet";
    ASSERT_EQ(b.Undo.Stack.count(), 1);
    EXPECT_EQ(b.Undo.Stack.undoText(), QStringLiteral("Bildgröße"));
    b.Undo.Stack.undo();
    EXPECT_NEAR(box().Size.X, 2.54, 0.01);
    EXPECT_EQ(box().Offs, (TFPoint{0, 0}));

    // A file that cannot be placed now leaves the boxes as they are, unasked.
    b.Undo.Stack.redo();
    // The redo above set the new size again, so the width checked below is 5.08 cm and shows that
    // the unreadable file did not touch it.
    WriteFile(dir, QStringLiteral("plot.eps"), "kaputt");
    EXPECT_FALSE(b.Boxes.TakeNewSize(plot));
    EXPECT_NEAR(box().Size.X, 2 * 2.54, 0.01);
    EXPECT_TRUE(b.Told.isEmpty());
}

TEST(BoxCommands, ANewTextIsMeasuredAnewAndOneUndoBringsTheOldOneBack)
{
    TBoxes b;
    const int i = b.AddText(QStringLiteral("kurz"));
    // Four letters against 22 below: more than twice the width is a wide margin that does not hang
    // on the exact font metrics.
    const double narrow = b.Sheet.EPSList.Boxes(i)->Size.X;
    b.Boxes.SetText(i, QStringLiteral("ein viel längerer Text"));
    EXPECT_GT(b.Sheet.EPSList.Boxes(i)->Size.X, narrow * 2);
    EXPECT_TRUE(b.Sheet.chg);
    EXPECT_EQ(b.Undo.Stack.undoText(), QStringLiteral("Text ändern"));
    b.Undo.Stack.undo();
    EXPECT_EQ(b.Sheet.EPSList.Boxes(i)->PSBoxName, QStringLiteral("kurz"));
    EXPECT_DOUBLE_EQ(b.Sheet.EPSList.Boxes(i)->Size.X, narrow);
}

TEST(BoxCommands, AnEditOfABoxThatIsNotThereChangesNothing)
{
    TBoxes b;
    b.AddText(QStringLiteral("einzig"));
    // The one box has index 0, so 5, -1, 3 and 2 all miss the list. Deleting index 0 at the end
    // shows that the same command does work on a box that is there.
    b.Boxes.Delete(5);
    b.Boxes.Delete(-1);
    b.Boxes.SetText(3, QStringLiteral("x"));
    b.Boxes.Update(2);
    EXPECT_EQ(b.Sheet.EPSList.Count(), 1);
    EXPECT_EQ(b.Undo.Stack.count(), 0);
    b.Boxes.Delete(0);
    EXPECT_EQ(b.Sheet.EPSList.Count(), 0);
    EXPECT_EQ(b.Undo.Stack.undoText(), QStringLiteral("Löschen"));
}

} // namespace

// The picture menu's size and turn edits, each on a picture and on a text.
struct TScaleTurnCase
{
    const char *Name;
    std::function<void(TBoxCommands &, int)> Edit;
    const char *UndoText;
    bool OnText; // the edit is a text's, not a picture's
};

class ScaleAndTurn : public ::testing::TestWithParam<TScaleTurnCase>
{
};

// Each edit runs twice: first on the wrong kind of box, which must leave the history empty, then
// on the right one, which must add one step. Comparing whole snapshots also catches a change to
// the other box or to the sheet.
TEST_P(ScaleAndTurn, IsOneUndoStepOnItsKindOfBoxAndNothingOnTheOther)
{
    const TScaleTurnCase &c = GetParam();
    QTemporaryDir dir;
    TBoxes b;
    const int picture = b.AddEps(WriteFile(dir, QStringLiteral("bild.eps"), Eps(72)));
    const int text = b.AddText(QStringLiteral("Beschriftung"));
    b.Sheet.EPSList.Boxes(picture)->XScale = 2.0; // so that the natural size is a change

    c.Edit(b.Boxes, c.OnText ? picture : text);
    EXPECT_EQ(b.Undo.Stack.count(), 0) << "the other kind of box is left alone";

    // Taken after the scale was set by hand, as the undo has to come back to this state and not to
    // the freshly added picture.
    const TSheetSnapshot before = TakeSnapshot(b.Sheet);
    c.Edit(b.Boxes, c.OnText ? text : picture);
    ASSERT_EQ(b.Undo.Stack.count(), 1);
    EXPECT_EQ(b.Undo.Stack.text(0), QString::fromUtf8(c.UndoText));
    EXPECT_FALSE(TakeSnapshot(b.Sheet) == before);
    b.Undo.Stack.undo();
    EXPECT_TRUE(TakeSnapshot(b.Sheet) == before);
}

// The last function names each case after its Name field. GoogleTest wants these names unique and
// made of letters and digits, so a new row needs a name without spaces or umlauts.
INSTANTIATE_TEST_SUITE_P(
    Edits, ScaleAndTurn,
    ::testing::Values(
        TScaleTurnCase{"QuarterTurn", [](TBoxCommands &c, int i) { c.Turn(i, 1); }, "Drehen", false},
        TScaleTurnCase{"NaturalSize", [](TBoxCommands &c, int i) { c.NaturalSize(i); }, "Originalgröße", false},
        TScaleTurnCase{"Resize", [](TBoxCommands &c, int i) { c.Resize(i, TFPoint{5.0, 3.0}); }, "Größe ändern", false},
        TScaleTurnCase{"Fit", [](TBoxCommands &c, int i) { c.FitInto(i, TFPoint{8.0, 4.0}); }, "Einpassen", false},
        TScaleTurnCase{"TextTurn", [](TBoxCommands &c, int i) { c.TurnText(i, 12.5); }, "Text drehen", true}),
    [](const ::testing::TestParamInfo<TScaleTurnCase> &Info) { return std::string(Info.param.Name); });
