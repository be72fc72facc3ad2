/*
 * Clicks UnInstall1 in a started application and checks what follows a refusal and an acceptance.
 * SetUp starts and runs the application, so the file type is already registered when a test
 * begins. The tests queue an answer before the click, then read the recorded message boxes, the
 * lists in fileTypes and the quit request.
 */
#include "tests/savedgames/saved_games_fixture.h"

namespace velmora::testing {
namespace {

// The line breaks are bare carriage returns without a line feed, and the comparison covers them.
const char* const kQuestion = "Вы действительно хотите Отменить регистрацию в реестре?\r   А затем удалить Игру?\r";

class UnregisterTest : public SavedGamesTest {
protected:
    void SetUp() override {
        SavedGamesTest::SetUp();
        Start();
        app.run();
    }
    void ExpectQuestion(const headless::MessageRecord& message) {
        EXPECT_EQ(message.text, kQuestion);
        EXPECT_EQ(message.caption, "Внимание!");
        EXPECT_EQ(message.flags, 0x24u);  // not task-modal
    }
};

TEST_F(UnregisterTest, AnsweredNoChangesNothing) {
    PlayExampleGame();
    platform.answers = {forms::answer::No};
    Form1->UnInstall1.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    ExpectQuestion(platform.messages[0]);
    EXPECT_TRUE(fileTypes.unregisteredTypes.empty());
    EXPECT_TRUE(GameActive);
    EXPECT_FALSE(platform.quitRequested);
    EXPECT_TRUE(Form1->visible());
}

TEST_F(UnregisterTest, AnsweredYesRemovesTheAssociationAndEndsWithoutTheClosingQuestion) {
    for (bool duringGame : {true, false}) {
        SCOPED_TRACE(duringGame ? "during a game" : "without a game");
        if (duringGame) PlayExampleGame();
        platform.clearMessages();
        // The first round ends with quitting requested and the form hidden, so both are put back
        // for the second.
        platform.quitRequested = false;
        Form1->show();
        const std::size_t unregisteredBefore = fileTypes.unregisteredTypes.size();
        std::size_t unregisteredAtLastBox = 0;
        // Each box overwrites the value, so the later one decides: the type must be gone before
        // the final message appears.
        platform.whileBoxOpen = [&](const headless::MessageRecord&) {
            unregisteredAtLastBox = fileTypes.unregisteredTypes.size();
        };
        platform.answers = {forms::answer::Yes};
        Form1->UnInstall1.click();
        // Exactly two boxes: a closing question would be a third.
        ASSERT_EQ(platform.messages.size(), 2u);
        ExpectQuestion(platform.messages[0]);
        EXPECT_EQ(platform.messages[1].text, "Теперь Можете удалить папку Где находится игра!");
        EXPECT_EQ(platform.messages[1].caption, "Операция завершена!");
        EXPECT_EQ(platform.messages[1].flags, 0x3000u);
        EXPECT_EQ(fileTypes.unregisteredTypes.size(), unregisteredBefore + 1);
        // The type removed is the one the start registered.
        ASSERT_EQ(fileTypes.registeredTypes.size(), 1u);
        EXPECT_EQ(fileTypes.unregisteredTypes.back(), fileTypes.registeredTypes[0]);
        EXPECT_EQ(unregisteredAtLastBox, unregisteredBefore + 1);
        EXPECT_FALSE(GameActive);
        EXPECT_TRUE(platform.quitRequested);
        EXPECT_FALSE(Form1->visible());
        // The lambda refers to locals of this round, so it must not outlive them.
        platform.whileBoxOpen = nullptr;
    }
}

}  // namespace
}  // namespace velmora::testing
