// The version dialog: the game's name and version, the maker and author, and
// links to the author's mail addresses and a friend's web page.
#pragma once

#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"
#include "services/services.h"

namespace velmora {

// Every member is defined in about_version.cpp.
class TAboutVer : public forms::Form {
public:
    TAboutVer(forms::Application& app, services::Services& services);

    // --- widgets, back to front: each is created where it is declared ---
    VELMORA_WIDGET(GroupBox, GroupBox1);
    VELMORA_WIDGET(Label, Label1, &GroupBox1);
    VELMORA_WIDGET(Label, Label2, &GroupBox1);
    VELMORA_WIDGET(Label, Label3, &GroupBox1);
    VELMORA_WIDGET(Label, Label4, &GroupBox1);
    VELMORA_WIDGET(GroupBox, GroupBox2);
    VELMORA_WIDGET(Label, Label6, &GroupBox2);
    VELMORA_WIDGET(Label, Label7, &GroupBox2);
    VELMORA_WIDGET(Label, Label8, &GroupBox2);
    VELMORA_WIDGET(GroupBox, GroupBox3);
    VELMORA_WIDGET(Button, BitBtn1, &GroupBox3);
    VELMORA_WIDGET(Image, Image1, &GroupBox2);
    VELMORA_WIDGET(Label, Label9, &GroupBox2);
    VELMORA_WIDGET(Label, Label10, &GroupBox2);
    VELMORA_WIDGET(Image, Image2, &GroupBox2);

    // The links hand their address to the system and leave the dialog open.
    void Label7Click();
    void Label8Click();
    void BitBtn1Click();
    void Label10Click();

private:
    services::Services& services_;
};

// Created hidden at start-up; lives until the program ends.
extern TAboutVer* AboutVer;

}  // namespace velmora
