"""vumo-batch end to end: a fixed clock gives the same run on every machine, the trace
is one JSON object per drawing operation, and failures exit non-zero with a message."""
import json
import math
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BATCH, DATA = sys.argv[1], sys.argv[2]


def chi_square_point(k, z):
    """The point of the χ² distribution with k degrees of freedom at the standard normal
    point z (Wilson–Hilferty, within 1 % for k ≥ 10)."""
    t = 1 - 2 / (9 * k) + z * math.sqrt(2 / (9 * k))
    return k * t ** 3


COUNTERS = ("incident", "transmittedPrimary", "photoelectric", "coherent", "incoherent")


def counters(view):
    """A view's object of the JSON without its spectra."""
    return {name: view[name] for name in COUNTERS}


def run(*options, data=DATA):
    return subprocess.run([BATCH, "--data", data, *options], capture_output=True, text=True)


class BatchTool(unittest.TestCase):
    def test_fixed_clock_run_is_reproduced_exactly(self):
        # Figures of this build at 12:00:00: any change to a draw, a tie or the arithmetic
        # order shows here first.
        result = run("--time", "12:00:00", "--pairs", "1000", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = json.loads(result.stdout)
        self.assertEqual(out["effectiveEnergyText"], "37.68")
        self.assertAlmostEqual(out["effectiveEnergy"], 37.67549421919455, places=12)
        self.assertAlmostEqual(out["hvlMm"], 3.958401189448513, places=12)
        self.assertEqual(counters(out["left"]), {"incident": 1000, "transmittedPrimary": 6,
                                       "photoelectric": 568, "coherent": 299, "incoherent": 2144})
        self.assertEqual(counters(out["right"]), {"incident": 1000, "transmittedPrimary": 6,
                                        "photoelectric": 708, "coherent": 315, "incoherent": 1512})
        histogram = out["histogram"]
        self.assertEqual(len(histogram), 300)
        self.assertEqual(sum(histogram), 1000)
        self.assertEqual(sum(histogram[:9]), 0)      # below 5 keV is sampled again
        self.assertEqual(sum(histogram[200:]), 0)    # nothing above 100 keV
        self.assertEqual(run("--time", "12:00:00", "--pairs", "1000", "--json").stdout,
                         result.stdout)

    def test_zero_pairs_and_text_options(self):
        out = json.loads(run("--time", "07:30:00", "--pairs", "0", "--kv", "160",
                             "--json").stdout)
        self.assertEqual(out["voltage"], 149.5)
        self.assertEqual(out["left"]["incident"], 0)
        # Options are texts read as the window reads its boxes: "2 pairs" runs two.
        out = json.loads(run("--time", "07:30:00", "--pairs", "2 pairs", "--json").stdout)
        self.assertEqual(out["right"]["incident"], 2)

    def test_tsv_is_the_same_run_as_the_json(self):
        options = ("--time", "12:00:00", "--pairs", "200", "--cu", "0.1")
        out = json.loads(run(*options, "--json").stdout)
        result = run(*options, "--tsv")
        self.assertEqual(result.returncode, 0, result.stderr)
        blocks = [[line.split("\t") for line in block.splitlines()]
                  for block in result.stdout.split("\n\n")]
        self.assertEqual(len(blocks), 4)
        conditions = dict(blocks[0])
        self.assertEqual(conditions["銅フィルタ (mm)"], "0.1")
        self.assertEqual(conditions["光子対の数"], "200")
        self.assertEqual(float(conditions["実効エネルギー (keV)"]), out["effectiveEnergy"])
        self.assertEqual(float(conditions["半価層 (mmAL)"]), out["hvlMm"])
        counter_rows = blocks[1][1:]
        self.assertEqual([row[0] for row in counter_rows],
                         ["入射光子総数", "透過１次光子", "光電効果", "干渉性散乱", "非干渉性散乱"])
        self.assertEqual({f: int(row[1]) for f, row in zip(COUNTERS, counter_rows)}, counters(out["left"]))
        self.assertEqual({f: int(row[2]) for f, row in zip(COUNTERS, counter_rows)}, counters(out["right"]))
        histogram = blocks[2][1:]
        self.assertEqual([float(row[0]) for row in histogram], [0.5 * i for i in range(1, 301)])
        self.assertEqual([int(row[1]) for row in histogram], out["histogram"])
        # The spectra: six columns, each view's entrance, transmitted primaries, back face.
        spectra = blocks[3]
        self.assertEqual(spectra[0][1:4], ["連続スペクトルＸ線：入射", "連続スペクトルＸ線：透過１次光子",
                                           "連続スペクトルＸ線：後面から出た光子"])
        self.assertEqual([row[0] for row in spectra[1:4]],
                         ["光子数", "平均エネルギー (keV)", "半価層 (mmAL)"])
        self.assertEqual([float(row[0]) for row in spectra[4:]], [0.5 * i for i in range(1, 301)])
        names = ["entrance", "transmittedPrimary", "backFace"]
        for column, (view, name) in enumerate([(v, n) for v in ("left", "right") for n in names], 1):
            with self.subTest(view=view, spectrum=name):
                counts = out[view][name + "Spectrum"]
                self.assertEqual([int(row[column]) for row in spectra[4:]], counts)
                self.assertEqual(int(spectra[1][column]), sum(counts))
                mean = out[view][name + "MeanEnergy"]
                self.assertEqual(spectra[2][column], "" if mean is None else repr(mean))
                hvl = out[view][name + "HvlMm"]
                self.assertEqual(spectra[3][column], "" if hvl is None else repr(hvl))
        self.assertNotEqual(run("--json", "--tsv").returncode, 0)

    def test_spectra_behind_the_slab_agree_with_the_counters(self):
        out = json.loads(run("--time", "12:00:00", "--pairs", "20000", "--json").stdout)
        for view in ("left", "right"):
            with self.subTest(view=view):
                spectra = {name: out[view][name + "Spectrum"]
                           for name in ("entrance", "transmittedPrimary", "backFace")}
                self.assertTrue(all(len(counts) == 300 for counts in spectra.values()))
                self.assertEqual(sum(spectra["entrance"]), out[view]["incident"])
                self.assertEqual(sum(spectra["transmittedPrimary"]), out[view]["transmittedPrimary"])
                self.assertGreater(sum(spectra["backFace"]), sum(spectra["transmittedPrimary"]) // 2)
                self.assertTrue(all(counts[i] == 0 for counts in spectra.values() for i in range(9)))
        self.assertEqual(out["left"]["entranceSpectrum"], out["histogram"])
        # The right view's photons enter and leave unscattered at the effective energy,
        # in its bin, 0.5 keV wide, and the means are that energy.
        energy = out["effectiveEnergy"]
        for name in ("entrance", "transmittedPrimary"):
            counts = out["right"][name + "Spectrum"]
            self.assertEqual(counts[math.ceil(2 * energy) - 1], sum(counts))
            self.assertAlmostEqual(out["right"][name + "MeanEnergy"], energy, delta=1e-12 * energy)
        # A beam of one energy has the half-value layer from which that energy was found.
        self.assertAlmostEqual(out["right"]["entranceHvlMm"], out["hvlMm"], delta=1e-5 * out["hvlMm"])
        self.assertIsNone(out["right"]["transmittedPrimaryHvlMm"])  # 80 photons: too few

    def test_independent_runs_spread_as_chance_says_and_the_clock_does_not(self):
        # The photoelectric count of 1,000 left photons, each absorbed at most once, is
        # binomial; over 20 runs the dispersion index Σ(x − x̄)² / (x̄(1 − x̄/1000)) follows
        # χ² with 19 degrees of freedom. Limits: its 0.05 % and 99.95 % points.
        def photoelectric(*options):
            result = run("--pairs", "1000", "--json", *options)
            self.assertEqual(result.returncode, 0, result.stderr)
            return json.loads(result.stdout)["left"]["photoelectric"]

        def dispersion(counts):
            mean = sum(counts) / len(counts)
            return sum((x - mean) ** 2 for x in counts) / (mean * (1 - mean / 1000))

        low, high = chi_square_point(19, -3.2905), chi_square_point(19, 3.2905)
        independent = [photoelectric("--independent") for _ in range(20)]
        self.assertTrue(low < dispersion(independent) < high, independent)
        # The time of day only moves the start along one fixed stream: runs started three
        # minutes apart overlap and spread far less than independent ones.
        clocked = [photoelectric("--time", f"{9 + i // 20:02d}:{3 * (i % 20):02d}:00")
                   for i in range(20)]
        self.assertLess(dispersion(clocked), low, clocked)
        self.assertEqual(photoelectric("--time", "09:00:00"), clocked[0])
        refused = run("--independent", "--time", "12:00:00", "--pairs", "1")
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("excludes", refused.stderr)
        # Numbered streams spread as independent ones do, and each number repeats exactly.
        numbered = [photoelectric("--seed", str(seed)) for seed in range(1, 21)]
        self.assertTrue(low < dispersion(numbered) < high, numbered)
        self.assertEqual(photoelectric("--seed", "1"), numbered[0])
        for other in (("--time", "12:00:00"), ("--independent",)):
            refused = run("--seed", "1", *other, "--pairs", "1")
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("excludes", refused.stderr)

    def test_trace_is_one_json_object_per_operation(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "trace.jsonl")
            self.assertEqual(run("--time", "12:00:00", "--pairs", "3", "--trace", path).returncode, 0)
            with open(path, encoding="utf-8") as trace:
                ops = [json.loads(line) for line in trace]
        self.assertEqual({op["surface"] for op in ops}, {"left", "right", "graph"})
        self.assertTrue({op["op"] for op in ops} <= {"clear", "pen", "line", "rect", "fill", "text"})
        self.assertEqual(ops[0]["surface"], "graph")  # the axes come first, at load
        lines = [op for op in ops if op["op"] == "line"]
        self.assertTrue(all({"x1", "y1", "x2", "y2", "colour"} <= op.keys() for op in lines))

    def test_no_environment_variable_changes_a_result(self):
        # The validation's planted faults live in a test-only build; the shipped tool
        # ignores the variables that once planted or now choose them.
        plain = run("--time", "12:00:00", "--pairs", "200", "--json")
        planted = subprocess.run(
            [BATCH, "--data", DATA, "--time", "12:00:00", "--pairs", "200", "--json"],
            capture_output=True, text=True,
            env=dict(os.environ, VUMO_PLANT_EFFECTIVE_ENERGY_FACTOR="1.5",
                     VUMO_PLANTED_FAULT="effective-energy"))
        self.assertEqual(planted.returncode, 0, planted.stderr)
        self.assertEqual(planted.stdout, plain.stdout)

    def test_a_trace_is_under_its_name_only_when_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "trace.jsonl")
            # Ended by a signal in the middle of writing: nothing under the name, and the
            # partial file beside it removed.
            for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(signal=stop.name):
                    writer = subprocess.Popen([BATCH, "--data", DATA, "--pairs", "100000000",
                                               "--trace", path], stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
                    deadline = time.monotonic() + 10
                    while not any(os.path.getsize(os.path.join(folder, name)) > 100_000
                                  for name in os.listdir(folder)):
                        self.assertLess(time.monotonic(), deadline, "no trace is written")
                        time.sleep(0.01)
                    writer.send_signal(stop)
                    self.assertEqual(writer.wait(timeout=10), -stop)
                    self.assertEqual(os.listdir(folder), [])
            # Two writers of one trace: the name ends with one of the two whole traces.
            traces = {}
            for clock in ("12:00:00", "12:00:01"):
                alone = os.path.join(folder, clock)
                self.assertEqual(run("--time", clock, "--pairs", "300", "--trace", alone).returncode, 0)
                with open(alone, encoding="utf-8") as f:
                    traces[clock] = f.read()
                os.remove(alone)
            writers = [subprocess.Popen([BATCH, "--data", DATA, "--time", clock, "--pairs", "300",
                                         "--trace", path]) for clock in traces]
            self.assertEqual([w.wait(timeout=30) for w in writers], [0, 0])
            with open(path, encoding="utf-8") as f:
                self.assertIn(f.read(), traces.values())
            self.assertEqual(os.listdir(folder), ["trace.jsonl"])
            # A refused condition leaves an earlier trace as it was.
            self.assertEqual(run("--kv", "3", "--pairs", "2", "--trace", path).returncode, 1)
            with open(path, encoding="utf-8") as f:
                self.assertIn(f.read(), traces.values())

    def test_refusals_and_data_failures_exit_non_zero(self):
        result = run("--kv", "4", "--pairs", "0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("4 kV", result.stderr)
        self.assertEqual(result.stdout, "")
        # A spectrum the left view cannot sample: one refusal, not one per history.
        result = run("--kv", "100", "--inh=-0.5", "--al", "0", "--cu", "0", "--pairs", "3")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn("-0.5 mm", result.stderr)
        with tempfile.TemporaryDirectory() as empty:
            result = run("--pairs", "0", data=empty)
        self.assertEqual(result.returncode, 1)
        self.assertIn("ICRU.dat", result.stderr)
        self.assertNotEqual(run("--time", "25:00:00").returncode, 0)

    def test_damaged_data_files_end_start_up_with_status_1(self):
        def lines(name):
            with open(os.path.join(DATA, name), encoding="ascii") as f:
                return f.read().splitlines()

        def reversed_rows(l):
            return l[::-1]

        def decimal_commas(l):
            return [line.replace(".", ",") for line in l]

        def energies_in_kev(l):
            rows = [line.split() for line in l[2:28]]
            return l[:2] + [" ".join([repr(float(r[0]) * 1000)] + r[1:]) for r in rows] + l[28:]

        def sign_flipped_scatter_function(l):
            rows = [line.split() for line in l[28:73]]
            return l[:28] + [" ".join(r[:2] + ["-" + r[2]]) for r in rows]

        def huge_token(l):
            return ["9" * (2 << 20)] + l

        def weight_mistyped(l):  # row 187, column 5 set to 38
            rows = [line.split() for line in l]
            rows[186][4] = "38"
            return [" ".join(r) for r in rows]

        def density_of_two(l):
            rows = [line.split() for line in l[2:28]]
            return l[:2] + [" ".join([r[0]] + [repr(2 * float(v)) for v in r[1:]]) for r in rows] + l[28:]

        cases = [  # file, damage, part of the message, exit status
            ("Mus_Vumo.dat", reversed_rows, "第 1 行", 1),
            ("Mus_Vumo.dat", decimal_commas, "第 1 行", 1),
            ("ICRU.dat", energies_in_kev, "5 keV", 1),
            ("ICRU.dat", sign_flipped_scatter_function, "散乱因子表 第 2 行", 1),
            ("ICRU.dat", huge_token, "1 MiB", 1),
            ("Mus_Vumo.dat", weight_mistyped, "第 187 行 の重み", 1),
            ("ICRU.dat", density_of_two, "減衰係数表 第 9 行", 1),
        ]
        for name, damage, part, status in cases:
            with self.subTest(name=name, damage=damage.__name__), \
                    tempfile.TemporaryDirectory() as folder:
                for other in ("ICRU.dat", "Mus_Vumo.dat"):
                    text = lines(other)
                    with open(os.path.join(folder, other), "w", encoding="utf-8") as f:
                        f.write("\n".join(damage(text) if other == name else text) + "\n")
                result = run("--pairs", "1", data=folder)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(name, result.stderr)
                self.assertIn(part, result.stderr)
                self.assertLess(len(result.stderr), 1000)
        with tempfile.TemporaryDirectory() as folder:
            os.symlink(os.path.join(DATA, "ICRU.dat"), os.path.join(folder, "ICRU.dat"))
            os.symlink("/dev/zero", os.path.join(folder, "Mus_Vumo.dat"))
            result = run("--pairs", "1", data=folder)
        self.assertEqual(result.returncode, 1)
        self.assertIn("通常のファイルではありません", result.stderr)

    def test_windows_text_files_give_the_same_run(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("ICRU.dat", "Mus_Vumo.dat"):
                with open(os.path.join(DATA, name), "rb") as f:
                    text = f.read()
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"\xef\xbb\xbf" + text.replace(b"\n", b"\r\n"))
            windows = run("--time", "12:00:00", "--pairs", "50", "--json", data=folder)
        self.assertEqual(windows.returncode, 0, windows.stderr)
        self.assertEqual(windows.stdout, run("--time", "12:00:00", "--pairs", "50", "--json").stdout)

    def test_output_that_cannot_be_written_fails(self):
        # A full disk: nothing written is never reported as success.
        for output in ("--json", "--tsv"):
            with open("/dev/full", "w") as full:
                result = subprocess.run([BATCH, "--data", DATA, "--pairs", "2", output],
                                        stdout=full, stderr=subprocess.PIPE, text=True)
            self.assertEqual(result.returncode, 2, output)
            self.assertIn("standard output", result.stderr)
        result = run("--pairs", "2", "--trace", "/dev/full")
        self.assertEqual(result.returncode, 2)
        self.assertIn("/dev/full", result.stderr)
        # A data-file failure whose message cannot be written still fails, with status 2.
        with tempfile.TemporaryDirectory() as empty, open("/dev/full", "w") as full:
            status = subprocess.run([BATCH, "--data", empty], stderr=full).returncode
        self.assertEqual(status, 2)

    def test_shipped_and_modified_data_files_are_told_apart(self):
        shipped = run("--time", "12:00:00", "--pairs", "10", "--json")
        self.assertEqual(shipped.returncode, 0, shipped.stderr)
        self.assertEqual(json.loads(shipped.stdout)["dataFiles"], "shipped")
        self.assertEqual(shipped.stderr, "")
        with tempfile.TemporaryDirectory() as folder:
            for name in ("ICRU.dat", "Mus_Vumo.dat"):
                with open(os.path.join(DATA, name), encoding="ascii") as f:
                    rows = [line.split() for line in f.read().splitlines()]
                if name == "Mus_Vumo.dat":  # air's weight at 50 keV 0.1 % higher: plausible
                    rows[99][4] = "%.6e" % (float(rows[99][4]) * 1.001)
                with open(os.path.join(folder, name), "w", encoding="ascii") as f:
                    f.write("\n".join(" ".join(r) for r in rows) + "\n")
            modified = run("--time", "12:00:00", "--pairs", "10", "--json", data=folder)
            table = run("--pairs", "2", "--tsv", data=folder).stdout
        self.assertEqual(modified.returncode, 0, modified.stderr)
        self.assertEqual(json.loads(modified.stdout)["dataFiles"], "modified")
        self.assertEqual(len(modified.stderr.splitlines()), 1, modified.stderr)
        self.assertIn('"Mus_Vumo.dat" は配布時のものから変更されています', modified.stderr)
        self.assertNotIn("ICRU.dat", modified.stderr)
        # The table's first line marks results of such files; the shipped ones start with
        # the conditions.
        self.assertEqual(table.splitlines()[0], '※ 変更されたデータファイル "Mus_Vumo.dat" による結果')
        self.assertTrue(run("--pairs", "2", "--tsv").stdout.startswith("Ｘ線管電圧 (kV)\t"))

    def test_effective_energy_below_the_cut_off_is_refused(self):
        result = run("--kv", "15", "--inh", "0.05", "--al", "0", "--pairs", "200", "--json")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        for part in ("15 kV", "アルミニウム 0.05 mm、銅 0 mm", "1.13662 keV", "5 keV"):
            self.assertIn(part, result.stderr)

    def test_a_trace_onto_a_data_file_is_refused_and_leaves_it_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            data = os.path.join(folder, "data")
            os.mkdir(data)
            originals = {}
            for name in ("ICRU.dat", "Mus_Vumo.dat"):
                with open(os.path.join(DATA, name), "rb") as f:
                    originals[name] = f.read()
                with open(os.path.join(data, name), "wb") as f:
                    f.write(originals[name])
            os.symlink(os.path.join(data, "ICRU.dat"), os.path.join(folder, "link"))
            os.link(os.path.join(data, "Mus_Vumo.dat"), os.path.join(folder, "hard-link"))
            for trace in (os.path.join(data, "ICRU.dat"), os.path.join(data, "..", "data", "Mus_Vumo.dat"),
                          os.path.join(folder, "link"), os.path.join(folder, "hard-link")):
                with self.subTest(trace=trace):
                    result = run("--pairs", "2", "--trace", trace, data=data)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertIn("is the data file", result.stderr)
                    for name, original in originals.items():
                        with open(os.path.join(data, name), "rb") as f:
                            self.assertEqual(f.read(), original, name)
            # A data-file failure leaves the trace file unopened.
            trace = os.path.join(folder, "trace.jsonl")
            self.assertEqual(run("--pairs", "2", "--trace", trace, data=folder).returncode, 1)
            self.assertFalse(os.path.exists(trace))

    def test_help_and_version_with_nowhere_to_write_fail(self):
        for option in ("--help", "--version"):
            with open("/dev/full", "w") as full:
                status = subprocess.run([BATCH, option], stdout=full, stderr=subprocess.DEVNULL).returncode
            self.assertEqual(status, 2, option)
            self.assertEqual(subprocess.run([BATCH, option], capture_output=True).returncode, 0, option)

    def test_a_long_value_is_quoted_by_its_first_64_characters(self):
        for option, value in (("--pairs", "9" * 10_000), ("--time", "数" * 10_000)):
            result = run(option, value)
            self.assertEqual(result.returncode, 2)
            self.assertIn('"' + value[:64] + '…"', result.stderr)
            self.assertLess(len(result.stderr), 400)

    def test_pairs_no_run_could_finish_are_refused(self):
        for pairs in ("1e400", "9.3e18"):  # beyond a double, just beyond 2^63
            result = run("--pairs", pairs)
            self.assertEqual(result.returncode, 2, pairs)
            self.assertIn("2^63", result.stderr)
            self.assertEqual(result.stdout, "")
        for pairs in ("-5", "inf"):  # a negative count and a text that is no number run none
            self.assertEqual(run("--pairs", pairs, "--time", "12:00:00").returncode, 0, pairs)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
