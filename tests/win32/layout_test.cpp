// The windows at the screen's DPI: every place, size and font scaled from
// the 96-DPI layout at creation and again when the DPI changes, and the
// panel's raised edge. Run once at 96 DPI and once at 144 (VELMORA_TEST_DPI).
#include <windows.h>

#include "backends/win32/form_peer.h"
#include "backends/win32/gdi.h"
#include "backends/win32/wide.h"
#include "dialogs/about_rules.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

// The cast is unchecked: the form must have a peer, and a Win32 one, as it does when RunProgram
// creates the program on a Win32Platform.
win32::Win32FormPeer& PeerOf(const forms::Form& form) { return *static_cast<win32::Win32FormPeer*>(form.peer()); }
HWND FormWindow(const forms::Form& form) { return PeerOf(form).hwnd(); }

// MulDiv rounds to the nearest whole number instead of cutting off: 127 at 144 DPI is 190.5 and
// becomes 191, while at 96 DPI a length stays as it is.
int At(int layout, int dpi) { return MulDiv(layout, dpi, 96); }

// The client area, each child window's place in its parent and the fonts
// of buttons and edits, against the layout at `dpi`.
void ExpectLaidOutAt(const forms::Form& form, int dpi) {
    RECT client{};
    GetClientRect(FormWindow(form), &client);
    EXPECT_EQ(client.right, At(form.clientWidth(), dpi)) << form.name();
    EXPECT_EQ(client.bottom, At(form.clientHeight(), dpi)) << form.name();
    for (const auto& widget : form.widgets()) {
        HWND child = widget->isWindowed() ? PeerOf(form).windowOf(*widget) : nullptr;
        if (!child) continue;
        RECT place{};
        GetWindowRect(child, &place);
        // GetWindowRect answers in screen coordinates, while bounds() is compared relative to the
        // parent. The RECT is mapped as its two corner points.
        MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
        const forms::Rect& b = widget->bounds();
        // The edges are scaled, not the width and height, so rounding cannot part two widgets that
        // share an edge. With left 5 and width 5 at 144 DPI the edges are 7.5 and 15, rounded to 8
        // and 15: 7 pixels wide, where the scaled width alone would give 8.
        const RECT expected{At(b.left, dpi), At(b.top, dpi), At(b.left + b.width, dpi), At(b.top + b.height, dpi)};
        EXPECT_TRUE(EqualRect(&place, &expected))
            << widget->name() << " at " << place.left << "," << place.top << "-" << place.right << "," << place.bottom;
        const forms::WidgetKind kind = widget->kind();
        if (kind != forms::WidgetKind::Button && kind != forms::WidgetKind::Edit) continue;
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font);
        // A negative lfHeight asks for a character height, a positive one for a cell height, so
        // the sign is part of what is checked.
        EXPECT_EQ(font.lfHeight, -At(widget->font().height, dpi)) << widget->name();
    }
}

class LayoutTest : public ProgramTest {};

