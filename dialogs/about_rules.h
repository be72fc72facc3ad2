// The rules dialog: the rules of the game in a fixed text, closed by OK.
#pragma once

#include "forms/application.h"
#include "forms/form.h"
#include "forms/layout.h"

namespace velmora {

// Every member is defined in about_rules.cpp.
class TAboutRul : public forms::Form {
public:
    explicit TAboutRul(forms::Application& app);

    // --- widgets, back to front: each is created where it is declared ---
    VELMORA_WIDGET(GroupBox, GroupBox3);
    VELMORA_WIDGET(Button, BitBtn1, &GroupBox3);
    VELMORA_WIDGET(GroupBox, GroupBox1);
    VELMORA_WIDGET(Label, Label1, &GroupBox1);
    VELMORA_WIDGET(Label, Label2, &GroupBox1);
    VELMORA_WIDGET(Label, Label3, &GroupBox1);
    VELMORA_WIDGET(Label, Label4, &GroupBox1);
    VELMORA_WIDGET(Label, Label5, &GroupBox1);
    VELMORA_WIDGET(Label, Label6, &GroupBox1);
    VELMORA_WIDGET(Label, Label7, &GroupBox1);

    void BitBtn1Click();
};

// Created hidden at start-up; lives until the program ends.
extern TAboutRul* AboutRul;

}  // namespace velmora
