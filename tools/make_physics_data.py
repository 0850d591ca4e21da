#!/usr/bin/python3
"""Writes the two data files that Vumo reads at start-up, "ICRU.dat" and "Mus_Vumo.dat".

Photon cross sections come from xraylib 4.0.0 (Debian's python3-xraylib; run with
/usr/bin/python3), the air coefficients from the NIST table (Hubbell & Seltzer, SRD 126)
kept next to the data files. The output is the same, byte for byte, on every run.

    /usr/bin/python3 tools/make_physics_data.py            # rewrite physics-data/
    /usr/bin/python3 tools/make_physics_data.py --check    # regenerate into a temporary
                                                           # folder and compare
    /usr/bin/python3 tools/make_physics_data.py --spectrum-reference
                                                           # the tube spectrum's values that
                                                           # tests/spectrum compares with
    /usr/bin/python3 tools/make_physics_data.py --material water --out-dir DIR
                                                           # another slab material (water,
                                                           # muscle), not the shipped files

Every run also checks the tables the way the program uses them (log-log interpolation of
the attenuation rows, linear interpolation of the scattering rows) and stops with an
error if any check fails. --check returns 77 when xraylib cannot be imported, so that
CTest reports the test as skipped.
"""

import argparse
import math
import pathlib
import sys
import tempfile

try:
    import xraylib
except ImportError:
    xraylib = None

SKIP_RETURN_CODE = 77
DEFAULT_DATA_DIR = pathlib.Path(__file__).resolve().parent.parent / "physics-data"
ICRU_FILE = "ICRU.dat"
FILTER_FILE = "Mus_Vumo.dat"
AIR_TABLE_FILE = "nist-air-dry-mass-coefficients.tsv"

# ICRU four-component soft tissue: (Z, mass fraction). At 1.00 g/cm³ the linear
# coefficients in cm⁻¹ equal the mass coefficients in cm²/g.
TISSUE = ((1, 0.101), (6, 0.111), (7, 0.026), (8, 0.762))
TISSUE_DENSITY = 1.00  # [g/cm³], also the second header number of ICRU.dat
SHIPPED_MATERIAL = (TISSUE, TISSUE_DENSITY)
# Other slab materials a teacher may choose instead (--material): (composition, density).
# The shipped files are always the tissue; the program uses the others with its notice.
MATERIALS = {
    "tissue": SHIPPED_MATERIAL,
    "water": (((1, 0.111894), (8, 0.888106)), 1.00),
    # ICRU Report 44 skeletal muscle.
    "muscle": (((1, 0.102), (6, 0.143), (7, 0.034), (8, 0.710), (11, 0.001), (15, 0.002),
                (16, 0.003), (17, 0.001), (19, 0.004)), 1.05),
}

# Target and filter metals of Mus_Vumo.dat, columns 2 to 4: (Z, density [g/cm³]).
FILTER_METALS = ((74, 19.3), (13, 2.699), (29, 8.96))

# --- attenuation rows of ICRU.dat -------------------------------------------------------

# Round energies [keV] from which the attenuation grid is picked: every 0.5 keV up to
# 10 keV, every 2.5 keV up to 100 keV, every 25 keV up to 200 keV.
GRID_CANDIDATES_KEV = ([0.5 * k for k in range(2, 21)] + [2.5 * k for k in range(5, 41)]
                       + [25.0 * k for k in range(5, 9)])
GRID_FIRST_KEV = 1.0
GRID_LAST_KEV = 200.0  # above every followed energy (all stay below 150 keV)
# The grid is picked so that log-log interpolation stays within this of xraylib at every
# 0.5 keV from 1 to 200 keV: a third of the tolerance that the check below allows.
GRID_DESIGN_TOLERANCE = 0.003
MAX_ATTENUATION_ROWS = 37

# The check: every 0.5 keV from 5 keV (the cutoff below which no photon is followed) to
# 150 keV (the top of the spectrum), each partial coefficient and the total within 1 %.
CHECK_ENERGIES_KEV = [0.5 * k for k in range(10, 301)]
ATTENUATION_TOLERANCE = 0.01

# --- scattering rows of ICRU.dat --------------------------------------------------------

