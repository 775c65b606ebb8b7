// Pictures stay linked in the window: missing ones listed after loading and found
// again by folder or file, a box's file replaced by a picture of any kind, and a
// picture that grew on disk resizing its box; each one undo step.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "PictureFixtures.h"
#include "app/SheetCommands.h"
#include "dialogs/MissingPicturesDlg.h"
#include "test_cmd_support.h"
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <cstdio>
#include "InGerman.h"

namespace {

using LinkedPictures = TFormTest;

// One centimetre is 72 / 2.54 points, rounded. It converts between sheet positions in cm and EPS
// sizes in points: 100 points are about 3.53 cm.
const double PtPerCm = 28.35;

// A dialog that exists but is hidden counts as not shown, so the result is null for it as well.
TMissingPicturesDialog *ShownMissingList(TMosaForm &form)
{
    auto *d = form.findChild<TMissingPicturesDialog *>();
    return d && d->isVisible() ? d : nullptr;
}

QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Walks one sheet through the whole repair: load, search a folder, pick a single file, undo, redo,
// save and print. Each stage builds on the state the one before it left.
TEST_F(LinkedPictures, MissingOnesAreListedOnLoadAndFoundAgainByFolderAndFile)
{
    // A sheet that finds its pictures shows no list.
    const QString here = WriteEps(QStringLiteral("da.eps"), 0, 0, 20, 20);
    WriteFile(QStringLiteral("ganz.mzb"),
              "[Global]\nCount=1\n[Frame01]\nName=" + here.toUtf8() + "\nBBox=1\nXOrigin=1\nYOrigin=1\n");
    Form->LoadDataListClick(Path(QStringLiteral("ganz.mzb")));
    EXPECT_EQ(ShownMissingList(*Form), nullptr);

    // The pictures were in "alt", which is gone; "neu" holds them, one name twice.
    QDir(Dir.path()).mkpath(QStringLiteral("neu/figures"));
    QDir(Dir.path()).mkpath(QStringLiteral("neu/backup"));
    QDir(Dir.path()).mkpath(QStringLiteral("blatt"));
    const QString a = WriteEps(QStringLiteral("neu/a.eps"), 0, 0, 100, 100);
    const QString plot = WriteEps(QStringLiteral("neu/figures/plot.eps"), 0, 0, 50, 50);
    // The second plot.eps is smaller, 10 points instead of 50, so the printed extent at the end
    // also tells which of the two was taken. The file weg.eps exists here only under another name,
    // so a search by name leaves it missing.
    WriteEps(QStringLiteral("neu/backup/plot.eps"), 0, 0, 10, 10);
    const QString renamed = WriteEps(QStringLiteral("neu/weg-v2.eps"), 0, 0, 40, 40);
    // Writes one section of the sheet file. The number follows a fixed 0, so n has to stay a
    // single digit.
    auto frame = [this](int n, const char *name, int x, int y) {
        return "[Frame0" + QByteArray::number(n) + "]\nName=" + Path(QStringLiteral("alt/")).toUtf8() + name
            + "\nBBox=1\nXOrigin=" + QByteArray::number(x) + "\nYOrigin=" + QByteArray::number(y)
            + "\nXSize=1\nYSize=1\n";
    };
    const QString sheet = WriteFile(QStringLiteral("blatt/plan.mzb"),
                                    "[Global]\nCount=4\nLandscape=0\nPaperSize=1\nFootLine=0\n" + frame(1, "a.eps", 2, 2)
                                        + frame(2, "figures/plot.eps", 12, 20) + frame(3, "weg.eps", 5, 10)
                                        + frame(4, "a.eps", 8, 2));
    Form->LoadDataListClick(sheet);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 4);
    TMissingPicturesDialog *list = ShownMissingList(*Form);
    ASSERT_NE(list, nullptr) << "the missing pictures are listed after loading";
    // Three entries for four boxes, because boxes 0 and 3 both name a.eps.
    const QStringList lost{Path(QStringLiteral("alt/a.eps")), Path(QStringLiteral("alt/figures/plot.eps")),
                           Path(QStringLiteral("alt/weg.eps"))};
    EXPECT_EQ(Items(list->lbMissing), lost) << "each missing file once";

