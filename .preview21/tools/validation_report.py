"""The text and the plots of docs/validation.md, from the figures tools/validate.py
measures. Every number in the text comes from those figures."""

import numpy as np
import matplotlib.pyplot as plt

import validate as v

# PNG metadata without the matplotlib version, so that the same versions write the same
# bytes.
PNG_METADATA = {"Software": None}
KV_BANDS = ((0, 80), (90, 100), (120, 150))  # kV bands of the summary
PLOTS = {"quality": "hvl-deviation.png", "spectra": "spectra.png",
         "scattering": "scattering.png"}


def signed(value, digits=1):
    return "%+.*f" % (digits, value)


def deviation_words(low, high, language):
    """A range of percent deviations of the half-value layer in plain words."""
    if high < 0:
        return ("%.1f–%.1f %% softer" % (-high, -low) if language == "en"
                else "%.1f〜%.1f %% 柔らかい" % (-high, -low))
    if low > 0:
        return ("%.1f–%.1f %% harder" % (low, high) if language == "en"
                else "%.1f〜%.1f %% 硬い" % (low, high))
    bound = max(-low, high)
    return "within ±%.1f %%" % bound if language == "en" else "±%.1f %% 以内" % bound


def band_ranges(figures, with_copper):
    """(kV band, lowest and highest HVL deviation) for the rows with or without copper."""
    ranges = []
    for low_kv, high_kv in KV_BANDS:
        d = [v.percent(q["hvl"], r["hvl_mm"])
             for r, q in zip(figures["model_rows"], figures["model"])
             if (r["cu_mm"] > 0) == with_copper and low_kv <= r["kv"] <= high_kv]
        if d:
            ranges.append(((low_kv, high_kv), min(d), max(d)))
    return ranges


def band_name(band, language):
    low, high = band
    if low == 0:
        return "up to %d kV" % high if language == "en" else "%d kV まで" % high
    return ("%d–%d kV" % (low, high) if language == "en" else "%d〜%d kV" % (low, high))


def summary(figures):
    """The figures that the plain words quote."""
    s = {}
    s["plain"] = band_ranges(figures, with_copper=False)
    s["copper"] = band_ranges(figures, with_copper=True)
    spreads = [v.percent(r["hvl_band_mm"][k], r["hvl_mm"])
               for r in figures["model_rows"] for k in (0, 1)]
    s["spread"] = (min(spreads), max(spreads))
    top = [(r, q) for r, q in zip(figures["model_rows"], figures["model"])
           if r["kv"] == 149.5 and r["cu_mm"] == 0]
    s["top_mean"] = [v.percent(q["emean"], r["emean_kev"]) for r, q in top]
    s["top_al"] = [r["al_mm"] for r, _ in top]
    sigmas = [v.standard_deviations(comparison) for _, _, views in figures["transport"]
              for comparison in views.values()]
    s["sigma"] = max(abs(x) for x in sigmas)
    s["comparisons"] = len(sigmas)
    labs = [v.percent(h, r["measured_hvl_mm"])
            for r, h in zip(figures["lab_rows"], figures["labs"])]
    s["labs"] = (min(labs), max(labs))
    s["labs_within"] = sum(abs(d) <= 3 for d in labs)
    s["labs_count"] = len(labs)
    rqr = [v.percent(q["hvl"], r["hvl_mm"])
           for r, q in zip(figures["rqr_rows"], figures["rqr"])]
    s["rqr"] = (min(rqr), max(rqr))
    s["rqr_al"] = (min(q["al"] for q in figures["rqr"]), max(q["al"] for q in figures["rqr"]))
    s["rqr_tube_al"] = (min(r["spek12_al_mm"] for r in figures["rqr_rows"]),
                        max(r["spek12_al_mm"] for r in figures["rqr_rows"]))
    s["ripple"] = max(abs(largest_cell_deviation(case)) for case in figures["scattering"]
                      if case["kind"] == "coherent")
    return s


