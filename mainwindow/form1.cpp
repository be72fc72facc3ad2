#include "mainwindow/form1.h"

#include "assets/embedded.h"
#include "config/settings.h"
#include "game/board.h"

namespace velmora {

TForm1* Form1 = nullptr;
int MarqueePos = 0;
bool MarqueeRestart = false;
bool OpenFromCommandLine = false;

namespace {

using forms::Charset;
using forms::Font;

const Font kBigRedFont{"Comic Sans MS", 87, true, false, false, forms::clRed, Charset::Russian};
const Font kTickerFont{"Comic Sans MS", 21, true, false, false, forms::clBlue, Charset::Russian};
const Font kButtonFont{"MS Sans Serif", 11, true, false, false, forms::clBlack, Charset::Default};
const Font kPanelFont{"Times New Roman", 13, false, false, true, forms::clBlue, Charset::Default};
constexpr forms::Color kPanelColor = 0xBCBABA;

forms::Picture Embedded(assets::Blob blob, forms::Picture::Format format) {
    return {format, blob.data, blob.size};
}

}  // namespace

TForm1::TForm1(forms::Application& app, services::Services& services)
    : Form(app, "Form1"),
      Label1(add<forms::Label>("Label1")),
      PaintBox1(add<forms::PaintBox>("PaintBox1")),
      Label2(add<forms::Label>("Label2")),
      YouWin(add<forms::Label>("YouWin")),
      YouLose(add<forms::Label>("YouLose")),
      Label3(add<forms::Label>("Label3")),
      Image1(add<forms::Image>("Image1")),
      Bevel1(add<forms::Bevel>("Bevel1")),
      StartGam(add<forms::Button>("StartGam")),
      Edit1(add<forms::Edit>("Edit1")),
      Panel1(add<forms::Panel>("Panel1")),
      Label4(add<forms::Label>("Label4", &Panel1)),
      Edit2(add<forms::Edit>("Edit2")),
      Timer1(add<forms::Timer>("Timer1")),
      MediaPlayer1(services.sound, services.files),
      OpenDialog1{"Velmora Files|*.vlm"},
      SaveDialog1{"Velmora Files|*.vlm"},
      MainMenu1(createMainMenu("MainMenu1")),
      Game1(MainMenu1.add("Game1", "Game")),
      NewGame1(Game1.add("NewGame1", "&New Game")),
      SaveGame1((Game1.add("N11", "-"), Game1.add("SaveGame1", "Save Game"))),
      LoadGame1(Game1.add("LoadGame1", "Load Game")),
      N1((Game1.add("N2", "-"), Game1.add("N1", "&Сдатся"))),
      Options1(Game1.add("Options1", "Option&s")),
      N3(Options1.add("N3", "&Ошибки")),
      N4(N3.add("N4", "Выводить сообщения об промахах")),
      N5(N3.add("N5", "Выводить сообщение об ошибках хода")),
      Size1(Options1.add("Size1", "&Size")),
      Small1(Size1.add("Small1", "Small")),
      Medium1(Size1.add("Medium1", "Medium")),
      Large1(Size1.add("Large1", "Large")),
      SizePole1(Options1.add("SizePole1", "&Position")),
      Left1(SizePole1.add("Left1", "Left")),
      Center1(SizePole1.add("Center1", "Center")),
      SoundEffect1(Options1.add("SoundEffect1", "Sound Effect")),
      UnInstall1((Game1.add("N6", "-"), Game1.add("UnInstall1", "UnRegistry"))),
      Exit1((Game1.add("N12", "-"), Game1.add("Exit1", "&Exit"))),
      Info1(MainMenu1.add("Info1", "&Info")),
      N8(Info1.add("N8", "&Правила")),
      N9((Info1.add("N7", "-"), Info1.add("N9", "Обо мне..."))),
      Version1(Info1.add("Version1", "Version")),
      PopupMenu1(createPopupMenu("PopupMenu1")),
      About1(PopupMenu1.add("About1", "About &Правила")),
      AboutVersion1(PopupMenu1.add("AboutVersion1", "About &Version")),
      About2(PopupMenu1.add("About2", "About &Автор")),
      Exit2((PopupMenu1.add("N10", "-"), PopupMenu1.add("Exit2", "&Exit"))),
      services_(services) {
    setCaption("Velmora");
    setClientSize(418, 407);
    setCentred();
    borderIcons = forms::border_icon::SystemMenu | forms::border_icon::Minimize;
    color = forms::clSilver;
    icon = Embedded(assets::programIcon(), forms::Picture::Format::Ico);

    Label1.setBounds(128, 64, 49, 17);
    Label1.setAlignment(forms::Align::Right);
    Label1.setCaption("&Число:");

    PaintBox1.setBounds(8, 96, 401, 305);
    PaintBox1.onPaint = [this](forms::Canvas& canvas) { PaintBox1Paint(canvas); };
    PaintBox1.onMouseUp = [this](forms::MouseButton b, forms::ShiftState s, int x, int y) {
        PaintBox1MouseUp(b, s, x, y);
    };
    // A press does nothing: a move is made on the release.

    Label2.setBounds(264, 64, 65, 17);
    Label2.setAlignment(forms::Align::Right);
    Label2.setCaption("&Осталось:");

    YouWin.setBounds(24, 152, 369, 113);
    YouWin.setCaption("You Win");
    YouWin.setFont(kBigRedFont);
    YouWin.setColor(forms::clSilver);

    YouLose.setBounds(32, 240, 369, 113);
    YouLose.setCaption("You Lose");
    YouLose.setFont(kBigRedFont);
    YouLose.setColor(forms::clSilver);

    Label3.setBounds(32, 136, 361, 30);
    Label3.setAlignment(forms::Align::Center);
    Label3.setCaption("Welcome to my game!");
    Label3.setFont(kTickerFont);
    Label3.setHint("Welcome!!!!!!!");

    Image1.setBounds(120, 192, 180, 180);
    Image1.autoSize = true;
    Image1.setPicture(Embedded(assets::boardPicture(), forms::Picture::Format::Bmp));
    Image1.setHint("Made in Russia!!!!!!!!!!");

    Bevel1.setBounds(8, 88, 401, 9);

    StartGam.setBounds(8, 56, 113, 25);
    StartGam.setCaption("Start Game");
    StartGam.glyph = forms::Button::Glyph::Ok;
    StartGam.setFont(kButtonFont);
    StartGam.isDefault = true;
    StartGam.setHint("Click me! ");
    StartGam.setTabOrder(0);
    StartGam.onClick = [this] { StartGamClick(); };

    Edit1.setBounds(184, 56, 65, 21);
    Edit1.readOnly = true;
    Edit1.setColor(forms::clSilver);
    Edit1.setHint("Здесь показывается сколько чисел вы уже поставили.");
    Edit1.setTabOrder(1);

    Panel1.setBounds(0, 0, 417, 49);
    Panel1.setColor(kPanelColor);
    Panel1.setFont(kPanelFont);
    Panel1.setHint("Send Me E-Mail!!!");

    Label4.setBounds(80, 16, 281, 15);
    Label4.setAlignment(forms::Align::Center);
    Label4.setCaption(std::string("Send Me E-Mail:") + settings::AuthorMailPrimary);
    Label4.setCursor(forms::Cursor::HandPoint);
    Label4.onClick = [this] { Label4Click(); };

    Edit2.setBounds(336, 56, 65, 21);
    Edit2.readOnly = true;
    Edit2.setColor(forms::clSilver);
    Edit2.setHint("Здесь показывается сколько чисел вам осталось поставить .");
    Edit2.setTabOrder(2);

    Timer1.setInterval(80);
    Timer1.onTimer = [this] { Timer1Timer(); };

    ZPHint1.style = forms::HintSettings::Style::CutAngleRect;
    ZPHint1.color = forms::clBlack;
    ZPHint1.font = Font{"Arial", 13, false, false, false, forms::clWhite, Charset::Default};
    ZPHint1.frameColor = 0x80FFFF;
    ZPHint1.frameWidth = 1;
    ZPHint1.frameHeight = 1;
    ZPHint1.align = forms::Align::Left;
    ZPHint1.transparency = 25;
    ZPHint1.hintPause = 500;
    ZPHint1.hintHidePause = 1000;
    ZPHint1.hintShortPause = 25;
    app.setHintSettings(ZPHint1);

    Game1.setHint("Game Menu!");
    NewGame1.setShortcut(forms::key::F2).setDefault(true);
    NewGame1.onClick = [this] { NewGame1Click(); };
    N1.onClick = [this] { N1Click(); };
    N4.setChecked(true);
    N4.onClick = [this] { N4Click(); };
    N5.setChecked(true);
    N5.onClick = [this] { N5Click(); };
    Small1.setRadio(2).onClick = [this] { Small1Click(); };
    Medium1.setRadio(2).onClick = [this] { Medium1Click(); };
    Medium1.setChecked(true);
    Large1.setRadio(2).onClick = [this] { Large1Click(); };
    Left1.setRadio(2).onClick = [this] { Left1Click(); };
    Center1.setRadio(2).onClick = [this] { Center1Click(); };
    Center1.setChecked(true);
    SaveGame1.onClick = [this] { SaveGame1Click(); };
    LoadGame1.onClick = [this] { LoadGame1Click(); };
    UnInstall1.onClick = [this] { UnInstall1Click(); };
    SoundEffect1.onClick = [this] { SoundEffect1Click(); };
    Exit1.setShortcut(forms::key::F12).onClick = [this] { Exit1Click(); };
    Info1.setHint("Project Info!");
    N8.setShortcut(forms::key::F1);
    Exit2.onClick = [this] { Exit2Click(); };
    N8.onClick = [this] { N8Click(); };
    About1.onClick = [this] { About1Click(); };
    Version1.onClick = [this] { Version1Click(); };
    AboutVersion1.onClick = [this] { AboutVersion1Click(); };
    N9.onClick = [this] { N9Click(); };
    About2.onClick = [this] { About2Click(); };

    onCreate = [this] { FormCreate(); };
    onClose = [this](forms::CloseAction& action) { FormClose(action); };
}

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
    if (MarqueePos == kTickerLength)
        MarqueePos = 0;  // the last tick of a pass keeps its extra character
    else if (line.size() > kWindow)
        line.erase(0, 1);
    Label3.setCaption(line);
}

GeometryChoice TForm1::CheckedGeometry() const {
    return {Small1.checked(), Medium1.checked(), Large1.checked(), Left1.checked(), Center1.checked()};
}

void TForm1::DrawGrid(forms::Canvas& canvas) { velmora::DrawGrid(canvas, CheckedGeometry(), app()); }

void TForm1::PaintBox1Paint(forms::Canvas& canvas) {
    if (!GameActive) return;
    DrawGrid(canvas);
    DrawNumbers(canvas);
}

}  // namespace velmora
