#!/usr/bin/python3
"""Share links and their QR codes as quartaplot-cli link makes them (the
page makes the same): the length of a class's link (40 values of two digits
in each of 3 columns, in RUNS data sets drawn at random, behind a school's
address of 37 characters), its code's version, and how much of that code a
projector's glare may wash out (a white disc over its centre, and over a
corner beside the finder patterns) before zbarimg reads it no more; then
the largest data the columns hold (4 x 255 values of 17 digits) and the
built-in data set: their links' lengths and codes. Usage: bench/share-link.py
CLI [RUNS] (quartaplot-cli, 20), with zbarimg (zbar-tools) and rsvg-convert
(librsvg2-bin) on PATH."""
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

CLI = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 20
BASE = "https://school.example.jp/quartaplot/"
BUILTIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "builtin-samples.txt")
folder = tempfile.mkdtemp()


def link(data, *options):
    """The link of data (bytes) and the SVG of its code, or None where no
    code holds it."""
    svg = os.path.join(folder, "code.svg")
    if os.path.exists(svg):
        os.remove(svg)
    made = subprocess.run([CLI, "link", "--base=" + BASE, "--qr=" + svg, *options, "-"], input=data,
                          capture_output=True)
    if not made.stdout:
        sys.exit(made.stderr.decode())
    if not os.path.exists(svg):
        return made.stdout.decode().strip(), None
    with open(svg) as code:
        return made.stdout.decode().strip(), code.read()


def version(svg):
    side = int(re.search(r'viewBox="0 0 (\d+)', svg).group(1))
    return (side - 8 - 17) // 4


def reads(svg, expected):
    """Whether zbarimg reads expected from the SVG."""
    png = os.path.join(folder, "code.png")
    subprocess.run(["rsvg-convert", "-w", "800", "-o", png], input=svg.encode(), check=True)
    read = subprocess.run(["zbarimg", "-q", "--raw", png], capture_output=True)
    return read.stdout.decode().strip() == expected


def glare(svg, expected, where):
    """The largest share of the code's area (without its quiet zone) that a
    white disc at where (centre or corner) covers, in steps of 1 %, with the
    code still read."""
    side = int(re.search(r'viewBox="0 0 (\d+)', svg).group(1))
    modules = side - 8
    best = 0
    for percent in range(1, 60):
        radius = (percent / 100 * modules * modules / 3.14159) ** 0.5
        # The corner without a finder pattern, its disc's edge at the code's.
        x = y = side / 2 if where == "centre" else 4 + modules - radius
        covered = svg.replace("</svg>", '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#fff"/>\n</svg>' % (x, y, radius))
        if not reads(covered, expected):
            break
        best = percent
    return best


random.seed(1)
lengths, versions, centre, corner = [], [], [], []
for run in range(RUNS):
    rows = "".join(",".join(str(random.randint(10, 99)) for _ in range(3)) + "\n" for _ in range(40))
    made, svg = link(rows.encode())
    lengths.append(len(made))
    versions.append(version(svg))
    centre.append(glare(svg, made, "centre"))
    corner.append(glare(svg, made, "corner"))
print("a class's data (40 x 3 values of two digits), %d data sets, behind %s:" % (RUNS, BASE))
print("  link: %d to %d characters, median %d" % (min(lengths), max(lengths), statistics.median(lengths)))
print("  code: version %d to %d" % (min(versions), max(versions)))
print("  glare read through, of the code's area: at its centre %d %% to %d %% (median %d %%), "
      "at its free corner %d %% to %d %% (median %d %%)"
      % (min(centre), max(centre), statistics.median(centre), min(corner), max(corner), statistics.median(corner)))

rows = "".join(",".join("0.%08d%09d" % (random.randrange(10 ** 8), random.randrange(10 ** 9)) for _ in range(4)) + "\n"
               for _ in range(255))
made, svg = link(rows.encode(), "--comparison")
print("the largest data (4 x 255 values of 17 digits): link %d characters, %s" % (
    len(made), "code of version %d" % version(svg) if svg else "no code"))
with open(BUILTIN, "rb") as builtin:
    made, svg = link(builtin.read())
print("the built-in data set (4 x 58 values): link %d characters, code of version %d, %s" % (
    len(made), version(svg), "read" if reads(svg, made) else "not read"))
