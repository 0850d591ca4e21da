/*
 * Shows each view's beam spectra as bar plots with their figures, follows the program's state as
 * photons arrive, and can hold spectra for comparison. Build makes every widget for one scale; the
 * constructor and SetScale both use it. Refresh decides whether anything has changed, has all
 * plots computed at once and hands one to each cell, whose widget only paints what it was given.
 * Texts are set through Translated, which remembers how to set them again when the language
 * changes.
 */
#include "app/qt/spectra_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/control/results_table.h"
#include "app/control/shell_tables.h"
#include "app/control/spectra_plot.h"
#include "app/qt/control_builder.h"
#include "app/qt/language.h"
#include "data/physics_data_reader.h"

namespace vumo::qt {
namespace {

constexpr const SpectraPanel& kPanel = kSpectraPanel;

// A spectrum that is not in the panel's table gets the look of the first entry, so the returned
// reference is valid as long as the table is not empty.
const SpectrumLook& LookOf(BeamSpectrum which) {
  for (const SpectrumLook& look : kPanel.spectra)
    if (look.which == which) return look;
  return kPanel.spectra.front();
}

}  // namespace

// One spectrum's bars on its self-scaling axis.
class SpectrumPlotWidget final : public QWidget {
 public:
  // The size is fixed from the panel's margins and plot area. Pixels takes twips, so the panel's
  // pixel counts are multiplied by kTwipsPerPixel before scaling, here and in paintEvent.
  SpectrumPlotWidget(QColor colour, double scale, QWidget* parent)
      : QWidget(parent), colour_(colour), scale_(scale) {
    setFixedSize(Pixels(kTwipsPerPixel * (kPanel.leftMargin + kPanel.plotWidth + kPanel.rightMargin), scale),
                 Pixels(kTwipsPerPixel * (kPanel.topMargin + kPanel.plotHeight + kPanel.bottomMargin), scale));
    font_ = MakeFont(kPanel.tickFont, scale);
  }
  void Show(SpectrumPlot plot) {
    plot_ = std::move(plot);
    update();
  }
  const SpectrumPlot& Shown() const { return plot_; }

 protected:
  // The order of painting is the order of the layers: held bars, live bars, the held outline, the
  // entrance line, and last the frame and ticks, which would otherwise be covered.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255));
    painter.setFont(font_);
    const auto px = [this](int pixels) { return Pixels(kTwipsPerPixel * pixels, scale_); };
    const QRect area(px(kPanel.leftMargin), px(kPanel.topMargin), px(kPanel.plotWidth), px(kPanel.plotHeight));
    // Kept as a fraction, since rounding the width of each bin would add up across the plot and
    // shift the bars against the energy ticks.
    const double binWidth = static_cast<double>(area.width()) / kBins;
    // The axis gives a share of its height. Shares at or below 0 give no bar, and those above 1
    // are cut at the top of the plot area.
    const auto heightOf = [&](double value) {
      const double position = plot_.axis.Position(value);
      return position <= 0 ? 0.0 : std::min(1.0, position) * area.height();
    };
    const auto fillBars = [&](const std::array<double, kBins + 1>& values, QColor colour) {
      // Bins count from 1, so element 0 of the arrays is not drawn and bin 1 starts at the left
      // edge.
      for (int bin = 1; bin <= kBins; ++bin) {
        const double height = heightOf(values[bin]);
        if (height <= 0) continue;
        // At least a pixel wide: a laptop's small layout has bins narrower than a pixel,
        // and the right view's single energy is one bin.
        painter.fillRect(QRectF(area.left() + (bin - 1) * binWidth, area.bottom() + 1 - height,
                                std::max(binWidth, 1.0), height),
                         colour);
      }
    };
    if (plot_.hasHeld) fillBars(plot_.held, QColor::fromRgb(kPanel.heldFill));
    fillBars(plot_.values, colour_);
    if (plot_.hasHeld) {
      // The held spectrum's outline over the bars, where the live ones stand higher.
      QPolygonF outline;
      for (int bin = 1; bin <= kBins; ++bin) {
        const double y = area.bottom() + 1 - heightOf(plot_.held[bin]);
        // Two points for each bin, its left and right ends at one height, make the outline a
        // staircase that matches the bars.
        outline << QPointF(area.left() + (bin - 1) * binWidth, y)
                << QPointF(area.left() + bin * binWidth, y);
      }
      painter.setPen(QPen(QColor::fromRgb(kPanel.heldLine), 1));
      painter.drawPolyline(outline);
    }
    if (plot_.hasOverlay) {
      // The entrance spectrum at equal area, a line in the entrance's colour over the bars.
      QPolygonF line;
      // One point in the middle of each bin, so this line slopes from bin to bin, unlike the held
      // outline.
      for (int bin = 1; bin <= kBins; ++bin)
        line << QPointF(area.left() + (bin - 0.5) * binWidth, area.bottom() + 1 - heightOf(plot_.overlay[bin]));
      painter.setPen(QPen(QColor(kPanel.spectra[0].colour), 1));
      painter.drawPolyline(line);
    }
    painter.setPen(QColor(0, 0, 0));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; the adjustment
    // keeps the frame within the plot area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font_);
    for (const AxisTick& tick : plot_.axis.ticks) {
      // Share 0 falls on the bottom row of pixels and share 1 on the top row, hence the height
      // less 1.
      const int y = area.bottom() - static_cast<int>(std::lround(plot_.axis.Position(tick.value) *
                                                                 (area.height() - 1)));
      painter.drawLine(area.left() - px(kPanel.valueTick), y, area.left(), y);
      const QString text = QString::fromStdString(tick.text);
      // The text ends a fixed gap left of the axis. drawText places the baseline, so half the
      // ascent is added to centre the digits on the tick.
      painter.drawText(area.left() - px(kPanel.valueTextGap) - metrics.horizontalAdvance(text),
                       y + metrics.ascent() / 2 - 1, text);
    }
    // The last energy tick is taken as the right end of the axis, so the ticks must be in rising
    // order. With a last tick of 150 and an area 301 pixels wide, the tick at 50 stands 100 pixels
    // from the left. The type is double so that the division below keeps its fraction.
    const double highest = kPanel.energyTicks.back();
    for (int keV : kPanel.energyTicks) {
      const int x = area.left() + static_cast<int>(std::lround(keV / highest * (area.width() - 1)));
      painter.drawLine(x, area.bottom(), x, area.bottom() + px(kPanel.energyTick));
      const QString text = keV == highest ? QString("%1 %2").arg(keV).arg(kPanel.energyUnit)
                                          : QString::number(keV);
      const int width = metrics.horizontalAdvance(text);
      // Centred under the tick, but moved left where it would run past the widget's edge, as the
      // last label with its unit may.
      painter.drawText(std::min(x - width / 2, this->width() - width - 1),
                       area.bottom() + px(kPanel.energyTextGap) + metrics.ascent(), text);
    }
  }

