/*
 * Carries out the form model's canvas calls on a QPainter that is lent to it between begin() and
 * end(). Outside that span the drawing calls paint nothing, while measuring text still works
 * because it needs only the cached fonts. Each cached font keeps its Qt font, its line height and
 * the strings textOut has laid out. The pen colour and font last set on the painter are remembered
 * so that repeated calls skip setting them; a change to the painter's pen or font must therefore
 * go through usePenColor or useFont, or be undone afterwards as polyline does.
 */
#include "backends/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "backends/qt/conversions.h"

namespace velmora::qt {

namespace {
// Without NoPrefix an ampersand underlines the letter after it instead of being shown.
int TextFlags(forms::text::Format format) {
    int flags = Qt::AlignTop;
    switch (format & forms::text::AlignMask) {
        case forms::text::Center: flags |= Qt::AlignHCenter; break;
        case forms::text::Right: flags |= Qt::AlignRight; break;
        default: flags |= Qt::AlignLeft; break;
    }
    if (format & forms::text::WordWrap) flags |= Qt::TextWordWrap;
    if (format & forms::text::SingleLine) flags |= Qt::TextSingleLine;
    if (!(format & forms::text::NoPrefix)) flags |= Qt::TextShowMnemonic;
    return flags;
}

QRect ToQRect(const forms::Rect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

// Leaves out the colour, which the pen supplies when the text is drawn, so one face in two colours
// shares a cache entry.
bool SameFace(const forms::Font& a, const forms::Font& b) {
    return a.height == b.height && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.charset == b.charset && a.name == b.name;
}
}  // namespace

// A new painter knows nothing of the pen and font set on the last one, so what was remembered is
// dropped. The invalid QColor differs from every valid colour and makes the next usePenColor set
// the pen.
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
    // A cosmetic pen stays one device pixel wide however the painter is scaled.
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
        // Counted from the rectangle's own corner, so the pattern does not shift with its place:
        // at left 10, top 5 the top edge gets dots at x = 10, 12, 14.
        if ((x + y - rect.left - rect.top) % 2 == 0) painter_->fillRect(QRect(x, y, 1, 1), Qt::black);
    };
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        dot(x, bottom);
    }
    // The rows above already hold the corners, so the columns run strictly between them.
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
        // The end pixel is left out in both directions: from 2 to 5 fills 2 to 4, and from 5 to 2
        // fills 5 down to 3. For equal ends the formula would still give one pixel, hence the test
        // below.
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

// Tries the font in use first, then searches the list, and adds an entry only for a new face.
// Entries stay for the canvas's lifetime.
QtCanvas::FontCache& QtCanvas::cacheFor(const forms::Font& font) {
    if (painterFont_ && SameFace(painterFont_->font, font)) return *painterFont_;
    for (auto& cache : fonts_)
        if (SameFace(cache->font, font)) return *cache;
    auto cache = std::make_unique<FontCache>();
    cache->font = font;
    cache->qfont = ToQFont(font);
    cache->height = QFontMetrics(cache->qfont).height();
    // Each entry is allocated on its own, so painterFont_ and references to it stay valid when the
    // vector grows.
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
    // Laying the text out now, with the font it will be drawn in, spares the later paints that
    // work.
    entry.text.prepare(QTransform(), cache.qfont);
    entry.width = QFontMetrics(cache.qfont).horizontalAdvance(qtext);
    return cache.texts.emplace(text, std::move(entry)).first->second;
}

void QtCanvas::useFont(FontCache& cache) {
    if (&cache == painterFont_) return;
    painter_->setFont(cache.qfont);
    painterFont_ = &cache;
}

void QtCanvas::fillRect(const forms::Rect& rect, forms::Color color) {
    if (painter_) painter_->fillRect(ToQRect(rect), ToQColor(color));
}

