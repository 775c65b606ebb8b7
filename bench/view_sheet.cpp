// Cost of the sheet view on a large sheet: an A0 sheet with 100 boxes in a 1920 x 1080
// view. One pointer move while a frame follows the pointer (xor redraw of the frame and
// the blit of the pixels it touched), and one full repaint of the sheet.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "view/SheetView.h"

namespace {

struct BigSheet
{
    TSheet Sheet;
    std::unique_ptr<TSheetView> View;

    BigSheet()
    {
        Sheet.QuerFormat = false;
        Sheet.SetPaperFormat(piA0);
        Sheet.InitSheetGeometry(Sheet.PapSize);
        Sheet.PrintFoot = true;
        for (int i = 0; i < 100; ++i) {
            auto box = std::make_unique<TEPSBox>(TFPoint{12.0, 9.0});
            box->Orig = TFPoint{2.0 + (i % 10) * 8.0, 2.0 + (i / 10) * 11.5};
            if (i % 5 == 3) {
                box->BoxTyp = btText;
                box->PSBoxName = QStringLiteral("Beschriftung Nr. %1 mit Größe^2").arg(i);
                box->Size = TFPoint{7.0, 0.8};
            } else if (i % 10 == 9) {
                box->BoxTyp = btDefault;
                box->PSBoxName = QStringLiteral("/home/anwender/Zeichnungen/ohne_bbox_%1.eps").arg(i);
            } else {
                box->BoxTyp = btBoundingBox;
                box->PSBoxName = QStringLiteral("/home/anwender/Zeichnungen/Projekt/plan_%1.eps").arg(i);
            }
            const QString key = box->PSBoxName;
            Sheet.EPSList.Add(key, std::move(box));
        }
        View = std::make_unique<TSheetView>(Sheet, nullptr, nullptr);
        View->resize(1920, 1080);
        View->show();
        QApplication::processEvents();
        View->InitPlotField();
        View->repaint();
        // KARTAVO_VIEW_SHOTS=folder keeps the painted sheet to be looked at.
        const QString dir = qEnvironmentVariable("KARTAVO_VIEW_SHOTS");
        if (!dir.isEmpty())
            View->Image().save(dir + QStringLiteral("/a0_100_boxes.png"));
    }
};

void BM_FullRepaint(benchmark::State &state)
{
    BigSheet s;
    for (int i = 0; i < state.range(0); ++i)
        s.View->ZoomIn();
    for (auto _ : state) {
        s.View->Invalidate();
        s.View->repaint();
    }
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(4)->ArgName("zoomsteps")->Unit(benchmark::kMillisecond);

void BM_PointerMoveWithFrame(benchmark::State &state)
{
    BigSheet s;
    s.View->StartMove(42, TFPoint{30.0, 40.0}, false);
    s.View->repaint();
    int step = 0;
    for (auto _ : state) {
        // Back and forth across a few grid widths, so that every move changes the frame.
        const int x = 600 + (step % 40) * 7, y = 500 + (step % 23) * 5;
        ++step;
        s.View->GrafikFeldMouseMove(Qt::NoModifier, x, y);
        QApplication::processEvents(); // the blit of the touched pixels
    }
}
BENCHMARK(BM_PointerMoveWithFrame)->Unit(benchmark::kMicrosecond);

// The move alone, without the event loop's blit.
void BM_PointerMoveOnly(benchmark::State &state)
{
    BigSheet s;
    s.View->StartMove(42, TFPoint{30.0, 40.0}, false);
    s.View->repaint();
    int step = 0;
    for (auto _ : state) {
        const int x = 600 + (step % 40) * 7, y = 500 + (step % 23) * 5;
        ++step;
        s.View->GrafikFeldMouseMove(Qt::NoModifier, x, y);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_PointerMoveOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
