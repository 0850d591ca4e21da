#!/usr/bin/env python3
"""Writes the program's help in Japanese and English: docs/help/help_<lang>.html.in with the
teacher's guide from docs/help/lessons.json put in place of @LESSONS@. Every figure the
guide quotes is computed here from vumo-batch's JSON at the table's fixed clock, and every
claim the table lists under "holds" is checked, so the guide stays true of the program.

  tools/make_help.py --batch build/tools/batch/vumo-batch --data physics-data [--check]

--check writes nothing and fails (status 1) when a written help file differs from what the
program gives now, or when a claim does not hold.
"""
import argparse
import html
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LESSONS = ROOT / "docs" / "help" / "lessons.json"
LANGUAGES = ("ja", "en")
TEMPLATE = ROOT / "docs" / "help" / "help_{}.html.in"
OUTPUT = ROOT / "app" / "qt" / "help" / "help_{}.html"
# The command-line options of vumo-batch that a run of the table may set.
OPTIONS = ("kv", "inh", "al", "cu", "thickness", "pairs")
HEADINGS = {"ja": ("手順", "見えること"), "en": ("Steps", "What the class should see")}


def run_batch(batch, data, time, conditions):
    arguments = [batch, "--data", str(data), "--time", time, "--json"]
    for option in OPTIONS:
        if option in conditions:
            arguments += ["--" + option, str(conditions[option])]
    return json.loads(subprocess.run(arguments, check=True, capture_output=True, text=True).stdout)


def lookup(result, path):
    value = result
    for key in path.split("."):
        value = value[key]
    return value


def evaluate(result, expression):
    """A path into the JSON ("left.incident", "hvlMm") or a quotient of two."""
    parts = [part.strip() for part in expression.split("/")]
    if len(parts) == 1:
        return lookup(result, parts[0])
    numerator, denominator = (lookup(result, part) for part in parts)
    return numerator / denominator


def formatted(value, form):
    if form == "percent":
        return f"{100 * value:.1f} %"
    if form == "fixed2":
        return f"{value:.2f}"
    if form == "count":
        return f"{value:d}"
    if form == "text":
        return str(value)
    raise ValueError(f"unknown format {form}")


def numeric(value):
    return float(value)


def lesson_figures(lesson, batch, data, table):
    results = {}
    for name, conditions in lesson["runs"].items():
        run = {"pairs": table["pairs"], **conditions}
        results[name] = run_batch(batch, data, table["time"], run)
    values, texts = {}, {}
    for name, figure in lesson["figures"].items():
        values[name] = evaluate(results[figure["run"]], figure["value"])
        texts[name] = formatted(values[name], figure["format"])
    failures = []
    for claim in lesson.get("holds", []):
        left, operator, right = claim.split()
        a, b = numeric(values[left]), numeric(values[right])
        if not {">": a > b, "<": a < b, "=": a == b}[operator]:
            failures.append(f"lesson {lesson['id']}: {claim} fails ({a} {operator} {b})")
    return texts, failures


def guide(table, language, figures):
    steps_heading, see_heading = HEADINGS[language]
    parts = []
    for number, lesson in enumerate(table["lessons"], start=1):
        texts = figures[lesson["id"]]
        fill = lambda text: html.escape(text, quote=False).format(**texts)  # noqa: E731
        parts.append(f'<h3 id="lesson-{lesson["id"]}">{number}. '
                     f'{html.escape(lesson["title"][language])}</h3>')
        parts.append(f"<p><b>{steps_heading}</b></p>\n<ol>")
        parts += [f"<li>{fill(step)}</li>" for step in lesson["steps"][language]]
        parts.append(f"</ol>\n<p><b>{see_heading}</b>: {fill(lesson['see'][language])}</p>")
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--check", action="store_true")
    arguments = parser.parse_args()
    table = json.loads(LESSONS.read_text(encoding="utf-8"))
    figures, failures = {}, []
    for lesson in table["lessons"]:
        figures[lesson["id"]], failed = lesson_figures(lesson, arguments.batch, arguments.data, table)
        failures += failed
    for language in LANGUAGES:
        template = pathlib.Path(str(TEMPLATE).format(language)).read_text(encoding="utf-8")
        text = template.replace("@LESSONS@", guide(table, language, figures))
        unfilled = re.search(r"\{\w+\}", text)
        if unfilled:
            failures.append(f"{language}: a figure without a value: {unfilled[0]}")
        output = pathlib.Path(str(OUTPUT).format(language))
        if arguments.check:
            if not output.exists() or output.read_text(encoding="utf-8") != text:
                failures.append(f"{output.relative_to(ROOT)} is not what the program gives now; "
                                "run tools/make_help.py")
        else:
            output.parent.mkdir(parents=True, exist_ok=True)
            output.write_text(text, encoding="utf-8")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
