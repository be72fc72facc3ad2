// The rules, version and about-the-author dialogs, shown modally at their
// fixed places, and the about dialog's key chord and picture gallery.
#include "backends/win32/form_peer.h"
#include "backends/win32/wide.h"
#include "config/settings.h"
#include "dialogs/about_me.h"
#include "dialogs/about_rules.h"
#include "dialogs/about_version.h"
#include "mainwindow/form1.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

// Null while the form has no window yet.
HWND FormWindow(const forms::Form* form) {
    // The cast is unchecked, so it holds only for a form whose peer is the Win32 one.
    // IsWindowVisible gives FALSE for a null handle, which lets a step poll a dialog whose window
    // has not been made yet.
    return form->peer() ? static_cast<win32::Win32FormPeer*>(form->peer())->hwnd() : nullptr;
}

// Gives the outer frame in screen pixels, title bar included. A failed call, as for a null window,
// leaves the rectangle all zero.
RECT WindowPlace(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

class DialogsTest : public ProgramTest {};

TEST_F(DialogsTest, F1ShowsTheRulesWhereTheyBelongAndEnterClosesThem) {
    // The calls on the script only queue steps; their lambdas run later, one after another, while
    // the program runs. Anything a step needs from a window is therefore looked up inside the step
    // and not out here.
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("F1", [] { PostKey(MainWindow(), VK_F1); })
        .then("the rules show", [] { return AboutRul && IsWindowVisible(FormWindow(AboutRul)); })
        .act("check the rules dialog",
             [] {
                 HWND rules = FormWindow(AboutRul);
                 EXPECT_EQ(WindowText(rules), L"About Rules");
                 // The expected place is in layout units and grows with the DPI: at 144 DPI, 301
                 // becomes 451.5, which rounds to 452, and the top of 127 becomes 191.
                 EXPECT_EQ(WindowPlace(rules).left, DeviceLength(301));
                 EXPECT_EQ(WindowPlace(rules).top, DeviceLength(127));
                 EXPECT_FALSE(IsWindowEnabled(MainWindow())) << "the main window takes no input meanwhile";
                 // GetFocus sees only the calling thread's focus. It works here because steps are
                 // called from a timer on the thread that owns the program's windows.
                 EXPECT_EQ(GetFocus(), WindowOf(AboutRul->BitBtn1)) << "the OK button has the focus";
                 EXPECT_TRUE(GetWindowLongW(rules, GWL_EXSTYLE) & WS_EX_TOPMOST);
                 // Without WS_SYSMENU the title bar has no close box, so the steps below leave by
                 // the OK button's key.
                 EXPECT_FALSE(GetWindowLongW(rules, GWL_STYLE) & WS_SYSMENU);
             })
        .act("Esc", [] { PostKey(GetFocus(), VK_ESCAPE); })
        .pause(200)
        .act("Esc leaves it open", [] { EXPECT_TRUE(IsWindowVisible(FormWindow(AboutRul))); })
        .act("Enter", [] { PostKey(GetFocus(), VK_RETURN); })
        .then("the rules close", [] { return !IsWindowVisible(FormWindow(AboutRul)); })
        .act("the main window takes input again", [] { EXPECT_TRUE(IsWindowEnabled(MainWindow())); });
    CloseProgram(script);
    RunProgram(script);
}

class VersionDialogTest : public ProgramTest {
protected:
    // The test prefix hands opened addresses to a command that writes them
    // to this file; elsewhere a click would start a program of the machine.
    static constexpr const wchar_t* kLaunched = L"C:\\launched.txt";
    // True only when the command registered for mailto names the capture file. A missing key, a
    // value of another type or a command too long for the buffer gives false, and the tests that
    // follow a link then skip themselves before the program starts.
    static bool LaunchesAreCaptured() {
        wchar_t command[512] = {};
        // The registry call counts bytes, not characters: 1024 for these 512.
        DWORD size = sizeof command;
        // The null value name asks for the key's default value, where the shell keeps the command.
        // The buffer is searched only after the read succeeded.
        return RegGetValueW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", nullptr, RRF_RT_REG_SZ, nullptr,
                            command, &size) == ERROR_SUCCESS &&
               std::wstring(command).find(L"launched.txt") != std::wstring::npos;
    }
};

