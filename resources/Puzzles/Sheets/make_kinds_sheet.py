#!/usr/bin/env python3
"""Draws the sprite sheet of the slide, rotate, pipe and tower puzzles (Kinds.png) with its sprite
table (Kinds.json), and their textures: the dial faces of the rotate puzzle in two skins and the
tower's default block. The pipe and wire segments are drawn at orientation 0 (a straight piece
runs north-south, a T is open north, east and south, an L north and east); the views turn them.
Standard library only, sharing the drawing helpers of make_puzzle_sheet.py."""
import json
import math

from make_puzzle_sheet import HERE, disc, line, mix_rgb, new, rounded, write_png

W, H = 512, 512
T = 96  # pipe tile size

# Open sides at orientation 0, as (dx, dy) towards north, east, south, west (y down).
SIDES = {"Cross_Piece": "NESW", "Straight_Piece": "NS", "TShape_Piece": "NES", "LShape_Piece": "NE"}
DIRS = {"N": (0, -1), "E": (1, 0), "S": (0, 1), "W": (-1, 0)}
SKINS = {
    # skin: tile fill, tile rim, segment colour, segment rim, width
    "Wires": ((30, 36, 34, 255), (70, 84, 78, 255), (214, 150, 70, 255), (120, 72, 30, 255), 8),
    "Pipes": ((58, 52, 46, 255), (96, 86, 74, 255), (150, 156, 162, 255), (86, 90, 96, 255), 22),
}

# Rotate symbols: strokes in a 0..1 box (a moon, a star, an eye, a hand, a key, a tree).
GLYPHS = [
    [((0.3, 0.2), (0.7, 0.5)), ((0.7, 0.5), (0.3, 0.8))],
    [((0.5, 0.15), (0.5, 0.85)), ((0.2, 0.35), (0.8, 0.65)), ((0.8, 0.35), (0.2, 0.65))],
    [((0.2, 0.5), (0.5, 0.3)), ((0.5, 0.3), (0.8, 0.5)), ((0.8, 0.5), (0.5, 0.7)), ((0.5, 0.7), (0.2, 0.5))],
    [((0.3, 0.85), (0.3, 0.3)), ((0.45, 0.85), (0.45, 0.2)), ((0.6, 0.85), (0.6, 0.25)), ((0.75, 0.85), (0.75, 0.4))],
    [((0.5, 0.15), (0.5, 0.85)), ((0.5, 0.7), (0.72, 0.7)), ((0.5, 0.82), (0.66, 0.82))],
    [((0.5, 0.85), (0.5, 0.35)), ((0.5, 0.35), (0.25, 0.55)), ((0.5, 0.35), (0.75, 0.55)), ((0.5, 0.15), (0.5, 0.35))],
]
ROTATE = {"Stone": ((200, 190, 170, 255), (90, 80, 66, 255)), "Metal": ((236, 200, 120, 255), (70, 60, 40, 255))}


def pipe_tile(skin, kind):
    fill, rim, seg, seg_rim, width = SKINS[skin]
    img = rounded(T, T, 10, fill, rim)
    c = T / 2
    for side in SIDES[kind]:
        dx, dy = DIRS[side]
        line(img, c, c, c + dx * (T / 2 - 1), c + dy * (T / 2 - 1), seg_rim, width + 4)
    for side in SIDES[kind]:
        dx, dy = DIRS[side]
        line(img, c, c, c + dx * (T / 2 - 1), c + dy * (T / 2 - 1), seg, width)
    disc(img, c, c, width * 0.75 + 2, seg)
    return img


def symbol(skin, glyph, w, h):
    ink, shade = ROTATE[skin]
    img = new(w, h)
    if glyph == "Center":
        disc(img, w / 2, h / 2, min(w, h) * 0.36, shade, ring=4.0)
        disc(img, w / 2, h / 2, 5, ink)
        return img
    if glyph < 0:
        disc(img, w / 2, h / 2, 6, shade)
        return img
    for (a, b) in GLYPHS[glyph]:
        line(img, a[0] * w, 0.1 * h + a[1] * h * 0.8, b[0] * w, 0.1 * h + b[1] * h * 0.8, ink, 4)
    return img