    TModalScript script;
    QStringList seen;
    // The script must be ready before the click, which opens the folder dialog. What the dialog
    // was given is collected in seen, with the starting folder at index 1.
    script.ChooseFile(Path(QStringLiteral("neu")), &seen);
    list->SearchBtn->click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(seen.value(1), Path(QStringLiteral("blatt"))) << "the search starts in the sheet's folder";
    // Looks the box up anew at each call, so it stays usable after undo and redo.
    auto name = [this](int i) { return Form->CurrentSheet().EPSList.Boxes(i)->PSBoxName; };
    EXPECT_EQ(name(0), a);
    EXPECT_EQ(name(1), plot) << "the one in the same place wins";
    EXPECT_EQ(name(3), a);
    EXPECT_EQ(Items(list->lbMissing), QStringList{lost.at(2)});
    // The message counts files, not boxes: two of three files are found, although three boxes got
    // a new name.
    EXPECT_EQ(list->lblOutcome->text(), QStringLiteral("2 von 3 fehlenden Bildern gefunden, 1 fehlt noch.\n"
                                                       "plot.eps gibt es 2-mal, genommen wurde figures/plot.eps."));

    // The last one has another name now: the user picks the file itself.
    TModalScript pick;
    pick.ChooseFile(renamed);
    list->lbMissing->setCurrentRow(0);
    list->FileBtn->click();
    EXPECT_TRUE(pick.Done());
    EXPECT_EQ(name(2), renamed);
    EXPECT_EQ(list->lbMissing->count(), 0);
    EXPECT_EQ(list->lblOutcome->text(), QStringLiteral("Das fehlende Bild wurde gefunden."));
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // Each choice is one step; the list follows undo and redo.
    Form->UndoItemClick();
    // The first undo takes back the file picked by hand and leaves the folder search in force.
    EXPECT_EQ(name(2), lost.at(2));
    EXPECT_EQ(name(1), plot);
    EXPECT_EQ(Items(list->lbMissing), QStringList{lost.at(2)});
    Form->UndoItemClick();
    // The second undo takes back the whole folder search, with its three boxes, at once.
    EXPECT_EQ(name(0), lost.at(0));
    EXPECT_EQ(Items(list->lbMissing), lost);
    Form->RedoItemClick();
    Form->RedoItemClick();
    EXPECT_EQ(list->lbMissing->count(), 0);

    // Saved and printed by the batch printer: every picture is there, in its place.
    Form->SaveItemClick();
    // The printer is a separate process that reads the sheet from disk, so the repaired names must
    // have been saved before it starts.
    ASSERT_FALSE(Form->CurrentSheet().chg);
    const QString job = Path(QStringLiteral("plan.ps"));
    QProcess print;
    const QString program = QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print");
    ASSERT_TRUE(QFile::exists(program)) << "build the target montavo-print first";
    print.start(program, InGerman({QStringLiteral("-o"), job, sheet}));
    ASSERT_TRUE(print.waitForFinished(120000));
    EXPECT_EQ(print.exitCode(), 0) << print.readAllStandardError().toStdString();
    const TGsRun gs = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job});
    EXPECT_TRUE(gs.Ok()) << gs.Err.toStdString();
    // The bbox device draws nothing and reports the extent of the marks on the error output, which
    // is why Err is searched.
    const auto m = QRegularExpression(QStringLiteral("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"))
                       .match(QString::fromLatin1(gs.Err));
    ASSERT_TRUE(m.hasMatch()) << gs.Err.toStdString();
    // Left and bottom come from box 0 at (2, 2), about 56.7 points. Right and top come from
    // plot.eps at (12, 20): 340.2 + 50 and 567 + 50. The picture counts with its own 50 points,
    // not with the 1 cm written in the sheet.
    EXPECT_NEAR(m.captured(1).toDouble(), 2 * PtPerCm, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), 2 * PtPerCm, 1.0);
    EXPECT_NEAR(m.captured(3).toDouble(), 12 * PtPerCm + 50, 1.0);
    EXPECT_NEAR(m.captured(4).toDouble(), 20 * PtPerCm + 50, 1.0);
}

