// The results of a run as one tab-separated table, the same for the window's clipboard and
// for `vumo-batch --tsv`. It pastes into a spreadsheet as columns of captions and values,
// in three blocks separated by an empty line:
//   the conditions, the effective energy and the half-value layer (caption, value);
//   the ten counters (caption, left view, right view);
//   the histogram (bin energy in keV, count), one line per bin from 0.5 to 150 keV.
// Numbers are written with a point, in the fewest digits that read back to the same value.
#pragma once

#include <string>

#include "app/control/program_state.h"
#include "data/user_text.h"

namespace vumo {

// Captions in the language localise gives. Before the first Start and after a Reset no
// spectrum belongs to the counters: the conditions, the effective energy and the
// half-value layer are then empty cells, as the window shows no effective energy.
std::string FormatResultsTable(ProgramState& state, const TranslateText& localise);

}  // namespace vumo
