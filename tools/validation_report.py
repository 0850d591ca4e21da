"""The text and the plots of docs/validation.md, from the figures tools/validate.py
measures. Every number in the text comes from those figures or from the reference
table; every gate of validate.py is stated beside its figure with its limit and reason."""

import matplotlib.ticker
import matplotlib.pyplot as plt
import numpy as np

import validate as v

# PNG metadata without the matplotlib version, so that the same versions write the same
# bytes.
PNG_METADATA = {"Software": None}
DPI = 150  # readable when printed at the page's width
PLOTS = {"quality": "hvl-deviation.png", "spectra": "spectra.png",
         "scattering": {20.0: "scattering-20kev.png", 60.0: "scattering-60kev.png"},
         "transport": "transport.png"}
REFERENCE_MODEL = "SpekPy 2.5.3"
REFERENCE_PAPER = "Poludniowski et al., Med. Phys. 48 (2021) 3630–3637"
MINUS = "−"  # U+2212, the minus sign, in both languages
DEFAULT_AL_MM = 3.5  # the window's default: 2.5 mm inherent and a 1-mm filter
CLASS_KV = 100.0  # the voltage of the classroom rule of thumb

REASONS = {
    v.GATE_HVL: ("the deviation measured in the row's kV band and filter kind, widened by "
                 "1 percentage point either way: a guard against a change of the model, "
                 "towards the reference or away from it, not a claim of agreement"),
    v.GATE_EEFF: "as for the HVL",
    v.GATE_EEFF_RECOMPUTED: ("a check of the program's consistency, not an independent "
                             "reference: the program's HVL through the data file's aluminium "
                             "column, interpolated here; 10⁻⁶ leaves room for the HVL's way "
                             "through JSON and a factor of 10"),
    v.GATE_SPECTRUM: ("the model's equations and Mus_Vumo.dat evaluated here in numpy, with "
                      "no output of the program: the same double precision, summed in "
                      "another order"),
    v.GATE_RQR: "the row's measured deviation, widened by 1 percentage point either way",
    v.GATE_LABS: "the row's measured deviation, widened by 1 percentage point either way",
    v.GATE_ATTENUATION: ("the rows were chosen so that the program's log-log interpolation "
                         "stays within 0.3 % of xraylib (physics-data/README.md)"),
    v.GATE_SCATTER_TABLE: "the data generator's own limit for the scattering rows",
    v.GATE_BEER_LAMBERT: ("a check of the transport's consistency with the program's own "
                          "table and generator: 3σ on each case, and χ² over all cases with "
                          "p ≥ 0.001, so that a bias shared by the cases is caught too; "
                          "against xraylib's μ see the photon spectra"),
    v.GATE_SAMPLED_ENERGIES: "χ² with a fixed seed; p ≥ 0.001",
    v.GATE_COMPTON: "χ² with a fixed seed; p ≥ 0.001",
    v.GATE_COHERENT: ("a check of the sampler against the distribution its own table "
                      "defines, χ² with a fixed seed, p ≥ 0.001; against xraylib's F(x)² "
                      "reported in section 8"),
    v.GATE_BACK_FACE_MC: ("`tools/back_face_mc.py`, a Monte Carlo in numpy that shares no "
                          "code or table with the program (xraylib's cross sections, "
                          "Klein–Nishina × S(x), Thomson × F(x)², numpy's generator), with "
                          "as many photons of the same entering energies: the number and "
                          "mean energy of the photons through the back face within 4σ of "
                          "both runs plus 3 % and 0.5 % for the program's table and 14-bit "
                          "free paths"),
    v.GATE_FILTER_TABLE: ("the metals against xraylib's CS_Total times 19.3, 2.699 and "
                          "8.96 g/cm³ at every bin, air's μen/ρ and μ/ρ against NIST's table "
                          "at every bin that is one of its energies: the file's seven "
                          "digits round by 5·10⁻⁷ at most"),
    v.GATE_COHERENT_TABLE: ("the ripple that the table's coarse rows above 0.6 Å⁻¹ leave, "
                            "evaluated exactly (13.1 % at 60 keV), bounded where it is "
                            "measured: a table changed or read otherwise leaves it"),
    v.GATE_PHOTON_SPECTRA: ("the entrance against the sampling table recomputed from the "
                            "model; the transmitted primaries against Beer–Lambert of the "
                            "entrance with xraylib's μ, χ² with p ≥ 0.001, and in all as many "
                            "as the counter (a check of consistency); the back face's "
                            "primaries against Beer–Lambert's through it, ±4.5σ, and the back "
                            "face in every bin at least those, 4.5σ one-sided (its scattered "
                            "photons are compared with the independent Monte Carlo)"),
    v.GATE_SPECTRA_HVL: ("the first and second HVLs found here by bisection with xraylib's "
                         "aluminium and NIST's μen/ρ of air: the program's 0.1-mm steps and the file's digits stay "
                         "within 3·10⁻⁵ for photons of known energy, inside 0.1 %; 1 % for "
                         "the back face, whose scattered photons are taken at their bin's "
                         "midpoint"),
    v.GATE_COMPTON_ENERGY: ("the Compton formula at each sampled angle, printed with 17 "
                            "digits: rounding only"),
    v.GATE_INTERACTIONS: ("the choice of the first interaction against xraylib's cross "
                          "sections at each energy: 4σ plus 0.6 % for the table's "
                          "interpolation"),
}


def signed(value, digits=1):
    text = "%+.*f" % (digits, value)
    return text.replace("-", MINUS)


def count(value):
    return "{:,}".format(value)


DIRECTIONS = {("en", "hvl"): ("smaller", "larger"), ("ja", "hvl"): ("小さく", "大きく"),
              ("en", "eeff"): ("lower", "higher"), ("ja", "eeff"): ("低く", "高く")}


def deviation_words(low, high, language, quantity):
    """A range of percent deviations in plain words: (words, direction), the direction
    None for a range that straddles 0. The HVL is smaller or larger, the effective energy
    lower or higher."""
    below, above = DIRECTIONS[(language, quantity)]
    dash = "–" if language == "en" else "〜"
    if high < 0:
        return "%.1f%s%.1f %%" % (-high, dash, -low), below
    if low > 0:
        return "%.1f%s%.1f %%" % (low, dash, high), above
    bound = max(-low, high)
    return ("within ±%.1f %%" if language == "en" else "差が±%.1f %%以内") % bound, None


def model_deviations(figures, key, reference):
    return [(r, v.percent(q[key], r[reference]))
            for r, q in zip(figures["model_rows"], figures["model"])]


def band_ranges(figures, key, reference, kind):
    """(kV band, lowest and highest deviation) for the rows of one filter kind."""
    ranges = []
    for band in v.KV_BANDS:
        d = [dev for r, dev in model_deviations(figures, key, reference)
             if v.filter_kind(r) == kind and v.kv_band(r["kv"]) == band]
        if d:
            ranges.append((band, min(d), max(d)))
    return ranges


def band_name(band, language):
    low, high = band
    if low == 0:
        return "up to %d kV" % high if language == "en" else "%d kVまで" % high
    return "at %d–%d kV" % (low, high) if language == "en" else "%d〜%d kV" % (low, high)


def equivalent_voltage(figures, al_mm, key, reference):
    """The voltage at which the reference model's figure, on a parabola through its 80-,
    90- and 100-kV rows of that aluminium, equals Vumo's at 100 kV."""
    rows = {r["kv"]: r for r in figures["model_rows"] if r["al_mm"] == al_mm and not r["cu_mm"]}
    vumo = next(q[key] for r, q in zip(figures["model_rows"], figures["model"])
                if r["al_mm"] == al_mm and not r["cu_mm"] and r["kv"] == CLASS_KV)
    kv = [80.0, 90.0, CLASS_KV]
    parabola = np.polyfit(kv, [rows[k][reference] for k in kv], 2)
    parabola[-1] -= vumo
    return float(min(root.real for root in np.roots(parabola)
                     if abs(root.imag) < 1e-12 and kv[0] <= root.real <= kv[-1]))


