// Paints the full board N times into an offscreen image with callgrind's
// instrumentation on only around the paints (run under
// valgrind --tool=callgrind --instr-atstart=no), so the instruction count
// divided by N is the cost of one paint, fonts and glyph layouts already cached.
#include <valgrind/callgrind.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "backends/headless/headless.h"
#include "backends/qt/qt_canvas.h"
#include "bench/board_fixture.h"

int main(int argc, char** argv) {
    using namespace velmora;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int paints = argc > 1 ? std::atoi(argv[1]) : 100;
    bench::FillBoard();
    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    QImage image(401, 305, QImage::Format_RGB32);
    qt::QtCanvas canvas;
    auto paint = [&] {
        QPainter painter(&image);
        canvas.begin(painter);
        canvas.font = forms::Font{};
        canvas.brushColor = forms::clSilver;
        DrawGrid(canvas, {false, true, false, false, true}, app);
        DrawNumbers(canvas);
        canvas.end();
    };
    paint();  // the first paint fills the caches
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < paints; ++i) paint();
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}
