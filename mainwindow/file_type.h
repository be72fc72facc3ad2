// The saved-game file type as the program hands it to the shell.
#pragma once

#include "services/services.h"

namespace velmora {

// The same at every start and for UnRegistry, so that what one start wrote
// is what the removal finds.
services::FileType SavedGameFileType();

}  // namespace velmora
