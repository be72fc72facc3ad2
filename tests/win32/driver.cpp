/*
 * Drives the program from inside its own thread: a timer advances a list of named steps while the
 * program's message loops run, modal ones included. Some steps post keys, clicks or menu commands,
 * and others poll until the effect shows. The list must be filled before run, which starts the
 * timer and then calls the program. Posted input is handled only after the step that posted it has
 * returned, so an effect is looked for in a later step. Positions for clicks are in layout units
 * of 96 DPI and are scaled to the DPI under test.
 */
#include "tests/win32/driver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <sstream>

namespace velmora::win32test {

namespace {

// A timer callback carries no user data, so Tick finds its script here. There is room for one
// script at a time, and it is null outside run.
Script* running = nullptr;
constexpr UINT kTickMilliseconds = 20;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// "&New Game\tF2" reads "New Game".
std::wstring PlainMenuText(std::wstring text) {
    // The shortcut after the tab goes first, then the mnemonic marks.
    if (auto tab = text.find(L'\t'); tab != std::wstring::npos) text.erase(tab);
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after an ampersand is taken as it is, so "Save && E&xit" reads "Save &
        // Exit". A lone ampersand at the very end stays.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

std::optional<MenuState> FindIn(HMENU menu, const std::wstring& text) {
    // The count is -1 for a bad menu handle; the loop is then skipped and nothing is found.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = buffer;
        info.cch = 255;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        // An item is compared before its submenu is searched, and the first match in menu order
        // wins.
        if (!(info.fType & MFT_SEPARATOR) && PlainMenuText(buffer) == text)
            return MenuState{info.wID, !(info.fState & MFS_GRAYED), (info.fState & MFS_CHECKED) != 0};
        if (info.hSubMenu)
            if (auto found = FindIn(info.hSubMenu, text)) return found;
    }
    return std::nullopt;
}

}  // namespace

Script& Script::then(std::string name, Step step) {
    steps_.push_back({std::move(name), std::move(step)});
    return *this;
}

// Wraps the action in a step that reports success at once, so it runs a single time.
Script& Script::act(std::string name, std::function<void()> action) {
    return then(std::move(name), [action = std::move(action)] {
        action();
        return true;
    });
}

Script& Script::pause(int milliseconds) {
    // The wait begins when the step is first polled, not when it is queued; zero marks it as not
    // begun. The value is shared because a std::function may be copied.
    auto until = std::make_shared<DWORD>(0);
    return then("pause", [until, milliseconds] {
        if (*until == 0) *until = GetTickCount() + static_cast<DWORD>(milliseconds);
        // The signed difference survives the tick counter's wrap: with the end at 0x10 and the
        // clock at 0xFFFFFFF0 it is -32, so the wait goes on.
        return static_cast<int>(GetTickCount() - *until) >= 0;
    });
}

std::string Script::pending() const { return finished() ? std::string() : steps_[next_].name; }

void Script::run(const std::function<void()>& program, int limitMilliseconds) {
    running = this;
    deadline_ = GetTickCount() + static_cast<DWORD>(limitMilliseconds);
    // With no window the timer belongs to this thread, and any loop here that dispatches messages
    // calls Tick. The system picks the id, which KillTimer needs.
    UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, &Script::Tick);
    program();
    KillTimer(nullptr, timer);
    running = nullptr;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (running) running->tick();
}

void Script::tick() {
    // A step that handles messages itself can dispatch the next timer message and come back in
    // here; the flag keeps it from being started twice.
    if (busy_) return;
    busy_ = true;
    // One step a tick: whatever a step posted is handled before the next.
    if (next_ < steps_.size() && steps_[next_].step()) ++next_;
    // The limit is looked at after the step, so a last step that succeeds late still counts.
    if (next_ < steps_.size() && static_cast<int>(GetTickCount() - deadline_) > 0) {
        // The program waits in some loop that no step answers; nothing
        // short of ending the process gets the test out of it.
        std::fprintf(stderr, "win32 test: step \"%s\" still waiting when the time ran out\n",
                     steps_[next_].name.c_str());
        // ExitProcess does not flush the C runtime's streams, so the message is pushed out first.
        std::fflush(stderr);
        ExitProcess(3);
    }
    busy_ = false;
}

