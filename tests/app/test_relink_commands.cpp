// Missing pictures found again without a window: which box takes which file, what
// the user is told, and that it is one step to take back.
#include "app/RelinkCommands.h"
#include "app/SheetCommands.h"
#include "sheet/Sheet.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes the smallest EPS the tests need: a header, a bounding box from the origin and an almost
// empty body. Width and height are in PostScript points, 72 to the inch, so Eps(144, 72) is a
// picture of 5.08 x 2.54 cm.
QByteArray Eps(int width, int height)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + QByteArray::number(width) + ' '
        + QByteArray::number(height) + "\n0 0 moveto\n%%EOF\n";
}

// Member order matters here: Undo and Relink are built from the members above them, and C++
// initialises members in the order they are declared.
struct TRelinkSheet
{
    QTemporaryDir Dir;
    TSheet Sheet;
    TSheetUndo Undo{Sheet, [] {}};
    TRelinkCommands Relink{Sheet, Undo};

    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString Write(const QString &name, const QByteArray &data) const
    {
        // Opening a file for writing does not create its folders, so nested names such as
        // neu/figures/plot.eps need this first.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile f(Path(name));
        // EXPECT instead of ASSERT, because an ASSERT returns without a value and this method
        // returns a path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(data);
        return f.fileName();
    }
    // A picture box whose file was at the old place (which is gone).
    TEPSBox &AddLost(const QString &name, TFPoint orig)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->PSBoxName = Path(QStringLiteral("alt/") + name);
        box->BoxTyp = btBoundingBox;
        box->Orig = orig;
        box->Size = TFPoint{1, 1};
        // The box itself stays where it is on the heap when its unique_ptr is moved, so the
        // reference remains usable after the list has taken the box.
        TEPSBox &ref = *box;
        // Copied before the call: the arguments of a call have no fixed order, so box could
        // already be emptied when its name is read.
        const QString key = box->PSBoxName;
        Sheet.EPSList.Add(key, std::move(box));
        return ref;
    }
    const TEPSBox &Box(int i) const { return *Sheet.EPSList.Boxes(i); }
};

TEST(RelinkCommands, AFolderRelinksEveryPictureFoundBelowItAsOneStep)
{
    TRelinkSheet s;
    TEPSBox &scaled = s.AddLost(QStringLiteral("a.eps"), {2, 3});
    scaled.XScale = 2.0;
    scaled.YScale = 0.5;
    scaled.Rotation = 90;
    s.AddLost(QStringLiteral("figures/plot.eps"), {5, 5});
    s.AddLost(QStringLiteral("weg.eps"), {8, 8});
    s.AddLost(QStringLiteral("a.eps"), {12, 3}); // the same picture twice on the sheet
    const QString a = s.Write(QStringLiteral("neu/a.eps"), Eps(144, 72));
    const QString plot = s.Write(QStringLiteral("neu/figures/plot.eps"), Eps(72, 72));
    // A rival for plot.eps: the lost path ends in figures/plot.eps, which neu/figures/plot.eps
    // matches in two parts and this one only in the file name.
    s.Write(QStringLiteral("neu/backup/plot.eps"), Eps(10, 10));
    // Four boxes but three entries, since a.eps is on the sheet twice: paths are counted, not
    // boxes.
    ASSERT_EQ(s.Relink.Missing().size(), 3);

    const TRelinkOutcome outcome = s.Relink.RelinkFolder(s.Path(QStringLiteral("neu")));
    // Counted by picture again: a.eps and plot.eps make 2, although three boxes change.
    EXPECT_EQ(outcome.Relinked, 2);
    EXPECT_EQ(outcome.StillMissing, 1);
    EXPECT_EQ(s.Box(0).PSBoxName, a);
    EXPECT_EQ(s.Box(3).PSBoxName, a);
    EXPECT_EQ(s.Box(1).PSBoxName, plot) << "the one in the same place wins";
    EXPECT_EQ(s.Box(2).PSBoxName, s.Path(QStringLiteral("alt/weg.eps")));
    EXPECT_EQ(s.Relink.Missing(), QStringList{s.Path(QStringLiteral("alt/weg.eps"))});
    // Placed by the file found, from the box's corner with its factors and turn.
    EXPECT_NEAR(s.Box(0).Size.X, 2 * 2.54, 0.01);
    // Size is the file's own size without the factors. With them the box would measure 10.16 x
    // 1.27 cm.
    EXPECT_NEAR(s.Box(0).Size.Y, 2.54, 0.01);
    EXPECT_EQ(s.Box(0).Orig, (TFPoint{2, 3}));
    EXPECT_EQ(s.Box(0).XScale, 2.0);
    EXPECT_EQ(s.Box(0).YScale, 0.5);
    EXPECT_EQ(s.Box(0).Rotation, 90);
    EXPECT_EQ(s.Box(3).Orig, (TFPoint{12, 3}));

    const QStringList lines = outcome.Message.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << outcome.Message.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("2 von 3 fehlenden Bildern gefunden, 1 fehlt noch."));
    EXPECT_EQ(lines.at(1), QStringLiteral("plot.eps gibt es 2-mal, genommen wurde figures/plot.eps."));

    // Three boxes were changed, yet there is a single entry on the stack, so one undo must bring
    // them all back.
    ASSERT_EQ(s.Undo.Stack.count(), 1);
    EXPECT_EQ(s.Undo.Stack.undoText(), QStringLiteral("Bilder suchen"));
    EXPECT_TRUE(s.Sheet.chg);
    s.Undo.Stack.undo();
    EXPECT_EQ(s.Box(0).PSBoxName, s.Path(QStringLiteral("alt/a.eps")));
    EXPECT_EQ(s.Box(1).PSBoxName, s.Path(QStringLiteral("alt/figures/plot.eps")));
    // Undo restores the size along with the name, back to the 1 x 1 cm set by AddLost.
    EXPECT_EQ(s.Box(0).Size, (TFPoint{1, 1}));
    EXPECT_EQ(s.Relink.Missing().size(), 3);
    s.Undo.Stack.redo();
    EXPECT_EQ(s.Box(1).PSBoxName, plot);
}

