// The cost of one full board paint into an offscreen image, and of the hit-test.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "backends/headless/headless.h"
#include "backends/qt/qt_canvas.h"
#include "bench/board_fixture.h"

namespace velmora::bench {
namespace {

constexpr GeometryChoice kMediumCenter{false, true, false, false, true};

void BM_FullBoardPaint(benchmark::State& state) {
    FillBoard();
    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    QImage image(401, 305, QImage::Format_RGB32);
    qt::QtCanvas canvas;
    for (auto _ : state) {
        // Made anew each round, so the painter's setup and teardown count in the measured time;
        // filling the board and making the image do not.
        QPainter painter(&image);
        canvas.begin(painter);
        canvas.font = forms::Font{};
        canvas.brushColor = forms::clSilver;
        DrawGrid(canvas, kMediumCenter, app);
        DrawNumbers(canvas);
        canvas.end();
    }
}
BENCHMARK(BM_FullBoardPaint);

void BM_CellAtPoint(benchmark::State& state) {
    CellSize = 20;
    BoardOrigin = 50;
    int x = 0;
    for (auto _ : state) {
        // 7 and 300 share no factor, so x takes all values from 0 to 299 before it repeats: after
        // 294 comes 301 % 300 = 1. The points lie on the line where x and y add up to 300.
        x = (x + 7) % 300;
        benchmark::DoNotOptimize(CellAtPoint(x, 300 - x));
    }
}
BENCHMARK(BM_CellAtPoint);

}  // namespace
}  // namespace velmora::bench

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is made, so it must be set first; the
    // benchmarks then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
