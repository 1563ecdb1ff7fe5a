#!/usr/bin/env python3
"""Draws the services' interface sheet (Interface.png): rounded panels and buttons for the alert
dialog and the toasts, a close cross and a white square; for the sign-in wizard and the account
pop-ups a text field, a check box with its mark, a page dot, a busy ring and two illustrations. Run it again after changing a colour; the
sprite rectangles are in Interface.json."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Textures"))
from sheetpng import blit, rounded, save_png  # noqa: E402

W, H = 128, 80


def cross(size, rgba):
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            d = min(abs(x - y), abs(x - (size - 1 - y)))
            inside = 3 <= x < size - 3 and 3 <= y < size - 3
            a = rgba[3] if inside and d <= 1 else 0
            row.append((rgba[0], rgba[1], rgba[2], a))
        px.append(row)
    return px


def circle(size, rgba, inner=0.0, gap=None):
    """A disc (or a ring from `inner` of the radius), antialiased; `gap` leaves out an angle range
    in degrees, counted anticlockwise from the right."""
    import math
    r = size / 2
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x + 0.5 - r, r - (y + 0.5)
            d = (dx * dx + dy * dy) ** 0.5
            cover = max(0.0, min(1.0, r - d)) * max(0.0, min(1.0, d - inner * r + 1 if inner else 1.0))
            if gap and gap[0] <= math.degrees(math.atan2(dy, dx)) % 360 <= gap[1]:
                cover = 0.0
            row.append((rgba[0], rgba[1], rgba[2], int(round(rgba[3] * cover))))
        px.append(row)
    return px


def outlined(size, radius, fill, edge):
    """A rounded square of `fill` inside a one-pixel rounded edge of `edge`."""
    outer, inner = rounded(size, radius, edge), rounded(size - 2, radius - 1, fill)
    for y, row in enumerate(inner):
        for x, p in enumerate(row):
            if p[3]:
                outer[y + 1][x + 1] = p
    return outer


def mark(part, strokes, rgba):
    """Draws straight strokes (x0, y0, x1, y1), two pixels wide, over `part`."""
    for x0, y0, x1, y1 in strokes:
        steps = max(1, abs(x1 - x0), abs(y1 - y0)) * 4
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for ox in (0, 1):
                for oy in (0, 1):
                    xi, yi = int(x) + ox, int(y) + oy
                    if 0 <= yi < len(part) and 0 <= xi < len(part[0]):
                        part[yi][xi] = rgba
    return part


def main():
    image = [[(0, 0, 0, 0)] * W for _ in range(H)]
    blit(image, rounded(24, 8, (250, 250, 252, 255)), 0, 0)      # Window
    blit(image, rounded(24, 6, (58, 111, 216, 255)), 24, 0)      # Button
    blit(image, rounded(24, 6, (42, 82, 166, 255)), 48, 0)       # ButtonPressed
    blit(image, rounded(24, 6, (208, 68, 58, 255)), 72, 0)       # ButtonDestructive
    blit(image, rounded(24, 6, (158, 47, 39, 255)), 96, 0)       # ButtonDestructivePressed
    blit(image, rounded(24, 6, (43, 47, 58, 240)), 0, 24)        # Toast
    blit(image, cross(16, (230, 230, 236, 255)), 24, 24)         # Close
    blit(image, [[(255, 255, 255, 255)] * 4 for _ in range(4)], 48, 24)  # White
    blit(image, outlined(24, 6, (255, 255, 255, 255), (150, 156, 172, 255)), 0, 48)  # Field
    blit(image, outlined(24, 5, (255, 255, 255, 255), (90, 98, 120, 255)), 24, 48)   # Box
    blit(image, mark([[(0, 0, 0, 0)] * 16 for _ in range(16)], [(3, 8, 6, 11), (6, 11, 12, 4)],
                     (255, 255, 255, 255)), 48, 48)                                   # Check
    blit(image, circle(16, (255, 255, 255, 255)), 64, 48)                            # Dot
    blit(image, circle(24, (255, 255, 255, 255), inner=0.6, gap=(0, 80)), 80, 48)    # Spinner
    info = circle(24, (58, 111, 216, 255))
    blit(image, mark(info, [(11, 6, 11, 7), (11, 10, 11, 17)], (255, 255, 255, 255)), 104, 48)  # Info
    blit(image, mark(circle(16, (208, 68, 58, 255)), [(7, 3, 7, 9), (7, 12, 7, 12)],
                     (255, 255, 255, 255)), 48, 64)                             # Alert
    save_png(Path(__file__).with_name("Interface.png"), image)


if __name__ == "__main__":
    main()
