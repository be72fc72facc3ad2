#include "backends/win32/subclass.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kProperty[] = L"Velmora.Subclass";

struct Subclassed {
    WNDPROC own;
    SubclassProcedure procedure;
    void* context;
};

Subclassed* SubclassedOf(HWND window) { return static_cast<Subclassed*>(GetPropW(window, kProperty)); }

LRESULT CALLBACK InFront(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Subclassed* subclassed = SubclassedOf(window);
    if (!subclassed) return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = subclassed->procedure(window, message, wParam, lParam, subclassed->context);
    if (message == WM_NCDESTROY) {
        // The window's last message: its own procedure is back for anything
        // the system does afterwards, and the record goes with the window.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassed->own));
        RemovePropW(window, kProperty);
        delete subclassed;
    }
    return result;
}

}  // namespace

void Subclass(HWND window, SubclassProcedure procedure, void* context) {
    auto* subclassed = new Subclassed{nullptr, procedure, context};
    if (!SetPropW(window, kProperty, subclassed)) {
        delete subclassed;
        return;
    }
    subclassed->own =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InFront)));
}

LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Subclassed* subclassed = SubclassedOf(window);
    if (!subclassed || !subclassed->own) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(subclassed->own, window, message, wParam, lParam);
}

}  // namespace velmora::win32
