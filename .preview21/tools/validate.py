#!/usr/bin/python3
"""Vumo against real beams: writes docs/validation.md and its plots from runs of the
batch tools (vumo-batch, vumo-angles) on a fixed clock.

    /usr/bin/python3 tools/validate.py --build build           # rewrite docs/validation.md
    /usr/bin/python3 tools/validate.py --build build --check   # full run into a temporary
                                                               # folder, compare the report
    /usr/bin/python3 tools/validate.py --build build --quick   # 10^5 pairs, no report

Every mode checks the figures and fails when a transmitted-primary count lies beyond
3 standard deviations of Beer–Lambert, a half-value layer leaves ±12 % of the reference
model, or a sampled-energy histogram fails χ² against the exact spectrum (p < 0.001).
The reference figures are docs/validation/reference-beam-qualities.tsv; the tissue's
attenuation and scattering functions come from xraylib, with the composition that
tools/make_physics_data.py uses. Needs Debian's python3-matplotlib, python3-numpy,
python3-scipy and python3-xraylib (run with /usr/bin/python3); without them the script
returns 77, so that CTest reports the test as skipped.
"""

import argparse
import concurrent.futures
import dataclasses
import hashlib
import json
import math
import pathlib
import subprocess
import sys
import tempfile

import make_physics_data as physics

SKIP_RETURN_CODE = 77
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np
    from scipy.stats import chi2
except ImportError:
    plt = None

ROOT = pathlib.Path(__file__).resolve().parent.parent
REFERENCE_FILE = "reference-beam-qualities.tsv"
REPORT_FILE = "validation.md"
PLOT_FOLDER = "validation"  # beside the report, holds the plots and the reference table

CLOCK = "12:00:00"  # every run seeds the generator from this time of day
RNG_DIVISOR = 16384.1  # the generator returns k / 16384.1 for k = 0 … 16383
RNG_VALUES = 16384
CUTOFF_BIN = 10  # 5 keV: the left view samples again below it
BIN_KEV = 0.5

# Fixed geometry of the histories [cm].
FOCUS_DISTANCE = 80.0
FIELD_HALF = 12.5
SLAB_HALF = 15.0
FIELD_GRID = 400  # midpoints per quadrant side for the field averages

# The program's constants of scattering.
ELECTRON_REST_KEV = 511.0
HC_KEV_ANGSTROM = 12.4  # keV·Å

HVL_LIMIT_PERCENT = 12.0
SIGMA_LIMIT = 3.0
P_LIMIT = 0.001


@dataclasses.dataclass(frozen=True)
class Beam:
    kv: str  # typed as in the window
    inh: float = 2.5  # mm Al
    al: float = 1.0  # mm Al
    cu: float = 0.0  # mm Cu
    thickness: float = 20.0  # cm

    def label(self):
        filters = "%g mm Al" % (self.inh + self.al)
        if self.cu:
            filters += " + %g mm Cu" % self.cu
        return "%s kV, %s" % (self.kv, filters)


# Transport runs: the default beam at three voltages, a thin slab (no side-face exits)
# and a copper-hardened beam.
TRANSPORT_BEAMS = (Beam("60"), Beam("100"), Beam("149.5"), Beam("100", thickness=5.0),
                   Beam("100", cu=0.2))
SPECTRUM_BEAMS = TRANSPORT_BEAMS[:3]
SCATTER_CASES = (("incoherent", 20.0), ("incoherent", 60.0), ("coherent", 20.0),
                 ("coherent", 60.0))
COSINE_CELLS = 40

# Starting times compared with the first, to show how restarts fall into step.
RESTART_CLOCKS = ("12:00:00", "12:00:01", "12:17:42", "12:40:00")
RESTART_PAIRS = 3000


@dataclasses.dataclass(frozen=True)
class Counts:
    pairs: int
    angles: int


FULL = Counts(pairs=1000000, angles=500000)
QUICK = Counts(pairs=100000, angles=100000)


# --- reference table ----------------------------------------------------------------------

def read_reference(path):
    """The three tables of the file, each as a list of dicts (numbers as floats, the
    min..max bands as pairs), and the header comments of each."""
    tables, comments = [], []
    current, header, notes = None, None, []
    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        if line.startswith("#"):
            notes.append(line[1:].strip())
        elif not line.strip():
            if current is not None:
                tables.append(current)
                comments.append(" ".join(notes))
            current, header, notes = None, None, []
        elif header is None:
            header, current = line.split("\t"), []
        else:
            row = {}
            for name, text in zip(header, line.split("\t")):
                if ".." in text:
                    row[name] = tuple(float(v) for v in text.split(".."))
                else:
                    try:
                        row[name] = float(text)
                    except ValueError:
                        row[name] = text
            current.append(row)
    return tables, comments


