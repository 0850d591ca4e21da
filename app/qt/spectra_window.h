// The spectra window: beside the main window, each view's entrance, transmitted-primary
// and back-face spectra with their photon counts, mean energies and half-value layers,
// brought up to date with the main window's frames during a run. What it shows is
// computed by the core (PlotSpectrum); this window only draws it.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/control/program_state.h"
#include "app/control/spectra_plot.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vumo::qt {

class SpectrumPlotWidget;

class SpectraWindow final : public QWidget {
 public:
  // A window of its own, owned by owner (the main window); laid out at scale, the main
  // window's layout scale.
  SpectraWindow(const ProgramState& state, double scale, QWidget* owner);

  // Lays the window out anew at another scale, keeping its choices and what it holds.
  void SetScale(double scale);
  double scale() const { return scale_; }

  // Brings plots and figures up to date with the program state, when anything changed
  // since the last time or force is set; hidden, it only lets the hold take the spectra
  // it awaits.
  void Refresh(bool force = false);

  // The figures and counts of all six spectra (and of the held ones) on the clipboard,
  // tab-separated.
  void CopyTable();

  bool fractionOfIncident() const;
  bool logarithmic() const;
  // What a cell shows now (SpectrumPlotIndex's order).
  const SpectrumPlot& ShownPlot(std::size_t cell) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Build(double scale);
  // Sets texts in the window's language now, and again whenever the language changes.
  void Translated(std::function<void()> setTexts);

  struct Cell {
    View view;
    BeamSpectrum which;
    SpectrumPlotWidget* plot;
    QLabel* figures;
  };

  const ProgramState& state_;
  double scale_ = 1;
  QComboBox* scaleChoice_ = nullptr;
  QComboBox* axisChoice_ = nullptr;
  QCheckBox* holdBox_ = nullptr;
  SpectraHold hold_;
  std::array<Cell, 6> cells_{};
  QLabel* beamLine_ = nullptr;
  std::array<std::int64_t, 6> shownPhotons_{};
  bool shownOnce_ = false;
  std::vector<std::function<void()>> translatedTexts_;
};

}  // namespace vumo::qt
