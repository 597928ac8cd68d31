/*
 * Draws the toolbar icons with QPainter on a 64-pixel transparent square, taking the glyph and
 * outline colour from the palette's button text at drawing time. Icon sends each enum value to one
 * drawing function, and the player buttons go to Glyphs. Set_Icon tags an action with its enum in
 * a dynamic property. Refresh_Icons finds the tagged actions and draws their icons again, so it
 * has to run after a palette change for the icons to follow it.
 */
#include "KxIcons.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace KxGui {

namespace {

constexpr int kSide = 64;
// Dynamic property holding the enum, as an int, on each action passed to Set_Icon.
constexpr const char* kIcon_Property = "orvane_icon";

/// A clear square to draw an icon on, with the palette's colours at hand.
class KxCCanvas {
public:
    // The ink is read once, here, so an icon keeps the palette it was drawn under until it is
    // drawn again. m_Painter is declared after m_Pixmap, so the painter starts on a pixmap already
    // built and cleared.
    KxCCanvas() : m_Pixmap(kSide, kSide), m_Ink(QApplication::palette().color(QPalette::ButtonText))
    {
        m_Pixmap.fill(Qt::transparent);
        m_Painter.begin(&m_Pixmap);
        m_Painter.setRenderHint(QPainter::Antialiasing);
    }

    QPainter& Painter() { return m_Painter; }
    /// The palette's text colour: glyphs and outlines.
    const QColor& Ink() const { return m_Ink; }
    /// A pen of the text colour.
    QPen Outline(double width = 3.0) const { return QPen(m_Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
    // Ends painting before the pixmap is copied into the icon; each canvas serves for one icon.
    QIcon Done()
    {
        m_Painter.end();
        return QIcon(m_Pixmap);
    }

private:
    QPixmap m_Pixmap;
    QColor m_Ink;
    QPainter m_Painter;
};

// Spans y 14..50 with the tip at mid-height 32. Triangle(8, 32, false) puts the tip at x 8 and the
// base at x 32, pointing left.
QPolygonF Triangle(double left, double right, bool pointing_right)
{
    const double tip = pointing_right ? right : left, base = pointing_right ? left : right;
    return QPolygonF({QPointF(base, 14), QPointF(tip, 32), QPointF(base, 50)});
}

// The player's glyphs: triangles and bars in the text colour.
QIcon Glyphs(KxEnumIcon which)
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    switch (which) {
    case KxEnumIcon::Rewind:
        // The two triangles meet at x 32 and fill 8..56, symmetric about the centre.
        p.drawPolygon(Triangle(8, 32, false));
        p.drawPolygon(Triangle(32, 56, false));
        break;
    case KxEnumIcon::Forward:
        p.drawPolygon(Triangle(8, 32, true));
        p.drawPolygon(Triangle(32, 56, true));
        break;
    case KxEnumIcon::Start:
        // The bar spans x 12..18, and the triangle's tip touches its right edge.
        p.drawRect(QRectF(12, 14, 6, 36));
        p.drawPolygon(Triangle(18, 50, false));
        break;
    case KxEnumIcon::End:
        p.drawPolygon(Triangle(14, 46, true));
        p.drawRect(QRectF(46, 14, 6, 36));
        break;
    case KxEnumIcon::Play: p.drawPolygon(Triangle(18, 50, true)); break;
    case KxEnumIcon::Pause:
        // Bars at x 17..27 and 37..47 leave a gap centred on 32.
        p.drawRect(QRectF(17, 14, 10, 36));
        p.drawRect(QRectF(37, 14, 10, 36));
        break;
    // Icon routes every other current enum value elsewhere, so only a value with no case in either
    // switch reaches this and gets a blank icon.
    default: break;
    }
    return c.Done();
}

// An open folder, for "open a model".
QIcon Folder()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline());
    p.setBrush(QColor(232, 178, 62));
    QPainterPath back;
    // Back and tab form an open path, which the brush still fills as if it were closed; the
    // lighter front flap drawn next covers its lower part.
    back.moveTo(6, 52);
    back.lineTo(6, 12);
    back.lineTo(24, 12);
    back.lineTo(29, 18);
    back.lineTo(52, 18);
    back.lineTo(52, 26);
    p.drawPath(back);
    p.setBrush(QColor(247, 205, 100));
    p.drawPolygon(QPolygonF({QPointF(6, 52), QPointF(15, 27), QPointF(60, 27), QPointF(51, 52)}));
    return c.Done();
}

// A strip of film, for "open an animation".
QIcon Film()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline(2));
    p.setBrush(QColor(70, 76, 90));
    p.drawRoundedRect(QRectF(10, 5, 44, 54), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    // Sprocket holes at y 9, 18, and so on up to 54: six down each edge.
    for (int y = 9; y < 56; y += 9) {
        p.drawRect(QRectF(13, y, 5, 5));
        p.drawRect(QRectF(46, y, 5, 5));
    }
    p.setBrush(QColor(150, 195, 240));
    p.drawRect(QRectF(21, 9, 22, 21));
    p.drawRect(QRectF(21, 34, 22, 21));
    return c.Done();
}

