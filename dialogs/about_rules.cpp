/*
 * Builds a fixed-size window of rule texts and closes it from its one button. All the work is in
 * the constructor, which places the labels by hand; nothing changes afterwards.
 */
#include "dialogs/about_rules.h"

#include "dialogs/dialog_parts.h"

namespace velmora {

TAboutRul* AboutRul = nullptr;

namespace {

// A rule line under its dagger; rules two lines high wrap their words.
void PlaceRule(forms::Label& label, int top, int height, const char* text) {
    // One-line rules are 17 pixels high and two-line rules 33, so 17 is the limit above which
    // wrapping is turned on.
    label.setBounds(40, top, 201, height);
    label.setWordWrap(height > 17);
    label.setCaption(text);
}

}  // namespace

TAboutRul::TAboutRul(forms::Application& app) : Form(app, "AboutRul") {
    setCaption("About Rules");
    setScreenPosition(301, 127);
    setClientSize(272, 287);
    // Without border icons the title bar offers no close box, which leaves the OK button as the
    // visible way out.
    setBorderIcons(0);
    setStayOnTop(true);
    setColor(forms::clSilver);

    // The OK button's box comes first in the tab order, so OK has the focus.
    GroupBox3.setBounds(8, 224, 257, 57);
    GroupBox3.setCaption("Желаю успеха!!!");
    GroupBox3.setTabOrder(0);
    BitBtn1.setBounds(48, 24, 153, 25);
    dialogs::MakeOkButton(BitBtn1);
    BitBtn1.setTabOrder(0);
    BitBtn1.onClick = [this] { BitBtn1Click(); };

    GroupBox1.setBounds(8, 8, 257, 201);
    GroupBox1.setCaption("Rules:");
    GroupBox1.setTabOrder(1);

    Label1.setBounds(8, 16, 241, 17);
    Label1.setCaption("Цель игры - набрать 100 очков.");
    Label2.setBounds(24, 32, 225, 17);
    Label2.setAlignment(forms::Align::Center);
    Label2.setCaption("Ходить можно:");
    // Tops advance 16 pixels per text line: a two-line rule at 64 puts the next one at 96. Adding
    // a line means shifting every rule below it.
    PlaceRule(Label3, 48, 17, "† Только конём, тоесть буквой \"Г\".");
    PlaceRule(Label4, 64, 33, "† Вы проигрываете когда не будет больше    вариантов.");
    PlaceRule(Label5, 96, 33, "† Нельзя ставить цифру там где уже стоит цифра.");
    PlaceRule(Label6, 128, 33, "† Ну и для совсем убогих: за пределы поля ходить нельзя!");
    PlaceRule(Label7, 160, 17, "†     Вперёд!!!! ====>>>");
}

void TAboutRul::BitBtn1Click() { close(); }

}  // namespace velmora
