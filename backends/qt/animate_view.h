// The animation control: plays a silent clip in an endless loop at the clip's
// own pace, centred, its transparent pixels showing the control's colour.
// Frames advance only while the control is shown, and each is decoded when it
// is painted. On a screen of more device pixels per layout pixel the clip's
// larger drawing beside it (Cool@2x.avi beside Cool.avi) is shown in its
// place, when it has the same frames at that scale. A paint decodes a few frames at most: when the frames cannot be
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
    // Frames decoded since the clip was opened, of all its drawings.
    std::uint64_t framesDecoded() const;
    // The scale of the drawing the last paint showed (1: the clip itself).
    double shownScale() const { return shownScale_; }

    // The most frames one paint decodes on its way to the frame due.
    static constexpr std::size_t kMaxDecodesPerPaint = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void open(const std::string& path);
    void advance();
    media::AviClip& drawingFor(qreal pixelRatio);

    forms::Animate& animate_;
    std::string openedPath_;
    std::optional<media::AviClip> clip_;
    // The larger drawing, read when a paint first needs it; none when it is
    // missing or does not match the clip.
    std::optional<media::AviClip> scaledClip_;
    double scaledTried_ = 1;  // the scale whose drawing was looked for
    double shownScale_ = 1;
    int current_ = 0;
    bool looping_ = false;
    QTimer* timer_;
};

}  // namespace velmora::qt
