// How the widgets that the model paints look, drawn once for every back end
// through a canvas: labels, pictures, bevels, the frames of panels and group
// boxes, the OK glyph and the face of a button that carries it, and the hint
// box.
// A widget is painted in its own coordinates: (0, 0) is its top-left corner.
// The looks are the classic ones of the system the game was made for.
#pragma once

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/canvas.h"
#include "forms/widget.h"

namespace velmora::forms {

// Background and caption; a disabled label's text is embossed. A link that
// has the keyboard focus shows its text in the colours of selected text, on
// a box one unit wider than the text at either side: a dotted frame would
// run through the underline and the descenders of a label no higher than
// its line.
void PaintLabel(Canvas& canvas, const Label& label, bool focused = false);
// A lowered line along the top: a shadow band over a light one.
void PaintBevel(Canvas& canvas, const Bevel& bevel);
// Background, a raised edge one pixel deep and the caption in the middle.
void PaintPanel(Canvas& canvas, const Panel& panel);
// Background, an etched frame whose top runs through the middle of the
// caption's line, and the caption in a gap of that line.
void PaintGroupBox(Canvas& canvas, const GroupBox& group);
// The picture: stretched over the whole box, or at its own size (its
// header's, see PictureSize) in the top-left corner, cut off where the box
// ends.
void PaintImage(Canvas& canvas, const Image& image);

// The OK glyph: a tick in a cell of kOkGlyphSize units whose top-left corner
// is at `origin`; green, or grey when its button is disabled.
inline constexpr int kOkGlyphSize = 18;
void PaintOkGlyph(Canvas& canvas, Point origin, bool enabled);
// The inside of a push button that carries a glyph, `size` units large: the
// glyph and the caption side by side, centred; one unit lower right while
// the button is pushed. The button's frame and focus mark are the system's.
void PaintGlyphButtonFace(Canvas& canvas, const Button& button, Size size, bool pushed);

// The hint box: its size for a text, its outline (the rows of a rectangle
// with cut corners, which the back end makes the window's shape), its
// painting, and where it goes: below the mouse pointer, kept inside the
// screen the mouse is on (`screen`, in the same units as `mouse`).
Size HintBoxSize(Canvas& canvas, const HintSettings& settings, const std::string& text);
std::vector<Rect> HintBoxRows(Size size);
void PaintHintBox(Canvas& canvas, const HintSettings& settings, const std::string& text, Size size);
Point PlaceHint(Point mouse, Size size, const Rect& screen);

}  // namespace velmora::forms