// Finds the menu by its object name and the item by its exact text, the & of the mnemonic
// included. Null if either is not there.
QAction *MenuItem(const TMosaForm &form, const char *menu, const QString &text)
{
    for (const QMenu *m : form.findChildren<QMenu *>())
        if (m->objectName() == QLatin1String(menu))
            for (QAction *a : m->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

// Replaces an EPS by an SVG through the context menu. The box takes the new picture's size but
// keeps its origin and scale, and one undo brings back the old file and size.
TEST_F(LinkedPictures, AFileReplacedByAPictureOfAnotherKindStaysInPlace)
{
    const QString old = WriteEps(QStringLiteral("alt.eps"), 0, 0, 100, 100);
    const QString svg = Path(QStringLiteral("neu.svg"));
    ASSERT_TRUE(WritePictureFile(svg, GradientSvg()));
    // A scale other than 1 shows below that replacing the file does not reset it.
    AddBox(old, btBoundingBox, {3, 4}, {100 / PtPerCm, 100 / PtPerCm}, [](TEPSBox &b) { b.XScale = b.YScale = 0.5; });

    QAction *replace = MenuItem(*Form, "EpsPopup", QStringLiteral("Datei &ersetzen .."));
    ASSERT_NE(replace, nullptr) << "the picture's menu offers to replace its file";
    TModalScript script;
    script.ChooseFile(svg);
    // Does what a right click on the box would: the menu item works on the context box, so it is
    // set before the trigger.
    Form->SheetView()->SetContextBox(0);
    replace->trigger();
    EXPECT_TRUE(script.Done());
    const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(0);
    EXPECT_EQ(box.PSBoxName, svg);
    // 200 x 100 CSS pixels of 3/4 point each.
    EXPECT_NEAR(box.Size.X, 150 / PtPerCm, 0.01);
    EXPECT_NEAR(box.Size.Y, 75 / PtPerCm, 0.01);
    EXPECT_EQ(box.Orig, (TFPoint{3, 4}));
    EXPECT_EQ(box.XScale, 0.5);
    EXPECT_TRUE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Ersetzen"));
    Form->UndoItemClick();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, old);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Size.X, 100 / PtPerCm, 1e-4); // as the file keeps it
}

// Changes a picture's file while the window shows it. The box must follow the new size, and the
// drawn pixels must show the new content in the widened part.
TEST_F(LinkedPictures, APictureThatGrewOnDiskResizesItsBox)
{
    REQUIRE_GHOSTSCRIPT();
    qputenv("XDG_CACHE_HOME", Path(QStringLiteral("cache")).toUtf8());
    const QString plot = Path(QStringLiteral("plot.eps"));
    ASSERT_TRUE(WriteBytes(plot, SquareEps(0, 0, 85, 85, Qt::red)));
    // 85 points are about 3 cm, drawn 6 cm wide at scale 2, so the box reaches from 3 to about 9
    // cm.
    AddBox(plot, btBoundingBox, {3, 10}, {85 / PtPerCm, 85 / PtPerCm}, [](TEPSBox &b) { b.XScale = 2.0; });
    TSheetView &view = *Form->SheetView();
    auto colourAt = [&view](double x, double y) {
        QPoint p;
        view.SheetToScreen(p, x, y);
        return view.Image().pixelColor(p);
    };
    // The picture drawn: the view has handed its file to the watcher.
    view.Invalidate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourAt(4, 11) == QColor(Qt::red); }, 60000));
    const double oldRight = 3 + 2 * 85 / PtPerCm;
    // A spot 1 cm right of the old edge, near 10 cm. It lies outside now and inside once the box
    // is twice as wide and ends near 15 cm.
    EXPECT_NE(colourAt(oldRight + 1, 11), QColor(Qt::blue));

    // Twice as wide, saved as most programs save: a new file renamed over the old one.
    QSignalSpy changed(&view.PictureWatcher(), &TPictureWatcher::pictureChanged);
    ASSERT_TRUE(WriteBytes(plot + QStringLiteral(".neu"), SquareEps(0, 0, 170, 85, Qt::blue)));
    // std::rename replaces an existing file on Linux, whereas QFile::rename refuses to. The path
    // then leads to a different file than the one first watched.
    ASSERT_EQ(std::rename(QFile::encodeName(plot + QStringLiteral(".neu")).constData(),
                          QFile::encodeName(plot).constData()),
              0);
    ASSERT_TRUE(changed.wait(20000)) << "the change was not seen";
    const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(0);
    EXPECT_NEAR(box.Size.X, 170 / PtPerCm, 0.01);
    EXPECT_NEAR(box.Size.Y, 85 / PtPerCm, 0.01);
    EXPECT_EQ(box.Orig, (TFPoint{3, 10}));
    // Only Size follows the file; the scales stay as they were set.
    EXPECT_EQ(box.XScale, 2.0);
    EXPECT_EQ(box.YScale, 1.0);
    // The resize does not mark the sheet as changed, yet it is a step that undo can take back.
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_TRUE(Form->statusBar()->currentMessage().contains(QStringLiteral("neue Größe")))
        << Form->statusBar()->currentMessage().toStdString();
    // The new picture fills the wider box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return colourAt(oldRight + 1, 11) == QColor(Qt::blue); }, 60000));

    Form->UndoItemClick();
    // Undo restores the old size even though the file on disk is still the wider one.
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Size.X, 85 / PtPerCm, 0.01);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->XScale, 2.0);
    qunsetenv("XDG_CACHE_HOME");
}

} // namespace
