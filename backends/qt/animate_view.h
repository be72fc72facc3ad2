// The animation control: plays a silent clip in an endless loop at the clip's
// own pace, centred, its transparent pixels showing the control's colour.
// Frames advance only while the control is shown, and each is decoded when it
// is painted. A paint decodes a few frames at most: when the frames cannot be
// decoded at the clip's pace, those not reached are dropped.
#pragma once

#include <QWidget>

#include <cstddef>
#include <cstdint>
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
    // The loop is on: the model asks for it and a clip is open. Its frames
    // advance while the control is shown.
    bool playing() const { return looping_; }
    bool advancing() const;
    // Frames decoded since the clip was opened.
    std::uint64_t framesDecoded() const { return clip_ ? clip_->framesDecoded() : 0; }

    // The most frames one paint decodes on its way to the frame due.
    static constexpr std::size_t kMaxDecodesPerPaint = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void open(const std::string& path);
    void advance();

    forms::Animate& animate_;
    std::string openedPath_;
    std::optional<media::AviClip> clip_;
    int current_ = 0;
    bool looping_ = false;
    QTimer* timer_;
};

}  // namespace velmora::qt