void QtCanvas::polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) {
    if (!painter_ || points.empty()) return;
    QPolygon line;
    for (const forms::Point& point : points) line << QPoint(point.x, point.y);
    // The wide pen is confined between save and restore. Forgetting the colour afterwards costs at
    // most one extra setPen.
    painter_->save();
    painter_->setPen(QPen(ToQColor(pen.color), pen.width, Qt::SolidLine, pen.squareEnds ? Qt::SquareCap : Qt::RoundCap,
                          pen.squareEnds ? Qt::MiterJoin : Qt::RoundJoin));
    painter_->drawPolyline(line);
    painter_->restore();
    penColor_ = QColor();
}

// In device pixels, so the ring stays one pixel thin at every ratio.
void QtCanvas::edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) {
    if (!painter_) return;
    const qreal ratio = painter_->device()->devicePixelRatioF();
    const auto device = [ratio](int units) { return int(std::lround(units * ratio)); };
    // Edges are rounded, not widths, so neighbouring rectangles still meet. At ratio 1.5, left 3
    // and width 4 give edges 5 and 11 (from 4.5 and 10.5); ring 1 moves them in to 6 and 10.
    const int left = device(rect.left) + ring, top = device(rect.top) + ring;
    const int right = device(rect.left + rect.width) - ring, bottom = device(rect.top + rect.height) - ring;
    if (right <= left || bottom <= top) return;
    const auto band = [&](int x0, int y0, int x1, int y1, forms::Color color) {
        // The painter counts in layout units, so device pixels are divided back by the ratio.
        painter_->fillRect(QRectF(x0 / ratio, y0 / ratio, (x1 - x0) / ratio, (y1 - y0) / ratio), ToQColor(color));
    };
    band(left, top, right, top + 1, topLeft);
    band(left, top, left + 1, bottom, topLeft);
    // Painted after the top and left bands, so the top-right and bottom-left corner pixels take
    // the bottomRight colour.
    band(left, bottom - 1, right, bottom, bottomRight);
    band(right - 1, top, right, bottom, bottomRight);
}

void QtCanvas::drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) {
    if (!painter_ || text.empty()) return;
    useFont(cacheFor(font));
    usePenColor(ToQColor(font.color));
    painter_->drawText(ToQRect(rect), TextFlags(format), ToQString(text));
}

forms::Size QtCanvas::textExtent(const std::string& text, forms::text::Format format, int wrapWidth) {
    const QFontMetrics metrics(cacheFor(font).qfont);
    // Without word wrap the width is only a bound too large to matter.
    const int width = (format & forms::text::WordWrap) ? wrapWidth : 100000;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), TextFlags(format), ToQString(text));
    return {bounds.width(), bounds.height()};
}

int QtCanvas::lineHeight() { return cacheFor(font).height; }

void QtCanvas::textOut(int x, int y, const std::string& text) {
    if (!painter_ || text.empty()) return;
    FontCache& cache = cacheFor(font);
    useFont(cache);
    const LaidOutText& entry = laidOut(cache, text);
    // The background covers the text's advance width and the full line height, so new text
    // replaces what stood there before.
    painter_->fillRect(QRect(x, y, entry.width, cache.height), ToQColor(brushColor));
    usePenColor(ToQColor(font.color));
    painter_->drawStaticText(QPoint(x, y), entry.text);
}

// Drawn pixel for pixel at the device's scale, so a large picture stays sharp.
void QtCanvas::drawPicture(const forms::Rect& rect, const forms::Picture& picture) {
    if (!painter_ || rect.width <= 0 || rect.height <= 0) return;
    const qreal ratio = painter_->device()->devicePixelRatioF();
    // The size is rounded to whole device pixels: 101 by 50 units at ratio 1.5 ask for 152 by 75.
    const QSize pixels = (QSizeF(rect.width, rect.height) * ratio).toSize();
    const QImage& image = picture_.shown(picture, ratio, pixels);
    if (!image.isNull()) painter_->drawImage(QPoint(rect.left, rect.top), image);
}

}  // namespace velmora::qt
