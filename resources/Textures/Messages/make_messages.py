#!/usr/bin/env python3
"""Draws the message sheet (Messages.png) of the message pop-up and the message-log page: the
parchment box and its text backdrop, the brass porthole ring, dark and pressed buttons, a round
token, an arrow and a white square. The sprite rectangles are in Messages.json.

Run from anywhere: python3 resources/Textures/Messages/make_messages.py (it writes beside itself)."""

import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from make_pictures import mix, png  # noqa: E402

W, H = 256, 128

# name: (x, y, w, h)
BOX = (0, 0, 64, 64)
TEXT_BG = (64, 0, 32, 32)
BUTTON = (96, 0, 32, 32)
BUTTON_PRESSED = (128, 0, 32, 32)
WHITE = (160, 0, 4, 4)
ARROW = (168, 0, 32, 32)
TOKEN = (200, 0, 40, 40)
PORTHOLE = (0, 64, 64, 64)


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def rounded_cover(u, v, size, radius):
    """Coverage of a pixel centre (u, v) by a size x size square with rounded corners."""
    cx = min(max(u + 0.5, radius), size[0] - radius)
    cy = min(max(v + 0.5, radius), size[1] - radius)
    d = math.hypot(u + 0.5 - cx, v + 0.5 - cy) - radius
    return max(0.0, min(1.0, 0.5 - d))


def panel(rect, x, y, fill, edge, radius, edge_width):
    u, v = x - rect[0], y - rect[1]
    size = (rect[2], rect[3])
    cover = rounded_cover(u, v, size, radius)
    inner = rounded_cover(u - edge_width, v - edge_width, (size[0] - 2 * edge_width, size[1] - 2 * edge_width),
                          max(1, radius - edge_width))
    grain = ((u * 7 + v * 3) % 5) / 40
    colour = mix(edge, mix(fill, (fill[0] - 12, fill[1] - 14, fill[2] - 18), grain), inner)
    return colour + (int(round(255 * cover)),)


def pixel(x, y):
    if inside(BOX, x, y):
        return panel(BOX, x, y, (232, 220, 192), (90, 64, 40), 12, 4)
    if inside(TEXT_BG, x, y):
        r, g, b, a = panel(TEXT_BG, x, y, (214, 198, 164), (214, 198, 164), 8, 1)
        return (r, g, b, a * 3 // 5)
    if inside(BUTTON, x, y):
        return panel(BUTTON, x, y, (70, 48, 34), (196, 160, 96), 8, 2)
    if inside(BUTTON_PRESSED, x, y):
        return panel(BUTTON_PRESSED, x, y, (48, 32, 22), (150, 120, 70), 8, 2)
    if inside(WHITE, x, y):
        return (255, 255, 255, 255)
    if inside(ARROW, x, y):
        u, v = x - ARROW[0] + 0.5, y - ARROW[1] + 0.5
        # A triangle pointing right.
        ok = 8 <= u <= 26 and abs(v - 16) <= (26 - u) * 0.55
        return (240, 226, 196, 255) if ok else (0, 0, 0, 0)
    if inside(TOKEN, x, y):
        u, v = x - TOKEN[0] + 0.5 - 20, y - TOKEN[1] + 0.5 - 20
        d = math.hypot(u, v)
        cover = max(0.0, min(1.0, 19 - d))
        pip = math.hypot(u, v + 2) < 6
        colour = (250, 244, 230) if pip else (mix((170, 40, 36), (120, 24, 22), d / 19) if d > 15 else (170, 40, 36))
        return colour + (int(round(255 * cover)),)
    if inside(PORTHOLE, x, y):
        u, v = x - PORTHOLE[0] + 0.5 - 32, y - PORTHOLE[1] + 0.5 - 32
        d = math.hypot(u, v)
        outer = max(0.0, min(1.0, 31.5 - d))
        hole = max(0.0, min(1.0, d - 25.5))
        shine = 0.5 + 0.5 * math.sin(math.atan2(v, u) * 2)
        return mix((150, 110, 50), (222, 190, 110), shine) + (int(round(255 * outer * hole)),)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    png(HERE / "Messages.png", W, H, pixel)
