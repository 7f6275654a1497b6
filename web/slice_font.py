#!/usr/bin/python3
"""Cuts the figure's font into slices by ranges of characters, each a font
of its own with the whole font's hinting and metrics (so that a glyph is
drawn as the whole font draws it), about Target bytes of outlines each. The
page fetches a slice when a name needs one of its characters.

Usage: slice_font.py FONT FOLDER -- writes FOLDER/ipagp-NN.ttf, their ranges
as FOLDER/slices.json ([[first, last], ...], code points, slice NN the NNth)
and FOLDER/figure-font.css, the same slices as one font for the browser's
print, each fetched only for the characters printed."""
import io
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

Target = 64 * 1024

font_file, folder = sys.argv[1:3]
source = open(font_file, "rb").read()
whole = TTFont(io.BytesIO(source))
characters = whole.getBestCmap()
order = {name: index for index, name in enumerate(whole.getGlyphOrder())}
loca = whole["loca"]

ranges, outlines = [], Target
for character in sorted(characters):
    glyph = order[characters[character]]
    if outlines >= Target:
        ranges.append([character, character])
        outlines = 0
    ranges[-1][1] = character
    outlines += loca[glyph + 1] - loca[glyph]

os.makedirs(folder, exist_ok=True)
options = subset.Options()
options.notdef_outline = True
options.name_IDs = ["*"]       # the licence's names with the glyphs
options.name_languages = ["*"]
faces = []
for number, (first, last) in enumerate(ranges):
    font = TTFont(io.BytesIO(source))
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[c for c in characters if first <= c <= last])
    cutter.subset(font)
    name = "ipagp-%02d.ttf" % number
    font.save(os.path.join(folder, name))
    faces.append('@font-face { font-family: "Quartaplot figure"; src: local("IPAPGothic"), local("IPA Pゴシック"), '
                 'url("%s"); unicode-range: U+%04X-%04X; }\n' % (name, first, last))
with open(os.path.join(folder, "slices.json"), "w") as table:
    json.dump(ranges, table)
with open(os.path.join(folder, "figure-font.css"), "w", encoding="utf-8") as css:
    css.write("/* The figure's font for the print: the page's slices of IPA P Gothic, each fetched only for the\n"
              "   characters printed, where the device has no IPA P Gothic of its own. */\n")
    css.writelines(faces)
