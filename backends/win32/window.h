// One small base class for every window of this back end: the object is
// stored with the window at creation and messages go to its handle().
#pragma once

#include <windows.h>

namespace velmora::win32 {

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }

protected:
    // Creates the window of the back end's one window class.
    void create(DWORD exStyle, const wchar_t* title, DWORD style, int x, int y, int width, int height, HWND parent);
    // Messages not handled go to DefWindowProcW.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

}  // namespace velmora::win32
