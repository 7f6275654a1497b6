#!/usr/bin/env python3
"""Checks quartaplot-cli's numbers against an oracle in exact fractions,
built from the method help's formulas, on random data sets as spreadsheets
and classes write them: n = 4 to 255, 0 to 6 decimals, 15 to 17 significant
digits, magnitudes 1e-30 to 1e23, many equal values. For every method and
column: the mean (the double nearest the exact mean, and its label), every
quartile, whisker end and outlier; every "a = b" of the worked example in
both languages, and what it says the figure writes; the values it lists as
written; and the numbers the figure (SVG) writes.

    tests/exact_oracle.py QUARTAPLOT_CLI [DATA_SETS]
"""
import json
import math
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

CLI = sys.argv[1]
SETS = int(sys.argv[2]) if len(sys.argv) > 2 else 120


def first_rank(n, method):
    """m1 of n values, by the method help."""
    m2 = Fraction(n + 1, 2)
    if method == 1:
        return Fraction(n + 3, 4)
    if method == 2:
        return Fraction(n, 4)
    if method == 3:  # (n+2)/4, to the nearest whole number unless 4 divides n
        m1 = Fraction(n + 2, 4)
        return m1 if n % 4 == 0 else Fraction(round(m1))
    if method == 4:
        return (1 + m2) / 2
    if method == 5:
        return Fraction(1 + math.floor(m2), 2)
    return Fraction(1 + math.ceil(m2) - 1, 2)  # 6: the largest whole number below m2


def at_rank(ordered, m, method):
    low, high = ordered[math.floor(m) - 1], ordered[math.ceil(m) - 1]
    if method == 1:  # interpolates
        return low + (m - math.floor(m)) * (high - low)
    return (low + high) / 2  # the mean of the two next to it


def quartiles(ordered, method):
    n = len(ordered)
    m1 = first_rank(n, method)
    return [at_rank(ordered, m, method) for m in (m1, Fraction(n + 1, 2), n + 1 - m1)]


