// The animation control: plays a silent clip in an endless loop at the clip's
// own pace, centred, its transparent pixels showing the control's colour.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "backends/qt/native_widgets.h"
#include "forms/widget.h"

class QTimer;

namespace velmora::qt {

class AnimateView : public QWidget, public ModelView {
public:
    AnimateView(forms::Animate& model, QWidget* parent);
    // Prop::Clip opens a newly named clip (throwing std::runtime_error
    // "Cannot open AVI" when it cannot be read, leaving the control empty)
    // and starts or stops the loop.
    void sync(forms::Prop prop) override;

    int frameCount() const { return int(frames_.size()); }
    int currentFrame() const { return current_; }
    bool playing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open(const std::string& path);
    void advance();

    forms::Animate& animate_;
    std::string openedPath_;
    std::vector<QImage> frames_;
    int current_ = 0;
    QTimer* timer_;
};

}  // namespace velmora::qt
