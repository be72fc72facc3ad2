/*
 * Checks the state the program is in right after it starts: widgets, menus, hints, shortcuts, data
 * folder, file type registration and the scrolling welcome line. The fixture does not start the
 * program by itself here, so a test can first set up the fake files, the command line or a failure
 * and then call Start, which reads them. Tests that need several starts build their own platform,
 * application and services for each case.
 */
#include <map>

#include "config/settings.h"
#include "dialogs/about_me.h"
#include "tests/support/board_text.h"
#include "tests/support/main_window_fixture.h"

namespace velmora::testing {
namespace {

using StartUpTest = MainWindowTest;

TEST_F(StartUpTest, StartsInTheStartLook) {
    TForm1& form = Start();
    EXPECT_EQ(Form1, &form);
    EXPECT_TRUE(form.StartGam.visible());
    // The casts give the list one element type; the widgets are of different classes and the loop
    // could not deduce it otherwise.
    for (forms::Widget* hidden :
         {static_cast<forms::Widget*>(&form.Label1), static_cast<forms::Widget*>(&form.Label2),
          static_cast<forms::Widget*>(&form.Edit1), static_cast<forms::Widget*>(&form.Edit2),
          static_cast<forms::Widget*>(&form.YouWin), static_cast<forms::Widget*>(&form.YouLose)})
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    EXPECT_TRUE(form.Label3.visible());
    EXPECT_TRUE(form.Image1.visible());
    EXPECT_TRUE(form.Timer1.active());
    EXPECT_FALSE(form.N1.enabled());
    EXPECT_FALSE(form.SaveGame1.enabled());
    EXPECT_FALSE(ResumePending);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(app.hintSettings().transparency, 25);
    EXPECT_EQ(app.hintSettings().hintHidePause, 1000);
}

// Tests create one program after another in a process: each must start as
// the first did, whatever the one before left in the globals.
TEST_F(StartUpTest, AProgramCreatedAgainInTheSameProcessStartsAfresh) {
    // Set before Start, as leftovers that the new program has to clear.
    BestScore = 45;  // an earlier program's record
    ChordArmed = true;
    TForm1& form = Start();
    EXPECT_FALSE(ChordArmed);
    form.StartGam.click();
    ClickSquare(1, 1);
    // The number 1 stands in the corner, and both squares a knight reaches from it are taken.
    SetBoard(
        "1* .  .\n"  // the first number walled in
        ".  .  #\n"
        ".  #  .\n");
    platform.clearMessages();
    Click(BoardOrigin + CellSize, BoardOrigin + 5);  // on a grid line: the dead end is seen
    ASSERT_EQ(platform.messages.size(), 1u);
    // The record line shows that the old best score is gone: with 45 left over it would end in 45,
    // not 1.
    EXPECT_EQ(platform.messages[0].text,
              "Мне Вас Очень Жаль!!!\r     Вы Проиграли!  \rУ вас нет больше возможных ходов!\rВаш Рекорд = 1");
}

TEST_F(StartUpTest, MenuStatesAtStart) {
    TForm1& form = Start();
    EXPECT_TRUE(form.N4.checked());
    EXPECT_TRUE(form.N5.checked());
    EXPECT_TRUE(form.Medium1.checked());
    EXPECT_TRUE(form.Center1.checked());
    EXPECT_FALSE(form.Small1.checked() || form.Large1.checked() || form.Left1.checked());
    EXPECT_FALSE(form.SoundEffect1.checked());
    EXPECT_TRUE(form.NewGame1.isDefault());
    EXPECT_EQ(form.NewGame1.shortcut(), forms::key::F2);
    EXPECT_EQ(form.Exit1.shortcut(), forms::key::F12);
    EXPECT_EQ(form.N8.shortcut(), forms::key::F1);
    // The popup menu's exit has no key of its own; F12 belongs to the main menu's item.
    EXPECT_EQ(form.Exit2.shortcut(), 0);
}

// One missing file is enough to disable the item, and in no case does it start out checked.
TEST_F(StartUpTest, SoundIsAvailableOnlyWhenBothFilesExist) {
    struct Case {
        std::set<std::string> files;
        bool enabled;
    } cases[] = {
        {{"Data/Dead.wav", "Data/Click.wav"}, true},
        {{"Data/Dead.wav"}, false},
        {{"Data/Click.wav"}, false},
        {{}, false},
    };
    for (auto& c : cases) {
        // The files are looked up when the form is created, so each case needs a new program with
        // its file list set beforehand.
        headless::HeadlessPlatform p;
        forms::Application a{p};
        FakeServices f;
        f.files.files = c.files;
        TForm1* form = nullptr;
        a.createForm(form, f.services);
        EXPECT_EQ(form->SoundEffect1.enabled(), c.enabled);
        EXPECT_FALSE(form->SoundEffect1.checked());
    }
}

// A program started from another folder than its own (a terminal, a
// double-clicked saved game) still finds its sounds and clip.
TEST_F(StartUpTest, TheDataFolderIsTheCurrentOneThenBesideTheProgramThenTheInstalledOne) {
    // The rows follow the order of the search. With a game file in all three places the current
    // folder wins, without it the program's own folder does, and the installed one comes last. The
    // clip counts as a game file just like the sounds. A Windows path keeps its backslashes, a
    // bare program name gives the folder "./Data", and a folder holding just a foreign file is
    // passed over in favour of plain "Data".
    const std::string installed = "/usr/share/games/velmora/Data";
    struct Case {
        std::string program;
        std::set<std::string> files;
        std::string folder;
    } cases[] = {
        {"/opt/velmora/velmora", {"Data/Click.wav", "/opt/velmora/Data/Click.wav", installed + "/Click.wav"}, "Data"},
        {"/opt/velmora/velmora", {"/opt/velmora/Data/Dead.wav", installed + "/Dead.wav"}, "/opt/velmora/Data"},
        {"/usr/games/velmora", {installed + "/Cool.avi"}, installed},
        {"C:\\Games\\velmora.exe", {"C:\\Games\\Data\\Click.wav"}, "C:\\Games\\Data"},
        {"velmora", {"./Data/Dead.wav"}, "./Data"},
        {"/opt/velmora/velmora", {"/opt/velmora/Data/Other.txt"}, "Data"},  // no file of the game
    };
    for (const Case& c : cases) {
        headless::HeadlessPlatform p;
        forms::Application a{p};
        FakeServices f;
        f.commandLine.path = c.program;
        f.files.files = c.files;
        // Writes the folder it settles on into the services, where the next line reads it.
        CreateProgram(a, f.services, installed);
        EXPECT_EQ(f.services.dataFolder, c.folder) << c.program;
        // Keeps the global from carrying a form of this pass's application into the next one.
        Form1 = nullptr;
    }
}

TEST_F(StartUpTest, SoundsComeFromTheDataFolderFound) {
    // Both fakes must be filled before Start, which picks the folder and decides whether sound is
    // available.
    fakes.commandLine.path = "/opt/velmora/velmora";
    fakes.files.files = {"/opt/velmora/Data/Dead.wav", "/opt/velmora/Data/Click.wav"};
    TForm1& form = Start();
    ASSERT_TRUE(form.SoundEffect1.enabled());
    form.SoundEffect1.click();
    form.StartGam.click();
    // The middle of the first square, so exactly one move is made and one sound opened.
    Click(BoardOrigin + CellSize / 2, BoardOrigin + CellSize / 2);
    EXPECT_EQ(fakes.sound.opened, std::vector<std::string>{"/opt/velmora/Data/Click.wav"});
}

TEST_F(StartUpTest, RegistersTheFileTypeWithTheProgramPath) {
    fakes.commandLine.path = "/games/velmora/velmora";
    Start();
    // One start registers the type once, with the path taken from the command line.
    ASSERT_EQ(fakes.fileTypes.registeredWith.size(), 1u);
    EXPECT_EQ(fakes.fileTypes.registeredWith[0], "/games/velmora/velmora");
    const services::FileType savedGames{
        ".vlm", "VelmoraSaveFile", "Файлы Velmora", "&Open", 1, "application/x-velmora-save", "Velmora saved game"};
    EXPECT_EQ(fakes.fileTypes.registeredTypes, std::vector<services::FileType>{savedGames});
}

// An exception while the form is being set up ends in the error box, but the form still exists and
// can be used.
TEST_F(StartUpTest, FailedRegistrationShowsTheStandardErrorBoxAndSkipsTheRest) {
    fakes.fileTypes.failRegistration = true;
    fakes.files.files = {"Data/Dead.wav", "Data/Click.wav"};
    TForm1& form = Start();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Failed to set data for ''.");
    EXPECT_EQ(platform.messages[0].caption, "Velmora");
    EXPECT_EQ(platform.messages[0].flags & forms::mb::IconMask, forms::mb::IconError);
    // Steps before the failure took effect; the one after it did not.
    EXPECT_TRUE(form.Timer1.active());
    EXPECT_FALSE(form.N1.enabled());
    EXPECT_TRUE(form.SoundEffect1.enabled());
    // Switching this item off is the step that was skipped; after a normal start it is disabled.
    EXPECT_TRUE(form.SaveGame1.enabled());
}

TEST_F(StartUpTest, EnterPressesStartGame) {
    TForm1& form = Start();
    // The key goes to the form, not to the button, and still starts a game.
    headless::SendKeyDown(form, forms::key::Enter, 0);
    EXPECT_TRUE(GameActive);
}

// The label shows one address while a click opens the other, so the two constants are not
// interchangeable.
TEST_F(StartUpTest, MailLinkOpensTheSecondaryAddress) {
    TForm1& form = Start();
    EXPECT_EQ(form.Label4.caption(), std::string("Send Me E-Mail:") + settings::AuthorMailPrimary);
    form.Label4.click();
    ASSERT_EQ(fakes.launcher.opened.size(), 1u);
    EXPECT_EQ(fakes.launcher.opened[0], std::string("mailto:") + settings::AuthorMailSecondary);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartUpTest, OnlyTheListedWidgetsHaveHints) {
    TForm1& form = Start();
    // Not const, because the lookup below adds an empty entry for a widget that is not listed.
    // Such a widget must therefore have no hint, and a new hint anywhere fails the test until it
    // is entered here.
    std::map<std::string, std::string> expected = {
        {"StartGam", "Click me! "},
        {"Edit1", "Здесь показывается сколько чисел вы уже поставили."},
        {"Edit2", "Здесь показывается сколько чисел вам осталось поставить ."},
        {"Panel1", "Send Me E-Mail!!!"},
        {"Label4", "Send Me E-Mail!!!"},
        {"Label3", "Welcome!!!!!!!"},
        {"Image1", "Made in Russia!!!!!!!!!!"},
    };
    for (auto& widget : form.widgets()) EXPECT_EQ(widget->effectiveHint(), expected[widget->name()]) << widget->name();
}

// The ticker line after n ticks.
std::string TickerAfter(TForm1& form, int ticks) {
    // Counts on from wherever the previous call left the ticker, so callers pass the difference
    // and not the total.
    for (int i = 0; i < ticks; ++i) headless::FireTimer(form.Timer1);
    return form.Label3.caption();
}

// A pass takes 58 ticks. The line first fills up to 20 characters, then drops one on the left for
// each one added on the right. On the last tick of a pass nothing is dropped, so the line is one
// character longer from then on and the position returns to 0.
TEST_F(StartUpTest, TickerScrollsAndGrowsByOneCharacterEachPass) {
    TForm1& form = Start();
    // This caption is not part of the scrolling: the first tick replaces it with a single letter.
    EXPECT_EQ(form.Label3.caption(), "Welcome to my game!");
    struct Step {
        int tick;
        std::string line;
        int pos;
    } steps[] = {
        {1, "W", 1},
        {2, "We", 2},
        {20, "Welcome to my game! ", 20},
        {21, "elcome to my game! C", 21},
        {57, "!' Button or F2!    ", 57},
        {58, "!' Button or F2!     ", 0},
        {59, "' Button or F2!     W", 1},
    };
    int done = 0;
    for (auto& step : steps) {
        EXPECT_EQ(TickerAfter(form, step.tick - done), step.line) << "tick " << step.tick;
        EXPECT_EQ(MarqueePos, step.pos) << "tick " << step.tick;
        done = step.tick;
    }
    // 174 ticks are three passes, so 20 + 3 = 23 characters.
    EXPECT_EQ(TickerAfter(form, 174 - done).size(), 23u);
    // 5800 ticks are a hundred passes, so 20 + 100 = 120; the growth has no limit within that
    // range.
    EXPECT_EQ(TickerAfter(form, 5800 - 174).size(), 120u);
}

// The ticker goes on under a box raised in the start look: a failed load
// leaves the welcome line running.
TEST_F(StartUpTest, TickerKeepsScrollingUnderALoadError) {
    TForm1& form = Start();
    // Leaves the line at "W", so one more tick under the box must give "We".
    headless::FireTimer(form.Timer1);
    // With no files at all, loading the name queued below has to fail and raise the box.
    fakes.files.files.clear();
    platform.openDialogAnswers.push_back("missing.vlm");
    std::string captionUnderTheBox;
    platform.whileBoxOpen = [&](const headless::MessageRecord&) {
        // Ticks only if the timer is still active, as a real one would; had loading stopped it,
        // the line would stay at "W".
        if (form.Timer1.active()) headless::FireTimer(form.Timer1);
        captionUnderTheBox = form.Label3.caption();
    };
    form.LoadGame1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(captionUnderTheBox, "We");
    EXPECT_TRUE(form.Label3.visible());
}

// Every item of both menus, depth first, as "name caption" indented by level.
std::string MenuTree(const forms::MenuItem& item, int level = 0) {
    std::string out;
    for (auto& child : item.items()) {
        // A separator has the caption "-" and is listed like any other item; the root itself is
        // not.
        out += std::string(2 * level, ' ') + child->name() + " " + child->caption() + "\n";
        out += MenuTree(*child, level + 1);
    }
    return out;
}

TEST_F(StartUpTest, MenusAndWidgetsAreInTheirWrittenOrder) {
    TForm1& form = Start();
    // Comparing the whole tree as one text catches an item that was added, renamed, moved or put
    // on another level.
    EXPECT_EQ(MenuTree(form.MainMenu1.root()),
              "Game1 Game\n"
              "  NewGame1 &New Game\n"
              "  N11 -\n"
              "  SaveGame1 Save Game\n"
              "  LoadGame1 Load Game\n"
              "  N2 -\n"
              "  N1 &Сдатся\n"
              "  Options1 Option&s\n"
              "    N3 &Ошибки\n"
              "      N4 Выводить сообщения об промахах\n"
              "      N5 Выводить сообщение об ошибках хода\n"
              "    Size1 &Size\n"
              "      Small1 Small\n"
              "      Medium1 Medium\n"
              "      Large1 Large\n"
              "    SizePole1 &Position\n"
              "      Left1 Left\n"
              "      Center1 Center\n"
              "    SoundEffect1 Sound Effect\n"
              "  N6 -\n"
              "  UnInstall1 UnRegistry\n"
              "  N12 -\n"
              "  Exit1 &Exit\n"
              "Info1 &Info\n"
              "  N8 &Правила\n"
              "  N7 -\n"
              "  N9 Обо мне...\n"
              "  Version1 Version\n");
    EXPECT_EQ(MenuTree(form.PopupMenu1.root()),
              "About1 About &Правила\n"
              "AboutVersion1 About &Version\n"
              "About2 About &Автор\n"
              "N10 -\n"
              "Exit2 &Exit\n");
    // A space follows each name, the last one included, hence the space at the end of the expected
    // text.
    std::string paintOrder;
    for (auto& widget : form.widgets()) paintOrder += widget->name() + " ";
    EXPECT_EQ(paintOrder,
              "Label1 PaintBox1 Label2 YouWin YouLose Label3 Image1 Bevel1 StartGam Edit1 Panel1 Label4 Edit2 Timer1 ");
    // The widget list is flat: Label4 appears in it beside Panel1 although it sits inside that
    // panel, so the nesting needs its own check.
    EXPECT_EQ(form.Label4.parent(), &form.Panel1);
}

}  // namespace
}  // namespace velmora::testing
