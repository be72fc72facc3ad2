// A scripted user for the Windows program running in this very process.
// The steps run from a thread timer, which ticks inside every message loop
// of the thread (message boxes, file dialogs, menus, modal forms), so a
// step can answer whatever is open. Steps post messages to real windows;
// they never call into the program while it is inside a handler.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::win32test {

class Script {
public:
    // True when the step is done; false to try it again at the next tick.
    using Step = std::function<bool()>;

    Script& then(std::string name, Step step);
    Script& act(std::string name, std::function<void()> action);
    Script& pause(int milliseconds);

    // Installs the timer and runs `program`, which runs the message loop and
    // returns when the program ends. A step that is still waiting after the
    // time limit ends the process with a message naming it.
    void run(const std::function<void()>& program, int limitMilliseconds = 20000);
    // Every step ran.
    bool finished() const { return next_ == steps_.size(); }
    std::string pending() const;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void tick();

    struct Entry {
        std::string name;
        Step step;
    };
    std::vector<Entry> steps_;
    std::size_t next_ = 0;
    DWORD deadline_ = 0;
    bool busy_ = false;
};

// --- windows of this thread -------------------------------------------------------

// A visible top-level window of this thread with the class and the title.
HWND FindWindowOfThread(const std::wstring& className, const std::wstring& title);
// A message box (or another standard dialog) with the caption.
HWND FindBox(const std::wstring& caption);
// The text of a message box: its static control 65535.
std::wstring BoxText(HWND box);
std::wstring WindowText(HWND window);
// Clicks a button of a dialog by its identifier (IDOK, IDYES, ...).
void PressButton(HWND dialog, int id);
// A child window of the class whose text is `text`.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text);

// --- a message loop for tests that run without Script ---------------------------------

// Handles every message of the thread that is waiting, as the program's own
// loop would, and returns when none is left.
void HandleWaitingMessages();
// Handles messages as they come until `done` holds or the time runs out;
// tells whether `done` held.
bool HandleMessagesUntil(const std::function<bool()>& done, int limitMilliseconds = 5000);

// --- input ------------------------------------------------------------------------------

enum Modifier : BYTE { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
// Makes the thread's keyboard state show these modifiers held, as the
// program reads them when the next key message arrives.
void HoldModifiers(unsigned modifiers);
void PostKeyDown(HWND window, UINT key, unsigned modifiers = None);
void PostKeyUp(HWND window, UINT key, unsigned modifiers = None);
void PostKey(HWND window, UINT key);
// The dots per inch the screen is expected to have: VELMORA_TEST_DPI, else 96.
int TestDpi();
// A length or a point of a layout (pixels at 96 DPI) in pixels at TestDpi().
int DeviceLength(int layout);
POINT DevicePoint(POINT layout);
// Press and release of a mouse button at a point of the window's client
// area, given in layout units.
void PostClick(HWND window, POINT layout, bool right = false);
// The system's pointer goes to a point of the screen in one movement, as from
// a mouse: the system tells the windows under it, in its own order.
void MovePointer(POINT screen);

// --- menus --------------------------------------------------------------------------

struct MenuState {
    UINT id = 0;
    bool enabled = false;
    bool checked = false;
};
// The item of the window's menu bar, at any depth, whose text without '&'
// and without its shortcut is `text`.
std::optional<MenuState> FindMenuItem(HWND window, const std::wstring& text);
// Chooses an item as a click on it would.
void ChooseMenuItem(HWND window, const std::wstring& text);

// --- files and folders --------------------------------------------------------------

std::wstring ReadWholeFile(const std::wstring& path);
void WriteWholeFile(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);

}  // namespace velmora::win32test
