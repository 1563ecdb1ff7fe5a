#!/usr/bin/env python3
"""Makes the pictures of the title scene's collection, promotion and credits screens: a small
sprite sheet (panels, buttons, page pips, a plain white cell to tint) and the promoted products'
small and large pictures. Drawn here from simple shapes with the sample pictures' helpers.

Run from anywhere: python3 resources/Textures/FrontEnd/make_frontend_art.py (writes beside itself
and into ../Promotion)."""

import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from make_pictures import mix, picture, png  # noqa: E402

# Sprite cells: name -> (x, y, size, border).
CELLS = {
    "White": (0, 0, 8, 0),
    "Paper": (8, 0, 32, 10),
    "Button": (40, 0, 24, 7),
    "Stroke": (64, 0, 24, 7),
    "Pip": (88, 0, 12, 0),
    "PipHighlight": (100, 0, 12, 0),
    "Shade": (112, 0, 8, 0),
}
PAPER = (226, 212, 180)
INK = (60, 44, 30)


def cell_pixel(name, u, v, size):
    """The colour of the cell `name` at (u, v), both in 0..size-1."""
    edge = min(u, v, size - 1 - u, size - 1 - v)
    if name == "White":
        return (255, 255, 255, 255)
    if name == "Shade":
        return (0, 0, 0, 170)
    if name == "Paper":
        if edge < 2:
            return (*INK, 255)
        return (*mix(PAPER, (200, 180, 140), (u + v) / (2 * size)), 255)
    if name == "Button":
        if edge < 1:
            return (*mix(INK, (0, 0, 0), 0.4), 255)
        return (*mix((110, 80, 50), (70, 50, 32), v / size), 255)
    if name == "Stroke":
        return (255, 255, 255, 255) if edge < 3 else (0, 0, 0, 0)
    if name in ("Pip", "PipHighlight"):
        c = (size - 1) / 2
        inside = (u - c) ** 2 + (v - c) ** 2 <= (size / 2 - 1) ** 2
        colour = (240, 220, 160) if name == "PipHighlight" else (120, 110, 100)
        return (*colour, 255) if inside else (0, 0, 0, 0)
    return (0, 0, 0, 0)


def sheet():
    width, height = 128, 32

    def pixel(x, y):
        for name, (cx, cy, size, _) in CELLS.items():
            if cx <= x < cx + size and cy <= y < cy + size:
                return cell_pixel(name, x - cx, y - cy, size)
        return (0, 0, 0, 0)

    png(HERE / "Sheet.png", width, height, pixel)
    sprites = [{"name": n, "rect": [x, y, s, s], **({"border": [b, b, b, b]} if b else {})}
               for n, (x, y, s, b) in CELLS.items()]
    text = json.dumps({"type": "SpriteSheet", "texture": "Textures/FrontEnd/Sheet", "sprites": sprites}, indent=2)
    (HERE / "Sheet.json").write_text(text + "\n")


# The promoted products: name -> (colour, emblem). Names are our own.
PROMOTED = {
    "LanternRoadApp": ((190, 140, 50), "circle"),
    "TidewardApp": ((50, 100, 140), "moon"),
    "EmberKeepApp": ((160, 70, 40), "diamond"),
    "StarfallApp": ((70, 60, 130), "star"),
    "IroncrownGame": ((110, 110, 120), "diamond"),
    "MistmoorGame": ((90, 120, 110), "moon"),
    "SilverReachGame": ((150, 150, 160), "star"),
    "DeepwoodGame": ((50, 90, 50), "tree"),
}


def promoted():
    out = HERE.parent / "Promotion"
    for name, (colour, kind) in PROMOTED.items():
        picture(out / f"{name}_Small.png", 96, 64, colour, kind)
        picture(out / f"{name}_Large.png", 320, 200, colour, kind)


if __name__ == "__main__":
    sheet()
    promoted()
