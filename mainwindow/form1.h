// The main window: its layout, start-up, the welcome ticker, the game flow
// and the menu commands.
#pragma once

#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/media_player.h"
#include "game/board_drawing.h"
#include "services/services.h"

namespace velmora {

class TForm1;

// The board's squares as assistive technology reads them: a table of 10
// rows by 10 columns whose cells are named by their square and number, and
// whose action is a click on that square.
class BoardCells : public forms::CellGrid {
public:
    explicit BoardCells(TForm1& form) : form_(form) {}
    int rows() const override;
    int columns() const override;
    forms::CellInfo cell(int row, int column) const override;
    std::string actionName() const override;
    void activate(int row, int column) override;

private:
    TForm1& form_;
};

// Scrolled one character per tick by the welcome ticker; 58 characters.
inline constexpr char WelcomeTickerText[] = "Welcome to my game! Click 'Start Game!' Button or F2!     ";

class TForm1 : public forms::Form {
public:
    TForm1(forms::Application& app, services::Services& services);

    // --- widgets, back to front: each is created where it is declared ---
    forms::Label& Label1 = add<forms::Label>("Label1");
    forms::PaintBox& PaintBox1 = add<forms::PaintBox>("PaintBox1");
    forms::Label& Label2 = add<forms::Label>("Label2");
    forms::Label& YouWin = add<forms::Label>("YouWin");
    forms::Label& YouLose = add<forms::Label>("YouLose");
    forms::Label& Label3 = add<forms::Label>("Label3");
    forms::Image& Image1 = add<forms::Image>("Image1");
    forms::Bevel& Bevel1 = add<forms::Bevel>("Bevel1");
    forms::Button& StartGam = add<forms::Button>("StartGam");
    forms::Edit& Edit1 = add<forms::Edit>("Edit1");
    forms::Panel& Panel1 = add<forms::Panel>("Panel1");
    forms::Label& Label4 = add<forms::Label>("Label4", &Panel1);
    forms::Edit& Edit2 = add<forms::Edit>("Edit2");
    forms::Timer& Timer1 = add<forms::Timer>("Timer1");
    forms::MediaPlayer MediaPlayer1;
    forms::FileDialog OpenDialog1{"Velmora Files|*.vlm"};
    forms::FileDialog SaveDialog1{"Velmora Files|*.vlm"};
    forms::HintSettings ZPHint1;

    // --- menus, items top to bottom ---
    forms::Menu& MainMenu1 = createMainMenu("MainMenu1");
    forms::MenuItem& Game1 = MainMenu1.add("Game1", "Game");
    forms::MenuItem& NewGame1 = Game1.add("NewGame1", "&New Game");
    forms::MenuItem& N11 = Game1.add("N11", "-");
    forms::MenuItem& SaveGame1 = Game1.add("SaveGame1", "Save Game");
    forms::MenuItem& LoadGame1 = Game1.add("LoadGame1", "Load Game");
    forms::MenuItem& N2 = Game1.add("N2", "-");
    forms::MenuItem& N1 = Game1.add("N1", "&Сдатся");
    forms::MenuItem& Options1 = Game1.add("Options1", "Option&s");
    forms::MenuItem& N3 = Options1.add("N3", "&Ошибки");
    forms::MenuItem& N4 = N3.add("N4", "Выводить сообщения об промахах");
    forms::MenuItem& N5 = N3.add("N5", "Выводить сообщение об ошибках хода");
    forms::MenuItem& Size1 = Options1.add("Size1", "&Size");
    forms::MenuItem& Small1 = Size1.add("Small1", "Small");
    forms::MenuItem& Medium1 = Size1.add("Medium1", "Medium");
    forms::MenuItem& Large1 = Size1.add("Large1", "Large");
    forms::MenuItem& SizePole1 = Options1.add("SizePole1", "&Position");
    forms::MenuItem& Left1 = SizePole1.add("Left1", "Left");
    forms::MenuItem& Center1 = SizePole1.add("Center1", "Center");
    forms::MenuItem& SoundEffect1 = Options1.add("SoundEffect1", "Sound Effect");
    forms::MenuItem& N6 = Game1.add("N6", "-");
    forms::MenuItem& UnInstall1 = Game1.add("UnInstall1", "UnRegistry");
    forms::MenuItem& N12 = Game1.add("N12", "-");
    forms::MenuItem& Exit1 = Game1.add("Exit1", "&Exit");
    forms::MenuItem& Info1 = MainMenu1.add("Info1", "&Info");
    forms::MenuItem& N8 = Info1.add("N8", "&Правила");
    forms::MenuItem& N7 = Info1.add("N7", "-");
    forms::MenuItem& N9 = Info1.add("N9", "Обо мне...");
    forms::MenuItem& Version1 = Info1.add("Version1", "Version");
    forms::Menu& PopupMenu1 = createPopupMenu("PopupMenu1");
    forms::MenuItem& About1 = PopupMenu1.add("About1", "About &Правила");
    forms::MenuItem& AboutVersion1 = PopupMenu1.add("AboutVersion1", "About &Version");
    forms::MenuItem& About2 = PopupMenu1.add("About2", "About &Автор");
    forms::MenuItem& N10 = PopupMenu1.add("N10", "-");
    forms::MenuItem& Exit2 = PopupMenu1.add("Exit2", "&Exit");