def k_line_share(figures):
    """The K lines' share [%] of the filtered beam's energy at 100 kV with the default
    aluminium, from the recomputed spectrum: each line's bin less the continuum under it
    (the mean of its neighbours)."""
    t = next(t for t in figures["transport"]
             if t["beam"].kv == "100" and not t["beam"].cu and t["beam"].thickness == 20.0)
    energy = t["check"]["model"].incident * v.BIN_KEV * np.arange(v.BINS + 1)
    lines = sum(energy[b] - 0.5 * (energy[b - 1] + energy[b + 1]) for b, _ in v.K_LINES)
    return 100.0 * lines / energy.sum()


def summary(figures):
    """The figures that the plain words quote."""
    s = {}
    for key, reference in (("hvl", "hvl_mm"), ("eeff", "eeff_kev")):
        for kind in v.FILTER_KINDS:
            s[(key, kind)] = band_ranges(figures, key, reference, kind)
    spreads = [v.percent(r["hvl_band_mm"][k], r["hvl_mm"])
               for r in figures["model_rows"] for k in (0, 1)]
    s["spread"] = (min(spreads), max(spreads))
    hvl = [d for _, d in model_deviations(figures, "hvl", "hvl_mm")]
    s["hvl_all"] = (min(hvl), max(hvl))
    eeff = [d for _, d in model_deviations(figures, "eeff", "eeff_kev")]
    s["eeff_all"] = (min(eeff), max(eeff))
    top = [(r, q) for r, q in zip(figures["model_rows"], figures["model"])
           if r["kv"] == 149.5 and r["cu_mm"] == 0]
    s["top_mean"] = [v.percent(q["emean"], r["emean_kev"]) for r, q in top]
    s["top_al"] = [r["al_mm"] for r, _ in top]
    s["class_kv"] = [equivalent_voltage(figures, al, "hvl", "hvl_mm") for al in (2.5, 3.5, 5.0)]
    s["class_kv_eeff"] = [equivalent_voltage(figures, al, "eeff", "eeff_kev")
                          for al in (2.5, 3.5, 5.0)]
    s["k_share"] = k_line_share(figures)
    s["k_percent"] = (np.sqrt(8.79856 * CLASS_KV - 595.149) - 4.55528) / 4.39928
    sigmas = [v.standard_deviations(c) for t in figures["transport"] for c in t["table"].values()]
    s["sigma"] = max(abs(x) for x in sigmas)
    s["comparisons"] = len(sigmas)
    labs = [v.percent(q["hvl"], r["measured_hvl_mm"])
            for r, q in zip(figures["lab_rows"], figures["labs"])]
    s["labs"] = (min(labs), max(labs))
    s["labs_within"] = sum(abs(d) <= 3 for d in labs)
    s["labs_count"] = len(labs)
    rqr = [v.percent(q["hvl"], r["hvl_mm"]) for r, q in zip(figures["rqr_rows"], figures["rqr"])]
    s["rqr"] = (min(rqr), max(rqr))
    s["rqr_al"] = (min(q["al"] for q in figures["rqr"]), max(q["al"] for q in figures["rqr"]))
    s["rqr_tube_al"] = (min(r["spek12_al_mm"] for r in figures["rqr_rows"]),
                        max(r["spek12_al_mm"] for r in figures["rqr_rows"]))
    s["ripple"] = max(abs(largest_cell_deviation(case, case["xraylib"]))
                      for case in figures["scattering"] if case["kind"] == "coherent")
    all_gates = v.gates(figures)
    s["gates"] = len(all_gates)
    s["gates_failed"] = sum(not passed for *_, passed in all_gates)
    return s


def ranges_text(s, key, kind, language):
    """The deviations of one filter kind, band by band, in a sentence's middle: "0.3–2.2 %
    smaller up to 80 kV, …" or "80 kVまでは0.3〜2.2 %、…比較モデルより小さくなります"."""
    parts = [(band, *deviation_words(lo, hi, language, key)) for band, lo, hi in s[(key, kind)]]
    directions = {d for _, _, d in parts if d}
    if language == "en":
        phrases = ["%s%s %s" % (words, " " + d if d else "", band_name(band, "en"))
                   for band, words, d in parts]
        return ", ".join(phrases[:-1]) + " and " + phrases[-1] if len(phrases) > 1 else phrases[0]
    if len(directions) <= 1:
        phrases = ["%s%s" % (band_topic(band), words) for band, words, _ in parts]
        if directions:
            return ("、".join(phrases).replace("以内、", "以内で、")
                    + "、比較モデルより%sなります" % directions.pop())
        return "、".join(phrases) + "です"
    phrases = ["%s%s%s" % (band_topic(band), words, d or "") for band, words, d in parts]
    return "、".join(phrases) + "なります"


def band_topic(band):
    """A kV band as the topic of a Japanese clause: "80 kVまでは", "90〜100 kVでは"."""
    name = band_name(band, "ja")
    return name + ("は" if name.endswith("まで") else "では")


