// The results of a run as one tab-separated table, the same for the window's clipboard and
// for `vumo-batch --tsv`. It pastes into a spreadsheet as columns of captions and values,
// in three blocks separated by an empty line:
//   the conditions, the effective energy and the half-value layer (caption, value);
//   the ten counters (caption, left view, right view);
//   the histogram (bin energy in keV, count), one line per bin from 0.5 to 150 keV;
//   the spectra of both beams in front of and behind the slab (FormatSpectraTable).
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

// The spectra since the last Clear or Reset: a caption row naming the six spectra (each
// view's entrance, transmitted primaries and back face), their photon counts, mean
// energies [keV] and half-value layers [mm Al] (empty cells where none is given), then
// one row per bin: the bin energy in keV and the six counts. With spectra held for
// comparison, their six columns follow, captioned as held, so that both runs paste side by
// side.
struct HeldSpectra;
std::string FormatSpectraTable(const ProgramState& state, const TranslateText& localise,
                               const HeldSpectra* held = nullptr);

}  // namespace vumo
