#!/usr/bin/env python3
"""The failed tests of a CTest JUnit file, split by whether their output shows the known
race with wineserver's start ("recvmsg: Connection reset by peer"): those are printed one
a line on stdout, to be run once more; any other failure is named on stderr and makes the
status 1.

  wine_start_races.py JUNIT_FILE
"""
import sys
import xml.etree.ElementTree as ElementTree

SIGNATURE = "recvmsg: Connection reset by peer"


def main(path):
    races, others = [], []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.get("status") != "fail":
            continue
        output = "".join(part.text or "" for part in case.iter("system-out"))
        (races if SIGNATURE in output else others).append(case.get("name"))
    for name in races:
        print(name)
    for name in others:
        print(f"failed under Wine: {name}", file=sys.stderr)
    return 1 if others else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
