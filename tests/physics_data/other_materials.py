#!/usr/bin/python3
"""A slab of another soft tissue, written by tools/make_physics_data.py --material, is a
teacher's deliberate choice: vumo-batch uses it, says so, and marks its results.

    other_materials.py MAKE_PHYSICS_DATA VUMO_BATCH SHIPPED_DATA_DIR

Returns 77 (skipped) when xraylib cannot be imported."""

import json
import subprocess
import sys
import tempfile
import pathlib

SKIP = 77


def main():
    generator, batch, shipped = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        for material in ("water", "muscle"):
            folder = pathlib.Path(scratch) / material
            folder.mkdir()
            made = subprocess.run(["/usr/bin/python3", generator, "--material", material,
                                   "--data-dir", shipped, "--out-dir", str(folder)],
                                  capture_output=True, text=True)
            if "xraylib cannot be imported" in made.stderr:
                return SKIP
            assert made.returncode == 0, made.stderr
            run = subprocess.run([batch, "--data", str(folder), "--pairs", "20",
                                  "--time", "12:00:00", "--json"],
                                 capture_output=True, text=True)
            assert run.returncode == 0, (material, run.stderr)
            assert "\"ICRU.dat\" と \"Mus_Vumo.dat\" は配布時のものから変更されています" in run.stderr, \
                (material, run.stderr)
            assert json.loads(run.stdout)["dataFiles"] == "modified", material
    print("water and muscle used, with the notice")
    return 0


if __name__ == "__main__":
    sys.exit(main())
