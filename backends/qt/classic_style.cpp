/*
 * Sets up one look for every widget: a proxy style over Fusion, a palette and a default font, all
 * handed to QApplication by the single entry point at the end. The proxy answers a few drawing and
 * hint requests itself and passes the rest to Fusion. The tick it paints takes its ink from the
 * palette in the style option.
 */
#include "backends/qt/classic_style.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "backends/qt/conversions.h"

namespace velmora::qt {

namespace {

// Fusion draws an empty box beside every unchecked checkable menu item;
// classic menus show nothing there and a plain tick for a checked item.
class ClassicStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style created here.
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Check boxes outside menus ask for the same primitive, so the widget decides; with a null
        // widget the cast fails and Fusion draws its box.
        if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
            if (option->state & State_On) drawTick(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A delay of 1 << 30 milliseconds is about twelve days, so in practice Qt's own tooltips stay
    // closed.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Hints come from the application's own hint window only.
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay) return 1 << 30;
        // Buttons of message boxes and dialogs carry no pictures.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    static void drawTick(const QStyleOption& option, QPainter& painter) {
        const QRectF box = option.rect;
        // Both axes are measured in eighths of the height, so a wide box does not stretch the
        // tick. A box 16 high at the origin gives unit 2 and the points (3, 8), (6.4, 11.6) and
        // (13, 4.4).
        const qreal unit = box.height() / 8.0;
        const QPointF tick[] = {
            {box.left() + 1.5 * unit, box.top() + 4.0 * unit},
            {box.left() + 3.2 * unit, box.top() + 5.8 * unit},
            {box.left() + 6.5 * unit, box.top() + 2.2 * unit},
        };
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink =
            (option.state & State_Selected) ? option.palette.highlightedText().color() : option.palette.text().color();
        // The pen never gets thinner than 1.5, which keeps the tick visible in small boxes.
        painter.setPen(QPen(ink, qMax(1.5, unit * 0.9), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(tick, 3);
        painter.restore();
    }
};

QPalette ClassicPalette() {
    const QColor face = ToQColor(forms::clBtnFace);
    QPalette palette(face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    // Must come after the calls above: setColor without a group writes the disabled group too and
    // would undo this grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

}  // namespace

void InstallClassicLook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(ClassicPalette());
    QApplication::setFont(ToQFont(forms::Font{}));
}

}  // namespace velmora::qt
