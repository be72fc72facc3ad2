/*
 * Tests the about dialog on the headless platform, where a test fires the blink timer, sends keys
 * and answers message boxes itself. Timer ticks flip the global BlinkPhase between 0 (the designed
 * look) and 1 (the red look), and both halves of the secret key chord count in phase 1 alone. The
 * key press sets ChordArmed; the later key release asks a question and, on Yes, opens the picture
 * gallery, or closes a gallery that is already open. These globals outlive a single step, so the
 * order of ticks, presses and releases decides what a test sees.
 */
#include <optional>

#include "assets/embedded.h"
#include "config/settings.h"
#include "media/jpeg.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using forms::ShiftState;
// Modifier states are bit sets joined with |, and 0 stands for no modifier held.
constexpr ShiftState kShift = forms::shift::Shift;
constexpr ShiftState kCtrl = forms::shift::Ctrl;
constexpr ShiftState kAlt = forms::shift::Alt;

// The helpers work on the global Aboutme, so a test has to create the dialogs, normally with
// StartWithDialogs(), before it calls one of them.
class AboutMeTest : public DialogsTest {
protected:
    TAboutme& Dialog() { return *Aboutme; }
    // Fires the timer's handler directly, so no test waits for the 500 ms interval and the phase
    // changes exactly when a test says so.
    void Tick() { headless::FireTimer(Aboutme->Timer1); }
    // One tick is enough because the phase has two values. A failed ASSERT in a helper leaves the
    // helper only; the calling test runs on.
    void TickToPhase(int phase) {
        if (BlinkPhase != phase) Tick();
        ASSERT_EQ(BlinkPhase, phase);
    }
    // The shift argument is the modifiers held during the event. Press(kShift | kCtrl) followed by
    // Release(kShift) therefore means that Ctrl was let go before the letter key.
    void Press(ShiftState shift, int key = GalleryChordKey) { headless::SendKeyDown(Dialog(), key, shift); }
    void Release(ShiftState shift, int key = GalleryChordKey) { headless::SendKeyUp(Dialog(), key, shift); }
    // The whole chord, both halves in phase 1.
    void Chord() {
        TickToPhase(1);
        Press(kShift | kCtrl);
        Release(kShift);
    }
    // The answer is queued first because the question is put and answered inside the key release
    // that ends the chord. Appending keeps answers a test queued earlier in front of this one.
    void OpenGalleryByChord() {
        platform.answers.push_back(forms::answer::Yes);
        Chord();
        ASSERT_TRUE(GalleryOpen);
    }
    // Counts the confirmation boxes alone: the flag adds 1 for a question and 0 for another
    // message, such as an error box.
    int Questions() const {
        int n = 0;
        for (auto& m : platform.messages) n += m.confirmation;
        return n;
    }
    // The visible gallery picture: 1..3, 0 for none, -1 for more than one.
    int VisiblePicture() {
        forms::Image* pictures[] = {&Dialog().Image1, &Dialog().Image2, &Dialog().Image3};
        // With Image2 and Image3 both visible the value goes 0, 2, -1; a third visible picture
        // would leave it at -1, since -1 also counts as true.
        int visible = 0;
        for (int i = 0; i < 3; ++i)
            if (pictures[i]->visible()) visible = visible ? -1 : i + 1;
        return visible;
    }
    // The designed client height plus the platform's frame. It holds until the dialog first closes
    // itself or its gallery, which sets a fixed outer height of 145.
    int DesignedOuterHeight() const { return 116 + platform.frameHeightOfForms; }
};

TEST_F(AboutMeTest, Window) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    EXPECT_EQ(about.name(), "Aboutme");
    EXPECT_EQ(about.caption(), "About Me");
    EXPECT_FALSE(about.centred());
    EXPECT_EQ(about.screenLeft(), 286);
    EXPECT_EQ(about.screenTop(), 123);
    EXPECT_EQ(about.clientWidth(), 274);
    EXPECT_EQ(about.clientHeight(), 116);
    EXPECT_EQ(about.borderIcons(), 0u);
    EXPECT_TRUE(about.stayOnTop());
    EXPECT_TRUE(about.keyPreview);
    EXPECT_EQ(about.color(), forms::clBtnFace);
    EXPECT_EQ(about.font().name, "MS Sans Serif");
    EXPECT_EQ(about.font().height, 11);
    EXPECT_FALSE(about.visible());
}

