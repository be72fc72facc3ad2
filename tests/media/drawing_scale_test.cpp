// Which drawing a screen gets, and where the larger drawings of a file lie.
#include <gtest/gtest.h>

#include "media/drawing_scale.h"

namespace velmora::media {
namespace {

// 1.25 and 1.75 lie exactly halfway and are exact in binary, so they are true ties. 3 and 0.5 fall
// outside the scales and take the nearest end.
TEST(DrawingScale, TheNearestScaleTheLargerOnATie) {
    const struct {
        double ratio, scale;
    } cases[] = {{1, 1}, {1.2, 1}, {1.25, 1.5}, {1.5, 1.5}, {1.75, 2}, {2, 2}, {3, 2}, {0.5, 1}};
    for (const auto& c : cases) EXPECT_EQ(NearestScale(kDrawingScales, c.ratio), c.scale) << "ratio " << c.ratio;
}

// The suffix goes before the extension, and scale 1 adds none. In the last case the only dot
// belongs to a directory, so the suffix goes at the end.
TEST(DrawingScale, ScaledFilesLieBesideTheStandardOne) {
    const struct {
        const char* path;
        double scale;
        const char* scaled;
    } cases[] = {
        {"Data/Cool.avi", 1, "Data/Cool.avi"},
        {"Data/Cool.avi", 2, "Data/Cool@2x.avi"},
        {"C:\\Games\\Data\\Cool.avi", 1.5, "C:\\Games\\Data\\Cool@1.5x.avi"},
        {"/srv/game.v1/Data/Cool", 2, "/srv/game.v1/Data/Cool@2x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaledFileName(c.path, c.scale), c.scaled);
}

}  // namespace
}  // namespace velmora::media
