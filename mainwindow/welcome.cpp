// The window's creation handler, which opens on the welcome look (or on a
// saved game named on the command line), and the welcome ticker.
#include <string>

#include "game/board.h"
#include "mainwindow/form1.h"

namespace velmora {

int MarqueePos = 0;
bool MarqueeRestart = false;
bool OpenFromCommandLine = false;

void TForm1::FormCreate() {
    StartGam.setVisible(true);
    Label1.setVisible(false);
    Label2.setVisible(false);
    Edit1.setVisible(false);
    Edit2.setVisible(false);
    Timer1.setActive(false);
    YouWin.setVisible(false);
    YouLose.setVisible(false);
    N1.setEnabled(false);
    SetWelcomeBanner(true);
    ResumePending = false;
    RegisterFileType();
    SaveGame1.setEnabled(false);
    OpenFromCommandLine = !services_.commandLine.arguments().empty();
    if (OpenFromCommandLine) LoadGame();
}

void TForm1::SetWelcomeBanner(bool on) {
    if (on) {
        MarqueePos = 0;
        MarqueeRestart = true;
        Label3.setVisible(true);
        Timer1.setActive(true);
    } else {
        Timer1.setActive(false);
        Label3.setVisible(false);
    }
}

void TForm1::Timer1Timer() {
    constexpr int kTickerLength = sizeof WelcomeTickerText - 1;
    constexpr std::size_t kWindow = 20;
    std::string line = MarqueeRestart ? std::string() : Label3.caption();
    MarqueeRestart = false;
    ++MarqueePos;
    line += WelcomeTickerText[MarqueePos - 1];
    if (MarqueePos == kTickerLength) MarqueePos = 0;  // the last tick of a pass keeps its extra character
    else if (line.size() > kWindow) line.erase(0, 1);
    Label3.setCaption(line);
}

}  // namespace velmora
