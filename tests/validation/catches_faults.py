"""Proof that the validation's gates bite: tools/validate.py --quick on copies of the
shipped data with one fault planted in each, and on the shipped data with the test-only
copy of the batch tools (built with VUMO_PLANTED_FAULTS, data/planted_faults.h) and one
fault planted in the program's code at a time. Every plant must fail and name a figure
that is expected to catch it; the unplanted data and the planted copy with no fault
chosen must pass.

    catches_faults.py --build BUILD --data physics-data --docs docs --planted FOLDER
                      [--unplanted-figures FILE]

With --unplanted-figures, the unplanted data are not measured again: their gates are
checked on the quick figures that validate.py --quick --save kept in FILE.

A planted copy is kept consistent with the files' own reference columns (the tissue's
total μ in Mus_Vumo.dat column 7 is scaled with the tissue's coefficients), so that the
plant passes the readers' comparison of the two files and reaches the gates. Should a
reader still refuse a planted tissue or scattering table by a check of its own (a
20 % step in one row gives the total a slope no tissue has; a flat S(x) does not grow
like x² near 0), the refusal counts as caught and the test prints the reader's message,
which names its check. The S(x) flattened from 0.12 Å⁻¹ on reaches the gate past that
check.
"""
import argparse
import concurrent.futures
import dataclasses
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import validate  # noqa: E402

ICRU = "ICRU.dat"
FILTERS = "Mus_Vumo.dat"
TISSUE_TOTAL_COLUMN = 6  # Mus_Vumo.dat column 7, counted from 0
METAL_COLUMNS = {"tungsten": 1, "aluminium": 2, "copper": 3}
WEIGHT_COLUMN = 4


def number(value):
    return "%.6e" % value


def icru_lines(folder):
    """(header, attenuation rows, scattering rows) of ICRU.dat, rows as lists of floats."""
    lines = (folder / ICRU).read_text(encoding="utf-8").split("\n")
    n = int(lines[0])
    rows = [[float(t) for t in line.split()] for line in lines[2:2 + n + 45]]
    return lines[:2], rows[:n], rows[n:]


def write_icru(folder, header, attenuation, scatter):
    lines = header + [" ".join(number(v) for v in row) for row in attenuation + scatter]
    (folder / ICRU).write_text("\n".join(lines) + "\n", encoding="utf-8")


def filter_rows(folder):
    return [[float(t) for t in line.split()]
            for line in (folder / FILTERS).read_text(encoding="utf-8").split("\n") if line]


def write_filters(folder, rows):
    lines = ["%.1f " % row[0] + " ".join(number(v) for v in row[1:]) for row in rows]
    (folder / FILTERS).write_text("\n".join(lines) + "\n", encoding="utf-8")


def tissue_total(attenuation, energy_kev):
    """The tissue's total coefficient as the program looks it up [cm⁻¹]."""
    energies = [1000 * row[0] for row in attenuation]
    return validate.physics.program_attenuation(energies, attenuation, energy_kev)[3]


def scale_tissue(factor, energy_kev=None):
    """The tissue's three coefficients ×factor, in every row or in the row at one energy.
    The tissue's total in Mus_Vumo.dat follows: each bin by the change of the total that
    the program looks up at its energy."""
    def plant(folder):
        header, attenuation, scatter = icru_lines(folder)
        shipped = [list(row) for row in attenuation]
        for row in attenuation:
            if energy_kev is None or abs(1000 * row[0] - energy_kev) < 1e-9:
                row[1:] = [factor * v for v in row[1:]]
        write_icru(folder, header, attenuation, scatter)
        rows = filter_rows(folder)
        for row in rows:
            if row[0] >= 1000 * attenuation[0][0]:
                row[TISSUE_TOTAL_COLUMN] *= (tissue_total(attenuation, row[0])
                                             / tissue_total(shipped, row[0]))
        write_filters(folder, rows)
    return plant


