/*
 * Checks when the game plays its sounds and what a failing sound device does to it. The fixture
 * puts both sound files in place before the program starts, because the menu item is enabled or
 * disabled at that moment. The tests switch the item on, make moves, and read from the fakes which
 * files were opened, how often they played and how often the beeper sounded.
 */
#include "tests/support/board_text.h"
#include "tests/support/main_window_fixture.h"

namespace velmora::testing {
namespace {

class SoundEffectsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fakes.files.files = {"Data/Dead.wav", "Data/Click.wav"};
        Start();
    }
};

TEST_F(SoundEffectsTest, PlaysOnlyDuringAGameWithTheItemCheckedAndEnabled) {
    TForm1& form = *Form1;
    struct Case {
        const char* what;
        bool game, checked, enabled;
        bool plays;
    } cases[] = {
        {"no game", false, true, true, false},
        {"unchecked", true, false, true, false},
        {"disabled", true, true, false, false},
        {"on", true, true, true, true},
    };
    for (auto& c : cases) {
        // The fakes add up over calls, so each row starts from zero.
        fakes.sound.opened.clear();
        fakes.sound.plays = 0;
        GameActive = c.game;
        form.SoundEffect1.setChecked(c.checked);
        form.SoundEffect1.setEnabled(c.enabled);
        form.PlaySoundEffect("Click.wav");
        EXPECT_EQ(fakes.sound.plays, c.plays ? 1 : 0) << c.what;
        EXPECT_EQ(fakes.sound.opened.size(), c.plays ? 1u : 0u) << c.what;
    }
    // Relies on the playing row being the last one; after a silent row the list would be empty.
    EXPECT_EQ(fakes.sound.opened.back(), "Data/Click.wav");
    EXPECT_EQ(fakes.beeper.beeps, 0);
}

// A failed open gives one beep and no box, then unchecks and disables the item, so the second move
// does not try again. The moves themselves are not held up.
TEST_F(SoundEffectsTest, AFailedOpenBeepsOnceAndTurnsSoundOffForGood) {
    TForm1& form = *Form1;
    form.SoundEffect1.click();
    ASSERT_TRUE(form.SoundEffect1.checked());
    form.StartGam.click();
    fakes.sound.failOpen = true;
    ClickSquare(3, 4);
    EXPECT_EQ(fakes.beeper.beeps, 1);
    EXPECT_FALSE(form.SoundEffect1.checked());
    EXPECT_FALSE(form.SoundEffect1.enabled());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(PlacedCount, 1);  // the move went on
    form.SoundEffect1.click();  // a disabled item cannot be clicked
    ClickSquare(5, 5);
    EXPECT_FALSE(form.SoundEffect1.checked());
    EXPECT_EQ(fakes.beeper.beeps, 1);
    EXPECT_EQ(PlacedCount, 2);
}

// Unlike a failed open, a failed play leaves the item checked and enabled.
TEST_F(SoundEffectsTest, AFailedPlayIsIgnored) {
    TForm1& form = *Form1;
    form.SoundEffect1.click();
    form.StartGam.click();
    fakes.sound.failPlay = true;
    ClickSquare(3, 4);
    EXPECT_EQ(fakes.beeper.beeps, 0);
    EXPECT_TRUE(form.SoundEffect1.checked() && form.SoundEffect1.enabled());
}

TEST_F(SoundEffectsTest, MovesClickAndTheLossSoundsBeforeItsMessage) {
    TForm1& form = *Form1;
    form.SoundEffect1.click();
    form.StartGam.click();
    ClickSquare(1, 1);
    ClickSquare(2, 3);
    // Keeps 1 and 2 where the clicks put them and fills the other five squares in reach of 2.
    SetBoard(
        "1  .  #  .\n"  // every knight target of 2 taken
        ".  .  .  #\n"
        ".  2* .  .\n"
        ".  .  .  #\n"
        "#  .  #  .\n");
    std::vector<std::string> openedBeforeBox;
    // Copies the list while the box is up, which proves the loss sound came first.
    platform.whileBoxOpen = [&](const headless::MessageRecord&) { openedBeforeBox = fakes.sound.opened; };
    Click(60, 50);  // on the border: silent miss, then the dead end
    // The comparison is exact, down to the letter case of the two click sounds.
    EXPECT_EQ(openedBeforeBox, (std::vector<std::string>{"Data/Click.wav", "Data/Click.Wav", "Data/Dead.wav"}));
}

TEST_F(SoundEffectsTest, TwoClicksOnTheItemLeaveItAsItWas) {
    TForm1& form = *Form1;
    form.SoundEffect1.click();
    form.SoundEffect1.click();
    EXPECT_FALSE(form.SoundEffect1.checked());
}

}  // namespace
}  // namespace velmora::testing
