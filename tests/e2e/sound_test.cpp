// Sound effects through SDL's dummy driver: silent success while the sound
// files are there, one beep and the option gone when a file has vanished.
#include <QAction>

#include "tests/e2e/player.h"
#include "tests/e2e/program.h"

namespace velmora::e2e {
namespace {

class SoundTest : public ProgramTest {};

TEST_F(SoundTest, AVanishedClickSoundBeepsOnceAndTurnsSoundOff) {
    Run([&] {
        QAction& option = *NativeOf(form().SoundEffect1);
        EXPECT_TRUE(option.isEnabled());  // both files were there at start
        EXPECT_FALSE(option.isChecked());
        Choose(option);
        EXPECT_TRUE(option.isChecked());

        ClickStartGame();
        ClickSquare(3, 4);
        EXPECT_EQ(beeps(), 0);
        EXPECT_TRUE(option.isChecked());
        EXPECT_TRUE(option.isEnabled());

        fs::remove(folder / "Data" / "Click.wav");
        ClickSquare(5, 5);
        EXPECT_EQ(beeps(), 1);
        EXPECT_FALSE(option.isChecked());
        EXPECT_FALSE(option.isEnabled());
        EXPECT_EQ(CounterText(form().Edit1), "2");
        EXPECT_EQ(InkIn(5, 5), Ink::Red);

        // Sound stays off for the rest of the run.
        ClickSquare(4, 3);
        EXPECT_EQ(beeps(), 1);
        EXPECT_EQ(CounterText(form().Edit1), "3");
    });
}

}  // namespace
}  // namespace velmora::e2e
