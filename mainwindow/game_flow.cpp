// The course of one game: start or continue, each release on the board, the
// win at 100, the loss at a dead end, giving up, and closing (the Exit
// commands too) during a game.
#include <string>

#include "game/board.h"
#include "mainwindow/form1.h"

namespace velmora {

namespace {

using forms::mb::IconInformation;
using forms::mb::IconQuestion;
using forms::mb::IconWarning;
using forms::mb::TaskModal;
using forms::mb::YesNo;

const char* const kEndGameQuestion = "Вы хотите закончить эту игру?";
const char* const kAttention = "Внимание!";
const char* const kOops = "Ошибочка вышла!";
const char* const kPlayedOut = "Доигрался!";
const char* const kRefusedMove = "Этот Ход Не Допустим!!!";
const char* const kMissText = "   Ну ты Снайпер!!!\rПопадай хотя бы по полю!";
const char* const kWinText =
    "               Ура ! ! !                       \r"
    "            Вы Выйграли!                    \r"
    "             Вы Герой!                      \r"
    "    Вырешьте себе медаль из картошки!       ";
// Both loss texts end in an equals sign because LoseGame appends the score to them.
const char* const kLossText =
    "Мне Вас Очень Жаль!!!\r     Вы Проиграли!  \rУ вас нет больше возможных ходов!\rВаш Рекорд = ";
const char* const kNewRecordText =
    "Мне Вас Очень Жаль!!!\r     Вы Проиграли!  \rУ вас нет больше возможных ходов!\rВаш новый Рекорд = ";

// A single number is not worth a question: with PlacedCount at 0 or 1 the game is dropped
// silently, from 2 on the player is asked. SaveGame and LoadGame use the same limit.
bool GameWorthAsking() { return GameActive && PlacedCount > 1; }

}  // namespace

bool TForm1::AskToEndGame() {
    return app().messageBox(kEndGameQuestion, kAttention, TaskModal | IconQuestion | YesNo) == forms::answer::Yes;
}

// Serves both a fresh game and one read from a file. LoadGame clears GameActive before it calls
// this, so the question is not put a second time.
void TForm1::StartNewGame() {
    if (GameWorthAsking() && !AskToEndGame()) return;
    GameActive = true;
    // LoadGame has already filled the board, so it must not be cleared here. The flag is used up
    // at once, or the next New Game would keep the old numbers.
    if (ResumePending) {
        ResumePending = false;
        FirstMovePending = false;
    } else {
        ClearBoard();
        FirstMovePending = true;
        PlacedCount = 0;
    }
    // Has to follow the branches above: it reads PlacedCount to choose between the newest number's
    // square and (1, 1).
    ResetCursor();
    DrawGrid(PaintBox1.canvas());
    ShowGameControls();
    // A board that keeps the focus tells the new game as the focus arriving.
    if (focusedWidget() == &PaintBox1) PaintBox1.retellCursor();
    repaint();
    N1.setEnabled(true);
    // Moves the focus from the start button to the board, so that the arrow keys and Space play
    // straight away.
    PaintBox1.setFocus();
}

void TForm1::ShowGameControls() {
    YouWin.setVisible(false);
    YouLose.setVisible(false);
    Label1.setVisible(true);
    Label2.setVisible(true);
    Edit1.setVisible(true);
    Edit2.setVisible(true);
    UpdateCounters();
    SetWelcomeBanner(false);
    Image1.setVisible(false);
    SaveGame1.setEnabled(true);
}

void TForm1::StartGamClick() { StartNewGame(); }

void TForm1::NewGame1Click() { StartNewGame(); }

void TForm1::UpdateCounters() {
    Edit1.setText(std::to_string(PlacedCount));
    Edit2.setText(std::to_string(100 - PlacedCount));
}

void TForm1::HideCounters() {
    Label1.setVisible(false);
    Label2.setVisible(false);
    Edit1.setVisible(false);
    Edit2.setVisible(false);
}

// The button is ignored, so releasing any of them plays. A point that is on no square but still
// inside the field gets no warning.
void TForm1::PaintBox1MouseUp(forms::MouseButton, forms::ShiftState, int x, int y) {
    if (!GameActive) return;
    if (auto cell = CellAtPoint(x, y)) {
        if (CursorShown) {
            // A mouse player sees the board without the keyboard's cursor.
            CursorShown = false;
            repaint();
        }
        PlayOnSquare(cell->col, cell->row);
    } else if (IsOutsideField(x, y) && N4.checked()) {
        app().messageBox(kMissText, kOops, TaskModal | IconWarning);
    }
    // Runs after a miss as well. StartNewGame does not look for an ending, so a continued game
    // with no move left ends at the first release.
    EndMoveIfOver();
}

// Unlike a mouse release, this leaves CursorShown alone, so the keyboard player keeps the cursor.
void TForm1::ChooseSquare(int col, int row) {
    if (!GameActive) return;
    // Without the warning a player who cannot see the board still hears
    // that nothing was written.
    if (!PlayOnSquare(col, row) && !N5.checked()) services_.beeper.beep();
    EndMoveIfOver();
}

bool TForm1::PlayOnSquare(int col, int row) {
    bool placed = false;
    // The first number may go on any square, so IsLegalMove is not asked. Squares count from 1 to
    // BoardSide.
    if (FirstMovePending) {
        PlaceNumber(col, row);
        repaint();
        PlaySoundEffect("Click.wav");
        placed = true;
    } else if (IsLegalMove(col, row)) {
        PlaceNumber(col, row);
        repaint();
        PlaySoundEffect("Click.Wav");
        placed = true;
    } else if (N5.checked()) {
        app().messageBox(kRefusedMove, kOops, TaskModal | IconWarning);
    }
    UpdateCounters();
    return placed;
}

// After every release over the board: the win at 100, else a dead end.
void TForm1::EndMoveIfOver() {
    // Tested before the dead end, because a full board has no move left either and could be taken
    // for a loss.
    if (PlacedCount == 100) {
        WinGame();
        return;
    }
    if (IsDeadEnd()) LoseGame();
}

void TForm1::WinGame() {
    app().messageBox(kWinText, kPlayedOut, TaskModal | IconInformation);
    YouWin.setVisible(true);
    SaveGame1.setEnabled(false);
    // Set without a comparison, since no game can place more than 100 numbers.
    BestScore = 100;
    GameActive = false;
    HideCounters();
    N1.setEnabled(false);
    repaint();
}

void TForm1::LoseGame() {
    // Must come while GameActive is still true: PlaySoundEffect returns at once when no game is
    // active.
    PlaySoundEffect("Dead.wav");
    SaveGame1.setEnabled(false);
    std::string text = kLossText;
    // A first score is stored without being called a record. With a best of 40, a game of 57 shows
    // the record text and 57, while one of 30 shows the plain text and 40.
    if (BestScore <= 0) {
        BestScore = PlacedCount;
    } else if (BestScore < PlacedCount) {
        BestScore = PlacedCount;
        text = kNewRecordText;
    }
    app().messageBox(text + std::to_string(BestScore), kPlayedOut, TaskModal | IconInformation);
    YouLose.setVisible(true);
    GameActive = false;
    repaint();
    HideCounters();
    N1.setEnabled(false);
}

// Giving up asks nothing, plays no sound and leaves BestScore as it was.
void TForm1::N1Click() {
    GameActive = false;
    repaint();
    N1.setEnabled(false);
    HideCounters();
    YouLose.setVisible(true);
    SaveGame1.setEnabled(false);
}

// Leaving the action untouched lets the close go on. Both Exit commands call close() and so come
// through here; CloseAfterUnregister clears GameActive first to avoid the question.
void TForm1::FormClose(forms::CloseAction& action) {
    if (!GameWorthAsking()) return;
    action = AskToEndGame() ? forms::CloseAction::Free : forms::CloseAction::None;
}

void TForm1::Exit1Click() { close(); }

void TForm1::Exit2Click() { close(); }

}  // namespace velmora
