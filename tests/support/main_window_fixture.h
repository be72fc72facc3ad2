// A started program on the headless back end: the application, the main
// window after its creation handler, and the fakes behind it.
#pragma once

#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/start_up.h"
#include "tests/support/fake_services.h"

namespace velmora::testing {

class MainWindowTest : public ::testing::Test {
protected:
    // Each test starts as a fresh process, and leaves no global pointing at its forms.
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Runs start-up; call once per test, after arranging the fakes.
    TForm1& Start() {
        CreateProgram(app, fakes.services);
        return *Form1;
    }

    void Click(int x, int y, forms::MouseButton button = forms::MouseButton::Left) {
        headless::ReleaseMouse(Form1->PaintBox1, button, x, y);
    }
    // Centre of a square with the geometry of the last DrawGrid.
    void ClickSquare(int col, int row, forms::MouseButton button = forms::MouseButton::Left) {
        Click((col - 1) * CellSize + BoardOrigin + CellSize / 2, (row - 1) * CellSize + BoardOrigin + CellSize / 2,
              button);
    }

    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    FakeServices fakes;
};

}  // namespace velmora::testing
