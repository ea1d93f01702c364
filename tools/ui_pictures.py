#!/usr/bin/env python3
"""Writes the small pictures the packaged UI templates show (standard library only).

    python3 tools/ui_pictures.py assets

Sprites/Loading/loading_1.png .. loading_3.png: 64 x 64 pictures for the scene-loading
overlay (a ring, a four-lane mark and a note), drawn with hard edges so the files stay tiny
and identical on every run.
"""
import os
import struct
import sys
import zlib

SIZE = 64


def png(pixels):
    """RGBA rows (lists of 4-tuples) as PNG bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(inside):
    clear = (0, 0, 0, 0)
    return [[inside(x + 0.5 - SIZE / 2, SIZE / 2 - y - 0.5) or clear for x in range(SIZE)] for y in range(SIZE)]


def ring(x, y):
    r = (x * x + y * y) ** 0.5
    return (160, 221, 255, 255) if 18 <= r <= 28 else None


def lanes(x, y):
    if abs(y) > 26:
        return None
    lane = int((x + 32) // 16)
    return (255, 200, 90, 255) if abs((x + 32) - (lane * 16 + 8)) < 5 and 0 <= lane < 4 else None


def note(x, y):
    head = (x + 8) ** 2 + (y + 14) ** 2 <= 100
    stem = 0 <= x <= 4 and -14 <= y <= 24
    return (255, 120, 160, 255) if head or stem else None


def main():
    out = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "assets", "Sprites", "Loading")
    os.makedirs(out, exist_ok=True)
    for i, shape in enumerate((ring, lanes, note), start=1):
        with open(os.path.join(out, "loading_%d.png" % i), "wb") as f:
            f.write(png(draw(shape)))


if __name__ == "__main__":
    main()