// The gallery's widgets lie below the designed client height of 116: the pictures start at 120 and
// the buttons at 320. Opening the gallery adds 230, and 116 + 230 = 346 just takes in the buttons,
// which end at 320 + 25 = 345. That is why Button2 and Button3 can be visible from the start while
// the pictures are hidden.
TEST_F(AboutMeTest, Controls) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    struct Case {
        forms::Widget& widget;
        forms::Rect bounds;
        std::string caption;
        bool visible;
    } cases[] = {
        {about.Myimg, {0, 0, 33, 33}, "", true},
        {about.Myimg1, {240, 0, 33, 33}, "", true},
        {about.Label1, {64, 8, 121, 17}, settings::AuthorName, true},
        {about.Image1, {32, 120, 217, 193}, "", false},
        {about.Image2, {32, 120, 217, 193}, "", false},
        {about.Image3, {32, 120, 217, 193}, "", false},
        {about.Image4, {24, 32, 32, 32}, "", true},
        {about.Image5, {224, 32, 32, 32}, "", true},
        {about.Button1, {32, 72, 217, 41}, "Cool Game", true},
        {about.Animate1, {64, 32, 153, 41}, "", true},
        {about.Button2, {32, 320, 97, 25}, "<<&Preview", true},
        {about.Button3, {152, 320, 97, 25}, "&Next>>", true},
    };
    // The whole list is compared, order included, so a widget added, dropped or created in another
    // order fails here. Timer1 appears in this list but has no row above, as it has no bounds to
    // check.
    std::vector<std::string> created;
    for (auto& widget : about.widgets()) created.push_back(widget->name());
    EXPECT_EQ(created, (std::vector<std::string>{"Myimg", "Myimg1", "Label1", "Image1", "Image2", "Image3", "Image4",
                                                 "Image5", "Button1", "Animate1", "Button2", "Button3", "Timer1"}));
    for (auto& c : cases) {
        SCOPED_TRACE(c.widget.name());
        EXPECT_EQ(c.widget.parent(), nullptr);
        EXPECT_EQ(c.widget.bounds(), c.bounds);
        EXPECT_EQ(c.widget.caption(), c.caption);
        EXPECT_EQ(c.widget.visible(), c.visible);
    }

    EXPECT_EQ(about.Label1.alignment(), forms::Align::Center);
    EXPECT_EQ(about.Label1.color(), forms::clSilver);
    EXPECT_EQ(about.Label1.font(), (forms::Font{"MS Sans Serif", 13, true, false, false, forms::clBlack}));
    EXPECT_EQ(about.Button1.font(), (forms::Font{"MS Sans Serif", 32, true, false, false, forms::clBlack}));
    EXPECT_EQ(about.Button1.tabOrder(), 0);
    EXPECT_TRUE(about.Button1.tabStop());
    EXPECT_FALSE(about.Button2.tabStop());
    EXPECT_FALSE(about.Button3.tabStop());
    EXPECT_FALSE(about.Button1.isDefault() || about.Button2.isDefault() || about.Button3.isDefault());
    EXPECT_EQ(about.Animate1.cursor(), forms::Cursor::HandPoint);
    EXPECT_EQ(about.Animate1.hint(), "Cool");
    EXPECT_EQ(about.Animate1.color(), forms::clSilver);
    EXPECT_EQ(about.Timer1.interval(), 500);
}

// The data members are compared as pointers, so a picture must refer to the embedded bytes
// themselves; an equal copy would fail.
TEST_F(AboutMeTest, PicturesAreTheStoredIconsAndDecodableJpegs) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    for (forms::Image* corner : {&about.Myimg, &about.Myimg1}) {
        EXPECT_EQ(corner->picture().data, assets::cornerIcon().data);
        EXPECT_EQ(corner->picture().format, forms::Picture::Format::Ico);
        EXPECT_FALSE(corner->stretch() || corner->autoSize());  // drawn unscaled
    }
    for (forms::Image* icon : {&about.Image4, &about.Image5}) {
        EXPECT_EQ(icon->picture().data, assets::dialogIcon().data);
        EXPECT_EQ(icon->picture().format, forms::Picture::Format::Ico);
        EXPECT_TRUE(icon->autoSize());
    }
    forms::Image* gallery[] = {&about.Image1, &about.Image2, &about.Image3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(gallery[i]->name());
        const forms::Picture& picture = gallery[i]->picture();
        EXPECT_EQ(picture.format, forms::Picture::Format::Jpeg);
        EXPECT_EQ(picture.data, assets::galleryPicture(i).data);
        EXPECT_TRUE(gallery[i]->stretch());
        // Runs the embedded bytes through the program's own decoder, which the format tag checked
        // above does not prove they can pass.
        media::Picture decoded = media::DecodeJpeg({picture.data, picture.size});
        EXPECT_GT(decoded.width, 0);
        EXPECT_GT(decoded.height, 0);
    }
}

