/*
 * Draws the logged runs' mean transmissions as two curves with error bars and gives them as text.
 * SetRows stores the rows and derives each view's points from them; painting uses the points,
 * while Table formats the stored rows. The axis range, ticks and positions are worked out again at
 * each painting, so a setter only stores its value and calls update().
 */
#include "app/qt/runs_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/control/numeric_text.h"
#include "app/control/shell_tables.h"
#include "app/qt/language.h"

namespace vumo::qt {

namespace {

const QColor kLeftColour(255, 0, 0);
const QColor kRightColour(0, 0, 192);

// The axis range: from 0 to the largest mean plus its bar on a linear axis; on a
// logarithmic one whole decades around every point above 0.
struct Range {
  double low = 0, high = 1;
};

// The result has high above low, which paintEvent needs because it divides by their difference.
// Without points it is 0 to 1, or 0.001 to 1 on a logarithmic axis.
Range TransmissionRange(const std::vector<TransmissionPoint>& all, bool logarithmic) {
  Range range;
  if (!logarithmic) {
    double top = 0;
    for (const auto& p : all) top = std::max(top, p.transmission + p.spread);
    range.high = top > 0 ? top * 1.05 : 1;
    return range;
  }
  double smallest = 1, largest = 0;
  for (const auto& p : all) {
    if (p.transmission <= 0) continue;
    // A spread as large as the mean would leave no positive lower end to take the logarithm of, so
    // that end stops at a tenth of the mean. A mean of 0.02 with spread 0.03 counts from 0.002 to
    // 0.05, and the axis runs from 0.001 to 0.1.
    smallest = std::min(smallest, std::max(p.transmission - p.spread, p.transmission / 10));
    largest = std::max(largest, p.transmission + p.spread);
  }
  if (largest <= 0) return {1e-3, 1};
  range.low = std::pow(10.0, std::floor(std::log10(smallest)));
  range.high = std::pow(10.0, std::ceil(std::log10(largest)));
  // A lone point at exactly 1 with no spread puts both ends on 1; the extra decade keeps the range
  // from being empty.
  if (range.high <= range.low) range.high = range.low * 10;
  return range;
}

}  // namespace

RunsPlot::RunsPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(kRunsPanel.plot.name);
  setMinimumSize(420, 220);
}

void RunsPlot::SetRows(const std::vector<RunRecord>& rows) {
  rows_ = rows;
  left_ = TransmissionPoints(rows, View::Left);
  right_ = TransmissionPoints(rows, View::Right);
  update();
}

void RunsPlot::SetLogarithmic(bool logarithmic) {
  logarithmic_ = logarithmic;
  update();
}

QString RunsPlot::Table() const {
  return QString::fromStdString(FormatTransmissionPoints(rows_, TrUtf8));
}

void RunsPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const int margin = metrics.horizontalAdvance("0.0001") + 12;
  const QRect plot(margin, metrics.height(), width() - margin - 12, height() - 4 * metrics.height());
  painter.setPen(Qt::black);
  painter.drawRect(plot);

  // Both views share one range, so their curves can be compared directly.
  std::vector<TransmissionPoint> all(left_);
  all.insert(all.end(), right_.begin(), right_.end());
  // Starting from 0 gives an axis of 5 cm when there are no points, so x never divides by zero. A
  // thickest slab of 10 cm gives 15.
  double thickest = 0;
  for (const auto& p : all) thickest = std::max(thickest, p.thickness);
  // Room beyond the thickest slab, so that its point and bar stand clear of the frame.
  const double xHigh = std::ceil((thickest + 1) / 5) * 5;
  const Range range = TransmissionRange(all, logarithmic_);
  const auto x = [&](double cm) { return plot.left() + plot.width() * cm / xHigh; };
  // On the logarithmic axis a value of 0 or below is raised to the lower end and lands on the
  // bottom line.
  const auto y = [&](double t) {
    const double share = logarithmic_ ? (std::log10(std::max(t, range.low)) - std::log10(range.low)) /
                                            (std::log10(range.high) - std::log10(range.low))
                                      : (t - range.low) / (range.high - range.low);
    return plot.bottom() - plot.height() * std::clamp(share, 0.0, 1.0);
  };

  // The axes' numbers: every 5 cm across; decades, or five steps, up.
  for (double cm = 0; cm <= xHigh + 1e-9; cm += 5) {
    painter.drawLine(QPointF(x(cm), plot.bottom()), QPointF(x(cm), plot.bottom() + 4));
    painter.drawText(QRectF(x(cm) - 30, plot.bottom() + 4, 60, metrics.height()), Qt::AlignHCenter,
                     QString::number(cm));
  }
  std::vector<double> ticks;
  if (logarithmic_) {
    // The small allowance keeps the top decade when repeated multiplication by ten has rounded
    // slightly upward.
    for (double t = range.low; t <= range.high * 1.0001; t *= 10) ticks.push_back(t);
  } else {
    for (int i = 0; i <= 5; ++i) ticks.push_back(range.low + (range.high - range.low) * i / 5);
  }
  for (double t : ticks) {
    painter.drawLine(QPointF(plot.left() - 4, y(t)), QPointF(plot.left(), y(t)));
    painter.drawText(QRectF(0, y(t) - metrics.height() / 2.0, margin - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(t, 'g', 3));
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() + 4, plot.width(), metrics.height()),
                   Qt::AlignHCenter, Tr(kRunsPanel.plot.text));

  for (const auto* points : {&left_, &right_}) {
    const QColor colour = points == &left_ ? kLeftColour : kRightColour;
    painter.setPen(QPen(colour, 2));
    QPainterPath line;
    for (const auto& p : *points) {
      const QPointF at(x(p.thickness), y(p.transmission));
      if (line.elementCount() == 0) line.moveTo(at); else line.lineTo(at);
      if (p.spread > 0) {
        // y holds both ends within the axis, so a bar reaching below a logarithmic range stops at
        // its bottom.
        const double top = y(p.transmission + p.spread), bottom = y(p.transmission - p.spread);
        painter.drawLine(QPointF(at.x(), top), QPointF(at.x(), bottom));
        painter.drawLine(QPointF(at.x() - 4, top), QPointF(at.x() + 4, top));
        painter.drawLine(QPointF(at.x() - 4, bottom), QPointF(at.x() + 4, bottom));
      }
      painter.setBrush(colour);
      painter.drawEllipse(at, 3.5, 3.5);
      // With the brush left on, drawPath below would fill the area the curve encloses.
      painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(line);
  }
}

}  // namespace vumo::qt
