// The main window's layout: the properties and handlers of every widget and
// menu item, set once by the constructor.
#include "mainwindow/form1.h"

#include "assets/embedded.h"
#include "config/settings.h"

namespace velmora {

// Null until createForm in CreateProgram sets it, and again after ResetProgramState, which clears
// the pointer without deleting the window.
TForm1* Form1 = nullptr;

namespace {

using forms::Charset;
using forms::Font;

// Shared by YouWin and YouLose, so that both endings look alike.
const Font kBigRedFont{"Comic Sans MS", 87, true, false, false, forms::clRed, Charset::Russian};
const Font kTickerFont{"Comic Sans MS", 21, true, false, false, forms::clBlue, Charset::Russian};
const Font kButtonFont{"MS Sans Serif", 11, true, false, false, forms::clBlack, Charset::Default};
const Font kPanelFont{"Times New Roman", 13, false, false, true, forms::clBlue, Charset::Default};
constexpr forms::Color kPanelColor = 0xBCBABA;

// Passes on the blob's pointer and size as they are. The format is the caller's word for what the
// bytes hold; nothing here checks that the two agree.
forms::Picture Embedded(assets::Blob blob, forms::Picture::Format format) { return {format, blob.data, blob.size}; }

}  // namespace

// The widgets already exist when the body runs, each created where the class declares it; the
// steps below set their properties. MediaPlayer1 is declared before services_, so it is
// initialised first and has to take the parameter, not the member. boardWords_ is a reference, so
// the words it is bound to must outlive the window; it is bound before SetUpBoard and SetUpWelcome
// read it.
TForm1::TForm1(forms::Application& app, services::Services& services)
    : Form(app, "Form1"),
      MediaPlayer1(services.sound, services.files),
      services_(services),
      boardWords_(BoardWordsFor(app.platform().userLanguage())) {
    SetUpWindow();
    SetUpCounters();
    SetUpBoard();
    SetUpWelcome();
    SetUpStartButton();
    SetUpMailPanel();
    SetUpHints();
    SetUpGameMenu();
    SetUpInfoMenus();
    // Installed here but run later: createForm calls it once Form1 is set, so FormCreate may use
    // the global.
    onCreate = [this] { FormCreate(); };
    // The action goes by reference, because FormClose answers through it whether the window may
    // close.
    onClose = [this](forms::CloseAction& action) { FormClose(action); };
}

void TForm1::SetUpWindow() {
    setCaption("Velmora");
    // Leaves a margin round the board: PaintBox1 ends at x = 8 + 401 = 409 of 418 and at y = 96 +
    // 305 = 401 of 407.
    setClientSize(418, 407);
    setCentred();
    // Maximise is left out of the icons; the steps below place the widgets at fixed pixel
    // positions.
    setBorderIcons(forms::border_icon::SystemMenu | forms::border_icon::Minimize);
    setColor(forms::clSilver);
    setIcon(Embedded(assets::programIcon(), forms::Picture::Format::Ico));
}

// The two counters beside the start button, each named by its label.
void TForm1::SetUpCounters() {
    // Each label ends 7 pixels before its counter: 128 + 49 = 177 against 184 here, 264 + 65 = 329
    // against 336 for the second pair.
    Label1.setBounds(128, 64, 49, 17);
    Label1.setAlignment(forms::Align::Right);
    Label1.setCaption("&Число:");
    Label1.setLabelFor(&Edit1);

    Edit1.setBounds(184, 56, 65, 21);
    // The player cannot type here: UpdateCounters writes both boxes from PlacedCount.
    Edit1.setReadOnly(true);
    Edit1.setColor(forms::clSilver);
    Edit1.setHint("Здесь показывается сколько чисел вы уже поставили.");
    Edit1.setTabOrder(1);

    Label2.setBounds(264, 64, 65, 17);
    Label2.setAlignment(forms::Align::Right);
    Label2.setCaption("&Осталось:");
    Label2.setLabelFor(&Edit2);

    Edit2.setBounds(336, 56, 65, 21);
    Edit2.setReadOnly(true);
    Edit2.setColor(forms::clSilver);
    Edit2.setHint("Здесь показывается сколько чисел вам осталось поставить .");
    Edit2.setTabOrder(2);
}

void TForm1::SetUpBoard() {
    PaintBox1.setBounds(8, 96, 401, 305);
    // Played from the keyboard too: a tab stop after the three controls.
    PaintBox1.setFocusable(true);
    PaintBox1.setTabOrder(3);
    PaintBox1.setAccessibleName(boardWords_.board);
    // The paint box is given a pointer to a member of this form. boardCells_ is declared before
    // PaintBox1 and so is destroyed after it, which keeps the pointer valid for the widget's whole
    // life; keep that order.
    PaintBox1.setCellGrid(&boardCells_);
    // The key goes by reference because the handler sets it to 0 to mark an arrow key or Space as
    // used.
    PaintBox1.onKeyDown = [this](int& key, forms::ShiftState shift) { PaintBox1KeyDown(key, shift); };
    PaintBox1.onPaint = [this](forms::Canvas& canvas) { PaintBox1Paint(canvas); };
    PaintBox1.onMouseUp = [this](forms::MouseButton b, forms::ShiftState s, int x, int y) {
        PaintBox1MouseUp(b, s, x, y);
    };
    // A press does nothing: a move is made on the release.

    Bevel1.setBounds(8, 88, 401, 9);
}

// The start look (the ticker and the picture) and the two endings.
void TForm1::SetUpWelcome() {
    // Both ending labels lie over the board's area and are declared after PaintBox1, which puts
    // them in front of it. ShowGameControls has to hide them before a game can be seen.
    YouWin.setBounds(24, 152, 369, 113);
    YouWin.setCaption("You Win");
    YouWin.setFont(kBigRedFont);
    YouWin.setColor(forms::clSilver);
    // The focus goes to the start button when a game ends: it tells the outcome.
    YouWin.setDescribes(&StartGam);

    YouLose.setBounds(32, 240, 369, 113);
    YouLose.setCaption("You Lose");
    YouLose.setFont(kBigRedFont);
    YouLose.setColor(forms::clSilver);
    YouLose.setDescribes(&StartGam);

    Label3.setBounds(32, 136, 361, 30);
    Label3.setAlignment(forms::Align::Center);
    Label3.setCaption("Welcome to my game!");
    Label3.setFont(kTickerFont);
    Label3.setHint("Welcome!!!!!!!");

    Image1.setBounds(120, 192, 180, 180);
    Image1.setAutoSize(true);
    Image1.setPicture(Embedded(assets::boardPicture(), forms::Picture::Format::Bmp));
    Image1.setHint("Made in Russia!!!!!!!!!!");
    Image1.setAccessibleName(boardWords_.startPicture);

    // In milliseconds. At one character a tick, the 58 characters of WelcomeTickerText take 58 *
    // 80 = 4640 ms, about 4.6 seconds, to pass.
    Timer1.setInterval(80);
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TForm1::SetUpStartButton() {
    StartGam.setBounds(8, 56, 113, 25);
    StartGam.setCaption("Start Game");
    StartGam.setGlyph(forms::Button::Glyph::Ok);
    StartGam.setFont(kButtonFont);
    StartGam.setDefault(true);
    StartGam.setHint("Click me! ");
    StartGam.setTabOrder(0);
    StartGam.onClick = [this] { StartGamClick(); };
}

void TForm1::SetUpMailPanel() {
    Panel1.setBounds(0, 0, 417, 49);
    Panel1.setColor(kPanelColor);
    Panel1.setFont(kPanelFont);
    Panel1.setHint("Send Me E-Mail!!!");

    // Label4 is a child of Panel1, so these bounds count from the panel's corner. They match
    // window coordinates just because the panel sits at (0, 0).
    Label4.setBounds(80, 16, 281, 15);
    Label4.setAlignment(forms::Align::Center);
    Label4.setCaption(std::string("Send Me E-Mail:") + settings::AuthorMailPrimary);
    Label4.setCursor(forms::Cursor::HandPoint);
    Label4.onClick = [this] { Label4Click(); };
}

void TForm1::SetUpHints() {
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
    // Comes last, so that the application is handed the settings with the fields above already
    // filled in.
    app().setHintSettings(ZPHint1);
}

void TForm1::SetUpGameMenu() {
    Game1.setHint("Game Menu!");
    // The ticker text also tells the player about F2, so a change of key has to be made in both
    // places.
    NewGame1.setShortcut(forms::key::F2).setDefault(true);
    NewGame1.onClick = [this] { NewGame1Click(); };
    SaveGame1.onClick = [this] { SaveGame1Click(); };
    LoadGame1.onClick = [this] { LoadGame1Click(); };
    N1.onClick = [this] { N1Click(); };
    // N4 allows the box for a release outside the field, N5 the one for a refused move; both start
    // on. N4Click and N5Click flip the mark themselves, so an item that also flipped on its own
    // would end up unchanged.
    N4.setCheckable().setChecked(true);
    N4.onClick = [this] { N4Click(); };
    N5.setCheckable().setChecked(true);
    N5.onClick = [this] { N5Click(); };
    // The size items and the position items both use group 2. This relies on a group reaching no
    // further than its own submenu: checking Center1 below must leave Medium1 checked.
    Small1.setRadio(2).onClick = [this] { Small1Click(); };
    Medium1.setRadio(2).onClick = [this] { Medium1Click(); };
    Medium1.setChecked(true);
    Large1.setRadio(2).onClick = [this] { Large1Click(); };
    Left1.setRadio(2).onClick = [this] { Left1Click(); };
    Center1.setRadio(2).onClick = [this] { Center1Click(); };
    Center1.setChecked(true);
    // An effect is played when this item is both checked and enabled. RegisterFileType enables it
    // if both sound files exist, and PlaySoundEffect clears both states when the player fails to
    // open a file.
    SoundEffect1.setCheckable().onClick = [this] { SoundEffect1Click(); };
    UnInstall1.onClick = [this] { UnInstall1Click(); };
    Exit1.setShortcut(forms::key::F12).onClick = [this] { Exit1Click(); };
}

// The Info menu and the context menu, which open the same dialogs.
void TForm1::SetUpInfoMenus() {
    Info1.setHint("Project Info!");
    N8.setShortcut(forms::key::F1);
    N8.onClick = [this] { N8Click(); };
    N9.onClick = [this] { N9Click(); };
    Version1.onClick = [this] { Version1Click(); };
    About1.onClick = [this] { About1Click(); };
    AboutVersion1.onClick = [this] { AboutVersion1Click(); };
    About2.onClick = [this] { About2Click(); };
    Exit2.onClick = [this] { Exit2Click(); };
}

}  // namespace velmora
