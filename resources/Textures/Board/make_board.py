#!/usr/bin/env python3
"""Makes the sample map's board pictures: the tile faces (orchard grass with tree rows, barn
planks, the press house's flagstones, the farmhouse's floorboards, the cellar's dark stone with
barrel rings), the node token and the person token (a figure on the token), as small PNG files
of our own.

Run from anywhere: python3 resources/Textures/Board/make_board.py (it writes beside itself)."""

import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from make_pictures import mix, png  # noqa: E402


def orchard(x, y):
    base = mix((58, 92, 48), (74, 110, 56), ((x * 7 + y * 13) % 11) / 10)
    tree = (x % 16 - 8) ** 2 + (y % 16 - 8) ** 2 < 14
    edge = x in (0, 63) or y in (0, 63)
    return (40, 30, 20, 255) if edge else ((36, 64, 30, 255) if tree else base + (255,))


def barn(x, y):
    plank = (y // 8) % 2
    base = (120, 52, 40) if plank else (104, 44, 34)
    seam = y % 8 == 0 or x in (0, 63) or y == 63
    return (48, 24, 18, 255) if seam else base + (255,)


def flagstones(x, y):
    row = y // 16
    joint = y % 16 == 0 or (x + (8 if row % 2 else 0)) % 16 == 0 or x in (0, 63) or y == 63
    shade = ((x // 16) * 5 + row * 3) % 4
    return (60, 58, 54, 255) if joint else (128 + shade * 8, 124 + shade * 7, 112 + shade * 5, 255)


def floorboards(x, y):
    board = (x // 10) % 3
    base = ((150, 118, 78), (138, 108, 70), (160, 126, 84))[board]
    seam = x % 10 == 0 or (y + board * 21) % 64 == 0 or y in (0, 63) or x == 63
    return (70, 50, 32, 255) if seam else base + (255,)


def cellar(x, y):
    edge = x in (0, 63) or y in (0, 63)
    barrel = min(math.hypot(x - cx, y - cy) for cx, cy in ((18, 18), (46, 22), (30, 46)))
    if edge:
        return (20, 18, 16, 255)
    if 10 < barrel < 12.5:
        return (60, 40, 24, 255)
    if barrel <= 10:
        return (96, 64, 36, 255) if (x + y) % 5 else (84, 56, 30, 255)
    return (44 + (x * 3 + y * 5) % 9, 42 + (x * 5 + y * 3) % 7, 40, 255)


def person(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    if d > 30:
        return (0, 0, 0, 0)
    if d >= 26:
        return (70, 50, 30, 255)
    head = math.hypot(x - 31.5, y - 22) < 7
    body = y > 30 and abs(x - 31.5) < (y - 26) * 0.55 and y < 52
    return (60, 70, 90, 255) if head or body else (200, 170, 110, 255)


def token(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    if d > 30:
        return (0, 0, 0, 0)
    return (200, 170, 110, 255) if d < 26 else (70, 50, 30, 255)


def main():
    pictures = (("Tile_Orchard", orchard), ("Tile_Barn", barn), ("Tile_PressHouse", flagstones),
                ("Tile_Farmhouse", floorboards), ("Tile_Cellar", cellar), ("Node", token),
                ("Node_Person", person))
    for name, pixel in pictures:
        png(HERE / (name + ".png"), 64, 64, pixel)


if __name__ == "__main__":
    main()