def scale_metal(metal, factor):
    def plant(folder):
        rows = filter_rows(folder)
        for row in rows:
            row[METAL_COLUMNS[metal]] *= factor
        write_filters(folder, rows)
    return plant


def tilt_weight(power):
    """The weight (air's μen/ρ) times (E / 50 keV)^power: a slant the readers' anchors let
    through."""
    def plant(folder):
        rows = filter_rows(folder)
        for row in rows:
            row[WEIGHT_COLUMN] *= (row[0] / 50.0) ** power
        write_filters(folder, rows)
    return plant


def flatten_incoherent_function(from_x):
    """S(x) at its last value for every x from from_x on: every Compton angle there
    accepted. From above 0 the readers may see that S(x) no longer grows like x² near 0;
    from 0.12 Å⁻¹ on the rows near 0 stay as shipped."""
    def plant(folder):
        header, attenuation, scatter = icru_lines(folder)
        for row in scatter:
            if row[0] >= from_x:
                row[2] = scatter[-1][2]
        write_icru(folder, header, attenuation, scatter)
    return plant


@dataclasses.dataclass(frozen=True)
class Plant:
    name: str
    plant: object = None  # a function of the copied data folder; None leaves it as shipped
    fault: str = None  # a fault of data/planted_faults.h, run with the planted copy
    planted_copy: bool = False  # the planted copy even with no fault
    caught_by: tuple = ()  # figures that must name it; none for the unplanted data
    readers_may_refuse: bool = False


UNPLANTED = Plant("unplanted")
PLANTS = (
    UNPLANTED,
    Plant("tissue ×1.2", scale_tissue(1.2), caught_by=(validate.GATE_ATTENUATION,),
          readers_may_refuse=True),
    Plant("tissue ×1.03", scale_tissue(1.03), caught_by=(validate.GATE_ATTENUATION,),
          readers_may_refuse=True),
    Plant("tissue ×1.01", scale_tissue(1.01), caught_by=(validate.GATE_ATTENUATION,),
          readers_may_refuse=True),
    Plant("15-keV tissue row ×1.2", scale_tissue(1.2, energy_kev=15.0),
          caught_by=(validate.GATE_ATTENUATION,), readers_may_refuse=True),
    Plant("aluminium ×1.05", scale_metal("aluminium", 1.05), caught_by=(validate.GATE_HVL,)),
    Plant("copper ×1.2", scale_metal("copper", 1.2), caught_by=(validate.GATE_HVL,),
          readers_may_refuse=True),
    Plant("copper ×1.05", scale_metal("copper", 1.05), caught_by=(validate.GATE_HVL,)),
    Plant("tungsten ×1.05", scale_metal("tungsten", 1.05),
          caught_by=(validate.GATE_HVL, validate.GATE_RQR, validate.GATE_LABS)),
    Plant("weight tilted by E^0.03", tilt_weight(0.03), caught_by=(validate.GATE_FILTER_TABLE,)),
    Plant("S(x) flattened", flatten_incoherent_function(from_x=1e-9),
          caught_by=(validate.GATE_SCATTER_TABLE,), readers_may_refuse=True),
    Plant("S(x) flattened above 0.1", flatten_incoherent_function(from_x=0.12),
          caught_by=(validate.GATE_SCATTER_TABLE,), readers_may_refuse=True),
    Plant("planted copy, no fault", planted_copy=True),
    Plant("effective energy ×1.05", fault="effective-energy",
          caught_by=(validate.GATE_EEFF_RECOMPUTED, validate.GATE_PHOTON_SPECTRA)),
    Plant("Compton energy −2 % backward", fault="compton-energy-backward",
          caught_by=(validate.GATE_COMPTON_ENERGY,)),
    Plant("photoelectric ⇄ coherent 30–35 keV", fault="swapped-partials",
          caught_by=(validate.GATE_INTERACTIONS,)),
    Plant("scattered counted primary", fault="forward-scatter-as-primary",
          caught_by=(validate.GATE_PHOTON_SPECTRA,)),
    Plant("spectra HVL through copper", fault="spectrum-hvl-copper",
          caught_by=(validate.GATE_SPECTRA_HVL,)),
    Plant("spectra HVL by photon number", fault="spectrum-hvl-fluence",
          caught_by=(validate.GATE_SPECTRA_HVL,)),
    Plant("spectrum bin edge +1", fault="spectrum-bin-edge",
          caught_by=(validate.GATE_PHOTON_SPECTRA,)),
    Plant("back face as front face", fault="back-face-as-front",
          caught_by=(validate.GATE_PHOTON_SPECTRA, validate.GATE_BACK_FACE_MC)),
)


