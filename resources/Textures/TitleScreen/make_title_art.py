#!/usr/bin/env python3
"""Makes the title scene's art: the dusk orchard behind the title, the gate the camera passes,
the fog, the ember particle, the three loading-screen pictures and the title logos (English and
French, into the sample content's logo bundles). Standard library only; every picture is drawn
here from shapes and a small pixel font, so all of it is our own.

Run from anywhere: python3 resources/Textures/TitleScreen/make_title_art.py"""

import math
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(HERE.parent))
from make_pictures import mix, png  # noqa: E402


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def hills(x, width, height, seed, base, amp):
    """The height (from the top) of a ridge line at column x."""
    u = x / width
    return height * (base + amp * (0.5 * math.sin(u * 7.1 + seed) + 0.3 * math.sin(u * 17.3 + seed * 2) + 0.2 * math.sin(u * 31.7 + seed * 3)))


def tree_mask(x, y, cx, top, size):
    """A round crown on a trunk, as the orchard's apple trees."""
    crown = (x - cx) ** 2 + (y - (top + size)) ** 2 < size * size
    trunk = abs(x - cx) < size * 0.18 and top + size < y < top + size * 2.6
    return crown or trunk


def title_background(path, width, height):
    rng = random.Random(7)
    trees = [(rng.uniform(0, width), rng.uniform(0.55, 0.62) * height, rng.uniform(10, 18)) for _ in range(22)]
    sky_top, sky_low, moon = (18, 20, 40), (120, 70, 60), (240, 226, 190)
    far, near = (46, 40, 58), (22, 20, 28)

    def pixel(x, y):
        c = mix(sky_top, sky_low, smooth(y / (height * 0.7)))
        d = math.hypot(x - width * 0.72, y - height * 0.22)
        if d < height * 0.07:
            c = moon
        elif d < height * 0.16:
            c = mix(c, moon, 0.25 * (1 - (d - height * 0.07) / (height * 0.09)))
        if y > hills(x, width, height, 1.0, 0.55, 0.06):
            c = far
        for cx, top, size in trees:
            if tree_mask(x, y, cx, top, size):
                c = mix(far, near, 0.6)
        if y > hills(x, width, height, 4.0, 0.74, 0.05):
            c = near
        return (*c, 255)

    png(path, width, height, pixel)


def gate(path, width, height):
    """Two stone posts and an iron arch, dark against the orchard."""
    iron = (12, 12, 16, 255)

    def pixel(x, y):
        u, v = x / width, y / height
        post = (u < 0.12 or u > 0.88) and v > 0.25
        arch_r = math.hypot(u - 0.5, (v - 0.55) * 1.3)
        arch = 0.40 < arch_r < 0.43 and v < 0.55
        bars = v > 0.45 and (int(u * 24) % 3 == 0) and 0.12 < u < 0.88 and v < 0.98
        rail = 0.12 < u < 0.88 and (abs(v - 0.62) < 0.012 or abs(v - 0.9) < 0.012)
        return iron if (post or arch or bars or rail) else (0, 0, 0, 0)

    png(path, width, height, pixel)


def fog(path, width, height):
    """A soft band of mist that repeats left to right, thickest at the bottom."""

    def pixel(x, y):
        u, v = x / width * 2 * math.pi, y / height
        n = 0.5 + 0.25 * math.sin(u + 3 * v) + 0.15 * math.sin(3 * u + 1.7) + 0.1 * math.sin(5 * u + 7 * v)
        a = smooth(v) * n * 170
        return (200, 200, 215, int(max(0, min(255, a))))

    png(path, width, height, pixel)


def ember(path, size):
    def pixel(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        return (255, 220, 150, int(255 * max(0.0, 1 - d) ** 2))

    png(path, size, size, pixel)


def loading_picture(path, width, height, seed):
    """Three scenes of the orchard at night: rows of trees, the press house, the well."""
    rng = random.Random(seed)
    sky = [(30, 24, 44), (20, 34, 40), (44, 26, 26)][seed - 1]
    ground = mix(sky, (8, 8, 10), 0.6)
    trees = [(rng.uniform(0, width), rng.uniform(0.45, 0.7) * height, rng.uniform(14, 30)) for _ in range(14)]

    def pixel(x, y):
        c = mix(sky, (90, 80, 100), smooth(y / height) * 0.5)
        if seed == 2 and width * 0.35 < x < width * 0.65 and height * 0.4 < y:
            c = (30, 24, 22) if y > height * 0.48 - abs(x - width / 2) * 0.3 else c
            if abs(x - width * 0.5) < 8 and height * 0.6 < y < height * 0.7:
                c = (230, 180, 90)  # a lit window in the press house
        if seed == 3 and math.hypot(x - width * 0.5, (y - height * 0.75) * 2) < width * 0.09:
            c = (40, 40, 46)
        for cx, top, size in trees:
            if tree_mask(x, y, cx, top, size):
                c = mix(c, (6, 6, 8), 0.8)
        if y > hills(x, width, height, seed * 2.0, 0.8, 0.04):
            c = ground
        return (*c, 255)

    png(path, width, height, pixel)


# A 5 x 7 pixel font for the logo's letters.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    " ": ["00000"] * 7,
}


def text_mask(text, scale):
    """Rows of booleans: the text in the pixel font, each font pixel `scale` wide."""
    cols = []
    for ch in text:
        glyph = FONT[ch]
        for gx in range(5):
            cols.append([glyph[gy][gx] == "1" for gy in range(7)])
        cols.append([False] * 7)
    width, height = len(cols) * scale, 7 * scale
    return width, height, lambda x, y: cols[x // scale][y // scale]


def logo(path, subtitle):
    width, height = 512, 160
    tw, th, title = text_mask("VORROWMERE", 5)
    sw, sh, sub = text_mask(subtitle, 3)
    tx, ty = (width - tw) // 2, 22
    sx, sy = (width - sw) // 2, 22 + th + 24
    gold, dark = (224, 200, 144), (60, 40, 20)

    def pixel(x, y):
        if tx <= x < tx + tw and ty <= y < ty + th and title(x - tx, y - ty):
            return (*mix(gold, (255, 240, 200), (y - ty) / th), 255)
        # A one-pixel shadow under the title.
        if tx <= x - 2 < tx + tw and ty <= y - 2 < ty + th and title(x - 2 - tx, y - 2 - ty):
            return (*dark, 200)
        if sx <= x < sx + sw and sy <= y < sy + sh and sub(x - sx, y - sy):
            return (200, 190, 170, 255)
        if abs(y - (sy - 12)) < 1 and abs(x - width / 2) < tw * 0.4:
            return (*gold, 160)
        return (0, 0, 0, 0)

    png(path, width, height, pixel)


if __name__ == "__main__":
    title_background(HERE / "TitleBackground.png", 640, 360)
    gate(HERE / "Gate.png", 256, 256)
    fog(HERE / "Fog.png", 256, 64)
    ember(HERE / "Ember.png", 16)
    for n in (1, 2, 3):
        loading_picture(HERE.parent / "LoadingScreen" / f"LoadingScreen0{n}.png", 480, 270, n)
    logos = ROOT / "content" / "textures" / "logoquv20"
    logo(logos / "en" / "Logo_QUV20_EN.png", "COMPANION")
    logo(logos / "fr" / "Logo_QUV20_FR.png", "COMPAGNON")
