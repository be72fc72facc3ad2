// The about-the-author dialog: the author's name blinking between two looks,
// two corner decorations stepping toward each other and back, an animation
// clip from the Data folder, and a hidden picture gallery opened by a key
// chord and a question.
#pragma once

#include <cstdint>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"
#include "services/services.h"

namespace velmora {

// The letter of the gallery chord: pressed with exactly Shift and Ctrl,
// released with Shift alone, both while the name is red.
inline constexpr int GalleryChordKey = 'V';

inline constexpr char SecretGalleryQuestion[] = "Ohhh! You Get Secret\rYou Want look Secret Picture?";

// Every member is defined in about_me.cpp.
class TAboutme : public forms::Form {
public:
    TAboutme(forms::Application& app, services::Services& services);

    // --- widgets, back to front: each is created where it is declared ---
    VELMORA_WIDGET(Image, Myimg);
    VELMORA_WIDGET(Image, Myimg1);
    VELMORA_WIDGET(Label, Label1);
    VELMORA_WIDGET(Image, Image1);
    VELMORA_WIDGET(Image, Image2);
    VELMORA_WIDGET(Image, Image3);
    VELMORA_WIDGET(Image, Image4);
    VELMORA_WIDGET(Image, Image5);
    VELMORA_WIDGET(Button, Button1);
    VELMORA_WIDGET(Animate, Animate1);
    VELMORA_WIDGET(Button, Button2);
    VELMORA_WIDGET(Button, Button3);
    VELMORA_WIDGET(Timer, Timer1);

    void Button1Click();
    // Starts the blink timer and the clip Cool.avi of the data folder when it exists;
    // a clip the animation control cannot open throws "Cannot open AVI".
    void FormCreate();
    void Timer1Timer();
    void FormKeyDown(int key, forms::ShiftState shift);
    void FormKeyUp(int key, forms::ShiftState shift);
    void Button2Click();
    void Button3Click();
    void FormClose(forms::CloseAction& action);

private:
    // Hides the first visible gallery picture and shows its neighbour,
    // `step` places on, wrapping around; nothing when none is visible.
    void ShowNeighbourPicture(int step);

    services::Services& services_;
};

// Created hidden at start-up; lives until the program ends.
extern TAboutme* Aboutme;

// 0 in the designed look, 1 while the decorations stand inward and the name is red.
extern std::uint8_t BlinkPhase;
// The first half of the chord has been seen; stays set for the rest of the run.
extern bool ChordArmed;
extern bool GalleryOpen;

// Opens the gallery below the buttons (the window grows by 230 pixels, the
// first picture shows) or closes it (the window's outer height becomes 145,
// every picture hides). The top-left corner stays where it is.
void SetSecretGallery(bool open);

}  // namespace velmora
