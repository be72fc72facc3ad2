// The version dialog: the game's name and version, the maker and author, and
// links to the author's mail addresses and a friend's web page.
#pragma once

#include "forms/application.h"
#include "forms/form.h"
#include "services/services.h"

namespace velmora {

class TAboutVer : public forms::Form {
public:
    TAboutVer(forms::Application& app, services::Services& services);

    // --- widgets, bound by name; created back to front by the contents function ---
    forms::GroupBox& GroupBox1;
    forms::Label& Label1;
    forms::Label& Label2;
    forms::Label& Label3;
    forms::Label& Label4;
    forms::GroupBox& GroupBox2;
    forms::Label& Label6;
    forms::Label& Label7;
    forms::Label& Label8;
    forms::GroupBox& GroupBox3;
    forms::Button& BitBtn1;
    forms::Image& Image1;
    forms::Label& Label9;
    forms::Label& Label10;
    forms::Image& Image2;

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
