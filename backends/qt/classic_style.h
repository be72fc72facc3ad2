// The look of the whole application: Qt's Fusion style in the classic grey
// 3-D colours, menus that mark only what is checked, and the layouts' default
// face as the application font.
#pragma once

namespace velmora::qt {

// Installs the style, palette and font on the QApplication (once).
void InstallClassicLook();

}  // namespace velmora::qt
