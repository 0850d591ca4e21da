#!/usr/bin/python3
"""Vumo against real beams and against its own equations: writes docs/validation.md and
its plots from runs of the batch tools (vumo-batch, vumo-angles) on a fixed clock, and
fails when a figure leaves its limit.

    /usr/bin/python3 tools/validate.py --build build           # rewrite docs/validation.md
    /usr/bin/python3 tools/validate.py --build build --check   # full run into a temporary
                                                               # folder, compare the report
    /usr/bin/python3 tools/validate.py --build build --quick   # 10^5 pairs, no report
    /usr/bin/python3 tools/validate.py --data DIR --quick      # the program on other data

The measurement, the expensive part, can be made once and shared: --save FILE measures
(with --quick at 10^5 pairs) and keeps the figures in FILE, and --figures FILE takes them
from there instead of measuring, for the gates (--quick), the comparison (--check) or the
report. CTest measures once per build this way (tests/validation/CMakeLists.txt).

Every figure the report publishes has a gate (gates() below); the limits and their
reasons are in the constants below and in the report beside each figure. The program
runs on the data folder given by --data, and every independent figure (the spectrum recomputed here, the attenuation
looked up here, the scattering distributions) is computed from the same folder's files,
so a copy of the data with one coefficient changed is validated like the shipped one.
The reference figures are docs/validation/reference-beam-qualities.tsv; the tissue's
attenuation and scattering functions come from xraylib, with the composition that
tools/make_physics_data.py uses. Needs Debian's python3-matplotlib, python3-numpy,
python3-scipy and python3-xraylib (run with /usr/bin/python3); without them the script
returns 77, so that CTest reports the test as skipped.
"""

import argparse
import concurrent.futures
import dataclasses
import difflib
import functools
import hashlib
import json
import math
import pathlib
import pickle
import subprocess
import sys
import tempfile

import back_face_mc
import make_physics_data as physics

SKIP_RETURN_CODE = 77
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np
    from scipy.optimize import brentq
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
BINS = 300
BIN_KEV = 0.5

# Fixed geometry of the histories [cm].
FOCUS_DISTANCE = 80.0
FIELD_HALF = 12.5
SLAB_HALF = 15.0
FIELD_GRID = 400  # midpoints per quadrant side for the field averages
PATH_CELLS = 4096  # the field's path lengths as a histogram, for the transmission sums

# The program's constants.
ELECTRON_REST_KEV = 511.0
HC_KEV_ANGSTROM = 12.4  # keV·Å
LN2 = 0.693147  # ln 2 as the program writes it
TARGET_ANGLE_PI = 3.14159  # π as the target's angle is converted
TARGET_DENSITY = 19.3  # g/cm³
K_LINES = ((119, 0.5048), (116, 0.2908), (134, 0.162), (138, 0.0424))  # bin, share
K_LINE_VOLTAGE = 70.0
HVL_STEP_CM = 0.01
HVL_STEPS = 300
SCATTER_FUNCTION_LIMIT_X = 10.0

# --- the gates ------------------------------------------------------------------------------
#
# The deviations of the model from its references were measured on the shipped data and
# are kept here. Each limit is that measured deviation widened by one percentage point
# either way: the gate guards the model against regressions (a change that moves a
# figure by more than a point, towards the reference or away from it), it does not claim
# that the model agrees with the reference to that extent.
WIDENING_POINTS = 1.0
KV_BANDS = ((0, 80), (90, 100), (120, 150))
FILTER_KINDS = ("aluminium only", "with copper")

# (figure, filter kind, kV band) → (lowest, highest) deviation [%] measured on the
# shipped data, rounded to 0.01.
MEASURED_BANDS = {
    ("hvl", "aluminium only", (0, 80)): (-2.22, -0.25),
    ("hvl", "aluminium only", (90, 100)): (-5.21, -2.38),
    ("hvl", "aluminium only", (120, 150)): (-8.76, -5.45),
    ("hvl", "with copper", (0, 80)): (-1.01, -0.36),
    ("hvl", "with copper", (90, 100)): (-3.13, -1.06),
    ("hvl", "with copper", (120, 150)): (-5.23, -0.81),
    ("eeff", "aluminium only", (0, 80)): (-0.75, 0.28),
    ("eeff", "aluminium only", (90, 100)): (-2.02, -0.92),
    ("eeff", "aluminium only", (120, 150)): (-4.34, -2.74),
    ("eeff", "with copper", (0, 80)): (-0.37, -0.09),
    ("eeff", "with copper", (90, 100)): (-1.52, -0.88),
    ("eeff", "with copper", (120, 150)): (-3.36, -0.91),
}

# Row → deviation [%] measured on the shipped data: Vumo's HVL with the reference tube's
# aluminium against the RQR HVL, and Vumo's HVL against each laboratory's measured one.
MEASURED_ROWS = {
    "RQR2": -0.30, "RQR3": -0.30, "RQR4": -0.58, "RQR5": -1.17, "RQR6": -1.76,
    "RQR7": -3.23, "RQR8": -4.61, "RQR9": -6.47, "RQR10": -7.39, "PTB_IEC_RQR2": 1.40,
    "PTB_IEC_RQR3": 1.50, "PTB_IEC_RQR4": 2.36, "PTB_IEC_RQR5": 3.19, "PTB_IEC_RQR6": 3.22,
    "PTB_IEC_RQR7": 2.23, "PTB_IEC_RQR8": 1.50, "PTB_IEC_RQR9": 0.69,
    "PTB_IEC_RQR10": -2.52, "PTB_IEC_RQA2": 1.14, "PTB_IEC_RQA3": 1.09,
    "PTB_IEC_RQA4": 0.42, "PTB_IEC_RQA5": 0.31, "PTB_IEC_RQA6": 0.64, "PTB_IEC_RQA7": 0.43,
    "PTB_IEC_RQA8": 0.81, "PTB_IEC_RQA9": 1.66, "PTB_IEC_RQA10": 0.24, "PTB_DIN_B40": 1.02,
    "PTB_DIN_C60": 4.53, "PTB_DIN_C80": 3.35, "PTB_DIN_A40": 1.05, "PTB_ISO_H100": 0.33,
    "PTB_ISO_W60": 1.51, "PTB_ISO_N60": 0.40, "PTB_ISO_W80": 0.67, "PTB_DIN_C150": 0.39,
    "PTB_ISO_N80": 0.75, "PTB_ISO_W110": 1.46, "NIST_NIST_M60": 1.88,
    "NIST_NIST_M80": -6.08, "NIST_NIST_M100": -3.87, "NIST_NIST_M120": -3.52,
    "NIST_NIST_M150": -4.77, "NIST_NIST_L80": 6.11, "NIST_NIST_L100": 2.35,
    "NIST_NIST_S60": 0.40, "NIST_NIST_S75": 2.17, "NIST_NIST_H60": -2.68,
}

# Exact agreement of the program with the recomputation here: the same equations in the
# same double precision, summed in another order.
SPECTRUM_TOLERANCE = 1e-9
# The effective energy from the program's HVL through the data file's aluminium column:
# the HVL comes through JSON and a factor of 10, the logarithms are numpy's.
EFFECTIVE_ENERGY_TOLERANCE = 1e-6
# The attenuation rows were chosen so that the program's log-log interpolation stays
# within 0.3 % of xraylib at every 0.5 keV (physics-data/README.md).
ATTENUATION_TOLERANCE = physics.GRID_DESIGN_TOLERANCE
# The data generator's own limit for the scattering rows' linear interpolation.
SCATTER_TABLE_TOLERANCE = physics.SCATTER_TOLERANCE
SIGMA_LIMIT = 3.0
P_LIMIT = 0.001

