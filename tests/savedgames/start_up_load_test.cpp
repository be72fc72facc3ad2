/*
 * Starts the program with arguments on its command line and checks the boxes, the dialogs and the
 * look of the main window that follow. A test writes its files and arranges the fakes first, then
 * calls StartWith once, which runs start-up and then the application loop; clicks on the menu come
 * after that, with the dialog answers set beforehand. Results are read from globals such as
 * GameActive and PlacedCount as well as from the form, so every program test depends on the reset
 * in the fixture's SetUp. The folder rule of the file dialogs is also tested alone, without a
 * program.
 */
#include "tests/savedgames/board_expectations.h"
#include "tests/savedgames/saved_games_fixture.h"

namespace velmora::testing {
namespace {

class StartUpLoadTest : public SavedGamesTest {
protected:
    // Starts the program and notes whether the main window was already shown
    // when each box came up.
    TForm1& StartWith(std::vector<std::string> arguments) {
        // The arguments and the box hook must be in place before Start, because start-up itself
        // loads the file and may already show a box.
        commandLine.args = std::move(arguments);
        platform.whileBoxOpen = [&](const headless::MessageRecord&) {
            // A box may come up before the form exists; the null check then records false instead
            // of reading through a null pointer.
            windowShownDuringBoxes.push_back(Form1 && Form1->visible());
        };
        TForm1& form = Start();
        app.run();
        return form;
    }
    void ExpectStartLook() {
        TForm1& form = *Form1;
        EXPECT_FALSE(GameActive);
        EXPECT_TRUE(form.Timer1.active());
        EXPECT_TRUE(form.Label3.visible());
        EXPECT_TRUE(form.Image1.visible());
        EXPECT_FALSE(form.Edit1.visible());
        EXPECT_FALSE(form.N1.enabled());
        EXPECT_FALSE(form.SaveGame1.enabled());
    }

    // One entry for each box, in order, so comparing with a single false proves both that one box
    // came up and that the window was still hidden.
    std::vector<bool> windowShownDuringBoxes;
};

// The file dialogs start in the folder of the game the program was started
// with, then wherever the user last chose a file; the back end puts a folder
// the user cannot write aside.
TEST_F(StartUpLoadTest, TheFileDialogsStartInTheFolderOfTheLastGame) {
    fs::create_directories(folder / "saved");
    WriteBytes(folder / "saved" / "game.vlm", kExampleLine);
    StartWith({PathOf("saved/game.vlm")});
    platform.saveDialogAnswers = {PathOf("elsewhere/other.vlm")};  // a folder that is missing: not saved
    Form1->SaveGame1.click();
    platform.answers = {forms::answer::No};
    platform.openDialogAnswers = {std::nullopt};
    Form1->LoadGame1.click();  // answering No to ending the game shows no dialog
    platform.answers = {forms::answer::Yes};
    Form1->LoadGame1.click();
    std::vector<std::string> startedIn;
    for (const forms::FileDialog& dialog : platform.fileDialogsShown) startedIn.push_back(dialog.initialDir);
    // The save dialog opened in the folder of the start-up file and the open dialog in the folder
    // chosen for the failed save. A third entry would mean that answering No had opened a dialog
    // too.
    EXPECT_EQ(startedIn, (std::vector<std::string>{PathOf("saved"), PathOf("elsewhere")}));
}

// Slashes and backslashes both separate folders. A bare name gives "." and a file in the root
// keeps the "/", so the folder is not left empty.
TEST(FileDialogFolder, IsTheFolderThatHoldsAPath) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/home/ann/games/game.vlm", "/home/ann/games"},
        {"C:\\Users\\Ann\\game.vlm", "C:\\Users\\Ann"},
        {"saved/game", "saved"},
        {"game.vlm", "."},
        {"/game.vlm", "/"},
    };
    for (const auto& c : cases) {
        forms::FileDialog dialog{"Velmora Files|*.vlm"};
        dialog.startInFolderOf(c.path);
        EXPECT_EQ(dialog.initialDir, c.folder) << c.path;
    }
}