def english(figures, s):
    lines = ["## What a teacher can take from this", ""]
    plain = "; ".join("%s %s" % (band_name(b, "en"), deviation_words(lo, hi, "en"))
                      for b, lo, hi in s["plain"])
    copper = "; ".join("%s %s" % (band_name(b, "en"), deviation_words(lo, hi, "en"))
                       for b, lo, hi in s["copper"])
    lines += [
        "- **Beam quality.** Against an established tube-spectrum model with the same "
        "12° tungsten anode and the same filters, Vumo's half-value layer (aluminium "
        "filters only) is: %s. With copper filters: %s. The reference model's own spread "
        "over its alternative data sets is %s to %s %%." %
        (plain, copper, signed(s["spread"][0]), signed(s["spread"][1])),
        "- **Why.** Vumo computes its spectrum with a compact empirical model: the "
        "electrons slow down by the Thomson–Whiddington law, the bremsstrahlung emission "
        "is a fitted formula, and the K lines are a fixed percentage of the continuum. "
        "Above about 80 kV this gives a softer beam than the reference model: at 149.5 kV "
        "Vumo's mean photon energy is %s lower (with %s mm Al). A softer beam has a "
        "smaller half-value layer and a lower effective energy. Copper removes the soft "
        "part of both spectra and leaves photons on which the two models agree better, "
        "so the difference shrinks." %
        (" / ".join("%.1f %%" % -d for d in s["top_mean"]),
         " / ".join("%g" % a for a in s["top_al"])),
        "- **Real laboratory beams.** Their tubes have 20–21° anodes, beryllium windows "
        "and a metre of air; Vumo has a 12° anode, no window and no air. With each lab's "
        "aluminium and copper, Vumo's half-value layer lies %s to %s %% from the "
        "measurement, within 3 %% for %d of %d beams. To reach the half-value layers of "
        "the IEC RQR qualities Vumo needs %.2f–%.2f mm of aluminium where the reference "
        "model's 12° tube needs %.2f–%.2f mm; with the reference tube's aluminium Vumo's "
        "half-value layers lie %s to %s %% from the RQR values." %
        (signed(s["labs"][0]), signed(s["labs"][1]), s["labs_within"], s["labs_count"],
         *s["rqr_al"], *s["rqr_tube_al"], signed(s["rqr"][0]), signed(s["rqr"][1])),
        "- **The photons themselves.** Once a photon has its energy, its transport is "
        "right: the primaries that cross the slab agree with Beer–Lambert's law within "
        "%.1f standard deviations in all %d comparisons at %s pairs. The sampled "
        "energies follow the spectrum and the Compton angles Klein–Nishina times S(x); "
        "the coherent angles follow F(x)² on the whole, with a ripple of up to %.0f %% "
        "in single cells that comes from the coarse rows of the program's scattering "
        "table (section 6)." % (s["sigma"], s["comparisons"],
                               "{:,}".format(figures["counts"].pairs), s["ripple"]),
        "- **Statistical spread: successive Starts, not restarts.** Each Start (also after "
        "Reset) goes on with the random sequence, so successive Starts while the program "
        "stays open give new photons: compare them to show the spread of the counts. "
        "Restarting the program does not give new photons. The clock at start-up only "
        "decides how many numbers of one fixed sequence are skipped, and after a few "
        "pairs a restarted run repeats the photons of an earlier one: %s." %
        restart_words(figures["restarts"], "en"),
        "",
    ]
    return lines


def restart_words(restarts, language):
    first = v.RESTART_CLOCKS[0]
    parts = []
    for clock, step in restarts:
        if step is None:
            parts.append("a run started at %s does not fall into step within %d pairs"
                         % (clock, v.RESTART_PAIRS) if language == "en" else
                         "%s に起動した場合は %d 組以内では一致しません" % (clock, v.RESTART_PAIRS))
        elif language == "en":
            parts.append("a run started at %s repeats, from its pair %d on, the photons "
                         "of a run started at %s from its pair %d" %
                         (clock, step[0], first, step[1]))
        else:
            parts.append("%s に起動すると、%d 組目から先は %s に起動したときの %d 組目以降と"
                         "まったく同じ光子になります" % (clock, step[0], first, step[1]))
    return "; ".join(parts) if language == "en" else "。".join(parts)


