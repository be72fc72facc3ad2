/*
 * Checks how a file picked in the browser travels through the program as a path string, and what
 * the open and save pickers ask for and answer. PickedPath builds such a path from a pick's number
 * and a name, ParsePickedPath takes it apart, and WebFileSystem opens it. The picker tests call
 * FakePickers first, giving the file names with which the open and the save picker answer, an
 * empty one for a cancelled picker.
 */
#include <emscripten.h>
#include <gtest/gtest.h>

#include "backends/web/picked_paths.h"
#include "backends/web/web_file_dialogs.h"
#include "backends/web/web_file_system.h"
#include "services/paths.h"
#include "tests/web/services/browser_fakes.h"

namespace velmora::testing {
namespace {

using web::ParsePickedPath;
using web::PickedPath;
using web::PickOfFolder;

constexpr char kFilter[] = "Velmora Files|*.vlm";

TEST(PickedPathsTest, APickedPathNamesItsPickAndFileAndItsFolderThePick) {
    const std::string path = PickedPath(12, "my game.vlm");
    EXPECT_EQ(path, "/picked/12/my game.vlm");
    const auto parts = ParsePickedPath(path);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->pick, 12);
    EXPECT_EQ(parts->name, "my game.vlm");
    EXPECT_EQ(PickOfFolder(services::FolderOf(path)), 12);
    // A name may hold what the game's name rules look at.
    EXPECT_EQ(ParsePickedPath("/picked/0/a\\b.c.vlm")->name, "a\\b.c.vlm");
    // A number has one accepted spelling: 3 passes, while 03, -1, x and the ten-digit 1234567890
    // are refused. A path with no name after the number is no picked file either.
    for (const char* other : {"/picked/", "/picked/3", "/picked/3/", "/picked/03/x", "/picked/-1/x", "/picked/x/y",
                              "/picked/1234567890/x", "Data/Click.wav", "picked/3/x"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(ParsePickedPath(other));
    }
    // -1 means no pick, since 0 is a valid one. "/picked/3/x" gives -1 because it is a file in the
    // folder, not the folder itself.
    for (const char* other : {"", ".", "Data", "/picked/", "/picked/3/x", "/picked/03"})
        EXPECT_EQ(PickOfFolder(other), -1) << other;
}

TEST(SuggestedSaveNameTest, IsTheLastGamesNameAsTheGameNamesItsSaves) {
    // The name is cut at its first dot, then takes the extension of the filter's first pattern:
    // "my.old.game" becomes "my" and then "my.vlm". With "*.*" or no pattern nothing is added, and
    // with nothing before the dot nothing is suggested.
    const struct {
        const char* lastName;
        const char* filter;
        const char* suggested;
    } cases[] = {
        {"my.old.game", kFilter, "my.vlm"},
        {"game.vlm", kFilter, "game.vlm"},
        {"game", kFilter, "game.vlm"},
        {"", kFilter, ""},
        {".vlm", kFilter, ""},
        {"game.txt", "Games|*.vlm;*.old|All|*.*", "game.vlm"},
        {"game.txt", "All|*.*", "game"},
        {"game.txt", "no bar", "game"},
    };
    for (const auto& c : cases) EXPECT_EQ(web::SuggestedSaveName(c.lastName, c.filter), c.suggested) << c.lastName;
}

TEST(FilePickersTest, TheOpenPickersFileIsFoundAndReadThroughItsPath) {
    FakePickers("game.vlm", "");
    const auto chosen = web::OpenFileWithPicker(forms::FileDialog{kFilter});
    ASSERT_TRUE(chosen);
    const auto parts = ParsePickedPath(*chosen);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->name, "game.vlm");
    web::WebFileSystem files;
    EXPECT_EQ(files.findFile(*chosen), *chosen);
    EXPECT_NE(files.openForReading(*chosen), nullptr);
}

TEST(FilePickersTest, ACancelledPickerIsACancelledDialog) {
    FakePickers("", "");
    EXPECT_EQ(web::OpenFileWithPicker(forms::FileDialog{kFilter}), std::nullopt);
    EXPECT_EQ(web::SaveFileWithPicker(forms::FileDialog{kFilter}), std::nullopt);
}

TEST(FilePickersTest, TheSavePickerStartsBesideTheLastGameAndSuggestsItsName) {
    FakePickers("my.old.game", "saved.vlm");
    forms::FileDialog dialog{kFilter};
    // The folder of a picked path still carries the pick's number, so the save picker can start at
    // the earlier file itself.
    dialog.startInFolderOf(*web::OpenFileWithPicker(forms::FileDialog{kFilter}));
    const auto chosen = web::SaveFileWithPicker(dialog);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ParsePickedPath(*chosen)->name, "saved.vlm");
    EXPECT_EQ(LastPickerStartIn(), "my.old.game");
    EXPECT_EQ(LastSavePickerOptions(),
              R"({"types":[{"description":"Velmora Files","accept":{"application/octet-stream":[".vlm"]}}],)"
              R"("excludeAcceptAllOption":true,"suggestedName":"my.vlm"})");
    // The save's pick may be written.
    web::WebFileSystem files;
    EXPECT_NE(files.openForReplacing(*chosen), nullptr);
}

TEST(FilePickersTest, ASavePickerOfNoEarlierGameSuggestsNoName) {
    FakePickers("", "saved.vlm");
    ASSERT_TRUE(web::SaveFileWithPicker(forms::FileDialog{kFilter}));
    EXPECT_EQ(LastPickerStartIn(), "");
    // The key must be absent, not present with an empty name.
    EXPECT_EQ(LastSavePickerOptions().find("suggestedName"), std::string::npos) << LastSavePickerOptions();
}

TEST(FilePickersTest, TheDialogWaiterRunsUntilThePlayerHasAnsweredAndReadsRunNone) {
    FakePickers("game.vlm", "");
    int turns = 0;
    bool answeredAtTheEnd = false;
    web::SetDialogWaiter([&](const std::function<bool()>& answered) {
        // The page's nested loop: a turn of events, then the next wait.
        while (!answered()) {
            ++turns;
            // Gives the browser a turn in which the picker can answer; a loop without it would
            // hold up the page's events.
            emscripten_sleep(1);
        }
        answeredAtTheEnd = answered();
    });
    const auto chosen = web::OpenFileWithPicker(forms::FileDialog{kFilter});
    // Taken before the file is read, so that the last check can tell waits of the read from waits
    // of the dialog.
    const int turnsOfTheDialog = turns;
    web::WebFileSystem files;
    auto file = files.openForReading(*chosen);
    ASSERT_NE(file, nullptr);
    char buffer[4];
    file->read(buffer, sizeof buffer);
    // The waiter refers to this function's locals and must not outlive them.
    web::SetDialogWaiter(nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ParsePickedPath(*chosen)->name, "game.vlm");
    EXPECT_GE(turnsOfTheDialog, 1);
    EXPECT_TRUE(answeredAtTheEnd);
    EXPECT_EQ(turns, turnsOfTheDialog);
}

}  // namespace
}  // namespace velmora::testing