TEST_F(StartUpLoadTest, AValidFileOpensInTheInGameLook) {
    WriteBytes(folder / "game.vlm", kExampleLine);
    TForm1& form = StartWith({PathOf("game.vlm")});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    EXPECT_FALSE(OpenFromCommandLine);
    EXPECT_EQ(fileTypes.registeredWith.size(), 1u);
    EXPECT_TRUE(GameActive);
    // Entries are column, row, number and need not follow the order of play: here 3 at column 4,
    // row 3 stands before 2 at 5,5. The count after the colon, 3, is what Edit1 shows.
    ExpectBoardHolds({{3, 4, 1}, {4, 3, 3}, {5, 5, 2}}, {{4, 3}});
    EXPECT_TRUE(form.Edit1.visible());
    EXPECT_EQ(form.Edit1.text(), "3");
    EXPECT_FALSE(form.Timer1.active());
    EXPECT_FALSE(form.Label3.visible());
    EXPECT_FALSE(form.Image1.visible());
    EXPECT_TRUE(form.N1.enabled());
    EXPECT_TRUE(form.SaveGame1.enabled());
    EXPECT_TRUE(form.visible());
}

TEST_F(StartUpLoadTest, ArgumentsAreJoinedWithOneBlank) {
    WriteBytes(folder / "My Games" / "x.vlm", kExampleLine);
    // A path with a blank arrives as two arguments; joined with one blank they name "My
    // Games/x.vlm" again.
    StartWith({PathOf("My"), "Games/x.vlm"});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(GameActive);
    EXPECT_EQ(PlacedCount, 3);
}

TEST_F(StartUpLoadTest, AMissingFileIsReportedBeforeTheWindowOpensInTheStartLook) {
    // Two blanks in a row are not rebuilt by the joining, so this file is not found.
    WriteBytes(folder / "My  Games" / "x.vlm", kExampleLine);
    StartWith({PathOf("My"), "Games/x.vlm"});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Фаил не найден");
    EXPECT_EQ(platform.messages[0].caption, "Error --[CODE:01]--");
    EXPECT_EQ(platform.messages[0].flags, kErrorFlags);
    EXPECT_EQ(windowShownDuringBoxes, std::vector<bool>{false});
    ExpectStartLook();
    EXPECT_TRUE(Form1->visible());
}

TEST_F(StartUpLoadTest, ADamagedFileIsReportedBeforeTheWindowOpensInTheStartLook) {
    // The letter q stands where the entry's number belongs.
    WriteBytes(folder / "game.vlm", "#;1,1,q:1#");
    StartWith({PathOf("game.vlm")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Фаил повреждён!");
    EXPECT_EQ(platform.messages[0].caption, "Error --[CODE:06]--");
    EXPECT_EQ(windowShownDuringBoxes, std::vector<bool>{false});
    ExpectStartLook();
}

TEST_F(StartUpLoadTest, AFailedRegistrationIgnoresTheArguments) {
    WriteBytes(folder / "game.vlm", kExampleLine);
    fileTypes.failRegistration = true;
    TForm1& form = StartWith({PathOf("game.vlm")});
    ASSERT_EQ(platform.messages.size(), 1u);
    // This caption carries no error code, unlike the boxes for a missing or damaged file.
    EXPECT_EQ(platform.messages[0].caption, "Velmora");
    EXPECT_FALSE(GameActive);
    EXPECT_FALSE(OpenFromCommandLine);
    EXPECT_EQ(PlacedCount, 0);
    // Save Game stays enabled from the layout but has no game to save.
    ASSERT_TRUE(form.SaveGame1.enabled());
    platform.saveDialogAnswers = {PathOf("saved.vlm")};
    form.SaveGame1.click();
    // The answer set above stays unused, and the box count remains at the one from registration.
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(StartUpLoadTest, LaterLoadsAskInTheDialog) {
    WriteBytes(folder / "game.vlm", kExampleLine);
    TForm1& form = StartWith({PathOf("game.vlm")});
    platform.answers = {forms::answer::Yes};
    platform.openDialogAnswers = {std::nullopt};
    form.LoadGame1.click();
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_EQ(platform.fileDialogsShown[0].filter, "Velmora Files|*.vlm");
    // Yes ends the running game, and cancelling the dialog does not bring it back.
    EXPECT_FALSE(GameActive);
}

TEST_F(StartUpLoadTest, NoArgumentsLoadNothing) {
    StartWith({});
    EXPECT_FALSE(OpenFromCommandLine);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    ExpectStartLook();
}

}  // namespace
}  // namespace velmora::testing
