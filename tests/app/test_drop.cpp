/*
 * Sends hand-built Qt drag and drop events to the sheet view and checks what becomes of the sheet.
 * EPS files turn into boxes at the drop point, a sheet file replaces the open sheet, and web links
 * or offers that allow only a move are not taken. sendEvent returns once the view has handled the
 * event, so the accepted flag, the sheet and the messages can be checked on the next line. A
 * message box opened by a drop blocks inside that call, so its TModalScript must be set up
 * beforehand.
 */
#include "test_cmd_support.h"
#include "view/SheetView.h"
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cmath>

namespace {

class Drop : public TFormTest
{
protected:
    // Drags Files over the view and lets go at Pixel, as a file manager does.
    bool DropOn(const QStringList &Files, QPoint Pixel)
    {
        // The events keep only a pointer to this object, so it has to live until both have been
        // sent.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &f : Files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragEnterEvent enter(Pixel, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form->SheetView(), &enter);
        // A real drag sends no drop to a widget that refused the enter event, so false here can
        // mean that either step was refused.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(Pixel), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form->SheetView(), &drop);
        return drop.isAccepted();
    }
    // The result is a whole pixel, so it stands only roughly for x and y. A test that needs the
    // exact place converts the pixel back with ScreenToSheet.
    QPoint Pixel(double x, double y)
    {
        QPoint p;
        Form->SheetView()->SheetToScreen(p, x, y);
        return p;
    }
};

TEST_F(Drop, EpsFilesLandAtTheDropPointOneGridStepApart)
{
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 100, 100);
    // The name says EPS but the content does not. It stands between the two good files to show
    // that a refused file neither stops the drop nor uses up a grid step.
    const QString bad = WriteFile(QStringLiteral("kaputt.eps"), "\x89PNG\r\n");
    const QString b = WriteEps(QStringLiteral("b.eps"), 0, 0, 200, 50);
    // Off the grid on purpose: 8.13 snaps to 8.0 and 11.37 to 11.2, so a drop that is not snapped
    // would be noticed.
    const QPoint at = Pixel(8.13, 11.37);
    double x = 0, y = 0;
    Form->SheetView()->ScreenToSheet(at, x, y);

    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    ASSERT_TRUE(DropOn({a, bad, b}, at));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Messages.value(0).startsWith("Kein Postscript in ")) << script.Messages.value(0).toStdString();

    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    const TEPSBox &first = *Form->CurrentSheet().EPSList.Boxes(0);
    const TEPSBox &second = *Form->CurrentSheet().EPSList.Boxes(1);
    EXPECT_EQ(first.PSBoxName, a);
    EXPECT_EQ(second.PSBoxName, b);
    // Snapped down and to the left onto the 2 mm grid, as a move snaps.
    EXPECT_NEAR(first.Orig.X, std::floor(x * 5 + 1e-9) / 5, 1e-9);
    // Five steps of 0.2 make one unit, hence times 5, floor, divided by 5. The 1e-9 keeps a value
    // on a grid line, stored a hair too low, from falling to the step below.
    EXPECT_NEAR(first.Orig.Y, std::floor(y * 5 + 1e-9) / 5, 1e-9);
    // One step right and one step down, as Y grows upwards on the sheet. Had the refused file
    // counted, the offset would be 0.4.
    EXPECT_NEAR(second.Orig.X, first.Orig.X + 0.2, 1e-9);
    EXPECT_NEAR(second.Orig.Y, first.Orig.Y - 0.2, 1e-9);
    EXPECT_TRUE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->UndoItem->text(), "&Rückgängig: EPS einfügen");

    Form->UndoItem->trigger(); // the drop is one step
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 0);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

TEST_F(Drop, ASheetFileLoadsAfterTheSaveQuestion)
{
    const QString sheet = WriteFile(QStringLiteral("plan.mzb"),
                                    "[Global]\nCount=1\nLandscape=0\nPaperSize=2\n[Frame01]\nName=Titel\nBBox=2\n");
    AddBox(QStringLiteral("ungesichert"), btText, {2, 2}, {3, 1});
    MakeUnsavedChange();
    TModalScript script;
    script.Answer(QStringLiteral("&Nein"));
    // The change made above brings up the question. Answering no drops that change and lets the
    // load go on in the same call.
    ASSERT_TRUE(DropOn({sheet}, Pixel(5, 5)));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Messages.value(0), "Blatt speichern?");
    EXPECT_EQ(Form->CurrentSheet().BName, sheet);
    // Only the box from the file is left; the unsaved one is gone with the old sheet.
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "Titel");
    EXPECT_EQ(Form->CurrentSheet().PaperFormat, piA3);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

// Through the window: the drop goes to the widget under the pointer that takes drops,
// as Qt's drag and drop hands it on; of the links a file manager or browser sends along,
// only local files are taken, the rest is passed over without a word.
TEST_F(Drop, LocalFilesAmongOtherLinksArePlacedTheRestIgnored)
{
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 100, 100);
    const QString b = WriteEps(QStringLiteral("b.eps"), 0, 0, 200, 50);
    QMimeData data;
    // The local files stand second and fourth, so the boxes below also show that the order of the
    // links is kept.
    data.setUrls({QUrl(QStringLiteral("https://example.org/x.eps")), QUrl::fromLocalFile(a),
                  QUrl(QStringLiteral("sftp://rechner/home/y.eps")), QUrl::fromLocalFile(b)});
    const QPoint at = Form->mapFromGlobal(Form->SheetView()->mapToGlobal(Pixel(6.0, 9.0)));
    // childAt gives the innermost widget, which need not take drops itself, so the search climbs
    // through the parents until one does.
    QWidget *target = Form->childAt(at);
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    ASSERT_EQ(target, Form->SheetView()) << "the view does not take the drop at its place in the window";
    const QPoint local = target->mapFrom(Form.get(), at);
    double x = 0, y = 0;
    Form->SheetView()->ScreenToSheet(local, x, y);

    TModalScript none;
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(local, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction); // the files stay where they are
    EXPECT_EQ(none.Messages, QStringList());

    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, a);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->PSBoxName, b);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Orig.X, std::floor(x * 5 + 1e-9) / 5, 1e-9);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Orig.Y, std::floor(y * 5 + 1e-9) / 5, 1e-9);
    EXPECT_TRUE(Form->isWindowModified());
}

// A file manager offers to move the files when Shift is held: the sheet refers to them
// where they are, so a drop is taken as a copy (or a link), never as a move, and a drag
// that offers nothing else is refused.
TEST_F(Drop, ADropIsNeverTakenAsAMove)
{
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 100, 100);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    const QPoint at = Pixel(5.0, 5.0);
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // Qt proposes a move while Shift is held and a move is on offer, so the view has to choose the
    // copy itself.
    QDragEnterEvent enter(at, all, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(Form->SheetView(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent offered(QPointF(at), all, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(Form->SheetView(), &offered);
    EXPECT_TRUE(offered.isAccepted());
    EXPECT_EQ(offered.dropAction(), Qt::CopyAction);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);

    QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->SheetView(), &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
    // Sent although the enter event was refused, to show that the drop handler also turns down a
    // move by itself.
    QDropEvent dropMoveOnly(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->SheetView(), &dropMoveOnly);
    EXPECT_FALSE(dropMoveOnly.isAccepted());
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_TRUE(QFile::exists(a));
}

TEST_F(Drop, OnlyLocalFilesAreTaken)
{
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/a.eps"))});
    // With no local file among the links the drag is refused at once, whereas a mixed list is
    // accepted.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->SheetView(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
