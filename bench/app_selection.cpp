// A selection on a sheet of 10 000 boxes (A0, pictures off: their frames and labels,
// every fifth a text) in a 1920 x 1080 view: everything selected and painted, and the
// whole selection moved by one arrow press (the move, its undo step and the repaint).
// "paint_ms": the repaint's share of each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <memory>

#include "SelectionSheet.h"
#include "app/MoveCommands.h"
#include "app/SheetCommands.h"
#include "view/SheetView.h"

namespace {

struct BigSelection
{
    TSheet Sheet;
    std::unique_ptr<TSheetView> View;
    std::unique_ptr<TSheetUndo> Undo;
    std::unique_ptr<TMoveCommands> Moves;

    explicit BigSelection(int Count)
    {
        FillSelectionSheet(Sheet, Count);
        View = std::make_unique<TSheetView>(Sheet, nullptr, nullptr);
        View->SetPictures(false);
        View->resize(1920, 1080);
        View->show();
        QApplication::processEvents();
        View->InitPlotField();
        View->repaint();
        Undo = std::make_unique<TSheetUndo>(Sheet, [] {});
        Moves = std::make_unique<TMoveCommands>(Sheet, *Undo);
        // As the window wires it: the key's step is a command, then the view paints anew.
        QObject::connect(View.get(), &TSheetView::nudgeRequested, View.get(),
                         [this](int Dx, int Dy, Qt::KeyboardModifiers m, bool repeat) {
                             Moves->Nudge(View->Selection().Indices(), Dx, Dy, m & Qt::ShiftModifier,
                                          m & Qt::AltModifier, repeat);
                             View->Invalidate();
                         });
    }
};

void BM_SelectAll(benchmark::State &state)
{
    BigSelection s(int(state.range(0)));
    double paint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.View->ClearSelection();
        s.View->repaint();
        state.ResumeTiming();
        s.View->SelectAll();
        const auto t0 = std::chrono::steady_clock::now();
        s.View->repaint();
        paint += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["paint_ms"] = paint / double(state.iterations());
}
BENCHMARK(BM_SelectAll)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArrowPressMovesAll(benchmark::State &state)
{
    BigSelection s(int(state.range(0)));
    s.View->SelectAll();
    s.View->repaint();
    int k = 0;
    double paint = 0;
    for (auto _ : state) {
        // Right and left by turns, so that the selection stays on the paper.
        QKeyEvent press(QEvent::KeyPress, (k++ % 2) ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(s.View.get(), &press);
        const auto t0 = std::chrono::steady_clock::now();
        s.View->repaint();
        paint += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["paint_ms"] = paint / double(state.iterations());
}
BENCHMARK(BM_ArrowPressMovesAll)->Arg(10000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