def english(figures, s):
    al, cu = v.FILTER_KINDS
    class_low, class_high = min(s["class_kv"]), max(s["class_kv"])
    return [
        "## What a teacher can take from this", "",
        "- **Beam quality.** Against an established tube-spectrum model (%s; %s) with the same "
        "12° tungsten anode and the same filters, Vumo's half-value layer with aluminium "
        "filters only is %s. With copper filters it is %s. The reference model's own spread "
        "over its alternative data sets is %s to %s %%." %
        (REFERENCE_MODEL, REFERENCE_PAPER, ranges_text(s, "hvl", al, "en"),
         ranges_text(s, "hvl", cu, "en"),
         signed(s["spread"][0]), signed(s["spread"][1])),
        "- **Effective energy, the number the right view shows.** It follows the half-value "
        "layer, with about half its error: with aluminium only it is %s. With copper it "
        "is %s. "
        "So where the half-value layer is up to %.1f %% too small, the right view's "
        "effective energy is up to %.1f %% too low." %
        (ranges_text(s, "eeff", al, "en"), ranges_text(s, "eeff", cu, "en"),
         -s["hvl_all"][0], -s["eeff_all"][0]),
        "- **Why the beam is softer: the continuum.** Vumo computes its spectrum with a "
        "compact empirical model: the electrons slow down by the Thomson–Whiddington law "
        "and the bremsstrahlung emission is a fitted formula. Above about 80 kV this "
        "continuum holds fewer high-energy photons than the reference model's: at 149.5 kV "
        "Vumo's mean photon energy is %s lower (with %s mm Al). Fewer high-energy photons "
        "mean a smaller half-value layer and a lower effective energy. Copper removes the "
        "low-energy part of both spectra and leaves photons on which the two models agree better, so "
        "the difference shrinks." %
        (" / ".join("%.1f %%" % -d for d in s["top_mean"]),
         " / ".join("%g" % a for a in s["top_al"])),
        "- **Why the beam is softer: the K lines.** Above 70 kV Vumo adds tungsten's four "
        "K lines (58.0, 59.5, 67.0 and 69.0 keV) as a fixed percentage of the continuum's "
        "energy, %.1f %% at 100 kV; behind %g mm of aluminium they carry %.1f %% of the "
        "beam's energy. That is about half the share that the reference model gives them "
        "(a comparison of the two spectra made outside this report; the reference table "
        "holds no spectra). The lines sit above the beam's mean energy, so too little of "
        "them softens the beam further." % (s["k_percent"], DEFAULT_AL_MM, s["k_share"]),
        "- **In class.** Vumo's 100-kV beam behaves like a real tube's at about %.0f–%.0f kV: "
        "the reference model's 12° tube, with the same aluminium (2.5, 3.5 or 5 mm), reaches "
        "the half-value layer of Vumo's 100-kV beam at %s kV, and its effective energy at "
        "%s kV. The trends (the beam hardening with filtration, with voltage and with depth) "
        "are right; above 80 kV the half-value layers themselves are a few per cent too "
        "small." %
        (class_low, class_high, " / ".join("%.1f" % k for k in s["class_kv"]),
         " / ".join("%.1f" % k for k in s["class_kv_eeff"])),
        "- **Real laboratory beams: an agreement that is partly two errors cancelling.** "
        "Their tubes have 20–21° anodes, beryllium windows and a metre of air, all of "
        "which harden the beam; Vumo has a 12° anode, no window and no air, and a softer "
        "model. With each lab's aluminium and copper, Vumo's half-value layer lies %s to "
        "%s %% from the measurement, within 3 %% for %d of %d beams, but only because the "
        "missing hardening and the model's softness cancel. The honest comparison is "
        "against a 12° tube with the same filters (section 1): %s to %s %%. To reach the "
        "half-value layers of the IEC RQR qualities Vumo needs %.2f–%.2f mm of aluminium "
        "where the reference model's 12° tube needs %.2f–%.2f mm; with the reference "
        "tube's aluminium Vumo's half-value layers lie %s to %s %% from the RQR values." %
        (signed(s["labs"][0]), signed(s["labs"][1]), s["labs_within"], s["labs_count"],
         signed(s["hvl_all"][0]), signed(s["hvl_all"][1]), *s["rqr_al"], *s["rqr_tube_al"],
         signed(s["rqr"][0]), signed(s["rqr"][1])),
        "- **The photons themselves.** Once a photon has its energy, its transport is "
        "right: the primaries that cross the slab agree with Beer–Lambert's law within "
        "%.1f standard deviations in all %d comparisons at %s pairs. The sampled energies "
        "follow the spectrum, the Compton angles Klein–Nishina times S(x), and the coherent "
        "angles the distribution of the program's scattering table. That table follows "
        "xraylib's F(x)² on the whole, with a ripple of up to %.0f %% in single cells that "
        "comes from its coarse rows (section 8)." %
        (s["sigma"], s["comparisons"], count(figures["counts"].pairs), s["ripple"]),
        "- **Statistical spread: successive Starts, not restarts.** Each Start (also after "
        "Reset) goes on with the random sequence, so successive Starts while the program "
        "stays open give new photons: compare them to show the spread of the counts. "
        "Restarting the program does not give new photons. The clock at start-up only "
        "decides how many numbers of one fixed sequence are skipped, and after a few "
        "pairs a restarted run repeats the photons of an earlier one: %s." %
        restart_words(figures["restarts"], "en"),
        "- **Checked, not only measured.** Every figure of this report has a limit, given "
        "beside it with its reason, and `tools/validate.py` fails when one is left: %d of "
        "%d checks are within their limits. The CTest test `validation_catches_faults` "
        "plants faults in copies of the data and in a test-only copy of the program's code "
        "and shows that each is caught (section 9)." % (s["gates"] - s["gates_failed"], s["gates"]),
        "",
    ]


def restart_words(restarts, language):
    first = v.RESTART_CLOCKS[0]
    parts = []
    for clock, step in restarts:
        if step is None:
            parts.append("a run started at %s does not fall into step within %d pairs"
                         % (clock, v.RESTART_PAIRS) if language == "en" else
                         "%sに起動した場合は%d組以内では一致しません" % (clock, v.RESTART_PAIRS))
        elif language == "en":
            parts.append("a run started at %s repeats, from its pair %d on, the photons "
                         "of a run started at %s from its pair %d" %
                         (clock, step[0], first, step[1]))
        else:
            parts.append("%sに起動すると、%d組目から先は%sに起動したときの%d組目以降と"
                         "まったく同じ光子になります" % (clock, step[0], first, step[1]))
    return "; ".join(parts) if language == "en" else "。".join(parts)


def japanese(figures, s):
    al, cu = v.FILTER_KINDS
    class_low, class_high = min(s["class_kv"]), max(s["class_kv"])
    return [
        "## 先生方へ（日本語のまとめ）", "",
        "- **線質。**同じ12°のタングステンターゲットと同じフィルタで計算した、定評のある管球"
        "スペクトルモデル（以下、比較モデル：%s、%s）と比べると、Vumoの半価層はアルミニウム"
        "フィルタだけのとき%s。銅フィルタを加えると%s。比較モデル自身の、別の"
        "データセットによるばらつきは%s〜%s %%です。" %
        (REFERENCE_MODEL, REFERENCE_PAPER, ranges_text(s, "hvl", al, "ja"),
         ranges_text(s, "hvl", cu, "ja"),
         signed(s["spread"][0]), signed(s["spread"][1])),
        "- **実効エネルギー（右の画面に表示される値）。**実効エネルギーは半価層から求めるので、"
        "半価層の誤差のおよそ半分の誤差をもちます。アルミニウムフィルタだけのとき%s。"
        "銅フィルタを加えると%s。半価層が最大%.1f %%小さいところでは、右の画面の実効"
        "エネルギーが最大%.1f %%低くなります。" %
        (ranges_text(s, "eeff", al, "ja"), ranges_text(s, "eeff", cu, "ja"),
         -s["hvl_all"][0], -s["eeff_all"][0]),
        "- **線質が軟らかい理由（1）連続X線。**Vumoのスペクトルは簡潔な経験式のモデルです。"
        "電子はトムソン・ウィディントンの法則で減速し、制動放射は当てはめた式で計算します。"
        "およそ80 kVを超えると、この連続X線は比較モデルより高いエネルギーの光子が少なく、"
        "149.5 kVでは平均光子エネルギーが%s低くなります（アルミニウム%s mm）。高いエネルギー"
        "の光子が少ないほど半価層は小さく、実効エネルギーは低くなります。銅は両方のスペクトル"
        "の低いエネルギーの部分を取り除き、二つのモデルがよく一致する光子を残すので、差は小さく"
        "なります。" %
        ("／".join("%.1f %%" % -d for d in s["top_mean"]),
         "／".join("%g" % a for a in s["top_al"])),
        "- **線質が軟らかい理由（2）特性X線。**70 kVを超えると、Vumoはタングステンの4本の"
        "K特性X線（58.0、59.5、67.0、69.0 keV）を、連続X線のエネルギーの一定割合として"
        "加えます。100 kVではその割合は%.1f %%で、アルミニウム%g mmを通った後のビームの"
        "エネルギーの%.1f %%を占めます。これは比較モデルでの割合のおよそ半分です（この"
        "比較はこの報告の外で二つのスペクトルを比べたもので、参照データの表にはスペクトル"
        "は含まれていません）。特性X線はビームの平均エネルギーより高いところにあるので、"
        "それが少ないことも線質を軟らかくします。" % (s["k_percent"], DEFAULT_AL_MM, s["k_share"]),
        "- **授業では。**Vumoの100 kVのビームは、実際の管球のおよそ%.0f〜%.0f kVのビームに"
        "相当します。比較モデルの12°の管球に同じアルミニウム（2.5、3.5、5 mm）を入れると、"
        "Vumoの100 kVの半価層には%s kVで、実効エネルギーには%s kVで達します。フィルタ、"
        "管電圧、深さによる線質硬化の傾向は正しく表れますが、80 kVを超えると半価層の値"
        "そのものが数パーセント小さくなります。" %
        (class_low, class_high, "／".join("%.1f" % k for k in s["class_kv"]),
         "／".join("%.1f" % k for k in s["class_kv_eeff"])),
        "- **実際の校正用X線：一部は二つの誤差の打ち消し合いによる一致です。**研究所（PTB、"
        "NIST）の管球はターゲット角20〜21°で、X線はベリリウム窓と1 mの空気を通ります。"
        "これらはどれも線質を硬くします。Vumoはターゲット角12°で、窓も空気もなく、モデルの線質も軟らかめです。"
        "各研究所のアルミニウムと銅を入れると、Vumoの半価層と測定値との差は%s〜%s %%で、"
        "%d本中%d本が3 %%以内です。しかしこれは、足りない硬化とモデルの軟らかさが打ち消し"
        "合った結果です。本来比べるべきは同じフィルタの12°の管球（1節）で、その差は%s〜"
        "%s %%です。IECのRQR線質の半価層にするには、比較モデルの12°の管球では%.2f〜"
        "%.2f mmのアルミニウムが要るところ、Vumoでは%.2f〜%.2f mmが要ります。比較モデルの"
        "管球と同じアルミニウムでは、Vumoの半価層とRQRの値との差は%s〜%s %%です。" %
        (signed(s["labs"][0]), signed(s["labs"][1]), s["labs_count"], s["labs_within"],
         signed(s["hvl_all"][0]), signed(s["hvl_all"][1]), *s["rqr_tube_al"], *s["rqr_al"],
         signed(s["rqr"][0]), signed(s["rqr"][1])),
        "- **光子の輸送。**エネルギーが決まった後の光子の追跡は正しく動いています。相互作用"
        "せずにファントムを通り抜けた一次光子の数は、%s組のどの比較（%d通り）でもランベルト・"
        "ベールの法則から標準偏差の%.1f倍以内です。サンプリングしたエネルギーはスペクトルに、"
        "コンプトン散乱角はクライン・仁科の式とS(x)の積に、干渉性散乱角はプログラムの散乱"
        "テーブルの分布に従います。このテーブルは全体としてはxraylibのF(x)²に従いますが、"
        "行の間隔が粗いところで、一つ一つの区間に最大%.0f %%の波打ちがあります（8節）。" %
        (count(figures["counts"].pairs), s["comparisons"], s["sigma"], s["ripple"]),
        "- **統計的なばらつきは「続けてStart」で。**Startを押すたびに（Resetの後も）乱数列の"
        "続きが使われるので、プログラムを開いたままStartを繰り返すと新しい光子になります。"
        "計数のばらつきを見せるにはこれを比べてください。プログラムを起動し直しても新しい"
        "光子にはなりません。起動時の時刻は、決まった一つの乱数列の先頭をいくつ飛ばすかを"
        "決めるだけで、数組のうちに前の実行と同じ光子の列に重なります。%s。" %
        restart_words(figures["restarts"], "ja"),
        "- **測るだけでなく、判定も。**この報告のどの値にも許容範囲があり、その理由とともに"
        "値の横に示しています。範囲を外れると`tools/validate.py`は失敗します。%d項目中"
        "%d項目が範囲内です。CTestのテスト`validation_catches_faults`は、データの複製"
        "と、試験用に作ったプログラムの複製のコードにわざと誤りを入れ、どれも検出されることを確かめます"
        "（9節）。" % (s["gates"], s["gates"] - s["gates_failed"]),
        "",
    ]


