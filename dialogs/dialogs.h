// The three information dialogs, their creation at start-up and the reset
// of their globals.
#pragma once

#include "dialogs/about_me.h"
#include "dialogs/about_rules.h"
#include "dialogs/about_version.h"
#include "forms/application.h"
#include "services/services.h"

namespace velmora {

// Creates the about-the-author, version and rules dialogs, in that order,
// hidden, and sets Aboutme, AboutVer and AboutRul. Runs after the main
// window exists; the about dialog's creation handler runs here. Each gets
// its window when first shown, but the about dialog gets its own here where
// the platform cannot run its timer and check its clip without it.
void CreateInformationDialogs(forms::Application& app, services::Services& services);

// Every global of the dialogs back as a fresh program start has them: no
// dialog pointed at, the designed look, the chord not armed, the gallery shut.
void ResetDialogsState();

}  // namespace velmora