def rounded(x):
    """Two decimals, half away from zero (四捨五入), as the figure writes x."""
    hundredths = abs(x) * 100
    whole = math.floor(hundredths) + (1 if hundredths - math.floor(hundredths) >= Fraction(1, 2) else 0)
    return "%s%d.%02d" % ("-" if x < 0 else "", whole // 100, whole % 100)


def numeral(random_, kind):
    """One value as a spreadsheet or a class writes it."""
    if kind == "class":
        return "%.*f" % (random_.randint(0, 6), random_.gauss(60, 20))
    digits = random_.randint(15, 17)
    if kind == "spreadsheet":
        return "%.*g" % (digits, random_.uniform(-1, 1) * 10 ** random_.randint(-3, 6))
    return "%.*g" % (digits, random_.uniform(0.1, 1) * 10 ** random_.randint(-30, 23))  # magnitudes


def data_set(random_):
    rows = random_.randint(4, 255) if random_.random() < 0.5 else random_.randint(4, 40)
    columns = []
    for _ in range(random_.randint(1, 4)):
        kind = random_.choice(["class", "spreadsheet", "magnitudes"])
        pool = [numeral(random_, kind) for _ in range(random_.choice([4, 6, 10, rows]))]  # ties
        columns.append([random_.choice(pool) for _ in range(rows)])
    return columns


def run(*arguments):
    return subprocess.run([CLI, *arguments], check=True, capture_output=True, text=True).stdout


def check_summary(columns, path, failures):
    report = json.loads(run("summary", "--method=all", "--json", path))
    for method in range(1, 7):
        for col, written in enumerate(columns):
            got = report["methods"][str(method)]["columns"][col]
            ordered = sorted(Fraction(v) for v in written)
            where = "method %d column %d" % (method, col + 1)
            if got["mean"] != float(sum(ordered) / len(ordered)):
                failures.append("%s: mean %r" % (where, got["mean"]))
            if len(set(ordered)) < 4:
                continue
            q1, median, q3 = quartiles(ordered, method)
            for key, exact in (("q1", q1), ("median", median), ("q3", q3)):
                if got[key] != float(exact):
                    failures.append("%s: %s %r, exact %s" % (where, key, got[key], exact))
            iqr = q3 - q1
            low, high = q1 - Fraction(3, 2) * iqr, q3 + Fraction(3, 2) * iqr
            inside = [v for v in ordered if low <= v <= high]
            expected = {
                "low_whisker": float(inside[0]),
                "high_whisker": float(inside[-1]),
                "low_outliers": [float(v) for v in sorted(set(v for v in ordered if v < low))],
                "high_outliers": [float(v) for v in sorted(set(v for v in ordered if v > high))],
            }
            for key, value in expected.items():
                if got[key] != value:
                    failures.append("%s: %s %r, expected %r" % (where, key, got[key], value))


ARITHMETIC = re.compile(r"^[-+0-9.×/() ]*[0-9][-+0-9.×/() ]*$")
IN_THE_FIGURE = re.compile(r"^(.*?)(?:（図では (\S+)）| \((\S+) in the figure\))$")


def value_of(expression):
    python = re.sub(r"\d+(?:\.\d+)?", lambda m: "Fraction('%s')" % m.group(), expression.replace("×", "*"))
    return eval(python, {"Fraction": Fraction})  # only digits, points, operators and brackets


def check_explanation(columns, path, language, failures):
    boxed = [c for c in columns if len(set(Fraction(v) for v in c)) >= 4]
    if not boxed:
        return 0
    text = run("explain", "--method=all", "--lang=" + language, path)
    examples = re.split(r"\n(?=  (?:計算の手順|Worked example))", text)
    if len(examples) != 6 * len(boxed):
        failures.append("%s: %d worked examples for %d columns with a box" % (language, len(examples), len(boxed)))
        return 0
    checked = 0
    for example in examples:
        col = int(re.search(r"(?:計算の手順　|column )(\d)", example).group(1))
        ordered = sorted(Fraction(v) for v in columns[col - 1])
        mean = re.search(r"(?:平均|mean) (\S+)", example).group(1)
        if mean != rounded(sum(ordered) / len(ordered)):
            failures.append("%s column %d: mean %s" % (language, col, mean))
        for line in example.splitlines():
            for part in re.split(r"\s*→\s*|　→ ", line):
                sides = [s.strip() for s in part.split(" = ")]
                last = IN_THE_FIGURE.match(sides[-1])
                if last:
                    sides[-1] = last.group(1)
                    if (last.group(2) or last.group(3)) != rounded(value_of(sides[-1])):
                        failures.append("%s: %s" % (language, line))
                values = [value_of(s) for s in sides if ARITHMETIC.match(s) and s.count("(") == s.count(")")]
                checked += len(values) > 1
                if any(v != values[0] for v in values[1:]):
                    failures.append("%s: false as printed: %s" % (language, line))
        listed = re.findall(r"[( ]x_(\d+) *= *(-?[0-9.]+)", example.split("\n\n")[-1])
        if [Fraction(v) for _, v in listed] != ordered:
            failures.append("%s column %d: the ordered values are not the values as written" % (language, col))
    if checked == 0:
        failures.append(language + ": no line checked")
    return checked


def check_figure(columns, path, failures):
    if all(len(set(Fraction(v) for v in c)) < 4 for c in columns):
        return
    svg = run("render", "--method=6", "--format=svg", "-o", "-", path)
    shown = set(re.findall(r">(-?[0-9]+\.[0-9]{2})<", svg))
    expected = set()
    for written in columns:
        ordered = sorted(Fraction(v) for v in written)
        if len(set(ordered)) < 4:
            continue
        q1, median, q3 = quartiles(ordered, 6)
        iqr = q3 - q1
        inside = [v for v in ordered if q1 - Fraction(3, 2) * iqr <= v <= q3 + Fraction(3, 2) * iqr]
        for x in (sum(ordered) / len(ordered), ordered[0], inside[0], q1, median, q3, inside[-1], ordered[-1]):
            expected.add(rounded(x))
    if shown != expected:
        failures.append("the figure writes %s, expected %s" % (sorted(shown ^ expected), sorted(expected)))


def main():
    random_ = random.Random(31)
    failures = []
    lines = 0
    with tempfile.TemporaryDirectory() as scratch:
        for number in range(SETS):
            columns = data_set(random_)
            path = str(Path(scratch) / ("set%d.csv" % number))
            with open(path, "w") as data:
                for row in zip(*columns):
                    data.write(",".join(row) + "\n")
            before = len(failures)
            check_summary(columns, path, failures)
            for language in ("ja", "en"):
                lines += check_explanation(columns, path, language, failures)
            check_figure(columns, path, failures)
            if len(failures) > before:
                failures.insert(before, "data set %d (%s):" % (number, path))
                print("\n".join(failures[before:]), file=sys.stderr)
                print(Path(path).read_text()[:2000], file=sys.stderr)
    print("%d data sets, %d lines of worked examples checked, %d failures" % (SETS, lines, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
