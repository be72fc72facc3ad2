/*
 * Builds a dialog whose timer flips it between two looks and whose hidden gallery lies below the
 * visible client area. The timer's phase, kept in the global BlinkPhase, also gates the keyboard
 * chord: both key handlers act only while it is 1. Key down arms the chord, and key up then either
 * closes the gallery or asks before opening it. Chord, OK button and form close all end in
 * SetSecretGallery, which works through the global Aboutme, so that pointer must be set before any
 * of them can run.
 */
#include "dialogs/about_me.h"

#include "config/settings.h"
#include "dialogs/dialog_parts.h"

namespace velmora {

TAboutme* Aboutme = nullptr;
std::uint8_t BlinkPhase = 0;
bool ChordArmed = false;
bool GalleryOpen = false;

namespace {

using forms::ShiftState;
namespace shift = forms::shift;

constexpr int kBlinkStep = 20;
// Opening adds this to the current height, while closing sets the fixed height below. The client
// area grows from 116 to 346 pixels, just past the gallery buttons, which end at 320 + 25 = 345.
constexpr int kGalleryGrowth = 230;
constexpr int kClosedOuterHeight = 145;
constexpr char kClipName[] = "Cool.avi";

const forms::Font kNameFont{"MS Sans Serif", 13, true, false, false, forms::clBlack, forms::Charset::Default};
const forms::Font kBigButtonFont{"MS Sans Serif", 32, true, false, false, forms::clBlack, forms::Charset::Default};

// Only Shift, Ctrl and Alt count, and the whole set must match.
bool ModifiersAre(ShiftState state, ShiftState wanted) {
    // Other bits in the state, such as a held mouse button, are masked off first. Shift+Ctrl+Alt
    // does not match Shift+Ctrl, because the comparison is for equality and not for containment.
    return (state & (shift::Shift | shift::Ctrl | shift::Alt)) == wanted;
}

// What the pictures show, for assistive technology.
constexpr dialogs::ReaderName kGalleryNames[] = {
    {"A knight's tour traced among the stars", "Обход конём, начерченный среди звёзд"},
    {"A chessboard at sunset with three pawns", "Шахматная доска на закате с тремя пешками"},
    {"Ribbons of colour at night", "Цветные ленты в ночи"},
};
constexpr dialogs::ReaderName kKnight{"Knight", "Конь"};
constexpr dialogs::ReaderName kStar{"Star", "Звезда"};
constexpr dialogs::ReaderName kHoppingLetters{"Hopping letters", "Прыгающие буквы"};

// The gallery pictures share one rectangle, so visibility alone decides which one is seen. Each
// starts hidden, and SetSecretGallery and ShowNeighbourPicture keep at most one visible.
void PlaceGalleryPicture(forms::Image& image, int index) {
    image.setBounds(32, 120, 217, 193);
    image.setAccessibleName(dialogs::InUserLanguage(image.form(), kGalleryNames[index]));
    image.setStretch(true);
    image.setPicture(dialogs::JpegPicture(assets::galleryPicture(index)));
    image.setVisible(false);
}

void PlaceIcon(forms::Image& image, int left) {
    image.setBounds(left, 32, 32, 32);
    image.setAutoSize(true);
    image.setPicture(dialogs::IconPicture(assets::dialogIcon()));
    image.setAccessibleName(dialogs::InUserLanguage(image.form(), kKnight));
}

void PlaceGalleryButton(forms::Button& button, int left, const char* caption) {
    button.setBounds(left, 320, 97, 25);
    button.setCaption(caption);
    // The buttons are never hidden, only out of view while the gallery is closed, so Tab must not
    // carry the focus to them.
    button.setTabStop(false);
}

}  // namespace

TAboutme::TAboutme(forms::Application& app, services::Services& services) : Form(app, "Aboutme"), services_(services) {
    setCaption("About Me");
    setScreenPosition(286, 123);
    setClientSize(274, 116);
    setBorderIcons(0);
    setStayOnTop(true);
    // The focus normally sits on a button, so the form has to see the keys first for the chord
    // handlers to work.
    keyPreview = true;
    setColor(forms::clBtnFace);

    Myimg.setBounds(0, 0, 33, 33);
    Myimg.setPicture(dialogs::IconPicture(assets::cornerIcon()));
    Myimg.setAccessibleName(dialogs::InUserLanguage(*this, kStar));
    Myimg1.setBounds(240, 0, 33, 33);
    Myimg1.setPicture(dialogs::IconPicture(assets::cornerIcon()));
    Myimg1.setAccessibleName(dialogs::InUserLanguage(*this, kStar));

    Label1.setBounds(64, 8, 121, 17);
    Label1.setAlignment(forms::Align::Center);
    Label1.setColor(forms::clSilver);
    // This is the look of phase 0; the second branch of Timer1Timer restores its bold and black by
    // hand, so a change here must be made there too.
    Label1.setFont(kNameFont);
    Label1.setCaption(settings::AuthorName);

    PlaceGalleryPicture(Image1, 0);
    PlaceGalleryPicture(Image2, 1);
    PlaceGalleryPicture(Image3, 2);
    PlaceIcon(Image4, 24);
    PlaceIcon(Image5, 224);

    Button1.setBounds(32, 72, 217, 41);
    Button1.setCaption("Cool Game");
    Button1.setFont(kBigButtonFont);
    Button1.setTabOrder(0);
    Button1.onClick = [this] { Button1Click(); };

    Animate1.setBounds(64, 32, 153, 41);
    Animate1.setCursor(forms::Cursor::HandPoint);
    Animate1.setHint("Cool");
    Animate1.setAccessibleName(dialogs::InUserLanguage(*this, kHoppingLetters));
    Animate1.setColor(forms::clSilver);

    // Below the visible client area while the gallery is closed.
    PlaceGalleryButton(Button2, 32, "<<&Preview");
    Button2.onClick = [this] { Button2Click(); };
    PlaceGalleryButton(Button3, 152, "&Next>>");
    Button3.onClick = [this] { Button3Click(); };

    Timer1.setInterval(500);
    Timer1.onTimer = [this] { Timer1Timer(); };

    onCreate = [this] { FormCreate(); };
    onClose = [this](forms::CloseAction& action) { FormClose(action); };
    onKeyDown = [this](int key, ShiftState state) { FormKeyDown(key, state); };
    onKeyUp = [this](int key, ShiftState state) { FormKeyUp(key, state); };
}

void TAboutme::FormCreate() {
    Timer1.setActive(true);
    // Phase 0 must agree with the positions set in the constructor, since the timer moves the
    // corner images relative to where they stand.
    BlinkPhase = 0;
    GalleryOpen = false;
    // A missing clip is no error: the control then stays without a file and the rest of the dialog
    // works as usual.
    if (auto clip = services_.files.findFile(services_.dataFile(kClipName))) {
        Animate1.setFileName(*clip);
        Animate1.setActive(true);
    }
}

// Each tick applies the look opposite to the current phase and then flips the phase. The left
// image goes from 0 to 20 and the right one from 240 to 220, and the next tick takes both back.
// Editing a copy of the label's font keeps its face and size.
void TAboutme::Timer1Timer() {
    forms::Font name = Label1.font();
    if (BlinkPhase == 0) {
        Myimg.setLeft(Myimg.left() + kBlinkStep);
        Myimg1.setLeft(Myimg1.left() - kBlinkStep);
        name.bold = false;
        name.color = forms::clRed;
    } else {
        Myimg.setLeft(Myimg.left() - kBlinkStep);
        Myimg1.setLeft(Myimg1.left() + kBlinkStep);
        name.bold = true;
        name.color = forms::clBlack;
    }
    Label1.setFont(name);
    BlinkPhase = BlinkPhase == 0 ? 1 : 0;
}

void TAboutme::FormKeyDown(int key, ShiftState state) {
    if (ModifiersAre(state, shift::Shift | shift::Ctrl) && key == GalleryChordKey && BlinkPhase == 1) ChordArmed = true;
}

void TAboutme::FormKeyUp(int key, ShiftState state) {
    // Ctrl has to be let go before the letter: press Shift+Ctrl+V, release Ctrl, then release V
    // with Shift still down. With 500 ms per phase, a release that comes after the name has turned
    // black again does nothing.
    if (!ModifiersAre(state, shift::Shift) || key != GalleryChordKey || BlinkPhase != 1 || !ChordArmed) return;
    // An open gallery closes without a question. This branch also keeps SetSecretGallery(true)
    // from running twice in a row, which would add the growth twice.
    if (GalleryOpen) {
        SetSecretGallery(false);
        return;
    }
    if (app().confirm(SecretGalleryQuestion, "Confirm") == forms::answer::Yes) SetSecretGallery(true);
}

void TAboutme::Button1Click() {
    SetSecretGallery(false);
    close();
}

void TAboutme::Button2Click() { ShowNeighbourPicture(-1); }

void TAboutme::Button3Click() { ShowNeighbourPicture(+1); }

void TAboutme::ShowNeighbourPicture(int step) {
    forms::Image* pictures[] = {&Image1, &Image2, &Image3};
    constexpr int count = 3;
    for (int i = 0; i < count; ++i) {
        if (!pictures[i]->visible()) continue;
        pictures[i]->setVisible(false);
        // Adding count keeps the index from going negative, as % would otherwise allow: from the
        // first picture with step -1, (0 - 1 + 3) % 3 = 2, the last one.
        pictures[(i + step + count) % count]->setVisible(true);
        // Without this return the loop would reach the picture just shown when stepping forward,
        // and move on again.
        return;
    }
}

void TAboutme::FormClose(forms::CloseAction&) { SetSecretGallery(false); }

void SetSecretGallery(bool open) {
    TAboutme& dialog = *Aboutme;
    if (open) {
        dialog.setOuterHeight(dialog.outerHeight() + kGalleryGrowth);
        GalleryOpen = true;
        dialog.Image1.setVisible(true);
        dialog.Image2.setVisible(false);
        dialog.Image3.setVisible(false);
    } else {
        // A fixed height makes closing repeatable, so Button1Click and FormClose may both call
        // this, even when the gallery was never opened.
        dialog.setOuterHeight(kClosedOuterHeight);
        dialog.Image1.setVisible(false);
        dialog.Image2.setVisible(false);
        dialog.Image3.setVisible(false);
        GalleryOpen = false;
    }
}

}  // namespace velmora
