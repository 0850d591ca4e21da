#include "app/qt/tube_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace vumo::qt {

// Drawn on a 32-unit grid and scaled: glass envelope, cathode on the left, the angled
// anode on the right, and the beam leaving the focal spot downward onto a cyan slab.
QPixmap TubePicture(int size, qreal devicePixelRatio) {
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(QColor(64, 64, 64));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  // Beam: a red fan from the focal spot to the slab's top face.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 0, 0, 150));
  p.drawPolygon(QPolygonF({QPointF(17, 12), QPointF(9, 25), QPointF(25, 25)}));
  p.setBrush(QColor(0, 255, 255));
  p.drawRect(QRectF(5, 25, 22, 5));

  // Glass envelope.
  p.setPen(QPen(QColor(224, 224, 224), 1.2));
  p.setBrush(QColor(160, 200, 230, 90));
  p.drawRoundedRect(QRectF(2.5, 4, 27, 9), 4.5, 4.5);

  // Cathode (filament cup) and anode stem with its angled target face.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 192));
  p.drawRect(QRectF(5, 7, 4, 3));
  p.setBrush(QColor(255, 200, 80));
  p.drawPolygon(QPolygonF({QPointF(19, 6), QPointF(28, 6), QPointF(28, 11), QPointF(16, 11)}));

  // The electron stream across the gap.
  p.setPen(QPen(QColor(0, 255, 0), 1));
  p.drawLine(QPointF(9, 8.5), QPointF(17, 9.5));
  return pixmap;
}

QIcon TubeIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(TubePicture(size, 1));
  return icon;
}

}  // namespace vumo::qt
