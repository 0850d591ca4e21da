// What every control of the windows is, for the tooltips and for screen readers: one row
// per control that a user presses, types into or reads a number from. The texts are marked
// for translation; the shells show them in the window's language.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/control/control_table.h"
#include "data/user_text.h"

namespace vumo {

struct ControlExplanation {
  const char* name;
  // What a screen reader names it by: its caption and unit ("Ｘ線管電圧, kV"), a counter by
  // its view and quantity.
  const char* accessibleName;
  // What the number is and its unit; the tooltip, and the screen reader's description.
  const char* toolTip;
};

// The kinds of control that each need a row: buttons, boxes, counters and outputs, the
// views and the graph. Captions and decorations explain themselves or nothing.
constexpr bool NeedsExplanation(Kind kind) {
  return kind == Kind::Button || kind == Kind::TextBox || kind == Kind::CheckBox ||
         kind == Kind::OutputLabel || kind == Kind::View || kind == Kind::Graph;
}

// One row for each control of its window that needs one (window_tables.cpp checks it).
inline constexpr ControlExplanation kForm1Explanations[] = {
    {"Command1", VUMO_TEXT("OK"), VUMO_TEXT("メインウィンドウを開きます（Return）")},
    {"Command2", VUMO_TEXT("Exit"), VUMO_TEXT("プログラムをすぐに終了します")},
};

inline constexpr ControlExplanation kForm2Explanations[] = {
    {"Command1", VUMO_TEXT("Start"),
     VUMO_TEXT("「Start ボタン １クリック当たりの入射光子数」の数だけ光子対を走らせます（F5）。"
               "実行中に押すと、その中で次の実行が始まります")},
    {"Command4", VUMO_TEXT("Clear"),
     VUMO_TEXT("両方の図の飛跡を消して枠を描き直します。計数とヒストグラムはそのままです（Ctrl+L）")},
    {"Command3", VUMO_TEXT("Reset"),
     VUMO_TEXT("すべての条件を既定に戻し、計数とヒストグラムを 0 にします。結果の一覧は残ります（Ctrl+N）")},
    {"Command2", VUMO_TEXT("Exit"), VUMO_TEXT("プログラムをすぐに終了します。実行中でも終了します")},

    {"Text1", VUMO_TEXT("Ｘ線管電圧, kV"),
     VUMO_TEXT("Ｘ線管電圧 (kV)。連続スペクトルの最高エネルギー (keV) になります。149.5 kV までです")},
    {"Text2", VUMO_TEXT("固有ろ過, mmAL"),
     VUMO_TEXT("Ｘ線管の固有ろ過、アルミニウム当量の厚さ (mm)")},
    {"Text3", VUMO_TEXT("ALフィルタ, mm"), VUMO_TEXT("付加アルミニウムフィルタの厚さ (mm)")},
    {"Text4", VUMO_TEXT("銅フィルタ, mm"), VUMO_TEXT("付加銅フィルタの厚さ (mm)")},
    {"Text11", VUMO_TEXT("被照射体厚, cm"), VUMO_TEXT("軟組織（ICRU）スラブの厚さ (cm)")},
    {"Text6", VUMO_TEXT("Start ボタン １クリック当たりの入射光子数, 個"),
     VUMO_TEXT("Start 1 回で走らせる光子対の数。左右の図に 1 個ずつで 1 対です")},

    {"Check2", VUMO_TEXT("ファントム 塗りつぶし"),
     VUMO_TEXT("スラブを塗りつぶして描きます。次の最初の Start で読まれます")},
    {"Check1", VUMO_TEXT("動作 ゆっくり"),
     VUMO_TEXT("飛跡を 1 本ずつゆっくり描きます（1 対でおよそ 1 秒）。次の Start で読まれます")},

    {"Picture2", VUMO_TEXT("連続スペクトルＸ線の側面投影図"),
     VUMO_TEXT("左: 管電圧とフィルタから計算したスペクトルからエネルギーを選んだ光子の飛跡。"
               "赤は入射一次線、緑は非干渉性散乱線、紫は干渉性散乱線、水色はスラブ")},
    {"Picture1", VUMO_TEXT("単一エネルギーＸ線の側面投影図"),
     VUMO_TEXT("右: すべての光子がスペクトルの実効エネルギーをもつ場合の飛跡。色は左と同じです")},
    {"Picture3", VUMO_TEXT("入射Ｘ線スペクトルのグラフ"),
     VUMO_TEXT("左の図で選ばれた光子のエネルギーのヒストグラム。横軸はエネルギー (keV)、"
               "縦軸は 0.5 keV ごとの光子数です")},

    {"Label39", VUMO_TEXT("左: 入射光子総数, 個"),
     VUMO_TEXT("左（連続スペクトル）: スラブに向けて出た光子の数 (個)")},
    {"Label40", VUMO_TEXT("左: 透過１次光子, 個"),
     VUMO_TEXT("左（連続スペクトル）: 一度も相互作用せずにスラブを通り抜けた光子の数 (個)")},
    {"Label36", VUMO_TEXT("左: 光電効果, 回"),
     VUMO_TEXT("左（連続スペクトル）: スラブ内の光電効果の回数 (回)。光子ではなく相互作用を数えます")},
    {"Label37", VUMO_TEXT("左: 干渉性散乱, 回"),
     VUMO_TEXT("左（連続スペクトル）: スラブ内の干渉性散乱の回数 (回)。光子ではなく相互作用を数えます。"
               "1 個の光子が何回も散乱します")},
    {"Label38", VUMO_TEXT("左: 非干渉性散乱, 回"),
     VUMO_TEXT("左（連続スペクトル）: スラブ内の非干渉性（コンプトン）散乱の回数 (回)。光子ではなく"
               "相互作用を数えます。1 個の光子が何回も散乱します")},
    {"Label46", VUMO_TEXT("右: 入射光子総数, 個"),
     VUMO_TEXT("右（単一エネルギー）: スラブに向けて出た光子の数 (個)")},
    {"Label42", VUMO_TEXT("右: 透過１次光子, 個"),
     VUMO_TEXT("右（単一エネルギー）: 一度も相互作用せずにスラブを通り抜けた光子の数 (個)")},
    {"Label49", VUMO_TEXT("右: 光電効果, 回"),
     VUMO_TEXT("右（単一エネルギー）: スラブ内の光電効果の回数 (回)。光子ではなく相互作用を数えます")},
    {"Label48", VUMO_TEXT("右: 干渉性散乱, 回"),
     VUMO_TEXT("右（単一エネルギー）: スラブ内の干渉性散乱の回数 (回)。光子ではなく相互作用を数えます。"
               "1 個の光子が何回も散乱します")},
    {"Label47", VUMO_TEXT("右: 非干渉性散乱, 回"),
     VUMO_TEXT("右（単一エネルギー）: スラブ内の非干渉性（コンプトン）散乱の回数 (回)。光子ではなく"
               "相互作用を数えます。1 個の光子が何回も散乱します")},

    {"Label43", VUMO_TEXT("最後の光子のエネルギー, keV"),
     VUMO_TEXT("左の図で最後に選ばれた 1 個の光子のエネルギー (keV)。スペクトルの平均ではありません")},
    {"Label65", VUMO_TEXT("スペクトルから算出した実効エネルギー, keV"),
     VUMO_TEXT("実効エネルギー (keV): このスペクトルと同じ半価層をアルミニウムに与える単一のエネルギー。"
               "右の図の光子はすべてこのエネルギーです")},
};

inline std::span<const ControlExplanation> Form1Explanations() { return kForm1Explanations; }
inline std::span<const ControlExplanation> Form2Explanations() { return kForm2Explanations; }

// The line the effective energy's tooltip adds once a spectrum is computed: the half-value
// layer, %1 its value.
inline constexpr const char* kHalfValueLayerLine =
    VUMO_TEXT("半価層: %1 mmAL（アルミニウムで空気カーマを半分にする厚さ）");

// What a screen reader names the "×" that closes a window drawn by the program itself (the
// page's panels), where no window manager names it.
inline constexpr const char* kCloseCaption = VUMO_TEXT("閉じる");

struct RunCounters;
struct RunRecord;

// A counter's or an output's accessible name with the number it shows: the name's caption
// and unit ("左: 光電効果, 回") around the value ("左: 光電効果 54 回"). Without a value
// (before the first Start) the name stays as it is.
std::string NameWithValue(std::string_view accessibleName, std::string_view value);

// What a screen reader is told of a run: when a Start begins, the pairs it asks for; when it
// ends, the pairs it ran ("stopped" where Stop ended it) and the ten counts the window shows
// then. Once a run, not at every photon, so that a listener can follow.
UserMessage RunBeginning(const RunRecord& run);
UserMessage RunEnded(const RunRecord& run, const RunCounters& left, const RunCounters& right);

}  // namespace vumo