GATE_LOAD = "data files refused by the program"
GATE_HVL = "HVL against the reference model"
GATE_EEFF = "effective energy against the reference model"
GATE_EEFF_RECOMPUTED = "effective energy recomputed from the HVL"
GATE_SPECTRUM = "independent spectrum"
GATE_RQR = "RQR half-value layers"
GATE_LABS = "laboratory beams"
GATE_ATTENUATION = "tissue attenuation table against xraylib"
GATE_SCATTER_TABLE = "scattering table against xraylib"
GATE_BEER_LAMBERT = "Beer–Lambert"
GATE_SAMPLED_ENERGIES = "sampled energies"
GATE_COMPTON = "Compton angles"
GATE_COHERENT = "coherent angles"
GATE_PHOTON_SPECTRA = "photon spectra of the spectra window"
GATE_SPECTRA_HVL = "HVLs of the spectra window"
GATE_COMPTON_ENERGY = "scattered energies"
GATE_INTERACTIONS = "interaction fractions"
GATE_COHERENT_TABLE = "coherent table against xraylib's F(x)²"
# The coherent angles that the table's 45 rows give, against the Thomson factor times
# xraylib's F(x)², cell by cell over the cells that hold at least 1 % of the angles,
# evaluated exactly: the table spreads each row interval's share evenly in x, so its
# coarse rows above 0.6 Å⁻¹ leave a ripple (0.9 % at 20 keV, 13.1 % at 60 keV, where
# every angle beyond 70° falls into them). The bound keeps it as it is measured.
COHERENT_RIPPLE_LIMIT = 0.15
GATE_BACK_FACE_MC = "back face against an independent Monte Carlo"
GATE_FILTER_TABLE = "Mus_Vumo.dat against xraylib and NIST"
# Each metal column against xraylib's CS_Total times the density at every bin, and the two
# air columns against NIST's table at every bin that is one of its energies: the file
# holds them with seven significant digits, so they agree to rounding, 5·10⁻⁷.
FILTER_TABLE_TOLERANCE = 1e-6
FILTER_METALS = (("tungsten", 74, 19.3, "mu_target"), ("aluminium", 13, 2.699, "mu_al"),
                 ("copper", 29, 8.96, "mu_cu"))
# The program's photons through the back face against tools/back_face_mc.py, which
# shares no code or table with it, run with as many photons of the same entering
# energies: their number and mean energy within 4σ of both runs' statistics plus what
# the program's tables and generator may leave (its attenuation rows within 0.3 % of
# xraylib, over up to 4 mean free paths; the 14-bit free paths, −0.74 % for the
# primaries of a 20-cm slab at 100 kV), 3 % of the number and 0.5 % of the mean energy.
BACK_FACE_COUNT_ALLOWANCE = 0.03
BACK_FACE_MEAN_ALLOWANCE = 0.005
BACK_FACE_SEED = 20261231
# The spectra window's HVL of a photon set, against one found here by bisection on the
# continuous attenuation curve with xraylib's aluminium and NIST's μen/ρ of air. The
# program's 0.1-mm steps with log interpolation and the file's seven digits leave 3·10⁻⁵
# for photons of known energy; the back face's scattered photons, taken here at their
# bin's midpoint, up to 0.55 % (30 kV). A copper table or a photon-number weighting lies
# far outside.
SPECTRA_HVL_TOLERANCE = 0.001
SPECTRA_HVL_BACK_FACE_TOLERANCE = 0.01
# The Compton energy E/(1 + (E/511)(1 − cos θ)) of each sampled angle: the same formula in
# double precision, printed with 17 digits.
COMPTON_ENERGY_TOLERANCE = 1e-12
INTERACTION_ENERGIES = (20.0, 32.5, 60.0)
# The fractions at one energy may differ from xraylib's cross-section ratios by the
# table's interpolation (each partial within 0.3 %, so a ratio within 0.6 %) and the
# generator's granularity (1/16384): a fraction passes within 4σ plus those.
INTERACTION_ALLOWANCE = 0.006
SIGMA_LIMIT_BINS = 4.5  # one-sided, each of up to 300 bins


class Refused(Exception):
    """A batch tool refused the data or the conditions; the message is the program's."""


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


# Transport runs: the default beam at three voltages, a thin slab (no side-face exits),
# a copper-hardened beam and a 30-kV beam, whose photons lie where the tissue's
# photoelectric effect dominates (10–30 keV), behind 5 cm.
TRANSPORT_BEAMS = (Beam("60"), Beam("100"), Beam("149.5"), Beam("100", thickness=5.0),
                   Beam("100", cu=0.2), Beam("30", thickness=5.0))
SPECTRUM_BEAMS = TRANSPORT_BEAMS[:3]
SCATTER_ENERGIES = (20.0, 60.0)
SCATTER_CASES = tuple((kind, energy) for energy in SCATTER_ENERGIES
                      for kind in ("incoherent", "coherent"))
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


# --- the data files, read here ------------------------------------------------------------

class DataFiles:
    """The numbers of ICRU.dat and Mus_Vumo.dat in the layout the program reads (tables
    indexed from 1 as the program's are: index 0 is unused)."""

    def __init__(self, folder):
        numbers = physics.numbers_of((folder / physics.ICRU_FILE).read_text(encoding="utf-8"))
        self.energies, self.attenuation = physics.attenuation_rows(numbers)
        n = int(numbers[0])
        rows = [numbers[2 + 4 * n + 3 * k:5 + 4 * n + 3 * k] for k in range(physics.SCATTER_ROWS)]
        self.scatter_x = np.array([r[0] for r in rows])
        self.coherent_integral = np.array([r[1] for r in rows])
        self.incoherent_function = np.array([r[2] for r in rows])
        filters = physics.numbers_of(
            (folder / physics.FILTER_FILE).read_text(encoding="utf-8"))[:7 * BINS]
        columns = np.array(filters).reshape(BINS, 7)
        unused = np.zeros((1, 7))
        table = np.vstack((unused, columns))
        self.mu_target, self.mu_al, self.mu_cu, self.weight, self.air_attenuation = (
            table[:, c] for c in (1, 2, 3, 4, 5))

    def mu(self, energy):
        """The program's total coefficient at an energy: its log-log lookup [cm⁻¹]."""
        return physics.program_attenuation(self.energies, self.attenuation, energy)[3]

    def incoherent_at(self, x):
        """S(x) interpolated linearly between rows, as the Compton sampler's test does."""
        return np.interp(x, self.scatter_x, self.incoherent_function)


# --- the spectrum, recomputed from the model's equations ----------------------------------

def emitted_spectrum(data, voltage):
    """Thick-target bremsstrahlung of tungsten at 12° plus the K lines above 70 kV, energy
    per 0.5-keV bin (bins 1..300, index 0 unused)."""
    top = int(math.floor(2 * voltage))
    emitted = np.zeros(BINS + 1)
    g = 1 / math.tan(TARGET_ANGLE_PI * 12 / 180)
    c = (141766 + 12157 * voltage - 111.046 * voltage ** 2 + 0.552536 * voltage ** 3
         - 0.000970158 * voltage ** 4)
    for i in range(2, top + 1):
        e = BIN_KEV * i
        t = e + BIN_KEV * np.arange(int(math.floor((voltage - e) / BIN_KEV)) + 1)
        u = e / t
        b = (0.03658 + 0.000029 * e) * (1 - 5.049 * u + 10.847 * u ** 2 - 10.516 * u ** 3
                                        + 3.842 * u ** 4)
        d_loss = 1036.1 * np.exp(-0.04695 * t) + 202.41
        slant = g * (voltage ** 2 - t ** 2) / (c * TARGET_DENSITY)
        emitted[i] = np.sum(np.exp(-data.mu_target[i] * slant) * b * (1 + 511 / t) / d_loss)
    if voltage > K_LINE_VOLTAGE:
        p = (math.sqrt(8.79856 * voltage - 595.149) - 4.55528) / 4.39928
        k = 0.01 * (p * emitted[2:top + 1].sum())
        for line_bin, share in K_LINES:
            emitted[line_bin] += share * k
    return emitted


