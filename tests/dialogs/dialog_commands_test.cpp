#include <functional>

#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using DialogCommandsTest = DialogsTest;

// Records the order in which forms get their native peers, i.e. their windows.
class CreationRecordingPlatform : public headless::HeadlessPlatform {
public:
    std::vector<std::string> created;
    std::unique_ptr<forms::FormPeer> createPeer(forms::Form& form) override {
        created.push_back(form.name());
        return HeadlessPlatform::createPeer(form);
    }
};

TEST(InformationDialogsCreation, AfterTheMainWindowAboutVersionRulesAllHidden) {
    CreationRecordingPlatform platform;
    forms::Application app{platform};
    FakeServices fakes;
    TForm1* main = nullptr;
    app.createForm(main, fakes.services);
    CreateInformationDialogs(app, fakes.services);
    // The about dialog gets its window at start, for its timer and its clip;
    // the other two when first shown, and once.
    EXPECT_EQ(platform.created, (std::vector<std::string>{"Form1", "Aboutme"}));
    ASSERT_TRUE(Aboutme && AboutVer && AboutRul);
    EXPECT_EQ(app.mainForm(), main);
    EXPECT_FALSE(Aboutme->visible() || AboutVer->visible() || AboutRul->visible());
    EXPECT_TRUE(Aboutme->Timer1.active());  // its creation handler ran
    EXPECT_TRUE(platform.modalShown.empty());
    for (forms::Form* dialog : {static_cast<forms::Form*>(AboutRul), static_cast<forms::Form*>(AboutVer)}) {
        dialog->showModal();
        dialog->showModal();
    }
    EXPECT_EQ(platform.created, (std::vector<std::string>{"Form1", "Aboutme", "AboutRul", "AboutVer"}));
    ResetProgramState();  // no global points at this test's forms
}

TEST_F(DialogCommandsTest, MenusAndTheContextMenuShowTheRightDialog) {
    StartWithDialogs();
    TForm1& form = *Form1;
    struct Case {
        const char* what;
        std::function<void()> command;
        forms::Form* shown;
    } cases[] = {
        {"F1", [&] { headless::SendKeyDown(form, forms::key::F1, 0); }, AboutRul},
        {"Info > Правила", [&] { form.N8.click(); }, AboutRul},
        {"About Правила", [&] { form.About1.click(); }, AboutRul},
        {"Info > Version", [&] { form.Version1.click(); }, AboutVer},
        {"About Version", [&] { form.AboutVersion1.click(); }, AboutVer},
        {"Info > Обо мне...", [&] { form.N9.click(); }, Aboutme},
        {"About Автор", [&] { form.About2.click(); }, Aboutme},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.modalShown.clear();
        bool shownVisible = false;
        platform.whileModal = [&](forms::Form& dialog) { shownVisible = dialog.visible(); };
        c.command();
        EXPECT_EQ(platform.modalShown, (std::vector<const forms::Form*>{c.shown}));
        EXPECT_TRUE(shownVisible);
        EXPECT_FALSE(c.shown->visible());
    }
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace velmora::testing
