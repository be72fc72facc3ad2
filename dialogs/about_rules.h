// The rules dialog: the rules of the game in a fixed text, closed by OK.
#pragma once

#include "forms/application.h"
#include "forms/form.h"

namespace velmora {

class TAboutRul : public forms::Form {
public:
    explicit TAboutRul(forms::Application& app);

    // --- widgets, back to front: each is created where it is declared ---
    forms::GroupBox& GroupBox3 = add<forms::GroupBox>("GroupBox3");
    forms::Button& BitBtn1 = add<forms::Button>("BitBtn1", &GroupBox3);
    forms::GroupBox& GroupBox1 = add<forms::GroupBox>("GroupBox1");
    forms::Label& Label1 = add<forms::Label>("Label1", &GroupBox1);
    forms::Label& Label2 = add<forms::Label>("Label2", &GroupBox1);
    forms::Label& Label3 = add<forms::Label>("Label3", &GroupBox1);
    forms::Label& Label4 = add<forms::Label>("Label4", &GroupBox1);
    forms::Label& Label5 = add<forms::Label>("Label5", &GroupBox1);
    forms::Label& Label6 = add<forms::Label>("Label6", &GroupBox1);
    forms::Label& Label7 = add<forms::Label>("Label7", &GroupBox1);

    void BitBtn1Click();
};

// Created hidden at start-up; lives until the program ends.
extern TAboutRul* AboutRul;

}  // namespace velmora
