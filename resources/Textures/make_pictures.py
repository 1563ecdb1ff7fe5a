#!/usr/bin/env python3
"""Makes the sample content's pictures (portraits, monsters, items, products, scenario art) as
small PNG files, with nothing but Python's standard library. Each picture is a framed panel in
the record's colour with a simple emblem, so the pictures are our own and tell records apart.

Run from anywhere: python3 resources/Textures/make_pictures.py (it writes beside itself)."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def png(path, width, height, pixel):
    """Writes an RGBA PNG whose colour at (x, y) is pixel(x, y)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def emblem_inside(kind, u, v):
    """Whether the point (u, v) in [-1, 1]^2 lies inside the emblem."""
    if kind == "circle":
        return u * u + v * v < 0.45
    if kind == "diamond":
        return abs(u) + abs(v) < 0.7
    if kind == "moon":
        return u * u + v * v < 0.5 and (u - 0.3) ** 2 + (v + 0.1) ** 2 > 0.35
    if kind == "tree":  # a round crown on a trunk
        return (u * u + (v + 0.25) ** 2 < 0.3) or (abs(u) < 0.1 and -0.1 < v < 0.75)
    if kind == "bust":  # head and shoulders, for portraits
        return (u * u + (v + 0.3) ** 2 < 0.12) or ((u * u) / 0.5 + (v - 0.7) ** 2 / 0.25 < 1 and v > 0.25)
    if kind == "star":
        angle = math.atan2(v, u)
        radius = 0.35 + 0.25 * math.cos(5 * angle)
        return u * u + v * v < radius * radius
    return False


def picture(path, width, height, colour, kind, oval=False):
    dark = mix(colour, (10, 10, 14), 0.65)
    light = mix(colour, (250, 240, 220), 0.55)

    def pixel(x, y):
        u = (2 * x + 1) / width - 1
        v = (2 * y + 1) / height - 1
        if oval and u * u + v * v > 1:
            return (0, 0, 0, 0)
        edge = max(abs(u), abs(v))
        if not oval and edge > 0.92:
            return (*dark, 255)
        shade = mix(colour, dark, (v + 1) / 2 * 0.5)
        if emblem_inside(kind, u, v):
            return (*light, 255)
        return (*shade, 255)

    png(path, width, height, pixel)


INVESTIGATORS = {
    "Investigator_MaraVell": (150, 60, 70),
    "Investigator_OtisBramble": (70, 110, 60),
    "Investigator_JuneHollis": (60, 90, 150),
    "Investigator_EzraKnott": (130, 100, 50),
}
MONSTERS = {
    "Monster_Scarecrow": ((160, 120, 40), "bust"),
    "Monster_RootHusk": ((90, 70, 40), "tree"),
    "Monster_CiderWraith": ((90, 140, 130), "moon"),
    "Monster_Blightcrow": ((60, 50, 70), "diamond"),
}
ITEMS = {
    "Item_Lantern": ((200, 150, 40), "circle"),
    "Item_PruningHook": ((120, 120, 130), "moon"),
    "Item_CiderFlask": ((180, 110, 40), "circle"),
    "Item_Shotgun": ((90, 80, 70), "diamond"),
    "Item_WardOfAsh": ((110, 60, 140), "star"),
    "Item_HarvestRite": ((70, 130, 70), "star"),
    "Item_OrchardLedger": ((120, 60, 40), "diamond"),
    "Item_BrassKey": ((190, 160, 60), "circle"),
}


def main():
    for name, colour in INVESTIGATORS.items():
        picture(HERE / "Investigators/OvalPortraits" / f"Oval_{name}.png", 96, 128, colour, "bust", oval=True)
        picture(HERE / "Investigators/CirclePortraits" / f"Circle_{name}.png", 64, 64, colour, "bust", oval=True)
    for name, (colour, kind) in MONSTERS.items():
        picture(HERE / "Monsters" / f"{name}.png", 96, 96, colour, kind)
    for name, (colour, kind) in ITEMS.items():
        picture(HERE / "Items" / f"{name}.png", 64, 64, colour, kind)
    picture(HERE / "CollectionManager/Product_BoardGame/QUV20.png", 128, 96, (70, 90, 60), "tree")
    picture(HERE / "CollectionManager/Product_Figures/QUV21_main.png", 128, 96, (60, 50, 70), "moon")
    picture(HERE / "Scenarios/Scenario_Greyhallow.png", 256, 144, (80, 100, 70), "tree")


if __name__ == "__main__":
    main()
