// The view keeps the paper with its pictures, the boxes' marks and the selection as
// layers of their own and paints only what changed. After each change the window
// shows what a new view of the same sheet shows: no picture left where its box was,
// no frame or highlight left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "EpsFixtures.h"
#include "view/SheetView.h"

namespace {

// The sheet and its lasting view, built afresh for each case. View is declared last and so
// destroyed first, while the sheet it draws still exists.
struct TwoViews
{
    QTemporaryDir Dir;
    TSheet Sheet;
    std::unique_ptr<TSheetView> View;

    TwoViews()
    {
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        Sheet.QuerFormat = false;
        AddEps(QStringLiteral("gruen.eps"), QColor(0, 160, 80), TFPoint{2.0, 3.0});
        AddEps(QStringLiteral("rot.eps"), QColor(200, 30, 30), TFPoint{9.0, 14.0});
        auto text = std::make_unique<TEPSBox>(TFPoint{6.0, 0.8});
        text->BoxTyp = btText;
        text->PSBoxName = QStringLiteral("Messreihe 7");
        text->Orig = TFPoint{3.0, 22.0};
        // Copied first, as within the call text could already be moved from when its name is read.
        const QString key = text->PSBoxName;
        Sheet.EPSList.Add(key, std::move(text));
        View = MakeView();
    }
    ~TwoViews() { qunsetenv("XDG_CACHE_HOME"); }

    // 170 x 120 pt make a box of about 6.0 x 4.2 cm: the green one spans (2, 3) to (8, 7.2), the
    // red one (9, 14) to (15, 18.2).
    void AddEps(const QString &Name, const QColor &Colour, TFPoint Orig)
    {
        const QString file = Dir.filePath(Name);
        EXPECT_TRUE(WriteBytes(file, SquareEps(0, 0, 170, 120, Colour)));
        auto box = std::make_unique<TEPSBox>(TFPoint{1.0, 1.0});
        box->BoxTyp = btBoundingBox;
        box->PSBoxName = file;
        box->Orig = Orig;
        box->Size = TFPoint{170 / PointsPerCm, 120 / PointsPerCm};
        Sheet.EPSList.Add(file, std::move(box));
    }

    // The lasting view and the one it is compared with both come from here, so they have the same
    // size and start and can be compared pixel by pixel.
    std::unique_ptr<TSheetView> MakeView()
    {
        auto view = std::make_unique<TSheetView>(Sheet, nullptr, nullptr);
        view->resize(700, 900);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->InitPlotField();
        Shown(*view);
        return view;
    }

    // Painted with every picture it asks for: the service tells each one's arrival.
    static void Shown(TSheetView &view)
    {
        // The spy must listen before the repaint that asks for the pictures. Idle is asked before
        // each wait, so a view with nothing pending does not wait for a signal that never comes;
        // the last repaint brings in what arrived.
        QSignalSpy ready(&view.PictureService(), &TPreviewService::pictureReady);
        view.repaint();
        while (!view.PictureService().Idle())
            ASSERT_TRUE(ready.wait(30000)) << "a picture did not arrive";
        QApplication::processEvents();
        view.repaint();
    }