TEST_F(VersionDialogTest, TheVersionDialogShowsItsLinesAndItsOkCloses) {
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("Version", [] { ChooseMenuItem(MainWindow(), L"Version"); })
        .then("the version dialog shows", [] { return AboutVer && IsWindowVisible(FormWindow(AboutVer)); })
        .act("check the version dialog",
             [] {
                 HWND version = FormWindow(AboutVer);
                 EXPECT_EQ(WindowText(version), L"About Version");
                 EXPECT_EQ(WindowPlace(version).left, 259);
                 EXPECT_EQ(WindowPlace(version).top, 109);
                 // The caption is compared with the setting itself, so a changed address needs no
                 // change here.
                 EXPECT_EQ(AboutVer->Label7.caption(), settings::AuthorMailPrimary);
             })
        .act("press OK", [] { PostMessageW(WindowOf(AboutVer->BitBtn1), BM_CLICK, 0, 0); })
        .then("the version dialog closes", [] { return !IsWindowVisible(FormWindow(AboutVer)); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(VersionDialogTest, AMailLinkOpensItsAddressAndTheDialogStays) {
    if (!LaunchesAreCaptured()) GTEST_SKIP() << "this Wine prefix would open the address for real";
    // A file left by an earlier launch would satisfy the wait for the address at once. There may
    // be none, so the result is ignored.
    DeleteFileW(kLaunched);
    const std::wstring address = L"mailto:" + win32::Widen(settings::AuthorMailSecondary);
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("Version", [] { ChooseMenuItem(MainWindow(), L"Version"); })
        .then("the version dialog shows", [] { return AboutVer && IsWindowVisible(FormWindow(AboutVer)); })
        .act("click the second address",
             [] {
                 // The link has no window to click, so its middle is worked out within the group
                 // box that holds it. Bounds of left 10 and width 100 give x = 60, still in layout
                 // units; PostClick scales that to pixels.
                 const forms::Rect& link = AboutVer->Label8.bounds();
                 PostClick(WindowOf(AboutVer->GroupBox2), {link.left + link.width / 2, link.top + link.height / 2});
             })
        .then("the shell got the address",
              [address] { return ReadWholeFile(kLaunched).find(address) != std::wstring::npos; })
        .act("the dialog stays", [] { EXPECT_TRUE(IsWindowVisible(FormWindow(AboutVer))); })
        .act("press Enter (the console of the command took the focus)",
             [] { PostKey(FormWindow(AboutVer), VK_RETURN); })
        .then("the version dialog closes", [] { return !IsWindowVisible(FormWindow(AboutVer)); });
    CloseProgram(script);
    RunProgram(script);
}

// Tab reaches the links after the OK button, through the group box that
// paints them; Enter follows the focused one and the dialog stays.
TEST_F(VersionDialogTest, TabReachesTheLinksAfterOkAndEnterFollowsTheFocusedOne) {
    if (!LaunchesAreCaptured()) GTEST_SKIP() << "this Wine prefix would open the address for real";
    // Both mail tests wait on the same file, so it has to go before each of them.
    DeleteFileW(kLaunched);
    const std::wstring address = L"mailto:" + win32::Widen(settings::AuthorMailPrimary);
    // The window focus cannot tell one link from another, since the group box holds it for them.
    // The form's peer knows which widget is meant, and its answer is compared by address.
    auto focused = [] { return AboutVer->peer()->focusedWidget(); };
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("Version", [] { ChooseMenuItem(MainWindow(), L"Version"); })
        .then("OK has the focus", [focused] { return AboutVer && focused() == &AboutVer->BitBtn1; })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("the first mail link has the focus", [focused] { return focused() == &AboutVer->Label7; })
        .act("through its group box", [] { EXPECT_EQ(GetFocus(), WindowOf(AboutVer->GroupBox2)); })
        .act("Enter", [] { PostKey(GetFocus(), VK_RETURN); })
        .then("the shell got its address",
              [address] { return ReadWholeFile(kLaunched).find(address) != std::wstring::npos; })
        .act("the dialog stays", [] { EXPECT_TRUE(IsWindowVisible(FormWindow(AboutVer))); })
        .act("press OK", [] { PostMessageW(WindowOf(AboutVer->BitBtn1), BM_CLICK, 0, 0); })
        .then("the version dialog closes", [] { return !IsWindowVisible(FormWindow(AboutVer)); });
    CloseProgram(script);
    RunProgram(script);
}

class AboutMeTest : public ProgramTest {
protected:
    // The phase is copied into the step, which runs long after this call has returned. A script
    // looks once a tick, so a phase is noticed only if it lasts longer than the gap between two
    // ticks. Phase 1 is the red name, 0 the black one.
    static Script::Step PhaseIs(int phase) {
        return [phase] { return BlinkPhase == phase; };
    }
    // The chord letter pressed with Shift and Ctrl, released with Shift,
    // both while the name is red.
    static void Chord(Script& script) {
        // Each of these steps gets its own tick, so the dialog handles the key press with Shift
        // and Ctrl held before Ctrl is lifted. Put into one step, the press would be handled with
        // the modifiers already changed. The last step matters too: the held state stays with the
        // thread and would colour the keys that later steps post.
        script.then("the name turns red", PhaseIs(1))
            .act("press the chord", [] { PostKeyDown(GetFocus(), GalleryChordKey, Shift | Ctrl); })
            .act("let go of Ctrl", [] { HoldModifiers(Shift); })
            .then("the name is still red", PhaseIs(1))
            .act("release the letter", [] { PostKeyUp(GetFocus(), GalleryChordKey, Shift); })
            .act("let go of Shift", [] { HoldModifiers(None); });
    }
};

// The dialog's window waits for its first showing, but its creation
// handler ran at start: the name blinks from then on, and the showing
// carries on from where the blinking stands.
TEST_F(AboutMeTest, ItsWindowWaitsForTheFirstShowingWhileItsTimerTicksFromStart) {
    // Red, black and red again are awaited with no window, which shows that the timer alone drives
    // the phase. After the showing the next phase awaited is black, the one that follows the last
    // red.
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("no window yet, the timer runs",
             [] {
                 // ASSERT_TRUE leaves only this lambda, sparing the lines below a null pointer;
                 // the script itself goes on with its next step.
                 ASSERT_TRUE(Aboutme);
                 EXPECT_EQ(Aboutme->peer(), nullptr);
                 EXPECT_TRUE(Aboutme->Timer1.active());
             })
        .then("the name turns red", PhaseIs(1))
        .then("and black again", PhaseIs(0))
        .then("and red again", PhaseIs(1))
        .act("still no window", [] { EXPECT_EQ(Aboutme->peer(), nullptr); })
        .act("about me", [] { ChooseMenuItem(MainWindow(), L"Обо мне..."); })
        .then("the dialog shows", [] { return IsWindowVisible(FormWindow(Aboutme)); })
        .then("the blinking goes on in the window", PhaseIs(0))
        .then("and on", PhaseIs(1))
        .act("Cool Game", [] { PostMessageW(WindowOf(Aboutme->Button1), BM_CLICK, 0, 0); })
        .then("the dialog closes", [] { return !IsWindowVisible(FormWindow(Aboutme)); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(AboutMeTest, TheChordOpensTheGalleryAfterAYesAndEscAnswersNo) {
    // One step measures the height and a much later one compares with it, so both lambdas share
    // ownership of the number.
    auto closedHeight = std::make_shared<int>();
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("about me", [] { ChooseMenuItem(MainWindow(), L"Обо мне..."); })
        .then("the dialog shows", [] { return Aboutme && IsWindowVisible(FormWindow(Aboutme)); })
        .act("check the dialog", [closedHeight] {
            HWND about = FormWindow(Aboutme);
            EXPECT_EQ(WindowText(about), L"About Me");
            EXPECT_EQ(WindowPlace(about).left, 286);
            EXPECT_EQ(WindowPlace(about).top, 123);
            EXPECT_EQ(GetFocus(), WindowOf(Aboutme->Button1)) << "Cool Game has the focus";
            *closedHeight = WindowPlace(about).bottom - WindowPlace(about).top;
        });
    // The keys go to whatever has the focus, which the step above found to be a button of this
    // dialog.
    Chord(script);
    script
        .then("the question, Esc answers No",
              [] {
                  // Until the box is up this returns false and is asked again at the next tick.
                  // Once it is found, the text is compared and Esc posted a single time, because
                  // returning true moves the script on.
                  HWND box = FindBox(L"Confirm");
                  if (!box) return false;
                  EXPECT_EQ(win32::Narrow(BoxText(box)), SecretGalleryQuestion);
                  PostKey(box, VK_ESCAPE);
                  return true;
              })
        .then("the question is gone", [] { return FindBox(L"Confirm") == nullptr; })
        .act("nothing opened", [] { EXPECT_FALSE(GalleryOpen); })
        .then("the name turns black", PhaseIs(0));
    // The wait for black just before makes this chord start on a fresh red spell. Begun at the
    // tail of the old one, it could see the name turn black before the letter is released. Asking
    // a second time also shows that a No does not use up the chord.
    Chord(script);
    script.then("asked again, answered Yes", Answer("Confirm", SecretGalleryQuestion, IDYES))
        .then("the gallery opens", [] { return GalleryOpen; })
        .act("the dialog grew by 230",
             [closedHeight] {
                 // The dialog grows downwards only: a height of 145 must become 375 while the top
                 // stays at 123.
                 RECT place = WindowPlace(FormWindow(Aboutme));
                 EXPECT_EQ(place.bottom - place.top, *closedHeight + 230);
                 EXPECT_EQ(place.top, 123);
                 EXPECT_TRUE(Aboutme->Image1.visible());
             })
        .act("Next", [] { PostMessageW(WindowOf(Aboutme->Button3), BM_CLICK, 0, 0); })
        .then("the second picture", [] { return Aboutme->Image2.visible() && !Aboutme->Image1.visible(); })
        .act("Preview", [] { PostMessageW(WindowOf(Aboutme->Button2), BM_CLICK, 0, 0); })
        .then("the first picture again", [] { return Aboutme->Image1.visible(); })
        .act("Cool Game", [] { PostMessageW(WindowOf(Aboutme->Button1), BM_CLICK, 0, 0); })
        .then("the dialog closes", [] { return !IsWindowVisible(FormWindow(Aboutme)); })
        .act("closed with the gallery shut, 145 high", [] {
            // Closing hides the form but keeps its window, so its size can still be measured.
            // Closing has to undo the opened gallery, both the flag and the extra height.
            EXPECT_FALSE(GalleryOpen);
            RECT place = WindowPlace(FormWindow(Aboutme));
            EXPECT_EQ(place.bottom - place.top, 145);
        });
    CloseProgram(script);
    RunProgram(script);
}

}  // namespace
}  // namespace velmora::win32test