def typed(value):
    """A number as the text box gets it: 149.5 stays 149.5, 40.0 becomes 40."""
    return "%g" % value if value == int(value) else repr(value)


# --- runs of the batch tools --------------------------------------------------------------

class Tools:
    def __init__(self, build, data):
        self.batch = build / "tools" / "batch" / "vumo-batch"
        self.angles = build / "tools" / "batch" / "vumo-angles"
        self.data = data

    def run_batch(self, beam, pairs, clock=CLOCK, trace=None):
        command = [str(self.batch), "--data", str(self.data), "--time", clock,
                   "--pairs", str(pairs), "--kv", beam.kv, "--inh", repr(beam.inh),
                   "--al", repr(beam.al), "--cu", repr(beam.cu),
                   "--thickness", repr(beam.thickness), "--json"]
        if trace:
            command += ["--trace", str(trace)]
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            raise RuntimeError("%s: %s" % (" ".join(command), result.stderr.strip()))
        return json.loads(result.stdout)

    def hvl(self, kv, al, cu):
        return self.run_batch(Beam(typed(kv), inh=al, al=0.0, cu=cu), 0)

    def run_angles(self, kind, energy, samples):
        command = [str(self.angles), "--data", str(self.data), "--time", CLOCK,
                   "--kind", kind, "--energy", repr(energy), "--samples", str(samples)]
        result = subprocess.run(command, capture_output=True, text=True, check=True)
        return np.array(result.stdout.split(), dtype=float)


def parallel(function, items):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(function, items))


# --- spectrum figures ---------------------------------------------------------------------

def bin_probabilities(cumulative):
    """(exact, generator): the probability of every bin 1..300 that the left view samples,
    from the steps of the sampling table above the 5-keV cut-off, and the same for the
    generator's 16,384 values k/16384.1 taken as equally likely."""
    c = np.array(cumulative)
    top = int(np.nonzero(c)[0][-1]) + 1  # entries above the top bin are 0
    steps = np.diff(np.concatenate(([0.0], c[:top])))
    exact = np.zeros(len(c))
    exact[CUTOFF_BIN - 1:top] = np.maximum(steps[CUTOFF_BIN - 1:], 0.0)
    exact /= exact.sum()
    draws = np.arange(RNG_VALUES) / RNG_DIVISOR
    chosen = np.searchsorted(c[:top], draws, side="left")  # smallest j with R ≤ C[j]
    generator = np.bincount(chosen, minlength=len(c)).astype(float)
    generator[:CUTOFF_BIN - 1] = 0.0
    generator /= generator.sum()
    return exact, generator


def mean_energy(cumulative):
    """Mean photon energy of the whole filtered spectrum (bins 2..n) [keV]."""
    c = np.array(cumulative)
    top = int(np.nonzero(c)[0][-1]) + 1
    steps = np.diff(np.concatenate(([0.0], c[:top])))
    energies = BIN_KEV * np.arange(1, top + 1)
    return float((steps * energies).sum() / steps.sum())


def pearson(observed, probabilities):
    """Pearson's χ², degrees of freedom and p-value; neighbouring cells are pooled until
    each expects at least 20 counts, so that the χ² law holds."""
    expected = np.asarray(probabilities) * np.sum(observed)
    value, cells, o_sum, e_sum = 0.0, 0, 0.0, 0.0
    for i, (o, e) in enumerate(zip(observed, expected)):
        o_sum += o
        e_sum += e
        if e_sum >= 20 or i == len(expected) - 1:
            if e_sum > 0:
                value += (o_sum - e_sum) ** 2 / e_sum
                cells += 1
            o_sum = e_sum = 0.0
    df = cells - 1
    return value, df, float(chi2.sf(value, df))


# --- Beer–Lambert -------------------------------------------------------------------------