def effective_energy(data, hvl_cm):
    """The energy at which the file's aluminium coefficient is ln 2 / HVL, between the two
    bins that bracket it on log-log axes [keV]."""
    mu_eff = LN2 / hvl_cm
    k = 2
    while mu_eff <= data.mu_al[k]:
        k += 1
    e_k, e_before = BIN_KEV * k, BIN_KEV * (k - 1)
    fraction = ((math.log(data.mu_al[k]) - math.log(mu_eff))
                / (math.log(data.mu_al[k]) - math.log(data.mu_al[k - 1])))
    return math.exp(math.log(e_k) - fraction * (math.log(e_k) - math.log(e_before)))


@dataclasses.dataclass
class Spectrum:
    """The model's beam: bins 1..300 (index 0 unused)."""
    emitted: object
    incident: object  # photons per bin, bins 2..n adding up to 1
    cumulative: object
    hvl_cm: float
    effective_energy: float


def model_spectrum(data, kv, inh_mm, al_mm, cu_mm):
    """The spectrum, HVL and effective energy from the model's equations and the data
    file's coefficients alone, with no output of the program."""
    voltage = 149.5 if kv >= 150 else kv
    top = int(math.floor(2 * voltage))
    bins = np.arange(BINS + 1)
    used = (bins >= 2) & (bins <= top)
    emitted = emitted_spectrum(data, voltage)
    filtered = np.where(used, emitted * np.exp(-data.mu_al * (0.1 * inh_mm + 0.1 * al_mm))
                        * np.exp(-data.mu_cu * (0.1 * cu_mm)), 0.0)
    incident = np.zeros(BINS + 1)
    incident[2:] = filtered[2:] / (BIN_KEV * bins[2:])
    incident /= incident.sum()
    cumulative = np.where(used, np.cumsum(incident), 0.0)
    weighted = data.weight * filtered
    weighted /= weighted.sum()
    reference = weighted.sum()
    step = np.exp(-data.mu_al * HVL_STEP_CM)
    curve = np.zeros(HVL_STEPS + 1)
    for j in range(1, HVL_STEPS + 1):
        weighted = weighted * step
        curve[j] = 100 * (weighted.sum() / reference)
    j = 2
    while curve[j] >= 50:
        j += 1
    fraction = (math.log(50) - math.log(curve[j - 1])) / (math.log(curve[j])
                                                          - math.log(curve[j - 1]))
    hvl_cm = HVL_STEP_CM * ((j - 1) + fraction)
    return Spectrum(emitted, incident, cumulative, hvl_cm, effective_energy(data, hvl_cm))


def relative_difference(a, b):
    """Largest |a/b − 1| over the entries; an entry where one is 0 and the other not
    counts as 1."""
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    both_zero = (a == 0) & (b == 0)
    with np.errstate(divide="ignore", invalid="ignore"):
        ratio = np.where(both_zero, 0.0, np.abs(a / np.where(b == 0, np.nan, b) - 1))
    ratio = np.where(np.isnan(ratio), 1.0, ratio)
    return float(ratio.max())


def against_model(data, out, kv, inh_mm, al_mm, cu_mm):
    """The program's spectrum (one --json output) against the recomputation here: the
    largest relative difference of the sampling table, of the HVL and of the effective
    energy recomputed from the program's HVL."""
    model = model_spectrum(data, kv, inh_mm, al_mm, cu_mm)
    program_hvl_cm = out["hvlMm"] / 10
    return {"model": model,
            "cumulative": relative_difference(out["cumulativeSpectrum"], model.cumulative[1:]),
            "hvl": abs(program_hvl_cm / model.hvl_cm - 1),
            "eeff_recomputed": effective_energy(data, program_hvl_cm),
            "eeff": abs(out["effectiveEnergy"] / effective_energy(data, program_hvl_cm) - 1)}


# --- runs of the batch tools --------------------------------------------------------------

class Tools:
    def __init__(self, programs, data):
        self.batch = programs / "vumo-batch"
        self.angles = programs / "vumo-angles"
        self.data = data

    def run(self, command):
        result = subprocess.run(command, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            raise Refused(result.stderr.strip() or "%s ended with status %d" %
                          (" ".join(command), result.returncode))
        return result.stdout

    def run_batch(self, beam, pairs, clock=CLOCK, trace=None):
        command = [str(self.batch), "--data", str(self.data), "--time", clock,
                   "--pairs", str(pairs), "--kv", beam.kv, "--inh", repr(beam.inh),
                   "--al", repr(beam.al), "--cu", repr(beam.cu),
                   "--thickness", repr(beam.thickness), "--json"]
        if trace:
            command += ["--trace", str(trace)]
        return json.loads(self.run(command))

    def hvl(self, kv, al, cu):
        return self.run_batch(Beam(typed(kv), inh=al, al=0.0, cu=cu), 0)

    def run_angles(self, kind, energy, samples, energies=False):
        command = [str(self.angles), "--data", str(self.data), "--time", CLOCK,
                   "--kind", kind, "--energy", repr(energy), "--samples", str(samples)]
        values = np.array(self.run(command + (["--energies"] if energies else [])).split(),
                          dtype=float)
        return values.reshape(-1, 2) if energies else values


def parallel(function, items):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(function, items))


# --- sampled energies ---------------------------------------------------------------------

def bin_probabilities(cumulative):
    """(exact, generator): the probability of every bin 1..300 that the left view samples,
    from the steps of the sampling table (entries 1..300) above the 5-keV cut-off, and the
    same for the generator's 16,384 values k/16384.1 taken as equally likely."""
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
    return pooled_chi2(observed, np.asarray(probabilities) * np.sum(observed), constrained=1)


def pooled_chi2(observed, expected, constrained=0, systematic=None):
    """χ² of counts against expected counts, cells pooled as in pearson; constrained is
    the number of degrees of freedom the expectation took from the counts. systematic,
    where given, is each cell's possible error of the expectation itself, added linearly
    within a pooled cell and in quadrature to its Poisson variance."""
    if systematic is None:
        systematic = np.zeros(len(expected))
    value, cells, o_sum, e_sum, s_sum = 0.0, 0, 0.0, 0.0, 0.0
    for i, (o, e, s) in enumerate(zip(observed, expected, systematic)):
        o_sum += o
        e_sum += e
        s_sum += s
        if e_sum >= 20 or i == len(expected) - 1:
            if e_sum > 0:
                value += (o_sum - e_sum) ** 2 / (e_sum + s_sum ** 2)
                cells += 1
            elif o_sum > 0:
                value = math.inf  # counts where nothing can fall
            o_sum = e_sum = s_sum = 0.0
    df = max(cells - constrained, 1)
    return value, df, float(chi2.sf(value, df))


# --- Beer–Lambert -------------------------------------------------------------------------

def primary_paths(thickness):
    """Path lengths [cm] through the slab of primaries aimed from the focus at the
    midpoints of a grid over one quadrant of the field, to the back face or, near the
    field's corners of a slab deeper than 16 cm, to a side face: as a histogram of
    PATH_CELLS cells, (midpoints, weights adding up to 1)."""
    centres = FIELD_HALF * (np.arange(FIELD_GRID) + 0.5) / FIELD_GRID
    x, y = np.meshgrid(centres, centres)
    length = np.sqrt(x * x + y * y + FOCUS_DISTANCE ** 2)
    path = thickness * length / FOCUS_DISTANCE
    path = np.minimum(path, (SLAB_HALF - x) * length / x)
    path = np.minimum(path, (SLAB_HALF - y) * length / y)
    weights, edges = np.histogram(path.ravel(), bins=PATH_CELLS)
    return 0.5 * (edges[1:] + edges[:-1]), weights / weights.sum()


def primary_back_face_paths(thickness):
    """As primary_paths, but only the primaries whose straight path ends on the back face
    (the weights of the others left out, so that they add up to that share)."""
    centres = FIELD_HALF * (np.arange(FIELD_GRID) + 0.5) / FIELD_GRID
    x, y = np.meshgrid(centres, centres)
    length = np.sqrt(x * x + y * y + FOCUS_DISTANCE ** 2)
    back = thickness * length / FOCUS_DISTANCE
    side = np.minimum((SLAB_HALF - x) * length / x, (SLAB_HALF - y) * length / y)
    reaches = (back <= side).ravel()
    weights, edges = np.histogram(back.ravel()[reaches], bins=PATH_CELLS)
    return 0.5 * (edges[1:] + edges[:-1]), weights / back.size


