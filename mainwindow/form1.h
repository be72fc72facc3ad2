// The main window, TForm1, whose members are defined across the files of
// mainwindow/; each group below names its file.
#pragma once

#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"
#include "forms/media_player.h"
#include "game/board_access.h"
#include "game/board_drawing.h"
#include "services/services.h"

namespace velmora {

class TForm1;

// The board's squares as assistive technology reads them: a table of 10 rows
// by 10 columns, there while a game is drawn, whose cells are named by their
// square and number, and whose action is a click on that square. Defined in
// board_cells.cpp.
class BoardCells : public forms::CellGrid {
public:
    explicit BoardCells(TForm1& form) : form_(form) {}
    bool shown() const override;
    int rows() const override;
    int columns() const override;
    forms::CellInfo cell(int row, int column) const override;
    std::string actionName() const override;
    void activate(int row, int column) override;

private:
    TForm1& form_;
};

// Scrolled one character per tick by the welcome ticker (welcome.cpp); 58 characters.
inline constexpr char WelcomeTickerText[] = "Welcome to my game! Click 'Start Game!' Button or F2!     ";

// Each group of members names the file that defines it; the groups follow
// the files in alphabetical order.
class TForm1 : public forms::Form {
    // --- board_cells.cpp: the board's squares as readers are told them ---
    BoardCells boardCells_{*this};

public:
    // --- board_painting.cpp: the board's paint handler and its geometry ---
    void PaintBox1Paint(forms::Canvas& canvas);
    GeometryChoice CheckedGeometry() const;
    void DrawGrid(forms::Canvas& canvas);

    // --- file_type.cpp: the association written at start-up ---
    // Decides whether sound is available, then writes the association;
    // throws at the first write that fails.
    void RegisterFileType();

    // --- form1.cpp: the constructor and the layout, with what it keeps ---
    TForm1(forms::Application& app, services::Services& services);

    // Widgets, back to front: each is created where it is declared.
    VELMORA_WIDGET(Label, Label1);
    VELMORA_WIDGET(PaintBox, PaintBox1);
    VELMORA_WIDGET(Label, Label2);
    VELMORA_WIDGET(Label, YouWin);
    VELMORA_WIDGET(Label, YouLose);
    VELMORA_WIDGET(Label, Label3);
    VELMORA_WIDGET(Image, Image1);
    VELMORA_WIDGET(Bevel, Bevel1);
    VELMORA_WIDGET(Button, StartGam);
    VELMORA_WIDGET(Edit, Edit1);
    VELMORA_WIDGET(Panel, Panel1);
    VELMORA_WIDGET(Label, Label4, &Panel1);
    VELMORA_WIDGET(Edit, Edit2);
    VELMORA_WIDGET(Timer, Timer1);
    forms::MediaPlayer MediaPlayer1;
    forms::FileDialog OpenDialog1{"Velmora Files|*.vlm"};
    forms::FileDialog SaveDialog1{"Velmora Files|*.vlm"};
    forms::HintSettings ZPHint1;