 private:
  QColor colour_;
  double scale_;
  QFont font_;
  SpectrumPlot plot_;
};

// The state is held by reference and read at each Refresh, so it must outlive the window.
SpectraWindow::SpectraWindow(const ProgramState& state, double scale, QWidget* owner)
    // A dialog of the main window's, which window managers keep above it: placed over its
    // graph on a small screen, it stays in sight when Start is clicked.
    : QWidget(owner, Qt::Dialog), state_(state) {
  setObjectName("SpectraWindow");
  Build(scale);
}

// Saves the choices, removes every widget, builds again and restores the choices. Pointers to the
// window's child widgets obtained before the call are no longer valid after it.
void SpectraWindow::SetScale(double scale) {
  if (scale == scale_) return;
  const int scaleIndex = scaleChoice_->currentIndex();
  const int axisIndex = axisChoice_->currentIndex();
  const bool holding = holdBox_->isChecked();
  // The window is laid out anew at the scale; what the class chose and holds stays, and a
  // keyboard's focus goes back to the control of the same name.
  const QWidget* focused = focusWidget();
  const QString focusedName = focused ? focused->objectName() : QString();
  // The remembered functions hold pointers to the widgets deleted below; a language change would
  // otherwise call them on freed memory. Build registers new ones.
  translatedTexts_.clear();
  // A widget takes a new layout only when it has none, so the old one must go before Build.
  // Deleting it leaves the widgets, which are deleted separately.
  delete layout();
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  Build(scale);
  // Children made after the window was shown stay hidden until they are shown.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->show();
  // Unblocked, restoring the tick would call hold_.Set again with the present state, and each
  // restored choice would cause a Refresh of its own.
  const QSignalBlocker scaleBlocker(scaleChoice_), axisBlocker(axisChoice_), holdBlocker(holdBox_);
  scaleChoice_->setCurrentIndex(scaleIndex);
  axisChoice_->setCurrentIndex(axisIndex);
  holdBox_->setChecked(holding);
  // The Refresh at the end of Build still saw the default choices, so the plots are made again
  // with the restored ones.
  Refresh(true);
  layout()->activate();  // the window takes its new size now, not at the next event
  if (QWidget* again = focusedName.isEmpty() ? nullptr : findChild<QWidget*>(focusedName))
    again->setFocus();
}