def transmission(mu, paths):
    """The probability that a primary's first free path, −ln(R)/μ with R one of the
    generator's values k/16384.1, k = 1 … 16383 (0 is drawn again), is longer than its
    path through the slab: a whole number of 16383ths for each path."""
    midpoints, weights = paths
    values = np.clip(np.ceil(RNG_DIVISOR * np.exp(-mu * midpoints)) - 1, 0, RNG_VALUES - 1)
    return float(np.sum(weights * values) / (RNG_VALUES - 1))


def free_path_bias(mu, paths):
    """The relative shortfall of transmission() against the field average of exp(−μ·L):
    what the generator's 14-bit values do to the chance that a primary crosses."""
    midpoints, weights = paths
    return transmission(mu, paths) / float(np.sum(weights * np.exp(-mu * midpoints))) - 1


def standard_deviations(comparison):
    """(observed, expected, σ) → (observed − expected) / σ."""
    observed, expected, sigma = comparison
    return (observed - expected) / sigma


def beer_lambert(run, beam, mu, right_energy):
    """Observed and expected transmitted primaries of both views and the standard
    deviation of the count, with μ(E) [cm⁻¹]. The left view is weighted over the energies
    its run sampled, so the comparison tests the transport alone (the spectrum has its own
    test); the right view runs at right_energy."""
    paths = primary_paths(beam.thickness)
    result = {}
    expected = variance = 0.0
    for index, count in enumerate(run["histogram"]):
        if count:
            p = transmission(mu(BIN_KEV * (index + 1)), paths)
            expected += count * p
            variance += count * p * (1 - p)
    result["left"] = (run["left"]["transmittedPrimary"], expected, math.sqrt(variance))
    n = run["right"]["incident"]
    p = transmission(mu(right_energy), paths)
    result["right"] = (run["right"]["transmittedPrimary"], n * p, math.sqrt(n * p * (1 - p)))
    return result


def xraylib_mu(energy):
    """xraylib's total attenuation coefficient of the tissue, coherent included [cm⁻¹]."""
    coherent, incoherent, photoelectric = physics.tissue_partials(physics.SHIPPED_MATERIAL, energy)
    return (coherent + incoherent) + photoelectric


# --- the spectra window's photon sets ----------------------------------------------------

def bin_energies():
    return BIN_KEV * np.arange(1, BINS + 1)


def photon_spectra(t, generator):
    """The spectra window's three photon sets of both views of one transport run, against
    references that are not the program: the entrance spectrum against the sampling
    table's probabilities (left) or the recomputed effective energy's bin (right); the
    transmitted primaries bin by bin against Beer–Lambert of the entrance spectrum with
    xraylib's μ (allowing for the table's interpolation), and in all as many as the
    counter; the back face in every bin at least the primaries that Beer–Lambert sends
    through it (a one-sided bound: its scattered photons have no reference here)."""
    run, thickness = t["run"], t["beam"].thickness
    paths, back_paths = primary_paths(thickness), primary_back_face_paths(thickness)
    right_bin = int(math.ceil(2 * t["energy"]))
    # The program's μ is its table's, within the table's design limit of xraylib's: the
    # transmission, whole 16383ths as it is, may move by what that share of μ moves it.
    def transmissions(mu, p):
        central = np.array([transmission(m, p) for m in mu])
        low = np.array([transmission(m * (1 + ATTENUATION_TOLERANCE), p) for m in mu])
        high = np.array([transmission(m * (1 - ATTENUATION_TOLERANCE), p) for m in mu])
        return central, 0.5 * (high - low)
    left_mu = np.array([xraylib_mu(e) for e in bin_energies()])
    right_mu = np.zeros(BINS)  # the right view's photons all have the effective energy
    right_mu[right_bin - 1] = xraylib_mu(t["energy"])
    result = {}
    for view in ("left", "right"):
        counts = run[view]
        entrance = np.array(counts["entranceSpectrum"], dtype=float)
        transmitted = np.array(counts["transmittedPrimarySpectrum"], dtype=float)
        back = np.array(counts["backFaceSpectrum"], dtype=float)
        if view == "left":
            entrance_check = pearson(entrance, generator)[2]
        else:
            others = entrance.sum() - entrance[right_bin - 1]
            entrance_check = 1.0 if others == 0 and entrance.sum() == counts["incident"] else 0.0
        mu = left_mu if view == "left" else right_mu
        through, through_room = transmissions(mu, paths)
        through_back, back_room_share = transmissions(mu, back_paths)
        expected = entrance * through
        table_room = entrance * through_room
        expected_back = entrance * through_back
        back_room = entrance * back_room_share
        sigma = np.sqrt(np.maximum(expected_back * (1 - through_back) + back_room ** 2, 1e-300))
        tested = expected_back >= 20
        z_back = ((back - expected_back) / sigma)[tested]
        primaries_through = float(expected_back.sum())
        primaries_sigma = math.sqrt(float(np.sum(expected_back * (1 - through_back)))
                                    + float(back_room.sum()) ** 2)
        result[view] = {
            "entrance_p": entrance_check,
            "transmitted": pooled_chi2(transmitted, expected, systematic=table_room),
            "transmitted_total": (int(transmitted.sum()), counts["transmittedPrimary"]),
            "back_face_z": float(z_back.min()) if z_back.size else 0.0,
            "back_face_primaries": (counts["backFacePrimaries"], primaries_through,
                                    primaries_sigma),
        }
    return result


@functools.lru_cache(maxsize=None)
def nist_air_table():
    """NIST's table for dry air as the data generator reads it: the reference, whatever
    data folder is validated."""
    return physics.read_air_table(ROOT / "physics-data" / physics.AIR_TABLE_FILE)


def air_energy_absorption(energy):
    """NIST's μen/ρ of dry air at energy [cm²/g], interpolated as the data generator does."""
    return physics.air_coefficients(nist_air_table(), energy)[1]


def independent_hvl_mm(counts, energies, fraction=0.5):
    """The air-kerma HVL [mm Al] of photons counted per bin, at the given energy of each
    bin: the thickness at which Σ n·E·μen/ρ(E)·exp(−μ_Al(E)·t) halves (or falls to
    fraction), found by bisection, with xraylib's aluminium at 2.699 g/cm³."""
    counts, energies = np.asarray(counts, dtype=float), np.asarray(energies, dtype=float)
    used = counts > 0
    energies, counts = energies[used], counts[used]
    weights = counts * energies * np.array([air_energy_absorption(e) for e in energies])
    mu = np.array([physics.xraylib.CS_Total(13, e) * 2.699 for e in energies])
    left = fraction * weights.sum()
    return 10 * brentq(lambda t: np.sum(weights * np.exp(-mu * t)) - left, 0.0, 100.0,
                       xtol=1e-12)


def spectra_hvl(run):
    """(view, set, program's HVL, independent HVL) for every HVL the spectra window gives,
    the second HVL (the quarter-value layer less the first) as "<set>, second".
    Primaries have their bin's energy (the left view samples bin energies) or the
    effective energy (right view); the back face's photons beyond the transmitted
    primaries of their bin are scattered, with any energy within it: they are taken at
    its midpoint."""
    found = []
    for view in ("left", "right"):
        primary_energies = (bin_energies() if view == "left"
                            else np.full(BINS, run["effectiveEnergy"]))
        primaries = np.array(run[view]["transmittedPrimarySpectrum"], dtype=float)
        for name in ("entrance", "transmittedPrimary", "backFace"):
            program = run[view][name + "HvlMm"]
            if program is None:
                continue
            counts = np.array(run[view][name + "Spectrum"], dtype=float)
            if name == "backFace":
                through = np.minimum(primaries, counts)
                counts = np.concatenate((through, counts - through))
                energies = np.concatenate((primary_energies, bin_energies() - 0.5 * BIN_KEV))
            else:
                energies = primary_energies
            first = independent_hvl_mm(counts, energies)
            found.append((view, name, program, first))
            second = run[view].get(name + "SecondHvlMm")
            if second is not None:
                found.append((view, name + ", second", second,
                              independent_hvl_mm(counts, energies, 0.25) - first))
    return found


