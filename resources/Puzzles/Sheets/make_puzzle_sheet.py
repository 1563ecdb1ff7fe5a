#!/usr/bin/env python3
"""Draws the puzzles' sprite sheet (Puzzles.png) and writes its sprite table (Puzzles.json): the
code puzzle's symbols in three skins (runes, pips, elements), its slot and result markers, the lock
puzzle's cells and blocks in two skins (nine-sliced, so one sprite serves every length) and the
panels and buttons of the views. Standard library only; run it again after changing a colour."""
import json
import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
W, H = 512, 256
S = 48  # symbol size


def new(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def rounded(w, h, radius, rgba, edge=None):
    """A rounded rectangle, antialiased; `edge` draws a two-pixel darker rim."""
    px = new(w, h)
    for y in range(h):
        for x in range(w):
            cx = min(max(x + 0.5, radius), w - radius)
            cy = min(max(y + 0.5, radius), h - radius)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius
            cover = max(0.0, min(1.0, 0.5 - d))
            c = rgba
            if edge and (d > -2.5 or x < 2 or y < 2 or x >= w - 2 or y >= h - 2):
                c = edge
            px[y][x] = (c[0], c[1], c[2], int(round(c[3] * cover)))
    return px


def over(img, x, y, rgba):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = rgba


def disc(img, cx, cy, r, rgba, ring=0.0):
    for y in range(len(img)):
        for x in range(len(img[0])):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            inside = d <= r and (ring == 0.0 or d >= r - ring)
            if inside:
                over(img, x, y, rgba)


def line(img, x0, y0, x1, y1, rgba, width=3):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dy in range(-(width // 2), width // 2 + 1):
            for dx in range(-(width // 2), width // 2 + 1):
                over(img, int(x + dx), int(y + dy), rgba)


# Rune strokes per symbol, in a 0..1 box.
RUNES = [
    [((0.5, 0.15), (0.5, 0.85))],
    [((0.5, 0.15), (0.5, 0.85)), ((0.5, 0.3), (0.8, 0.5))],
    [((0.3, 0.15), (0.3, 0.85)), ((0.3, 0.2), (0.75, 0.5)), ((0.75, 0.5), (0.3, 0.8))],
    [((0.2, 0.2), (0.8, 0.8)), ((0.8, 0.2), (0.2, 0.8))],
    [((0.5, 0.15), (0.2, 0.85)), ((0.5, 0.15), (0.8, 0.85)), ((0.3, 0.6), (0.7, 0.6))],
    [((0.25, 0.2), (0.75, 0.2)), ((0.5, 0.2), (0.5, 0.85)), ((0.25, 0.85), (0.75, 0.85))],
]
PIPS = [[(0.5, 0.5)], [(0.3, 0.3), (0.7, 0.7)], [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)],
        [(0.3, 0.3), (0.7, 0.3), (0.3, 0.7), (0.7, 0.7)],
        [(0.28, 0.28), (0.72, 0.28), (0.5, 0.5), (0.28, 0.72), (0.72, 0.72)],
        [(0.3, 0.22), (0.7, 0.22), (0.3, 0.5), (0.7, 0.5), (0.3, 0.78), (0.7, 0.78)]]
ELEMENTS = [(214, 72, 52), (64, 140, 214), (92, 168, 76), (228, 196, 64), (150, 96, 196), (232, 232, 236)]


def mix_rgb(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))


def write_png(path, image):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(image[0]), len(image), 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def symbol(kind, i):
    if kind == "RunicBlock":
        img = rounded(S, S, 8, (72, 76, 86, 255), (46, 48, 56, 255))
        for (a, b) in RUNES[i]:
            line(img, a[0] * S, a[1] * S, b[0] * S, b[1] * S, (150, 214, 232, 255))
    elif kind == "numberblock":
        img = rounded(S, S, 8, (236, 226, 200, 255), (170, 150, 110, 255))
        for (u, v) in PIPS[i]:
            disc(img, u * S, v * S, 4.5, (60, 44, 30, 255))
    else:
        img = rounded(S, S, 8, (40, 40, 48, 255), (24, 24, 30, 255))
        disc(img, S / 2, S / 2, 14, ELEMENTS[i] + (255,))
    return img


def main():
    image = new(W, H)
    sprites = []

    def put(name, part, x, y, border=None):
        for yy, row in enumerate(part):
            for xx, p in enumerate(row):
                image[y + yy][x + xx] = p
        entry = {"name": name, "rect": [x, y, len(part[0]), len(part)]}
        if border:
            entry["border"] = border
        sprites.append(entry)

    for row, kind in enumerate(["RunicBlock", "numberblock", "Element_"]):
        for i in range(6):
            put(f"{kind}{i + 1}", symbol(kind, i), i * S, row * S)
    # Result markers: a filled gold dot for the right place, a white ring for the right symbol.
    dot = new(20, 20)
    disc(dot, 10, 10, 8, (232, 180, 64, 255))
    put("correctSocket", dot, 300, 0)
    ring = new(20, 20)
    disc(ring, 10, 10, 8, (236, 236, 240, 255), ring=3.0)
    put("correctSymbol", ring, 324, 0)
    put("Socket", rounded(S, S, 8, (24, 26, 32, 200), (120, 110, 90, 255)), 300, 24)
    # Nine-sliced pieces (24 x 24, border 9) for the lock's cells and blocks and the views' panels.
    slices = [
        ("Cell", (52, 44, 36, 255), (38, 32, 26, 255)),
        ("Piece_Wooden_2", (176, 124, 72, 255), (120, 80, 44, 255)),
        ("Piece_Wooden_3", (156, 108, 60, 255), (110, 72, 38, 255)),
        ("Piece_Wooden_Key", (214, 64, 48, 255), (140, 36, 28, 255)),
        ("Piece_Mechanical_2", (140, 150, 164, 255), (84, 92, 104, 255)),
        ("Piece_Mechanical_3", (116, 126, 140, 255), (70, 76, 88, 255)),
        ("Piece_Mechanical_Key", (220, 176, 60, 255), (150, 112, 30, 255)),
        ("Panel", (34, 30, 28, 240), (120, 100, 70, 255)),
        ("Button", (120, 84, 48, 255), (200, 160, 100, 255)),
        ("Goal", (20, 18, 16, 255), (214, 64, 48, 255)),
    ]
    for k, (name, fill, edge) in enumerate(slices):
        put(name, rounded(24, 24, 6, fill, edge), (k % 10) * 28, 160 + (k // 10) * 28, [9, 9, 9, 9])
    white = [[(255, 255, 255, 255)] * 4 for _ in range(4)]
    put("White", white, 300, 80)

    write_png(HERE / "Puzzles.png", image)
    # The lock's board backgrounds, one per skin: wood grain, or brushed metal with rivets.
    for name, base, dark in (("WoodenBoard", (120, 84, 50), (96, 64, 36)), ("MechanicalBoard", (88, 94, 104), (64, 70, 78))):
        board = new(64, 64)
        for y in range(64):
            for x in range(64):
                grain = 0.5 + 0.5 * math.sin(y * 0.9 + math.sin(x * 0.15) * 2.0)
                board[y][x] = mix_rgb(base, dark, grain * 0.6) + (255,)
        if name == "MechanicalBoard":
            for (cx, cy) in ((6, 6), (57, 6), (6, 57), (57, 57)):
                disc(board, cx, cy, 3, (160, 168, 180, 255))
        write_png(HERE / (name + ".png"), board)
    table = {"type": "SpriteSheet", "texture": "Puzzles/Sheets/Puzzles", "sprites": sprites}
    (HERE / "Puzzles.json").write_text(json.dumps(table, indent=1) + "\n")


if __name__ == "__main__":
    main()