def failed_figures(stderr):
    """The figures named by the FAILED lines of validate.py."""
    prefix = "FAILED: "
    figures = []
    for line in stderr.splitlines():
        if line.startswith(prefix):
            figure = line[len(prefix):].split(",")[0].split(":")[0]
            if figure not in figures:
                figures.append(figure)
    return figures


def run(plant, args):
    if plant == UNPLANTED and args.unplanted_figures:
        command = [sys.executable, str(TOOLS / "validate.py"), "--quick",
                   "--figures", str(args.unplanted_figures)]
        return subprocess.run(command, capture_output=True, text=True, check=False)
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch) / "data"
        shutil.copytree(args.data, folder)
        if plant.plant:
            plant.plant(folder)
        environment = dict(os.environ)
        environment.pop("VUMO_PLANTED_FAULT", None)
        command = [sys.executable, str(TOOLS / "validate.py"), "--quick", "--build", str(args.build),
                   "--data", str(folder), "--docs", str(args.docs)]
        if plant.fault or plant.planted_copy:
            command += ["--programs", str(args.planted)]
        if plant.fault:
            environment["VUMO_PLANTED_FAULT"] = plant.fault
        result = subprocess.run(command, capture_output=True, text=True, env=environment,
                                check=False)
    return result


def verdict(plant, result):
    """(passed, text) for one plant."""
    if result.returncode == validate.SKIP_RETURN_CODE:
        return None, "skipped"
    figures = failed_figures(result.stderr)
    if not plant.caught_by:
        return result.returncode == 0, "passes" if result.returncode == 0 else (
            "fails unplanted: " + result.stderr.strip())
    if result.returncode == 0:
        return False, "NOT CAUGHT"
    caught = [f for f in figures if f in plant.caught_by]
    if caught:
        return True, "caught by %s (all failing figures: %s)" % (
            ", ".join(caught), "; ".join(figures))
    if plant.readers_may_refuse and figures == [validate.GATE_LOAD]:
        return True, "refused by the readers: " + result.stderr.strip()
    return False, "failed, but not by %s: %s" % (" or ".join(plant.caught_by),
                                                 result.stderr.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("--data", type=pathlib.Path, required=True)
    parser.add_argument("--docs", type=pathlib.Path, required=True)
    parser.add_argument("--planted", type=pathlib.Path, required=True,
                        help="folder of the test-only vumo-batch and vumo-angles with the "
                             "planted faults")
    parser.add_argument("--unplanted-figures", type=pathlib.Path,
                        help="the quick figures of the shipped program on the shipped data "
                             "(validate.py --quick --save)")
    args = parser.parse_args()
    # Each validation runs four batch tools at once; three validations keep the machine
    # busy without crowding it.
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        results = list(pool.map(lambda plant: run(plant, args), PLANTS))
    verdicts = [verdict(plant, result) for plant, result in zip(PLANTS, results)]
    if all(passed is None for passed, _ in verdicts):
        print("skipped: " + results[0].stderr.strip())
        return validate.SKIP_RETURN_CODE
    for plant, (passed, text) in zip(PLANTS, verdicts):
        print("%-4s %-24s %s" % ("ok" if passed else "FAIL", plant.name, text))
    return 0 if all(passed for passed, _ in verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
