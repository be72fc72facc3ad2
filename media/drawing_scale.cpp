/*
 * Chooses the drawing scale closest to a wanted ratio and works out the file name of a drawing at
 * a given scale.
 */
#include "media/drawing_scale.h"

#include <cmath>
#include <cstdio>

namespace velmora::media {

double NearestScale(std::span<const double> scales, double ratio) {
    double best = scales.front();
    for (double scale : scales) {
        const double distance = std::abs(scale - ratio), bestDistance = std::abs(best - ratio);
        // A ratio of 1.25 is 0.25 from both 1.0 and 1.5; comparing the scales makes 1.5 win in
        // whatever order they are listed.
        if (distance < bestDistance || (distance == bestDistance && scale > best)) best = scale;
    }
    return best;
}

std::string ScaledFileName(const std::string& path, double scale) {
    if (scale == 1.0) return path;
    const std::size_t name = path.find_last_of("/\\") + 1;  // 0 when there is no folder
    const std::size_t dot = path.find_last_of('.');
    // A dot inside a folder name, as in "a.b/Cool", starts no extension, so the suffix then goes
    // at the very end.
    const std::size_t stem = dot == std::string::npos || dot < name ? path.size() : dot;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "@%gx", scale);
    return path.substr(0, stem) + suffix + path.substr(stem);
}

}  // namespace velmora::media