def japanese(figures, s):
    plain = "、".join("%sでは %s" % (band_name(b, "ja"), deviation_words(lo, hi, "ja"))
                     for b, lo, hi in s["plain"])
    copper = "、".join("%sでは %s" % (band_name(b, "ja"), deviation_words(lo, hi, "ja"))
                      for b, lo, hi in s["copper"])
    return [
        "## 先生方へ（日本語のまとめ）", "",
        "- **線質。** 同じ 12° のタングステンターゲットと同じフィルタで計算した、定評のある"
        "管球スペクトルモデルと比べると、Vumo の半価層（アルミニウムフィルタのみ）は %s"
        "です。銅フィルタを加えると %s です。比較したモデル自身の、別のデータセットによる"
        "ばらつきは %s〜%s %% です。" %
        (plain, copper, signed(s["spread"][0]), signed(s["spread"][1])),
        "- **理由。** Vumo のスペクトルは簡潔な経験式のモデルです。電子は Thomson–"
        "Whiddington の法則で減速し、制動放射は当てはめた式で、K 特性 X 線は連続成分の"
        "一定割合として加えます。およそ 80 kV を超えるとこのモデルの線質は比較モデルより"
        "柔らかくなり、149.5 kV では平均光子エネルギーが %s 低くなります（アルミニウム "
        "%s mm）。線質が柔らかいほど半価層は小さく、実効エネルギーは低くなります。銅は"
        "両方のスペクトルの柔らかい部分を取り除くので、差は小さくなります。" %
        ("／".join("%.1f %%" % -d for d in s["top_mean"]),
         "／".join("%g" % a for a in s["top_al"])),
        "- **実際の校正用 X 線。** 研究所（PTB、NIST）の管球はターゲット角 20〜21°、"
        "ベリリウム窓、1 m の空気を通ります。Vumo はターゲット角 12° で、窓も空気もありま"
        "せん。各研究所のアルミニウムと銅を入れると、Vumo の半価層は測定値から %s〜%s %% "
        "で、%d 本中 %d 本が 3 %% 以内です。IEC の RQR 線質の半価層にするには、比較モデル"
        "の 12° の管球では %.2f〜%.2f mm のアルミニウムが要るところ、Vumo では %.2f〜%.2f "
        "mm が要ります。比較モデルの管球と同じアルミニウムでは、Vumo の半価層は RQR の値"
        "から %s〜%s %% です。" %
        (signed(s["labs"][0]), signed(s["labs"][1]), s["labs_count"], s["labs_within"],
         *s["rqr_tube_al"], *s["rqr_al"], signed(s["rqr"][0]), signed(s["rqr"][1])),
        "- **光子の輸送。** エネルギーが決まった後の光子の追跡は正しく動いています。相互"
        "作用せずにファントムを通り抜けた一次光子の数は、%s 組のどの比較（%d 通り）でも"
        "ランベルト・ベールの法則から標準偏差の %.1f 倍以内です。サンプルしたエネルギーは"
        "スペクトルに、コンプトン散乱角はクライン・仁科の式と S(x) の積に従います。干渉性"
        "散乱角は全体としては F(x)² に従いますが、プログラムの散乱テーブルの行が粗いところ"
        "で、一つ一つの区間には最大 %.0f %% の波打ちがあります（6 節）。" %
        ("{:,}".format(figures["counts"].pairs), s["comparisons"], s["sigma"],
         s["ripple"]),
        "- **統計的なばらつきは「続けて Start」で。** Start を押すたびに（Reset の後も）"
        "乱数列の続きが使われるので、プログラムを開いたまま Start を繰り返すと新しい光子に"
        "なります。計数のばらつきを見せるにはこれを比べてください。プログラムを起動し直"
        "しても新しい光子にはなりません。起動時の時刻は決まった一つの乱数列の先頭をいくつ"
        "飛ばすかを決めるだけで、数組のうちに前の実行と同じ光子の列に重なります。%s。" %
        restart_words(figures["restarts"], "ja"),
        "",
    ]