def primary_paths(thickness):
    """Path lengths [cm] through the slab of primaries aimed from the focus at the
    midpoints of a grid over one quadrant of the field: to the back face or, near the
    field's corners of a slab deeper than 16 cm, to a side face."""
    centres = FIELD_HALF * (np.arange(FIELD_GRID) + 0.5) / FIELD_GRID
    x, y = np.meshgrid(centres, centres)
    length = np.sqrt(x * x + y * y + FOCUS_DISTANCE ** 2)
    path = thickness * length / FOCUS_DISTANCE
    path = np.minimum(path, (SLAB_HALF - x) * length / x)
    path = np.minimum(path, (SLAB_HALF - y) * length / y)
    return path.ravel()


def tissue_mu(energy):
    """xraylib's total attenuation coefficient of the tissue, coherent included [cm⁻¹]."""
    coherent, incoherent, photoelectric = physics.tissue_partials(energy)
    return (coherent + incoherent) + photoelectric


def table_mu(data):
    """The program's own total coefficient: its log-log lookup in ICRU.dat [cm⁻¹]."""
    numbers = physics.numbers_of((data / "ICRU.dat").read_text(encoding="utf-8"))
    energies, rows = physics.attenuation_rows(numbers)
    return lambda energy: physics.program_attenuation(energies, rows, energy)[3]


def standard_deviations(comparison):
    """(observed, expected, σ) → (observed − expected) / σ."""
    observed, expected, sigma = comparison
    return (observed - expected) / sigma


def transmission(mu, paths):
    return float(np.mean(np.exp(-mu * paths)))


def beer_lambert(run, beam, mu=tissue_mu):
    """Observed and expected transmitted primaries of both views and the standard
    deviation of the count, with μ(E) [cm⁻¹] from xraylib unless given. The left view is
    weighted over the energies its run sampled, so the comparison tests the transport
    alone (the spectrum has its own test)."""
    paths = primary_paths(beam.thickness)
    result = {}
    histogram = run["histogram"]
    expected = variance = 0.0
    for index, count in enumerate(histogram):
        if count:
            p = transmission(mu(BIN_KEV * (index + 1)), paths)
            expected += count * p
            variance += count * p * (1 - p)
    result["left"] = (run["left"]["transmittedPrimary"], expected, math.sqrt(variance))
    n = run["right"]["incident"]
    p = transmission(mu(run["effectiveEnergy"]), paths)
    result["right"] = (run["right"]["transmittedPrimary"], n * p, math.sqrt(n * p * (1 - p)))
    return result


# --- scattering ---------------------------------------------------------------------------

def klein_nishina(energy, c):
    """Klein–Nishina per unit cos θ with the program's 511 keV."""
    ratio = 1 / (1 + energy / ELECTRON_REST_KEV * (1 - c))
    return ratio * ratio * (ratio + 1 / ratio - (1 - c * c))


def momentum_transfer(energy, c):
    """x = sin(θ/2)/λ [Å⁻¹] with the program's hc = 12.4 keV·Å."""
    return energy * math.sqrt(max(0.0, (1 - c) / 2)) / HC_KEV_ANGSTROM


def angular_density(kind, energy):
    """Density in cos θ up to a constant: Klein–Nishina times S(x), or the Thomson factor
    times F(x)², both of xraylib's tissue."""
    if kind == "incoherent":
        return lambda c: klein_nishina(energy, c) * physics.incoherent_function(
            momentum_transfer(energy, c))
    return lambda c: (1 + c * c) * physics.coherent_integrand(
        momentum_transfer(energy, c) ** 2)


def simpson(f, a, b, panels=32):
    h = (b - a) / panels
    total = f(a) + f(b)
    for k in range(1, panels):
        total += (4 if k % 2 else 2) * f(a + k * h)
    return total * h / 3


def scattering(tools, counts):
    edges = np.linspace(-1.0, 1.0, COSINE_CELLS + 1)
    results = []
    samples = parallel(lambda case: tools.run_angles(case[0], case[1], counts.angles),
                       SCATTER_CASES)
    for (kind, energy), cosines in zip(SCATTER_CASES, samples):
        observed = np.histogram(cosines, bins=edges)[0]
        density = angular_density(kind, energy)
        probabilities = np.array([simpson(density, a, b) for a, b in zip(edges, edges[1:])])
        probabilities /= probabilities.sum()
        results.append({"kind": kind, "energy": energy, "observed": observed,
                        "probabilities": probabilities, "edges": edges,
                        "chi2": pearson(observed, probabilities), "density": density})
    return results


# --- restarts -----------------------------------------------------------------------------

