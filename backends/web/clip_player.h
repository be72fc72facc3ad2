// The animation control on the page: a canvas that plays the widget's clip,
// read by our clip reader, in an endless loop, centred on the widget's
// colour, from the drawing nearest the page's pixel ratio.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backends/web/event_loop.h"
#include "forms/widget.h"
#include "media/avi.h"

namespace velmora::web {

class ClipPlayer {
public:
    ClipPlayer(forms::Animate& model, int form, int widget, TimerHost& timers);
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Opens a newly named clip (throws std::runtime_error("Cannot open AVI")
    // when it cannot be read) and starts or stops the loop as the model says.
    void sync();
    // The page's pixel ratio changed: the drawing is chosen anew.
    void rescale();
    // Hands the current frame to the page while the clip can be seen.
    void draw();

private:
    void open(const std::string& path);
    void advance();
    media::AviClip& drawing();

    forms::Animate& model_;
    int form_;
    int widget_;
    TimerHost& timers_;
    std::string openedPath_;
    std::optional<media::AviClip> clip_;
    std::optional<media::AviClip> scaled_;
    double scaledFor_ = 0;  // the pixel ratio the scaled drawing was looked for at
    std::size_t current_ = 0;
    int timer_ = 0;
};

}  // namespace velmora::web
