// A paint box's canvas over a QPainter. Fonts and laid-out texts are cached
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
    void drawLineWithoutEnd(const QPoint& from, const QPoint& to);

    QPainter* painter_ = nullptr;
    QPoint penPosition_;
    std::vector<std::unique_ptr<FontCache>> fonts_;
    FontCache* painterFont_ = nullptr;
    QColor penColor_;
};

}  // namespace velmora::qt
