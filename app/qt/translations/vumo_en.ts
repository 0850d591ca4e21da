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
        <translation>Continuous spectrum  vs  single (effective) energy</translation>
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
</context>
</TS>
