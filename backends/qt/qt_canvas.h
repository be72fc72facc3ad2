// The canvas of a paint box or a painted widget over a QPainter; layout units
// are Qt's device-independent pixels. Fonts and laid-out texts are cached
// across paints, since a board repaints the same few strings again and again.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QStaticText>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/qt/decoded_picture.h"
#include "forms/canvas.h"

class QPainter;

namespace velmora::qt {

class QtCanvas : public forms::Canvas {
public:
    // Drawing goes to `painter` until end(); without a painter every call
    // draws nothing (a paint box outside its paint event: the repaint that
    // follows draws everything again).
    void begin(QPainter& painter);
    void end();

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawFocusRect(const forms::Rect& rect) override;
    void fillRect(const forms::Rect& rect, forms::Color color) override;
    void polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) override;
    void edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) override;
    void drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) override;
    forms::Size textExtent(const std::string& text, forms::text::Format format, int wrapWidth) override;
    int lineHeight() override;
    void drawPicture(const forms::Rect& rect, const forms::Picture& picture) override;

private:
    struct LaidOutText {
        QStaticText text;
        int width = 0;
    };
    struct FontCache {
        forms::Font font;  // the colour is ignored
        QFont qfont;
        int height = 0;
        std::unordered_map<std::string, LaidOutText> texts;
    };

    FontCache& cacheFor(const forms::Font& font);
    const LaidOutText& laidOut(FontCache& cache, const std::string& text);
    void usePenColor(const QColor& color);
    void useFont(FontCache& cache);
    void drawLineWithoutEnd(const QPoint& from, const QPoint& to);

    QPainter* painter_ = nullptr;
    QPoint penPosition_;
    std::vector<std::unique_ptr<FontCache>> fonts_;
    FontCache* painterFont_ = nullptr;
    QColor penColor_;
    PictureCache picture_;  // a picture view draws one picture
};

}  // namespace velmora::qt
