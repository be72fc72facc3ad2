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

    // --- widgets, back to front: each is created where it is declared ---
    forms::GroupBox& GroupBox1 = add<forms::GroupBox>("GroupBox1");
    forms::Label& Label1 = add<forms::Label>("Label1", &GroupBox1);
    forms::Label& Label2 = add<forms::Label>("Label2", &GroupBox1);
    forms::Label& Label3 = add<forms::Label>("Label3", &GroupBox1);
    forms::Label& Label4 = add<forms::Label>("Label4", &GroupBox1);
    forms::GroupBox& GroupBox2 = add<forms::GroupBox>("GroupBox2");
    forms::Label& Label6 = add<forms::Label>("Label6", &GroupBox2);
    forms::Label& Label7 = add<forms::Label>("Label7", &GroupBox2);
    forms::Label& Label8 = add<forms::Label>("Label8", &GroupBox2);
    forms::GroupBox& GroupBox3 = add<forms::GroupBox>("GroupBox3");
    forms::Button& BitBtn1 = add<forms::Button>("BitBtn1", &GroupBox3);
    forms::Image& Image1 = add<forms::Image>("Image1", &GroupBox2);
    forms::Label& Label9 = add<forms::Label>("Label9", &GroupBox2);
    forms::Label& Label10 = add<forms::Label>("Label10", &GroupBox2);
    forms::Image& Image2 = add<forms::Image>("Image2", &GroupBox2);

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
