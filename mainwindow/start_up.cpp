/*
 * Starts the program in a fixed order: globals are reset, the data folder is found, and then the
 * main window and the dialogs are created before the message loop runs.
 */
#include "mainwindow/start_up.h"

#include "dialogs/dialogs.h"
#include "game/game_state.h"
#include "mainwindow/form1.h"
#include "services/data_folder.h"

namespace velmora {

void ResetProgramState() {
    ResetGameState();
    ResetDialogsState();
    Form1 = nullptr;
    MarqueePos = 0;
    MarqueeRestart = false;
    OpenFromCommandLine = false;
}

void CreateProgram(forms::Application& app, services::Services& services, const std::string& installedDataFolder) {
    ResetProgramState();
    // Found before createForm, because the window's creation handler runs inside that call.
    services.dataFolder =
        services::FindDataFolder(services.files, services.commandLine.programPath(), installedDataFolder);
    app.setTitle("Velmora");
    app.createForm(Form1, services);
    CreateInformationDialogs(app, services);
}

int RunProgram(forms::Platform& platform, services::Services& services, const std::string& installedDataFolder) {
    // Declared locally, so the application is destroyed on return, while the platform and services
    // belong to the caller.
    forms::Application app(platform);
    CreateProgram(app, services, installedDataFolder);
    app.run();
    return 0;
}

}  // namespace velmora