def gate_section(figures):
    lines = [
        "## Gates / 判定基準", "",
        "Every check that `tools/validate.py` makes, in every mode (`--quick` at %s pairs "
        "as well). The limits of the model's deviations from its references were "
        "measured on the shipped data and are kept in `tools/validate.py`." %
        count(v.QUICK.pairs), "",
        "| figure | checks | within the limit | limit | reason |",
        "|---|---:|---:|---|---|",
    ]
    grouped = {}
    for name, _, _, limit, passed in v.gates(figures):
        total, good, limits = grouped.get(name, (0, 0, []))
        if limit not in limits:
            limits = limits + [limit]
        grouped[name] = (total + 1, good + passed, limits)
    for name, (total, good, limits) in grouped.items():
        limit = "; ".join(limits) if len(limits) <= 2 else "per row, beside each figure"
        lines.append("| %s | %d | %d | %s | %s |" % (name, total, good, limit, REASONS[name]))
    return lines + [""]


def quality_section(figures):
    lines = [
        "## 1. Beam quality against the reference model / 線質（比較モデルとの比較）", "",
        "First half-value layer (HVL, mm Al, air kerma) and effective energy (keV) of "
        "Vumo's beam beside the reference model's, for the total aluminium and copper "
        "of each row (Vumo: inherent filtration = the row's aluminium, added aluminium "
        "0). Deviation = Vumo / reference − 1. The band is the reference model's spread "
        "over its alternative data sets. The mean photon energy of the whole filtered "
        "spectrum is shown too: it tells whether a spectrum is softer or harder as a "
        "whole. 149.5 kV is the highest voltage Vumo accepts.", "",
        "**Gate.** Each row's HVL and effective-energy deviation lies within the limit of "
        "its kV band and filter kind: the deviation measured there on the shipped data, "
        "widened by 1 percentage point either way. The limit guards against a change of "
        "the model; it does not claim agreement with the reference (a change that brought "
        "the HVL closer to the reference by more than a point fails it as well).", "",
        "| filter kind | kV band | HVL dev. measured % | HVL limit % | E_eff dev. measured % "
        "| E_eff limit % |",
        "|---|---|---|---|---|---|",
    ]
    for kind in v.FILTER_KINDS:
        for band in v.KV_BANDS:
            cells = []
            for figure in ("hvl", "eeff"):
                low, high = v.MEASURED_BANDS[(figure, kind, band)]
                cells += ["%s … %s" % (signed(low, 2), signed(high, 2)),
                          "%s … %s" % (signed(low - v.WIDENING_POINTS, 2),
                                       signed(high + v.WIDENING_POINTS, 2))]
            lines.append("| %s | %s | %s |" % (kind, band_name(band, "en").replace("at ", ""),
                                                 " | ".join(cells)))
    lines += [
        "",
        "![HVL and effective-energy deviation against kV](%s/%s)" %
        (v.PLOT_FOLDER, PLOTS["quality"]), "",
        "| kV | Al mm | Cu mm | HVL ref | band | HVL Vumo | dev. % | limit % | E_eff ref | "
        "E_eff Vumo | dev. % | limit % | E_mean ref | E_mean Vumo | dev. % |",
        "|---:|---:|---:|---:|---|---:|---:|---|---:|---:|---:|---|---:|---:|---:|",
    ]
    for r, q in zip(figures["model_rows"], figures["model"]):
        hvl_limit = v.band_limit("hvl", r)
        eeff_limit = v.band_limit("eeff", r)
        lines.append("| %g | %g | %g | %.3f | %.3f–%.3f | %.3f | %s | %s … %s | %.2f | %.2f | "
                     "%s | %s … %s | %.2f | %.2f | %s |" %
                     (r["kv"], r["al_mm"], r["cu_mm"], r["hvl_mm"], *r["hvl_band_mm"],
                      q["hvl"], signed(v.percent(q["hvl"], r["hvl_mm"]), 2),
                      signed(hvl_limit[0], 2), signed(hvl_limit[1], 2), r["eeff_kev"],
                      q["eeff"], signed(v.percent(q["eeff"], r["eeff_kev"]), 2),
                      signed(eeff_limit[0], 2), signed(eeff_limit[1], 2),
                      r["emean_kev"], q["emean"], signed(v.percent(q["emean"], r["emean_kev"]), 2)))
    return lines + [""]


