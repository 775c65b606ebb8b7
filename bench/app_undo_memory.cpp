// The memory the undo history holds after N edits of every kind but moves of the
// mouse (texts, fonts, turns, arranging, front, delete, duplicate, paper, footnote,
// arrow keys) on the sheet of 100 000 text boxes that bench/sheet_load_speed.sh
// writes, through the command classes as the window calls them. held_MiB is the growth
// of the heap in use over the sheet with an empty history (malloc's count), estimate_MiB what the
// history reckons its steps hold (where it reckons), steps those it kept; ms_per_edit
// the edit with its step. Builds against any version with the same command classes,
// so that two builds can be compared. BM_HistoryAfterWholeSheetEdits: edits that each
// change every box, the case the bound on the history's memory is for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <malloc.h>
#include <memory>
#include <vector>

#include "app/ArrangeCommands.h"
#include "app/BoxCommands.h"
#include "app/ClipboardCommands.h"
#include "app/MoveCommands.h"
#include "app/PageCommands.h"
#include "app/SheetCommands.h"
#include "settings/MosaSettings.h"
#include "sheet/Arrange.h"
#include "sheet/Sheet.h"

namespace {

// The boxes of bench/sheet_load_speed.sh's sheet, 100 000 of them.
void FillBigSheet(TSheet &Sheet)
{
    Sheet.QuerFormat = true;
    Sheet.SetPaperFormat(piA0);
    Sheet.InitSheetGeometry(Sheet.PapSize);
    Sheet.EPSList.Reserve(100000);
    for (int k = 1; k <= 100000; ++k) {
        auto box = std::make_unique<TEPSBox>(TFPoint{3.4, 0.7});
        box->BoxTyp = btText;
        box->PSBoxName = QStringLiteral("Messpunkt %1 am Rand").arg(k % 500);
        box->Orig = TFPoint{1.0 + (k * 7) % 110, 1.0 + (k * 13) % 80};
        box->BFont.PSFontTyp = static_cast<uint16_t>(k % 3);
        box->BFont.PSSize = static_cast<uint16_t>(8 + k % 4 * 2);
        box->BFont.PSStyle = static_cast<uint16_t>(k % 2);
        Sheet.EPSList.Add(QString(), std::move(box));
    }
}

size_t HeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd; // the arenas' and the blocks of their own

}

// What the history held after a run of edits, summed over the iterations.
struct THeld
{
    double Heap = 0, Reckoned = 0, Steps = 0;

    void Add(const TSheetUndo &Undo, size_t HeapBefore)
    {
        Heap += double(HeapInUse()) - double(HeapBefore);
        Reckoned += double(Undo.HeldBytes());
        Steps += Undo.Stack.count();
    }
    void Report(benchmark::State &state) const
    {
        const double n = double(state.iterations());
        state.counters["held_MiB"] = Heap / n / (1 << 20);
        state.counters["estimate_MiB"] = Reckoned / n / (1 << 20);
        state.counters["steps"] = Steps / n;
    }
};

struct TEditing
{
    TSheet Sheet;
    TMosaSettings Cfg;
    TSheetUndo Undo{Sheet, [] {}};
    TBoxCommands Boxes{Sheet, Undo};
    TArrangeCommands Arrange{Sheet, Undo};
    TClipboardCommands Clipboard{Sheet, Cfg, Undo};
    TPageCommands Pages{Sheet, Undo};
    TMoveCommands Moves{Sheet, Undo};

    // Edit i of the row, on boxes spread over the sheet.
    void Edit(int i)
    {
        const int n = Sheet.EPSList.Count();
        const int at = (i * 7919) % (n - 10);
        switch (i % 10) {
        case 0: Boxes.SetText(at, QStringLiteral("Messpunkt %1, neu").arg(i)); break;
        case 1: Boxes.TurnText(at, 15.0 + i); break;
        case 2: {
            TPSFont font = Sheet.EPSList.Boxes(at)->BFont;
            font.PSSize = static_cast<uint16_t>(30 + i % 20);
            Boxes.SetFont(at, font);
            break;
        }
        case 3: Arrange.Align({at, at + 3, at + 9}, TAlignEdge::Left); break;
        case 4: Arrange.ToFront({at, at + 5}); break;
        case 5: Boxes.Delete(at); break;
        case 6: Clipboard.Duplicate({at, at + 1}); break;
        case 7: Pages.SetLandscape(!Sheet.QuerFormat); break;
        case 8: Pages.SetFootNote(!Sheet.PrintFoot); break;
        default: Moves.Nudge({at, at + 2, at + 4, at + 6, at + 8}, 1, 0, false, false, false); break;
        }
    }
};

void BM_HistoryAfterEdits(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    THeld held;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editing = std::make_unique<TEditing>();
        FillBigSheet(editing->Sheet);
        // Once each, so that what the edits set up for good (the screen fonts of the
        // measures) is no part of the figure; then nothing to undo.
        for (int i = 10000; i < 10010; ++i)
            editing->Edit(i);
        editing->Undo.Clear();
        const size_t start = HeapInUse();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < edits; ++i)
            editing->Edit(i);
        seconds += t.nsecsElapsed() / 1e9;
        state.PauseTiming();
        held.Add(editing->Undo, start);
        editing.reset();
        state.ResumeTiming();
    }
    held.Report(state);
    state.counters["ms_per_edit"] = seconds / double(state.iterations()) / edits * 1e3;
}
BENCHMARK(BM_HistoryAfterEdits)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The worst case: each edit adds or removes a whole sheet's boxes (every box
// duplicated, then the copies deleted), so that each step holds 100 000 boxes.
void BM_HistoryAfterWholeSheetEdits(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    THeld held;
    for (auto _ : state) {
        state.PauseTiming();
        auto editing = std::make_unique<TEditing>();
        FillBigSheet(editing->Sheet);
        const int count = editing->Sheet.EPSList.Count();
        std::vector<int> originals, copies;
        for (int i = 0; i < count; ++i) {
            originals.push_back(i);
            copies.push_back(count + i);
        }
        const size_t start = HeapInUse();
        state.ResumeTiming();
        for (int i = 0; i < edits; ++i) {
            if (i % 2)
                editing->Arrange.Delete(copies);
            else
                editing->Clipboard.Duplicate(originals);
        }
        state.PauseTiming();
        held.Add(editing->Undo, start);
        editing.reset();
        state.ResumeTiming();
    }
    held.Report(state);
}
BENCHMARK(BM_HistoryAfterWholeSheetEdits)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
