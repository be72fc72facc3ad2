// Pictures come drawn at a few scales (screen pixels for each pixel of the
// layout); a front end shows the drawing nearest the scale of its window.
#pragma once

#include <span>
#include <string>

namespace velmora::media {

// The scales the program's pictures and clip are drawn at.
inline constexpr double kDrawingScales[] = {1.0, 1.5, 2.0};

// Of `scales` (not empty), the one nearest `ratio`. A tie goes to the larger
// drawing: shrinking it loses less than blowing up the smaller one.
double NearestScale(std::span<const double> scales, double ratio);

// The file of the drawing at `scale` that lies beside the standard one:
// "Data/Cool.avi" at 2 is "Data/Cool@2x.avi", at 1.5 "Data/Cool@1.5x.avi",
// at 1 the path itself.
std::string ScaledFileName(const std::string& path, double scale);

}  // namespace velmora::media
