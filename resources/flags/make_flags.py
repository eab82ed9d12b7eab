#!/usr/bin/env python3
"""Draws the flag icons: 32 x 32 pixels, 16 colours, each flag 32 x 20 in the middle with transparent
bands above and below. Run it from this folder to draw the files again."""
import struct

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, RED, YELLOW, BLUE, WHITE = 0, 4, 9, 11, 12, 15
SIZE, TOP, HEIGHT = 32, 6, 20


def union_jack(x, y):
    # y runs 0..19 over the flag; the diagonals run corner to corner of the 32 x 20 field.
    u, v = x / (SIZE - 1), y / (HEIGHT - 1)
    if abs(x - 15.5) <= 2 or abs(y - 9.5) <= 2:
        return RED
    if abs(x - 15.5) <= 4 or abs(y - 9.5) <= 4:
        return WHITE
    d1, d2 = abs(u - v) * HEIGHT, abs(u - (1 - v)) * HEIGHT
    if d1 <= 1.0 and (u < 0.5) == (v < 0.5):
        return RED if (u - v) * (1 if u < 0.5 else -1) <= 0 else WHITE
    if d2 <= 1.0:
        return RED if (u - (1 - v)) * (1 if u < 0.5 else -1) >= 0 else WHITE
    if d1 <= 2.2 or d2 <= 2.2:
        return WHITE
    return NAVY


def tricolour(colours):
    return lambda x, y: colours[min(2, y * 3 // HEIGHT)]


def hinomaru(x, y):
    return RED if (x - 15.5) ** 2 + (y - 9.5) ** 2 <= 6.2 ** 2 else WHITE


def write_icon(path, flag):
    pixels = [[None] * SIZE for _ in range(SIZE)]
    for y in range(HEIGHT):
        for x in range(SIZE):
            pixels[TOP + y][x] = flag(x, y)
    xor, mask = bytearray(), bytearray()
    for row in reversed(pixels):
        for x in range(0, SIZE, 2):
            hi, lo = row[x] or 0, row[x + 1] or 0
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += bits.to_bytes(4, "big")
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + xor + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


write_icon("uk.ico", union_jack)
write_icon("de.ico", tricolour((BLACK, RED, YELLOW)))
write_icon("ru.ico", tricolour((WHITE, BLUE, RED)))
write_icon("jp.ico", hinomaru)
