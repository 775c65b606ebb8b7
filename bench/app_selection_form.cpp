// The window's own part of working on a selection of a sheet of 10 000 boxes (A0,
// every fifth a text), the painting left out: Ctrl+A with the status bar's text and the
// menu items that follow the selection; one arrow press with its undo step, the change
// mark and the title; one pointer step while half of the sheet is dragged, with its
// snapping to the other half. Nothing here paints: the view is only told to.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>

#include "SelectionSheet.h"
#include "app/MosaMain.h"
#include "dialogs/MissingPicturesDlg.h"
#include "sheet/SheetFile.h"
#include "view/SheetView.h"

namespace {

struct BigForm
{
    QTemporaryDir Dir;
    std::unique_ptr<TMosaForm> Form;
    TSheetView *View = nullptr;

    explicit BigForm(int Count)
    {
        // A settings folder of its own, so that no user's settings count.
        qputenv("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        Form = std::make_unique<TMosaForm>();
        Form->resize(1920, 1080);
        Form->show();
        QApplication::processEvents();
        View = Form->SheetView();
        View->SetPictures(false);
        // Written as a sheet file and opened as the user opens one.
        TSheet sheet = Form->CurrentSheet();
        FillSelectionSheet(sheet, Count);
        const QString file = Dir.filePath(QStringLiteral("gross.mzb"));
        QString error;
        if (!SaveSheet(file, sheet, TSheetFileContext{QString(), Form->Settings().TextFont}, error))
            qFatal("%s", qPrintable(error));
        Form->LoadDataListClick(file);
        // The pictures are not there: their list, which opens beside the window, is closed.
        if (auto *list = Form->findChild<TMissingPicturesDialog *>())
            list->close();
        View->InitPlotField();
        View->Invalidate();
        QApplication::processEvents();
    }
    void Key(int Key)
    {
        QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
        QApplication::sendEvent(View, &press);
        QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier);
        QApplication::sendEvent(View, &release);
    }
    void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons)
    {
        QMouseEvent e(Type, QPointF(At), View->mapToGlobal(QPointF(At)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(View, &e);
    }
};

void BM_FormSelectAll(benchmark::State &state)
{
    BigForm f(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.View->ClearSelection();
        state.ResumeTiming();
        f.Form->SelectAllItem->trigger();
    }
}
BENCHMARK(BM_FormSelectAll)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormArrowPress(benchmark::State &state)
{
    BigForm f(int(state.range(0)));
    f.Form->SelectAllItem->trigger();
    int k = 0;
    for (auto _ : state)
        // Right and left by turns, so that the selection stays on the paper.
        f.Key((k++ % 2) ? Qt::Key_Left : Qt::Key_Right);
}
BENCHMARK(BM_FormArrowPress)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormDragStep(benchmark::State &state)
{
    BigForm f(int(state.range(0)));
    // The lower half selected and picked up by its first box; each step a pixel on.
    std::vector<int> half(size_t(state.range(0) / 2));
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = int(i);
    f.View->SetSelection(half);
    QPoint at;
    f.View->SheetToScreen(at, 1.3, 1.3);
    f.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    if (f.View->MovingBox() != 0)
        state.SkipWithError("the press picked nothing up");
    int k = 0;
    for (auto _ : state) {
        ++k;
        f.Mouse(QEvent::MouseMove, at + QPoint(k % 40, k % 40), Qt::LeftButton);
    }
    f.Key(Qt::Key_Escape);
}
BENCHMARK(BM_FormDragStep)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FormDragAndDrop(benchmark::State &state)
{
    BigForm f(int(state.range(0)));
    std::vector<int> half(size_t(state.range(0) / 2));
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = int(i);
    f.View->SetSelection(half);
    int k = 0;
    for (auto _ : state) {
        // Picked up by its first box, 3 cm to the right or back, let go: one undo step.
        // Where the pointer is let go, the box's corner goes.
        const TFPoint o = f.Form->CurrentSheet().EPSList.Boxes(0)->Orig;
        QPoint at, to;
        f.View->SheetToScreen(at, o.X + 0.3, o.Y + 0.3);
        f.View->SheetToScreen(to, o.X + ((k++ % 2) ? -3.0 : 3.0), o.Y);
        f.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        f.Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        f.Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    if (!f.Form->UndoItem->isEnabled())
        state.SkipWithError("the drags moved nothing");
}
BENCHMARK(BM_FormDragAndDrop)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
