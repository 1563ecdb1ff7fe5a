#!/usr/bin/env python3
"""Draws the neutral avatar (DefaultAvatar.png): a light head and shoulders on a grey disc, shown
when a user's own picture cannot be had. Run it again after changing a colour."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Textures"))
from sheetpng import save_png  # noqa: E402

SIZE = 64
GROUND = (128, 128, 132, 255)
FIGURE = (226, 226, 230, 255)


def pixel(x, y):
    cx, cy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    if cx * cx + cy * cy > (SIZE / 2) ** 2:
        return (0, 0, 0, 0)
    head = cx * cx + (cy + 8) ** 2 < 13 ** 2
    shoulders = cy > 10 and cx * cx < (cy - 4) * (cy - 4) * 1.2
    return FIGURE if head or shoulders else GROUND


save_png(Path(__file__).resolve().parent / "DefaultAvatar.png",
         [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)])
