// EPS pictures in the window: the update commands render a changed file anew, a sheet
// opened again shows its pictures without Ghostscript, a failed picture's message shows
// in the status bar, and "EPS-Bilder" switches them off and is kept in the settings.
#include "test_cmd_support.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include "EpsFixtures.h"
#include "sheet/SheetFile.h"
#include "util/IniFile.h"

namespace {

// The pictures are squares of a single colour, so one pixel tells which state of a file is on
// show: the colour of the square, or white where no picture is drawn. Tests place a square, wait
// with Settled and then read Centre.
class PreviewCommands : public TFormTest
{
protected:
    // A 3 x 3 cm box of an EPS filled with Colour at Orig.
    std::unique_ptr<TEPSBox> Square(const QString &name, QColor colour, TFPoint orig)
    {
        const QString file = Path(name);
        EXPECT_TRUE(WriteBytes(file, SquareEps(0, 0, 85, 85, colour)));
        // 85 points at 28.35 to the centimetre are just under 3 cm, so box and bounding box have
        // the same size.
        return MakeBox(file, btBoundingBox, orig, TFPoint{85 / PointsPerCm, 85 / PointsPerCm});
    }
    // The same on the sheet as saved; returns its place in the list.
    int AddSquare(const QString &name, QColor colour, TFPoint orig)
    {
        std::unique_ptr<TEPSBox> box = Square(name, colour, orig);
        return AddBox(box->PSBoxName, box->BoxTyp, box->Orig, box->Size);
    }
    bool Settled()
    {
        // Invalidate and an immediate repaint make the view draw afresh, so that pictures it needs
        // are asked for before the wait begins. Events queued while the last run finished are
        // handled before the caller looks at the image. False means that the service was still
        // busy after 30 seconds.
        Form->SheetView()->Invalidate();
        Form->SheetView()->repaint();
        const bool idle = QTest::qWaitFor([this] { return Form->SheetView()->PictureService().Idle(); }, 30000);
        QApplication::processEvents();
        return idle;
    }
    QColor Centre(const TEPSBox &box)
    {
        // The middle of the box is well away from its frame, so the pixel comes from the picture
        // or from the paper.
        QPoint p;
        Form->SheetView()->SheetToScreen(p, box.Orig.X + box.Size.X / 2, box.Orig.Y + box.Size.Y / 2);
        return Form->SheetView()->Image().pixelColor(p);
    }
};

struct UpdateCase
{
    const char *Name;
    bool ContextMenu; // "&aktualisieren" on the box, else "A&ktualisieren" for all
};
// GoogleTest finds this by its name and prints the case's name in failure messages, instead of the
// raw bytes of the struct.
void PrintTo(const UpdateCase &c, std::ostream *os) { *os << c.Name; }
class PreviewUpdate : public PreviewCommands, public ::testing::WithParamInterface<UpdateCase>
{
};

TEST_P(PreviewUpdate, ChangedFileShowsItsNewColour)
{
    REQUIRE_GHOSTSCRIPT();
    // The watcher kept out of it: the command alone brings the box up to date, as it
    // must where the file system tells no changes (a network share).
    Form->SheetView()->PictureWatcher().SetQuietTime(24 * 3600 * 1000);
    const TEPSBox &box = Box(AddSquare(QStringLiteral("square.eps"), Qt::red, TFPoint{4.0, 5.0}));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Centre(box), QColor(Qt::red));

    // Same name, same bounding box, other colour: only the content of the file tells the two
    // states apart.
    ASSERT_TRUE(WriteBytes(box.PSBoxName, SquareEps(0, 0, 85, 85, Qt::blue)));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Centre(box), QColor(Qt::red)) << "the picture changes when the user brings the box up to date";
    if (GetParam().ContextMenu) {
        // Stands in for the right click that would pick the box the menu command works on.
        Form->SheetView()->SetContextBox(0);
        Form->EpsUpdateItemClick();
    } else {
        Form->UpdateBtnClick();
    }
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    ASSERT_TRUE(Settled());
    // The box is fetched from the list again, so the check also holds if the command puts a new
    // object in place of the old one.
    EXPECT_EQ(Centre(*Form->CurrentSheet().EPSList.Boxes(0)), QColor(Qt::blue));
    // One run for the red square and one for the blue. The repaint between the change of the file
    // and the command must not have started a run of its own.
    EXPECT_EQ(Form->SheetView()->PictureService().StartedProcesses(), 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, PreviewUpdate,
                         ::testing::Values(UpdateCase{"AllBoxes", false}, UpdateCase{"ContextMenu", true}),
                         [](const ::testing::TestParamInfo<UpdateCase> &info) { return std::string(info.param.Name); });

