// The runs window's plot: each view's primary transmission against the slab thickness, one
// point per thickness (the mean of its rows, with the rows' spread as an error bar), the
// left view red and the right view blue, on a linear or a logarithmic axis.
#pragma once

#include <QWidget>
#include <vector>

#include "app/control/run_log.h"

namespace vumo::qt {

class RunsPlot final : public QWidget {
 public:
  explicit RunsPlot(QWidget* parent);

  void SetRows(const std::vector<RunRecord>& rows);
  void SetLogarithmic(bool logarithmic);
  bool logarithmic() const { return logarithmic_; }
  const std::vector<TransmissionPoint>& points(View view) const {
    return view == View::Left ? left_ : right_;
  }
  // The points as a tab-separated table: thickness, then each view's mean, spread and rows.
  QString Table() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<RunRecord> rows_;
  std::vector<TransmissionPoint> left_, right_;
  bool logarithmic_ = false;
};

}  // namespace vumo::qt