TEST_F(AboutMeTest, CreationStartsTheTimerInTheDesignedLook) {
    StartWithDialogs();
    EXPECT_TRUE(Dialog().Timer1.active());
    EXPECT_EQ(BlinkPhase, 0);
    EXPECT_FALSE(GalleryOpen);
    EXPECT_FALSE(ChordArmed);
}

// A tick moves each corner picture 20 pixels inwards, 0 to 20 and 240 to 220, and the next tick
// moves it back. Four ticks go through both changes twice, so a drift that adds up would show.
TEST_F(AboutMeTest, BlinkAlternatesBetweenTheTwoLooksAlsoWhileHidden) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    ASSERT_FALSE(about.visible());
    // Taken before the first tick, while the label still has its designed font. The red look
    // differs from it in weight and colour alone, so it is built from this copy.
    const forms::Font designed = about.Label1.font();
    forms::Font red = designed;
    red.bold = false;
    red.color = forms::clRed;
    struct Look {
        int phase, left, left1;
        forms::Font font;
    } afterTick[] = {{1, 20, 220, red}, {0, 0, 240, designed}, {1, 20, 220, red}, {0, 0, 240, designed}};
    int tick = 0;
    for (auto& look : afterTick) {
        SCOPED_TRACE(++tick);
        Tick();
        EXPECT_EQ(BlinkPhase, look.phase);
        EXPECT_EQ(about.Myimg.left(), look.left);
        EXPECT_EQ(about.Myimg1.left(), look.left1);
        EXPECT_EQ(about.Label1.font(), look.font);
        // The blink may change the left edge only; the top and the width stay as designed.
        EXPECT_EQ(about.Myimg.top(), 0);
        EXPECT_EQ(about.Myimg1.width(), 33);
    }
}

TEST_F(AboutMeTest, BlinkKeepsGoingWhileTheDialogIsShown) {
    StartWithDialogs();
    // -1 is no phase, so the test also fails if the hook below never runs.
    int phaseWhileShown = -1;
    // The hook runs while the dialog is being shown, before N9Click() returns.
    platform.whileModal = [&](forms::Form&) {
        Tick();
        phaseWhileShown = BlinkPhase;
    };
    Form1->N9Click();
    EXPECT_EQ(phaseWhileShown, 1);
    EXPECT_EQ(Dialog().Myimg.left(), 20);  // kept between showings
}

