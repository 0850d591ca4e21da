<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name></name>
    <message id="入射光子総数">
        <source></source>
        <translation>Incident photons</translation>
    </message>
    <message id="透過１次光子">
        <source></source>
        <translation>Transmitted primary</translation>
    </message>
    <message id="光電効果">
        <source></source>
        <translation>Photoelectric</translation>
    </message>
    <message id="干渉性散乱">
        <source></source>
        <translation>Coherent</translation>
    </message>
    <message id="非干渉性散乱">
        <source></source>
        <translation>Incoherent</translation>
    </message>
    <message id="連続スペクトルＸ線　vs　単一(実効)エネルギーＸ線">
        <source></source>
        <translation>Continuous spectrum  vs  single (effective) energy X-rays</translation>
    </message>
    <message id=" 連続スペクトルＸ線 ">
        <source></source>
        <translation> Continuous-spectrum X-rays </translation>
    </message>
    <message id=" 単一エネルギーＸ線 ">
        <source></source>
        <translation> Single-energy X-rays </translation>
    </message>
    <message id=" 入射Ｘ線スペクトル ">
        <source></source>
        <translation> Incident spectrum </translation>
    </message>
    <message id="Ｘ線管電圧">
        <source></source>
        <translation>Tube voltage</translation>
    </message>
    <message id="固有ろ過">
        <source></source>
        <translation>Inherent filter</translation>
    </message>
    <message id="ALフィルタ">
        <source></source>
        <translation>Al filter</translation>
    </message>
    <message id="銅フィルタ">
        <source></source>
        <translation>Cu filter</translation>
    </message>
    <message id="被照射体厚">
        <source></source>
        <translation>Thickness</translation>
    </message>
    <message id="Start ボタン １クリック当たりの入射光子数">
        <source></source>
        <translation>Incident photons per click of Start</translation>
    </message>
    <message id="個">
        <source></source>
        <translation> </translation>
    </message>
    <message id="ファントム 塗りつぶし">
        <source></source>
        <translation>Fill the phantom</translation>
    </message>
    <message id="動作 ゆっくり">
        <source></source>
        <translation>Slow motion</translation>
    </message>
    <message id="側面投影図">
        <source></source>
        <translation>Side projections</translation>
    </message>
    <message id="   入射一次線   ">
        <source></source>
        <translation>   Primary   </translation>
    </message>
    <message id=" 非干渉性散乱線 ">
        <source></source>
        <translation> Incoherent </translation>
    </message>
    <message id="  干渉性散乱線  ">
        <source></source>
        <translation>  Coherent  </translation>
    </message>
    <message id="被照射体内での">
        <source></source>
        <translation>Interactions</translation>
    </message>
    <message id="相互作用回数">
        <source></source>
        <translation>in the slab</translation>
    </message>
    <message id="回">
        <source></source>
        <translation> </translation>
    </message>
    <message id="スペクトルから算出した実効エネルギー　　　　  　　keV">
        <source></source>
        <translation>Effective energy from the spectrum&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;keV</translation>
    </message>
    <message id="シミュレーション 条件">
        <source></source>
        <translation>Simulation conditions</translation>
    </message>
    <message id="ターゲット角度 = 12°">
        <source></source>
        <translation>Target angle = 12°</translation>
    </message>
    <message id="被照射体 　ICRUスラブ">
        <source></source>
        <translation>Phantom:  ICRU slab</translation>
    </message>
    <message id="被照射体サイズ 30×30× ？ cm">
        <source></source>
        <translation>Phantom size 30×30× ? cm</translation>
    </message>
    <message id="焦点-入射面間距離 FSD = 80cm">
        <source></source>
        <translation>Focus to surface FSD = 80cm</translation>
    </message>
    <message id="照射野サイズ 25×25cm at FSD">
        <source></source>
        <translation>Field size 25×25cm at FSD</translation>
    </message>
    <message id="Ｘ線管電圧 (kV)">
        <source></source>
        <translation>Tube voltage (kV)</translation>
    </message>
    <message id="固有ろ過 (mmAL)">
        <source></source>
        <translation>Inherent filtration (mm Al)</translation>
    </message>
    <message id="ALフィルタ (mm)">
        <source></source>
        <translation>Al filter (mm)</translation>
    </message>
    <message id="銅フィルタ (mm)">
        <source></source>
        <translation>Cu filter (mm)</translation>
    </message>
    <message id="被照射体厚 (cm)">
        <source></source>
        <translation>Slab thickness (cm)</translation>
    </message>
    <message id="光子対の数">
        <source></source>
        <translation>Photon pairs</translation>
    </message>
    <message id="実効エネルギー (keV)">
        <source></source>
        <translation>Effective energy (keV)</translation>
    </message>
    <message id="半価層 (mmAL)">
        <source></source>
        <translation>Half-value layer (mm Al)</translation>
    </message>
    <message id="計数">
        <source></source>
        <translation>Counts</translation>
    </message>
    <message id="連続スペクトルＸ線">
        <source></source>
        <translation>Continuous-spectrum X-rays</translation>
    </message>
    <message id="単一エネルギーＸ線">
        <source></source>
        <translation>Single-energy X-rays</translation>
    </message>
    <message id="エネルギー (keV)">
        <source></source>
        <translation>Energy (keV)</translation>
    </message>
    <message id="光子数">
        <source></source>
        <translation>Photons</translation>
    </message>
    <message id="結果をコピー">
        <source></source>
        <translation>Copy results</translation>
    </message>
    <message id="画像を保存…">
        <source></source>
        <translation>Save the picture…</translation>
    </message>
    <message id="画像をコピー">
        <source></source>
        <translation>Copy the picture</translation>
    </message>
    <message id="画像を保存">
        <source></source>
        <translation>Save the picture</translation>
    </message>
    <message id="PNG 画像 (*.png)">
        <source></source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message id="画像を保存できません（%1）: %2">
        <source></source>
        <translation>The picture cannot be saved (%1): %2</translation>
    </message>
    <message id="管電圧 %1 kV では %2 keV 以上の光子が発生しないため、計算できません。%2 kV 以上の管電圧を入力してください。">
        <source></source>
        <translation>A tube voltage of %1 kV gives no photons of %2 keV or more, so nothing can be computed. Enter a tube voltage of %2 kV or more.</translation>
    </message>
    <message id="アルミニウム %1 mm、銅 %2 mm">
        <source></source>
        <translation>aluminium %1 mm, copper %2 mm</translation>
    </message>
    <message id="フィルタの透過率が大きすぎて計算できません（%1）。フィルタ厚を正しく入力してください。">
        <source></source>
        <translation>The transmission of the filters is too large to compute (%1). Enter the filter thicknesses correctly.</translation>
    </message>
    <message id="フィルタ（%1）を透過する %2 keV 以上の光子がありません。フィルタを薄くしてください。">
        <source></source>
        <translation>No photons of %2 keV or more pass the filters (%1). Make the filters thinner.</translation>
    </message>
    <message id="管電圧 %1 kV、%2 のスペクトルでは %3 keV 以上の光子が %4 % しかなく、光子のエネルギーを選べません。%5">
        <source></source>
        <translation>In the spectrum of %1 kV with %2, photons of %3 keV or more are only %4 %, too few to draw photon energies from. %5</translation>
    </message>
    <message id="負のフィルタ厚は低いエネルギーの光子を増やします。フィルタ厚を見直してください。">
        <source></source>
        <translation>A negative filter thickness adds low-energy photons. Check the filter thicknesses.</translation>
    </message>
    <message id="管電圧を上げてください。">
        <source></source>
        <translation>Raise the tube voltage.</translation>
    </message>
    <message id="半価層が 30 mm アルミニウムを超えるため、実効エネルギーを求められません（第 300 点で %1 %）。管電圧またはフィルタを見直してください。">
        <source></source>
        <translation>The half-value layer is beyond 30 mm of aluminium, so the effective energy cannot be found (%1 % at the 300th point). Check the tube voltage or the filters.</translation>
    </message>
    <message id="半価層 %1 mm アルミニウムが正の値にならないため、実効エネルギーを求められません。フィルタを厚くしてください。">
        <source></source>
        <translation>The half-value layer of %1 mm of aluminium is not positive, so the effective energy cannot be found. Make the filters thicker.</translation>
    </message>
    <message id="実効減衰係数 %1 /cm が 150 keV のアルミニウムの係数以下のため、実効エネルギーが表の範囲を超えます。">
        <source></source>
        <translation>The effective attenuation coefficient of %1 /cm is at or below that of aluminium at 150 keV, so the effective energy lies beyond the table.</translation>
    </message>
    <message id="実効エネルギー %1 keV を 0 から 150 keV の間に求められません（データファイル %2 の第 %3、%4 行のアルミニウム係数を確認してください）。">
        <source></source>
        <translation>No effective energy between 0 and 150 keV can be found (%1 keV). Check the aluminium coefficients of rows %3 and %4 of the data file %2.</translation>
    </message>
    <message id="5 keV 以上の光子をほとんど含まないスペクトルのため、光子のエネルギーを選べません。">
        <source></source>
        <translation>The spectrum holds almost no photons of 5 keV or more, so no photon energy can be drawn.</translation>
    </message>
    <message id="データファイル %1: 既定の条件でスペクトルを計算できません（%2）">
        <source></source>
        <translation>Data file %1: no spectrum can be computed at the default conditions (%2)</translation>
    </message>
    <message id="ファイルが %1 個目の数値（%2）の前で終わっています">
        <source></source>
        <translation>the file ends before number %1 (%2)</translation>
    </message>
    <message id="%1 個目の値 %2（%3）は数値ではありません">
        <source></source>
        <translation>value %1, %2 (%3), is not a number</translation>
    </message>
    <message id="データファイル %1: %2">
        <source></source>
        <translation>Data file %1: %2</translation>
    </message>
    <message id="%1: %2">
        <source></source>
        <translation>%1: %2</translation>
    </message>
    <message id="%1 個目の値（%2）が %3 文字を超えています: %4 …">
        <source></source>
        <translation>value %1 (%2) is longer than %3 characters: %4 …</translation>
    </message>
    <message id="減衰係数表 第 %1 行">
        <source></source>
        <translation>attenuation table row %1</translation>
    </message>
    <message id="散乱因子表 第 %1 行">
        <source></source>
        <translation>scattering table row %1</translation>
    </message>
    <message id="第 %1 行">
        <source></source>
        <translation>row %1</translation>
    </message>
    <message id="減衰係数表の行数 N">
        <source></source>
        <translation>the number N of rows of the attenuation table</translation>
    </message>
    <message id="減衰係数表の行数 N = %1 は 2 から %2 までの整数でなければなりません">
        <source></source>
        <translation>the number of rows of the attenuation table, N = %1, must be a whole number from 2 to %2</translation>
    </message>
    <message id="2 番目の見出しの数">
        <source></source>
        <translation>the second number of the heading</translation>
    </message>
    <message id="%1 のエネルギー">
        <source></source>
        <translation>the energy of %1</translation>
    </message>
    <message id="%1 の干渉性散乱係数">
        <source></source>
        <translation>the coherent scattering coefficient of %1</translation>
    </message>
    <message id="%1 の非干渉性散乱係数">
        <source></source>
        <translation>the incoherent scattering coefficient of %1</translation>
    </message>
    <message id="%1 の光電効果係数">
        <source></source>
        <translation>the photoelectric coefficient of %1</translation>
    </message>
    <message id="エネルギーが大きすぎます">
        <source></source>
        <translation>the energy is too large</translation>
    </message>
    <message id="%1: 減衰係数が %2 /cm を超えています（1 keV 以上でこれほど減衰する物質はありません）">
        <source></source>
        <translation>%1: an attenuation coefficient is above %2 /cm (no material attenuates photons of 1 keV or more so strongly)</translation>
    </message>
    <message id="ファイルが %1 バイトを超えています">
        <source></source>
        <translation>the file is longer than %1 bytes</translation>
    </message>
    <message id="減衰係数は 0 より大きくなければなりません">
        <source></source>
        <translation>attenuation coefficients must be above 0</translation>
    </message>
    <message id="%1: 最初のエネルギー %2 keV が %3 keV を超えています（エネルギーは MeV で書きます）">
        <source></source>
        <translation>%1: the first energy, %2 keV, is above %3 keV (energies are written in MeV)</translation>
    </message>
    <message id="エネルギーが昇順になっていません">
        <source></source>
        <translation>the energies do not ascend</translation>
    </message>
    <message id="干渉性散乱係数がエネルギーとともに増えています">
        <source></source>
        <translation>the coherent scattering coefficient rises with energy</translation>
    </message>
    <message id="光電効果係数がエネルギーとともに増えています（組織に吸収端はありません）">
        <source></source>
        <translation>the photoelectric coefficient rises with energy (tissue has no absorption edge there)</translation>
    </message>
    <message id="%1: 最後のエネルギーが %2 keV を超えていません">
        <source></source>
        <translation>%1: the last energy is not above %2 keV</translation>
    </message>
    <message id="%1 の x">
        <source></source>
        <translation>x of %1</translation>
    </message>
    <message id="%1 の干渉性散乱積分">
        <source></source>
        <translation>the coherent scattering integral of %1</translation>
    </message>
    <message id="%1 の非干渉性散乱関数">
        <source></source>
        <translation>the incoherent scattering function of %1</translation>
    </message>
    <message id="x と干渉性散乱積分は 0 から始まらなければなりません">
        <source></source>
        <translation>x and the coherent scattering integral must start at 0</translation>
    </message>
    <message id="非干渉性散乱関数が負です">
        <source></source>
        <translation>the incoherent scattering function is negative</translation>
    </message>
    <message id="x が昇順になっていません">
        <source></source>
        <translation>x does not ascend</translation>
    </message>
    <message id="干渉性散乱積分が減少しています">
        <source></source>
        <translation>the coherent scattering integral falls</translation>
    </message>
    <message id="非干渉性散乱関数が減少しています">
        <source></source>
        <translation>the incoherent scattering function falls</translation>
    </message>
    <message id="%1: 最後の x が %2 未満です">
        <source></source>
        <translation>%1: the last x is below %2</translation>
    </message>
    <message id="CoherentNorm（%1 の積分）が 0 以下です">
        <source></source>
        <translation>CoherentNorm (the integral of %1) is not above 0</translation>
    </message>
    <message id="IncoherentNorm（%1 の S）が 0 以下です">
        <source></source>
        <translation>IncoherentNorm (S of %1) is not above 0</translation>
    </message>
    <message id="散乱因子表: x = %1 Å⁻¹ での%2が第 %3 行の値の %4 % に届きません（%5 keV の光子の散乱を選べません）">
        <source></source>
        <translation>scattering table: the %2 at x = %1 Å⁻¹ does not reach %4 % of its value in row %3 (no scattering of a %5-keV photon could be chosen)</translation>
    </message>
    <message id="干渉性散乱積分">
        <source></source>
        <translation>coherent scattering integral</translation>
    </message>
    <message id="非干渉性散乱関数">
        <source></source>
        <translation>incoherent scattering function</translation>
    </message>
    <message id="%1 のタングステン係数">
        <source></source>
        <translation>the tungsten coefficient of %1</translation>
    </message>
    <message id="%1 のアルミニウム係数">
        <source></source>
        <translation>the aluminium coefficient of %1</translation>
    </message>
    <message id="%1 の銅係数">
        <source></source>
        <translation>the copper coefficient of %1</translation>
    </message>
    <message id="%1 の重み">
        <source></source>
        <translation>the weight of %1</translation>
    </message>
    <message id="%1: 最初の数 %2 がこの行のエネルギー %3 keV ではありません">
        <source></source>
        <translation>%1: the first number, %2, is not the row&apos;s energy, %3 keV</translation>
    </message>
    <message id="重みは 0 より大きくなければなりません">
        <source></source>
        <translation>the weight must be above 0</translation>
    </message>
    <message id="%1: %2の係数が %3 keV から %4 keV で増えていますが、その間に吸収端はありません">
        <source></source>
        <translation>%1: the %2 coefficient rises from %3 keV to %4 keV, with no absorption edge between</translation>
    </message>
    <message id="タングステン">
        <source></source>
        <translation>tungsten</translation>
    </message>
    <message id="アルミニウム">
        <source></source>
        <translation>aluminium</translation>
    </message>
    <message id="銅">
        <source></source>
        <translation>copper</translation>
    </message>
    <message id="データファイル %1 %2（%3）">
        <source></source>
        <translation>Data file %1 %2 (%3)</translation>
    </message>
    <message id="は通常のファイルではありません">
        <source></source>
        <translation>is not a regular file</translation>
    </message>
    <message id="が大きすぎます（%1 バイト、上限 1 MiB）">
        <source></source>
        <translation>is too large (%1 bytes, at most 1 MiB)</translation>
    </message>
    <message id="を開けません">
        <source></source>
        <translation>cannot be opened</translation>
    </message>
    <message id="散乱角を 100 万回試しても選べませんでした。データファイル %1 の散乱因子表を確認してください。この光子の追跡を終えます。">
        <source></source>
        <translation>No scattering angle was accepted in a million tries. Check the scattering table of the data file %1. This photon is no longer followed.</translation>
    </message>
    <message id="番号">
        <source></source>
        <translation>No.</translation>
    </message>
    <message id="入れ子の深さ">
        <source></source>
        <translation>Nesting depth</translation>
    </message>
    <message id="終わり方">
        <source></source>
        <translation>Ended</translation>
    </message>
    <message id="左: 入射光子総数">
        <source></source>
        <translation>Left: incident photons</translation>
    </message>
    <message id="左: 透過１次光子">
        <source></source>
        <translation>Left: transmitted primary</translation>
    </message>
    <message id="左: 光電効果">
        <source></source>
        <translation>Left: photoelectric</translation>
    </message>
    <message id="左: 干渉性散乱">
        <source></source>
        <translation>Left: coherent</translation>
    </message>
    <message id="左: 非干渉性散乱">
        <source></source>
        <translation>Left: incoherent</translation>
    </message>
    <message id="左: 一次線透過率">
        <source></source>
        <translation>Left: primary transmission</translation>
    </message>
    <message id="右: 入射光子総数">
        <source></source>
        <translation>Right: incident photons</translation>
    </message>
    <message id="右: 透過１次光子">
        <source></source>
        <translation>Right: transmitted primary</translation>
    </message>
    <message id="右: 光電効果">
        <source></source>
        <translation>Right: photoelectric</translation>
    </message>
    <message id="右: 干渉性散乱">
        <source></source>
        <translation>Right: coherent</translation>
    </message>
    <message id="右: 非干渉性散乱">
        <source></source>
        <translation>Right: incoherent</translation>
    </message>
    <message id="右: 一次線透過率">
        <source></source>
        <translation>Right: primary transmission</translation>
    </message>
    <message id="終了">
        <source></source>
        <translation>finished</translation>
    </message>
    <message id="停止">
        <source></source>
        <translation>stopped</translation>
    </message>
    <message id="途中でリセット">
        <source></source>
        <translation>reset during the run</translation>
    </message>
    <message id="実行を止める">
        <source></source>
        <translation>Stop the run</translation>
    </message>
    <message id="アドレスの time=%1 は 24 時間制の時刻 HH:MM:SS ではありません。時刻を直すか、time= を消して開き直してください。">
        <source></source>
        <translation>The address's time=%1 is not a time HH:MM:SS on a 24-hour clock. Correct the time, or remove time= and open the page again.</translation>
    </message>
    <message id="このページは自分では閉じられません。ブラウザーのタブを閉じて終了してください。">
        <source></source>
        <translation>This page cannot close itself. Close the browser's tab to end Vumo.</translation>
    </message>
    <message id="メニュー">
        <source></source>
        <translation>Menu</translation>
    </message>
    <message id="結果の一覧…">
        <source></source>
        <translation>Runs…</translation>
    </message>
    <message id="実行中 %1 / %2">
        <source></source>
        <translation>Running %1 / %2</translation>
    </message>
    <message id="結果の一覧">
        <source></source>
        <translation>Runs</translation>
    </message>
    <message id="表としてコピー">
        <source></source>
        <translation>Copy as a table</translation>
    </message>
    <message id="すべての行を、表計算ソフトに貼り付けられるタブ区切りの表としてクリップボードに置きます">
        <source></source>
        <translation>Puts every row on the clipboard as one tab-separated table that pastes into a spreadsheet</translation>
    </message>
    <message id="一覧を消去">
        <source></source>
        <translation>Clear the list</translation>
    </message>
    <message id="一覧のすべての行を消します。ファイルには何も保存されていません">
        <source></source>
        <translation>Removes every row of the list. Nothing has been saved to a file</translation>
    </message>
    <message id="Start ごとに 1 行。入れ子の Start も 1 行になり、終わったときに加わります。計数はその Start 自身の光子の分です">
        <source></source>
        <translation>One row per Start, a nested Start too, added when it ends. The counts are those of the Start&apos;s own photons</translation>
    </message>
    <message id="OK">
        <source></source>
        <translation>OK</translation>
    </message>
    <message id="メインウィンドウを開きます（Return）">
        <source></source>
        <translation>Opens the main window (Return)</translation>
    </message>
    <message id="Exit">
        <source></source>
        <translation>Exit</translation>
    </message>
    <message id="プログラムをすぐに終了します">
        <source></source>
        <translation>Ends the program at once</translation>
    </message>
    <message id="Start">
        <source></source>
        <translation>Start</translation>
    </message>
    <message id="「Start ボタン １クリック当たりの入射光子数」の数だけ光子対を走らせます（F5）。実行中に押すと、その中で次の実行が始まります">
        <source></source>
        <translation>Runs as many photon pairs as &quot;Incident photons per click of Start&quot; says (F5). Pressed during a run, it starts another run inside it</translation>
    </message>
    <message id="Clear">
        <source></source>
        <translation>Clear</translation>
    </message>
    <message id="両方の図の飛跡を消して枠を描き直します。計数とヒストグラムはそのままです（Ctrl+L）">
        <source></source>
        <translation>Erases the tracks of both views and draws their frames again. The counters and the histogram stay (Ctrl+L)</translation>
    </message>
    <message id="Reset">
        <source></source>
        <translation>Reset</translation>
    </message>
    <message id="すべての条件を既定に戻し、計数とヒストグラムを 0 にします。結果の一覧は残ります（Ctrl+N）">
        <source></source>
        <translation>Puts every condition back to its default and the counters and the histogram to 0. The list of runs stays (Ctrl+N)</translation>
    </message>
    <message id="プログラムをすぐに終了します。実行中でも終了します">
        <source></source>
        <translation>Ends the program at once, during a run too</translation>
    </message>
    <message id="Ｘ線管電圧, kV">
        <source></source>
        <translation>Tube voltage, kV</translation>
    </message>
    <message id="Ｘ線管電圧 (kV)。連続スペクトルの最高エネルギー (keV) になります。149.5 kV までです">
        <source></source>
        <translation>Tube voltage (kV): the highest energy (keV) of the continuous spectrum. At most 149.5 kV</translation>
    </message>
    <message id="固有ろ過, mmAL">
        <source></source>
        <translation>Inherent filter, mm Al</translation>
    </message>
    <message id="Ｘ線管の固有ろ過、アルミニウム当量の厚さ (mm)">
        <source></source>
        <translation>The tube&apos;s inherent filtration, as a thickness of aluminium (mm)</translation>
    </message>
    <message id="ALフィルタ, mm">
        <source></source>
        <translation>Al filter, mm</translation>
    </message>
    <message id="付加アルミニウムフィルタの厚さ (mm)">
        <source></source>
        <translation>Thickness of the added aluminium filter (mm)</translation>
    </message>
    <message id="銅フィルタ, mm">
        <source></source>
        <translation>Cu filter, mm</translation>
    </message>
    <message id="付加銅フィルタの厚さ (mm)">
        <source></source>
        <translation>Thickness of the added copper filter (mm)</translation>
    </message>
    <message id="被照射体厚, cm">
        <source></source>
        <translation>Thickness, cm</translation>
    </message>
    <message id="軟組織（ICRU）スラブの厚さ (cm)">
        <source></source>
        <translation>Thickness of the soft-tissue (ICRU) slab (cm)</translation>
    </message>
    <message id="Start ボタン １クリック当たりの入射光子数, 個">
        <source></source>
        <translation>Incident photons per click of Start, photons</translation>
    </message>
    <message id="Start 1 回で走らせる光子対の数。左右の図に 1 個ずつで 1 対です">
        <source></source>
        <translation>The photon pairs one Start runs: one photon in each view makes a pair</translation>
    </message>
    <message id="スラブを塗りつぶして描きます。次の最初の Start で読まれます">
        <source></source>
        <translation>Draws the slab filled. Read by the next first Start</translation>
    </message>
    <message id="飛跡を 1 本ずつゆっくり描きます（1 対でおよそ 1 秒）。次の Start で読まれます">
        <source></source>
        <translation>Draws the tracks slowly, one at a time (about a second a pair). Read by the next Start</translation>
    </message>
    <message id="連続スペクトルＸ線の側面投影図">
        <source></source>
        <translation>Side view of the continuous-spectrum X-rays</translation>
    </message>
    <message id="左: 管電圧とフィルタから計算したスペクトルからエネルギーを選んだ光子の飛跡。赤は入射一次線、緑は非干渉性散乱線、紫は干渉性散乱線、水色はスラブ">
        <source></source>
        <translation>Left: the tracks of photons whose energies are drawn from the spectrum of the tube voltage and filters. Red: incident primaries, green: incoherent scatter, magenta: coherent scatter, cyan: the slab</translation>
    </message>
    <message id="単一エネルギーＸ線の側面投影図">
        <source></source>
        <translation>Side view of the single-energy X-rays</translation>
    </message>
    <message id="右: すべての光子がスペクトルの実効エネルギーをもつ場合の飛跡。色は左と同じです">
        <source></source>
        <translation>Right: the tracks when every photon has the spectrum&apos;s effective energy. The colours are those of the left view</translation>
    </message>
    <message id="入射Ｘ線スペクトルのグラフ">
        <source></source>
        <translation>Graph of the incident spectrum</translation>
    </message>
    <message id="左の図で選ばれた光子のエネルギーのヒストグラム。横軸はエネルギー (keV)、縦軸は 0.5 keV ごとの光子数です">
        <source></source>
        <translation>Histogram of the energies drawn for the left view: energy (keV) across, photons per 0.5 keV up</translation>
    </message>
    <message id="左: 入射光子総数, 個">
        <source></source>
        <translation>Left: incident photons, photons</translation>
    </message>
    <message id="左（連続スペクトル）: スラブに向けて出た光子の数 (個)">
        <source></source>
        <translation>Left (continuous spectrum): photons sent towards the slab (photons)</translation>
    </message>
    <message id="左: 透過１次光子, 個">
        <source></source>
        <translation>Left: transmitted primary, photons</translation>
    </message>
    <message id="左（連続スペクトル）: 一度も相互作用せずにスラブを通り抜けた光子の数 (個)">
        <source></source>
        <translation>Left (continuous spectrum): photons that crossed the slab without any interaction (photons)</translation>
    </message>
    <message id="左: 光電効果, 回">
        <source></source>
        <translation>Left: photoelectric, interactions</translation>
    </message>
    <message id="左（連続スペクトル）: スラブ内の光電効果の回数 (回)。光子ではなく相互作用を数えます">
        <source></source>
        <translation>Left (continuous spectrum): photoelectric absorptions in the slab. It counts interactions, not photons</translation>
    </message>
    <message id="左: 干渉性散乱, 回">
        <source></source>
        <translation>Left: coherent, interactions</translation>
    </message>
    <message id="左（連続スペクトル）: スラブ内の干渉性散乱の回数 (回)。光子ではなく相互作用を数えます。1 個の光子が何回も散乱します">
        <source></source>
        <translation>Left (continuous spectrum): coherent scatters in the slab. It counts interactions, not photons: one photon may scatter many times</translation>
    </message>
    <message id="左: 非干渉性散乱, 回">
        <source></source>
        <translation>Left: incoherent, interactions</translation>
    </message>
    <message id="左（連続スペクトル）: スラブ内の非干渉性（コンプトン）散乱の回数 (回)。光子ではなく相互作用を数えます。1 個の光子が何回も散乱します">
        <source></source>
        <translation>Left (continuous spectrum): incoherent (Compton) scatters in the slab. It counts interactions, not photons: one photon may scatter many times</translation>
    </message>
    <message id="右: 入射光子総数, 個">
        <source></source>
        <translation>Right: incident photons, photons</translation>
    </message>
    <message id="右（単一エネルギー）: スラブに向けて出た光子の数 (個)">
        <source></source>
        <translation>Right (single energy): photons sent towards the slab (photons)</translation>
    </message>
    <message id="右: 透過１次光子, 個">
        <source></source>
        <translation>Right: transmitted primary, photons</translation>
    </message>
    <message id="右（単一エネルギー）: 一度も相互作用せずにスラブを通り抜けた光子の数 (個)">
        <source></source>
        <translation>Right (single energy): photons that crossed the slab without any interaction (photons)</translation>
    </message>
    <message id="右: 光電効果, 回">
        <source></source>
        <translation>Right: photoelectric, interactions</translation>
    </message>
    <message id="右（単一エネルギー）: スラブ内の光電効果の回数 (回)。光子ではなく相互作用を数えます">
        <source></source>
        <translation>Right (single energy): photoelectric absorptions in the slab. It counts interactions, not photons</translation>
    </message>
    <message id="右: 干渉性散乱, 回">
        <source></source>
        <translation>Right: coherent, interactions</translation>
    </message>
    <message id="右（単一エネルギー）: スラブ内の干渉性散乱の回数 (回)。光子ではなく相互作用を数えます。1 個の光子が何回も散乱します">
        <source></source>
        <translation>Right (single energy): coherent scatters in the slab. It counts interactions, not photons: one photon may scatter many times</translation>
    </message>
    <message id="右: 非干渉性散乱, 回">
        <source></source>
        <translation>Right: incoherent, interactions</translation>
    </message>
    <message id="右（単一エネルギー）: スラブ内の非干渉性（コンプトン）散乱の回数 (回)。光子ではなく相互作用を数えます。1 個の光子が何回も散乱します">
        <source></source>
        <translation>Right (single energy): incoherent (Compton) scatters in the slab. It counts interactions, not photons: one photon may scatter many times</translation>
    </message>
    <message id="最後の光子のエネルギー, keV">
        <source></source>
        <translation>Energy of the last photon, keV</translation>
    </message>
    <message id="左の図で最後に選ばれた 1 個の光子のエネルギー (keV)。スペクトルの平均ではありません">
        <source></source>
        <translation>The energy (keV) drawn for the last single photon of the left view; not an average of the spectrum</translation>
    </message>
    <message id="スペクトルから算出した実効エネルギー, keV">
        <source></source>
        <translation>Effective energy from the spectrum, keV</translation>
    </message>
    <message id="実効エネルギー (keV): このスペクトルと同じ半価層をアルミニウムに与える単一のエネルギー。右の図の光子はすべてこのエネルギーです">
        <source></source>
        <translation>Effective energy (keV): the single energy with the same half-value layer in aluminium as this spectrum. Every photon of the right view has this energy</translation>
    </message>
    <message id="半価層: %1 mmAL（アルミニウムで空気カーマを半分にする厚さ）">
        <source></source>
        <translation>Half-value layer: %1 mm Al (the thickness of aluminium that halves the air kerma)</translation>
    </message>
    <message id="%1 の 6 番目の数（空気の減衰係数）">
        <source></source>
        <translation>the 6th number of %1 (the attenuation coefficient of air)</translation>
    </message>
    <message id="%1 の 7 番目の数（組織の全減衰係数）">
        <source></source>
        <translation>the 7th number of %1 (the total attenuation coefficient of the tissue)</translation>
    </message>
    <message id="すべての検査に合格したので、このまま使います。結果は配布時のデータによるものではありません。">
        <source></source>
        <translation>It passes every check and is used as it is. The results do not come from the data as shipped.</translation>
    </message>
    <message id="データファイル %1 と %2 は配布時のものから変更されています。%3">
        <source></source>
        <translation>The data files %1 and %2 differ from the shipped ones. %3</translation>
    </message>
    <message id="データファイル %1 は配布時のものから変更されています。%2">
        <source></source>
        <translation>The data file %1 differs from the shipped one. %2</translation>
    </message>
    <message id="%1 %2 %3 が、%4 keV で見込まれる %5 %3 の %6 倍から %7 倍の範囲を外れています（%8。単位、密度、列の誤りではありませんか）">
        <source></source>
        <translation>%1, %2 %3, lies outside %6 to %7 times the %5 %3 expected at %4 keV (%8; are the units, the density or the column wrong?)</translation>
    </message>
    <message id="タングステン 19.3 g/cm³ の NIST XCOM の値">
        <source></source>
        <translation>NIST XCOM for tungsten at 19.3 g/cm³</translation>
    </message>
    <message id="アルミニウム 2.699 g/cm³ の NIST XCOM の値">
        <source></source>
        <translation>NIST XCOM for aluminium at 2.699 g/cm³</translation>
    </message>
    <message id="銅 8.96 g/cm³ の NIST XCOM の値">
        <source></source>
        <translation>NIST XCOM for copper at 8.96 g/cm³</translation>
    </message>
    <message id="NIST の乾燥空気の質量エネルギー吸収係数 μen/ρ">
        <source></source>
        <translation>NIST's mass energy-absorption coefficient μen/ρ of dry air</translation>
    </message>
    <message id="NIST の乾燥空気の質量減衰係数 μ/ρ">
        <source></source>
        <translation>NIST's mass attenuation coefficient μ/ρ of dry air</translation>
    </message>
    <message id="ICRU 軟部組織 1.00 g/cm³ の値。水や筋肉などの軟部組織はこの範囲に入ります">
        <source></source>
        <translation>ICRU soft tissue at 1.00 g/cm³; water, muscle and the other soft tissues lie in this range</translation>
    </message>
    <message id="※ 変更されたデータファイル %1 と %2 による結果">
        <source></source>
        <translation>※ Results of the modified data files %1 and %2</translation>
    </message>
    <message id="※ 変更されたデータファイル %1 による結果">
        <source></source>
        <translation>※ Results of the modified data file %1</translation>
    </message>
    <message id="%1: %2 keV から %3 keV への傾き d ln μ / d ln E = %4 が範囲 %5 から %6 を外れています（数値の誤りではありませんか）">
        <source></source>
        <translation>%1: the slope d ln μ / d ln E = %4 from %2 keV to %3 keV lies outside %5 to %6 (is a number mistyped?)</translation>
    </message>
    <message id="%1: %2と%3の係数（%4 番目と %5 番目の数）の比 %6 が、%7 keV で見込まれる %8 から %9 の範囲を外れています（単位か桁の誤りではありませんか）">
        <source></source>
        <translation>%1: the ratio %6 of the %2 and %3 coefficients (the %4th and %5th numbers) lies outside %8 to %9, expected at %7 keV (are the units or an exponent wrong?)</translation>
    </message>
    <message id="%1 %2 cm²/g が同じ行の空気の減衰係数 %3 cm²/g を超えています（空気のエネルギー吸収係数は減衰係数を超えません）">
        <source></source>
        <translation>%1, %2 cm²/g, exceeds the attenuation coefficient of air in the same row, %3 cm²/g (air never absorbs more energy than it removes from the beam)</translation>
    </message>
    <message id="%1: %2 keV で非干渉性散乱係数が 3 つの係数の最大ではありません（30 keV 以上の軟部組織ではコンプトン散乱が最も多い相互作用です）">
        <source></source>
        <translation>%1: at %2 keV the incoherent coefficient is not the largest of the three (from 30 keV on, Compton scattering is the commonest interaction in soft tissue)</translation>
    </message>
    <message id="%1: %2 keV で干渉性散乱係数が非干渉性散乱係数以上です（20 keV を超えると干渉性散乱は非干渉性散乱より少なくなります）">
        <source></source>
        <translation>%1: at %2 keV the coherent coefficient is not below the incoherent one (above 20 keV coherent scattering is the rarer)</translation>
    </message>
    <message id="%1: 3 つの係数の和 %2 /cm が、%3 の 7 番目の数（組織の全減衰係数）から %4 keV で補間した %5 /cm と 2 % を超えて違います（密度、単位、列の入れ替えを確認してください）">
        <source></source>
        <translation>%1: the sum of the three coefficients, %2 /cm, differs by more than 2 % from %5 /cm, the 7th number of %3 (the total attenuation coefficient of the tissue) interpolated at %4 keV (check the density, the units and the order of the columns)</translation>
    </message>
    <message id="%1 が 0 ではありません（x = 0 では S(x) = 0 です）">
        <source></source>
        <translation>%1 is not 0 (S(x) = 0 at x = 0)</translation>
    </message>
    <message id="%1 %2 が組織の 1 グラムあたりの電子数 %3 mol/g から %4 % を超えて離れています（S(x) は大きな x でこの値に落ち着きます。干渉性散乱積分と入れ替わっていませんか）">
        <source></source>
        <translation>%1, %2, lies more than %4 % from the tissue&apos;s electrons per gram, %3 mol/g (S(x) levels off there at large x; is it swapped with the coherent integral?)</translation>
    </message>
    <message id="%1 %2 が第 %4 行の %3 から %5 % を超えて離れています（x = %6 Å⁻¹ 以上では値は落ち着いています）">
        <source></source>
        <translation>%1, %2, lies more than %5 % from %3 in row %4 (from x = %6 Å⁻¹ on the values have levelled off)</translation>
    </message>
    <message id="%1 が x = 0 の近くで x² に比例して増えていません（値 / x² が第 2 行の %2 に対して %3）">
        <source></source>
        <translation>%1 does not grow as x² near x = 0 (value / x² is %3 against %2 in row 2)</translation>
    </message>
    <message id="管電圧 %1 kV、%2 のスペクトルの実効エネルギー %3 keV は、光子を追跡する下限 %4 keV 未満です。管電圧を上げるか、フィルタを厚くしてください。">
        <source></source>
        <translation>The effective energy of the spectrum at %1 kV with %2 is %3 keV, below %4 keV, the lowest energy at which photons are followed. Raise the tube voltage or thicken the filters.</translation>
    </message>
    <message id="ヘルプ">
        <source></source>
        <translation>Help</translation>
    </message>
    <message id=":/help/help_ja.html">
        <source></source>
        <translation>:/help/help_en.html</translation>
    </message>
    <message id="入射">
        <source></source>
        <translation>Entrance</translation>
    </message>
    <message id="後面から出た光子">
        <source></source>
        <translation>Back face</translation>
    </message>
    <message id="%1：%2">
        <source></source>
        <translation>%1: %2</translation>
    </message>
    <message id="平均エネルギー (keV)">
        <source></source>
        <translation>Mean energy (keV)</translation>
    </message>
    <message id="光子数 %1">
        <source></source>
        <translation>Photons %1</translation>
    </message>
    <message id="平均エネルギー %1 keV">
        <source></source>
        <translation>Mean energy %1 keV</translation>
    </message>
    <message id="平均エネルギー －">
        <source></source>
        <translation>Mean energy –</translation>
    </message>
    <message id="半価層 %1 mmAL">
        <source></source>
        <translation>HVL %1 mm Al</translation>
    </message>
    <message id="半価層 －（光子 %1 個未満）">
        <source></source>
        <translation>HVL – (fewer than %1 photons)</translation>
    </message>
    <message id="半価層 －（30 mmAL を超える）">
        <source></source>
        <translation>HVL – (beyond 30 mm Al)</translation>
    </message>
    <message id="半価層は光子が %1 個以上あるときだけ示します。少ないと値が統計的に大きくゆらぎ、意味のある比較になりません。">
        <source></source>
        <translation>The half-value layer is given only for %1 photons or more: with fewer it varies too much by chance for a meaningful comparison.</translation>
    </message>
    <message id="スペクトル">
        <source></source>
        <translation>Spectra</translation>
    </message>
    <message id="毎回ちがう乱数">
        <source></source>
        <translation>Independent random numbers</translation>
    </message>
    <message id="縦軸">
        <source></source>
        <translation>Vertical axis</translation>
    </message>
    <message id="光子の数そのものか、その側に入射した光子の数に対する割合か">
        <source></source>
        <translation>The photon counts themselves, or as a fraction of the photons that entered that view's slab</translation>
    </message>
    <message id="入射光子に対する割合">
        <source></source>
        <translation>Fraction of incident photons</translation>
    </message>
    <message id="目盛">
        <source></source>
        <translation>Scale</translation>
    </message>
    <message id="線形の目盛か、10 倍ごとの対数目盛か。対数目盛では少ない光子も見える">
        <source></source>
        <translation>A linear scale, or a logarithmic one by decades, on which small counts show too</translation>
    </message>
    <message id="線形">
        <source></source>
        <translation>Linear</translation>
    </message>
    <message id="対数">
        <source></source>
        <translation>Logarithmic</translation>
    </message>
    <message id="コピー">
        <source></source>
        <translation>Copy</translation>
    </message>
    <message id="六つのスペクトルの数値をタブ区切りでクリップボードへ">
        <source></source>
        <translation>The figures and counts of the six spectra on the clipboard, tab-separated</translation>
    </message>
    <message id="スペクトルの数値をコピー">
        <source></source>
        <translation>Copy the spectra's figures</translation>
    </message>
    <message id="被照射体に入射した光子のエネルギー分布">
        <source></source>
        <translation>The energies of the photons that entered the slab</translation>
    </message>
    <message id="相互作用せずに被照射体を出た１次光子のエネルギー分布">
        <source></source>
        <translation>The energies of the primary photons that left the slab without an interaction</translation>
    </message>
    <message id="被照射体の後面から出たすべての光子（１次光子と散乱光子）のエネルギー分布">
        <source></source>
        <translation>The energies of every photon, primary or scattered, that left through the slab's back face</translation>
    </message>
    <message id="全画面">
        <source></source>
        <translation>Full screen</translation>
    </message>
    <message id="拡大">
        <source></source>
        <translation>Zoom in</translation>
    </message>
    <message id="縮小">
        <source></source>
        <translation>Zoom out</translation>
    </message>
    <message id="実行開始: %1 対">
        <source></source>
        <translation>Run started: %1 pairs</translation>
    </message>
    <message id="左: 入射光子総数 %1, 透過１次光子 %2, 光電効果 %3, 干渉性散乱 %4, 非干渉性散乱 %5">
        <source></source>
        <translation>Left: incident photons %1, transmitted primary %2, photoelectric %3, coherent %4, incoherent %5</translation>
    </message>
    <message id="右: 入射光子総数 %1, 透過１次光子 %2, 光電効果 %3, 干渉性散乱 %4, 非干渉性散乱 %5">
        <source></source>
        <translation>Right: incident photons %1, transmitted primary %2, photoelectric %3, coherent %4, incoherent %5</translation>
    </message>
    <message id="停止しました: %1 / %2 対。%3。%4">
        <source></source>
        <translation>Stopped: %1 of %2 pairs. %3. %4</translation>
    </message>
    <message id="%1 対を実行しました。%2。%3">
        <source></source>
        <translation>Ran %1 pairs. %2. %3</translation>
    </message>
    <message id="目次">
        <source></source>
        <translation>Contents</translation>
    </message>
    <message id="ワークシートを PDF に保存">
        <source></source>
        <translation>Save the worksheet as a PDF</translation>
    </message>
    <message id="ワークシートを %1 に保存できません。">
        <source></source>
        <translation>The worksheet cannot be saved to %1.</translation>
    </message>
    <message id="被写体厚 %1 cm では計算できません。0 以上の厚さを入れてください">
        <source></source>
        <translation>A thickness of %1 cm cannot be computed. Enter a thickness of 0 or more</translation>
    </message>
    <message id="リセット前の条件で続行中: %1 kV、固有ろ過 %2 mmAL、ALフィルタ %3 mm、銅フィルタ %4 mm、被写体厚 %5 cm、実効エネルギー %6 keV">
        <source></source>
        <translation>going on with the conditions from before the Reset: %1 kV, inherent %2 mm Al, Al filter %3 mm, Cu filter %4 mm, thickness %5 cm, effective energy %6 keV</translation>
    </message>
    <message id="閉じる">
        <source></source>
        <translation>Close</translation>
    </message>
    <message id="途中でリセット、停止">
        <source></source>
        <translation>reset during the run, then stopped</translation>
    </message>
    <message id="左: ln T">
        <source></source>
        <translation>Left: ln T</translation>
    </message>
    <message id="右: ln T">
        <source></source>
        <translation>Right: ln T</translation>
    </message>
    <message id="一次線透過率の比 左/右">
        <source></source>
        <translation>Primary transmission, left / right</translation>
    </message>
    <message id="左: 一次線透過率 (%)">
        <source></source>
        <translation>Left: primary transmission (%)</translation>
    </message>
    <message id="右: 一次線透過率 (%)">
        <source></source>
        <translation>Right: primary transmission (%)</translation>
    </message>
    <message id="左">
        <source></source>
        <translation>Left</translation>
    </message>
    <message id="右">
        <source></source>
        <translation>Right</translation>
    </message>
    <message id="%1: 一次線透過率">
        <source></source>
        <translation>%1: primary transmission</translation>
    </message>
    <message id="%1: 標準偏差">
        <source></source>
        <translation>%1: standard deviation</translation>
    </message>
    <message id="%1: 行の数">
        <source></source>
        <translation>%1: rows</translation>
    </message>
    <message id="被照射体厚 (cm) と一次線透過率 T（赤: 左、青: 右）">
        <source></source>
        <translation>Thickness (cm) and primary transmission T (red: left, blue: right)</translation>
    </message>
    <message id="対数目盛">
        <source></source>
        <translation>Logarithmic scale</translation>
    </message>
    <message id="グラフの縦軸を対数目盛にします。1 つのエネルギーでは点が直線に並びます">
        <source></source>
        <translation>Puts the plot's vertical axis on a logarithmic scale: for one energy the points lie on a straight line</translation>
    </message>
    <message id="グラフを画像としてコピー">
        <source></source>
        <translation>Copy the plot as a picture</translation>
    </message>
    <message id="一次線透過率と被照射体厚のグラフを画像としてクリップボードに置きます">
        <source></source>
        <translation>Puts the plot of primary transmission against thickness on the clipboard as a picture</translation>
    </message>
    <message id="グラフを表としてコピー">
        <source></source>
        <translation>Copy the plot as a table</translation>
    </message>
    <message id="グラフの点（厚さごとの平均、標準偏差、行の数）をタブ区切りの表としてクリップボードに置きます">
        <source></source>
        <translation>Puts the plot's points (each thickness's mean, standard deviation and rows) on the clipboard as a tab-separated table</translation>
    </message>
    <message id="左右の図の一次線透過率と被照射体厚。同じ厚さの行が複数あるときは平均と、標準偏差の誤差棒">
        <source></source>
        <translation>Each view's primary transmission against the thickness; where several rows share a thickness, their mean with the standard deviation as an error bar</translation>
    </message>
    <message id="一次線透過率と被照射体厚のグラフ">
        <source></source>
        <translation>Plot of primary transmission against thickness</translation>
    </message>
    <message id="第 2 半価層 %1 mmAL">
        <source></source>
        <translation>Second half-value layer %1 mm Al</translation>
    </message>
    <message id="均等度 %1">
        <source></source>
        <translation>Homogeneity coefficient %1</translation>
    </message>
    <message id="一次線 %1、散乱線 %2">
        <source></source>
        <translation>Primary %1, scattered %2</translation>
    </message>
    <message id="散乱線/一次線 %1">
        <source></source>
        <translation>Scatter-to-primary ratio %1</translation>
    </message>
    <message id="散乱線/一次線 －">
        <source></source>
        <translation>Scatter-to-primary ratio –</translation>
    </message>
    <message id="実効エネルギー %1 keV、半価層 %2 mmAL">
        <source></source>
        <translation>Effective energy %1 keV, half-value layer %2 mm Al</translation>
    </message>
    <message id="保持 %1：%2">
        <source></source>
        <translation>Held %1: %2</translation>
    </message>
    <message id="保持">
        <source></source>
        <translation>Hold</translation>
    </message>
    <message id="いまのスペクトルを薄い灰色で残し、次の実行のスペクトルと重ねて比べます。実行中やスペクトルが空のときに入れると、その実行（次の実行）が終わったときのスペクトルを残します。外すと消えます">
        <source></source>
        <translation>Keeps the spectra shown now in pale grey under the next run's, to compare the two. Ticked during a run, or while the spectra are empty, it keeps those that run (or the next one) ends with. Unticked, they are dropped</translation>
    </message>
    <message id="スペクトルを保持して次の実行と比べる">
        <source></source>
        <translation>Hold the spectra to compare them with the next run</translation>
    </message>
</context>
</TS>
