// A form with every kind of widget and both menus, for looking at the back
// end on a real display: `qt_gallery [seconds]` (it ends by itself when given
// a number of seconds).
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTimer>

#include <cstdlib>
#include <fstream>

#include "avi_writer.h"

#include "backends/qt/qt_platform.h"
#include "forms/application.h"

using namespace velmora::forms;

namespace {

// An eight-frame clip of a red square going round on a black (transparent) ground.
std::string WriteSampleClip() {
    namespace kit = velmora::media::testkit;
    kit::ClipRecipe clip;
    clip.width = 24;
    clip.height = 16;
    // The rows below hold indexes into this palette: 0 for the ground and 1 for the square. Red is
    // in the high byte here, unlike in the form colours, where it is in the low one.
    clip.palette = {0x000000, 0xFF0000};
    for (int frame = 0; frame < 8; ++frame) {
        std::vector<kit::Bytes> rows(16, kit::Bytes(24, 0));
        // Frames 0 to 3 put the left edge at 0, 4, 8 and 12, and frames 4 to 7 at 12, 8, 4 and 0,
        // so the clip loops without a jump. The right edge gets no further than 12 + 8 = 20,
        // inside the 24 columns.
        const int x = frame < 4 ? frame * 4 : (7 - frame) * 4;
        for (int y = 4; y < 12; ++y)
            for (int dx = 0; dx < 8; ++dx) rows[std::size_t(y)][std::size_t(x + dx)] = 1;
        clip.frames.push_back(kit::PackRows(rows, false));
    }
    const kit::Bytes bytes = kit::WriteAvi(clip);
    const std::string path = "/tmp/velmora-gallery.avi";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed on.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

QByteArray SamplePicture() {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 0));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // Four lines each way at 0, 21, 42 and 63 make three cells by three. The last one, 3 * 21 =
    // 63, falls on the final pixel row and column of the 64.
    for (int i = 0; i <= 3; ++i) {
        painter.drawLine(i * 21, 0, i * 21, 63);
        painter.drawLine(0, i * 21, 63, i * 21);
    }
    // Ends the painting before the image is read for saving.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore holds the whole PNG once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Gallery : public Form {
public:
    explicit Gallery(Application& app) : Form(app, "Gallery") {
        setCaption("Gallery");
        setClientSize(418, 407);
        setBorderIcons(border_icon::SystemMenu | border_icon::Minimize);
        setColor(clSilver);
        buildMenus();
        buildWidgets();
    }

private:
    void buildMenus() {
        Menu& menu = createMainMenu("MainMenu1");
        MenuItem& game = menu.add("Game1", "Game");
        // The setters return the item, so they can be chained, and an onClick can be assigned at
        // the end of a chain.
        game.add("NewGame1", "&New Game").setShortcut(key::F2).setDefault(true);
        game.add("N11", "-");
        game.add("SaveGame1", "Save Game").setEnabled(false);
        MenuItem& options = game.add("Options1", "Option&s");
        MenuItem& errors = options.add("N3", "&Ошибки");
        errors.add("N4", "Выводить сообщения об промахах").setChecked(true);
        errors.add("N5", "Unchecked option");
        MenuItem& size = options.add("Size1", "&Size");
        // Small and Medium carry the same radio number, 2, which puts them in one group. Medium
        // starts as the checked one.
        size.add("Small1", "Small").setRadio(2);
        MenuItem& medium = size.add("Medium1", "Medium").setRadio(2);
        medium.setChecked(true);
        game.add("N12", "-");
        // The gallery is the main form, so closing it also ends app.run() in main().
        game.add("Exit1", "&Exit").setShortcut(key::F12).onClick = [this] { close(); };
        MenuItem& info = menu.add("Info1", "&Info");
        info.add("N8", "&Правила").setShortcut(key::F1);
        info.add("Version1", "Version");
        Menu& popup = createPopupMenu("PopupMenu1");
        popup.add("About1", "About &Правила");
        popup.add("N10", "-");
        popup.add("Exit2", "&Exit").onClick = [this] { close(); };
    }

