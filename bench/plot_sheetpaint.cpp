// Paints a full A0 sheet the way the sheet view does (paper, two rulers, grid dots, 100
// dashed frames with two labels each, 20 texts) into a 1920 x 1080 image, next to one plain
// fill of that image. The "fills" counter is the paint time in fills.
#include <benchmark/benchmark.h>

#include <chrono>

#include <QGuiApplication>
#include <QImage>

#include "plot/Viviroz.h"

namespace {

constexpr int W = 1920, H = 1080;
// Centimetres of an A0 sheet held upright. With Rand on each side the plot field measures 86.1 x
// 120.9.
constexpr double PaperW = 84.1, PaperH = 118.9, Rand = 1.0;
const TColor ButtonFace = MakeColor(240, 240, 240);

void PaintSheet(TPlot &plot)
{
    plot.BeginPaint();
    const double fieldW = PaperW + 2 * Rand, fieldH = PaperH + 2 * Rand;
    // Shrinks one side of the window so that the sheet keeps its proportions. Here xy = 0.712 is
    // below a = 1.778, so the height is used in full and the width to 0.40.
    const double xy = fieldW / fieldH, a = double(W) / H;
    const TFPoint zoom = xy > a ? TFPoint{1, a / xy} : TFPoint{xy / a, 1};
    plot.SetScreenWindowEx(TPoint{W, H}, TPoint{0, 15}, zoom);
    plot.InitPlot(true, ButtonFace);
    plot.PlotRect(plot.UserField.Left, plot.UserField.Bottom, plot.UserField.Right, plot.UserField.Top, clWhite);
    plot.CPlot(plot.UserField.Left, plot.UserField.Bottom, -3, 0);
    plot.DefUserScale(1, stLin | stHor, 0, plot.UserField.Right - plot.UserField.Left);
    plot.DefUserScale(5, stLin | stVert, 0, plot.UserField.Top - plot.UserField.Bottom);
    plot.SetAxisProp(0, 0.3, 0.02, 0.2, 0.3, 0.15);
    plot.Axis(1, 0, 10, 10, asBottom, 0);
    plot.Axis(5, 0, 10, 10, asLeft, 0);
    plot.WriteBackColor(clWhite);
    plot.SetTransparent(true);

    // Grid dots every 10 mm, widened to at least 10 pixels.
    TPlotCanvas &c = *plot.PlotCanvas;
    int n = 100;
    TPoint p0{0, 0}, p1{n, 0};
    plot.WindowToView(p0);
    plot.WindowToView(p1);
    const int d = std::abs(p1.X - p0.X);
    // d is the pixel distance of two dots 100 units (1 cm) apart. A d of 8 doubles n to 200, which
    // puts the dots 16 pixels apart.
    n *= d < 2 ? 10 : d < 5 ? 5 : d < 10 ? 2 : 1;
    const int r = int(Rand * 100);
    // Starts one step inside the paper's edge and stops short of the opposite one, so that no dot
    // falls on the border.
    for (int x = plot.WindField.Left + r + n; x < plot.WindField.Right - r; x += n)
        for (int y = plot.WindField.Bottom + r + n; y < plot.WindField.Top - r; y += n)
            c.SetPixel(x, y, clBlack);

    // Ten frames to a row: i = 37 is column 7, row 3, with its lower left corner at 58, 36.5. The
    // last one ends at 80.5, 114.5, still on the paper.
    for (int i = 0; i < 100; ++i) {
        const double x1 = 2 + (i % 10) * 8.0, y1 = 2 + (i / 10) * 11.5, x2 = x1 + 6.5, y2 = y1 + 9.0;
        c.PenColor = PlotColor(4);
        c.PenStyle = psDash;
        c.PenMode = pmCopy;
        // The call with 3 only moves to the corner; the four with 2 draw the sides and close the
        // frame there.
        plot.CPlot(x1, y2, 3, 0);
        plot.CPlot(x2, y2, 2, 0);
        plot.CPlot(x2, y1, 2, 0);
        plot.CPlot(x1, y1, 2, 0);
        plot.CPlot(x1, y2, 2, 0);
        plot.SetTextHeight(0.3);
        plot.SetTextFont("Arial");
        plot.SetTextStyle(0);
        plot.PlotStr(x1 + 0.3, y2 - 0.15, "/home/bild/abb" + QString::number(i) + ".eps", false, 3, 4);
        plot.PlotStr(x1 + 0.3, y1 + 0.15, "BBox:6,5x9,0", false, 1, 4);
    }
    c.PenStyle = psSolid;
    const char *faces[] = {"Arial", "Times New Roman", "Courier New", "Arial"};
    for (int i = 0; i < 20; ++i) {
        plot.SetTextHeight((12 + i) / 28.35);
        plot.SetTextStyle(std::uint16_t(i % 4));
        // Texts 0, 5, 10 and 15 stand upright. Their i % 4 is 0, 1, 2 and 3, so each has another
        // style and entry of faces.
        plot.SetTextDir(i % 5 == 0 ? 90 : 0);
        plot.PlotFontStr(3 + (i % 4) * 20, 5 + i * 5.5, "Beschriftung Nr. " + QString::number(i) + " m^2", true, 1,
                         clBlack, faces[i % 4]);
    }
    plot.EndPaint();
}

// Mean seconds of one fill over 50 runs, the unit of the "fills" counter. ClobberMemory keeps the
// compiler from dropping fills whose pixels nobody reads.
double FillSeconds(QImage &img)
{
    const int reps = 50;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        img.fill(i & 1 ? Qt::white : Qt::lightGray);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void BM_Fill(benchmark::State &state)
{
    QImage img(W, H, QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        img.fill(++i & 1 ? Qt::white : Qt::lightGray);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_SheetPaint(benchmark::State &state)
{
    // Canvas and plot each get the address of the object before them, so this order of declaration
    // must stay: they are destroyed in reverse.
    QImage img(W, H, QImage::Format_RGB32);
    TPlotCanvas canvas(&img);
    TPlot plot(&canvas);
    plot.SetPlotField(TFPoint{PaperW + 2 * Rand, PaperH + 2 * Rand}, TFRect{});
    plot.DefUserField(2, Rand, Rand, Rand, Rand);
    const double fill = FillSeconds(img);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PaintSheet(plot);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::ClobberMemory();
    }
    // Mean paint time divided by the time of one fill: 5 ms against 0.5 ms gives 10.
    state.counters["fills"] = total / double(state.iterations()) / fill;
    if (const char *out = std::getenv("KARTAVO_BENCH_IMAGE"))
        img.save(QString::fromLocal8Bit(out));
}
BENCHMARK(BM_SheetPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform while it is constructed. A
    // platform set by the caller stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
