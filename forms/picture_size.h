// The size of a picture as its file's header gives it, read without decoding
// the picture, so the model can size a box that takes its picture's size the
// same way for every back end.
#pragma once

#include <optional>

#include "forms/types.h"

namespace velmora::forms {

// The picture's size in layout units: a bitmap's, PNG's or JPEG's pixels
// (the standard drawing, which is drawn one pixel per unit); an icon's
// standard 32 x 32 when it has an image of that size, else its first
// image's. Nothing when the header is missing, cut short or damaged.
std::optional<Size> PictureSize(const Picture& picture);

}  // namespace velmora::forms