    void buildWidgets() {
        auto& counterLabel = add<Label>("Label1");
        counterLabel.setBounds(128, 64, 49, 17);
        counterLabel.setAlignment(Align::Right);
        counterLabel.setCaption("&Число:");
        auto& board = add<PaintBox>("PaintBox1");
        board.setBounds(8, 96, 401, 305);
        board.onPaint = [](Canvas& canvas) {
            // Eleven lines each way, 20 pixels apart from 50 to 250, enclose ten by ten cells.
            for (int i = 0; i <= 10; ++i) {
                canvas.moveTo(50 + i * 20, 50);
                canvas.lineTo(50 + i * 20, 250);
                canvas.moveTo(50, 50 + i * 20);
                canvas.lineTo(250, 50 + i * 20);
            }
            for (int n = 1; n <= 100; ++n) {
                canvas.font.color = n == 100 ? clRed : clBlue;
                // Numbers run down the columns. For n = 12, col is 11 / 10 = 1 and row is 11 % 10
                // = 1, so the text starts at (72, 73). The 100 lands in the last cell, at (232,
                // 233), and is the red one.
                const int col = (n - 1) / 10, row = (n - 1) % 10;
                canvas.textOut(52 + col * 20, 53 + row * 20, std::to_string(n));
            }
        };
        auto& ticker = add<Label>("Label3");
        ticker.setBounds(32, 300, 361, 30);
        ticker.setAlignment(Align::Center);
        ticker.setFont(Font{"Comic Sans MS", 21, true, false, false, clBlue, Charset::Russian});
        ticker.setCaption("elcome to my game! Click 'Start Game!' Button or F2!     W");
        ticker.setHint("Welcome!!!!!!!");
        auto& win = add<Label>("YouWin");
        win.setBounds(270, 140, 140, 113);
        win.setFont(Font{"Comic Sans MS", 87, true, false, false, clRed, Charset::Russian});
        win.setCaption("Win");
        // The picture below is given a raw pointer and a size, so the bytes are kept in a member
        // that outlives this method and is not changed afterwards.
        picture_ = SamplePicture();
        auto& image = add<Image>("Image1");
        image.setBounds(300, 330, 10, 10);
        image.setAutoSize(true);
        image.setPicture(Picture{Picture::Format::Png, reinterpret_cast<const unsigned char*>(picture_.constData()),
                                 std::size_t(picture_.size())});
        image.setHint("Made in Russia!!!!!!!!!!");
        auto& bevel = add<Bevel>("Bevel1");
        bevel.setBounds(8, 88, 401, 9);
        auto& start = add<Button>("StartGam");
        start.setBounds(8, 56, 113, 25);
        start.setCaption("Start Game");
        start.setFont(Font{"MS Sans Serif", 11, true});
        start.setGlyph(Button::Glyph::Ok);
        start.setDefault(true);
        start.setTabOrder(0);
        start.setHint("Click me! ");
        auto& edit = add<Edit>("Edit1");
        edit.setBounds(184, 56, 65, 21);
        edit.setReadOnly(true);
        edit.setColor(clSilver);
        edit.setText("17");
        edit.setHint("Здесь показывается сколько чисел вы уже поставили.");
        auto& panel = add<Panel>("Panel1");
        panel.setBounds(0, 0, 417, 49);
        panel.setColor(0xBCBABA);
        panel.setFont(Font{"Times New Roman", 13, false, false, true, clBlue});
        panel.setHint("Send Me E-Mail!!!");
        // The second argument makes the panel the parent, so the label's bounds count from the
        // panel's corner.
        auto& mail = add<Label>("Label4", &panel);
        mail.setBounds(80, 16, 281, 15);
        mail.setAlignment(Align::Center);
        mail.setCursor(Cursor::HandPoint);
        mail.setCaption("Send Me E-Mail:author@example.org");
        auto& group = add<GroupBox>("GroupBox1");
        group.setBounds(256, 56, 150, 36);
        group.setCaption("Прочее:");
        auto& inGroup = add<Label>("Label9", &group);
        inGroup.setBounds(8, 16, 130, 15);
        inGroup.setCaption("Inside && the box");
        auto& clip = add<Animate>("Animate1");
        clip.setBounds(330, 250, 80, 41);
        clip.setColor(clSilver);
        clip.setCursor(Cursor::HandPoint);
        clip.setHint("Cool");
        auto& blink = add<Timer>("Timer1");
        blink.setInterval(500);
        // The captured reference names the label itself, not the local variable, so it holds after
        // this method returns. The font is copied, changed and set as a whole: the first tick
        // turns any colour but red into red, the next one turns it black, and a full blink takes
        // two ticks, or one second.
        blink.onTimer = [&counterLabel] {
            Font font = counterLabel.font();
            font.color = font.color == clRed ? clBlack : clRed;
            counterLabel.setFont(font);
        };
        // The clip file is written only when this event fires. Its name has to be set before the
        // clip is made active, or there would be nothing to play.
        onCreate = [this, &clip, &blink] {
            blink.setActive(true);
            clip.setFileName(WriteSampleClip());
            clip.setActive(true);
        };
    }

    QByteArray picture_;
};

// A dialog at a fixed place with no title-bar buttons, always on top.
class FixedDialog : public Form {
public:
    explicit FixedDialog(Application& app) : Form(app, "FixedDialog") {
        setCaption("About Rules");
        setClientSize(272, 120);
        setScreenPosition(640, 100);
        setBorderIcons(0);
        setStayOnTop(true);
        setColor(clBtnFace);
        auto& group = add<GroupBox>("GroupBox1");
        group.setBounds(8, 8, 257, 57);
        group.setCaption("Rules:");
        auto& rule = add<Label>("Label1", &group);
        rule.setBounds(8, 16, 241, 33);
        rule.setWordWrap(true);
        rule.setCaption("† Ну и для совсем убогих: за пределы поля ходить нельзя!");
        auto& ok = add<Button>("BitBtn1");
        ok.setBounds(48, 80, 153, 25);
        ok.setCaption("OK");
        ok.setGlyph(Button::Glyph::Ok);
        ok.setDefault(true);
        ok.modalResult = answer::Ok;
        // Any height but 145 becomes 145, and 145 becomes 175, so repeated clicks switch between
        // the two. This tries out resizing a visible window from its own handler.
        ok.onClick = [this] { setOuterHeight(outerHeight() == 145 ? 175 : 145); };
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Qt needs its application object before any widget exists. The platform comes before the
    // Application that uses it, and as locals go in reverse order, it also outlives it.
    QApplication qapp(argc, argv);
    velmora::qt::QtPlatform platform;
    Application app(platform);
    app.setTitle("Gallery");
    HintSettings hints;
    // A percentage that shines through: 25 leaves the hint window at 0.75 opacity. The pause below
    // is in milliseconds.
    hints.transparency = 25;
    hints.hintHidePause = 1000;
    app.setHintSettings(hints);
    Gallery* gallery = nullptr;
    app.createForm(gallery);
    FixedDialog* dialog = nullptr;
    app.createForm(dialog);
    // Only the dialog is shown by hand, as run() shows the main form itself.
    dialog->show();
    // The timer is set before run() blocks and fires inside its loop. atoi() gives 0 for text that
    // is no number, and the program then ends as soon as the loop starts.
    if (argc > 1) QTimer::singleShot(std::atoi(argv[1]) * 1000, [&] { app.quit(); });
    app.run();
    return 0;
}