def recomputation_section(figures):
    checks = v.spectrum_checks(figures)

    def largest(key):
        """The largest difference over the beams and where it peaks; within the rounding
        noise the place is chance, so every beam is named."""
        label, check = max(checks, key=lambda c: c[1][key])
        value = check[key]
        return (v.within_noise(value),
                label if value >= v.ROUNDING_NOISE else "all %d beams" % len(checks))

    return [
        "## 2. The spectrum recomputed / スペクトルの再計算", "",
        "For each of the %d beams of this report (sections 1, 3, 4 and 6) the tube "
        "spectrum, the filtration, the sampling table, the half-value layer and the "
        "effective energy are computed again in numpy from the model's equations (the "
        "Thomson–Whiddington slowing-down, the fitted emission term, the K-line "
        "percentage, the 0.1-mm aluminium steps of the air-kerma-weighted response) and "
        "the coefficients of `Mus_Vumo.dat`, with no output of the program. The right "
        "view's energy in section 6 is this recomputation's, not the program's." %
        len(checks), "",
        "The effective energy is also recomputed from the program's own HVL: the energy at "
        "which the data file's aluminium coefficient, interpolated here between bins on "
        "log-log axes, equals ln 2 (0.693147) / HVL.", "",
        "| comparison | largest relative difference | at | limit | reason |",
        "|---|---:|---|---:|---|",
        "| sampling table, bin by bin | %s | %s | %s | %s |" %
        (*largest("cumulative"), v.scientific(v.SPECTRUM_TOLERANCE), REASONS[v.GATE_SPECTRUM]),
        "| half-value layer | %s | %s | %s | the same |" %
        (*largest("hvl"), v.scientific(v.SPECTRUM_TOLERANCE)),
        "| effective energy from the program's HVL | %s | %s | %s | %s |" %
        (*largest("eeff"), v.scientific(v.EFFECTIVE_ENERGY_TOLERANCE),
         REASONS[v.GATE_EEFF_RECOMPUTED]),
        "",
    ]


# The first HVLs of the RQR qualities as IEC 61267:2005 gives them (mm Al), from the
# header of the reference table.
IEC_RQR_HVL = {"RQR2": 1.42, "RQR3": 1.78, "RQR4": 2.19, "RQR5": 2.58, "RQR6": 3.01,
               "RQR7": 3.48, "RQR8": 3.97, "RQR9": 5.00, "RQR10": 6.57}


def rqr_section(figures):
    lines = [
        "## 3. IEC 61267 RQR radiation qualities / IEC 61267のRQR線質", "",
        "The RQR qualities are those of IEC 61267:2005, *Medical diagnostic X-ray "
        "equipment – Radiation conditions for use in the determination of "
        "characteristics*, as tabulated by IAEA TRS-457 (2007), Table 6.2. The standard "
        "gives every first HVL to two decimals; where the reference table holds one "
        "decimal, the row is marked *rounded* and the standard's value is given beside it. "
        "The reference model's aluminium for a 12° tube, and the gate, use the values as "
        "the table holds them.", "",
        "For each quality: the total aluminium at which Vumo's HVL equals the RQR HVL "
        "(bisection on the inherent-filtration box, no copper), beside the aluminium a "
        "12° tube of the reference model needs; then Vumo's HVL with that tube's "
        "aluminium. RQR10 (150 kV) runs at 149.5 kV.", "",
        "**Gate.** Each row's deviation lies within its measured deviation, widened by "
        "1 percentage point either way.", "",
        "| quality | kV | RQR HVL mm | IEC 61267 mm | Al for Vumo mm | Al for a 12° tube mm | "
        "Vumo HVL with it mm | dev. % | limit % |",
        "|---|---:|---:|---|---:|---:|---:|---:|---|",
    ]
    for r, q in zip(figures["rqr_rows"], figures["rqr"]):
        standard = IEC_RQR_HVL[r["quality"]]
        stated = ("%.2f" % standard if abs(standard - r["hvl_mm"]) < 1e-9
                  else "%.2f (rounded here)" % standard)
        low, high = v.row_limit(r["quality"])
        lines.append("| %s | %g | %s | %s | %.2f | %.2f | %.3f | %s | %s … %s |" %
                     (r["quality"], r["kv"], "%g" % r["hvl_mm"], stated, q["al"],
                      r["spek12_al_mm"], q["hvl"], signed(v.percent(q["hvl"], r["hvl_mm"]), 2),
                      signed(low, 2), signed(high, 2)))
    return lines + [""]


def lab_section(figures):
    lines = [
        "## 4. Laboratory reference beams / 研究所の校正用X線", "",
        "Vumo's HVL with each laboratory's aluminium and copper (inherent filtration = "
        "the aluminium) beside the measured first HVL. These tubes are not Vumo's: their "
        "anodes are at 20–21° (Vumo 12°), the beam passes a beryllium window and a metre "
        "of air (Vumo has neither), and all three harden the beam. The agreement is "
        "therefore partly two errors cancelling: the model's softer beam (section 1) "
        "against the missing hardening. 150 kV runs at 149.5 kV.", "",
        "**Gate.** Each row's deviation lies within its measured deviation, widened by "
        "1 percentage point either way: a guard against change, not a claim of agreement.",
        "",
        "| beam | kV | anode ° | Be mm | Al mm | Cu mm | air mm | measured mm | Vumo mm | "
        "dev. % | limit % |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|",
    ]
    for r, q in zip(figures["lab_rows"], figures["labs"]):
        low, high = v.row_limit(r["beam"])
        lines.append("| %s | %g | %g | %g | %g | %g | %g | %.2f | %.3f | %s | %s … %s |" %
                     (r["beam"], r["kv"], r["anode_deg"], r["be_mm"], r["al_mm"],
                      r["cu_mm"], r["air_mm"], r["measured_hvl_mm"], q["hvl"],
                      signed(v.percent(q["hvl"], r["measured_hvl_mm"]), 2),
                      signed(low, 2), signed(high, 2)))
    return lines + [""]


def tables_section(figures):
    lines = [
        "## 5. The data tables against xraylib / データ表とxraylibの比較", "",
        "The tissue's attenuation rows of `ICRU.dat`, looked up as the program does (log-log "
        "between the two rows that bracket the energy), against xraylib's coefficients of "
        "the same tissue at every 0.5 keV from 5 to 150 keV; and the scattering rows, "
        "interpolated linearly in x as the samplers do, against xraylib's running integral "
        "of F(x)² and S(x) on a grid of 40 points per row interval (the integral's error "
        "relative to its value at max(x, 0.403 Å⁻¹), the share a 5-keV photon can "
        "sample; S(x)'s relative to its last row, as the acceptance S/IncoherentNorm "
        "sees it). These are the figures that catch a wrong tissue table: the transport "
        "is tested against the program's own table (section 6).", "",
        "| table | column | worst deviation | at | limit | reason |",
        "|---|---|---:|---:|---:|---|",
    ]
    for name, (deviation, energy) in figures["attenuation_table"].items():
        lines.append("| attenuation | %s | %s %% | %g keV | ±%g %% | %s |" %
                     (name, signed(100 * deviation, 3), energy,
                      100 * v.ATTENUATION_TOLERANCE, REASONS[v.GATE_ATTENUATION]))
    for name, (deviation, x) in figures["scatter_table"].items():
        lines.append("| scattering | %s | %s %% | x = %.3f Å⁻¹ | ±%g %% | %s |" %
                     (name, signed(100 * deviation, 3), x, 100 * v.SCATTER_TABLE_TOLERANCE,
                      REASONS[v.GATE_SCATTER_TABLE]))
    return lines + [""]


