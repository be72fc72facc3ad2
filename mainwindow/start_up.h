// The program's start-up, the same on every back end.
#pragma once

#include <string>

#include "forms/application.h"
#include "services/services.h"

namespace velmora {

// Every mutable global of the program (the game's, the main window's and the
// dialogs') back as a fresh process has it, so that a program created again
// in the same process starts as the first did.
void ResetProgramState();

// Resets the program's state (above), finds the data folder (the current
// folder's Data, the one beside the program file, else `installedDataFolder`,
// empty for none), sets the application title, creates the main window, whose creation handler runs
// at once (so every box it raises comes before the window is shown), then
// the about-the-author, version and rules dialogs, hidden. The caller runs
// the message loop afterwards.
void CreateProgram(forms::Application& app, services::Services& services, const std::string& installedDataFolder = "");

// The whole run of the program on a back end: an application over
// `platform`, the program created as above, then the message loop until the
// main window closes. Returns the process's exit code.
int RunProgram(forms::Platform& platform, services::Services& services, const std::string& installedDataFolder = "");

}  // namespace velmora
