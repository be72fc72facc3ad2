// Where a centred window goes on a screen with a taskbar or a panel.
#include <gtest/gtest.h>

#include "forms/form.h"

namespace velmora::forms {
namespace {

TEST(CentredWithin, AWindowGoesInTheMiddleOfTheFreeAreaAndStaysInside) {
    struct Case {
        const char* what;
        Rect area;
        int width, height;
        int left, top;
    } cases[] = {
        {"a whole screen", {0, 0, 1024, 768}, 424, 454, 300, 157},
        {"a taskbar along the bottom", {0, 0, 1024, 728}, 424, 454, 300, 137},
        {"a panel along the top", {0, 40, 1024, 728}, 424, 454, 300, 177},
        {"a second screen to the right", {1920, 0, 1280, 984}, 424, 454, 2348, 265},
        // The main window at 144 DPI on a small screen with a taskbar.
        {"just fits", {0, 0, 1024, 728}, 636, 673, 194, 27},
        {"taller than the area: its top stays reachable", {0, 40, 1024, 600}, 636, 673, 194, 40},
        {"wider than the area", {0, 0, 600, 728}, 636, 400, 0, 164},
    };
    for (const Case& c : cases) {
        const Rect place = CentredWithin(c.area, c.width, c.height);
        EXPECT_EQ(place, (Rect{c.left, c.top, c.width, c.height})) << c.what;
    }
}

}  // namespace
}  // namespace velmora::forms