// Expects a window without a layout or child widgets. Every choice box and cell must exist before
// the Refresh at its end, which reads them all.
void SpectraWindow::Build(double scale) {
  scale_ = scale;
  Translated([this] { setWindowTitle(Tr(kPanel.title) + " – Vumo"); });
  setFont(MakeFont(kPanel.captionFont, scale));
  const auto gap = [scale](int pixels) { return Pixels(kTwipsPerPixel * pixels, scale); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(gap(8), gap(8), gap(8), gap(8));
  layout->setSpacing(gap(6));

  // The effective energy and half-value layer in type a projector shows across a room.
  beamLine_ = new QLabel(this);
  beamLine_->setObjectName("beamLine");
  QFont large = font();
  // Twice the caption font's size, and at least 1 because QFont accepts only pixel sizes above 0.
  large.setPixelSize(std::max(1, 2 * font().pixelSize()));
  large.setBold(true);
  beamLine_->setFont(large);
  layout->addWidget(beamLine_);

  auto* choices = new QHBoxLayout;
  // Makes one labelled choice box. The panel entry is captured by reference in a function that
  // runs again later, so it must be an entry of the constant panel and not a local copy.
  const auto choice = [&](const PanelChoice& shared) {
    auto* label = new QLabel(this);
    auto* box = new QComboBox(this);
    box->setObjectName(shared.control.name);
    // Wide enough for its longest item in the language of the moment ("Logarithmic").
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The items are added empty and named by the function below, so a language change replaces
    // their texts and leaves the chosen index alone.
    for (std::size_t i = 0; i < shared.items.size(); ++i) box->addItem(QString());
    Translated([=, &shared] {
      label->setText(Tr(shared.control.text));
      for (std::size_t i = 0; i < shared.items.size(); ++i)
        box->setItemText(static_cast<int>(i), Tr(shared.items[i]));
      box->setToolTip(Tr(shared.control.toolTip));
      box->setAccessibleName(Tr(shared.control.text));
    });
    label->setBuddy(box);
    choices->addWidget(label);
    choices->addWidget(box);
    choices->addSpacing(gap(16));
    // Connected after the items are added: the first item changes the current index, and a Refresh
    // at that point would meet choice boxes and cells not yet made.
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Refresh(true); });
    return box;
  };
  // The first choice is the scale and the second the axis; fractionOfIncident and logarithmic take
  // item 1 of each as their yes.
  scaleChoice_ = choice(kPanel.choices[0]);
  axisChoice_ = choice(kPanel.choices[1]);
  choices->addStretch();
  auto* copy = new QPushButton(this);
  copy->setObjectName(kPanel.copy.name);
  Translated([copy] {
    copy->setText(Tr(kPanel.copy.text));
    copy->setToolTip(Tr(kPanel.copy.toolTip));
    copy->setAccessibleName(Tr(kPanel.copy.accessibleName));
  });
  connect(copy, &QPushButton::clicked, this, [this] { CopyTable(); });
  holdBox_ = new QCheckBox(this);
  holdBox_->setObjectName(kPanel.hold.name);
  Translated([this] {
    holdBox_->setText(Tr(kPanel.hold.text));
    holdBox_->setToolTip(Tr(kPanel.hold.toolTip));
    holdBox_->setAccessibleName(Tr(kPanel.hold.accessibleName));
  });
  connect(holdBox_, &QCheckBox::toggled, this, [this](bool ticked) {
    // The hold changes first, because Refresh draws what Held returns.
    hold_.Set(ticked, state_);
    Refresh(true);
  });
  choices->addWidget(holdBox_);
  choices->addSpacing(gap(16));
  choices->addWidget(copy);
  layout->addLayout(choices);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(gap(10));
  grid->setVerticalSpacing(gap(4));
  // Numbers the cells through the left view and then the right, each in the order of kBeamSpectra.
  // The object names and the index ShownPlot takes follow this order.
  std::size_t next = 0;
  for (View view : {View::Left, View::Right}) {
    // Column 0 holds the row captions; the left view has columns 1 and 2, the right 3 and 4, each
    // a plot with its figures beside it.
    const int column = view == View::Left ? 1 : 3;
    auto* heading = new QLabel(this);
    heading->setAlignment(Qt::AlignCenter);
    Translated([heading, view] { heading->setText(Tr(ViewCaption(view))); });
    grid->addWidget(heading, 0, column, 1, 2);
    int row = 1;
    for (BeamSpectrum which : kBeamSpectra) {
      // A spectrum has the same row in both views, so its caption is added only once.
      if (view == View::Left) {
        auto* caption = new QLabel(this);
        Translated([caption, which] { caption->setText(Tr(SpectrumCaption(which))); });
        caption->setWordWrap(true);
        caption->setFixedWidth(gap(100));
        grid->addWidget(caption, row, 0);
      }
      auto* plot = new SpectrumPlotWidget(QColor::fromRgb(LookOf(which).colour), scale, this);
      plot->setObjectName(QString("plot%1").arg(next));
      auto* figures = new QLabel(this);
      figures->setObjectName(QString("figures%1").arg(next));
      Translated([plot, figures, view, which] {
        const QString name = Tr(UserMessage(kPanel.plotName, {ViewCaption(view), SpectrumCaption(which)}));
        plot->setAccessibleName(name);
        figures->setAccessibleName(name);
        plot->setToolTip(Tr(LookOf(which).toolTip));
      });
      figures->setFixedWidth(gap(250));
      figures->setWordWrap(true);
      figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
      grid->addWidget(plot, row, column);
      grid->addWidget(figures, row, column + 1);
      cells_[next++] = {view, which, plot, figures};
      ++row;
    }
  }
  layout->addLayout(grid);
  // Spectra of data files that are not the shipped ones say so beside the figures.
  if (const std::optional<UserMessage> mark = ModifiedDataMark(state_.tables)) {
    auto* modified = new QLabel(this);
    modified->setObjectName("modifiedData");
    // The text is copied into the function, which outlives the local mark.
    Translated([modified, text = *mark] { modified->setText(Tr(text)); });
    layout->addWidget(modified);
  }
  auto* note = new QLabel(this);
  note->setObjectName("note");
  Translated([note] { note->setText(Tr(HalfValueLayerNote())); });
  note->setWordWrap(true);
  layout->addWidget(note);
  // The window keeps to the size its layout asks for, so it follows longer texts or a new scale
  // and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Refresh(true);
}

