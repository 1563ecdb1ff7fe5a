#!/usr/bin/env python3
"""Draws the services' interface sheet (Interface.png): rounded panels and buttons for the alert
dialog and the toasts, a close cross and a white square. Run it again after changing a colour; the
sprite rectangles are in Interface.json."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Textures"))
from sheetpng import blit, rounded, save_png  # noqa: E402

W, H = 128, 48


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
    save_png(Path(__file__).with_name("Interface.png"), image)


if __name__ == "__main__":
    main()
