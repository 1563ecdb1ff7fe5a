#!/usr/bin/env python3
"""Makes the pictures of the new-game wizard: the mirror that frames a scenario's art (a dark
plaque with an oval window and a gilt rim), its cracked twin (the same frame with cracks across
the glass, drawn over the dimmed art), and a small sprite sheet: the item cards' title frames
("CommonTitle", "SpellTitle", "UniqueTitle"), the card, the lock, a difficulty mark, the party
slot's ring and the wizard's panels. Drawn from simple shapes with the sample pictures' helpers.

Run from anywhere: python3 resources/Textures/Setup/make_setup_art.py (it writes beside itself)."""

import json
import math
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from make_pictures import mix, png  # noqa: E402

MIRROR_W, MIRROR_H = 320, 200
WOOD = (46, 34, 28)
GILT = (206, 170, 96)
GILT_DARK = (120, 92, 44)


def oval_distance(x, y):
    """How far (x, y) lies from the mirror's oval window: <1 inside, 1 on the edge."""
    u = (x + 0.5 - MIRROR_W / 2) / (MIRROR_W / 2 - 18)
    v = (y + 0.5 - MIRROR_H / 2) / (MIRROR_H / 2 - 16)
    return math.hypot(u, v)


def frame_pixel(x, y):
    d = oval_distance(x, y)
    if d < 0.985:
        return (0, 0, 0, 0)  # the glass: the art shows through
    if d < 1.06:
        # The gilt rim, lit from above.
        shine = 0.5 + 0.5 * math.cos((d - 0.985) / 0.075 * math.pi)
        light = 1.0 - y / MIRROR_H * 0.5
        return (*mix(GILT_DARK, GILT, shine * light), 255)
    edge = min(x, y, MIRROR_W - 1 - x, MIRROR_H - 1 - y)
    if edge < 3:
        return (*GILT_DARK, 255)
    grain = 0.12 * math.sin(y * 0.35 + math.sin(x * 0.05) * 3)
    return (*mix(WOOD, (70, 52, 40), 0.5 + grain), 255)


def crack_lines(seed=7, count=9):
    """Segments of cracks running out from a point of impact, as (x0, y0, x1, y1)."""
    rng = random.Random(seed)
    cx, cy = MIRROR_W * 0.58, MIRROR_H * 0.42
    segments = []
    for i in range(count):
        angle = i / count * 2 * math.pi + rng.uniform(-0.25, 0.25)
        x, y = cx, cy
        for _ in range(6):
            step = rng.uniform(14, 30)
            angle += rng.uniform(-0.35, 0.35)
            nx, ny = x + math.cos(angle) * step, y + math.sin(angle) * step
            segments.append((x, y, nx, ny))
            x, y = nx, ny
    # A ring of short cracks round the point of impact.
    for i in range(14):
        a0, a1 = i / 14 * 2 * math.pi, (i + 1) / 14 * 2 * math.pi
        r = 22 + rng.uniform(-3, 3)
        segments.append((cx + math.cos(a0) * r, cy + math.sin(a0) * r, cx + math.cos(a1) * r, cy + math.sin(a1) * r))
    return segments


def distance_to_segment(px, py, seg):
    x0, y0, x1, y1 = seg
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def cracked_pixel_factory():
    segments = crack_lines()

    def pixel(x, y):
        framed = frame_pixel(x, y)
        if framed[3]:
            return framed
        d = min(distance_to_segment(x + 0.5, y + 0.5, s) for s in segments)
        if d < 1.6:
            return (236, 236, 244, int(230 * (1 - d / 1.6) + 25))
        return (20, 24, 36, 70)  # a cold veil over the glass
    return pixel