// A diskette, for "save".
QIcon Diskette()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline());
    p.setBrush(QColor(66, 112, 178));
    p.drawPolygon(QPolygonF({QPointF(8, 8), QPointF(48, 8), QPointF(56, 16), QPointF(56, 56), QPointF(8, 56)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(16, 34, 32, 19));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(18, 11, 24, 15));
    p.setBrush(QColor(66, 112, 178));
    p.drawRect(QRectF(33, 13, 6, 11));
    return c.Done();
}

// A picture in a frame: a sun over two hills, for "make a picture".
QIcon Landscape()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline());
    p.setBrush(QColor(225, 236, 250));
    p.drawRoundedRect(QRectF(5, 10, 54, 44), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 180, 40));
    p.drawEllipse(QPointF(42, 23), 6, 6);
    QPainterPath hills;
    hills.moveTo(7, 52);
    hills.lineTo(24, 30);
    hills.lineTo(36, 44);
    hills.lineTo(44, 36);
    hills.lineTo(57, 52);
    hills.closeSubpath();
    p.setBrush(QColor(70, 140, 70));
    p.drawPath(hills);
    return c.Done();
}

// Three sliders, for "settings".
QIcon Sliders()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    const int knobs[] = {20, 42, 28};
    // The pen changes twice for each slider: a width-4 track, then a width-2 outline round the
    // knob at x 20, 42 or 28.
    for (int i = 0; i < 3; ++i) {
        const int y = 16 + i * 16;
        p.setPen(c.Outline(4));
        p.drawLine(8, y, 56, y);
        p.setPen(c.Outline(2));
        p.setBrush(QColor(90, 140, 210));
        p.drawEllipse(QPointF(knobs[i], y), 7, 7);
    }
    return c.Done();
}

// A red dot, for "record".
QIcon Dot()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline(2));
    p.setBrush(QColor(220, 45, 45));
    p.drawEllipse(QPointF(32, 32), 18, 18);
    return c.Done();
}

// A shaded box, for "show the model".
QIcon Box()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline(2));
    // Corners of a cube seen from above, with a light top face and two darker sides meeting at
    // middle (32,32).
    const QPointF top(32, 6), left(8, 19), right(56, 19), middle(32, 32), bottom(32, 59), low_left(8, 46),
        low_right(56, 46);
    p.setBrush(QColor(228, 232, 240));
    p.drawPolygon(QPolygonF({top, right, middle, left}));
    p.setBrush(QColor(176, 186, 202));
    p.drawPolygon(QPolygonF({left, middle, bottom, low_left}));
    p.setBrush(QColor(128, 140, 160));
    p.drawPolygon(QPolygonF({middle, right, low_right, bottom}));
    return c.Done();
}

// Black blots on white in a frame, for "show the picture".
QIcon Blots()
{
    KxCCanvas c;
    QPainter& p = c.Painter();
    p.setPen(c.Outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 10, 52, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(20, 24), 8, 6);
    p.drawEllipse(QPointF(40, 40), 10, 7);
    p.drawEllipse(QPointF(44, 20), 5, 4);
    p.drawEllipse(QPointF(18, 44), 5, 5);
    return c.Done();
}

} // namespace

QIcon Icon(KxEnumIcon which)
{
    // Each enum value not listed here is a player control, drawn by Glyphs.
    switch (which) {
    case KxEnumIcon::Open_Model: return Folder();
    case KxEnumIcon::Open_Motion: return Film();
    case KxEnumIcon::Save: return Diskette();
    case KxEnumIcon::Generate: return Landscape();
    case KxEnumIcon::Configure: return Sliders();
    case KxEnumIcon::Record: return Dot();
    case KxEnumIcon::Model: return Box();
    case KxEnumIcon::Picture: return Blots();
    default: return Glyphs(which);
    }
}

void Set_Icon(QAction* action, KxEnumIcon which)
{
    // The property stays on the action, so Refresh_Icons can draw the same picture again later.
    action->setProperty(kIcon_Property, static_cast<int>(which));
    action->setIcon(Icon(which));
}

void Refresh_Icons(QObject* owner)
{
    // findChildren searches the whole tree under owner by default. Actions never passed to
    // Set_Icon lack the property and keep their icons.
    for (QAction* action : owner->findChildren<QAction*>()) {
        const QVariant which = action->property(kIcon_Property);
        if (which.isValid()) action->setIcon(Icon(static_cast<KxEnumIcon>(which.toInt())));
    }
}

} // namespace KxGui