    // Menus, items top to bottom.
    VELMORA_MAIN_MENU(MainMenu1);
    VELMORA_MENU_ITEM(MainMenu1, Game1, "Game");
    VELMORA_MENU_ITEM(Game1, NewGame1, "&New Game");
    VELMORA_MENU_ITEM(Game1, N11, "-");
    VELMORA_MENU_ITEM(Game1, SaveGame1, "Save Game");
    VELMORA_MENU_ITEM(Game1, LoadGame1, "Load Game");
    VELMORA_MENU_ITEM(Game1, N2, "-");
    VELMORA_MENU_ITEM(Game1, N1, "&Сдатся");
    VELMORA_MENU_ITEM(Game1, Options1, "Option&s");
    VELMORA_MENU_ITEM(Options1, N3, "&Ошибки");
    VELMORA_MENU_ITEM(N3, N4, "Выводить сообщения об промахах");
    VELMORA_MENU_ITEM(N3, N5, "Выводить сообщение об ошибках хода");
    VELMORA_MENU_ITEM(Options1, Size1, "&Size");
    VELMORA_MENU_ITEM(Size1, Small1, "Small");
    VELMORA_MENU_ITEM(Size1, Medium1, "Medium");
    VELMORA_MENU_ITEM(Size1, Large1, "Large");
    VELMORA_MENU_ITEM(Options1, SizePole1, "&Position");
    VELMORA_MENU_ITEM(SizePole1, Left1, "Left");
    VELMORA_MENU_ITEM(SizePole1, Center1, "Center");
    VELMORA_MENU_ITEM(Options1, SoundEffect1, "Sound Effect");
    VELMORA_MENU_ITEM(Game1, N6, "-");
    VELMORA_MENU_ITEM(Game1, UnInstall1, "UnRegistry");
    VELMORA_MENU_ITEM(Game1, N12, "-");
    VELMORA_MENU_ITEM(Game1, Exit1, "&Exit");
    VELMORA_MENU_ITEM(MainMenu1, Info1, "&Info");
    VELMORA_MENU_ITEM(Info1, N8, "&Правила");
    VELMORA_MENU_ITEM(Info1, N7, "-");
    VELMORA_MENU_ITEM(Info1, N9, "Обо мне...");
    VELMORA_MENU_ITEM(Info1, Version1, "Version");
    VELMORA_POPUP_MENU(PopupMenu1);
    VELMORA_MENU_ITEM(PopupMenu1, About1, "About &Правила");
    VELMORA_MENU_ITEM(PopupMenu1, AboutVersion1, "About &Version");
    VELMORA_MENU_ITEM(PopupMenu1, About2, "About &Автор");
    VELMORA_MENU_ITEM(PopupMenu1, N10, "-");
    VELMORA_MENU_ITEM(PopupMenu1, Exit2, "&Exit");

    services::Services& services() const { return services_; }
    // The words assistive technology is told, in the user's language.
    const BoardWords& boardWords() const { return boardWords_; }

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

    services::Services& services_;
    const BoardWords& boardWords_;

public:
    // --- game_flow.cpp: one game from start to end, and closing ---
    void StartNewGame();
    void ShowGameControls();
    void StartGamClick();
    void NewGame1Click();
    void PaintBox1MouseUp(forms::MouseButton button, forms::ShiftState shift, int x, int y);
    // A move on the square (col, row) chosen with the keyboard or through
    // assistive technology: what a release over it does, and a beep when
    // the move is refused without a warning.
    void ChooseSquare(int col, int row);
    void N1Click();
    void FormClose(forms::CloseAction& action);
    void Exit1Click();
    void Exit2Click();

private:
    bool AskToEndGame();
    void UpdateCounters();
    void HideCounters();
    void LoseGame();
    void WinGame();
    // True when the number was written.
    bool PlayOnSquare(int col, int row);
    void EndMoveIfOver();

public:
    // --- info_commands.cpp: the information dialogs and the mail link ---
    // Show a dialog modally; its result is not used.
    void ShowRules();
    void ShowVersion();
    void N8Click();
    void About1Click();
    void Version1Click();
    void AboutVersion1Click();
    void N9Click();
    void About2Click();
    void Label4Click();

    // --- keyboard_play.cpp: the cursor square and the keys that play ---
    // The arrow keys move the cursor square, Space plays on it.
    void PaintBox1KeyDown(int& key, forms::ShiftState shift);
    int CursorCol = 1;
    int CursorRow = 1;
    // Drawn only once an arrow key has been used, until a mouse placement.
    bool CursorShown = false;

private:
    void ResetCursor();

public:
    // --- option_commands.cpp: the Options menu ---
    void N4Click();
    void N5Click();
    void SoundEffect1Click();
    void Small1Click();
    void Medium1Click();
    void Large1Click();
    void Left1Click();
    void Center1Click();

    // --- saved_games.cpp: saving, loading and removing the association ---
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

    // --- sound_effects.cpp ---
    void PlaySoundEffect(const std::string& name);

    // --- welcome.cpp: the creation handler and the welcome ticker ---
    void FormCreate();
    void SetWelcomeBanner(bool on);
    void Timer1Timer();
};

// Set when the window exists, before its creation handler runs.
extern TForm1* Form1;  // form1.cpp
// welcome.cpp
extern int MarqueePos;
extern bool MarqueeRestart;
extern bool OpenFromCommandLine;

}  // namespace velmora