# x = sin(θ/2)/λ [Å⁻¹] of the 45 rows: fine where F(x)² and S(x) bend (below 0.6), coarse
# where both have levelled off; row 45 at 10, where the S(x) test stops.
SCATTER_X = (0.00, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09,
             0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.22, 0.24, 0.26, 0.28,
             0.30, 0.33, 0.36, 0.40, 0.45, 0.50, 0.55, 0.60, 0.70, 0.80,
             0.90, 1.00, 1.20, 1.40, 1.60, 1.80, 2.00, 2.30, 2.60, 3.00,
             3.50, 4.00, 5.00, 7.00, 10.00)
SCATTER_ROWS = 45
SCATTER_X_LAST_MIN = 10.0
# The coherent integral between two rows is summed over this many equal steps in x, each
# integrated by Simpson's rule in u = x² with SIMPSON_PANELS panels.
SUBSTEPS_PER_ROW = 40
SIMPSON_PANELS = 8
INTEGRAL_TOLERANCE = 0.001  # estimated quadrature error, relative
# xraylib's SF_Compt tables start at x = 0.001 Å⁻¹ for C, N and O (and S(0) = 0).
SF_COMPT_FIRST_X = 0.001
# Largest x a coherent scatter can reach at 5 keV with the program's hc = 12.4 keV·Å.
LOWEST_ENERGY_X_LIMIT = 5.0 / 12.4
SCATTER_TOLERANCE = 0.01

# --- Mus_Vumo.dat -----------------------------------------------------------------------

BINS = 300
BIN_WIDTH_KEV = 0.5
# Air energies that the sanity print shows, [keV].
AIR_REPORT_KEV = (20.0, 30.0, 50.0, 80.0, 100.0)
# Shells whose edges are checked against the bin energies.
EDGE_SHELLS = ("K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5",
               "N1", "N2", "N3", "N4", "N5", "N6", "N7")


class CheckFailure(Exception):
    """A generated table that the program could not use as intended."""


def fmt(value):
    return "%.6e" % value


def tissue_sum(material, cross_section, energy_kev):
    """Mass-fraction-weighted sum of an xraylib cross section over the tissue [cm²/g]."""
    return sum(fraction * cross_section(z, energy_kev) for z, fraction in material[0])


def tissue_partials(material, energy_kev):
    """(coherent, incoherent, photoelectric) of the tissue [cm⁻¹ at 1.00 g/cm³]."""
    return tuple(material[1] * tissue_sum(material, f, energy_kev)
                 for f in (xraylib.CS_Rayl, xraylib.CS_Compt, xraylib.CS_Photo))


def log_log(energy, e_low, e_high, c_low, c_high):
    """The program's interpolation: a straight line between two rows on log-log axes."""
    f = (math.log(energy) - math.log(e_low)) / (math.log(e_high) - math.log(e_low))
    return math.exp(math.log(c_low) + f * (math.log(c_high) - math.log(c_low)))


def worst_log_log_deviation(e_low, e_high, partials_low, partials_high, exact):
    """Largest relative deviation of the three partials and the total over the 0.5-keV
    energies in [e_low, e_high), against exact[E] = xraylib's partials at E."""
    worst = 0.0
    for energy, partials in exact.items():
        if not e_low <= energy < e_high:
            continue
        mu = [log_log(energy, e_low, e_high, a, b)
              for a, b in zip(partials_low, partials_high)]
        total = (mu[0] + mu[1]) + mu[2]
        deviations = [abs(m / p - 1) for m, p in zip(mu, partials)]
        deviations.append(abs(total / sum(partials) - 1))
        worst = max(worst, *deviations)
    return worst


def pick_attenuation_grid(material):
    """Greedy grid: from each row, the farthest candidate energy that keeps log-log
    interpolation within GRID_DESIGN_TOLERANCE at every 0.5 keV in between."""
    # Every candidate is a multiple of 0.5 keV, so it is one of these energies.
    exact = {0.5 * k: tissue_partials(material, 0.5 * k) for k in range(2, 401)}
    grid = [GRID_FIRST_KEV]
    while grid[-1] < GRID_LAST_KEV:
        start = grid[-1]
        reachable = [e for e in GRID_CANDIDATES_KEV if e > start and
                     worst_log_log_deviation(start, e, exact[start], exact[e],
                                             exact) <= GRID_DESIGN_TOLERANCE]
        if not reachable:
            raise CheckFailure("no candidate energy above %g keV keeps the interpolation "
                               "within %g" % (start, GRID_DESIGN_TOLERANCE))
        grid.append(max(reachable))
    return grid


