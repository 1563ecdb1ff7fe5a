#!/usr/bin/env python3
"""Makes the sample map's board pictures: two tile faces (orchard grass with tree rows, barn
planks), the node token and the highlight ring, as small PNG files of our own.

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


def token(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    if d > 30:
        return (0, 0, 0, 0)
    return (200, 170, 110, 255) if d < 26 else (70, 50, 30, 255)


def ring(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    return (255, 255, 255, 255) if 24 < d < 31 else (0, 0, 0, 0)


def main():
    for name, pixel in (("Tile_Orchard", orchard), ("Tile_Barn", barn), ("Node", token), ("Highlight", ring)):
        png(HERE / (name + ".png"), 64, 64, pixel)


if __name__ == "__main__":
    main()
