// What the Info menu, the context menu's About items and the mail panel
// open: the three information dialogs and a mail to the author.
#include <string>

#include "config/settings.h"
#include "dialogs/dialogs.h"
#include "mainwindow/form1.h"

namespace velmora {

void TForm1::ShowRules() { AboutRul->showModal(); }

void TForm1::ShowVersion() { AboutVer->showModal(); }

void TForm1::N8Click() { ShowRules(); }

void TForm1::About1Click() { ShowRules(); }

void TForm1::Version1Click() { ShowVersion(); }

void TForm1::AboutVersion1Click() { ShowVersion(); }

void TForm1::N9Click() { Aboutme->showModal(); }

void TForm1::About2Click() { Aboutme->showModal(); }

// The system's URL handler takes the address; a failure shows nothing.
void TForm1::Label4Click() { services_.launcher.open(std::string("mailto:") + settings::AuthorMailSecondary); }

}  // namespace velmora