TEST_F(LayoutTest, TheMainWindowAndADialogAreLaidOutAtTheScreensDpi) {
    HDC screen = GetDC(nullptr);
    // The expectations below are worked out from TestDpi(), so a screen at another DPI ends the
    // test before the program starts.
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), TestDpi()) << "the Wine prefix's LogPixels";
    ReleaseDC(nullptr, screen);
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("check the main window", [] { ExpectLaidOutAt(*Form1, TestDpi()); })
        .act("F1", [] { PostKey(MainWindow(), VK_F1); })
        .then("the rules show", [] { return AboutRul && IsWindowVisible(FormWindow(*AboutRul)); })
        .act("check the rules dialog",
             [] {
                 ExpectLaidOutAt(*AboutRul, TestDpi());
                 // ExpectLaidOutAt looks only inside the client area; the dialog's own corner on
                 // the screen is checked here, from the layout place 301,127.
                 RECT place{};
                 GetWindowRect(FormWindow(*AboutRul), &place);
                 EXPECT_EQ(place.left, DeviceLength(301));
                 EXPECT_EQ(place.top, DeviceLength(127));
             })
        .act("Enter", [] { PostKey(GetFocus(), VK_RETURN); })
        .then("the rules close", [] { return !IsWindowVisible(FormWindow(*AboutRul)); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(LayoutTest, ANewDpiLaysTheWindowOutAgainAndClicksStillFindTheirSquares) {
    const int other = TestDpi() == 96 ? 144 : 96;
    auto click = [other](int col, int row) {
        // SquarePoint answers in layout units and a mouse message carries client pixels, so the
        // point is scaled to the new DPI, not to the one the program started at.
        const POINT layout = SquarePoint(col, row);
        const LPARAM at = MAKELPARAM(At(layout.x, other), At(layout.y, other));
        PostMessageW(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(MainWindow(), WM_LBUTTONUP, 0, at);
    };
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("the window moves to a screen of another DPI",
             [other] {
                 // The place the system would suggest: the same corner, the
                 // frame around the client area at the new size.
                 RECT suggested{0, 0, At(Form1->clientWidth(), other), At(Form1->clientHeight(), other)};
                 // The rectangle starts as a client area at 0,0 and grows outwards by the frame
                 // and, through TRUE, the menu bar, so its left and top turn negative.
                 AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrW(MainWindow(), GWL_STYLE)), TRUE,
                                    static_cast<DWORD>(GetWindowLongPtrW(MainWindow(), GWL_EXSTYLE)));
                 RECT now{};
                 GetWindowRect(MainWindow(), &now);
                 // Moves the grown rectangle back to the window's corner: with left at -8 and the
                 // window at 100, the offset is 108 and left becomes 100.
                 OffsetRect(&suggested, now.left - suggested.left, now.top - suggested.top);
                 // Sent, not posted, so the window procedure is done with the message when the
                 // checks below run, and `suggested` is still alive while lParam points at it.
                 SendMessageW(MainWindow(), WM_DPICHANGED, MAKEWPARAM(other, other),
                              reinterpret_cast<LPARAM>(&suggested));
                 RECT placed{};
                 GetWindowRect(MainWindow(), &placed);
                 EXPECT_TRUE(EqualRect(&placed, &suggested)) << "the suggested rectangle is taken";
                 ExpectLaidOutAt(*Form1, other);
             })
        .act("press Start Game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
        .then("a game runs", [] { return GameActive; })
        .act("1 at 5,5 and 2 at 6,7",
             [click] {
                 click(5, 5);
                 click(6, 7);
             })
        .then("both landed", [] { return PlacedCount == 2; })
        .pause(200)
        .act("no warning came", [] { EXPECT_EQ(FindBox(L"Ошибочка вышла!"), nullptr); })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(LayoutTest, TheRaisedPanelIsLightAboveAndLeftAndDarkBelowAndRight) {
    Script script;
    script.then("the main window shows", MainWindowShown()).act("read the panel's edge", [] {
        HWND panel = WindowOf(Form1->Panel1);
        // Has a waiting WM_PAINT handled now, since the pixels below are read from the window
        // itself.
        UpdateWindow(panel);
        RECT client{};
        GetClientRect(panel, &client);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF inside = win32::ToColorRef(Form1->Panel1.color());
        // With both colours the same, the cases inside the lines could not tell an edge of one
        // pixel from a thicker one.
        ASSERT_NE(shadow, inside);
        struct Case {
            const char* where;
            POINT at;
            COLORREF colour;
        };
        const int middleX = client.right / 3, middleY = client.bottom / 2;
        // RECT's right and bottom lie just outside the area, so client.right - 1 is the last
        // column. The lines must be one pixel thick whatever the DPI.
        const Case cases[] = {
            {"top line", {middleX, 0}, light},
            {"left line", {0, middleY}, light},
            {"bottom line", {middleX, client.bottom - 1}, shadow},
            {"right line", {client.right - 1, middleY}, shadow},
            {"bottom-right corner", {client.right - 1, client.bottom - 1}, shadow},
            {"inside the bottom line", {middleX, client.bottom - 2}, inside},
            {"inside the right line", {client.right - 2, middleY}, inside},
        };
        HDC dc = GetDC(panel);
        for (const Case& c : cases) EXPECT_EQ(GetPixel(dc, c.at.x, c.at.y), c.colour) << c.where;
        ReleaseDC(panel, dc);
    });
    CloseProgram(script);
    RunProgram(script);
}

}  // namespace
}  // namespace velmora::win32test
