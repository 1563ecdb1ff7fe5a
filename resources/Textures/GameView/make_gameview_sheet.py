#!/usr/bin/env python3
"""Draws the game screen's sheet (GameView.png): white shapes that the HUD tints by phase and the
menus colour in their files: a round button, a panel, a soft glow behind a drawer's button and a
white square. Run it again after changing a shape; the sprite rectangles are in GameView.json."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from sheetpng import blit, rounded, save_png  # noqa: E402

W, H = 96, 24
WHITE = (255, 255, 255, 255)


def glow(size):
    """A white disc fading out from its centre."""
    half = size / 2
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            d = (((x + 0.5 - half) ** 2 + (y + 0.5 - half) ** 2) ** 0.5) / half
            row.append((255, 255, 255, int(round(255 * max(0.0, 1.0 - d) ** 1.5))))
        px.append(row)
    return px


def main():
    image = [[(0, 0, 0, 0)] * W for _ in range(H)]
    blit(image, rounded(24, 11, WHITE), 0, 0)   # Round
    blit(image, rounded(24, 6, WHITE), 24, 0)   # Panel
    blit(image, glow(24), 48, 0)                # Glow
    blit(image, [[WHITE] * 4 for _ in range(4)], 72, 0)  # White
    save_png(Path(__file__).with_name("GameView.png"), image)


if __name__ == "__main__":
    main()
