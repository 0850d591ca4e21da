"""The histories at a fixed clock against recorded fingerprints of the runs: the trace byte
for byte, the TSV's first three blocks byte for byte, and every recorded JSON key with its
value and its place. Every machine must give the same bits.

    unchanged_histories.py BATCH DATA            compare (the test)
    unchanged_histories.py BATCH DATA --record   write the fingerprints anew
    unchanged_histories.py BATCH DATA --few      the runs of up to 1000 pairs only (under the
                                                 sanitizers, where a pair costs 20 times more)
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FINGERPRINTS = os.path.join(HERE, "unchanged_histories.json")

# The conditions of the batch tests and of the Windows comparison, and a thin and a thick slab.
CONDITIONS = [
    ["--time", "12:00:00", "--pairs", "1000"],
    ["--time", "12:00:00", "--pairs", "200", "--cu", "0.1"],
    ["--time", "12:00:00", "--pairs", "3"],
    ["--time", "07:30:00", "--pairs", "2 pairs"],
    ["--time", "12:00:00", "--pairs", "5000", "--kv", "40"],
    ["--time", "12:00:00", "--pairs", "5000", "--kv", "150", "--cu", "0.5"],
    ["--time", "12:00:00", "--pairs", "5000", "--thickness", "35"],
    ["--time", "12:00:00", "--pairs", "5000", "--thickness", "2"],
    ["--time", "23:59:59", "--pairs", "3000", "--thickness", "0.3", "--kv", "60"],
]


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def run(batch, data, options):
    result = subprocess.run([batch, "--data", data, *options], capture_output=True, check=True)
    return result.stdout


def fingerprint(batch, data, options, old_json_keys=None):
    """The fingerprint of one run. With old_json_keys (key paths of the recorded run), only
    those keys of the JSON are taken, in the order the run writes them."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "trace.jsonl")
        run(batch, data, [*options, "--trace", path])
        with open(path, "rb") as trace:
            trace_bytes = trace.read()
    tsv = run(batch, data, [*options, "--tsv"]).decode("utf-8")
    blocks = tsv.split("\n\n")
    old_tsv = "\n\n".join(blocks[:3])
    if len(blocks) > 3:
        old_tsv += "\n"
    out = json.loads(run(batch, data, [*options, "--json"]))
    if old_json_keys is not None:
        out = {key: ({k: v for k, v in out[key].items() if k in old_json_keys[key]}
                     if isinstance(out[key], dict) else out[key])
               for key in out if key in old_json_keys}
    keys = {key: (list(value) if isinstance(value, dict) else None) for key, value in out.items()}
    return {
        "options": options,
        "trace": sha256(trace_bytes),
        "traceBytes": len(trace_bytes),
        "tsv": sha256(old_tsv.encode("utf-8")),
        "json": sha256(json.dumps(out, ensure_ascii=False).encode("utf-8")),
        "jsonKeys": keys,
    }


def pairs_of(options):
    """The pairs a run's options ask for, as the count box reads them ("2 pairs" is 2)."""
    text = options[options.index("--pairs") + 1]
    return int(text.split()[0])


def main():
    batch, data = sys.argv[1], sys.argv[2]
    if sys.argv[3:] == ["--record"]:
        prints = [fingerprint(batch, data, options) for options in CONDITIONS]
        with open(FINGERPRINTS, "w", encoding="utf-8") as f:
            json.dump(prints, f, indent=1, ensure_ascii=False)
            f.write("\n")
        return 0
    with open(FINGERPRINTS, encoding="utf-8") as f:
        recorded = json.load(f)
    if sys.argv[3:] == ["--few"]:
        recorded = [old for old in recorded if pairs_of(old["options"]) <= 1000]
    failures = 0
    for old in recorded:
        new = fingerprint(batch, data, old["options"], old["jsonKeys"])
        for field in ("trace", "traceBytes", "tsv", "json", "jsonKeys"):
            if new[field] != old[field]:
                print(f"{' '.join(old['options'])}: the {field} differs", file=sys.stderr)
                failures += 1
    print(f"{len(recorded)} runs compared, {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
