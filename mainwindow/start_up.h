// The program's start-up, the same on every back end.
#pragma once

#include "forms/application.h"
#include "services/services.h"

namespace velmora {

// Sets the application title, creates the main window, whose creation
// handler runs at once (so every box it raises comes before the window is
// shown), then the about-the-author, version and rules dialogs, hidden.
// The caller runs the message loop afterwards.
void CreateProgram(forms::Application& app, services::Services& services);

}  // namespace velmora
