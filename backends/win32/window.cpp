/*
 * Ties each window object to its system window, so that messages reach the object's virtual
 * handle. The object travels as the creation parameter; Procedure stores it in the window's user
 * data at WM_NCCREATE and looks it up for later messages. Either side may end first, and each way
 * clears the link between them.
 */
#include "backends/win32/window.h"

#include <stdexcept>

#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraWindow";

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// No double-click messages: two quick clicks are two clicks, and the
// background is painted by each window itself.
void RegisterOnce(WNDPROC procedure) {
    // The static runs its initializer on the first call only. A failed registration is not tried
    // again and shows up as the exception from create.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

Window::~Window() {
    if (hwnd_) {
        // Destroying the window sends more messages, and by now the derived part of the object is
        // gone. With the pointer cleared first, they go to DefWindowProcW instead of handle.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::create(DWORD exStyle, const wchar_t* title, DWORD style, int x, int y, int width, int height,
                    HWND parent) {
    RegisterOnce(&Window::Procedure);
    if (!CreateWindowExW(exStyle, kClassName, title, style, x, y, width, height, parent, nullptr, Instance(), this))
        throw std::runtime_error("Cannot create a window: " + SystemErrorText(GetLastError()));
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because messages reach handle before CreateWindowExW returns, and handle needs
        // hwnd_.
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // stored yet.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed with its parent: the object must not destroy it again.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

}  // namespace velmora::win32