def back_face_comparison(t, tissue):
    """Both views of one transport run against the independent Monte Carlo: the left
    view's photons enter with the energies of the run's own entrance spectrum (gated
    against the sampling table), the right view's with the effective energy."""
    run, found = t["run"], {}
    for view in ("left", "right"):
        counts = run[view]
        entrance = np.array(counts["entranceSpectrum"], dtype=np.int64)
        if view == "left":
            entering = np.repeat(bin_energies(), entrance)
        else:
            entering = np.full(int(entrance.sum()), run["effectiveEnergy"])
        through, mean, spread = back_face_mc.back_face(tissue, entering, t["beam"].thickness,
                                                       BACK_FACE_SEED)
        found[view] = {"program": (int(np.sum(counts["backFaceSpectrum"])), counts["incident"],
                                   counts["backFaceMeanEnergy"]),
                       "independent": (through, len(entering), mean, spread)}
    return found


def back_face_within(case):
    """(count deviation in its allowance's units, mean deviation in the same): each must
    lie within 1."""
    counted, incident, mean = case["program"]
    through, photons, mc_mean, spread = case["independent"]
    p, q = counted / incident, through / photons
    sigma = math.sqrt(p * (1 - p) / incident + q * (1 - q) / photons)
    count_room = 4 * sigma + BACK_FACE_COUNT_ALLOWANCE * q
    mean_room = (4 * spread * math.sqrt(1 / max(counted, 1) + 1 / max(through, 1))
                 + BACK_FACE_MEAN_ALLOWANCE * mc_mean)
    return abs(p - q) / count_room, abs(mean - mc_mean) / mean_room


def interactions(tools, counts):
    """Per energy: the fractions of incoherent, coherent and photoelectric interactions
    that the program's choice gives, and xraylib's cross-section ratios."""
    drawn = parallel(lambda e: tools.run_angles("interaction", e, counts.angles), INTERACTION_ENERGIES)
    results = []
    for energy, kinds in zip(INTERACTION_ENERGIES, drawn):
        coherent, incoherent, photoelectric = physics.tissue_partials(physics.SHIPPED_MATERIAL, energy)
        total = (coherent + incoherent) + photoelectric
        observed = np.array([np.count_nonzero(kinds == k) for k in (1, 2, 3)]) / len(kinds)
        expected = np.array([incoherent, coherent, photoelectric]) / total
        results.append({"energy": energy, "observed": observed, "expected": expected,
                        "n": len(kinds)})
    return results


def interaction_within(case):
    n = case["n"]
    sigma = np.sqrt(case["expected"] * (1 - case["expected"]) / n)
    room = 4 * sigma + INTERACTION_ALLOWANCE * case["expected"] + 1.0 / RNG_VALUES
    return np.abs(case["observed"] - case["expected"]) <= room


# --- the data tables against xraylib ------------------------------------------------------

def attenuation_table(data):
    """The worst relative deviation (value, energy) of each partial and of the total,
    looked up as the program does, from xraylib at every 0.5 keV from 5 to 150 keV."""
    names = ("coherent", "incoherent", "photoelectric", "total")
    worst = {name: (0.0, 0.0) for name in names}
    for energy in physics.CHECK_ENERGIES_KEV:
        mu = physics.program_attenuation(data.energies, data.attenuation, energy)
        exact = list(physics.tissue_partials(physics.SHIPPED_MATERIAL, energy))
        exact.append((exact[0] + exact[1]) + exact[2])
        for name, value, reference in zip(names, mu, exact):
            deviation = value / reference - 1
            if abs(deviation) > abs(worst[name][0]):
                worst[name] = (deviation, energy)
    return worst


def filter_table(data):
    """The largest relative deviation (value, energy) of each of Mus_Vumo.dat's columns that
    the program reads or checks with, from its reference."""
    energies = bin_energies()
    worst = {}
    for name, z, density, column in FILTER_METALS:
        reference = np.array([physics.xraylib.CS_Total(z, e) * density for e in energies])
        deviation = getattr(data, column)[1:] / reference - 1
        k = int(np.argmax(np.abs(deviation)))
        worst[name] = (float(deviation[k]), float(energies[k]))
    rows = [row for segment in nist_air_table() for row in segment]
    for name, column, index in (("air μen/ρ", "weight", 2), ("air μ/ρ", "air_attenuation", 1)):
        found = (0.0, 0.0)
        for row in rows:
            b = int(round(2 * row[0]))
            # A tabulated energy that is a bin's, away from the argon edge it repeats.
            if 1 <= b <= BINS and BIN_KEV * b == row[0] and [r[0] for r in rows].count(row[0]) == 1:
                deviation = getattr(data, column)[b] / row[index] - 1
                if abs(deviation) > abs(found[0]):
                    found = (float(deviation), row[0])
        worst[name] = found
    return worst


def scatter_table(data, fine_integral):
    """The worst deviations (value, x) of the file's coherent running integral and of its
    S(x), interpolated linearly in x, from xraylib's on a fine grid: the integral's
    relative to the integral up to max(x, 0.403 Å⁻¹), the share a 5-keV photon can
    sample; S relative to the file's last row, as the acceptance S/IncoherentNorm sees it.
    Both columns are first scaled to xraylib's at the last row, since the program uses
    only their ratios."""
    reach = next(i for i, (x, _) in enumerate(fine_integral)
                 if x >= physics.LOWEST_ENERGY_X_LIMIT)
    xs = np.array([x for x, _ in fine_integral])
    exact_integral = np.array([c for _, c in fine_integral])
    scale = exact_integral[-1] / data.coherent_integral[-1]
    linear = scale * np.interp(xs, data.scatter_x, data.coherent_integral)
    deviation = (linear - exact_integral) / exact_integral[np.maximum(np.arange(len(xs)), reach)]
    k = int(np.argmax(np.abs(deviation)))
    coherent = (float(deviation[k]), float(xs[k]))
    checked = xs[xs >= physics.SF_COMPT_FIRST_X]
    exact_s = np.array([physics.incoherent_function(physics.SHIPPED_MATERIAL, x) for x in checked])
    norm = exact_s[-1]
    linear = np.interp(checked, data.scatter_x, data.incoherent_function)
    deviation = linear / data.incoherent_function[-1] - exact_s / norm
    k = int(np.argmax(np.abs(deviation)))
    return {"coherent integral": coherent, "S(x)": (float(deviation[k]), float(checked[k]))}


# --- scattering ---------------------------------------------------------------------------

def klein_nishina(energy, c):
    """Klein–Nishina per unit cos θ with the program's 511 keV."""
    ratio = 1 / (1 + energy / ELECTRON_REST_KEV * (1 - c))
    return ratio * ratio * (ratio + 1 / ratio - (1 - c * c))


def momentum_transfer(energy, c):
    """x = sin(θ/2)/λ [Å⁻¹] with the program's hc = 12.4 keV·Å."""
    return energy * np.sqrt(np.maximum(0.0, (1 - c) / 2)) / HC_KEV_ANGSTROM


def compton_density(data, energy):
    """Density in cos θ up to a constant: Klein–Nishina times the acceptance
    S(x)/IncoherentNorm of the file's table, interpolated as the program does (1 from
    x = 10 Å⁻¹ on, where the test is skipped)."""
    def density(c):
        x = momentum_transfer(energy, c)
        acceptance = np.where(x >= SCATTER_FUNCTION_LIMIT_X, 1.0,
                              data.incoherent_at(x) / data.incoherent_function[-1])
        return klein_nishina(energy, c) * acceptance
    return density


