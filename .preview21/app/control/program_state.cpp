/*
 * Finds the label belonging to a counter by comparing member pointers, then writes the formatted
 * count or energy to the panel.
 */
#include "app/control/program_state.h"

#include "app/control/numeric_text.h"

namespace vumo {

Label CounterLabels::Of(std::int64_t RunCounters::*counter) const {
  if (counter == &RunCounters::incident) return incident;
  if (counter == &RunCounters::transmittedPrimary) return transmittedPrimary;
  if (counter == &RunCounters::photoelectric) return photoelectric;
  if (counter == &RunCounters::coherent) return coherent;
  // A pointer that matches none of the four above gets this label, without a check.
  return incoherent;
}

void ViewCaptions::ShowCount(std::int64_t RunCounters::*counter, std::int64_t count) {
  panel_.SetCaption(labels_.Of(counter), FormatCount(count));
}

void ViewCaptions::ShowSampledEnergy(double keV) {
  panel_.SetCaption(Label::Label43, FormatSampledEnergy(keV));
}

}  // namespace vumo