// Both halves compare the modifiers exactly: an extra Alt or a missing Shift fails. A bad press
// leaves the chord unarmed, while a bad release leaves it armed but asks nothing, hence the
// separate armed and asked columns. In the second row the two ticks take the phase from 1 to 0 and
// back to 1, so the release still counts; in the row released while black, one tick leaves it at
// 0.
TEST_F(AboutMeTest, ChordCases) {
    StartWithDialogs();
    struct Case {
        const char* what;
        std::optional<ShiftState> press;  // no press at all when empty
        int pressPhase;
        int ticksBetween;  // timer ticks between the press and the release
        ShiftState release;
        int key;
        bool armed, asked;
    } cases[] = {
        {"the chord", kShift | kCtrl, 1, 0, kShift, GalleryChordKey, true, true},
        {"halves in two red intervals", kShift | kCtrl, 1, 2, kShift, GalleryChordKey, true, true},
        {"pressed while bold and black", kShift | kCtrl, 0, 1, kShift, GalleryChordKey, false, false},
        {"Alt spoils the press", kShift | kCtrl | kAlt, 1, 0, kShift, GalleryChordKey, false, false},
        {"Ctrl alone", kCtrl, 1, 0, kShift, GalleryChordKey, false, false},
        {"Shift alone", kShift, 1, 0, kShift, GalleryChordKey, false, false},
        {"another letter", kShift | kCtrl, 1, 0, kShift, 'B', false, false},
        {"Ctrl still held at the release", kShift | kCtrl, 1, 0, kShift | kCtrl, GalleryChordKey, true, false},
        {"Alt at the release", kShift | kCtrl, 1, 0, kShift | kAlt, GalleryChordKey, true, false},
        {"nothing held at the release", kShift | kCtrl, 1, 0, 0, GalleryChordKey, true, false},
        {"released while bold and black", kShift | kCtrl, 1, 1, kShift, GalleryChordKey, true, false},
        {"released before any arming", std::nullopt, 1, 0, kShift, GalleryChordKey, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog does not disarm the chord after a release, so without this a row that must
        // not arm would inherit the arming of the row before. The phase carries over too, which
        // TickToPhase() evens out.
        ChordArmed = false;
        platform.clearMessages();
        TickToPhase(c.pressPhase);
        if (c.press) Press(*c.press, c.key);
        for (int i = 0; i < c.ticksBetween; ++i) Tick();
        Release(c.release, c.key);
        EXPECT_EQ(ChordArmed, c.armed);
        EXPECT_EQ(Questions(), c.asked ? 1 : 0);
        EXPECT_EQ(platform.messages.size(), c.asked ? 1u : 0u);
        EXPECT_FALSE(GalleryOpen);  // every question was answered No
    }
}

TEST_F(AboutMeTest, TheQuestion) {
    StartWithDialogs();
    Chord();
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(platform.messages.size(), 1u);
    const headless::MessageRecord& question = platform.messages[0];
    EXPECT_TRUE(question.confirmation);
    EXPECT_EQ(question.text, "Ohhh! You Get Secret\rYou Want look Secret Picture?");
    EXPECT_EQ(question.caption, "Confirm");
}

// A No leaves the chord armed, so a release alone is enough to ask again.
TEST_F(AboutMeTest, NoChangesNothingAndTheNextReleaseAsksAgain) {
    StartWithDialogs();
    const int height = Dialog().outerHeight();
    platform.answers = {forms::answer::No};
    Chord();
    EXPECT_EQ(Questions(), 1);
    EXPECT_FALSE(GalleryOpen);
    EXPECT_EQ(VisiblePicture(), 0);
    EXPECT_EQ(Dialog().outerHeight(), height);
    EXPECT_TRUE(ChordArmed);

    // Assigning replaces the queue, so the next question gets Yes whatever was left in it.
    platform.answers = {forms::answer::Yes};
    Tick();
    Tick();  // a later red interval, no new press
    Release(kShift);
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(GalleryOpen);
}

TEST_F(AboutMeTest, AnOpenGalleryClosesOnTheReleaseWithoutAQuestion) {
    StartWithDialogs();
    OpenGalleryByChord();
    // Drops the question that opened the gallery, so that the empty list below speaks for the
    // closing alone. No tick comes between, so the phase is still 1 and the release counts.
    platform.clearMessages();
    Release(kShift);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(GalleryOpen);
    EXPECT_EQ(VisiblePicture(), 0);
    EXPECT_EQ(Dialog().outerHeight(), 145);
}

// The tick inside the open box turns the phase from 1 to 0. The phase is checked when the key is
// released, not again when the answer arrives, so Yes still opens the gallery.
TEST_F(AboutMeTest, TheAnswerIsActedOnWhateverThePhaseBecameWhileTheQuestionWasOpen) {
    StartWithDialogs();
    platform.answers = {forms::answer::Yes};
    platform.whileBoxOpen = [&](const headless::MessageRecord&) { Tick(); };
    Chord();
    EXPECT_EQ(BlinkPhase, 0);
    EXPECT_EQ(Dialog().Myimg.left(), 0);
    EXPECT_TRUE(GalleryOpen);
    EXPECT_EQ(VisiblePicture(), 1);
}

TEST_F(AboutMeTest, GalleryHeightsDesignedUntilTheFirstClosingThen145) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    ASSERT_EQ(about.outerHeight(), DesignedOuterHeight());
    OpenGalleryByChord();
    // Opening adds 230 to whatever the outer height is at that moment: first the designed height,
    // later 145, which gives 375.
    EXPECT_EQ(about.outerHeight(), DesignedOuterHeight() + 230);
    EXPECT_EQ(VisiblePicture(), 1);
    EXPECT_EQ(about.screenLeft(), 286);  // grows at the bottom edge
    EXPECT_EQ(about.screenTop(), 123);

    Release(kShift);  // closes the gallery: 145 from now on
    EXPECT_EQ(about.outerHeight(), 145);
    platform.answers = {forms::answer::Yes};
    Release(kShift);  // still armed and red: asks, and opens
    ASSERT_TRUE(GalleryOpen);
    EXPECT_EQ(about.outerHeight(), 145 + 230);
    EXPECT_EQ(about.screenLeft(), 286);
    EXPECT_EQ(about.screenTop(), 123);
}

