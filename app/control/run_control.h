// The handlers of the main window: load, Start, Clear and Reset. Exit is the window's
// own (it ends the process).
#pragma once

#include <filesystem>

#include "app/control/program_state.h"

namespace vumo {

// Pi, the generator's seed, then "ICRU.dat" and "Mus_Vumo.dat" from folder. Throws a
// Refusal naming the file; then nothing else has been computed.
void LoadPhysicsData(ProgramState& state, const std::filesystem::path& folder);

// The whole load sequence of the main window. Throws a Refusal naming the file, also for
// filter data with which the default conditions give no spectrum.
void LoadSequence(ProgramState& state, const std::filesystem::path& folder);

// Reads the voltage and filter boxes, computes the spectrum and shows the effective
// energy. A refused condition is reported through the message sink; the previous tables
// stay and the result is false.
bool ComputeSpectrum(ProgramState& state);

// Seeds the generator as IndependentRandom says: from the system's entropy, or from the
// time of day.
void SeedGenerator(ProgramState& state);
// Sets IndependentRandom and seeds the generator again accordingly, at once.
void SetIndependentRandom(ProgramState& state, bool independent);

void Start(ProgramState& state);
void Clear(ProgramState& state);
void Reset(ProgramState& state);

// Ends the running Start, and every Start nested in it, at its next yield. The counters,
// the histogram, the tracks and the condition boxes stay as they are, as at the end of a
// run; the interrupted histories' frames are drawn again. Nothing happens when no Start
// runs.
void Stop(ProgramState& state);
bool Running(const ProgramState& state);

// The conditions of the spectrum in use (SpectrumReady 1): the filter boxes are disabled
// from the Start that computed it to the next Reset, so they hold its filters as typed (in
// mm, which the spectrum keeps only in cm).
RunConditions ConditionsInUse(ProgramState& state);

// Starts pressed inside the yields of a run nest on the stack; beyond this depth a
// press only beeps, rather than risk the stack.
inline constexpr int kMaxNestedStarts = 64;

}  // namespace vumo
