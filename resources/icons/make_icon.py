#!/usr/bin/env python3
"""Draws the application icon: two speech bubbles, one of each language, on a blue rounded square. Writes
the scalable SVG and PNGs of 16 to 256 pixels (the same shapes, rasterized here with 4 x 4 samples a pixel,
so no other program is needed). Run it from this folder to draw the files again."""
import struct
import zlib

NAME = "example.kestrilo.kvLanguageEditor"
BLUE, WHITE, ORANGE = (30, 90, 168), (255, 255, 255), (245, 166, 35)

# On a 64 x 64 grid, painted in order: (kind, colour, shape).
SHAPES = [
    ("round", BLUE, (2, 2, 60, 60, 12)),
    ("round", WHITE, (9, 11, 32, 23, 5)),
    ("triangle", WHITE, ((14, 33), (23, 33), (11, 43))),
    ("rect", BLUE, (15, 17, 20, 3)),
    ("rect", BLUE, (15, 24, 13, 3)),
    ("round", ORANGE, (25, 29, 30, 21, 5)),
    ("triangle", ORANGE, ((47, 49), (38, 49), (51, 57))),
    ("rect", WHITE, (31, 35, 18, 3)),
    ("rect", WHITE, (31, 42, 11, 3)),
]


def inside(kind, shape, x, y):
    if kind == "rect":
        left, top, width, height = shape
        return left <= x < left + width and top <= y < top + height
    if kind == "round":
        left, top, width, height, r = shape
        if not (left <= x < left + width and top <= y < top + height):
            return False
        cx = min(max(x, left + r), left + width - r)
        cy = min(max(y, top + r), top + height - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    (ax, ay), (bx, by), (cx, cy) = shape
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def pixel(size, px, py):
    samples = 4
    total = [0, 0, 0, 0]
    for sy in range(samples):
        for sx in range(samples):
            x = (px + (sx + 0.5) / samples) * 64 / size
            y = (py + (sy + 0.5) / samples) * 64 / size
            colour = None
            for kind, fill, shape in SHAPES:
                if inside(kind, shape, x, y):
                    colour = fill
            if colour:
                total = [total[0] + colour[0], total[1] + colour[1], total[2] + colour[2], total[3] + 255]
    n = samples * samples
    alpha = total[3] // n
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = total[3] // 255
    return (total[0] // covered, total[1] // covered, total[2] // covered, alpha)


def write_png(path, size):
    rows = b""
    for py in range(size):
        rows += b"\0" + b"".join(bytes(pixel(size, px, py)) for px in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def write_svg(path):
    hexcolour = lambda c: "#%02x%02x%02x" % c
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for kind, fill, shape in SHAPES:
        if kind == "rect":
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (*shape, hexcolour(fill)))
        elif kind == "round":
            left, top, width, height, r = shape
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (left, top, width, height, r, hexcolour(fill)))
        else:
            points = " ".join("%g,%g" % p for p in shape)
            parts.append('  <polygon points="%s" fill="%s"/>' % (points, hexcolour(fill)))
    parts.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    write_svg(NAME + ".svg")
    for size in (16, 32, 48, 64, 128, 256):
        write_png("%s-%d.png" % (NAME, size), size)