// Closing the dialog sets the height to 145 even when the gallery was never opened.
TEST_F(AboutMeTest, ADialogClosedWithoutTheGalleryIs145FromThenOn) {
    StartWithDialogs();
    Form1->About2Click();
    EXPECT_EQ(Dialog().outerHeight(), 145);
    OpenGalleryByChord();
    EXPECT_EQ(Dialog().outerHeight(), 145 + 230);
}

TEST_F(AboutMeTest, ClosingWithTheGalleryOpenReopensItClosed) {
    StartWithDialogs();
    platform.whileModal = [&](forms::Form&) { OpenGalleryByChord(); };
    Form1->N9Click();  // the test's showing ends with a plain close
    EXPECT_FALSE(GalleryOpen);
    EXPECT_EQ(VisiblePicture(), 0);

    // Both start with the wrong answer, so a hook that does not run cannot pass. The new hook also
    // replaces the one that opened the gallery.
    int heightWhenShown = 0;
    bool galleryWhenShown = true;
    platform.whileModal = [&](forms::Form& form) {
        heightWhenShown = form.outerHeight();
        galleryWhenShown = GalleryOpen;
    };
    Form1->N9Click();
    EXPECT_EQ(heightWhenShown, 145);
    EXPECT_FALSE(galleryWhenShown);
    EXPECT_TRUE(ChordArmed);  // armed for the rest of the run
}

TEST_F(AboutMeTest, CoolGameClosesTheGalleryThenTheDialog) {
    StartWithDialogs();
    // Read inside the hook, right after the click: once About2Click() returns the dialog is hidden
    // whichever way it was closed.
    bool openAfterClick = true;
    platform.whileModal = [&](forms::Form& form) {
        OpenGalleryByChord();
        Dialog().Button1.click();
        openAfterClick = form.visible();
    };
    Form1->About2Click();
    EXPECT_FALSE(openAfterClick);
    EXPECT_FALSE(GalleryOpen);
    EXPECT_EQ(VisiblePicture(), 0);
    EXPECT_EQ(Dialog().outerHeight(), 145);
}

// The steps build on each other: from picture 1 the clicks show 2, 3, 1 and then 3, 2, 1, so both
// wraps are passed.
TEST_F(AboutMeTest, GalleryButtonsCycleThroughThePictures) {
    StartWithDialogs();
    OpenGalleryByChord();
    TAboutme& about = Dialog();
    struct Step {
        forms::Button& button;
        int shows;
    } steps[] = {
        {about.Button3, 2}, {about.Button3, 3}, {about.Button3, 1},  // Next from 3 wraps to 1
        {about.Button2, 3}, {about.Button2, 2}, {about.Button2, 1},  // Preview from 1 wraps to 3
    };
    for (auto& step : steps) {
        step.button.click();
        EXPECT_EQ(VisiblePicture(), step.shows) << step.button.caption();
    }
    EXPECT_EQ(about.outerHeight(), DesignedOuterHeight() + 230);
}

// click() reaches the handlers although the buttons lie outside the window. The unchanged height
// shows that they do not run the closing code, which would set 145.
TEST_F(AboutMeTest, GalleryButtonsDoNothingWhileTheGalleryIsClosed) {
    StartWithDialogs();
    TAboutme& about = Dialog();
    for (forms::Button* button : {&about.Button2, &about.Button3}) {
        button->click();
        EXPECT_EQ(VisiblePicture(), 0) << button->name();
        EXPECT_FALSE(GalleryOpen);
        EXPECT_EQ(about.outerHeight(), DesignedOuterHeight());
    }
}

TEST_F(AboutMeTest, AMissingClipLeavesTheControlEmptyWithoutAMessage) {
    StartWithDialogs();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Dialog().Animate1.fileName().empty());
    EXPECT_FALSE(Dialog().Animate1.active());
    // count() looks without adding an entry, as indexing the map would.
    EXPECT_EQ(platform.clips.count(&Dialog().Animate1), 0u);
}

TEST_F(AboutMeTest, TheShippedClipIsOpenedAndPlays) {
    StartWithDialogs(kShippedClip);
    EXPECT_TRUE(platform.messages.empty());
    TAboutme& about = Dialog();
    EXPECT_EQ(about.Animate1.fileName(), kShippedClip);
    EXPECT_TRUE(about.Animate1.active());
    ASSERT_EQ(platform.clips.count(&about.Animate1), 1u);
    EXPECT_EQ(platform.clips[&about.Animate1].fileName, kShippedClip);
    EXPECT_GT(platform.clips[&about.Animate1].frameCount, 1);
}

