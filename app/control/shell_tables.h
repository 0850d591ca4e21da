// What both shells show around the main window, written once: the menu, the buttons' keys,
// the spectra and runs panels, the title during a run, the effective energy's tooltip and
// which tooltip a control shows, and the codes of the presses the page hands the program.
// The desktop builds its menu and windows from these tables; the page receives them in the
// module's layout JSON. An entry added here is shown by both.
#pragma once

#include <array>
#include <ctime>
#include <span>
#include <string>
#include <utility>

#include "app/control/beam_spectra.h"
#include "app/control/control_explanations.h"
#include "app/control/control_table.h"
#include "app/control/program_state.h"
#include "app/control/window_tables.h"
#include "data/user_text.h"

namespace vumo {

// ----- keys -----
// A key as Qt writes it in portable text and the page matches it: modifiers first
// ("Ctrl+Shift+C", "F5", "Esc", "Ctrl++").

// The buttons' keys, as a desktop program has them: F5 runs, Ctrl+L clears the picture (as
// a terminal clears its screen), Ctrl+N begins anew with every default. Exit has no key,
// since it ends the program at once.
// The desktop's other windows of a lesson take these keys too.
struct ButtonKey {
  const char* key;
  const char* button;  // a row of Form2Controls
};
inline constexpr ButtonKey kButtonKeys[] = {
    {"F5", "Command1"},
    {"Ctrl+L", "Command4"},
    {"Ctrl+N", "Command3"},
};

// ----- the menu -----

enum class MenuAction {
  CopyResults, SavePicture, CopyPicture, Spectra, StopRun, Runs, IndependentRandom,
  FullScreen, ZoomIn, ZoomOut, Help, SwitchLanguage, Separator, Count
};
inline constexpr std::array<std::pair<MenuAction, const char*>, kCountOf<MenuAction>> kMenuActionNames = {{
    {MenuAction::CopyResults, "CopyResults"}, {MenuAction::SavePicture, "SavePicture"},
    {MenuAction::CopyPicture, "CopyPicture"}, {MenuAction::Spectra, "Spectra"},
    {MenuAction::StopRun, "StopRun"}, {MenuAction::Runs, "Runs"},
    {MenuAction::IndependentRandom, "IndependentRandom"}, {MenuAction::FullScreen, "FullScreen"},
    {MenuAction::ZoomIn, "ZoomIn"}, {MenuAction::ZoomOut, "ZoomOut"}, {MenuAction::Help, "Help"},
    {MenuAction::SwitchLanguage, "SwitchLanguage"}, {MenuAction::Separator, "Separator"},
}};
static_assert(InOrderAndNamed(kMenuActionNames));
constexpr const char* ActionName(MenuAction action) { return kMenuActionNames[Index(action)].second; }

struct MenuEntry {
  MenuAction action;
  // Marked for translation; null for a separator and for the language entry, which names
  // the other language by its own name.
  const char* caption = nullptr;
  std::array<const char*, 2> keys = {};  // the first is the one shown
  bool checkable = false;
  // The desktop's other windows of a lesson (spectra, runs, help) take the key too; the
  // page's panels are in its one document, which has every key.
  bool everyWindow = false;
  // The page leaves the browser its own zoom.
  bool desktopOnly = false;
};

// The context menu of the main window, in its order. Esc stops a run; with none going on it
// leaves full screen. Ctrl+= zooms in as well: on many keyboards "+" is a shifted "=".
inline constexpr MenuEntry kMenu[] = {
    {.action = MenuAction::CopyResults, .caption = VUMO_TEXT("結果をコピー"), .keys = {"Ctrl+C"}},
    {.action = MenuAction::SavePicture, .caption = VUMO_TEXT("画像を保存…"), .keys = {"Ctrl+S"}},
    {.action = MenuAction::CopyPicture, .caption = VUMO_TEXT("画像をコピー"), .keys = {"Ctrl+Shift+C"}},
    {.action = MenuAction::Spectra, .caption = VUMO_TEXT("スペクトル"), .keys = {"Ctrl+E"}, .everyWindow = true},
    {.action = MenuAction::Separator},
    {.action = MenuAction::StopRun, .caption = VUMO_TEXT("実行を止める"), .keys = {"Esc"}, .everyWindow = true},
    {.action = MenuAction::Runs, .caption = VUMO_TEXT("結果の一覧…"), .keys = {"Ctrl+R"}, .everyWindow = true},
    {.action = MenuAction::IndependentRandom, .caption = VUMO_TEXT("毎回ちがう乱数"), .checkable = true},
    {.action = MenuAction::FullScreen, .caption = VUMO_TEXT("全画面"), .keys = {"F11"}},
    {.action = MenuAction::ZoomIn, .caption = VUMO_TEXT("拡大"), .keys = {"Ctrl++", "Ctrl+="}, .desktopOnly = true},
    {.action = MenuAction::ZoomOut, .caption = VUMO_TEXT("縮小"), .keys = {"Ctrl+-"}, .desktopOnly = true},
    {.action = MenuAction::Help, .caption = VUMO_TEXT("ヘルプ"), .keys = {"F1"}, .everyWindow = true},
    {.action = MenuAction::Separator},
    {.action = MenuAction::SwitchLanguage},
};

// ----- the presses the page queues for the program -----

enum class Press {
  None,
  Start,
  Clear,
  Reset,
  CopyResults,
  Stop,
  ClearRuns,
  CopyRuns,
  SameRandom,
  IndependentRandom,
  Retranslate,  // the page's language changed: the texts the program writes again
  CopySpectra,
  ShowSpectra,
  HideSpectra,
  SpectraCounts,
  SpectraFraction,
  SpectraLinear,
  SpectraLogarithmic,
  HoldSpectra,
  ReleaseSpectra,
  Resize,  // the screen shows the surfaces at other device pixels
  Count
};
// The code of a press is its place here.
inline constexpr std::array<std::pair<Press, const char*>, kCountOf<Press>> kPressNames = {{
    {Press::None, "None"},
    {Press::Start, "Start"},
    {Press::Clear, "Clear"},
    {Press::Reset, "Reset"},
    {Press::CopyResults, "CopyResults"},
    {Press::Stop, "Stop"},
    {Press::ClearRuns, "ClearRuns"},
    {Press::CopyRuns, "CopyRuns"},
    {Press::SameRandom, "SameRandom"},
    {Press::IndependentRandom, "IndependentRandom"},
    {Press::Retranslate, "Retranslate"},
    {Press::CopySpectra, "CopySpectra"},
    {Press::ShowSpectra, "ShowSpectra"},
    {Press::HideSpectra, "HideSpectra"},
    {Press::SpectraCounts, "SpectraCounts"},
    {Press::SpectraFraction, "SpectraFraction"},
    {Press::SpectraLinear, "SpectraLinear"},
    {Press::SpectraLogarithmic, "SpectraLogarithmic"},
    {Press::HoldSpectra, "HoldSpectra"},
    {Press::ReleaseSpectra, "ReleaseSpectra"},
    {Press::Resize, "Resize"},
}};
static_assert(InOrderAndNamed(kPressNames));

// ----- the panels beside the main window -----

// A control of a panel: its name, caption, tooltip and what a screen reader names it by
// (its caption when null). Texts marked for translation.
struct PanelControl {
  const char* name;
  const char* text;
  const char* toolTip;
  const char* accessibleName = nullptr;
};

// A choice between two settings, and the presses the page hands the program for them.
struct PanelChoice {
  PanelControl control;
  std::array<const char*, 2> items;
  std::array<Press, 2> presses;
};

struct SpectrumLook {
  BeamSpectrum which;
  Rgb colour;
  const char* toolTip;
};

// The spectra window: each view's three spectra on plots of one pixel per bin at scale 1.
struct SpectraPanel {
  const char* title = VUMO_TEXT("スペクトル");
  FontSpec captionFont{Face::Meiryo, 12};
  FontSpec tickFont{Face::Times, 10.5};
  // The plot area in pixels and the margins around it for the numbers of the axes.
  int plotWidth = kBins, plotHeight = 120;
  // leftMargin holds the longest number of a logarithmic axis, "0.000001", whole.
  int leftMargin = 62, rightMargin = 8, topMargin = 8, bottomMargin = 18;
  // A value tick reaches this far left of the plot, its number ends this far from it; an
  // energy tick reaches this far below, its number starts this far below.
  int valueTick = 4, valueTextGap = 6, energyTick = 3, energyTextGap = 4;
  std::array<int, 4> energyTicks{0, 50, 100, 150};  // keV; the last one carries the unit
  const char* energyUnit = "keV";
  std::array<SpectrumLook, 3> spectra{{
      {BeamSpectrum::Entrance, 0xffff0000, VUMO_TEXT("被照射体に入射した光子のエネルギー分布")},
      {BeamSpectrum::TransmittedPrimary, 0xff0000c0,
       VUMO_TEXT("相互作用せずに被照射体を出た１次光子のエネルギー分布")},
      {BeamSpectrum::BackFace, 0xff008000,
       VUMO_TEXT("被照射体の後面から出たすべての光子（１次光子と散乱光子）のエネルギー分布")},
  }};
  // A plot's accessible name: %1 its view, %2 its spectrum.
  const char* plotName = VUMO_TEXT("%1：%2");
  std::array<PanelChoice, 2> choices{{
      {{"scaleChoice", VUMO_TEXT("縦軸"), VUMO_TEXT("光子の数そのものか、その側に入射した光子の数に対する割合か")},
       {VUMO_TEXT("光子数"), VUMO_TEXT("入射光子に対する割合")},
       {Press::SpectraCounts, Press::SpectraFraction}},
      {{"axisChoice", VUMO_TEXT("目盛"),
        VUMO_TEXT("線形の目盛か、10 倍ごとの対数目盛か。対数目盛では少ない光子も見える")},
       {VUMO_TEXT("線形"), VUMO_TEXT("対数")},
       {Press::SpectraLinear, Press::SpectraLogarithmic}},
  }};
  PanelControl copy{"copySpectra", VUMO_TEXT("コピー"),
                    VUMO_TEXT("六つのスペクトルの数値をタブ区切りでクリップボードへ"),
                    VUMO_TEXT("スペクトルの数値をコピー")};
  // Hold: one run's spectra kept faintly under the next run's (0 mm against 2 mm Al), in
  // every panel on the same axis; what is kept is told by SpectraHold (spectra_plot.h).
  PanelControl hold{
      "holdSpectra", VUMO_TEXT("保持"),
      VUMO_TEXT("いまのスペクトルを薄い灰色で残し、次の実行のスペクトルと重ねて比べます。"
                "実行中やスペクトルが空のときに入れると、その実行（次の実行）が終わったときの"
                "スペクトルを残します。外すと消えます"),
      VUMO_TEXT("スペクトルを保持して次の実行と比べる")};
  // The held spectrum: a pale fill under the bars, and its outline over them, so that it
  // shows where the live bars stand higher too.
  Rgb heldFill = 0xffdcdcdc;
  Rgb heldLine = 0xff909090;
};
inline constexpr SpectraPanel kSpectraPanel{};

// The runs window: a row per Start, and its two buttons.
struct RunsPanel {
  const char* title = VUMO_TEXT("結果の一覧");
  PanelControl table{"RunsTable", nullptr,
                     VUMO_TEXT("Start ごとに 1 行。入れ子の Start も 1 行になり、終わったときに加わります。"
                               "計数はその Start 自身の光子の分です"),
                     VUMO_TEXT("結果の一覧")};
  PanelControl copy{"CopyRuns", VUMO_TEXT("表としてコピー"),
                    VUMO_TEXT("すべての行を、表計算ソフトに貼り付けられるタブ区切りの表としてクリップボードに置きます")};
  PanelControl clear{"ClearRuns", VUMO_TEXT("一覧を消去"),
                     VUMO_TEXT("一覧のすべての行を消します。ファイルには何も保存されていません")};
  // The plot of the rows; its text is the caption under its axes.
  PanelControl plot{"RunsPlot", VUMO_TEXT("被照射体厚 (cm) と一次線透過率 T（赤: 左、青: 右）"),
                    VUMO_TEXT("左右の図の一次線透過率と被照射体厚。同じ厚さの行が複数あるときは平均と、"
                              "標準偏差の誤差棒"),
                    VUMO_TEXT("一次線透過率と被照射体厚のグラフ")};
  PanelControl logarithmic{"RunsPlotLogarithmic", VUMO_TEXT("対数目盛"),
                           VUMO_TEXT("グラフの縦軸を対数目盛にします。1 つのエネルギーでは点が直線に並びます")};
  PanelControl copyPlot{"CopyRunsPlot", VUMO_TEXT("グラフを画像としてコピー"),
                        VUMO_TEXT("一次線透過率と被照射体厚のグラフを画像としてクリップボードに置きます")};
  PanelControl copyPoints{"CopyRunsPoints", VUMO_TEXT("グラフを表としてコピー"),
                          VUMO_TEXT("グラフの点（厚さごとの平均、標準偏差、行の数）をタブ区切りの表としてクリップボードに置きます")};
};
inline constexpr RunsPanel kRunsPanel{};

// The name a saved picture is offered under: the program and the local time it was taken
// ("vumo-2026-12-31-174501.png"), so that a lesson's pictures sort by time. strftime's fields.
inline constexpr const char* kPictureNamePattern = "vumo-%Y-%m-%d-%H%M%S.png";
std::string PictureFileName(const std::tm& local);

// ----- texts that follow the program state -----

// The main window's title: during a run the pairs done and asked of the innermost running
// Start ("実行中 34968 / 100000 —  Vumo  ( Lorvane )"), whole numbers both, and the
// conditions it still runs with when a Reset went through it.
std::string RunningTitle(const RunLog& runs, const TranslateText& localise);

// The effective energy's tooltip; once a spectrum is computed, with its half-value layer
// on a line of its own.
std::string EffectiveEnergyTip(const ProgramState& state, const TranslateText& localise);

// The explanation of a window's control, or null for a control that needs none.
const ControlExplanation* ExplanationOf(std::span<const ControlExplanation> explanations,
                                        const char* control);

// The tooltip a control shows: a row's own tooltip beats its explanation. Null for none.
const char* ShownToolTip(const ControlRow& row, std::span<const ControlExplanation> explanations);

}  // namespace vumo
