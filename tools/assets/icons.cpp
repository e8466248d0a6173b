#include "icons.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

// A red glove seen from the side, punching to the right, on a round navy
// badge with a gold rim: drawn on a 256-unit square and scaled, so that each
// size is painted rather than shrunk, with outlines no thinner than a pixel.
void paintIcon(QPainter& p, int size) {
    const double s = size / 256.0;
    const double line = std::max(1.0, 6.0 * s) / s;
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF c(128, 128);
    QConicalGradient rim(c, 45);
    rim.setColorAt(0.0, QColor(255, 226, 130));
    rim.setColorAt(0.25, QColor(160, 110, 30));
    rim.setColorAt(0.5, QColor(255, 236, 160));
    rim.setColorAt(0.75, QColor(140, 95, 25));
    rim.setColorAt(1.0, QColor(255, 226, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 10, 5));
    p.drawEllipse(c, 124, 124);
    p.setBrush(rim);
    p.drawEllipse(c, 120, 120);
    QRadialGradient disc(c + QPointF(-30, -36), 150);
    disc.setColorAt(0.0, QColor(50, 84, 180));
    disc.setColorAt(1.0, QColor(8, 14, 48));
    p.setBrush(disc);
    p.drawEllipse(c, 104, 104);

    const QPen outline(QColor(30, 4, 6), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The cuff, below and behind the fist.
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(54, 142, 76, 64), 14, 14);
    cuff = QTransform().translate(92, 174).rotate(-28).translate(-92, -174).map(cuff);
    QLinearGradient cuffFill(60, 150, 120, 200);
    cuffFill.setColorAt(0.0, QColor(250, 250, 245));
    cuffFill.setColorAt(1.0, QColor(190, 190, 185));
    p.setPen(outline);
    p.setBrush(cuffFill);
    p.drawPath(cuff);
    // The red band round the cuff.
    QPainterPath band;
    band.addRect(QRectF(54, 166, 76, 14));
    band = QTransform().translate(92, 174).rotate(-28).translate(-92, -174).map(band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 20, 28));
    p.drawPath(band.intersected(cuff));

    // The fist, and the thumb folded along its underside.
    QRadialGradient leather(QPointF(124, 78), 130);
    leather.setColorAt(0.0, QColor(255, 110, 100));
    leather.setColorAt(0.45, QColor(215, 24, 32));
    leather.setColorAt(1.0, QColor(110, 6, 12));
    p.setPen(outline);
    p.setBrush(leather);
    p.drawEllipse(QPointF(146, 104), 74, 62);
    QPainterPath thumb;
    thumb.addEllipse(QPointF(156, 150), 52, 22);
    thumb = QTransform().translate(156, 150).rotate(-10).translate(-156, -150).map(thumb);
    QLinearGradient thumbFill(0, 128, 0, 172);
    thumbFill.setColorAt(0.0, QColor(235, 50, 50));
    thumbFill.setColorAt(1.0, QColor(130, 8, 14));
    p.setBrush(thumbFill);
    p.drawPath(thumb);
    // The shine of the leather.
    QRadialGradient shine(QPointF(126, 76), 34);
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(126, 76), 34, 22);
}

} // namespace

QImage applicationIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintIcon(p, size);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

bool writeIcons(const QDir& themeDir, const QString& name, QString* failed) {
    for (const int size : kIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = themeDir.filePath(folder + QLatin1Char('/') + name + ".png");
        if (!themeDir.mkpath(folder) || !applicationIcon(size).save(path, "PNG")) {
            *failed = path;
            return false;
        }
    }
    return true;
}