// Each damaged file gets a start-up of its own, with a separate platform, application and
// services. A file that is there but unreadable as a clip gives one error box, unlike a missing
// file, which gives none.
TEST_F(AboutMeTest, ADamagedClipIsReportedOnceAndStartUpGoesOn) {
    TempFolder folder;
    std::string clip = ReadBytes(kShippedClip);
    // Makes sure that cutting the clip at 200 bytes really removes something.
    ASSERT_GT(clip.size(), 200u);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", clip.substr(0, 200)},
        {"not a clip", "Just some text, no RIFF here.\n"},
        {"empty", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::HeadlessPlatform p;
        forms::Application a{p};
        a.setTitle("Velmora");
        FakeServices f;
        RedirectingFileSystem files;
        WriteBytes(folder / "Cool.avi", c.bytes);
        // The key must be spelled exactly as dataFile() builds it. The Services below leaves
        // dataFolder at its default, so JoinPath("Data", "Cool.avi") gives "Data/Cool.avi".
        files.redirects["Data/Cool.avi"] = (folder / "Cool.avi").string();
        services::Services s{files, f.fileTypes, f.sound, f.launcher, f.commandLine, f.beeper};
        TForm1* main = nullptr;
        // The main form takes the plain fakes; the redirected file system goes to the information
        // dialogs, which open the clip.
        a.createForm(main, f.services);
        CreateInformationDialogs(a, s);

        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "Cannot open AVI.");
        EXPECT_EQ(p.messages[0].caption, "Velmora");
        EXPECT_EQ(p.messages[0].flags, forms::mb::Ok | forms::mb::IconError);
        EXPECT_FALSE(p.messages[0].confirmation);
        // Start-up went on; the steps before the clip took effect.
        ASSERT_NE(AboutVer, nullptr);
        ASSERT_NE(AboutRul, nullptr);
        EXPECT_FALSE(Aboutme->Animate1.active());
        EXPECT_EQ(p.clips.count(&Aboutme->Animate1), 0u);
        EXPECT_TRUE(Aboutme->Timer1.active());
        EXPECT_EQ(BlinkPhase, 0);
        // And the dialog works without the clip.
        headless::FireTimer(Aboutme->Timer1);
        EXPECT_EQ(Aboutme->Myimg.left(), 20);
        p.answers = {forms::answer::Yes};
        // Ensures that the press below does the arming. The tick above has already brought the
        // phase to 1, which both halves need.
        ChordArmed = false;
        headless::SendKeyDown(*Aboutme, GalleryChordKey, kShift | kCtrl);
        headless::SendKeyUp(*Aboutme, GalleryChordKey, kShift);
        EXPECT_TRUE(GalleryOpen);
        main->About2Click();
        EXPECT_FALSE(GalleryOpen);
        // Counts the about dialog shown by About2Click(); the two message boxes are kept in a list
        // of their own.
        EXPECT_EQ(p.modalShown.size(), 1u);
        EXPECT_EQ(p.messages.size(), 2u);  // the error box and the question, nothing more
        ResetProgramState();               // no global points at this case's forms
    }
}

// The pictures' names are made for assistive technology: they follow the
// user's language, where the dialogs' own texts stay as they are.
TEST_F(DialogsTest, PictureNamesFollowTheUsersLanguage) {
    platform.language = "ru_RU";
    StartWithDialogs();
    struct Case {
        const forms::Widget* picture;
        std::string name;
    };
    // Built after start-up because the rows take addresses through the global form pointers.
    const Case cases[] = {
        {&Aboutme->Myimg, "Звезда"},
        {&Aboutme->Image4, "Конь"},
        {&Aboutme->Animate1, "Прыгающие буквы"},
        {&Aboutme->Image2, "Шахматная доска на закате с тремя пешками"},
        {&AboutVer->Image2, "Глобус"},
        {&Form1->Image1, "Ходы коня 1, 2, 3 на жёлтой сетке"},
    };
    for (const Case& c : cases) EXPECT_EQ(forms::DescribeWidget(*c.picture).name, c.name) << c.picture->name();
    // A widget with a caption is named by it, so this name stays English under the Russian
    // setting.
    EXPECT_EQ(forms::DescribeWidget(Aboutme->Button1).name, "Cool Game");
}

}  // namespace
}  // namespace velmora::testing
