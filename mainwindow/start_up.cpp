#include "mainwindow/start_up.h"

#include "dialogs/dialogs.h"
#include "mainwindow/form1.h"

namespace velmora {

void CreateProgram(forms::Application& app, services::Services& services) {
    app.setTitle("Velmora");
    app.createForm(Form1, services);
    CreateInformationDialogs(app, services);
}

}  // namespace velmora
