// Sound through MCI: available when both files are there, and the failure
// path when a file has gone since the start or is far too large.
#include <filesystem>
#include <functional>

#include "backends/win32/wide.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "tests/support/wav_file.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

class SoundTest : public ProgramTest {
protected:
    // Switches sound on from the menu and plays two moves: both sounds open,
    // so nothing beeps and sound stays on.
    void PlayTwoMovesWithSoundOn() {
        Script script;
        script.then("the main window shows", MainWindowShown())
            .act("sound is available", [] { EXPECT_TRUE(FindMenuItem(MainWindow(), L"Sound Effect")->enabled); })
            .act("switch sound on", [] { ChooseMenuItem(MainWindow(), L"Sound Effect"); })
            .act("start a game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
            .then("a game runs", [] { return GameActive; })
            .act("place 1", [] { PostClick(MainWindow(), SquarePoint(5, 5)); })
            .act("place 2", [] { PostClick(MainWindow(), SquarePoint(6, 7)); })
            .then("both moves are made", [] { return PlacedCount == 2; })
            .act("the sounds opened: no beep, sound still on",
                 [this] {
                     EXPECT_EQ(beeper_.beeps, 0);
                     EXPECT_TRUE(FindMenuItem(MainWindow(), L"Sound Effect")->checked);
                 })
            .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
            .then("the game is over", [] { return !GameActive; });
        CloseProgram(script);
        RunProgram(script);
    }

    // Switches sound on, lets `spoil` do something to the click sound, and
    // checks that the next move beeps once and turns sound off for good
    // while the moves go on.
    void ExpectOneBeepAndSoundOffWhen(const char* what, const std::function<void()>& spoil) {
        Script script;
        script.then("the main window shows", MainWindowShown())
            .act("sound is available",
                 [] {
                     auto item = FindMenuItem(MainWindow(), L"Sound Effect");
                     EXPECT_TRUE(item->enabled);
                     EXPECT_FALSE(item->checked);
                 })
            .act("switch sound on", [] { ChooseMenuItem(MainWindow(), L"Sound Effect"); })
            .then("the item is checked", [] { return FindMenuItem(MainWindow(), L"Sound Effect")->checked; })
            .act("start a game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
            .then("a game runs", [] { return GameActive; })
            .act(what, spoil)
            .act("place 1", [] { PostClick(MainWindow(), SquarePoint(5, 5)); })
            .then("the move is made", [] { return PlacedCount == 1; })
            .act("one beep, sound off for good",
                 [this] {
                     EXPECT_EQ(beeper_.beeps, 1);
                     auto item = FindMenuItem(MainWindow(), L"Sound Effect");
                     EXPECT_FALSE(item->enabled);
                     EXPECT_FALSE(item->checked);
                     EXPECT_EQ(WindowText(WindowOf(Form1->Edit1)), L"1");
                 })
            .act("place 2", [] { PostClick(MainWindow(), SquarePoint(6, 7)); })
            .then("the next move is made", [] { return PlacedCount == 2; })
            .act("no more beeps", [this] { EXPECT_EQ(beeper_.beeps, 1); })
            .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
            .then("the game is over", [] { return !GameActive; });
        CloseProgram(script);
        RunProgram(script);
    }
};

TEST_F(SoundTest, AFileGoneSinceTheStartBeepsOnceAndTurnsSoundOff) {
    const std::wstring click = folder() + L"Data\\Click.wav";
    ExpectOneBeepAndSoundOffWhen("remove the click", [click] { EXPECT_TRUE(DeleteFileW(click.c_str())); });
}

// 1.5 GB whose header claims it all as samples: refused before the system opens it.
TEST_F(SoundTest, AFileFarLargerThanASoundEffectBeepsOnceAndTurnsSoundOff) {
    const std::wstring click = folder() + L"Data\\Click.wav";
    ExpectOneBeepAndSoundOffWhen("make the click huge",
                                 [click] { testing::WriteSparseWav(click, 1500u * 1000 * 1000); });
}

TEST_F(SoundTest, AMissingFileAtTheStartGreysTheItem) {
    DeleteFileW((folder() + L"Data\\Dead.wav").c_str());
    Script script;
    script.then("the main window shows", MainWindowShown()).act("sound is unavailable", [] {
        EXPECT_FALSE(FindMenuItem(MainWindow(), L"Sound Effect")->enabled);
    });
    CloseProgram(script);
    RunProgram(script);
}

// Started in a folder without Data (a saved game double-clicked elsewhere),
// the program plays the sounds of the Data beside its file.
TEST_F(SoundTest, WithoutDataInTheCurrentFolderTheDataBesideTheProgramPlays) {
    // The folder name has a blank, so the sounds also have to open from a path with one.
    const std::wstring programFolder = folder() + L"Program Files\\Velmora\\";
    std::filesystem::create_directories(programFolder);
    // The move takes Data away from its usual place, so only the copy beside the pretended program
    // file is left to be found. The target folder has to exist before the rename.
    std::filesystem::rename(folder() + L"Data", programFolder + L"Data");
    pretendProgramFileIs(programFolder + L"velmora.exe");
    PlayTwoMovesWithSoundOn();
}

// The plain case, with Data in its usual place and no other program file pretended.
TEST_F(SoundTest, PlayingWithSoundOnKeepsItOn) { PlayTwoMovesWithSoundOn(); }

}  // namespace
}  // namespace velmora::win32test