def quality_section(figures):
    lines = [
        "## 1. Beam quality against the reference model", "",
        "First half-value layer (HVL, mm Al, air kerma) and effective energy (keV) of "
        "Vumo's beam beside the reference model's, for the total aluminium and copper "
        "of each row (Vumo: inherent filtration = the row's aluminium, added aluminium "
        "0). Deviation = Vumo / reference − 1. The band is the reference model's spread "
        "over its alternative data sets. The mean photon energy of the whole filtered "
        "spectrum is shown too: it tells whether a spectrum is softer or harder as a "
        "whole. 149.5 kV is the highest voltage Vumo accepts.", "",
        "![HVL and effective-energy deviation against kV](%s/%s)" %
        (v.PLOT_FOLDER, PLOTS["quality"]), "",
        "| kV | Al mm | Cu mm | HVL ref | band | HVL Vumo | dev. % | E_eff ref | "
        "E_eff Vumo | dev. % | E_mean ref | E_mean Vumo | dev. % |",
        "|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for r, q in zip(figures["model_rows"], figures["model"]):
        lines.append("| %g | %g | %g | %.3f | %.3f–%.3f | %.3f | %s | %.2f | %.2f | %s | "
                     "%.2f | %.2f | %s |" %
                     (r["kv"], r["al_mm"], r["cu_mm"], r["hvl_mm"], *r["hvl_band_mm"],
                      q["hvl"], signed(v.percent(q["hvl"], r["hvl_mm"]), 2), r["eeff_kev"],
                      q["eeff"], signed(v.percent(q["eeff"], r["eeff_kev"]), 2),
                      r["emean_kev"], q["emean"],
                      signed(v.percent(q["emean"], r["emean_kev"]), 2)))
    return lines + [""]


def rqr_section(figures):
    lines = [
        "## 2. IEC 61267 RQR radiation qualities", "",
        "For each quality: the total aluminium at which Vumo's HVL equals the RQR HVL "
        "(bisection on the inherent-filtration box, no copper), beside the aluminium a "
        "12° tube of the reference model needs; then Vumo's HVL with that tube's "
        "aluminium. RQR10 (150 kV) runs at 149.5 kV.", "",
        "| quality | kV | RQR HVL mm | Al for Vumo mm | Al for a 12° tube mm | "
        "Vumo HVL with it mm | dev. % |",
        "|---|---:|---:|---:|---:|---:|---:|",
    ]
    for r, q in zip(figures["rqr_rows"], figures["rqr"]):
        lines.append("| %s | %g | %.2f | %.2f | %.2f | %.3f | %s |" %
                     (r["quality"], r["kv"], r["hvl_mm"], q["al"], r["spek12_al_mm"],
                      q["hvl"], signed(v.percent(q["hvl"], r["hvl_mm"]))))
    return lines + [""]


def lab_section(figures):
    lines = [
        "## 3. Laboratory reference beams", "",
        "Vumo's HVL with each laboratory's aluminium and copper (inherent filtration = "
        "the aluminium) beside the measured first HVL. These tubes are not Vumo's: their "
        "anodes are at 20–21° (Vumo 12°), the beam passes a beryllium window and a metre "
        "of air (Vumo has neither), so a 12° model is not expected to equal them. "
        "150 kV runs at 149.5 kV.", "",
        "| beam | kV | anode ° | Be mm | Al mm | Cu mm | air mm | measured mm | Vumo mm | "
        "dev. % |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for r, hvl in zip(figures["lab_rows"], figures["labs"]):
        lines.append("| %s | %g | %g | %g | %g | %g | %g | %.2f | %.3f | %s |" %
                     (r["beam"], r["kv"], r["anode_deg"], r["be_mm"], r["al_mm"],
                      r["cu_mm"], r["air_mm"], r["measured_hvl_mm"], hvl,
                      signed(v.percent(hvl, r["measured_hvl_mm"]))))
    return lines + [""]


def transport_section(figures):
    pairs = "{:,}".format(figures["counts"].pairs)
    lines = [
        "## 4. Transport against Beer–Lambert", "",
        "The transmitted primaries (photons that leave the slab without any interaction, "
        "through the back face or a side face) of one run of %s pairs per row, against "
        "exp(−μ·L) averaged over the field: L is the oblique path from the entry point, "
        "aimed from the focus 80 cm above, to the back face or, for a slab deeper than "
        "16 cm, to a side face where that comes first (a %d × %d grid of midpoints per "
        "quadrant). μ is xraylib's total attenuation coefficient of ICRU four-component "
        "soft tissue (H 0.101, C 0.111, N 0.026, O 0.762 by mass, 1.00 g/cm³, coherent "
        "scattering included; the composition the data generator uses), not the "
        "program's interpolated table. Right view: μ at the effective energy. Left view: "
        "each sampled energy of the run with its own μ, so that the energy sampling "
        "(tested in section 5) does not enter; σ is the binomial standard deviation of "
        "the count given the sampled energies. The column \"at %s pairs\" is the same "
        "comparison for the first %s pairs of each run, as the quick test sees them; "
        "the last column takes μ from the program's own table instead of xraylib." %
        (pairs, v.FIELD_GRID, v.FIELD_GRID, "{:,}".format(v.QUICK.pairs),
         "{:,}".format(v.QUICK.pairs)), "",
        "| beam | slab cm | view | energy keV | transmitted | Beer–Lambert | σ | "
        "deviation | at %s pairs | with the table's μ |" % "{:,}".format(v.QUICK.pairs),
        "|---|---:|---|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for (beam, run, views), short, table in zip(
            figures["transport"], figures["transport_short"], figures["transport_table"]):
        for view, (observed, expected, sigma) in views.items():
            energy = "spectrum" if view == "left" else "%.2f" % run["effectiveEnergy"]
            lines.append("| %s | %g | %s | %s | %d | %.1f | %.1f | %s σ | %s σ | %s σ |" %
                         (beam.label(), beam.thickness, view, energy, observed, expected,
                          sigma, signed(v.standard_deviations(views[view]), 2),
                          signed(v.standard_deviations(short[view]), 2),
                          signed(v.standard_deviations(table[view]), 2)))
    lines += [
        "",
        "xraylib's μ and the program's table differ by up to 0.3 % (see "
        "`physics-data/README.md`); behind 20 cm of tissue (μ·L ≈ 4–6) that moves the "
        "expected count by up to about 1.5 %, which is of the order of σ at this number "
        "of pairs: the last column shows how much of each deviation is the table's.",
        "",
    ]
    return lines


def spectra_section(figures):
    pairs = "{:,}".format(figures["counts"].pairs)
    lines = [
        "## 5. Spectra", "",
        "The model's spectrum after filtration (the photon-number steps of the sampling "
        "table from the 5-keV cut-off up, below which the left view samples again) "
        "against the "
        "histogram of the %s energies sampled in the 20-cm runs of section 4." % pairs,
        "",
        "![Exact and sampled spectra](%s/%s)" % (v.PLOT_FOLDER, PLOTS["spectra"]), "",
        "The generator returns only the 16,384 values k/16384.1, so each bin is drawn "
        "with the share of those values that fall on its step of the sampling table: "
        "its probability is a whole number of 16384ths, not the step itself. The test "
        "compares with these probabilities. Against the unrounded steps the rounding "
        "itself shows at this number of pairs (last two columns).", "",
        "| beam | χ² | degrees of freedom | p | χ² against the unrounded steps | p |",
        "|---|---:|---:|---:|---:|---:|",
    ]
    for spectrum in figures["spectra"]:
        value, df, p = spectrum["chi2"]
        table_value, table_df, table_p = spectrum["chi2_table"]
        lines.append("| %s | %.1f | %d | %.3f | %.1f (%d) | %.1e |" %
                     (spectrum["beam"].label(), value, df, p, table_value, table_df,
                      table_p))
    return lines + [""]


def scattering_section(figures):
    samples = "{:,}".format(figures["counts"].angles)
    lines = [
        "## 6. Scattering angles", "",
        "%s angles from the program's samplers at each energy (`vumo-angles`, the same "
        "start-up seed), in %d cells of cos θ, against Klein–Nishina times the incoherent "
        "scattering function S(x) (Compton) and the Thomson factor times F(x)² (coherent), "
        "with x = sin(θ/2)/λ, 511 keV and hc = 12.4 keV·Å as the program uses them, and "
        "S and F of xraylib's tissue (independent atoms weighted by their moles per gram)."
        % (samples, v.COSINE_CELLS), "",
        "![Compton and coherent angles](%s/%s)" % (v.PLOT_FOLDER, PLOTS["scattering"]),
        "",
        "| scatter | keV | χ² | degrees of freedom | p | largest cell deviation |",
        "|---|---:|---:|---:|---:|---:|",
    ]
    for case in figures["scattering"]:
        value, df, p = case["chi2"]
        lines.append("| %s | %g | %.1f | %d | %.2g | %s %% |" %
                     (case["kind"], case["energy"], value, df, p,
                      signed(largest_cell_deviation(case))))
    lines += [
        "",
        "Largest cell deviation: the largest relative difference of a cell that expects "
        "at least 1 % of the angles. The Compton angles follow Klein–Nishina times S(x). "
        "The coherent angles follow F(x)² on the whole, but not cell by cell: the "
        "program draws x from the running integral of F(x)² tabulated at 45 values of x "
        "and spreads each interval's share evenly in x, while the true density in x, "
        "2x·F(x)², changes across the wider intervals (above 0.6 Å⁻¹). The ripple this "
        "leaves is what the χ² detects. Against that piecewise description of the table "
        "the sampled angles pass χ² (`tests/transport/sampler_statistics_test.cpp`): the "
        "ripple lies in the table's coarse rows, not in the sampler.",
        "",
    ]
    return lines


def largest_cell_deviation(case):
    observed = case["observed"]
    expected = case["probabilities"] * observed.sum()
    mask = case["probabilities"] >= 0.01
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
        "a figure." % v.CLOCK, "",
        "Reference data: [`validation/%s`](%s/%s), copied with its header:" %
        (v.REFERENCE_FILE, v.PLOT_FOLDER, v.REFERENCE_FILE), "",
        "- beam qualities of an established tube-spectrum model: %s" % comments[0],
        "- radiation qualities: %s" % comments[1],
        "- laboratory beams: %s" % comments[2],
        "",
    ]


def plot_quality(figures, path):
    fig, axes = plt.subplots(1, 2, figsize=(11, 4.5))
    series = {}
    for r, q in zip(figures["model_rows"], figures["model"]):
        series.setdefault((r["al_mm"], r["cu_mm"]), []).append((r, q))
    for key, ax_name in (("hvl", "hvl_mm"), ("eeff", "eeff_kev")):
        ax = axes[0 if key == "hvl" else 1]
        band = "hvl_band_mm" if key == "hvl" else "eeff_band_kev"
        envelope = {}
        for r in figures["model_rows"]:
            low, high = envelope.get(r["kv"], (0.0, 0.0))
            envelope[r["kv"]] = (min(low, v.percent(r[band][0], r[ax_name])),
                                 max(high, v.percent(r[band][1], r[ax_name])))
        kv = sorted(envelope)
        ax.fill_between(kv, [envelope[k][0] for k in kv], [envelope[k][1] for k in kv],
                        color="grey", alpha=0.25, lw=0, label="reference model's spread")
        for (al, cu), rows in series.items():
            label = "%g mm Al" % al + (" + %g mm Cu" % cu if cu else "")
            ax.plot([r["kv"] for r, _ in rows], [v.percent(q[key], r[ax_name]) for r, q in rows],
                    "o-" if not cu else "s--", label=label)
        ax.axhline(0, color="black", lw=0.8)
        ax.set_xlabel("tube voltage (kV)")
        ax.set_ylabel("Vumo / reference − 1 (%)")
        ax.set_title("half-value layer" if key == "hvl" else "effective energy")
        ax.grid(alpha=0.3)
    axes[0].legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, metadata=PNG_METADATA)
    plt.close(fig)