def coherent_integrand(material, u):
    """F(x)² of the tissue at x = √u: independent atoms, each FF_Rayl² weighted by the
    moles of atoms of its element per gram, w_Z/A_Z [mol/g]."""
    x = math.sqrt(u)
    return sum(fraction / xraylib.AtomicWeight(z) * xraylib.FF_Rayl(z, x) ** 2
               for z, fraction in material[0])


def incoherent_function(material, x):
    """S(x) of the tissue with the same weights; S(0) = 0 (xraylib refuses x = 0)."""
    if x == 0.0:
        return 0.0
    return sum(fraction / xraylib.AtomicWeight(z) * xraylib.SF_Compt(z, x)
               for z, fraction in material[0])


def simpson_in_u(material, x_low, x_high, panels):
    """∫ F² d(x²) from x_low to x_high by Simpson's rule in u = x² (panels even)."""
    u_low, u_high = x_low * x_low, x_high * x_high
    h = (u_high - u_low) / panels
    total = coherent_integrand(material, u_low) + coherent_integrand(material, u_high)
    for k in range(1, panels):
        total += (4 if k % 2 else 2) * coherent_integrand(material, u_low + k * h)
    return total * h / 3


def coherent_integral_fine(material):
    """Running integral on a fine grid: SUBSTEPS_PER_ROW equal x-steps per row interval.
    Returns [(x, integral)] from x = 0, with the rows at every SUBSTEPS_PER_ROW-th point,
    and the largest estimated relative quadrature error (Simpson with half the panels)."""
    points = [(0.0, 0.0)]
    coarse_total = 0.0
    worst_error = 0.0
    for x_low, x_high in zip(SCATTER_X, SCATTER_X[1:]):
        for k in range(SUBSTEPS_PER_ROW):
            a = x_low + (x_high - x_low) * k / SUBSTEPS_PER_ROW
            b = (x_high if k + 1 == SUBSTEPS_PER_ROW
                 else x_low + (x_high - x_low) * (k + 1) / SUBSTEPS_PER_ROW)
            coarse_total += simpson_in_u(material, a, b, SIMPSON_PANELS // 2)
            points.append((b, points[-1][1] + simpson_in_u(material, a, b, SIMPSON_PANELS)))
        fine_total = points[-1][1]
        # Simpson's error falls 16-fold per halving, so the difference bounds it.
        worst_error = max(worst_error, abs(coarse_total - fine_total) / fine_total)
    return points, worst_error


def scattering_rows(material):
    """The 45 rows (x, coherent integral, S) and the fine reference of the integral."""
    if len(SCATTER_X) != SCATTER_ROWS:
        raise CheckFailure("%d scattering x values, need %d" % (len(SCATTER_X), SCATTER_ROWS))
    fine, quadrature_error = coherent_integral_fine(material)
    if quadrature_error > INTEGRAL_TOLERANCE:
        raise CheckFailure("coherent integral: estimated quadrature error %.2e" %
                           quadrature_error)
    rows = [(x, fine[i * SUBSTEPS_PER_ROW][1], incoherent_function(material, x))
            for i, x in enumerate(SCATTER_X)]
    return rows, fine, quadrature_error


def icru_text(material, grid_kev, scatter_rows):
    lines = [str(len(grid_kev)), "%.2f" % material[1]]
    for energy in grid_kev:
        partials = tissue_partials(material, energy)
        lines.append(" ".join([fmt(energy / 1000.0)] + [fmt(c) for c in partials]))
    for row in scatter_rows:
        lines.append(" ".join(fmt(v) for v in row))
    return "\n".join(lines) + "\n"


# --- air table --------------------------------------------------------------------------

def read_air_table(path):
    """NIST rows (E [keV], μ/ρ, μen/ρ [cm²/g]) split at the argon K edge, where the table
    repeats the energy: the segment below ends and the segment above starts there."""
    segments = [[]]
    for line in path.read_text().splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        energy_mev, mu, mu_en = (float(v) for v in line.split())
        # Rounded so that a tabulated energy compares equal to a bin energy.
        row = (round(energy_mev * 1000.0, 6), mu, mu_en)
        if segments[-1] and row[0] == segments[-1][-1][0]:
            segments.append([])
        segments[-1].append(row)
    return segments


def air_coefficients(segments, energy_kev):
    """(μ/ρ, μen/ρ) of dry air [cm²/g]: a cubic through the four nearest table points in
    ln E - ln μ, taken from one side of the argon K edge only. Below the first tabulated
    energy (1 keV) the 1-keV values are taken: extrapolating would cross the oxygen K edge
    at 0.53 keV, and the program never reads that bin."""
    if energy_kev < segments[0][0][0]:
        return segments[0][0][1], segments[0][0][2]
    segment = next((s for s in segments if energy_kev < s[-1][0]), segments[-1])
    for row in segment:
        if row[0] == energy_kev:
            return row[1], row[2]
    above = next(i for i, row in enumerate(segment) if row[0] > energy_kev)
    first = min(max(above - 2, 0), len(segment) - 4)
    points = segment[first:first + 4]
    t = math.log(energy_kev)
    ts = [math.log(row[0]) for row in points]
    result = []
    for column in (1, 2):
        log_value = 0.0
        for i, row in enumerate(points):
            basis = 1.0
            for j in range(4):
                if j != i:
                    basis *= (t - ts[j]) / (ts[i] - ts[j])
            log_value += basis * math.log(row[column])
        result.append(math.exp(log_value))
    return tuple(result)


def filter_text(material, air_segments):
    lines = []
    for i in range(1, BINS + 1):
        energy = BIN_WIDTH_KEV * i
        metals = [density * xraylib.CS_Total(z, energy) for z, density in FILTER_METALS]
        mu_air, mu_en_air = air_coefficients(air_segments, energy)
        tissue_total = material[1] * tissue_sum(material, xraylib.CS_Total, energy)
        values = metals + [mu_en_air, mu_air, tissue_total]
        lines.append(" ".join(["%.1f" % energy] + [fmt(v) for v in values]))
    return "\n".join(lines) + "\n"


# --- checks on the written text ---------------------------------------------------------

def numbers_of(text):
    return [float(token) for token in text.replace(",", " ").split()]


def attenuation_rows(numbers):
    """(energies [keV], rows [MeV, coherent, incoherent, photoelectric]) of the numbers of
    an ICRU.dat text."""
    attenuation = [numbers[2 + 4 * k:6 + 4 * k] for k in range(int(numbers[0]))]
    return [1000.0 * row[0] for row in attenuation], attenuation  # as the reader converts MeV


def program_attenuation(energies, attenuation, energy):
    """The program's lookup: j from row 2 up while E ≥ energy[j], then each partial on a
    straight line between rows j-1 and j on log-log axes. The three partials and their
    total (coh + inc) + pe [cm⁻¹]."""
    j = 1
    while energy >= energies[j]:
        j += 1
    mu = [log_log(energy, energies[j - 1], energies[j],
                  attenuation[j - 1][c], attenuation[j][c]) for c in (1, 2, 3)]
    mu.append((mu[0] + mu[1]) + mu[2])
    return mu


def check_icru(material, text, fine_integral, quadrature_error):
    numbers = numbers_of(text)
    n = int(numbers[0])
    if not 2 <= n <= MAX_ATTENUATION_ROWS:
        raise CheckFailure("ICRU.dat: N = %d" % n)
    energies, attenuation = attenuation_rows(numbers)
    scatter = [numbers[2 + 4 * n + 3 * k:5 + 4 * n + 3 * k] for k in range(SCATTER_ROWS)]
    if any(b <= a for a, b in zip(energies, energies[1:])):
        raise CheckFailure("ICRU.dat: energies not strictly ascending")
    if any(c <= 0 for row in attenuation for c in row[1:]):
        raise CheckFailure("ICRU.dat: a coefficient is not positive")
    if energies[-1] <= CHECK_ENERGIES_KEV[-1]:
        raise CheckFailure("ICRU.dat: last energy %g keV not above 150 keV" % energies[-1])

    names = ("coherent", "incoherent", "photoelectric", "total")
    worst = {name: (0.0, 0.0) for name in names}
    for energy in CHECK_ENERGIES_KEV:
        mu = program_attenuation(energies, attenuation, energy)
        exact = list(tissue_partials(material, energy))
        exact.append((exact[0] + exact[1]) + exact[2])
        for name, value, reference in zip(names, mu, exact):
            deviation = value / reference - 1
            if abs(deviation) > abs(worst[name][0]):
                worst[name] = (deviation, energy)
    print("ICRU.dat: N = %d rows, energies [keV]: %s" %
          (n, ", ".join("%g" % e for e in energies)))
    for name in names:
        deviation, energy = worst[name]
        print("  worst log-log deviation, %-13s %+.3f %% at %5.1f keV" %
              (name, 100 * deviation, energy))
    failed = [name for name in names if abs(worst[name][0]) > ATTENUATION_TOLERANCE]
    if failed:
        raise CheckFailure("ICRU.dat: interpolation beyond %g %% for %s" %
                           (100 * ATTENUATION_TOLERANCE, ", ".join(failed)))

    xs = [row[0] for row in scatter]
    integral = [row[1] for row in scatter]
    s_values = [row[2] for row in scatter]
    if any(b <= a for a, b in zip(xs, xs[1:])) or xs[0] != 0.0:
        raise CheckFailure("ICRU.dat: scattering x not strictly ascending from 0")
    if xs[-1] < SCATTER_X_LAST_MIN:
        raise CheckFailure("ICRU.dat: last x %g below 10" % xs[-1])
    if any(b < a for a, b in zip(integral, integral[1:])):
        raise CheckFailure("ICRU.dat: coherent integral decreases")
    coherent_norm, incoherent_norm = integral[-1], s_values[-1]
    if coherent_norm <= 0 or incoherent_norm <= 0:
        raise CheckFailure("ICRU.dat: a normaliser is not positive")

    # Both samplers interpolate linearly in x between rows. The coherent error is taken
    # relative to the integral up to max(x, 0.403), the share of the distribution that a
    # 5-keV photon can sample (at higher energies the share is larger, the error
    # smaller); the S(x) error relative to IncoherentNorm, as the acceptance
    # probability S/IncoherentNorm sees it.
    reach_index = next(i for i, (x, _) in enumerate(fine_integral)
                       if x >= LOWEST_ENERGY_X_LIMIT)
    worst_coherent = (0.0, 0.0)
    worst_incoherent = (0.0, 0.0)
    row = 1
    for index, (x, exact_integral) in enumerate(fine_integral):
        while row < SCATTER_ROWS - 1 and x > xs[row]:
            row += 1
        f = (x - xs[row - 1]) / (xs[row] - xs[row - 1])
        linear = integral[row - 1] + f * (integral[row] - integral[row - 1])
        reference = fine_integral[max(index, reach_index)][1]
        deviation = (linear - exact_integral) / reference
        if abs(deviation) > abs(worst_coherent[0]):
            worst_coherent = (deviation, x)
        if x >= SF_COMPT_FIRST_X:
            linear = s_values[row - 1] + f * (s_values[row] - s_values[row - 1])
            deviation = (linear - incoherent_function(material, x)) / incoherent_norm
            if abs(deviation) > abs(worst_incoherent[0]):
                worst_incoherent = (deviation, x)
    print("  scattering x [1/Å]: %s" % ", ".join("%g" % x for x in xs))
    print("  CoherentNorm = %s, IncoherentNorm = %s, quadrature error %.1e" %
          (fmt(coherent_norm), fmt(incoherent_norm), quadrature_error))
    print("  worst linear-in-x deviation, coherent integral %+.3f %% at x = %.4f" %
          (100 * worst_coherent[0], worst_coherent[1]))
    print("  worst linear-in-x deviation, S(x)              %+.3f %% at x = %.4f" %
          (100 * worst_incoherent[0], worst_incoherent[1]))
    if max(abs(worst_coherent[0]), abs(worst_incoherent[0])) > SCATTER_TOLERANCE:
        raise CheckFailure("ICRU.dat: scattering rows interpolate beyond %g %%" %
                           (100 * SCATTER_TOLERANCE))


def check_filter(text, air_segments):
    numbers = numbers_of(text)
    if len(numbers) != 7 * BINS:
        raise CheckFailure("Mus_Vumo.dat: %d numbers, need %d" % (len(numbers), 7 * BINS))
    rows = [numbers[7 * k:7 * k + 7] for k in range(BINS)]
    if any(not v > 0 or math.isinf(v) for row in rows for v in row[1:]):
        raise CheckFailure("Mus_Vumo.dat: a coefficient is not positive and finite")
    tabulated = {row[0]: row for segment in air_segments for row in segment}
    print("Mus_Vumo.dat: %d bins, %g to %g keV" % (BINS, rows[0][0], rows[-1][0]))
    for energy in AIR_REPORT_KEV:
        row = rows[int(round(energy / BIN_WIDTH_KEV)) - 1]
        print("  air at %5.1f keV: mu_en/rho = %s, mu/rho = %s cm2/g" %
              (energy, fmt(row[4]), fmt(row[5])))
    for row in rows:
        if row[0] in tabulated:
            table_row = tabulated[row[0]]
            if ("%.3e" % row[4], "%.3e" % row[5]) != ("%.3e" % table_row[2],
                                                      "%.3e" % table_row[1]):
                raise CheckFailure("Mus_Vumo.dat: air at %g keV differs from the NIST "
                                   "table" % row[0])


def report_edges():
    """Whether a bin energy falls on an absorption edge of W, Al or Cu, and which side
    xraylib's CS_Total gives exactly at the edge energy."""
    bin_energies = [BIN_WIDTH_KEV * i for i in range(1, BINS + 1)]
    print("Absorption edges in 0.5-150 keV (nearest bin; CS_Total exactly at the edge):")
    on_bin = []
    for z, _ in FILTER_METALS:
        for shell in EDGE_SHELLS:
            try:
                edge = xraylib.EdgeEnergy(z, getattr(xraylib, shell + "_SHELL"))
            except ValueError:
                continue
            if not bin_energies[0] <= edge <= bin_energies[-1]:
                continue
            nearest = min(bin_energies, key=lambda e: abs(e - edge))
            if nearest == edge:
                on_bin.append((z, shell))
            at_edge = xraylib.CS_Total(z, edge)
            below = xraylib.CS_Total(z, edge * 0.995)
            above = xraylib.CS_Total(z, edge * 1.005)
            side = ("below-edge" if abs(math.log(at_edge / below)) <
                    abs(math.log(at_edge / above)) else "above-edge")
            print("  %-2s %-2s %8.4f keV  nearest bin %6.1f keV (%+.4f)  %s value" %
                  (xraylib.AtomicNumberToSymbol(z), shell, edge, nearest,
                   nearest - edge, side))
    print("  bins exactly on an edge: %s" % (on_bin or "none"))


# --- reference values of the tube spectrum ----------------------------------------------

# The tube model as the program computes it (thick-target bremsstrahlung of tungsten, the
# electrons slowing down by the Thomson-Whiddington law, the photons attenuated on their
# slant path out of the target at 12 degrees, the K lines above 70 kV), evaluated here with
# numpy and with tungsten's coefficient straight from xraylib, not from the rounded digits
# of Mus_Vumo.dat, so that the spectrum tests check the program's arithmetic and its use of
# the shipped table against a second evaluation.
TARGET_Z, TARGET_DENSITY = FILTER_METALS[0]
TARGET_ANGLE_DEG = 12.0
DEGREE_PI = 3.14159  # the model's value of pi for the target angle
K_LINE_VOLTAGE = 70.0
K_LINES = ((116, 0.2908), (119, 0.5048), (134, 0.162), (138, 0.0424))  # (bin, share)
# (voltage [kV], bins) whose values the tests hold.
SPECTRUM_REFERENCE_CASES = ((100.0, (20, 40, 60, 116, 119, 160, 199, 200)),
                            (80.3, (20, 100, 160)),
                            (149.5, (40, 119, 299)),
                            (70.0, (60, 119, 140)),
                            (30.0, (20, 59, 60)))


def emitted_spectrum(voltage, target_mu, k_lines=True):
    """EmittedSpectrum[1..300] (index 0 unused) for a tube voltage [kV], with the target's
    linear coefficient target_mu(E) [1/cm]."""
    import numpy
    g = 1.0 / math.tan(DEGREE_PI * TARGET_ANGLE_DEG / 180.0)
    v = voltage
    c = numpy.polynomial.polynomial.polyval(
        v, (141766.0, 12157.0, -111.046, 0.552536, -0.000970158))
    spectrum = numpy.zeros(BINS + 1)
    top = int(math.floor(2 * v))
    for i in range(2, top + 1):
        e = BIN_WIDTH_KEV * i
        # Electron energies from E in steps of 0.5 keV up to the last one not above V.
        t = BIN_WIDTH_KEV * numpy.arange(i, top + 1)
        u = e / t
        emission = (0.03658 + 0.000029 * e) * numpy.polynomial.polynomial.polyval(
            u, (1.0, -5.049, 10.847, -10.516, 3.842))
        energy_loss = 1036.1 * numpy.exp(-0.04695 * t) + 202.41
        slant_path = g * (v * v - t * t) / (c * TARGET_DENSITY)  # [cm]
        spectrum[i] = numpy.sum(numpy.exp(-target_mu(e) * slant_path) * emission
                                * (1 + 511.0 / t) / energy_loss)
    if k_lines and v > K_LINE_VOLTAGE:
        p_k = (math.sqrt(8.79856 * v - 595.149) - 4.55528) / 4.39928
        k_energy = 0.01 * p_k * numpy.sum(spectrum[2:top + 1])
        for bin_index, share in K_LINES:
            spectrum[bin_index] += share * k_energy
    return spectrum


def print_spectrum_reference():
    """One row per case: the bin without any attenuation in the target, the same without
    the K lines, with tungsten's coefficient, and behind an opaque target (10^7 /cm), where
    only the electrons at the full voltage, at the surface, leave a photon."""
    def tungsten(e):
        return TARGET_DENSITY * xraylib.CS_Total(TARGET_Z, e)
    print("// voltage, bin, bare, bare continuum, tungsten, opaque")
    for voltage, bins in SPECTRUM_REFERENCE_CASES:
        columns = (emitted_spectrum(voltage, lambda e: 0.0),
                   emitted_spectrum(voltage, lambda e: 0.0, k_lines=False),
                   emitted_spectrum(voltage, tungsten),
                   emitted_spectrum(voltage, lambda e: 1e7))
        for i in bins:
            print("{%s, %d, %s}," % (voltage, i, ", ".join("%.13e" % column[i]
                                                            for column in columns)))


def generate(out_dir, air_table_path, material=SHIPPED_MATERIAL):
    grid = pick_attenuation_grid(material)
    if len(grid) > MAX_ATTENUATION_ROWS:
        raise CheckFailure("attenuation grid has %d rows, room for %d" %
                           (len(grid), MAX_ATTENUATION_ROWS))
    scatter, fine_integral, quadrature_error = scattering_rows(material)
    icru = icru_text(material, grid, scatter)
    check_icru(material, icru, fine_integral, quadrature_error)

    air_segments = read_air_table(air_table_path)
    filters = filter_text(material, air_segments)
    check_filter(filters, air_segments)
    report_edges()

    (out_dir / ICRU_FILE).write_text(icru, newline="\n")
    (out_dir / FILTER_FILE).write_text(filters, newline="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder and compare with the "
                             "shipped files")
    parser.add_argument("--spectrum-reference", action="store_true",
                        help="print the tube spectrum's reference values for the tests")
    parser.add_argument("--data-dir", type=pathlib.Path, default=DEFAULT_DATA_DIR,
                        help="folder of the shipped files and the NIST air table")
    parser.add_argument("--material", choices=sorted(MATERIALS), default="tissue",
                        help="slab material of ICRU.dat and column 7 (not the shipped "
                             "tissue: needs --out-dir)")
    parser.add_argument("--out-dir", type=pathlib.Path,
                        help="write the two files here instead of --data-dir")
    args = parser.parse_args()
    if args.material != "tissue" and (args.out_dir is None or args.check):
        parser.error("--material %s writes other files than the shipped ones: give --out-dir, "
                     "without --check" % args.material)

    if xraylib is None:
        print("xraylib cannot be imported (Debian package python3-xraylib, run with "
              "/usr/bin/python3)", file=sys.stderr)
        return SKIP_RETURN_CODE if args.check else 1

    if args.spectrum_reference:
        print_spectrum_reference()
        return 0
    air_table = args.data_dir / AIR_TABLE_FILE
    try:
        if not args.check:
            out_dir = args.out_dir or args.data_dir
            generate(out_dir, air_table, MATERIALS[args.material])
            print("wrote %s and %s in %s" % (ICRU_FILE, FILTER_FILE, out_dir))
            return 0
        with tempfile.TemporaryDirectory() as scratch:
            generate(pathlib.Path(scratch), air_table)
            different = [name for name in (ICRU_FILE, FILTER_FILE)
                         if (pathlib.Path(scratch) / name).read_bytes()
                         != (args.data_dir / name).read_bytes()]
    except CheckFailure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    if different:
        print("FAILED: regenerated %s differ from the files in %s" %
              (" and ".join(different), args.data_dir), file=sys.stderr)
        return 1
    print("regenerated files are identical to those in %s" % args.data_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