// Sets the texts at once and keeps the function for later language changes. Whatever it captures
// must live until translatedTexts_ is cleared.
void SpectraWindow::Translated(std::function<void()> setTexts) {
  setTexts();
  translatedTexts_.push_back(std::move(setTexts));
}

void SpectraWindow::changeEvent(QEvent* event) {
  // A translator installed or removed while the program runs: every text anew.
  if (event->type() == QEvent::LanguageChange) {
    for (const auto& setTexts : translatedTexts_) setTexts();
    // The figures are translated while the photon counts are unchanged, so without force Refresh
    // would leave them in the old language.
    Refresh(true);
  }
  QWidget::changeEvent(event);
}

bool SpectraWindow::fractionOfIncident() const { return scaleChoice_->currentIndex() == 1; }
bool SpectraWindow::logarithmic() const { return axisChoice_->currentIndex() == 1; }

// The index is checked: one beyond the cells throws std::out_of_range.
const SpectrumPlot& SpectraWindow::ShownPlot(std::size_t cell) const {
  return cells_.at(cell).plot->Shown();
}

void SpectraWindow::Refresh(bool force) {
  // Follow stands on the left so that it runs even when force is already true; on the right it
  // would be skipped.
  force = hold_.Follow(state_) || force;
  // A hidden window leaves shownPhotons_ untouched, so the first Refresh after it is shown still
  // notices what arrived meanwhile.
  if (!force && !isVisible()) return;
  // The entrance spectra are among the six, so their counts, of which the fractions are
  // taken, are compared too.
  std::array<std::int64_t, 6> photons{};
  // The photon counts stand for the spectra: as long as none has changed, the plots are not
  // computed again.
  for (std::size_t i = 0; i < cells_.size(); ++i)
    photons[i] = SpectrumOf(state_.Spectra(cells_[i].view), cells_[i].which).photons;
  // Before the first showing, shownPhotons_ describes nothing on the screen, so a match with it
  // must not count.
  if (!force && shownOnce_ && photons == shownPhotons_) return;
  shownPhotons_ = photons;
  shownOnce_ = true;
  // Until SpectrumReady is 1 a null pointer is passed in place of the spectrum.
  beamLine_->setText(QString::fromStdString(
      EffectiveBeamLine(state_.SpectrumReady == 1 ? state_.spectrum.get() : nullptr, TrUtf8)));
  std::vector<SpectrumPlot> plots =
      PlotSpectra(state_.tables, state_.leftSpectra, state_.rightSpectra, fractionOfIncident(),
                  logarithmic(), hold_.Held());
  for (const Cell& cell : cells_) {
    // Each plot is moved out of the vector, which works because each cell has its own view and
    // spectrum. The summary is read before the plot is moved on into the widget below.
    SpectrumPlot plot = std::move(plots[SpectrumPlotIndex(cell.view, cell.which)]);
    QStringList lines;
    for (const std::string& line : SummaryLines(plot.summary, TrUtf8)) lines << QString::fromStdString(line);
    cell.figures->setText(lines.join('\n'));
    // The figures' label is named by its spectrum; a screen reader reads its figures here.
    cell.figures->setAccessibleDescription(lines.join(", "));
    cell.plot->setAccessibleDescription(lines.join(", "));
    cell.plot->Show(std::move(plot));
  }
}

// Takes the state and the held spectra, but neither the chosen scale nor the axis, so the copied
// table does not depend on those two boxes.
void SpectraWindow::CopyTable() {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(FormatSpectraTable(state_, TrUtf8, hold_.Held())));
}

}  // namespace vumo::qt
