// One QApplication for the whole run. The tests synthesise their own mouse
// and keyboard, which only the offscreen platform takes as the state of the
// devices, and play sounds into SDL's dummy driver.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
