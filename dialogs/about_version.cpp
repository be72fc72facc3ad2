/*
 * Builds a window of fixed information lines and clickable addresses, all laid out in the
 * constructor. Each link label shows a constant from the settings, and its click handler passes
 * the same constant to the launcher service, so the text shown and the target opened stay in step.
 * The launcher is reached through a stored reference, so the services object must outlive the
 * dialog.
 */
#include "dialogs/about_version.h"

#include <string>

#include "config/settings.h"
#include "config/version.h"
#include "dialogs/dialog_parts.h"

namespace velmora {

TAboutVer* AboutVer = nullptr;

namespace {

void PlaceLine(forms::Label& label, int top, const std::string& text) {
    label.setBounds(16, top, 201, 17);
    label.setCaption(text);
}

}  // namespace

TAboutVer::TAboutVer(forms::Application& app, services::Services& services)
    : Form(app, "AboutVer"), services_(services) {
    setCaption("About Version");
    setScreenPosition(259, 109);
    setClientSize(272, 339);
    setBorderIcons(0);
    setStayOnTop(true);
    setColor(forms::clBtnFace);
    // The form's font is copied and set back with only the colour changed, so face and size stay
    // as they were.
    forms::Font windowText = font();
    windowText.color = forms::clWindowText;
    setFont(windowText);

    GroupBox1.setBounds(8, 8, 241, 121);
    GroupBox1.setCaption("Version:");
    GroupBox1.setTabOrder(0);
    // The std::string wrapper is needed because two C strings cannot be joined with +. The lines
    // appear in the order of their tops, not of their label numbers: the game at 24, then version,
    // maker and author at 40, 56 and 72.
    PlaceLine(Label1, 40, std::string("Version:                 ") + settings::ProgramVersion);
    PlaceLine(Label2, 56, settings::MakerLine);
    PlaceLine(Label3, 24, "Game:                   Velmora");
    PlaceLine(Label4, 72, settings::AuthorLine);

    GroupBox2.setBounds(8, 136, 257, 137);
    GroupBox2.setCaption("Прочее:");
    GroupBox2.setTabOrder(1);
    Label6.setBounds(8, 16, 233, 13);
    Label6.setCaption("Малявы присылать по E-Mail:");
    Label7.setBounds(16, 32, 233, 13);
    Label7.setAlignment(forms::Align::Center);
    dialogs::MakeLinkLabel(Label7, settings::AuthorMailPrimary);
    Label7.onClick = [this] { Label7Click(); };
    Label8.setBounds(16, 48, 233, 13);
    Label8.setAlignment(forms::Align::Center);
    dialogs::MakeLinkLabel(Label8, settings::AuthorMailSecondary);
    Label8.onClick = [this] { Label8Click(); };

    GroupBox3.setBounds(8, 280, 257, 57);
    GroupBox3.setCaption("Желаю успеха!!!");
    // Tab order counts within each parent: this box is third among the form's boxes, while its
    // button is first inside the box.
    GroupBox3.setTabOrder(2);
    BitBtn1.setBounds(48, 24, 153, 25);
    dialogs::MakeOkButton(BitBtn1);
    BitBtn1.setTabOrder(0);
    BitBtn1.onClick = [this] { BitBtn1Click(); };

    // Drawn after the mail links, so the icon covers their left ends.
    Image1.setBounds(8, 32, 32, 32);
    Image1.setAutoSize(true);
    Image1.setPicture(dialogs::IconPicture(assets::dialogIcon()));
    Image1.setAccessibleName(dialogs::InUserLanguage(*this, {"Knight", "Конь"}));
    Label9.setBounds(8, 72, 137, 17);
    Label9.setAlignment(forms::Align::Center);
    Label9.setCaption("Страницы моих friends:");
    // Starting at 48 keeps this link clear of the icon beside it, which spans 8 to 40.
    Label10.setBounds(48, 104, 201, 13);
    Label10.setAlignment(forms::Align::Center);
    dialogs::MakeLinkLabel(Label10, settings::FriendPageAddress);
    Label10.onClick = [this] { Label10Click(); };
    Image2.setBounds(8, 96, 32, 32);
    Image2.setAutoSize(true);
    Image2.setPicture(dialogs::IconPicture(assets::trueColorIcon()));
    Image2.setAccessibleName(dialogs::InUserLanguage(*this, {"Globe", "Глобус"}));
}

// The settings hold bare addresses, as the label shows them, so the mailto scheme is added here to
// make the system start a mail program.
void TAboutVer::Label7Click() { services_.launcher.open(std::string("mailto:") + settings::AuthorMailPrimary); }

void TAboutVer::Label8Click() { services_.launcher.open(std::string("mailto:") + settings::AuthorMailSecondary); }

void TAboutVer::BitBtn1Click() { close(); }

// The page address already carries its own scheme and is passed on unchanged.
void TAboutVer::Label10Click() { services_.launcher.open(settings::FriendPageAddress); }

}  // namespace velmora