TEST(RelinkCommands, EqualPlacesAndUnusableFilesRelinkNothingAndSaySo)
{
    TRelinkSheet s;
    s.AddLost(QStringLiteral("plot.eps"), {1, 1});
    s.AddLost(QStringLiteral("bild.eps"), {4, 4});
    // Neither x nor y matches the old folder alt, so both files agree with the lost path in the
    // name alone and neither is preferred.
    s.Write(QStringLiteral("neu/x/plot.eps"), Eps(72, 72));
    s.Write(QStringLiteral("neu/y/plot.eps"), Eps(72, 72));
    // Found by its name but refused for its content, which has no PostScript header.
    s.Write(QStringLiteral("neu/bild.eps"), "kein Bild");

    const TRelinkOutcome outcome = s.Relink.RelinkFolder(s.Path(QStringLiteral("neu")));
    EXPECT_EQ(outcome.Relinked, 0);
    EXPECT_EQ(outcome.StillMissing, 2);
    EXPECT_EQ(s.Box(0).PSBoxName, s.Path(QStringLiteral("alt/plot.eps")));
    EXPECT_EQ(s.Box(1).PSBoxName, s.Path(QStringLiteral("alt/bild.eps")));
    EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("Keines der 2 fehlenden Bilder wurde in ")))
        << outcome.Message.toStdString();
    EXPECT_TRUE(outcome.Message.contains(QStringLiteral("plot.eps gibt es 2-mal an gleich passenden Orten")))
        << outcome.Message.toStdString();
    EXPECT_TRUE(outcome.Message.contains(QStringLiteral("Kein Postscript in"))) << outcome.Message.toStdString();
    EXPECT_FALSE(s.Undo.Stack.canUndo()) << "nothing changed, nothing to take back";
    EXPECT_FALSE(s.Sheet.chg);
}

TEST(RelinkCommands, AChosenFileTakesTheNameAndItsFolderFindsTheRest)
{
    TRelinkSheet s;
    s.AddLost(QStringLiteral("plot.eps"), {1, 1});
    s.AddLost(QStringLiteral("b.eps"), {4, 4});
    s.AddLost(QStringLiteral("c.eps"), {7, 4});
    const QString renamed = s.Write(QStringLiteral("neu/plot-v2.eps"), Eps(72, 72));
    const QString b = s.Write(QStringLiteral("neu/sub/b.eps"), Eps(72, 72));

    // The chosen file has another name than the lost one, so it is taken for that path as it
    // stands. Its folder neu is then searched for the others, subfolders included: b.eps turns up
    // in neu/sub, c.eps nowhere.
    const TRelinkOutcome outcome = s.Relink.RelinkFile(s.Path(QStringLiteral("alt/plot.eps")), renamed);
    EXPECT_EQ(outcome.Relinked, 2);
    EXPECT_EQ(outcome.StillMissing, 1);
    EXPECT_EQ(s.Box(0).PSBoxName, renamed);
    EXPECT_EQ(s.Box(1).PSBoxName, b);
    EXPECT_EQ(outcome.Message, QStringLiteral("2 von 3 fehlenden Bildern gefunden, 1 fehlt noch."));
    // The chosen picture and the one found beside it share one step.
    EXPECT_EQ(s.Undo.Stack.count(), 1);
    s.Undo.Stack.undo();
    EXPECT_EQ(s.Relink.Missing().size(), 3);
}

} // namespace