def transport_section(figures):
    pairs = count(figures["counts"].pairs)
    value, df, p = figures["transport_chi2"]
    lines = [
        "## 6. Transport against Beer–Lambert / ランベルト・ベールの法則との比較", "",
        "The transmitted primaries (photons that leave the slab without any interaction, "
        "through the back face or a side face) of one run of %s pairs per row, against "
        "the field average of the probability that a primary's first free path is longer "
        "than its path L through the slab. L is the oblique path from the entry point, "
        "aimed from the focus 80 cm above, to the back face or, for a slab deeper than "
        "16 cm, to a side face where that comes first (a %d × %d grid of midpoints per "
        "quadrant). μ is the program's own: `ICRU.dat` looked up as the program does. The "
        "free path is −ln(R)/μ with R one of the generator's values k/16384.1 "
        "(k = 1 … 16383; 0 is drawn again), so the probability is the share of those "
        "values below exp(−μ·L), a whole number of 16383ths, slightly below exp(−μ·L) "
        "itself. Right view: μ at the effective energy recomputed in section 2. Left "
        "view: each sampled energy of the run with its own μ, so that the energy sampling "
        "(tested in section 7) does not enter; σ is the binomial standard deviation of the "
        "count given the sampled energies." % (pairs, v.FIELD_GRID, v.FIELD_GRID), "",
        "**Gate.** Every case within ±%g σ, and χ² = Σ deviation² over all %d cases with "
        "p ≥ %g: here χ² = %.1f, p = %.2g. The column \"at %s pairs\" is the same "
        "comparison for the first %s pairs of each run, as the quick test sees them. The "
        "last column takes μ from xraylib instead: it compares the table with xraylib "
        "through the transport. It is reported here; the same comparison bin by bin, "
        "allowing for the table's 0.3 %% design limit, is gated in \"%s\" (and the table "
        "against xraylib directly in section 5)." %
        (v.SIGMA_LIMIT, df, v.P_LIMIT, value, p, count(v.QUICK.pairs), count(v.QUICK.pairs),
         v.GATE_PHOTON_SPECTRA),
        "",
        "**Known limit: the generator's 14 bits.** The shortfall of that probability "
        "against the field average of exp(−μ·L) itself, for the right view's rows: %s. "
        "It grows as about 1/(16383·T) for a transmission T, so it stays below 1 %% down "
        "to T ≈ 6·10⁻³ and reaches 100 %% where μ·L passes ln 16384.1 = 9.70: no primary "
        "crosses such a slab at all (20 cm at 20 keV, μ·L ≈ 15). Beer–Lambert here and the "
        "photon spectra's comparison include it, as a property of the program's generator, "
        "not of the physics." % ", ".join(
            "%s, %g cm: %s %%" % (t["beam"].label(), t["beam"].thickness,
                                  signed(100 * v.free_path_bias(
                                      v.xraylib_mu(t["energy"]),
                                      v.primary_paths(t["beam"].thickness)), 2))
            for t in figures["transport"]), "",
        "![Deviations from Beer–Lambert](%s/%s)" % (v.PLOT_FOLDER, PLOTS["transport"]), "",
        "| beam | slab cm | view | energy keV | transmitted | Beer–Lambert | σ | "
        "deviation | at %s pairs | with xraylib's μ |" % count(v.QUICK.pairs),
        "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|",
    ]
    short = figures.get("transport_short")
    for index, t in enumerate(figures["transport"]):
        for view, (observed, expected, sigma) in t["table"].items():
            energy = "spectrum" if view == "left" else "%.2f" % t["energy"]
            at_quick = (signed(v.standard_deviations(short[index][view]), 2) + " σ"
                        if short else "")
            lines.append("| %s | %g | %s | %s | %d | %.1f | %.1f | %s σ | %s | %s σ |" %
                         (t["beam"].label(), t["beam"].thickness, view, energy, observed,
                          expected, sigma, signed(v.standard_deviations(t["table"][view]), 2),
                          at_quick, signed(v.standard_deviations(t["xraylib"][view]), 2)))
    return lines + [""]


def spectra_section(figures):
    pairs = count(figures["counts"].pairs)
    lines = [
        "## 7. Spectra / スペクトル", "",
        "The recomputed spectrum of section 2 after filtration (the photon-number steps of "
        "the sampling table from the 5-keV cut-off up, below which the left view samples "
        "again) against the histogram of the %s energies sampled in the 20-cm runs of "
        "section 6. The plot shows Vumo's spectrum with its K lines, the recomputation "
        "over it, and the ratio of the sampled to the expected counts with its ±2σ band." %
        pairs, "",
        "![Exact and sampled spectra](%s/%s)" % (v.PLOT_FOLDER, PLOTS["spectra"]), "",
        "The generator returns only the 16,384 values k/16384.1, so each bin is drawn "
        "with the share of those values that fall on its step of the sampling table: "
        "its probability is a whole number of 16384ths, not the step itself. The gate "
        "compares with these probabilities, χ² with p ≥ %g. Against the unrounded steps "
        "the rounding itself shows at this number of pairs (last two columns, reported)." %
        v.P_LIMIT, "",
        "| beam | χ² | degrees of freedom | p | limit | χ² against the unrounded steps | p |",
        "|---|---:|---:|---:|---:|---:|---:|",
    ]
    for spectrum in figures["spectra"]:
        value, df, p = spectrum["chi2"]
        table_value, table_df, table_p = spectrum["chi2_unrounded"]
        lines.append("| %s | %.1f | %d | %.3f | p ≥ %g | %.1f (%d) | %s |" %
                     (spectrum["beam"].label(), value, df, p, v.P_LIMIT, table_value,
                      table_df, v.probability(table_p)))
    return lines + [""]


def scattering_section(figures):
    samples = count(figures["counts"].angles)
    lines = [
        "## 8. Scattering angles / 散乱角", "",
        "%s angles from the program's samplers at each energy (`vumo-angles`, the same "
        "start-up seed), in %d cells of cos θ, with x = sin(θ/2)/λ, 511 keV and "
        "hc = 12.4 keV·Å as the program uses them." % (samples, v.COSINE_CELLS), "",
        "- **Compton (gated).** Against Klein–Nishina times the acceptance "
        "S(x)/IncoherentNorm, with S(x) from the data file's own table, interpolated "
        "linearly in x as the program does.",
        "- **Coherent against the table (gated).** Against the table's own piecewise "
        "distribution: x drawn from the running integral of F(x)² by the program's inverse "
        "interpolation, evenly within each row interval, and accepted with the Thomson "
        "factor; evaluated exactly over the generator's 16,384 values.",
        "- **Coherent against xraylib (reported; the table gated).** The sampled angles "
        "against the Thomson factor times xraylib's F(x)² of the tissue (independent atoms "
        "weighted by their moles per gram) are reported; the table's own distribution "
        "against the same is gated cell by cell, evaluated exactly, within %g %%: the "
        "ripple of its coarse rows, stated below." % (100 * v.COHERENT_RIPPLE_LIMIT), "",
        "![Compton and coherent angles at 20 keV](%s/%s)" %
        (v.PLOT_FOLDER, PLOTS["scattering"][20.0]), "",
        "![Compton and coherent angles at 60 keV](%s/%s)" %
        (v.PLOT_FOLDER, PLOTS["scattering"][60.0]), "",
        "| scatter | keV | against | χ² | degrees of freedom | p | limit | "
        "largest cell deviation |",
        "|---|---:|---|---:|---:|---:|---|---:|",
    ]
    for case in figures["scattering"]:
        rows = [("Klein–Nishina × S(x) of the file" if case["kind"] == "incoherent"
                 else "the table's distribution", case["chi2"], case["probabilities"],
                 "p ≥ %g" % v.P_LIMIT)]
        if case["kind"] == "coherent":
            rows.append(("xraylib's F(x)²", case["chi2_xraylib"], case["xraylib"], "reported"))
        for against, (value, df, p), probabilities, limit in rows:
            lines.append("| %s | %g | %s | %.1f | %d | %s | %s | %s %% |" %
                         ("Compton" if case["kind"] == "incoherent" else "coherent",
                          case["energy"], against, value, df, v.probability(p), limit,
                          signed(largest_cell_deviation(case, probabilities))))
    lines += [
        "",
        "Largest cell deviation: the largest relative difference of a cell that expects "
        "at least 1 %% of the angles. The coherent angles follow the table exactly, and "
        "xraylib's F(x)² on the whole but not cell by cell. The reason is the table: "
        "the program draws x from the running integral of F(x)² tabulated at 45 values "
        "of x and spreads each interval's share evenly in x, while the true density in "
        "x, 2x·F(x)², changes across the wider intervals (above 0.6 Å⁻¹). The ripple "
        "this leaves lies in the table's coarse rows, not in the sampler. It is largest "
        "at 60 keV, where every angle beyond %.0f° falls in those rows (at 20 keV, every "
        "angle beyond %.0f°)." % tuple(coarse_rows_angle(e) for e in (60.0, 20.0)),
        "",
    ]
    return lines


