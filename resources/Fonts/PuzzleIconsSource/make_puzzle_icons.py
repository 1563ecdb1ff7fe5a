#!/usr/bin/env fontforge -script
"""Builds the puzzle icon font (PuzzleIcons.ttf, beside this folder) from the ability icons drawn
as SVG files here: Strength to Will on U+F200 to U+F205. Run: fontforge -lang=py -script make_puzzle_icons.py"""
import os

import fontforge

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = ["Strength", "Agility", "Observation", "Lore", "Influence", "Will"]

font = fontforge.font()
font.encoding = "UnicodeFull"
font.fontname = "VorPuzzleIcons"
font.familyname = "Vor Puzzle Icons"
font.fullname = "Vor Puzzle Icons"
font.copyright = "Drawn for vor; free to use with it."
font.em = 1000
font.ascent = 800
font.descent = 200
for i, name in enumerate(ICONS):
    glyph = font.createChar(0xF200 + i, name)
    glyph.importOutlines(os.path.join(HERE, name + ".svg"))
    glyph.transform((1, 0, 0, 1, 0, -150))  # the icon sits on the text's middle
    glyph.width = 1000
    glyph.removeOverlap()
    glyph.correctDirection()
# A space, so labels that mix text and icons measure a gap.
font.createChar(0x20, "space").width = 500
font.generate(os.path.join(os.path.dirname(HERE), "PuzzleIcons.ttf"))
