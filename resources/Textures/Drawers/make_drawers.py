#!/usr/bin/env python3
"""Draws the drawer sheet (Drawers.png) of the monster and item drawers: the drawer's panel, an
entry's slot, the six copy tokens that tell figures of one kind apart ("monsterIDRed" to
"monsterIDYellow": a coloured disc in a dark ring), the three item frames ("CommonFrame",
"SpellFrame", "UniqueFrame": hollow, so the card shows through) and a white square. The sprite
rectangles are in Drawers.json, written beside it.

Run from anywhere: python3 resources/Textures/Drawers/make_drawers.py (it writes beside itself)."""

import json
import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from sheetpng import save_png  # noqa: E402

W, H = 304, 48

TOKENS = [("Red", (196, 48, 44)), ("Green", (58, 150, 70)), ("Violet", (128, 74, 170)),
          ("White", (236, 232, 222)), ("Blue", (52, 104, 196)), ("Yellow", (230, 190, 50))]
FRAMES = [("Common", (170, 138, 84)), ("Spell", (110, 80, 170)), ("Unique", (160, 40, 48))]


def cover_rounded(u, v, w, h, radius):
    """Coverage of pixel (u, v) by a w x h rectangle with rounded corners."""
    cx = min(max(u + 0.5, radius), w - radius)
    cy = min(max(v + 0.5, radius), h - radius)
    return max(0.0, min(1.0, 0.5 - (math.hypot(u + 0.5 - cx, v + 0.5 - cy) - radius)))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def panel(w, h, fill, edge, radius, edge_width, alpha=255):
    rows = []
    for v in range(h):
        row = []
        for u in range(w):
            outer = cover_rounded(u, v, w, h, radius)
            inner = cover_rounded(u - edge_width, v - edge_width, w - 2 * edge_width, h - 2 * edge_width,
                                  max(1, radius - edge_width))
            shade = 0.12 * v / h
            colour = mix(edge, mix(fill, (0, 0, 0), shade), inner)
            row.append(colour + (int(round(alpha * outer)),))
        rows.append(row)
    return rows


def frame(size, colour, width):
    """A hollow rounded frame with a lighter inner bevel."""
    rows = []
    light = mix(colour, (255, 255, 255), 0.35)
    for v in range(size):
        row = []
        for u in range(size):
            outer = cover_rounded(u, v, size, size, 8)
            inner = cover_rounded(u - width, v - width, size - 2 * width, size - 2 * width, 4)
            bevel = cover_rounded(u - 2, v - 2, size - 4, size - 4, 6)
            c = mix(colour, light, 1.0 - bevel)
            row.append(c + (int(round(255 * outer * (1.0 - inner))),))
        rows.append(row)
    return rows


def token(size, colour):
    rows = []
    r = size / 2
    for v in range(size):
        row = []
        for u in range(size):
            d = math.hypot(u + 0.5 - r, v + 0.5 - r)
            a = max(0.0, min(1.0, r - d + 0.5))
            inner = max(0.0, min(1.0, r - 3 - d + 0.5))
            glint = max(0.0, 1.0 - math.hypot(u + 0.5 - r * 0.7, v + 0.5 - r * 0.7) / (r * 0.6)) * 0.35
            c = mix((40, 30, 24), mix(colour, (255, 255, 255), glint), inner)
            row.append(c + (int(round(255 * a)),))
        rows.append(row)
    return rows


def main():
    image = [[(0, 0, 0, 0)] * W for _ in range(H)]
    sprites = []

    def place(name, part, x, y, border=None):
        for v, row in enumerate(part):
            image[y + v][x:x + len(row)] = row
        entry = {"name": name, "rect": [x, y, len(part[0]), len(part)]}
        if border:
            entry["border"] = [border] * 4
        sprites.append(entry)

    place("Drawer", panel(48, 48, (52, 40, 34), (150, 118, 70), 10, 3, 235), 0, 0, 14)
    place("Slot", panel(32, 32, (228, 214, 184), (120, 92, 60), 6, 2), 48, 0, 8)
    for i, (name, colour) in enumerate(TOKENS):
        place("monsterID" + name, token(24, colour), 80 + 24 * (i % 3), 24 * (i // 3))
    for i, (name, colour) in enumerate(FRAMES):
        place(name + "Frame", frame(48, colour, 6), 152 + 48 * i, 0)
    place("White", [[(255, 255, 255, 255)] * 4 for _ in range(4)], 48, 36)
    save_png(HERE / "Drawers.png", image)
    sheet = {"type": "SpriteSheet", "texture": "Textures/Drawers/Drawers", "sprites": sprites}
    (HERE / "Drawers.json").write_text(json.dumps(sheet, indent=1) + "\n")


if __name__ == "__main__":
    main()
