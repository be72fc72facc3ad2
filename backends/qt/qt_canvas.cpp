#include "backends/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "backends/qt/conversions.h"

namespace velmora::qt {

namespace {
bool SameFace(const forms::Font& a, const forms::Font& b) {
    return a.height == b.height && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.charset == b.charset && a.name == b.name;
}
}  // namespace

void QtCanvas::begin(QPainter& painter) {
    painter_ = &painter;
    painterFont_ = nullptr;
    penColor_ = QColor();
    penPosition_ = {};
}

void QtCanvas::end() {
    painter_ = nullptr;
    painterFont_ = nullptr;
}

void QtCanvas::usePenColor(const QColor& color) {
    if (color == penColor_) return;
    penColor_ = color;
    // Flat caps leave out a line's last pixel, as the lines of the layouts expect.
    QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter_->setPen(pen);
}

void QtCanvas::moveTo(int x, int y) { penPosition_ = QPoint(x, y); }

// Every other pixel along the rectangle's edges, starting at its top-left
// corner, as the system's focus rectangle is drawn.
void QtCanvas::drawFocusRect(const forms::Rect& rect) {
    if (!painter_ || rect.width <= 0 || rect.height <= 0) return;
    const int right = rect.left + rect.width - 1, bottom = rect.top + rect.height - 1;
    auto dot = [&](int x, int y) {
        if ((x + y - rect.left - rect.top) % 2 == 0) painter_->fillRect(QRect(x, y, 1, 1), Qt::black);
    };
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        dot(x, bottom);
    }
    for (int y = rect.top + 1; y < bottom; ++y) {
        dot(rect.left, y);
        dot(right, y);
    }
}

void QtCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (painter_) drawLineWithoutEnd(penPosition_, to);
    penPosition_ = to;
}

// A line leaves out its last pixel. Upright and level lines (every line of a
// board) are one-pixel rectangles, which the raster engine fills far faster
// than it strokes a line pixel by pixel.
void QtCanvas::drawLineWithoutEnd(const QPoint& from, const QPoint& to) {
    if (from.y() == to.y()) {
        const int left = std::min(from.x(), to.x() + 1), right = std::max(from.x(), to.x() - 1);
        if (from.x() != to.x()) painter_->fillRect(QRect(left, from.y(), right - left + 1, 1), Qt::black);
        return;
    }
    if (from.x() == to.x()) {
        const int top = std::min(from.y(), to.y() + 1), bottom = std::max(from.y(), to.y() - 1);
        painter_->fillRect(QRect(from.x(), top, 1, bottom - top + 1), Qt::black);
        return;
    }
    usePenColor(Qt::black);
    painter_->drawLine(from, to);
}

QtCanvas::FontCache& QtCanvas::cacheFor(const forms::Font& font) {
    if (painterFont_ && SameFace(painterFont_->font, font)) return *painterFont_;
    for (auto& cache : fonts_)
        if (SameFace(cache->font, font)) return *cache;
    auto cache = std::make_unique<FontCache>();
    cache->font = font;
    cache->qfont = ToQFont(font);
    cache->height = QFontMetrics(cache->qfont).height();
    fonts_.push_back(std::move(cache));
    return *fonts_.back();
}

const QtCanvas::LaidOutText& QtCanvas::laidOut(FontCache& cache, const std::string& text) {
    auto found = cache.texts.find(text);
    if (found != cache.texts.end()) return found->second;
    LaidOutText entry;
    const QString qtext = ToQString(text);
    entry.text.setText(qtext);
    entry.text.setTextFormat(Qt::PlainText);
    entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
    entry.text.prepare(QTransform(), cache.qfont);
    entry.width = QFontMetrics(cache.qfont).horizontalAdvance(qtext);
    return cache.texts.emplace(text, std::move(entry)).first->second;
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_ || text.empty()) return;
    FontCache& cache = cacheFor(font);
    if (&cache != painterFont_) {
        painter_->setFont(cache.qfont);
        painterFont_ = &cache;
    }
    const LaidOutText& entry = laidOut(cache, text);
    painter_->fillRect(QRect(x, y, entry.width, cache.height), ToQColor(brushColor));
    usePenColor(ToQColor(font.color));
    painter_->drawStaticText(QPoint(x, y), entry.text);
}

}  // namespace velmora::qt
