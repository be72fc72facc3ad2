// The rules dialog: the rules of the game in a fixed text, closed by OK.
#pragma once

#include "forms/application.h"
#include "forms/form.h"

namespace velmora {

class TAboutRul : public forms::Form {
public:
    explicit TAboutRul(forms::Application& app);

    // --- widgets, bound by name; created back to front by the contents function ---
    forms::GroupBox& GroupBox3;
    forms::Button& BitBtn1;
    forms::GroupBox& GroupBox1;
    forms::Label& Label1;
    forms::Label& Label2;
    forms::Label& Label3;
    forms::Label& Label4;
    forms::Label& Label5;
    forms::Label& Label6;
    forms::Label& Label7;

    void BitBtn1Click();
};

// Created hidden at start-up; lives until the program ends.
extern TAboutRul* AboutRul;

}  // namespace velmora
