#!/usr/bin/env python3
"""Writes the program's help in Japanese and English and the lessons' worksheets:
docs/help/help_<lang>.html.in with the lessons of docs/help/lessons.json put in place of
@LESSONS@ and the teacher's page in place of @TEACHER@, written to app/qt/help/, and for
every lesson a one-page worksheet and a teacher's copy with the answers in
app/qt/help/worksheets/.

Every figure the lessons quote is computed here from vumo-batch's JSON. A figure that
varies with the random numbers is given as the range a class will see: the mean ± 2
standard deviations of the table's independent runs (vumo-batch --seed 1, 2, ...), so
the ranges are the same on every machine. Every claim the table lists under "holds" is
checked, so the lessons stay true of the program.

  tools/make_help.py --batch build/tools/batch/vumo-batch --data physics-data [--check]

--check writes nothing and fails (status 1) when a written file differs from what the
program gives now, or when a claim does not hold.
"""
import argparse
import concurrent.futures
import html
import json
import math
import os
import pathlib
import re
import statistics
import subprocess
import sys
import types

ROOT = pathlib.Path(__file__).resolve().parent.parent
LESSONS = ROOT / "docs" / "help" / "lessons.json"
LANGUAGES = ("ja", "en")
TEMPLATE = ROOT / "docs" / "help" / "help_{}.html.in"
HELP_FOLDER = ROOT / "app" / "qt" / "help"
WORKSHEETS = HELP_FOLDER / "worksheets"
# The command-line options of vumo-batch that a run of the table may set.
OPTIONS = ("kv", "inh", "al", "cu", "thickness", "pairs")
WORDS = {
    "ja": {"aim": "ねらい", "minutes": "時間のめやす: {} 分", "predict": "予想（実行の前に書きます）",
           "steps": "手順", "table": "記録の表", "questions": "問い", "see": "観察のポイント",
           "ranges": "期待される範囲", "answer": "解答例", "teacher": "教師用",
           "worksheet": "ワークシート", "print": "ワークシートを印刷", "print_teacher": "教師用を印刷",
           "name": "名前・班: ", "lesson": "授業"},
    "en": {"aim": "Aim", "minutes": "Time: about {} minutes", "predict": "Prediction (before the run)",
           "steps": "Steps", "table": "Table to fill in", "questions": "Questions",
           "see": "What the class should see", "ranges": "Expected ranges",
           "answer": "Model answer", "teacher": "Teacher's copy", "worksheet": "Worksheet",
           "print": "Print the worksheet", "print_teacher": "Print the teacher's copy",
           "name": "Name, group: ", "lesson": "Lesson"},
}
# A worksheet's page: small enough type that one lesson fits one A4 sheet.
WORKSHEET_STYLE = ("@page { size: A4; margin: 15mm; } body { font-size: 9.5pt; } "
                   "table.fill td { height: 7mm; min-width: 22mm; } "
                   ".blank { border-bottom: 1px solid #000; height: 12mm; }")


def run_batch(batch, data, conditions, seed):
    arguments = [batch, "--data", str(data), "--json"]
    arguments += ["--seed", str(seed)] if seed else ["--time", "12:00:00"]
    for option in OPTIONS:
        if option in conditions:
            arguments += ["--" + option, str(conditions[option])]
    done = subprocess.run(arguments, capture_output=True, text=True)
    if done.returncode != 0:
        # The batch tool says why it refused the run (a condition, a data file): shown as
        # it is, with the run that asked for it.
        raise SystemExit(f"vumo-batch refused {' '.join(arguments[1:])}:\n{done.stderr.strip()}")
    return json.loads(done.stdout)


def namespace(value):
    """The JSON as attributes, so that a figure reads "left.transmittedPrimary"."""
    if isinstance(value, dict):
        return types.SimpleNamespace(**{key: namespace(item) for key, item in value.items()})
    return value


FUNCTIONS = {"ln": math.log, "sqrt": math.sqrt, "sum": sum, "abs": abs}


def evaluate(expression, names):
    return eval(expression, {"__builtins__": {}}, {**FUNCTIONS, **names})  # noqa: S307


def all_runs(table):
    """Every (conditions, seed) the lessons need, once: a run without pairs draws no random
    number and is run once; every other run once per seed."""
    wanted = {}
    for lesson in table["lessons"]:
        for conditions in lesson["runs"].values():
            run = {"pairs": table["pairs"], **conditions}
            seeds = [0] if run["pairs"] == 0 else range(1, table["independentRuns"] + 1)
            for seed in seeds:
                wanted[(json.dumps(run, sort_keys=True), seed)] = run
    return wanted


