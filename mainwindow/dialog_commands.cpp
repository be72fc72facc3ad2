// The menu commands that show the information dialogs.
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

}  // namespace velmora