def xraylib_coherent_density(energy):
    """The Thomson factor times F(x)² of xraylib's tissue, per unit cos θ."""
    def density(c):
        x = momentum_transfer(energy, np.asarray(c, dtype=float))
        return (1 + c * c) * np.vectorize(lambda u: physics.coherent_integrand(physics.SHIPPED_MATERIAL, u))(x * x)
    return density


def cell_integrals(density, edges, panels=64):
    """∫ density over each cell by Simpson's rule."""
    a, b = edges[:-1, None], edges[1:, None]
    t = np.linspace(0.0, 1.0, panels + 1)[None, :]
    points = a + (b - a) * t
    weights = np.ones(panels + 1)
    weights[1:-1:2], weights[2:-1:2] = 4, 2
    return (density(points.ravel()).reshape(points.shape) @ weights) * (b - a)[:, 0] / (3 * panels)


def coherent_generator_cells(data, energy, edges):
    """Cell probabilities of the coherent sampler run over every value of the generator:
    T = (k/16384.1)·CoherentNorm for each k, x by the program's inverse interpolation of
    the running integral, s = 12.4·x/E (s > 1 draws again) and the Thomson test
    2R ≤ 1 + c² passed by that share of the 16,384 values. This is the table's own
    piecewise distribution as the generator's numbers draw it."""
    draws = np.arange(RNG_VALUES) / RNG_DIVISOR
    integral, xs = data.coherent_integral, data.scatter_x
    t = draws * integral[-1]
    row = np.clip(np.searchsorted(integral, t, side="right"), 1, len(integral) - 1)
    x = xs[row - 1] + (xs[row] - xs[row - 1]) * (t - integral[row - 1]) / (
        integral[row] - integral[row - 1])
    s = HC_KEV_ANGSTROM * x / energy
    c = 1 - 2 * s * s
    passing = np.searchsorted(2 * draws, 1 + c * c, side="right") / RNG_VALUES
    weight = np.where(s <= 1, passing, 0.0)
    cells = np.histogram(np.minimum(c, 1.0), bins=edges, weights=weight)[0]
    return cells / cells.sum()


def scattering(tools, data, counts):
    edges = np.linspace(-1.0, 1.0, COSINE_CELLS + 1)
    results = []
    samples = parallel(lambda case: tools.run_angles(case[0], case[1], counts.angles,
                                                     energies=case[0] == "incoherent"),
                       SCATTER_CASES)
    for (kind, energy), drawn in zip(SCATTER_CASES, samples):
        cosines = drawn[:, 0] if kind == "incoherent" else drawn
        observed = np.histogram(cosines, bins=edges)[0]
        case = {"kind": kind, "energy": energy, "observed": observed, "edges": edges}
        if kind == "incoherent":
            compton = energy / (1 + (energy / ELECTRON_REST_KEV) * (1 - cosines))
            case["energy_deviation"] = float(np.max(np.abs(drawn[:, 1] / compton - 1)))
            probabilities = cell_integrals(compton_density(data, energy), edges)
            case["probabilities"] = probabilities / probabilities.sum()
        else:
            case["probabilities"] = coherent_generator_cells(data, energy, edges)
            xraylib_cells = cell_integrals(xraylib_coherent_density(energy), edges)
            case["xraylib"] = xraylib_cells / xraylib_cells.sum()
            case["chi2_xraylib"] = pearson(observed, case["xraylib"])
            held = case["xraylib"] >= 0.01
            case["ripple"] = float(np.max(np.abs(case["probabilities"][held]
                                                 / case["xraylib"][held] - 1)))
        case["chi2"] = pearson(observed, case["probabilities"])
        results.append(case)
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

def beam_quality(tools, data, model_rows):
    def one(row):
        out = tools.hvl(row["kv"], row["al_mm"], row["cu_mm"])
        return {"hvl": out["hvlMm"], "eeff": out["effectiveEnergy"],
                "emean": mean_energy(out["cumulativeSpectrum"]),
                "check": against_model(data, out, row["kv"], row["al_mm"], 0.0, row["cu_mm"])}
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


def rqr(tools, data, rows, search_aluminium):
    """Vumo's HVL with the reference tube's aluminium for each quality and, when asked
    (it is reported, not gated, and takes 36 runs a row), the aluminium Vumo needs."""
    def one(row):
        out = tools.hvl(row["kv"], row["spek12_al_mm"], 0.0)
        result = {"hvl": out["hvlMm"],
                  "check": against_model(data, out, row["kv"], row["spek12_al_mm"], 0.0, 0.0)}
        if search_aluminium:
            result["al"] = aluminium_for_hvl(tools, row["kv"], row["hvl_mm"])
        return result
    return parallel(one, rows)


def laboratories(tools, data, rows):
    def one(row):
        out = tools.hvl(row["kv"], row["al_mm"], row["cu_mm"])
        return {"hvl": out["hvlMm"],
                "check": against_model(data, out, row["kv"], row["al_mm"], 0.0, row["cu_mm"])}
    return parallel(one, rows)


def percent(value, reference):
    return 100.0 * (value / reference - 1.0)


def filter_kind(row):
    return FILTER_KINDS[1] if row["cu_mm"] > 0 else FILTER_KINDS[0]


def kv_band(kv):
    return next(band for band in KV_BANDS if band[0] <= kv <= band[1])


def band_limit(figure, row):
    """The limit of a model row's deviation [%]: its band's measured range, widened."""
    low, high = MEASURED_BANDS[(figure, filter_kind(row), kv_band(row["kv"]))]
    return low - WIDENING_POINTS, high + WIDENING_POINTS


def row_limit(name):
    measured = MEASURED_ROWS[name]
    return measured - WIDENING_POINTS, measured + WIDENING_POINTS


# --- the whole run ------------------------------------------------------------------------

def measure(tools, counts, reference_path):
    data = DataFiles(tools.data)
    tables, comments = read_reference(reference_path)
    model_rows, rqr_rows, lab_rows = tables
    figures = {"counts": counts, "comments": comments, "model_rows": model_rows,
               "rqr_rows": rqr_rows, "lab_rows": lab_rows}
    figures["attenuation_table"] = attenuation_table(data)
    figures["filter_table"] = filter_table(data)
    figures["scatter_table"] = scatter_table(data, physics.coherent_integral_fine(physics.SHIPPED_MATERIAL)[0])
    figures["model"] = beam_quality(tools, data, model_rows)
    figures["rqr"] = rqr(tools, data, rqr_rows, search_aluminium=counts.pairs > QUICK.pairs)
    figures["labs"] = laboratories(tools, data, lab_rows)
    runs = parallel(lambda beam: tools.run_batch(beam, counts.pairs), TRANSPORT_BEAMS)
    transport = []
    for beam, run in zip(TRANSPORT_BEAMS, runs):
        check = against_model(data, run, float(beam.kv), beam.inh, beam.al, beam.cu)
        energy = check["model"].effective_energy
        transport.append({"beam": beam, "run": run, "check": check, "energy": energy,
                          "table": beer_lambert(run, beam, data.mu, energy),
                          "xraylib": beer_lambert(run, beam, xraylib_mu, energy)})
    figures["transport"] = transport
    sigmas = [standard_deviations(t["table"][view]) for t in transport for view in t["table"]]
    total = float(sum(z * z for z in sigmas))
    figures["transport_chi2"] = (total, len(sigmas), float(chi2.sf(total, len(sigmas))))
    if counts.pairs > QUICK.pairs:
        # The first 10^5 pairs of the same runs, as the quick test sees them.
        short = parallel(lambda beam: tools.run_batch(beam, QUICK.pairs), TRANSPORT_BEAMS)
        figures["transport_short"] = [beer_lambert(run, t["beam"], data.mu, t["energy"])
                                      for t, run in zip(transport, short)]
    spectra = []
    for t in transport[:len(SPECTRUM_BEAMS)]:
        model = t["check"]["model"]
        exact, generator = bin_probabilities(model.cumulative[1:])
        spectra.append({"beam": t["beam"], "run": t["run"], "model": model, "exact": exact,
                        "generator": generator,
                        "chi2": pearson(t["run"]["histogram"], generator),
                        "chi2_unrounded": pearson(t["run"]["histogram"], exact)})
    figures["spectra"] = spectra
    generators = [bin_probabilities(t["check"]["model"].cumulative[1:])[1] for t in transport]
    figures["photon_spectra"] = [photon_spectra(t, g) for t, g in zip(transport, generators)]
    figures["spectra_hvl"] = [spectra_hvl(t["run"]) for t in transport]
    tissue = back_face_mc.Tissue()
    figures["back_face_mc"] = [back_face_comparison(t, tissue) for t in transport]
    figures["scattering"] = scattering(tools, data, counts)
    figures["interactions"] = interactions(tools, counts)
    return figures


