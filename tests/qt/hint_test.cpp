// The hint window: when it comes, what it says, how it looks.
#include <gtest/gtest.h>

#include "backends/qt/hint_window.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

class Hints : public QtFixture {
protected:
    Hints() {
        HintSettings settings;
        settings.transparency = 25;
        settings.hintHidePause = 1000;
        app.setHintSettings(settings);
    }
    HintController& hints() { return platform.hints(); }
    HintWindow& hintWindow() { return hints().window(); }
    void moveTo(const Widget& widget) { QTest::mouseMove(window().windowHandle(), centreOf(widget)); }
};

TEST_F(Hints, ComeAfterThePauseOnlyOverHintedWidgets) {
    showWindow();
    moveTo(*form->board);
    EXPECT_EQ(hints().pendingDelay(), -1);
    moveTo(*form->start);
    EXPECT_FALSE(hintWindow().isVisible());
    EXPECT_EQ(hints().pendingDelay(), 500);
    QTRY_VERIFY(hintWindow().isVisible());
    EXPECT_EQ(hintWindow().text(), "Click me! ");
    EXPECT_EQ(hints().hideDelay(), 1000);
    // Straight on to the next hinted widget while the hint is up: the short pause.
    moveTo(*form->counter);
    EXPECT_EQ(hints().pendingDelay(), 25);
    QTRY_COMPARE(hintWindow().text(), QString("Counter hint"));
    // Over a widget without a hint: taken down at once.
    moveTo(*form->board);
    EXPECT_FALSE(hintWindow().isVisible());
    EXPECT_EQ(hints().pendingDelay(), -1);
}

TEST_F(Hints, ChildWithoutAHintShowsItsParentsAndLeavesAfterTheHidePause) {
    showWindow();
    moveTo(*form->panelLabel);
    QTRY_VERIFY(hintWindow().isVisible());
    EXPECT_EQ(hintWindow().text(), "Panel hint");
    QTRY_VERIFY_WITH_TIMEOUT(!hintWindow().isVisible(), 3000);
    EXPECT_EQ(hints().pendingDelay(), -1);  // it does not come back until the mouse moves on
}

TEST_F(Hints, WindowIsACutCornerBoxAtThreeQuartersOpacity) {
    showWindow();
    moveTo(*form->start);
    QTRY_VERIFY(hintWindow().isVisible());
    EXPECT_NEAR(hintWindow().windowOpacity(), 0.75, 1.0 / 255);  // Qt keeps it in 8 bits
    const QRegion mask = hintWindow().mask();
    const int w = hintWindow().width(), h = hintWindow().height();
    EXPECT_TRUE(mask.contains(QPoint(w / 2, h / 2)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(mask.contains(QPoint(w / 2, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, h / 2)));
    // Black inside, a light-yellow frame ($80FFFF is red 255, green 255, blue 128).
    const QImage image = hintWindow().grab().toImage();
    EXPECT_EQ(QColor(image.pixel(w / 2, 0)), QColor(255, 255, 128));
    EXPECT_EQ(QColor(image.pixel(1, h / 2)), QColor(0, 0, 0));
    EXPECT_GT(hintWindow().y(), window().mapToGlobal(centreOf(*form->start)).y());
}

}  // namespace
}  // namespace velmora::qt::testing
