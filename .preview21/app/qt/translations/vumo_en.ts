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
        <translation>Effective energy from the spectrum　　　　　　　　keV</translation>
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
    <message id="最後のエネルギーが 150 keV を超えていません">
        <source></source>
        <translation>the last energy is not above 150 keV</translation>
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
    <message id="最後の x が 10 未満です">
        <source></source>
        <translation>the last x is below 10</translation>
    </message>
    <message id="CoherentNorm（%1 の積分）が 0 以下です">
        <source></source>
        <translation>CoherentNorm (the integral of %1) is not above 0</translation>
    </message>
    <message id="IncoherentNorm（%1 の S）が 0 以下です">
        <source></source>
        <translation>IncoherentNorm (S of %1) is not above 0</translation>
    </message>
    <message id="散乱因子表: x = %1 Å⁻¹ での%2が第 45 行の値の 1 % に届きません（5 keV の光子の散乱を選べません）">
        <source></source>
        <translation>scattering table: the %2 at x = %1 Å⁻¹ does not reach 1 % of its value in row 45 (no scattering of a 5-keV photon could be chosen)</translation>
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
        <translation>%1: the first number, %2, is not the row's energy, %3 keV</translation>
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
    <message id="%1 %2 が組織の 1 グラムあたりの電子数 %3 mol/g から 2 % を超えて離れています（S(x) は大きな x でこの値に落ち着きます。干渉性散乱積分と入れ替わっていませんか）">
        <source></source>
        <translation>%1, %2, lies more than 2 % from the tissue's electrons per gram, %3 mol/g (S(x) levels off there at large x; is it swapped with the coherent integral?)</translation>
    </message>
    <message id="%1 %2 が第 45 行の %3 から 1 % を超えて離れています（x = 5 Å⁻¹ 以上では値は落ち着いています）">
        <source></source>
        <translation>%1, %2, lies more than 1 % from %3 in row 45 (from x = 5 Å⁻¹ on the values have levelled off)</translation>
    </message>
    <message id="%1 が x = 0 の近くで x² に比例して増えていません（値 / x² が第 2 行の %2 に対して %3）">
        <source></source>
        <translation>%1 does not grow as x² near x = 0 (value / x² is %3 against %2 in row 2)</translation>
    </message>
    <message id="管電圧 %1 kV、%2 のスペクトルの実効エネルギー %3 keV は、光子を追跡する下限 %4 keV 未満です。管電圧を上げるか、フィルタを厚くしてください。">
        <source></source>
        <translation>The effective energy of the spectrum at %1 kV with %2 is %3 keV, below %4 keV, the lowest energy at which photons are followed. Raise the tube voltage or thicken the filters.</translation>
    </message>
</context>
</TS>