namespace {

// Holds references, so the strings must outlive the enumeration, which ends before the search
// function returns.
struct WindowSearch {
    const std::wstring& className;
    const std::wstring& text;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    // A closed dialog may keep its hidden window, which must not pass for an open one. An empty
    // class name below matches any class.
    if (!IsWindowVisible(window)) return TRUE;
    if (!search.className.empty() && ClassOf(window) != search.className) return TRUE;
    if (WindowText(window) != search.text) return TRUE;
    search.found = window;
    return FALSE;
}

BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    if (ClassOf(window) != search.className || WindowText(window) != search.text) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND FindWindowOfThread(const std::wstring& className, const std::wstring& title) {
    WindowSearch search{className, title};
    EnumThreadWindows(GetCurrentThreadId(), &MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindBox(const std::wstring& caption) { return FindWindowOfThread(L"#32770", caption); }

std::wstring BoxText(HWND box) { return WindowText(GetDlgItem(box, 65535)); }

// The reported length may exceed the real one, so the string is cut to what was copied. "OK" needs
// a buffer of 3, with the closing null, and ends up 2 long.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Posted, not sent: a sent click would run its handler, and any modal loop in it, inside the
// calling step.
void PressButton(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    WindowSearch search{className, text};
    EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void HandleWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool HandleMessagesUntil(const std::function<bool()>& done, int limitMilliseconds) {
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(limitMilliseconds);
    HandleWaitingMessages();
    while (!done() && static_cast<int>(GetTickCount() - deadline) < 0) {
        // Wakes for a message or after 20 ms, so a condition that changes without a message is
        // noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        HandleWaitingMessages();
    }
    // Asks once more, so the condition may be called again after it was met and should bear that.
    return done();
}

void HoldModifiers(unsigned modifiers) {
    BYTE state[256] = {};
    // Starts from the current state so that keys other than the modifiers keep theirs. The change
    // touches only this thread's table and lasts until the next call.
    GetKeyboardState(state);
    auto set = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, modifiers & Shift);
    set(VK_LSHIFT, modifiers & Shift);
    set(VK_CONTROL, modifiers & Ctrl);
    set(VK_LCONTROL, modifiers & Ctrl);
    set(VK_MENU, modifiers & Alt);
    set(VK_LMENU, modifiers & Alt);
    SetKeyboardState(state);
}

namespace {
LPARAM KeyData(bool up, unsigned modifiers) {
    // Bit 0 is a repeat count of one, bit 29 says Alt is down, and bits 30 and 31 mark a release.
    // A release without Alt is 0xC0000001 in the low 32 bits.
    LPARAM data = 1;
    if (modifiers & Alt) data |= 1L << 29;
    if (up) data |= (1L << 30) | (1L << 31);
    return data;
}
}  // namespace

void PostKeyDown(HWND window, UINT key, unsigned modifiers) {
    HoldModifiers(modifiers);
    PostMessageW(window, (modifiers & Alt) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(false, modifiers));
}

void PostKeyUp(HWND window, UINT key, unsigned modifiers) {
    HoldModifiers(modifiers);
    PostMessageW(window, (modifiers & Alt) ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(true, modifiers));
}

void PostKey(HWND window, UINT key) {
    PostKeyDown(window, key);
    PostKeyUp(window, key);
}

int TestDpi() {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"VELMORA_TEST_DPI", value, 16);
    // An unset, overlong or non-numeric value gives 0 and so falls back to 96.
    const int dpi = length > 0 && length < 16 ? _wtoi(value) : 0;
    return dpi > 0 ? dpi : 96;
}

int DeviceLength(int layout) { return MulDiv(layout, TestDpi(), 96); }

POINT DevicePoint(POINT layout) { return {DeviceLength(layout.x), DeviceLength(layout.y)}; }

void PostClick(HWND window, POINT layout, bool right) {
    const POINT client = DevicePoint(layout);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageW(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

void MovePointer(POINT screen) {
    // Absolute positions are in 65536ths of the screen; rounded up, they
    // come back to the same pixel.
    auto scaled = [](LONG pixel, int metric) {
        const LONG size = GetSystemMetrics(metric);
        // Pixel 100 of 1920 gives 3414, which maps back to 100.02; rounded down, 3413 would give
        // 99.99 and land on pixel 99.
        return (pixel * 65536 + size - 1) / size;
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = scaled(screen.x, SM_CXSCREEN);
    input.mi.dy = scaled(screen.y, SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

std::optional<MenuState> FindMenuItem(HWND window, const std::wstring& text) {
    HMENU bar = GetMenu(window);
    return bar ? FindIn(bar, text) : std::nullopt;
}

void ChooseMenuItem(HWND window, const std::wstring& text) {
    // Text that matches no item posts nothing, so the mistake shows up as a later step that times
    // out.
    if (auto item = FindMenuItem(window, text)) PostMessageW(window, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
}

std::wstring ReadWholeFile(const std::wstring& path) {
    // A file that is missing reads as empty, which lets a step poll until it is written. Bytes are
    // widened one by one without decoding, so only ASCII text compares reliably.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::wstring(bytes.begin(), bytes.end());
}

void WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// True for a folder as well.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace velmora::win32test
