// The program in the page: the core's main window over the page's controls, drawing
// surfaces, messages and event queue. The page (vumo.js) lays the controls out and calls
// the functions exported at the end; the program reaches the page through the vumo_js_*
// imports, which the page supplies as Module.page.
//
// A run yields as on the desktop. Every yield takes the presses the page has queued and
// runs their handlers right there, on the run's own stack, so a Start pressed during a run
// nests inside it. At least once per display frame a yield presents what changed and
// gives the browser its turn: Asyncify unwinds the stack, the browser draws and delivers
// its events, and a MessageChannel message winds the stack back.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/control/caption_placement.h"
#include "app/control/control_explanations.h"
#include "app/control/numeric_text.h"
#include "app/control/results_table.h"
#include "app/control/spectra_plot.h"
#include "app/control/run_control.h"
#include "app/control/shell_tables.h"
#include "app/control/window_tables.h"
#include "app/web/pixel_surface.h"
#include "app/web/web_layout.h"
#include "data/physics_data_reader.h"
#include "data/time_of_day.h"
#include "views/spectrum_graph.h"

// The page's side: controls by their names, texts in UTF-8.
EM_JS(char*, vumo_js_text, (const char* control), {
  const text = Module.page.text(UTF8ToString(control));
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(void, vumo_js_set_text, (const char* control, const char* text), {
  Module.page.setText(UTF8ToString(control), UTF8ToString(text));
});
EM_JS(void, vumo_js_set_enabled, (const char* control, int enabled), {
  Module.page.setEnabled(UTF8ToString(control), enabled != 0);
});
EM_JS(void, vumo_js_set_caption, (const char* control, const char* text), {
  Module.page.setCaption(UTF8ToString(control), UTF8ToString(text));
});
EM_JS(int, vumo_js_is_ticked, (const char* control), {
  return Module.page.isTicked(UTF8ToString(control)) ? 1 : 0;
});
EM_JS(void, vumo_js_set_ticked, (const char* control, int ticked), {
  Module.page.setTicked(UTF8ToString(control), ticked != 0);
});
// A drawing surface's pixel size and back colour: out[0..4] = width, height, r, g, b.
EM_JS(void, vumo_js_surface, (const char* control, int* out), {
  const s = Module.page.surface(UTF8ToString(control));
  HEAP32.set([s.width, s.height, s.back[0], s.back[1], s.back[2]], out >> 2);
});
EM_JS(void, vumo_js_present, (const char* control, const void* pixels, int width, int height,
                              int left, int top, int right, int bottom), {
  Module.page.present(UTF8ToString(control), HEAPU8.buffer, pixels, width, height, left, top,
                      right - left, bottom - top);
});
// A text stamp: [width, height, margin, RGBA pixels...] in memory the program frees.
// The colour is an Rgba.
EM_JS(std::int32_t*, vumo_js_text_stamp, (const char* control, const char* text, int rgba), {
  const s = Module.page.textStamp(UTF8ToString(control), UTF8ToString(text), rgba);
  const buffer = _malloc(4 * (3 + s.width * s.height));
  HEAP32.set([s.width, s.height, s.margin], buffer >> 2);
  HEAPU8.set(s.pixels, buffer + 12);
  return buffer;
});
EM_JS(char*, vumo_js_translate, (const char* japanese), {
  const text = Module.page.translate(UTF8ToString(japanese));
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
EM_JS(int, vumo_js_take_press, (), { return Module.page.takePress(); });
EM_JS(void, vumo_js_beep, (), { Module.page.beep(); });
EM_JS(void, vumo_js_copy_text, (const char* text), { Module.page.copyText(UTF8ToString(text)); });
EM_JS(void, vumo_js_set_running, (int running), { Module.page.setRunning(running != 0); });
EM_JS(void, vumo_js_set_title, (const char* text), { Module.page.setTitle(UTF8ToString(text)); });
// The spectra panel's figures as JSON (WebProgram::ShowSpectra).
EM_JS(void, vumo_js_show_spectra, (const char* json), { Module.page.showSpectra(UTF8ToString(json)); });
EM_JS(void, vumo_js_set_tooltip, (const char* control, const char* text), {
  Module.page.setToolTip(UTF8ToString(control), UTF8ToString(text));
});
// The runs' rows as JSON: {"columns": [...], "rows": [[...], ...]}.
EM_JS(void, vumo_js_announce, (const char* text), { Module.page.announce(UTF8ToString(text)); });
EM_JS(void, vumo_js_show_runs, (const char* json), { Module.page.showRuns(UTF8ToString(json)); });
// A caption's width in pixels at a font pixel size, as the page measures the text it fits.
EM_JS(double, vumo_js_text_width, (int pixels), { return Module.page.textWidth(pixels); });
EM_ASYNC_JS(void, vumo_js_turn, (), { await Module.page.turn(); });
EM_ASYNC_JS(void, vumo_js_wait, (double milliseconds), { await Module.page.wait(milliseconds); });
EM_ASYNC_JS(void, vumo_js_message, (const char* text), {
  await Module.page.message(UTF8ToString(text));
});

namespace vumo::web {
namespace {

// A text the page allocated, taken over and freed.
std::string TakeText(char* text) {
  std::string taken(text);
  std::free(text);
  return taken;
}

std::string Translate(const char* japanese) { return TakeText(vumo_js_translate(japanese)); }

// The browser gets its turn at least this often during a run.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kYieldsPerClockReading = 16;

class WebProgram final : public ControlPanel, public EventPump, public MessageSink {
 public:
  explicit WebProgram(std::unique_ptr<TimeOfDay> clock)
      : clock_(std::move(clock)),
        picture2_(MakeSurface("Picture2", kViewUnits)),
        picture1_(MakeSurface("Picture1", kViewUnits)),
        picture3_(MakeSurface("Picture3", kGraphUnits)),
        state_(Platform{picture2_, picture1_, picture3_, *this, *this, *this, *clock_}) {}

  ProgramState& state() { return state_; }
  int* pendingPresses() { return &pendingPresses_; }

  // The data files, and the desktop's notice when they passed every check with other
  // numbers than the shipped ones: a module built from altered files gives other figures.
  void Load() {
    LoadSequence(state_, "/data");
    PresentFrame();
    if (const std::optional<UserMessage> notice = ModifiedDataNotice(state_.tables)) ShowMessage(*notice);
  }

  void RunPress(Press press) {
    switch (press) {
      case Press::Start:
        Start(state_);
        AnnounceEnd();
        break;
      case Press::Clear: Clear(state_); break;
      case Press::Reset: Reset(state_); break;
      case Press::CopyResults: vumo_js_copy_text(ResultsTable().c_str()); break;
      case Press::Stop: Stop(state_); break;
      case Press::ClearRuns: state_.runs.ClearRows(); break;
      case Press::CopyRuns: vumo_js_copy_text(RunsTable().c_str()); break;
      case Press::SameRandom: SetIndependentRandom(state_, false); break;
      case Press::IndependentRandom: SetIndependentRandom(state_, true); break;
      case Press::Retranslate:
        shownRuns_ = kNoRunsShown;
        shownTitle_.clear();
        shownEffectiveEnergyTip_.clear();
        spectraStale_ = true;
        break;
      case Press::CopySpectra:
        vumo_js_copy_text(SpectraTable().c_str());
        break;
      case Press::ShowSpectra:
      case Press::HideSpectra: spectraShown_ = press == Press::ShowSpectra; spectraStale_ = true; break;
      case Press::SpectraCounts:
      case Press::SpectraFraction: spectraFraction_ = press == Press::SpectraFraction; spectraStale_ = true; break;
      case Press::SpectraLinear:
      case Press::SpectraLogarithmic: spectraLogarithmic_ = press == Press::SpectraLogarithmic; spectraStale_ = true; break;
      case Press::HoldSpectra:
      case Press::ReleaseSpectra:
        spectraHold_.Set(press == Press::HoldSpectra, state_);
        spectraStale_ = true;
        break;
      case Press::Resize: ResizeSurfaces(); break;
      case Press::None:
      case Press::Count: break;
    }
    // The last lines of a run come after its last yield.
    PresentFrame();
    ShowRuns();
  }

  // Kept until the next call.
  const std::string& ResultsTable() {
    resultsTable_ = FormatResultsTable(state_, Translate);
    return resultsTable_;
  }
  const std::string& RunsTable() {
    resultsTable_ = FormatRunsTable(state_.runs, Translate);
    return resultsTable_;
  }
  // What the spectra panel's Copy copies, the held spectra's columns included.
  const std::string& SpectraTable() {
    resultsTable_ = FormatSpectraTable(state_, Translate, spectraHold_.Held());
    return resultsTable_;
  }

  // ControlPanel
  std::string Text(TextBox box) override { return TakeText(vumo_js_text(ControlName(box))); }
  void SetText(TextBox box, std::string_view text) override {
    vumo_js_set_text(ControlName(box), std::string(text).c_str());
  }
  void SetTextEnabled(TextBox box, bool enabled) override {
    vumo_js_set_enabled(ControlName(box), enabled ? 1 : 0);
  }
  // Shown when the next frame is presented.
  void SetCaption(Label label, std::string_view caption) override {
    pendingCaptions_[Index(label)] = std::string(caption);
  }
  bool IsTicked(CheckBox box) override { return vumo_js_is_ticked(ControlName(box)) != 0; }
  void SetTicked(CheckBox box, bool ticked) override {
    vumo_js_set_ticked(ControlName(box), ticked ? 1 : 0);
  }
  void SetCheckEnabled(CheckBox box, bool enabled) override {
    vumo_js_set_enabled(ControlName(box), enabled ? 1 : 0);
  }

  // EventPump
  void YieldToEvents() override {
    TakePresses();
    // A yield costs a few nanoseconds, a reading of the browser's clock a third of a
    // microsecond: the clock is read at every 16th (some 30 µs apart).
    if (++yieldsUnclocked_ < kYieldsPerClockReading) return;
    yieldsUnclocked_ = 0;
    if (SteadySeconds() - lastTurn_ < kFrameSeconds) return;
    PresentFrame();
    vumo_js_turn();
    lastTurn_ = SteadySeconds();
    TakePresses();
  }
  double SteadySeconds() override { return emscripten_get_now() / 1000; }
  // The screen first shows what the pause is for.
  void WaitForEvents(double seconds) override {
    PresentFrame();
    vumo_js_wait(1000 * seconds);
    lastTurn_ = SteadySeconds();
    TakePresses();
  }

  // MessageSink: the page's own modal dialog; the run waits for its OK.
  void ShowMessage(const UserMessage& message) override {
    PresentFrame();
    vumo_js_message(message.Render(Translate).c_str());
    lastTurn_ = SteadySeconds();
  }
  void Beep() override { vumo_js_beep(); }

 private:
  PixelSurface MakeSurface(const char* name, SurfaceUnits units) {
    std::array<int, 5> size{};
    vumo_js_surface(name, size.data());
    return PixelSurface(size[0], size[1], units, MakeRgba(size[2], size[3], size[4]),
                        [name](std::string_view text, int colour) {
                          return WriteTextStamp(name, text, colour);
                        });
  }

  static TextStamp WriteTextStamp(const char* surface, std::string_view text, int colour) {
    std::int32_t* written = vumo_js_text_stamp(surface, std::string(text).c_str(),
                                               static_cast<std::int32_t>(CanvasRgba(palette::Rgb(colour))));
    TextStamp stamp;
    stamp.width = written[0];
    stamp.height = written[1];
    stamp.margin = written[2];
    const auto* pixels = reinterpret_cast<const Rgba*>(written + 3);
    stamp.pixels.assign(pixels, pixels + stamp.width * stamp.height);
    std::free(written);
    return stamp;
  }

  // Each surface at the size the page now gives it. The graph is drawn anew from its
  // counts; the views' tracks cannot be, so they are scaled once under a sharp frame.
  void ResizeSurfaces() {
    const std::pair<const char*, PixelSurface*> surfaces[] = {
        {"Picture2", &picture2_}, {"Picture1", &picture1_}, {"Picture3", &picture3_}};
    for (auto [name, surface] : surfaces) {
      std::array<int, 5> size{};
      vumo_js_surface(name, size.data());
      surface->Resize(size[0], size[1]);
    }
    RedrawSpectrumGraph(picture3_, state_.EnergyHistogram);
  }

  void TakePresses() {
    while (pendingPresses_ > 0) {
      const auto press = static_cast<Press>(vumo_js_take_press());
      if (press == Press::None) return;
      RunPress(press);
    }
  }

  // The end of the Start that has just ended, for the page's live region: its pairs and the
  // counts the screen shows now.
  void AnnounceEnd() {
    const std::vector<RunRecord>& rows = state_.runs.rows();
    if (rows.empty() || rows.back().number == announcedEnd_) return;
    announcedEnd_ = rows.back().number;
    PresentFrame();
    vumo_js_announce(
        RunEnded(rows.back(), state_.leftCounters, state_.rightCounters).Render(Translate).c_str());
  }

  // The rows of the runs, when a Start has ended or the rows were cleared since.
  void ShowRuns() {
    const std::vector<RunRecord>& rows = state_.runs.rows();
    if (rows.size() == shownRuns_) return;
    nlohmann::json columns = nlohmann::json::array(), cells = nlohmann::json::array();
    for (const char* column : RunsWindowColumns()) columns.push_back(Translate(column));
    for (const RunRecord& row : rows) cells.push_back(RunsWindowCells(row, Translate));
    // The plot's points of each view: thickness, mean transmission, spread, rows.
    nlohmann::json points;
    for (View view : {View::Left, View::Right}) {
      nlohmann::json& list = points[view == View::Left ? "left" : "right"] = nlohmann::json::array();
      for (const TransmissionPoint& p : TransmissionPoints(rows, view))
        list.push_back({p.thickness, p.transmission, p.spread, p.rows});
    }
    vumo_js_show_runs(nlohmann::json{{"columns", columns},
                                     {"rows", cells},
                                     {"points", points},
                                     {"pointsTable", FormatTransmissionPoints(rows, Translate)}}
                          .dump()
                          .c_str());
    shownRuns_ = rows.size();
  }

  // Stop in sight while a run goes on.
  void ShowRunning() {
    const bool running = state_.runs.Innermost() != nullptr;
    if (running == shownRunning_) return;
    vumo_js_set_running(running ? 1 : 0);
    shownRunning_ = running;
  }

  void ShowRunInTitle() {
    const std::string title = RunningTitle(state_.runs, Translate);
    if (title == shownTitle_) return;
    vumo_js_set_title(title.c_str());
    shownTitle_ = title;
  }

  void ExplainEffectiveEnergy() {
    const std::string tip = EffectiveEnergyTip(state_, Translate);
    if (tip == shownEffectiveEnergyTip_) return;
    vumo_js_set_tooltip(ControlName(Label::Label65), tip.c_str());
    shownEffectiveEnergyTip_ = tip;
  }

  // The six spectra, when the panel is open and a count changed since they were shown:
  // {"views": [...], "spectra": [...], "note": "...", "cells": [{"bars": [height of bins
  // 1..300 in ten-thousandths of the plot], "ticks": [[position 0 to 1, text]...], "overlay"
  // and "held": [heights as the bars', or none], "lines": [...]}, ...]}, the left view's three
  // first. Hidden, the panel's hold still takes the spectra it awaits.
  void ShowSpectra() {
    if (spectraHold_.Follow(state_)) spectraStale_ = true;
    if (!spectraShown_) return;
    std::array<std::int64_t, 6> photons{};
    std::size_t i = 0;
    for (View view : {View::Left, View::Right})
      for (BeamSpectrum which : kBeamSpectra) photons[i++] = SpectrumOf(state_.Spectra(view), which).photons;
    if (!spectraStale_ && photons == shownPhotons_) return;
    shownPhotons_ = photons;
    spectraStale_ = false;
    nlohmann::json cells = nlohmann::json::array();
    const std::vector<SpectrumPlot> plots =
        PlotSpectra(state_.tables, state_.leftSpectra, state_.rightSpectra, spectraFraction_,
                    spectraLogarithmic_, spectraHold_.Held());
    // Heights in ten-thousandths of the plot, 0 below its axis.
    const auto heights = [](const SpectrumPlot& plot, const std::array<double, kBins + 1>& values) {
      nlohmann::json list = nlohmann::json::array();
      for (int bin = 1; bin <= kBins; ++bin) {
        const double position = plot.axis.Position(values[static_cast<std::size_t>(bin)]);
        list.push_back(std::lround(10000 * (position <= 0 ? 0 : std::min(1.0, position))));
      }
      return list;
    };
    for (View view : {View::Left, View::Right}) {
      for (BeamSpectrum which : kBeamSpectra) {
        const SpectrumPlot& plot = plots[SpectrumPlotIndex(view, which)];
        nlohmann::json ticks = nlohmann::json::array();
        for (const AxisTick& tick : plot.axis.ticks) ticks.push_back({plot.axis.Position(tick.value), tick.text});
        // The entrance at equal area over the transmitted primaries.
        cells.push_back(
            {{"bars", heights(plot, plot.values)},
             {"ticks", ticks},
             {"overlay", plot.hasOverlay ? heights(plot, plot.overlay) : nlohmann::json::array()},
             {"held", plot.hasHeld ? heights(plot, plot.held) : nlohmann::json::array()},
             {"lines", SummaryLines(plot.summary, Translate)}});
      }
    }
    nlohmann::json views = nlohmann::json::array(), spectra = nlohmann::json::array();
    for (View view : {View::Left, View::Right}) views.push_back(Translate(ViewCaption(view)));
    for (BeamSpectrum which : kBeamSpectra) spectra.push_back(Translate(SpectrumCaption(which)));
    const std::string json = nlohmann::json{{"views", views},
                                            {"spectra", spectra},
                                            {"note", HalfValueLayerNote().Render(Translate)},
                                            {"beam", EffectiveBeamLine(state_.SpectrumReady == 1 ? state_.spectrum.get() : nullptr,
                                                                       Translate)},
                                            {"cells", cells}}
                                 .dump();
    vumo_js_show_spectra(json.c_str());
  }

  void PresentFrame() {
    ShowRunInTitle();
    ShowRunning();
    ExplainEffectiveEnergy();
    ShowSpectra();
    for (std::size_t i = 0; i < pendingCaptions_.size(); ++i) {
      if (!pendingCaptions_[i]) continue;
      vumo_js_set_caption(kLabelNames[i].second, pendingCaptions_[i]->c_str());
      pendingCaptions_[i].reset();
    }
    const std::pair<const char*, PixelSurface*> surfaces[] = {
        {"Picture2", &picture2_}, {"Picture1", &picture1_}, {"Picture3", &picture3_}};
    for (auto [name, surface] : surfaces) {
      const PixelBox box = surface->TakeChanged();
      if (box.Empty()) continue;
      vumo_js_present(name, surface->pixels(), surface->width(), surface->height(), box.left,
                      box.top, box.right, box.bottom);
    }
  }

  std::unique_ptr<TimeOfDay> clock_;
  PixelSurface picture2_, picture1_, picture3_;
  ProgramState state_;
  std::array<std::optional<std::string>, kLabelNames.size()> pendingCaptions_;
  int pendingPresses_ = 0;  // the page writes how many presses it holds
  double lastTurn_ = 0;
  int yieldsUnclocked_ = 0;
  std::string resultsTable_;
  static constexpr std::size_t kNoRunsShown = static_cast<std::size_t>(-1);
  std::size_t shownRuns_ = 0;
  int announcedEnd_ = 0;  // the number of the last Start whose end was announced
  std::string shownTitle_;
  bool shownRunning_ = false;
  std::string shownEffectiveEnergyTip_;
  bool spectraShown_ = false, spectraStale_ = true;
  bool spectraFraction_ = false, spectraLogarithmic_ = false;
  SpectraHold spectraHold_;
  std::array<std::int64_t, 6> shownPhotons_{};
};

// The refusal of a fixed clock that is not a time of day, as the batch tool refuses it: a
// run seeded from the real clock instead would look like the asked one and differ.
std::optional<UserMessage> TimeRefusal(const char* time) {
  if (*time == '\0' || ParseLocalTime(time)) return std::nullopt;
  return UserMessage(VUMO_TEXT("アドレスの time=%1 は 24 時間制の時刻 HH:MM:SS ではありません。"
                               "時刻を直すか、time= を消して開き直してください。"),
                     {UserMessage::Value(time)});
}

// A row of a screen's table by the names the page knows them by, or null.
const ControlRow* ScreenRow(std::string_view form, std::string_view name) {
  const std::span<const ControlRow> rows = form == "Form1" ? Form1Controls() : Form2Controls();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const ControlRow& r) { return r.name == name; });
  return row == rows.end() ? nullptr : &*row;
}

}  // namespace
}  // namespace vumo::web

using vumo::web::WebProgram;

extern "C" {

// Both screens' control tables (web_layout.h), valid while the module lives.
EMSCRIPTEN_KEEPALIVE const char* vumo_layout() {
  static const std::string layout = vumo::web::LayoutJson();
  return layout.c_str();
}

// A program with its data loaded, or null after a data file was refused (the page has then
// shown the message). time is "HH:MM:SS" for a fixed clock, or empty for the real one.
EMSCRIPTEN_KEEPALIVE WebProgram* vumo_create(const char* time) {
  std::unique_ptr<vumo::TimeOfDay> clock = std::make_unique<vumo::SystemTimeOfDay>();
  if (const auto fixed = vumo::ParseLocalTime(time)) {
    clock = std::make_unique<vumo::FixedTimeOfDay>(*fixed);
  }
  auto program = std::make_unique<WebProgram>(std::move(clock));
  if (const auto refusal = vumo::web::TimeRefusal(time)) {
    program->ShowMessage(*refusal);
    return nullptr;
  }
  try {
    program->Load();
  } catch (const vumo::Refusal& failure) {
    program->ShowMessage(failure.message());
    return nullptr;
  }
  return program.release();
}

// Why the page cannot run at the fixed clock time (in the page's language), or empty.
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vumo_time_refusal(const char* time) {
  static std::string text;
  const auto refusal = vumo::web::TimeRefusal(time);
  text = refusal ? refusal->Render(vumo::web::Translate) : "";
  return text.c_str();
}

// Where the page writes the number of presses it has queued.
EMSCRIPTEN_KEEPALIVE int* vumo_pending_presses(WebProgram* program) {
  return program->pendingPresses();
}

// A press (Press) while no handler runs.
EMSCRIPTEN_KEEPALIVE void vumo_press(WebProgram* program, int press) {
  program->RunPress(static_cast<vumo::Press>(press));
}

// The text "Copy results" copies, valid until the next call. It only reads the program's
// state, so the page may ask for it while a run waits in a yield.
EMSCRIPTEN_KEEPALIVE const char* vumo_results_table(WebProgram* program) {
  return program->ResultsTable().c_str();
}

// The runs' rows as "Copy as a table" copies them; the same terms as vumo_results_table.
EMSCRIPTEN_KEEPALIVE const char* vumo_runs_table(WebProgram* program) {
  return program->RunsTable().c_str();
}

// The spectra as the spectra panel's Copy copies them; the same terms as vumo_results_table.
EMSCRIPTEN_KEEPALIVE const char* vumo_spectra_table(WebProgram* program) {
  return program->SpectraTable().c_str();
}

// The page lays the screens out at the desktop's default size and scales them as a whole,
// so the rules of the layout are asked at a scale of 1.

// The font pixel size at which the caption of a screen's row fits its frame, each width
// measured by the page (Module.page.textWidth); -1 for a row the program does not have.
EMSCRIPTEN_KEEPALIVE int vumo_caption_font_pixels(const char* form, const char* control) {
  const vumo::ControlRow* row = vumo::web::ScreenRow(form, control);
  return row ? vumo::CaptionFontPixels(*row, 1, vumo_js_text_width) : -1;
}

// The left and top of a row's control of width × height placed beside its anchor's
// rectangle, valid until the next call; null for a row the program does not have.
EMSCRIPTEN_KEEPALIVE const int* vumo_beside_place(const char* form, const char* control,
                                                  int anchorLeft, int anchorTop, int anchorWidth,
                                                  int anchorHeight, int width, int height) {
  static std::array<int, 2> place;
  const vumo::ControlRow* row = vumo::web::ScreenRow(form, control);
  if (!row) return nullptr;
  const vumo::PixelPoint at = vumo::BesidePlace(
      row->place, {anchorLeft, anchorTop, anchorWidth, anchorHeight}, width, height, 1);
  place = {at.x, at.y};
  return place.data();
}

}  // extern "C"