def plot_spectra(figures, path):
    fig, axes = plt.subplots(len(figures["spectra"]), 1, figsize=(9, 9), sharex=True)
    for ax, spectrum in zip(axes, figures["spectra"]):
        energies = v.BIN_KEV * np.arange(1, len(spectrum["exact"]) + 1)
        counts = np.array(spectrum["run"]["histogram"], dtype=float)
        total = counts.sum()
        ax.step(energies, counts / total, where="mid", color="tab:blue", lw=0.9,
                label="sampled (%s pairs)" % "{:,}".format(int(total)))
        ax.plot(energies, spectrum["exact"], color="black", lw=0.8,
                label="sampling table")
        ax.set_ylabel("fraction per 0.5 keV")
        ax.set_title(spectrum["beam"].label(), fontsize=10)
        ax.legend(fontsize=8)
        ax.grid(alpha=0.3)
    axes[-1].set_xlabel("photon energy (keV)")
    fig.tight_layout()
    fig.savefig(path, metadata=PNG_METADATA)
    plt.close(fig)


def plot_scattering(figures, path):
    fig, axes = plt.subplots(2, 2, figsize=(10, 7))
    for ax, case in zip(axes.ravel(), figures["scattering"]):
        edges = case["edges"]
        width = edges[1] - edges[0]
        observed = case["observed"]
        ax.stairs(observed / observed.sum() / width, edges, color="tab:blue",
                  label="sampled")
        c = np.linspace(-1, 1, 401)
        density = np.array([case["density"](x) for x in c])
        density /= v.simpson(case["density"], -1.0, 1.0, 400)
        ax.plot(c, density, color="black", lw=0.9,
                label="Klein–Nishina × S(x)" if case["kind"] == "incoherent"
                else "(1 + cos²θ) × F(x)²")
        ax.set_title("%s, %g keV" % ("Compton" if case["kind"] == "incoherent"
                                     else "coherent", case["energy"]), fontsize=10)
        ax.set_xlabel("cos θ")
        ax.set_ylabel("probability per unit cos θ")
        if case["kind"] == "coherent":
            ax.set_yscale("log")
        ax.legend(fontsize=8)
        ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, metadata=PNG_METADATA)
    plt.close(fig)


def write(figures, docs):
    """docs/validation.md and its plots in docs/validation/."""
    s = summary(figures)
    lines = (header(figures) + english(figures, s) + japanese(figures, s)
             + quality_section(figures) + rqr_section(figures) + lab_section(figures)
             + transport_section(figures) + spectra_section(figures)
             + scattering_section(figures))
    (docs / v.REPORT_FILE).write_text("\n".join(lines), encoding="utf-8", newline="\n")
    folder = docs / v.PLOT_FOLDER
    plot_quality(figures, folder / PLOTS["quality"])
    plot_spectra(figures, folder / PLOTS["spectra"])
    plot_scattering(figures, folder / PLOTS["scattering"])