    // --- start-up and ticker ---
    void FormCreate();
    void SetWelcomeBanner(bool on);
    void Timer1Timer();

    // --- game flow ---
    void StartNewGame();
    void ShowGameControls();
    void StartGamClick();
    void NewGame1Click();
    void PaintBox1MouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
    void PaintBox1Paint(forms::Canvas& canvas);
    // What a release over the square (col, row) does.
    void ChooseSquare(int col, int row);

    // --- keyboard play ---
    // The arrow keys move the cursor square, Space plays on it.
    void PaintBox1KeyDown(int& key, forms::ShiftState shift);
    int CursorCol = 1;
    int CursorRow = 1;
    // Drawn only once an arrow key has been used, until a mouse placement.
    bool CursorShown = false;
    void N1Click();
    void FormClose(forms::CloseAction& action);

    // --- menu commands ---
    void N4Click();
    void N5Click();
    void SoundEffect1Click();
    void Small1Click();
    void Medium1Click();
    void Large1Click();
    void Left1Click();
    void Center1Click();
    void Exit1Click();
    void Exit2Click();
    void Label4Click();

    // --- drawing ---
    GeometryChoice CheckedGeometry() const;
    void DrawGrid(forms::Canvas& canvas);

    services::Services& services() const { return services_; }

    // --- sound ---
    void PlaySoundEffect(const std::string& name);

    // --- information dialogs ---
    // Show a dialog modally; its result is not used.
    void ShowRules();
    void ShowVersion();
    void N8Click();
    void About1Click();
    void Version1Click();
    void AboutVersion1Click();
    void N9Click();
    void About2Click();

    // --- saved games and the file-type association ---
    // Decides whether sound is available, then writes the association;
    // throws at the first write that fails.
    void RegisterFileType();
    // Saves a game with at least two numbers into a file chosen in the save
    // dialog; a failure after the file was opened throws.
    void SaveGame();
    void SaveGame1Click();
    // Ends the game in progress (asking first when it holds two numbers or
    // more), then loads a file named by the command line (once, at start-up)
    // or chosen in the open dialog and continues it. A failure while reading
    // the line throws.
    void LoadGame();
    // The next file dialog of either kind starts in the folder of `path`.
    void RememberFolderOf(const std::string& path);
    void LoadGame1Click();
    // Removes the association after a question and ends the program.
    void UnInstall1Click();
    void CloseAfterUnregister();

private:
    // The constructor's steps: the properties and handlers of each part of
    // the window.
    void SetUpWindow();
    void SetUpCounters();
    void SetUpBoard();
    void SetUpWelcome();
    void SetUpStartButton();
    void SetUpMailPanel();
    void SetUpHints();
    void SetUpGameMenu();
    void SetUpInfoMenus();

    bool AskToEndGame();
    void UpdateCounters();
    void HideCounters();
    void LoseGame();
    void WinGame();
    void PlayOnSquare(int col, int row);
    void EndMoveIfOver();
    void ResetCursor();

    services::Services& services_;
    BoardCells boardCells_{*this};
};

// Set when the window exists, before its creation handler runs.
extern TForm1* Form1;
extern int MarqueePos;
extern bool MarqueeRestart;
extern bool OpenFromCommandLine;

}  // namespace velmora