# Sprite cells: name -> (x, y, width, height, border).
CELLS = {
    "CommonTitle": (0, 0, 48, 24, 8),
    "SpellTitle": (48, 0, 48, 24, 8),
    "UniqueTitle": (96, 0, 48, 24, 8),
    "Card": (144, 0, 32, 32, 8),
    "Lock": (176, 0, 32, 32, 0),
    "Difficulty": (208, 0, 16, 16, 0),
    "PartySlot": (224, 0, 32, 32, 0),
    "Panel": (0, 32, 32, 32, 10),
    "White": (32, 32, 8, 8, 0),
}
TITLE_COLOURS = {"CommonTitle": (92, 74, 52), "SpellTitle": (52, 70, 120), "UniqueTitle": (118, 54, 48)}


def cell_pixel(name, u, v, w, h):
    edge = min(u, v, w - 1 - u, h - 1 - v)
    if name == "White":
        return (255, 255, 255, 255)
    if name in TITLE_COLOURS:
        if edge < 2:
            return (*GILT, 255)
        return (*mix(TITLE_COLOURS[name], (0, 0, 0), v / h * 0.5), 255)
    if name == "Card":
        if edge < 2:
            return (*GILT_DARK, 255)
        return (*mix((232, 220, 192), (204, 186, 150), (u + v) / (w + h)), 255)
    if name == "Panel":
        if edge < 2:
            return (*GILT_DARK, 255)
        return (*mix((36, 30, 34), (24, 20, 26), v / h), 235)
    if name == "Lock":
        # A padlock: a shackle over a body with a keyhole.
        cx = w / 2
        shackle = abs(math.hypot(u + 0.5 - cx, v + 0.5 - 13) - 7.5) < 2.2 and v < 13
        body = 6 <= u < w - 6 and 13 <= v < h - 3
        keyhole = math.hypot(u + 0.5 - cx, v + 0.5 - 20) < 2.4 or (abs(u + 0.5 - cx) < 1 and 20 <= v < 25)
        if body and not keyhole:
            return (*mix(GILT, GILT_DARK, (v - 13) / 16), 255)
        if shackle:
            return (200, 200, 210, 255)
        return (0, 0, 0, 0)
    if name == "Difficulty":
        # A small skull-like mark: a round head over a narrow jaw.
        head = math.hypot(u + 0.5 - 8, v + 0.5 - 7) < 6
        jaw = 5 <= u < 11 and 10 <= v < 15
        eye = math.hypot(u + 0.5 - 5.8, v + 0.5 - 7.5) < 1.6 or math.hypot(u + 0.5 - 10.2, v + 0.5 - 7.5) < 1.6
        return (230, 222, 200, 255) if (head or jaw) and not eye else (0, 0, 0, 0)
    if name == "PartySlot":
        d = math.hypot(u + 0.5 - w / 2, v + 0.5 - h / 2)
        if abs(d - 14) < 1.6:
            return (*GILT, 255)
        return (20, 18, 22, 160) if d < 14 else (0, 0, 0, 0)
    return (0, 0, 0, 0)


def sheet():
    width, height = 256, 64

    def pixel(x, y):
        for name, (cx, cy, w, h, _) in CELLS.items():
            if cx <= x < cx + w and cy <= y < cy + h:
                return cell_pixel(name, x - cx, y - cy, w, h)
        return (0, 0, 0, 0)

    png(HERE / "Sheet.png", width, height, pixel)
    sprites = [{"name": n, "rect": [x, y, w, h], **({"border": [b, b, b, b]} if b else {})}
               for n, (x, y, w, h, b) in CELLS.items()]
    text = json.dumps({"type": "SpriteSheet", "texture": "Textures/Setup/Sheet", "sprites": sprites}, indent=2)
    (HERE / "Sheet.json").write_text(text + "\n")


if __name__ == "__main__":
    png(HERE / "MirrorFrame.png", MIRROR_W, MIRROR_H, frame_pixel)
    png(HERE / "MirrorCracked.png", MIRROR_W, MIRROR_H, cracked_pixel_factory())
    sheet()
