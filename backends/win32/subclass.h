// A procedure of ours put in front of a system control's own, as the common
// controls' subclassing does it, but with user32 alone: the push buttons,
// edits and static texts of the forms and the question box are user32's
// classes, so a start need not load the common controls for them.
#pragma once

#include <windows.h>

namespace velmora::win32 {

// Handles a message before the control's own procedure, which it reaches
// through CallOwnProcedure; `context` is the one given to Subclass.
using SubclassProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* context);

// Puts `procedure` in front of the window's own procedure until the window
// ends (its WM_NCDESTROY still goes through `procedure`). One a window.
void Subclass(HWND window, SubclassProcedure procedure, void* context);

// Hands a message to the procedure that the window had before Subclass.
LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace velmora::win32
