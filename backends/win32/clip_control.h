// The clip of an animation widget. Its window is a plain host (a static
// control in the widget's colour); the system's animation control is made
// inside it when the clip first plays, since making one loads the video
// libraries. A clip named is read from its headers at once, so a damaged
// one is reported when it is named; it is opened only when the host first
// comes on screen, in the drawing nearest its window's DPI (Cool@1.5x.avi
// beside Cool.avi at 144 DPI, when it is a drawing of the same clip), and
// played only while it is on screen: a paint of the shown host starts it,
// hiding its form stops it. So a dialog made hidden at start-up costs
// neither the player's libraries, nor its thread, nor its decoder.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::win32::clip {

// Reads the headers of a clip; throws std::runtime_error("Cannot open AVI")
// when the file cannot be read as a clip.
void Check(const std::string& path);
// Names the clip of `control` (empty: none), closing the one shown so far.
// Throws std::runtime_error("Cannot open AVI") when the file cannot be read
// as a clip; the control then stays empty.
void Name(HWND control, const std::string& path);
// Whether the clip should loop; it runs while the control is on screen.
void Want(HWND control, bool loop);
// The control was painted, so it is on screen: a wanted clip starts.
void Painted(HWND control);
// The control's form is being hidden: its clip stops until the next paint.
void Hidden(HWND control);
// The control's DPI changed: the clip is opened again in the drawing nearest it.
void DpiChanged(HWND control);
// The control's size changed: the player inside follows.
void Resized(HWND control);
// The control is being destroyed.
void Forget(HWND control);

// The scale of the drawing the control has open: 0 while it has none.
double OpenedScale(HWND control);
// Whether the control's player runs.
bool Playing(HWND control);

}  // namespace velmora::win32::clip
