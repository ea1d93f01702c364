#!/usr/bin/env python3
"""Writes the small pictures the packaged UI templates show (standard library only).

    python3 tools/ui_pictures.py assets

Sprites/Loading/loading_1.png .. loading_3.png: 64 x 64 pictures for the scene-loading
overlay (a ring, a four-lane mark and a note), drawn with hard edges so the files stay tiny
and identical on every run.

Sprites/Settings/switch_on_1.png .. switch_on_3.png and switch_off_1.png .. switch_off_3.png:
64 x 64 frames of the settings screen's check boxes: a pill whose knob slides to the right
and turns green (on) or slides to the left and turns grey (off).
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


def switch(knob_x, on):
    """A pill 56 x 28 with a knob of radius 11 at knob_x (-14 left .. 14 right)."""
    track = (60, 200, 90, 255) if on else (110, 110, 120, 255)

    def shape(x, y):
        if (x - knob_x) ** 2 + y ** 2 <= 121:
            return (250, 250, 250, 255)
        inside = abs(y) <= 14 and (abs(x) <= 14 or (abs(x) - 14) ** 2 + y ** 2 <= 196)
        return track if inside else None

    return shape


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets"
    out = os.path.join(root, "Sprites", "Loading")
    os.makedirs(out, exist_ok=True)
    for i, shape in enumerate((ring, lanes, note), start=1):
        with open(os.path.join(out, "loading_%d.png" % i), "wb") as f:
            f.write(png(draw(shape)))
    out = os.path.join(root, "Sprites", "Settings")
    os.makedirs(out, exist_ok=True)
    for state, on, xs in (("on", True, (-14, 0, 14)), ("off", False, (14, 0, -14))):
        for i, x in enumerate(xs, start=1):
            with open(os.path.join(out, "switch_%s_%d.png" % (state, i)), "wb") as f:
                f.write(png(draw(switch(x, on))))


if __name__ == "__main__":
    main()
