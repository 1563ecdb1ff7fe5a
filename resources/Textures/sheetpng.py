"""Shared drawing for the sheet scripts: rounded squares, blitting, and a plain RGBA PNG writer."""
import struct
import zlib
from pathlib import Path


def rounded(size, radius, rgba):
    """A size x size square with rounded corners, edges antialiased over one pixel."""
    px = []
    for y in range(size):
        row = []
        for x in range(size):
            # Distance outside the rounded square, measured from the nearest corner centre.
            cx = min(max(x + 0.5, radius), size - radius)
            cy = min(max(y + 0.5, radius), size - radius)
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5 - radius
            cover = max(0.0, min(1.0, 0.5 - d))
            row.append((rgba[0], rgba[1], rgba[2], int(round(rgba[3] * cover))))
        px.append(row)
    return px


def blit(image, part, ox, oy):
    for y, row in enumerate(part):
        for x, p in enumerate(row):
            image[oy + y][ox + x] = p


def save_png(path, image):
    """Writes rows of (r, g, b, a) tuples as an 8-bit RGBA PNG."""
    height, width = len(image), len(image[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)