def coarse_rows_angle(energy):
    """The scattering angle [°] beyond which x = sin(θ/2)/λ exceeds 0.6 Å⁻¹, where the
    table's rows become coarse."""
    return 2 * np.degrees(np.arcsin(v.HC_KEV_ANGSTROM * 0.6 / energy))


def faults_section():
    return [
        "## 9. The gates catch faults / 誤りの検出", "",
        "The CTest test `validation_catches_faults` (`tests/validation/catches_faults.py`) "
        "runs `tools/validate.py --quick` on copies of the shipped data with one fault "
        "planted in each, and on a test-only copy of `vumo-batch` and `vumo-angles` built "
        "with `VUMO_PLANTED_FAULTS` (`data/planted_faults.h`), with one fault planted in "
        "the code at a time. The shipped programs are built without it. Each plant must "
        "fail and name a figure expected to catch it; the unplanted data and the planted "
        "copy with no fault chosen must pass:", "",
        "| plant | caught by |",
        "|---|---|",
        "| tissue coefficients ×1.2, ×1.03, ×1.01 | %s |" % v.GATE_ATTENUATION,
        "| the 15-keV tissue row ×1.2 | %s, or the readers: the tissue's total then falls "
        "more steeply from 15 keV than any tissue's |" % v.GATE_ATTENUATION,
        "| aluminium coefficients ×1.05; copper ×1.05 | %s |" % v.GATE_HVL,
        "| copper ×1.2 | %s, or the readers: copper then lies outside 6 %% of NIST XCOM |"
        % v.GATE_HVL,
        "| tungsten coefficients ×1.05 | %s, %s, %s |" % (v.GATE_HVL, v.GATE_RQR, v.GATE_LABS),
        "| the weight (air's μen/ρ) tilted by (E/50 keV)^0.03 | %s |" % v.GATE_FILTER_TABLE,
        "| S(x) flattened from x = 0 | %s, or the readers: S(x) no longer grows like x² "
        "near 0 |" % v.GATE_SCATTER_TABLE,
        "| S(x) flattened from 0.12 Å⁻¹ on | %s |" % v.GATE_SCATTER_TABLE,
        "| code: the effective energy ×1.05 | %s, %s |" % (v.GATE_EEFF_RECOMPUTED,
                                                          v.GATE_PHOTON_SPECTRA),
        "| code: Compton energies 2 %% low beyond 90° | %s |" % v.GATE_COMPTON_ENERGY,
        "| code: photoelectric and coherent swapped from 30 to 35 keV (the total unchanged) "
        "| %s |" % v.GATE_INTERACTIONS,
        "| code: scattered photons through the back face counted as transmitted primaries "
        "| %s |" % v.GATE_PHOTON_SPECTRA,
        "| code: the spectra window's HVL through copper's table; weighted by photon number "
        "| %s |" % v.GATE_SPECTRA_HVL,
        "| code: a photon spectrum's bins one too high | %s |" % v.GATE_PHOTON_SPECTRA,
        "| code: photons leaving by the front face counted at the back face | %s, %s |"
        % (v.GATE_PHOTON_SPECTRA, v.GATE_BACK_FACE_MC),
        "",
        "A tissue plant scales the tissue's total in `Mus_Vumo.dat` (column 7) with it, bin "
        "by bin as the program's lookup of the planted rows changes it, so that it passes "
        "the readers' comparison of the two files and reaches the gates. The readers "
        "refuse three plants by checks of their own, named above; a refusal counts as "
        "caught, and the test prints the reader's message, which names its check. The "
        "S(x) flattened from 0.12 Å⁻¹ on keeps the rows near 0 as shipped, so that it "
        "reaches the gate past that check.",
        "",
    ]


def largest_cell_deviation(case, probabilities):
    observed = case["observed"]
    expected = probabilities * observed.sum()
    mask = probabilities >= 0.01
    deviations = observed[mask] / expected[mask] - 1
    return 100 * float(deviations[np.argmax(np.abs(deviations))])


def header(figures):
    comments = figures["comments"]
    return [
        "# How close Vumo is to real X-ray beams", "",
        "This report is written by `tools/validate.py` from runs of the program's batch "
        "tools on a fixed clock (%s), so it stays true as the code changes: a test runs "
        "it again and compares this file byte for byte. Regenerate it with "
        "`/usr/bin/python3 tools/validate.py --build build` after a change that moves "
        "a figure. `--data DIR` validates the program on another data folder." % v.CLOCK, "",
        "Reference data: [`validation/%s`](%s/%s), copied with its header:" %
        (v.REFERENCE_FILE, v.PLOT_FOLDER, v.REFERENCE_FILE), "",
        "- beam qualities of an established tube-spectrum model: %s" % comments[0],
        "- radiation qualities: %s" % comments[1],
        "- laboratory beams: %s" % comments[2],
        "",
    ]


# --- plots --------------------------------------------------------------------------------

def style():
    plt.rcParams.update({"font.size": 10, "axes.titlesize": 11, "axes.labelsize": 10,
                         "legend.fontsize": 9, "xtick.labelsize": 9, "ytick.labelsize": 9,
                         "axes.unicode_minus": True})


def save(fig, path):
    fig.savefig(path, dpi=DPI, metadata=PNG_METADATA)
    plt.close(fig)


def plot_quality(figures, path):
    fig, axes = plt.subplots(1, 2, figsize=(11, 5.2))
    series = {}
    for r, q in zip(figures["model_rows"], figures["model"]):
        series.setdefault((r["al_mm"], r["cu_mm"]), []).append((r, q))
    band_colours = {v.FILTER_KINDS[0]: "tab:blue", v.FILTER_KINDS[1]: "tab:orange"}
    for ax, key, reference, band, title in (
            (axes[0], "hvl", "hvl_mm", "hvl_band_mm", "half-value layer"),
            (axes[1], "eeff", "eeff_kev", "eeff_band_kev", "effective energy")):
        for kind in v.FILTER_KINDS:
            envelope = {}
            for r in figures["model_rows"]:
                if v.filter_kind(r) != kind:
                    continue
                low, high = envelope.get(r["kv"], (0.0, 0.0))
                envelope[r["kv"]] = (min(low, v.percent(r[band][0], r[reference])),
                                     max(high, v.percent(r[band][1], r[reference])))
            kv = sorted(envelope)
            ax.fill_between(kv, [envelope[k][0] for k in kv], [envelope[k][1] for k in kv],
                            color=band_colours[kind], alpha=0.15, lw=0,
                            label="reference model's spread, %s" % kind)
        for (al, cu), rows in series.items():
            label = "Vumo, %g mm Al" % al + (" + %g mm Cu" % cu if cu else "")
            ax.plot([r["kv"] for r, _ in rows], [v.percent(q[key], r[reference]) for r, q in rows],
                    "o-" if not cu else "s--", ms=4, label=label)
        ax.axhline(0, color="black", lw=0.8, label="reference: SpekPy 2.5.3, 12° anode")
        ax.set_xlabel("tube voltage (kV)")
        ax.set_ylabel("Vumo / reference − 1 (%)")
        ax.set_title(title)
        ax.grid(alpha=0.3)
    handles, labels = axes[0].get_legend_handles_labels()
    fig.legend(handles, labels, loc="lower center", ncol=3, frameon=False)
    fig.tight_layout(rect=(0, 0.2, 1, 1))
    save(fig, path)


