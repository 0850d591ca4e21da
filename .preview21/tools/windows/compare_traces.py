#!/usr/bin/env python3
"""Compares two vumo-batch traces: the same operations in the same order, every text,
colour and pen width equal, every coordinate within a tolerance in user units.

    compare_traces.py LINUX_TRACE WINDOWS_TRACE [TOLERANCE]

Exit status 0 when they agree; otherwise the first difference is printed and it is 1."""
import json
import sys


def main():
    linux_path, windows_path = sys.argv[1], sys.argv[2]
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 1e-6
    with open(linux_path, encoding="utf-8") as linux, open(windows_path, encoding="utf-8") as windows:
        linux_lines, windows_lines = linux.read().splitlines(), windows.read().splitlines()
    if len(linux_lines) != len(windows_lines):
        print(f"{len(linux_lines)} operations on Linux, {len(windows_lines)} on Windows")
        return 1
    largest = 0.0
    for number, (a_text, b_text) in enumerate(zip(linux_lines, windows_lines), start=1):
        a, b = json.loads(a_text), json.loads(b_text)
        if list(a) != list(b):
            print(f"line {number}: fields {list(a)} against {list(b)}")
            return 1
        for field, value in a.items():
            other = b[field]
            if isinstance(value, float) or isinstance(other, float):
                difference = abs(value - other)
                largest = max(largest, difference)
                if not difference <= tolerance:
                    print(f"line {number}: {field} {value!r} against {other!r}")
                    return 1
            elif value != other:
                print(f"line {number}: {field} {value!r} against {other!r}")
                return 1
    print(f"{len(linux_lines)} operations agree; largest coordinate difference {largest:.3g}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
