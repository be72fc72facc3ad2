#include <functional>
#include <set>

#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using DialogCommandsTest = DialogsTest;

// Records the order in which forms get their native peers, i.e. their windows.
class CreationRecordingPlatform : public headless::HeadlessPlatform {
public:
    std::vector<std::string> created;
    // The name is noted first, then the headless platform makes the real peer, so forms work as
    // usual.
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

// Where the platform runs a form's timers and checks its clips without the
// form's window, the about dialog waits for its first showing too, and a
// start still sees and hears the same: the timer ticks from start, a damaged
// clip is reported at start, and the first showing brings what ran since.
TEST(InformationDialogsCreation, WhereThePlatformAllowsItTheAboutDialogsWindowWaitsForItsShowing) {
    TempFolder folder;
    WriteBytes(folder / "Damaged.avi", "RIFF, and then nothing a clip is made of");
    struct Case {
        const char* what;
        std::string clip;
        bool damaged;
    } cases[] = {
        {"the shipped clip", kShippedClip, false},
        {"a damaged clip", (folder / "Damaged.avi").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreationRecordingPlatform platform;
        platform.formsWithoutWindows = true;
        {
            forms::Application app{platform};
            app.setTitle("Velmora");
            FakeServices fakes;
            RedirectingFileSystem files;
            files.redirects["Data/Cool.avi"] = c.clip;
            services::Services services{files,          fakes.fileTypes,   fakes.sound,
                                        fakes.launcher, fakes.commandLine, fakes.beeper};
            TForm1* main = nullptr;
            app.createForm(main, services);
            CreateInformationDialogs(app, services);
            EXPECT_EQ(platform.created, (std::vector<std::string>{"Form1"}));
            ASSERT_TRUE(Aboutme);
            if (c.damaged) {
                ASSERT_EQ(platform.messages.size(), 1u);
                EXPECT_EQ(platform.messages[0].text, "Cannot open AVI.");
                EXPECT_TRUE(Aboutme->Animate1.fileName().empty());
            } else {
                EXPECT_TRUE(platform.messages.empty());
                EXPECT_EQ(Aboutme->Animate1.fileName(), c.clip);
            }
            EXPECT_EQ(Aboutme->Animate1.active(), !c.damaged);
            EXPECT_EQ(platform.windowlessTimers, (std::set<const forms::Timer*>{&Aboutme->Timer1}));
            headless::FireTimer(Aboutme->Timer1);
            EXPECT_EQ(BlinkPhase, 1);

            Aboutme->showModal();
            EXPECT_EQ(platform.created, (std::vector<std::string>{"Form1", "Aboutme"}));
            EXPECT_TRUE(platform.windowlessTimers.empty());  // its peer took the timer over
            EXPECT_EQ(Aboutme->Myimg.left(), 20);            // the tick before the showing moved it
            EXPECT_EQ(platform.clips.count(&Aboutme->Animate1), c.damaged ? 0u : 1u);
            EXPECT_EQ(platform.messages.size(), c.damaged ? 1u : 0u);
            Aboutme = nullptr;
            AboutVer = nullptr;
            AboutRul = nullptr;
        }
        EXPECT_TRUE(platform.windowlessTimers.empty());
        BlinkPhase = 0;
    }
}

// A form that is never shown stops its timers with it.
TEST(InformationDialogsCreation, AnAboutDialogNeverShownLeavesNoTimerRunning) {
    CreationRecordingPlatform platform;
    platform.formsWithoutWindows = true;
    {
        forms::Application app{platform};
        FakeServices fakes;
        TForm1* main = nullptr;
        app.createForm(main, fakes.services);
        CreateInformationDialogs(app, fakes.services);
        EXPECT_EQ(platform.windowlessTimers.size(), 1u);
        Aboutme = nullptr;
        AboutVer = nullptr;
        AboutRul = nullptr;
    }
    EXPECT_TRUE(platform.windowlessTimers.empty());
    BlinkPhase = 0;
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
        // Cleared on each pass, so the comparison below means exactly one dialog was shown, and it
        // was this row's.
        platform.modalShown.clear();
        bool shownVisible = false;
        // Visibility is sampled during the modal showing, since the dialog is hidden again once
        // the command returns.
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