def plot_spectra(figures, path):
    spectra = figures["spectra"]
    fig, axes = plt.subplots(2 * len(spectra), 1, figsize=(9, 11.5), sharex=True,
                             gridspec_kw={"height_ratios": [3, 1.2] * len(spectra)})
    for index, spectrum in enumerate(spectra):
        ax, ratio_ax = axes[2 * index], axes[2 * index + 1]
        energies = v.BIN_KEV * np.arange(1, v.BINS + 1)
        counts = np.array(spectrum["run"]["histogram"], dtype=float)
        total = counts.sum()
        program = np.array(spectrum["run"]["cumulativeSpectrum"])
        program_steps = np.diff(np.concatenate(([0.0], program)))
        program_steps[program == 0] = 0
        model_steps = spectrum["model"].incident[1:]
        ax.step(energies, counts / total, where="mid", color="tab:blue", lw=0.9,
                label="sampled (%s photons)" % count(int(total)))
        ax.plot(energies, program_steps, color="black", lw=1.0,
                label="Vumo's spectrum (its sampling table)")
        ax.plot(energies, model_steps, ":", color="tab:red", lw=1.6,
                label="recomputed here from the model's equations")
        top = program_steps.max()
        if float(spectrum["beam"].kv) > v.K_LINE_VOLTAGE:
            for line_bin, _ in v.K_LINES:
                ax.annotate("K", (v.BIN_KEV * line_bin, program_steps[line_bin - 1]),
                            xytext=(0, 3), textcoords="offset points", ha="center", fontsize=8)
        ax.set_ylim(0, 1.25 * top)
        ax.set_ylabel("fraction per 0.5 keV")
        ax.set_title(spectrum["beam"].label(), fontsize=10)
        ax.legend(loc="upper right", frameon=False)
        ax.grid(alpha=0.3)
        expected = spectrum["generator"] * total
        shown = expected >= 20
        ratio = np.where(shown, counts / np.where(shown, expected, 1), np.nan)
        band = np.where(shown, 2 * np.sqrt(expected * (1 - spectrum["generator"]))
                        / np.where(shown, expected, 1), np.nan)
        ratio_ax.fill_between(energies, 1 - band, 1 + band, color="grey", alpha=0.3, lw=0,
                              step="mid")
        ratio_ax.step(energies, ratio, where="mid", color="tab:blue", lw=0.8)
        ratio_ax.axhline(1, color="black", lw=0.8)
        ratio_ax.set_ylabel("sampled /\nexpected")
        ratio_ax.set_ylim(0.8, 1.2)
        # Below the 5-keV cut-off the panel is empty: the key goes there.
        ratio_ax.text(1.0, 0.8, "grey: ±2σ", transform=ratio_ax.get_xaxis_transform(),
                      fontsize=8, va="center")
        ratio_ax.grid(alpha=0.3)
    axes[-1].set_xlabel("photon energy (keV)")
    fig.tight_layout()
    save(fig, path)


def ratio_band(ax, edges, probabilities, total):
    expected = probabilities * total
    band = 2 * np.sqrt(expected * (1 - probabilities)) / np.maximum(expected, 1e-300)
    centres = 0.5 * (edges[1:] + edges[:-1])
    ax.fill_between(centres, 1 - band, 1 + band, color="grey", alpha=0.3, lw=0, step="mid",
                    label="±2σ")


def plot_scattering(figures, energy, path):
    cases = {case["kind"]: case for case in figures["scattering"] if case["energy"] == energy}
    fig, axes = plt.subplots(2, 2, figsize=(11, 7), sharex=True,
                             gridspec_kw={"height_ratios": [3, 1.4]})
    for column, kind in enumerate(("incoherent", "coherent")):
        case = cases[kind]
        ax, ratio_ax = axes[0, column], axes[1, column]
        edges = case["edges"]
        width = edges[1] - edges[0]
        observed = case["observed"]
        total = observed.sum()
        centres = 0.5 * (edges[1:] + edges[:-1])
        ax.stairs(observed / total / width, edges, color="tab:blue", lw=1.2,
                  label="sampled (%s)" % count(int(total)))
        ax.stairs(case["probabilities"] / width, edges, color="black", lw=1.0,
                  label="Klein–Nishina × S(x) of the data file" if kind == "incoherent"
                  else "the table's own distribution")
        ratio_ax.axhline(1, color="black", lw=0.8)
        ratio_band(ratio_ax, edges, case["probabilities"], total)
        ratio_ax.plot(centres, observed / (case["probabilities"] * total), "o", ms=3,
                      color="tab:blue", label="sampled / " + ("Klein–Nishina × S(x)"
                                                              if kind == "incoherent"
                                                              else "table"))
        if kind == "coherent":
            ax.stairs(case["xraylib"] / width, edges, color="tab:red", lw=1.0, ls="--",
                      label="(1 + cos²θ) × F(x)², xraylib")
            ratio_ax.plot(centres, observed / (case["xraylib"] * total), "s", ms=3,
                          color="tab:red", label="sampled / xraylib")
            ax.set_yscale("log")
            # Room above the forward peak for the key; labels on the minor ticks too, so
            # that a range of under two decades still reads.
            ax.set_ylim(0.5 * min(observed.min() / total, case["probabilities"].min()) / width,
                        6 * case["probabilities"].max() / width)
            ax.yaxis.set_minor_formatter(
                matplotlib.ticker.LogFormatterSciNotation(labelOnlyBase=False,
                                                         minor_thresholds=(2, 0.5)))
        else:
            ax.set_ylim(0, 1.35 * max(observed.max() / total, case["probabilities"].max())
                        / width)
        ax.set_title("%s, %g keV" % ("Compton" if kind == "incoherent" else "coherent",
                                     energy))
        ax.set_ylabel("probability per unit cos θ")
        ax.legend(loc="upper left", frameon=False)
        ax.grid(alpha=0.3)
        ratio_ax.set_ylim(0.75, 1.25)
        ratio_ax.set_xlabel("cos θ")
        ratio_ax.set_ylabel("ratio")
        ratio_ax.legend(loc="lower left", ncol=3, frameon=False, fontsize=8)
        ratio_ax.grid(alpha=0.3)
    fig.tight_layout()
    save(fig, path)


def plot_transport(figures, path):
    fig, ax = plt.subplots(figsize=(9, 4.8))
    labels, table, xraylib = [], [], []
    for t in figures["transport"]:
        for view in ("left", "right"):
            labels.append("%s, %g cm, %s" % (t["beam"].label(), t["beam"].thickness, view))
            table.append(v.standard_deviations(t["table"][view]))
            xraylib.append(v.standard_deviations(t["xraylib"][view]))
    y = np.arange(len(labels))
    ax.axvspan(-v.SIGMA_LIMIT, v.SIGMA_LIMIT, color="tab:green", alpha=0.08, lw=0,
               label="gate: ±%g σ" % v.SIGMA_LIMIT)
    ax.plot(table, y, "o", color="black", label="μ of the program's table (gated)")
    ax.plot(xraylib, y, "x", color="tab:red", label="μ of xraylib (reported)")
    ax.axvline(0, color="black", lw=0.8)
    ax.set_yticks(y)
    ax.set_yticklabels(labels, fontsize=8)
    ax.invert_yaxis()
    ax.set_xlim(-4.5, 4.5)
    ax.set_xlabel("(transmitted − Beer–Lambert) / σ")
    ax.grid(alpha=0.3, axis="x")
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.18), ncol=3, frameon=False)
    fig.tight_layout()
    save(fig, path)


def write(figures, docs):
    """docs/validation.md and its plots in docs/validation/."""
    s = summary(figures)
    lines = (header(figures) + english(figures, s) + japanese(figures, s)
             + gate_section(figures) + quality_section(figures)
             + recomputation_section(figures) + rqr_section(figures) + lab_section(figures)
             + tables_section(figures) + transport_section(figures)
             + spectra_section(figures) + scattering_section(figures) + faults_section())
    (docs / v.REPORT_FILE).write_text("\n".join(lines), encoding="utf-8", newline="\n")
    folder = docs / v.PLOT_FOLDER
    style()
    plot_quality(figures, folder / PLOTS["quality"])
    plot_spectra(figures, folder / PLOTS["spectra"])
    for energy, name in PLOTS["scattering"].items():
        plot_scattering(figures, energy, folder / name)
    plot_transport(figures, folder / PLOTS["transport"])
