// The Windows program: raw Win32 windows, the registry association, MCI
// sound and the shell launcher.
#include <windows.h>

#include "backends/win32/registry_file_types.h"
#include "backends/win32/system_services.h"
#include "backends/win32/win32_file_system.h"
#include "backends/win32/win32_platform.h"
#include "mainwindow/start_up.h"

// The services are locals declared ahead of the aggregate that gathers them, and locals die in
// reverse order, so each one lives until RunProgram has returned and the aggregate is gone.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    velmora::win32::Win32Platform platform(showCommand);
    velmora::win32::Win32FileSystem files;
    velmora::win32::RegistryFileTypes fileTypes;
    velmora::win32::MciSoundDevice sound;
    velmora::win32::ShellLauncher launcher;
    velmora::win32::Win32CommandLine commandLine;
    velmora::win32::Win32Beeper beeper;
    velmora::services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    // Passes no data folder, unlike the Linux program, which names its installed one.
    return velmora::RunProgram(platform, services);
}
