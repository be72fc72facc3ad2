// The Qt tests need one QApplication for the whole run; they draw into the
// offscreen platform, so no display is needed.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The tests synthesise their own keyboard state, which only the offscreen
    // platform takes as the state of the keys.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