def spectrum_checks(figures):
    """Every comparison of the program's spectrum with the recomputation: (label, check)."""
    checks = [("%g kV, %g mm Al, %g mm Cu" % (r["kv"], r["al_mm"], r["cu_mm"]), q["check"])
              for r, q in zip(figures["model_rows"], figures["model"])]
    checks += [(r["quality"], q["check"]) for r, q in zip(figures["rqr_rows"], figures["rqr"])]
    checks += [(r["beam"], q["check"]) for r, q in zip(figures["lab_rows"], figures["labs"])]
    checks += [(t["beam"].label(), t["check"]) for t in figures["transport"]]
    return checks


SUPERSCRIPTS = str.maketrans("-0123456789", "⁻⁰¹²³⁴⁵⁶⁷⁸⁹")


def scientific(value):
    """1e-09 as 10⁻⁹, 3.6e-15 as 3.6·10⁻¹⁵, 0 as 0."""
    if value == 0:
        return "0"
    mantissa, exponent = ("%.1e" % value).split("e")
    power = "10" + str(int(exponent)).translate(SUPERSCRIPTS)
    return power if mantissa == "1.0" else "%s·%s" % (mantissa, power)


# The recomputation agrees with the program to the last bits, and those bits are numpy's:
# its vector loops sum and take logarithms in an order that depends on the CPU, so the
# exact size of this noise, and the beam where it peaks, change from machine to machine.
# The report prints such a figure as this bound; the gate still holds it to its own limit.
ROUNDING_NOISE = 1e-12


def within_noise(value):
    """A recomputation difference as the report prints it: "below 10⁻¹²" while it is
    rounding noise, its value once it is more."""
    return "below " + scientific(ROUNDING_NOISE) if value < ROUNDING_NOISE else scientific(value)


def probability(p):
    """A p-value: two significant digits, below 0.001 as a power of ten."""
    return "%.2g" % p if p >= P_LIMIT else scientific(p)


def gates(figures):
    """Every gate: (figure, what, value text, limit text, passed)."""
    found = []

    def gate(name, what, value, limit, passed):
        found.append((name, what, value, limit, bool(passed)))

    for figure, name, key, reference in (("hvl", GATE_HVL, "hvl", "hvl_mm"),
                                         ("eeff", GATE_EEFF, "eeff", "eeff_kev")):
        for row, vumo in zip(figures["model_rows"], figures["model"]):
            deviation = percent(vumo[key], row[reference])
            low, high = band_limit(figure, row)
            gate(name, "%g kV, %g mm Al, %g mm Cu" % (row["kv"], row["al_mm"], row["cu_mm"]),
                 "%+.2f %%" % deviation, "%+.2f … %+.2f %%" % (low, high),
                 low <= deviation <= high)
    for label, check in spectrum_checks(figures):
        gate(GATE_SPECTRUM, label + ", sampling table", scientific(check["cumulative"]),
             scientific(SPECTRUM_TOLERANCE), check["cumulative"] <= SPECTRUM_TOLERANCE)
        gate(GATE_SPECTRUM, label + ", HVL", scientific(check["hvl"]),
             scientific(SPECTRUM_TOLERANCE), check["hvl"] <= SPECTRUM_TOLERANCE)
        gate(GATE_EEFF_RECOMPUTED, label, scientific(check["eeff"]),
             scientific(EFFECTIVE_ENERGY_TOLERANCE), check["eeff"] <= EFFECTIVE_ENERGY_TOLERANCE)
    for name, key, rows, results, reference in (
            (GATE_RQR, "quality", figures["rqr_rows"], figures["rqr"], "hvl_mm"),
            (GATE_LABS, "beam", figures["lab_rows"], figures["labs"], "measured_hvl_mm")):
        for row, vumo in zip(rows, results):
            deviation = percent(vumo["hvl"], row[reference])
            low, high = row_limit(row[key])
            gate(name, row[key], "%+.2f %%" % deviation, "%+.2f … %+.2f %%" % (low, high),
                 low <= deviation <= high)
    for partial, (deviation, energy) in figures["attenuation_table"].items():
        gate(GATE_ATTENUATION, "%s (worst at %g keV)" % (partial, energy),
             "%+.3f %%" % (100 * deviation), "±%g %%" % (100 * ATTENUATION_TOLERANCE),
             abs(deviation) <= ATTENUATION_TOLERANCE)
    for column, (deviation, energy) in figures["filter_table"].items():
        gate(GATE_FILTER_TABLE, "%s (worst at %g keV)" % (column, energy) if energy
             else "%s (equal at every bin compared)" % column,
             within_noise(abs(deviation)),
             scientific(FILTER_TABLE_TOLERANCE), abs(deviation) <= FILTER_TABLE_TOLERANCE)
    for column, (deviation, x) in figures["scatter_table"].items():
        gate(GATE_SCATTER_TABLE, "%s (worst at x = %.3f Å⁻¹)" % (column, x),
             "%+.3f %%" % (100 * deviation), "±%g %%" % (100 * SCATTER_TABLE_TOLERANCE),
             abs(deviation) <= SCATTER_TABLE_TOLERANCE)
    for t in figures["transport"]:
        for view, comparison in t["table"].items():
            z = standard_deviations(comparison)
            gate(GATE_BEER_LAMBERT, "%s, %g cm, %s view" % (t["beam"].label(),
                                                           t["beam"].thickness, view),
                 "%+.2f σ" % z, "±%g σ" % SIGMA_LIMIT, abs(z) <= SIGMA_LIMIT)
    value, df, p = figures["transport_chi2"]
    gate(GATE_BEER_LAMBERT, "χ² over all %d cases" % df, "%.1f, p = %s" % (value, probability(p)),
         "p ≥ %g" % P_LIMIT, p >= P_LIMIT)
    for spectrum in figures["spectra"]:
        value, df, p = spectrum["chi2"]
        gate(GATE_SAMPLED_ENERGIES, spectrum["beam"].label(),
             "χ² %.1f for %d degrees of freedom, p = %s" % (value, df, probability(p)),
             "p ≥ %g" % P_LIMIT, p >= P_LIMIT)
    for case in figures["scattering"]:
        value, df, p = case["chi2"]
        gate(GATE_COMPTON if case["kind"] == "incoherent" else GATE_COHERENT,
             "%g keV" % case["energy"],
             "χ² %.1f for %d degrees of freedom, p = %s" % (value, df, probability(p)),
             "p ≥ %g" % P_LIMIT, p >= P_LIMIT)
        if "ripple" in case:
            gate(GATE_COHERENT_TABLE, "%g keV, largest cell" % case["energy"],
                 "%.1f %%" % (100 * case["ripple"]), "≤ %g %%" % (100 * COHERENT_RIPPLE_LIMIT),
                 case["ripple"] <= COHERENT_RIPPLE_LIMIT)
        if "energy_deviation" in case:
            deviation = case["energy_deviation"]
            gate(GATE_COMPTON_ENERGY, "%g keV, every sampled angle" % case["energy"],
                 within_noise(deviation), scientific(COMPTON_ENERGY_TOLERANCE),
                 deviation <= COMPTON_ENERGY_TOLERANCE)
    for t, views in zip(figures["transport"], figures["photon_spectra"]):
        label = "%s, %g cm" % (t["beam"].label(), t["beam"].thickness)
        for view, c in views.items():
            where = "%s, %s view" % (label, view)
            gate(GATE_PHOTON_SPECTRA, where + ", entrance against the sampling",
                 "p = %s" % probability(c["entrance_p"]), "p ≥ %g" % P_LIMIT,
                 c["entrance_p"] >= P_LIMIT)
            value, df, p = c["transmitted"]
            gate(GATE_PHOTON_SPECTRA, where + ", transmitted primaries against Beer–Lambert",
                 "χ² %.1f for %d degrees of freedom, p = %s" % (value, df, probability(p)),
                 "p ≥ %g" % P_LIMIT, p >= P_LIMIT)
            spectrum, counter = c["transmitted_total"]
            gate(GATE_PHOTON_SPECTRA, where + ", transmitted primaries in all (consistency)",
                 "%d of %d counted" % (spectrum, counter), "equal", spectrum == counter)
            observed, expected, sigma = c["back_face_primaries"]
            z = (observed - expected) / sigma if sigma > 0 else 0.0
            gate(GATE_PHOTON_SPECTRA, where + ", the back face's primaries against Beer–Lambert",
                 "%+.2f σ" % z, "±%g σ" % SIGMA_LIMIT_BINS, abs(z) <= SIGMA_LIMIT_BINS)
            gate(GATE_PHOTON_SPECTRA, where + ", back face at least its primaries",
                 "%+.2f σ at worst" % c["back_face_z"], "≥ −%g σ" % SIGMA_LIMIT_BINS,
                 c["back_face_z"] >= -SIGMA_LIMIT_BINS)
    for t, hvls in zip(figures["transport"], figures["spectra_hvl"]):
        label = "%s, %g cm" % (t["beam"].label(), t["beam"].thickness)
        for view, name, program, independent in hvls:
            limit = (SPECTRA_HVL_BACK_FACE_TOLERANCE if name.startswith("backFace")
                     else SPECTRA_HVL_TOLERANCE)
            deviation = program / independent - 1
            gate(GATE_SPECTRA_HVL, "%s, %s view, %s" % (label, view, name),
                 "%+.3f %%" % (100 * deviation), "±%g %%" % (100 * limit), abs(deviation) <= limit)
    for t, views in zip(figures["transport"], figures["back_face_mc"]):
        label = "%s, %g cm" % (t["beam"].label(), t["beam"].thickness)
        for view, case in views.items():
            count_share, mean_share = back_face_within(case)
            gate(GATE_BACK_FACE_MC, "%s, %s view, photons" % (label, view),
                 "%.2f of the room" % count_share, "4σ + 3 %", count_share <= 1)
            gate(GATE_BACK_FACE_MC, "%s, %s view, mean energy" % (label, view),
                 "%.2f of the room" % mean_share, "4σ + 0.5 %", mean_share <= 1)
    for case in figures["interactions"]:
        within = interaction_within(case)
        gate(GATE_INTERACTIONS, "%g keV" % case["energy"],
             "incoherent %.4f, coherent %.4f, photoelectric %.4f (xraylib %.4f, %.4f, %.4f)" %
             (tuple(case["observed"]) + tuple(case["expected"])),
             "4σ + 0.6 %", bool(within.all()))
    return found


