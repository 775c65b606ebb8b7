// The view commands without a window: each switch lands where the program keeps it
// (settings or sheet) and the view follows at once.
#include "app/ViewCommands.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "view/SheetView.h"
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// View and Commands are built from the sheet and the settings, so these two have to be declared
// first.
struct TViewed
{
    TSheet Sheet;
    TMosaSettings Cfg;
    TSheetView View{Sheet, nullptr, nullptr};
    TViewCommands Commands{View, Sheet, Cfg};

    // The geometry is set before Relayout passes it on to the view. The size is fixed and the
    // window exposed first, so that each test starts from the same zoom.
    TViewed()
    {
        Sheet.InitSheetGeometry(Sheet.PapSize);
        View.resize(600, 450);
        View.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&View));
        Commands.Relayout();
    }
};

// The zoom value falls as the picture grows: two steps in give 64 / √2 / √2 = 32, and one step out
// gives 32 · √2, about 45.25. Steps are compared with a tolerance for the rounding of the root,
// while fitting has to give exactly 64.
TEST(ViewCommands, ZoomStepsByTheRootOfTwoAndFitShowsTheWholeField)
{
    TViewed v;
    EXPECT_EQ(v.View.Zoom(), 64.0);
    v.Commands.ZoomIn();
    v.Commands.ZoomIn();
    EXPECT_NEAR(v.View.Zoom(), 32.0, 1e-9);
    v.Commands.ZoomOut();
    EXPECT_NEAR(v.View.Zoom(), 64.0 / std::sqrt(2.0), 1e-9);
    v.Commands.ZoomToFit();
    EXPECT_EQ(v.View.Zoom(), 64.0);
}

TEST(ViewCommands, SwitchesAreKeptInTheSettingsAndTheViewFollows)
{
    TViewed v;
    v.Commands.SetPictures(false);
    EXPECT_FALSE(v.Cfg.Previews);
    EXPECT_FALSE(v.View.PictureService().Enabled());
    v.Commands.SetGrid(false);
    EXPECT_FALSE(v.Cfg.Usegrid);
    EXPECT_FALSE(v.View.SnapsToGrid());

    TTileOptions tiles;
    tiles.On = true;
    tiles.Paper = QStringLiteral("A3");
    v.Commands.SetTiles(tiles);
    EXPECT_TRUE(v.Cfg.Tiles.On);
    EXPECT_EQ(v.Cfg.Tiles.Paper, "A3");

    // A new window's view takes the switches from the settings.
    TSheet sheet;
    TSheetView view(sheet, nullptr, nullptr);
    // The commands object lives for this statement only, so what it applies has to stay in the
    // view itself.
    TViewCommands(view, sheet, v.Cfg).ApplySettings();
    EXPECT_FALSE(view.PictureService().Enabled());
    EXPECT_FALSE(view.SnapsToGrid());
}

TEST(ViewCommands, GridWidthIsStoredWithTheSheetAndSetsThePointersStep)
{
    TViewed v;
    const int step = v.View.GridStep();
    // A width of 5 mm makes a pointer step of 50 units.
    v.Commands.SetGridWidth(5);
    EXPECT_EQ(v.Sheet.Raster, 5);
    EXPECT_EQ(v.View.GridStep(), 50) << "from " << step; // logical units are 1/10 mm
}

TEST(ViewCommands, RelayoutTurnsThePaperOfTheView)
{
    TViewed v;
    const int wide = v.View.PaperRight() - v.View.PaperLeft();
    const int high = v.View.PaperTop() - v.View.PaperBottom();
    v.Sheet.QuerFormat = !v.Sheet.QuerFormat;
    // The test sets the orientation directly on the sheet, so it is this call that brings it to
    // the view. Width and height must then have changed places.
    v.Commands.Relayout();
    EXPECT_EQ(v.View.PaperRight() - v.View.PaperLeft(), high);
    EXPECT_EQ(v.View.PaperTop() - v.View.PaperBottom(), wide);
}

} // namespace