def dial_face(base, dark, rim):
    size = 256
    img = new(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            if d > c:
                continue
            a = math.atan2(y + 0.5 - c, x + 0.5 - c)
            grain = 0.5 + 0.5 * math.sin(d * 0.35 + math.sin(a * 5.0) * 1.5)
            col = mix_rgb(base, dark, grain * 0.5)
            if d > c - 4:
                col = rim
            img[y][x] = col + (255,)
    # Sector lines every 60 degrees, between the symbols.
    for k in range(6):
        a = math.radians(k * 60)
        line(img, c, c, c + math.cos(a) * (c - 3), c + math.sin(a) * (c - 3), rim + (255,), 2)
    return img


def main():
    image = new(W, H)
    sprites = []
    cursor = [0, 0, 0]  # x, y, row height

    def put(name, part, border=None):
        w, h = len(part[0]), len(part)
        if cursor[0] + w > W:
            cursor[0], cursor[1], cursor[2] = 0, cursor[1] + cursor[2] + 2, 0
        x, y = cursor[0], cursor[1]
        for yy, row in enumerate(part):
            image[y + yy][x:x + w] = row
        entry = {"name": name, "rect": [x, y, w, h]}
        if border:
            entry["border"] = border
        sprites.append(entry)
        cursor[0] += w + 2
        cursor[2] = max(cursor[2], h)

    for skin in SKINS:
        for kind in SIDES:
            put(f"{skin}_{kind}", pipe_tile(skin, kind))
    for skin in ROTATE:
        for glyph in range(6):
            put(f"Rotate_{skin}_{glyph}", symbol(skin, glyph, 38, 72))
        put(f"Rotate_{skin}_-1", symbol(skin, -1, 52, 98))
        put(f"Rotate_{skin}_Center", symbol(skin, "Center", 52, 98))
    # The edge markers: an arrow into the board and one out of it.
    arrow = new(40, 40)
    line(arrow, 4, 20, 34, 20, (236, 196, 96, 255), 6)
    line(arrow, 22, 8, 34, 20, (236, 196, 96, 255), 6)
    line(arrow, 22, 32, 34, 20, (236, 196, 96, 255), 6)
    put("PipeArrow", arrow)
    # The swap and drop highlights (nine-sliced frames) and the completion glow.
    put("SwapHighlight", rounded(24, 24, 6, (255, 255, 255, 0), (255, 214, 110, 255)), [9, 9, 9, 9])
    put("ZoneHighlight", rounded(24, 24, 6, (255, 214, 110, 60), (255, 214, 110, 255)), [9, 9, 9, 9])
    glow = new(64, 64)
    for y in range(64):
        for x in range(64):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
            if d < 1:
                glow[y][x] = (255, 200, 120, int(255 * (1 - d) ** 2))
    put("Glow", glow)
    put("Peg", rounded(16, 24, 5, (120, 96, 70, 255), (80, 62, 44, 255)), [6, 6, 6, 6])
    write_png(HERE / "Kinds.png", image)
    (HERE / "Kinds.json").write_text(json.dumps({"type": "SpriteSheet", "texture": "Puzzles/Sheets/Kinds",
                                                 "sprites": sprites}, indent=1) + "\n")

    write_png(HERE / "RotateStoneDial.png", dial_face((150, 140, 124), (110, 100, 86), (70, 62, 52)))
    write_png(HERE / "RotateMetalDial.png", dial_face((120, 110, 84), (84, 76, 58), (200, 170, 90)))
    # The tower's default block: a stained plank with a dark rim.
    block = new(128, 32)
    for y in range(32):
        for x in range(128):
            grain = 0.5 + 0.5 * math.sin(y * 1.3 + math.sin(x * 0.08) * 2.5)
            col = mix_rgb((168, 118, 70), (124, 84, 46), grain * 0.6)
            if x < 2 or y < 2 or x >= 126 or y >= 30:
                col = (70, 46, 26)
            block[y][x] = col + (255,)
    write_png(HERE / "TowerBlock.png", block)


if __name__ == "__main__":
    main()