def failures(figures):
    return ["%s, %s: %s (limit %s)" % (name, what, value, limit)
            for name, what, value, limit, passed in gates(figures) if not passed]


def print_summary(figures):
    by_figure = {}
    for name, _, _, _, passed in gates(figures):
        total, failed = by_figure.get(name, (0, 0))
        by_figure[name] = (total + 1, failed + (not passed))
    for name, (total, failed) in by_figure.items():
        print("%s: %d of %d within the limit" % (name, total - failed, total))


def measured(tools, counts, reference):
    """The figures of a whole run; a refusal of the data is kept as the figures' only one."""
    try:
        figures = measure(tools, counts, reference)
    except Refused as refusal:
        return {"counts": counts, "refused": str(refusal)}
    if counts.pairs > QUICK.pairs:
        figures["restarts"] = restarts(tools)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build",
                        help="build folder holding tools/batch/vumo-batch")
    parser.add_argument("--data", type=pathlib.Path, default=ROOT / "physics-data",
                        help="folder of ICRU.dat and Mus_Vumo.dat")
    parser.add_argument("--docs", type=pathlib.Path, default=ROOT / "docs",
                        help="folder of validation.md")
    parser.add_argument("--programs", type=pathlib.Path,
                        help="folder of the vumo-batch and vumo-angles to validate "
                             "(default: BUILD/tools/batch)")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--quick", action="store_true",
                      help="%d pairs, checks only, no report" % QUICK.pairs)
    mode.add_argument("--check", action="store_true",
                      help="full run into a temporary folder; compare validation.md")
    shared = parser.add_mutually_exclusive_group()
    shared.add_argument("--save", type=pathlib.Path, metavar="FILE",
                        help="measure, keep the figures in FILE, check nothing")
    shared.add_argument("--figures", type=pathlib.Path, metavar="FILE",
                        help="the figures that --save kept in FILE, in place of measuring")
    args = parser.parse_args()
    if args.save and args.check:
        parser.error("--save measures only; --check takes its figures with --figures")

    if plt is None or physics.xraylib is None:
        print("validate.py needs python3-matplotlib, python3-numpy, python3-scipy and "
              "python3-xraylib (run with /usr/bin/python3)", file=sys.stderr)
        return SKIP_RETURN_CODE

    import validation_report as report  # the text and the plots

    counts = QUICK if args.quick else FULL
    if args.figures:
        with args.figures.open("rb") as kept:
            figures = pickle.load(kept)
        if figures["counts"] != counts:
            print("FAILED: %s holds a measurement of %d pairs, not of %d" %
                  (args.figures, figures["counts"].pairs, counts.pairs), file=sys.stderr)
            return 1
    else:
        programs = args.programs or args.build / "tools" / "batch"
        tools = Tools(programs.resolve(), args.data.resolve())
        figures = measured(tools, counts, args.docs / PLOT_FOLDER / REFERENCE_FILE)
    if args.save:
        # Written whole under another name first, so that a reader never finds half a file.
        partial = args.save.with_name(args.save.name + ".partial")
        with partial.open("wb") as kept:
            pickle.dump(figures, kept)
        partial.replace(args.save)
        print("kept the figures of %d pairs in %s" % (counts.pairs, args.save))
        return 0
    if "refused" in figures:
        print("FAILED: %s: %s" % (GATE_LOAD, figures["refused"]), file=sys.stderr)
        return 1
    print_summary(figures)
    found = failures(figures)
    for failure in found:
        print("FAILED: %s" % failure, file=sys.stderr)
    if args.quick:
        return 1 if found else 0

    if args.check:
        with tempfile.TemporaryDirectory() as scratch:
            out = pathlib.Path(scratch)
            (out / PLOT_FOLDER).mkdir()
            report.write(figures, out)
            regenerated = (out / REPORT_FILE).read_text(encoding="utf-8")
        committed = (args.docs / REPORT_FILE).read_text(encoding="utf-8")
        if regenerated != committed:
            sys.stderr.writelines(difflib.unified_diff(
                committed.splitlines(keepends=True), regenerated.splitlines(keepends=True),
                str(args.docs / REPORT_FILE), "regenerated"))
            print("FAILED: the regenerated %s differs from %s (above); run tools/validate.py "
                  "and commit the result" % (REPORT_FILE, args.docs / REPORT_FILE),
                  file=sys.stderr)
            return 1
        print("the regenerated %s is identical to the committed one" % REPORT_FILE)
    else:
        report.write(figures, args.docs)
        print("wrote %s" % (args.docs / REPORT_FILE))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