TEST_F(PreviewCommands, SheetOpenedASecondTimeStartsNoGhostscript)
{
    REQUIRE_GHOSTSCRIPT();
    // Three different colours, so that a picture shown in the wrong box is noticed as well.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    // Written, not shown yet.
    TSheet saved = Form->CurrentSheet();
    // The boxes go into a copy of the sheet, so the window does not render them before the file is
    // opened. At 2, 6 and 10 cm the 3 cm squares do not touch.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<TEPSBox> box = Square(QStringLiteral("p%1.eps").arg(i), colours[i], TFPoint{2.0 + 4.0 * i, 5.0});
        // The name is copied out first because the same call moves the box away, and the order in
        // which arguments are evaluated is not fixed.
        const QString key = box->PSBoxName;
        saved.EPSList.Add(key, std::move(box));
    }
    const QString sheet = Path(QStringLiteral("blatt.mzb"));
    QString error;
    TSheetFileContext context{QString(), Form->Settings().TextFont};
    ASSERT_TRUE(SaveSheet(sheet, saved, context, error)) << error.toStdString();

    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // A new run of the program: nothing in memory, the cache folder on disk.
            Form.reset();
            Form = std::make_unique<TMosaForm>();
            CreateRunDialogs(Form.get());
            Form->show();
            QApplication::processEvents();
        }
        Form->LoadDataListClick(sheet);
        ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
        ASSERT_TRUE(Settled());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Centre(*Form->CurrentSheet().EPSList.Boxes(i)), colours[i]) << "round " << round << " box " << i;
        // The count belongs to the service of the present window, so it starts at 0 again in the
        // second round. The first round needs one run per picture, 3 in all; the second finds them
        // in the cache.
        EXPECT_EQ(Form->SheetView()->PictureService().StartedProcesses(), round == 0 ? 3 : 0) << "round " << round;
        // Opened again in the same run: from memory.
        Form->LoadDataListClick(sheet);
        ASSERT_TRUE(Settled());
        // The count is the same as before the second opening, so nothing was rendered again.
        EXPECT_EQ(Form->SheetView()->PictureService().StartedProcesses(), round == 0 ? 3 : 0) << "round " << round;
    }
}

TEST_F(PreviewCommands, FailedPictureMessageInTheStatusBarUnderThePointer)
{
    REQUIRE_GHOSTSCRIPT();
    const QString file = WriteFile(QStringLiteral("bad.eps"), ErrorEps());
    const TEPSBox &box = Box(AddBox(file, btBoundingBox, TFPoint{4.0, 5.0}, TFPoint{100 / PointsPerCm, 100 / PointsPerCm}));
    ASSERT_TRUE(Settled());
    QPoint on;
    Form->SheetView()->SheetToScreen(on, box.Orig.X + box.Size.X / 3, box.Orig.Y + box.Size.Y / 2);
    // The event is sent straight to the view and handled before sendEvent returns, so the real
    // pointer does not matter and the message can be read at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(on), QPointF(Form->SheetView()->mapToGlobal(on)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form->SheetView(), &move);
    EXPECT_TRUE(Form->statusBar()->currentMessage().startsWith(QStringLiteral("Error: /undefined in kaputtesKommando")))
        << Form->statusBar()->currentMessage().toStdString();
    // The corner of the view is outside the box, so the message has to go again.
    QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), QPointF(Form->SheetView()->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form->SheetView(), &away);
    EXPECT_TRUE(Form->statusBar()->currentMessage().isEmpty());
}

TEST_F(PreviewCommands, WithoutGhostscriptTheWindowSaysSoOnceAndShowsFrames)
{
    // Set before a box is on the sheet, so that the very first picture asked for already meets the
    // missing program.
    Form->SheetView()->PictureService().SetProgram(QStringLiteral("/nonexistent/gs"));
    const TEPSBox &box = Box(AddSquare(QStringLiteral("square.eps"), Qt::red, TFPoint{4.0, 5.0}));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Centre(box), QColor(Qt::white));
    EXPECT_EQ(Form->statusBar()->currentMessage(),
              QStringLiteral("EPS-Bilder brauchen Ghostscript (gs), es wurde nicht gefunden"));
    // Cleared so that a second notice would be seen. Zooming in changes the size the picture is
    // needed in, which gives the window a fresh occasion to complain.
    Form->statusBar()->clearMessage();
    Form->SheetView()->ZoomIn();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Form->statusBar()->currentMessage().isEmpty());
}

TEST_F(PreviewCommands, MenuItemSwitchesPicturesAndIsKeptInTheSettings)
{
    REQUIRE_GHOSTSCRIPT();
    QAction *item = MenuBarItem(*Form, QStringLiteral("&Anzeige"), QStringLiteral("EPS-&Bilder"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    const TEPSBox &box = Box(AddSquare(QStringLiteral("square.eps"), Qt::red, TFPoint{4.0, 5.0}));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Centre(box), QColor(Qt::red));

    item->trigger();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Centre(box), QColor(Qt::white));
    // The path is read while the window still exists; the file is looked at only after the window
    // is gone.
    const QString ini = Form->SettingsFile();
    Form.reset();
    // The default is true, so a missing entry fails the test just as a wrong one does. Only a
    // stored false passes.
    EXPECT_FALSE(TIniFile(ini).ReadBool(QStringLiteral("Mosaik"), QStringLiteral("Previews"), true));

    Form = std::make_unique<TMosaForm>();
    CreateRunDialogs(Form.get());
    Form->show();
    QApplication::processEvents();
    // The earlier pointer belonged to the destroyed window, so the item has to be looked up again
    // in the new one.
    item = MenuBarItem(*Form, QStringLiteral("&Anzeige"), QStringLiteral("EPS-&Bilder"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(Form->SheetView()->PictureService().Enabled());
    item->trigger();
    EXPECT_TRUE(Form->SheetView()->PictureService().Enabled());
}

} // namespace