    // The window as a new view of the same sheet, in the same state, shows it.
    void ExpectAsNewView()
    {
        std::unique_ptr<TSheetView> fresh = MakeView();
        // The view's state is carried over, so that a difference points to what the old view kept
        // painted.
        fresh->SetPictures(View->PictureService().Enabled());
        fresh->SetSelection(View->Selection().Indices());
        fresh->SetContextBox(View->ContextBox());
        Shown(*fresh);
        const QImage want = fresh->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage got = View->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(got.size(), want.size());
        // The differing pixels are gathered into one rectangle, so that a failure tells where a
        // stale frame or picture lies.
        int differ = 0;
        QRect where;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                if (got.pixel(x, y) != want.pixel(x, y)) {
                    ++differ;
                    where |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differ, 0) << "differing pixels within " << where.x() << "," << where.y() << " "
                             << where.width() << "x" << where.height();
    }
};

struct Change
{
    const char *Name;
    std::function<void(TwoViews &)> Make;
};

// Changes the sheet directly, by centimetres, so the view has to be told to paint anew.
void Moved(TwoViews &t, int Index, double Dx, double Dy)
{
    TEPSBox &b = *t.Sheet.EPSList.Boxes(Index);
    b.Orig = TFPoint{b.Orig.X + Dx, b.Orig.Y + Dy};
    t.View->Invalidate();
}

class KeptLayers : public testing::TestWithParam<Change>
{
};

TEST_P(KeptLayers, AfterTheChangeTheWindowShowsWhatANewViewShows)
{
    REQUIRE_GHOSTSCRIPT();
    TwoViews t;
    GetParam().Make(t);
    TwoViews::Shown(*t.View);
    t.ExpectAsNewView();
}

// The repaints between steps make the view paint the state in between; without them several steps
// would merge into one paint and leave nothing stale to find. Box 0 is the green picture, box 1
// the red.
const Change Changes[] = {
    {"SelectedPictureMovedByAStep",
     [](TwoViews &t) {
         t.View->SetSelection({0});
         t.View->repaint();
         Moved(t, 0, 0.5, 0.0);
     }},
    {"PictureMovedOntoTheOther",
     [](TwoViews &t) {
         // First to (8, 13), across the red picture's lower left part, then down to (8, 9), where
         // its top at 13.2 clears the red one, which starts at 14.
         Moved(t, 0, 6.0, 10.0);
         t.View->repaint();
         Moved(t, 0, 0.0, -4.0);
     }},
    {"EverythingSelectedMovedAndLetGo",
     [](TwoViews &t) {
         t.View->SelectAll();
         t.View->repaint();
         for (int i = 0; i < t.Sheet.EPSList.Count(); ++i)
             Moved(t, i, -1.0, 1.0);
         t.View->repaint();
         t.View->ClearSelection();
     }},
    {"PictureCarriedByThePointer",
     [](TwoViews &t) {
         // The point (3, 4) lies in the green picture. Screen y grows downwards, so y - 90 is
         // further up the sheet.
         QPoint at;
         t.View->SheetToScreen(at, 3.0, 4.0);
         t.View->GrafikFeldMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
         t.View->repaint();
         t.View->GrafikFeldMouseMove(Qt::NoModifier, at.x() + 120, at.y() - 90);
         t.View->repaint();
         t.View->GrafikFeldMouseDown(Qt::LeftButton, Qt::NoModifier, at.x() + 120, at.y() - 90);
     }},
    {"ContextHighlightTakenBack",
     [](TwoViews &t) {
         t.View->SetContextBox(1);
         t.View->Invalidate();
         t.View->repaint();
         t.View->SetContextBox(-1);
         t.View->Invalidate();
     }},
    {"PicturesOffThenMoved",
     [](TwoViews &t) {
         t.View->SetPictures(false);
         t.View->repaint();
         Moved(t, 1, -3.0, 0.0);
     }},
    {"PicturesBackOnAfterAMove",
     [](TwoViews &t) {
         // Moved while no pictures are shown: back on, the red one must appear at (6, 14), not at
         // (9, 14).
         t.View->SetPictures(false);
         t.View->repaint();
         Moved(t, 1, -3.0, 0.0);
         t.View->repaint();
         t.View->SetPictures(true);
     }},
    {"PictureScaled",
     [](TwoViews &t) {
         t.View->SetSelection({0});
         t.View->repaint();
         // Widens the picture from about 6 cm to 9 while its origin stays, so the selection's
         // marks have to change too.
         t.Sheet.EPSList.Boxes(0)->XScale = 1.5;
         t.View->Invalidate();
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptLayers, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<Change> &info) { return std::string(info.param.Name); });

} // namespace
