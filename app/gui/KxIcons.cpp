#include "KxIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace KxGui {

namespace {

constexpr int kSide = 64;

// A picture in a frame: a sun over two hills, for "make a picture".
QIcon Drawn_Picture()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(QColor(235, 242, 250));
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
    p.setBrush(QColor(70, 130, 70));
    p.drawPath(hills);
    return QIcon(pixmap);
}

// Three sliders, for "settings".
QIcon Drawn_Settings()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int knobs[] = {20, 42, 28};
    for (int i = 0; i < 3; ++i) {
        const int y = 16 + i * 16;
        p.setPen(QPen(QColor(80, 80, 80), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, y, 56, y);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(90, 140, 210));
        p.drawEllipse(QPointF(knobs[i], y), 6, 6);
    }
    return QIcon(pixmap);
}

// A red dot, for "record".
QIcon Drawn_Record()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 20, 20), 3));
    p.setBrush(QColor(215, 40, 40));
    p.drawEllipse(QPointF(32, 32), 18, 18);
    return QIcon(pixmap);
}

// A strip of film, for "open an animation".
QIcon Drawn_Film()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 55));
    p.drawRoundedRect(QRectF(8, 6, 48, 52), 4, 4);
    p.setBrush(QColor(235, 235, 235));
    for (int y = 10; y < 56; y += 9) {
        p.drawRect(QRectF(11, y, 5, 5));
        p.drawRect(QRectF(48, y, 5, 5));
    }
    p.setBrush(QColor(170, 205, 240));
    p.drawRect(QRectF(20, 10, 24, 20));
    p.drawRect(QRectF(20, 34, 24, 20));
    return QIcon(pixmap);
}

// A shaded ball, for "show the model".
QIcon Drawn_Model()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(24, 22), 34);
    shade.setColorAt(0.0, QColor(250, 250, 250));
    shade.setColorAt(1.0, QColor(90, 90, 95));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(shade);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    return QIcon(pixmap);
}

// Black blots in a frame, for "show the picture".
QIcon Drawn_Blots()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 10, 52, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(20, 24), 8, 6);
    p.drawEllipse(QPointF(40, 40), 10, 7);
    p.drawEllipse(QPointF(44, 20), 5, 4);
    p.drawEllipse(QPointF(18, 44), 5, 5);
    return QIcon(pixmap);
}

QIcon Standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

} // namespace

QIcon Icon(KxEnumIcon which)
{
    switch (which) {
    case KxEnumIcon::Open_Model: return QIcon::fromTheme("document-open", Standard(QStyle::SP_DialogOpenButton));
    case KxEnumIcon::Open_Motion: return QIcon::fromTheme("video-x-generic", Drawn_Film());
    case KxEnumIcon::Save: return QIcon::fromTheme("document-save", Standard(QStyle::SP_DialogSaveButton));
    case KxEnumIcon::Generate: return QIcon::fromTheme("image-x-generic", Drawn_Picture());
    case KxEnumIcon::Configure: return QIcon::fromTheme("preferences-system", Drawn_Settings());
    case KxEnumIcon::Rewind: return QIcon::fromTheme("media-seek-backward", Standard(QStyle::SP_MediaSeekBackward));
    case KxEnumIcon::Start: return QIcon::fromTheme("media-skip-backward", Standard(QStyle::SP_MediaSkipBackward));
    case KxEnumIcon::Play: return QIcon::fromTheme("media-playback-start", Standard(QStyle::SP_MediaPlay));
    case KxEnumIcon::Pause: return QIcon::fromTheme("media-playback-pause", Standard(QStyle::SP_MediaPause));
    case KxEnumIcon::Record: return QIcon::fromTheme("media-record", Drawn_Record());
    case KxEnumIcon::End: return QIcon::fromTheme("media-skip-forward", Standard(QStyle::SP_MediaSkipForward));
    case KxEnumIcon::Forward: return QIcon::fromTheme("media-seek-forward", Standard(QStyle::SP_MediaSeekForward));
    case KxEnumIcon::Model: return Drawn_Model();
    case KxEnumIcon::Picture: return Drawn_Blots();
    }
    return QIcon();
}

} // namespace KxGui