def pair_digests(path):
    """One digest per photon pair of a trace: the drawing of its left and right
    histories (the spectrum graph, whose bars depend on the counts so far, is left out).
    The load sequence and the frames come first and are dropped."""
    pairs, current, previous = [], hashlib.sha256(), None
    with open(path, encoding="utf-8") as trace:
        for line in trace:
            surface = json.loads(line)["surface"]
            if surface == "graph":
                continue
            if surface == "left" and previous == "right":
                pairs.append(current.hexdigest())
                current = hashlib.sha256()
            current.update(line.encode())
            previous = surface
    pairs.append(current.hexdigest())
    return pairs[2:]


def restarts(tools):
    """For each starting time, the first pair from which its run repeats, pair by pair to
    the end, the histories of the run started at the first time: (pair, pair there)."""
    with tempfile.TemporaryDirectory() as scratch:
        def digests(clock):
            path = pathlib.Path(scratch) / (clock.replace(":", "") + ".jsonl")
            tools.run_batch(Beam("100"), RESTART_PAIRS, clock=clock, trace=path)
            return pair_digests(path)
        runs = parallel(digests, RESTART_CLOCKS)
    reference = runs[0]
    position = {digest: i for i, digest in reversed(list(enumerate(reference)))}
    found = []
    for run in runs[1:]:
        step = None
        for i, digest in enumerate(run):
            j = position.get(digest)
            if j is not None and all(
                    reference[j + k] == run[i + k]
                    for k in range(min(len(run) - i, len(reference) - j))):
                step = (i + 1, j + 1)
                break
        found.append(step)
    return list(zip(RESTART_CLOCKS[1:], found))


# --- beam quality -------------------------------------------------------------------------

def beam_quality(tools, model_rows):
    def one(row):
        out = tools.hvl(row["kv"], row["al_mm"], row["cu_mm"])
        return {"hvl": out["hvlMm"], "eeff": out["effectiveEnergy"],
                "emean": mean_energy(out["cumulativeSpectrum"])}
    return parallel(one, model_rows)


def aluminium_for_hvl(tools, kv, target):
    """Total aluminium [mm] at which Vumo's half-value layer is target, by bisection."""
    low, high = 0.5, 20.0
    for _ in range(36):
        middle = 0.5 * (low + high)
        if tools.hvl(kv, middle, 0.0)["hvlMm"] < target:
            low = middle
        else:
            high = middle
    return 0.5 * (low + high)


def rqr(tools, rows):
    def one(row):
        return {"al": aluminium_for_hvl(tools, row["kv"], row["hvl_mm"]),
                "hvl": tools.hvl(row["kv"], row["spek12_al_mm"], 0.0)["hvlMm"]}
    return parallel(one, rows)


def laboratories(tools, rows):
    return parallel(lambda row: tools.hvl(row["kv"], row["al_mm"], row["cu_mm"])["hvlMm"],
                    rows)


def percent(value, reference):
    return 100.0 * (value / reference - 1.0)


# --- the whole run ------------------------------------------------------------------------

def measure(tools, counts, reference_path):
    tables, comments = read_reference(reference_path)
    model_rows, rqr_rows, lab_rows = tables
    figures = {"counts": counts, "comments": comments, "model_rows": model_rows,
               "rqr_rows": rqr_rows, "lab_rows": lab_rows}
    figures["model"] = beam_quality(tools, model_rows)
    figures["rqr"] = rqr(tools, rqr_rows)
    figures["labs"] = laboratories(tools, lab_rows)
    runs = parallel(lambda beam: tools.run_batch(beam, counts.pairs), TRANSPORT_BEAMS)
    figures["transport"] = [(beam, run, beer_lambert(run, beam))
                            for beam, run in zip(TRANSPORT_BEAMS, runs)]
    program_mu = table_mu(tools.data)
    figures["transport_table"] = [beer_lambert(run, beam, program_mu)
                                  for beam, run in zip(TRANSPORT_BEAMS, runs)]
    if counts.pairs > QUICK.pairs:
        # The first 10^5 pairs of the same runs, as the quick test sees them.
        short = parallel(lambda beam: tools.run_batch(beam, QUICK.pairs), TRANSPORT_BEAMS)
        figures["transport_short"] = [beer_lambert(run, beam)
                                      for beam, run in zip(TRANSPORT_BEAMS, short)]
    spectra = []
    for beam, run in zip(SPECTRUM_BEAMS, runs):
        exact, generator = bin_probabilities(run["cumulativeSpectrum"])
        spectra.append({"beam": beam, "run": run, "exact": exact,
                        "chi2": pearson(run["histogram"], generator),
                        "chi2_table": pearson(run["histogram"], exact)})
    figures["spectra"] = spectra
    figures["scattering"] = scattering(tools, counts)
    return figures