def run_all(table, batch, data):
    wanted = all_runs(table)
    workers = min(4, os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        futures = {key: pool.submit(run_batch, batch, data, run, key[1]) for key, run in wanted.items()}
        return {key: namespace(future.result()) for key, future in futures.items()}


def samples(lesson, table, results):
    """Each figure's value in every independent run (one value for a run without pairs)."""
    count = table["independentRuns"]
    values = {}
    for name, figure in lesson["figures"].items():
        if "run" in figure:
            run = {"pairs": table["pairs"], **lesson["runs"][figure["run"]]}
            key = json.dumps(run, sort_keys=True)
            if run["pairs"] == 0:
                values[name] = [evaluate(figure["value"], vars(results[(key, 0)]))]
            else:
                values[name] = [evaluate(figure["value"], vars(results[(key, seed)]))
                                for seed in range(1, count + 1)]
        else:
            # Of other figures, run by run.
            used = [other for other in values if re.search(rf"\b{other}\b", figure["value"])]
            length = max(len(values[other]) for other in used)
            values[name] = [evaluate(figure["value"],
                                     {other: values[other][i % len(values[other])] for other in used})
                            for i in range(length)]
    return values


def number(value, form):
    if form in ("percent", "percent2"):
        return f"{100 * value:.{2 if form == 'percent2' else 1}f}"
    if form == "count":
        return f"{round(value):d}"
    match = re.fullmatch(r"fixed(\d)", form)
    if match:
        return f"{value:.{match[1]}f}"
    raise ValueError(f"unknown format {form}")


def figure_text(values, form):
    """One value as it is, several as the range mean ± 2 sd; counts and percentages never
    below 0."""
    if form == "text":
        return str(values[0])
    unit = " %" if form.startswith("percent") else ""
    if len(values) == 1 or min(values) == max(values):
        return number(values[0], form) + unit
    mean, spread = statistics.fmean(values), 2 * statistics.stdev(values)
    low, high = mean - spread, mean + spread
    if form in ("percent", "percent2", "count"):
        low = max(low, 0.0)
    return f"{number(low, form)}–{number(high, form)}{unit}"


def check_claims(lesson, values):
    """The claims of "holds": a > b, a < b and a = b on the runs' means (= in every run);
    a ~ b, equal within 3 standard errors of the runs' differences; a >> b, larger by more
    than 3 of them."""
    failures = []
    for claim in lesson.get("holds", []):
        left, operator, right = claim.split()
        a = values[left]
        b = values[right] if right in values else [float(right)]
        differences = [x - y for x, y in zip(a, b * len(a) if len(b) == 1 else b)]
        mean = statistics.fmean(differences)
        error = (statistics.stdev(differences) / math.sqrt(len(differences))
                 if len(differences) > 1 else 0.0)
        holds = {">": mean > 0, "<": mean < 0, "=": all(d == 0 for d in differences),
                 "~": abs(mean) <= 3 * error, ">>": mean > 3 * error}[operator]
        if not holds:
            failures.append(f"lesson {lesson['id']}: {claim} fails "
                            f"(mean difference {mean:.6g}, standard error {error:.6g})")
    return failures


def filled(text, texts):
    return html.escape(text, quote=False).format(**texts)


def fill_table(lesson, language):
    table = lesson["table"]
    columns = "".join(f"<th>{html.escape(c)}</th>" for c in table["columns"][language])
    blanks = "<td></td>" * (len(table["columns"][language]) - 1)
    rows = "".join(f"<tr><td>{html.escape(r)}</td>{blanks}</tr>" for r in table["rows"][language])
    return f'<table class="fill" border="1" cellpadding="4"><tr>{columns}</tr>{rows}</table>'


def lesson_body(lesson, language, texts, heading, answers, blanks):
    """The lesson as the class reads it; with answers, the expected ranges and model answers too."""
    words = WORDS[language]
    fill = lambda text: filled(text, texts)  # noqa: E731
    parts = [heading,
             f"<p><b>{words['aim']}</b>: {fill(lesson['aim'][language])} "
             f"({words['minutes'].format(lesson['minutes'])})</p>",
             f"<p><b>{words['predict']}</b>: {fill(lesson['prediction'][language])}</p>"]
    if blanks:
        parts.append('<p class="blank">&nbsp;</p>')
    parts.append(f"<p><b>{words['steps']}</b></p>\n<ol>")
    parts += [f"<li>{fill(step)}</li>" for step in lesson["steps"][language]]
    parts.append(f"</ol>\n<p><b>{words['table']}</b></p>\n{fill_table(lesson, language)}")
    parts.append(f"<p><b>{words['questions']}</b></p>\n<ol>")
    for question in lesson["questions"]:
        item = fill(question["q"][language])
        if answers:
            item += f"<br><i>{words['answer']}</i>: {fill(question['a'][language])}"
        elif blanks:
            item += '<p class="blank">&nbsp;</p>'
        parts.append(f"<li>{item}</li>")
    parts.append("</ol>")
    if answers:
        parts.append(f"<p><b>{words['see']}</b>: {fill(lesson['see'][language])}</p>")
    return "\n".join(parts)


def worksheet_name(lesson, language, teacher):
    return f"{lesson['id']}_{language}{'_teacher' if teacher else ''}.html"


def guide(table, language, figures):
    words = WORDS[language]
    parts = []
    for number_, lesson in enumerate(table["lessons"], start=1):
        title = html.escape(lesson["title"][language])
        heading = f'<h3 id="lesson-{lesson["id"]}">{number_}. {title}</h3>'
        parts.append(lesson_body(lesson, language, figures[lesson["id"]], heading,
                                 answers=False, blanks=False))
        links = [f'<a href="worksheet:{worksheet_name(lesson, language, teacher)}">{words[key]}</a>'
                 for teacher, key in ((False, "print"), (True, "print_teacher"))]
        parts.append(f"<p>{' · '.join(links)} · "
                     f'<a href="#teacher-{lesson["id"]}">{words["answer"]}</a></p>')
    return "\n".join(parts)


def teacher_page(table, language, figures):
    words = WORDS[language]
    parts = []
    for number_, lesson in enumerate(table["lessons"], start=1):
        texts = figures[lesson["id"]]
        parts.append(f'<h3 id="teacher-{lesson["id"]}">{number_}. '
                     f'{html.escape(lesson["title"][language])}</h3>')
        parts.append(f"<p><b>{words['see']}</b>: {filled(lesson['see'][language], texts)}</p><ol>")
        parts += [f"<li>{filled(q['q'][language], texts)}<br><i>{words['answer']}</i>: "
                  f"{filled(q['a'][language], texts)}</li>" for q in lesson["questions"]]
        parts.append("</ol>")
    return "\n".join(parts)


def worksheet(table, lesson, language, texts, teacher):
    words = WORDS[language]
    number_ = table["lessons"].index(lesson) + 1
    title = f"{words['lesson']} {number_}. {html.escape(lesson['title'][language])}"
    if teacher:
        title += f" ({words['teacher']})"
    heading = f"<h2>{title}</h2>\n<p>{words['name']}____________________</p>"
    body = lesson_body(lesson, language, texts, heading, answers=teacher, blanks=not teacher)
    return (f'<html lang="{language}"><head><meta charset="utf-8"><title>Vumo: {title}</title>'
            f"<style>{WORKSHEET_STYLE}</style></head><body>\n{body}\n</body></html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--check", action="store_true")
    arguments = parser.parse_args()
    table = json.loads(LESSONS.read_text(encoding="utf-8"))
    results = run_all(table, arguments.batch, arguments.data)
    figures, failures = {}, []  # the texts of each lesson's figures: ranges, and means
    for lesson in table["lessons"]:
        values = samples(lesson, table, results)
        failures += check_claims(lesson, values)
        texts = {}
        for name, figure in lesson["figures"].items():
            texts[name] = figure_text(values[name], figure["format"])
            if figure["format"] != "text":
                # The mean, for a model answer that quotes one figure.
                texts[name + "_mean"] = figure_text([statistics.fmean(values[name])], figure["format"])
        figures[lesson["id"]] = texts
    outputs = {}
    for language in LANGUAGES:
        template = pathlib.Path(str(TEMPLATE).format(language)).read_text(encoding="utf-8")
        outputs[HELP_FOLDER / f"help_{language}.html"] = (
            template.replace("@LESSONS@", guide(table, language, figures))
                    .replace("@TEACHER@", teacher_page(table, language, figures)))
        for lesson in table["lessons"]:
            for teacher in (False, True):
                outputs[WORKSHEETS / worksheet_name(lesson, language, teacher)] = worksheet(
                    table, lesson, language, figures[lesson["id"]], teacher)
    for output, text in outputs.items():
        unfilled = re.search(r"\{\w+\}", text)
        if unfilled:
            failures.append(f"{output.name}: a figure without a value: {unfilled[0]}")
        if arguments.check:
            if not output.exists() or output.read_text(encoding="utf-8") != text:
                failures.append(f"{output.relative_to(ROOT)} is not what the program gives now; "
                                "run tools/make_help.py")
        else:
            output.parent.mkdir(parents=True, exist_ok=True)
            output.write_text(text, encoding="utf-8")
    if arguments.check:
        stale = set(WORKSHEETS.glob("*.html")) - set(outputs)
        failures += [f"{path.relative_to(ROOT)} belongs to no lesson" for path in sorted(stale)]
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
