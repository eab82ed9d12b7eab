#!/usr/bin/env python3
"""Draws the scroll-bar skins as 24-bit BMP files: a grid of 5 x 2 cells.

Row 0: up arrow, up arrow pressed, thumb grip, thumb body (3-pixel caps), track.
Row 1: down arrow, down arrow pressed, grip while dragging, body while dragging, logo.
The vertical skin has cells of 15 x 17; the horizontal one (arrows left and right) 17 x 15.
Run it from this folder to draw both files again.
"""
import struct

SILVER, SILVER_DARK = (196, 196, 200), (150, 150, 156)
LIGHT, SHADOW, EDGE = (240, 240, 244), (112, 112, 120), (64, 64, 72)
GREEN, GREEN_DARK, STRIPE = (40, 150, 60), (30, 110, 45), (10, 60, 20)
ARROW = (24, 24, 32)


def blank(width, height):
    return [[(0, 0, 0)] * width for _ in range(height)]


def fill(img, x0, y0, w, h, colour):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            img[y][x] = colour


def button(img, x0, y0, w, h, face, pressed):
    fill(img, x0, y0, w, h, face)
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, SHADOW)
    for x in range(x0, x0 + w):
        img[y0][x] = top_left
        img[y0 + h - 1][x] = EDGE if not pressed else bottom_right
        img[y0 + h - 2][x] = bottom_right
    for y in range(y0, y0 + h):
        img[y][x0] = top_left
        img[y][x0 + w - 1] = EDGE if not pressed else bottom_right
        img[y][x0 + w - 2] = bottom_right


def triangle(img, x0, y0, w, h, direction, shift):
    """A filled arrow head in the middle of the cell pointing up, down, left or right."""
    cx, cy = x0 + w // 2 + shift, y0 + h // 2 + shift
    size = min(w, h) // 4
    for i in range(size + 1):
        for j in range(-i, i + 1):
            if direction == "up":
                img[cy - size // 2 + i][cx + j] = ARROW
            elif direction == "down":
                img[cy + size // 2 - i][cx + j] = ARROW
            elif direction == "left":
                img[cy + j][cx - size // 2 + i] = ARROW
            else:
                img[cy + j][cx + size // 2 - i] = ARROW


def track(img, x0, y0, w, h, vertical):
    fill(img, x0, y0, w, h, GREEN)
    if vertical:
        fill(img, x0, y0, 1, h, GREEN_DARK)
        fill(img, x0 + w - 1, y0, 1, h, GREEN_DARK)
        fill(img, x0 + w // 2 - 1, y0, 3, h, STRIPE)
    else:
        fill(img, x0, y0, w, 1, GREEN_DARK)
        fill(img, x0, y0 + h - 1, w, 1, GREEN_DARK)
        fill(img, x0, y0 + h // 2 - 1, w, 3, STRIPE)


def grip(img, x0, y0, w, h, face, vertical):
    fill(img, x0, y0, w, h, face)
    for k in range(-2, 3, 2):
        if vertical:
            y = y0 + h // 2 + k
            fill(img, x0 + 3, y, w - 6, 1, SHADOW)
            fill(img, x0 + 3, y + 1, w - 6, 1, LIGHT)
        else:
            x = x0 + w // 2 + k
            fill(img, x, y0 + 3, 1, h - 6, SHADOW)
            fill(img, x + 1, y0 + 3, 1, h - 6, LIGHT)


def logo(img, x0, y0, w, h):
    fill(img, x0, y0, w, h, (0, 0, 0))
    for i in range(h - 4):  # a small K
        img[y0 + 2 + i][x0 + 3] = GREEN
        d = abs(i - (h - 4) // 2)
        if x0 + 4 + d < x0 + w:
            img[y0 + 2 + i][x0 + 4 + d] = GREEN


def skin(cell_w, cell_h, vertical):
    img = blank(5 * cell_w, 2 * cell_h)
    first, second = ("up", "down") if vertical else ("left", "right")
    for row, direction in ((0, first), (1, second)):
        y = row * cell_h
        button(img, 0, y, cell_w, cell_h, SILVER, False)
        triangle(img, 0, y, cell_w, cell_h, direction, 0)
        button(img, cell_w, y, cell_w, cell_h, SILVER_DARK, True)
        triangle(img, cell_w, y, cell_w, cell_h, direction, 1)
    grip(img, 2 * cell_w, 0, cell_w, cell_h, SILVER, vertical)
    grip(img, 2 * cell_w, cell_h, cell_w, cell_h, SILVER_DARK, vertical)
    button(img, 3 * cell_w, 0, cell_w, cell_h, SILVER, False)
    button(img, 3 * cell_w, cell_h, cell_w, cell_h, SILVER_DARK, False)
    track(img, 4 * cell_w, 0, cell_w, cell_h, vertical)
    logo(img, 4 * cell_w, cell_h, cell_w, cell_h)
    return img


def write_bmp(path, img):
    height, width = len(img), len(img[0])
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(img):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(row_size - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


write_bmp("SkinScrollDARIRE.bmp", skin(15, 17, True))
write_bmp("SkinScrollDARIREHR.bmp", skin(17, 15, False))