def failures(figures):
    found = []
    for row, vumo in zip(figures["model_rows"], figures["model"]):
        deviation = percent(vumo["hvl"], row["hvl_mm"])
        if abs(deviation) > HVL_LIMIT_PERCENT:
            found.append("HVL at %g kV, %g mm Al, %g mm Cu: %+.1f %% from the reference "
                         "model" % (row["kv"], row["al_mm"], row["cu_mm"], deviation))
    for beam, _, views in figures["transport"]:
        for view, comparison in views.items():
            if abs(standard_deviations(comparison)) > SIGMA_LIMIT:
                found.append("Beer–Lambert, %s, %s view: %+.2f σ" %
                             (beam.label(), view, standard_deviations(comparison)))
    for spectrum in figures["spectra"]:
        value, df, p = spectrum["chi2"]
        if p < P_LIMIT:
            found.append("sampled energies at %s: χ² %.1f for %d degrees of freedom, "
                         "p = %.2g" % (spectrum["beam"].label(), value, df, p))
    return found


def print_summary(figures):
    deviations = [percent(v["hvl"], r["hvl_mm"])
                  for r, v in zip(figures["model_rows"], figures["model"])]
    print("HVL against the reference model: %+.2f %% to %+.2f %%" %
          (min(deviations), max(deviations)))
    for beam, _, views in figures["transport"]:
        print("Beer–Lambert, %s, %g cm: left %+.2f σ, right %+.2f σ" %
              (beam.label(), beam.thickness,
               standard_deviations(views["left"]), standard_deviations(views["right"])))
    for spectrum in figures["spectra"]:
        print("sampled energies, %s: χ² %.1f / %d, p = %.3f" %
              ((spectrum["beam"].label(),) + spectrum["chi2"]))
    for case in figures["scattering"]:
        print("%s angles at %g keV: χ² %.1f / %d, p = %.3f" %
              ((case["kind"], case["energy"]) + case["chi2"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build",
                        help="build folder holding tools/batch/vumo-batch")
    parser.add_argument("--data", type=pathlib.Path, default=ROOT / "physics-data",
                        help="folder of ICRU.dat and Mus_Vumo.dat")
    parser.add_argument("--docs", type=pathlib.Path, default=ROOT / "docs",
                        help="folder of validation.md")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--quick", action="store_true",
                      help="%d pairs, checks only, no report" % QUICK.pairs)
    mode.add_argument("--check", action="store_true",
                      help="full run into a temporary folder; compare validation.md")
    args = parser.parse_args()

    if plt is None or physics.xraylib is None:
        print("validate.py needs python3-matplotlib, python3-numpy, python3-scipy and "
              "python3-xraylib (run with /usr/bin/python3)", file=sys.stderr)
        return SKIP_RETURN_CODE

    import validation_report as report  # the text and the plots

    tools = Tools(args.build.resolve(), args.data.resolve())
    reference = args.docs / PLOT_FOLDER / REFERENCE_FILE
    figures = measure(tools, QUICK if args.quick else FULL, reference)
    print_summary(figures)
    found = failures(figures)
    for failure in found:
        print("FAILED: %s" % failure, file=sys.stderr)
    if args.quick:
        return 1 if found else 0

    figures["restarts"] = restarts(tools)
    if args.check:
        with tempfile.TemporaryDirectory() as scratch:
            out = pathlib.Path(scratch)
            (out / PLOT_FOLDER).mkdir()
            report.write(figures, out)
            same = (out / REPORT_FILE).read_bytes() == (args.docs / REPORT_FILE).read_bytes()
        if not same:
            print("FAILED: the regenerated %s differs from %s; run tools/validate.py and "
                  "commit the result" % (REPORT_FILE, args.docs / REPORT_FILE),
                  file=sys.stderr)
            return 1
        print("the regenerated %s is identical to the committed one" % REPORT_FILE)
    else:
        report.write(figures, args.docs)
        print("wrote %s" % (args.docs / REPORT_FILE))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
