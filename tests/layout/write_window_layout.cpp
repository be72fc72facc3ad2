// Writes the main window's layout as the program builds it, for the scripts
// that drive the program with the mouse (the screenshots, the package test),
// so that none of them types a layout number again. The file is shell
// variables in layout units (96-DPI pixels) of the main window's client area:
//   CLIENT_WIDTH, CLIENT_HEIGHT      the client area
//   SQUARE_X[col], SQUARE_Y[row]     the middle of a square, 1..10, at the
//                                    board's start-up size and position
//   <widget>_LEFT, _TOP, _RIGHT, _BOTTOM, _X, _Y
//                                    each widget's bounds and middle
//   BARE_X, BARE_Y                   a point of the bare form, right of the
//                                    counters, that a click focuses nothing on
//   window_layout_file <out-file>
#include <fstream>
#include <iostream>

#include "backends/headless/headless.h"
#include "game/board_access.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/start_up.h"
#include "tests/support/fake_services.h"

namespace velmora {
namespace {

// The widget's bounds in the form's client area: a child's lie in its parent's.
forms::Rect ClientBounds(const forms::Widget& widget) {
    forms::Rect bounds = widget.bounds();
    for (const forms::Widget* parent = widget.parent(); parent; parent = parent->parent()) {
        bounds.left += parent->left();
        bounds.top += parent->top();
    }
    return bounds;
}

void WriteLayout(const TForm1& form, std::ostream& out) {
    out << "# Made by window_layout_file from the main window as the program lays it out; do not edit.\n";
    out << "CLIENT_WIDTH=" << form.clientWidth() << "\nCLIENT_HEIGHT=" << form.clientHeight() << "\n";
    const forms::Rect board = ClientBounds(form.PaintBox1);
    out << "SQUARE_X=(";
    for (int col = 1; col <= BoardSide; ++col) {
        const forms::Rect square = SquareBounds(col, 1, form.CheckedGeometry());
        out << (col > 1 ? " " : "") << "[" << col << "]=" << board.left + square.left + square.width / 2;
    }
    out << ")\nSQUARE_Y=(";
    for (int row = 1; row <= BoardSide; ++row) {
        const forms::Rect square = SquareBounds(1, row, form.CheckedGeometry());
        out << (row > 1 ? " " : "") << "[" << row << "]=" << board.top + square.top + square.height / 2;
    }
    out << ")\n";
    for (const auto& widget : form.widgets()) {
        const forms::Rect b = ClientBounds(*widget);
        const std::string& name = widget->name();
        out << name << "_LEFT=" << b.left << " " << name << "_TOP=" << b.top << " " << name
            << "_RIGHT=" << b.left + b.width << " " << name << "_BOTTOM=" << b.top + b.height << " " << name
            << "_X=" << b.left + b.width / 2 << " " << name << "_Y=" << b.top + b.height / 2 << "\n";
    }
    const forms::Rect counter = ClientBounds(form.Edit2);
    out << "BARE_X=" << (counter.left + counter.width + form.clientWidth()) / 2
        << "\nBARE_Y=" << counter.top + counter.height / 2 << "\n";
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: window_layout_file <out-file>\n";
        return 2;
    }
    velmora::headless::HeadlessPlatform platform;
    velmora::forms::Application app(platform);
    velmora::testing::FakeServices fakes;
    velmora::CreateProgram(app, fakes.services);
    std::ofstream out(argv[1]);
    velmora::WriteLayout(*velmora::Form1, out);
    out.close();
    if (!out) {
        std::cerr << "window_layout_file: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
