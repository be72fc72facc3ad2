// Plays the sound file named by its argument through the SDL device, says
// "playing" on its output, and then waits for whatever signal comes.
#include <unistd.h>

#include <cstdio>

#include "backends/linux/sdl_sound_device.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    velmora::sdl::SdlSoundDevice device;
    device.open(argv[1]);
    device.play();
    std::puts("playing");
    std::fflush(stdout);
    for (;;) ::pause();
}
