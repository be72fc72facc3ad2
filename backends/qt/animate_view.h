// The animation control: plays a silent clip in an endless loop at the clip's
// own pace, centred, its transparent pixels showing the control's colour.
// Each frame is decoded when it is shown.
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "backends/qt/native_widgets.h"
#include "forms/widget.h"
#include "media/avi.h"

class QTimer;

namespace velmora::qt {

class AnimateView : public QWidget, public ModelView {
public:
    AnimateView(forms::Animate& model, QWidget* parent);
    // Prop::Clip opens a newly named clip (throwing std::runtime_error
    // "Cannot open AVI" when it cannot be read, leaving the control empty)
    // and starts or stops the loop.
    void sync(forms::Prop prop) override;

    int frameCount() const { return clip_ ? int(clip_->frameCount()) : 0; }
    int currentFrame() const { return current_; }
    bool playing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open(const std::string& path);
    void advance();

    forms::Animate& animate_;
    std::string openedPath_;
    std::optional<media::AviClip> clip_;
    int current_ = 0;
    QTimer* timer_;
};

}  // namespace velmora::qt
