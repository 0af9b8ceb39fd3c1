#!/usr/bin/env python3
"""Draws the program icon "MAINICON" of Kelvar and vantor: a dark blue tile with a white K
and an orange run triangle. Writes a Windows .ico with a 32x32 and a 16x16 image (32-bit
colour with alpha, plus the 1-bit mask older Windows versions draw with).

    tools/icon/make_icon.py [OUTPUT]      default: common/win32/Kelvar.ico

Standard library only; the output is byte-for-byte the same on every run, so the .ico in
the repository can be checked against its source.
"""
import math
import os
import struct
import sys

SUBSAMPLES = 4  # per axis: 16 samples a pixel smooth the edges

TILE_TOP = (40, 96, 168)
TILE_BOTTOM = (0, 48, 104)  # the maker colour of the about box, a little deeper
TILE_EDGE = (0, 32, 72)
LETTER = (255, 255, 255)
RUN = (255, 150, 20)


def inside_rounded_square(x, y, size, radius):
    """x, y in pixels from the top-left corner; the tile fills the whole image."""
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def near_segment(x, y, a, b, half_width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2


def inside_triangle(x, y, p, q, r):
    def side(a, b):
        return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])

    s1, s2, s3 = side(p, q), side(q, r), side(r, p)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def shapes(size):
    """The drawing in the coordinates of a 32-pixel image, scaled to size."""
    k = size / 32.0
    stroke = 2.6 * k if size >= 32 else 1.6
    radius = 6.0 * k
    letter = [
        ((10 * k, 7 * k), (10 * k, 25 * k)),  # the stem of the K
        ((21 * k, 7 * k), (11 * k, 16.5 * k)),  # upper arm
        ((13.5 * k, 14.5 * k), (21 * k, 25 * k)),  # lower leg
    ]
    run = ((20 * k, 17 * k), (20 * k, 29 * k), (29.5 * k, 23 * k))
    return radius, stroke, letter, run


def colour_at(x, y, size):
    radius, stroke, letter, run = shapes(size)
    if not inside_rounded_square(x, y, size, radius):
        return None
    if inside_triangle(x, y, *run):
        return RUN
    for a, b in letter:
        if near_segment(x, y, a, b, stroke / 2):
            return LETTER
    if not inside_rounded_square(x, y, size, radius) or min(x, y, size - x, size - y) < max(1.0, size / 32.0):
        return TILE_EDGE
    t = y / float(size)
    return tuple(int(round(top + (bottom - top) * t)) for top, bottom in zip(TILE_TOP, TILE_BOTTOM))


def render(size):
    """Rows top to bottom of (r, g, b, a), each pixel the mean of its subsamples."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    c = colour_at(px + (sx + 0.5) / SUBSAMPLES, py + (sy + 0.5) / SUBSAMPLES, size)
                    if c is None:
                        continue
                    covered += 1
                    for i in range(3):
                        total[i] += c[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = int(round(255.0 * covered / SUBSAMPLES ** 2))
                row.append(tuple(int(round(v / covered)) for v in total) + (alpha,))
        rows.append(row)
    return rows


def dib(size, rows):
    """The image as an icon stores it: a BITMAPINFOHEADER of twice the height (colour plus
    mask), BGRA pixels bottom-up, then the 1-bit AND mask bottom-up, rows padded to 4 bytes."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:  # transparent where the old 1-bit rendering would show the tile's corner
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def icon(sizes):
    images = [dib(size, render(size)) for size in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "common", "win32", "Kelvar.ico")
    data = icon([32, 16])
    with open(output, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (output, len(data)))


if __name__ == "__main__":
    main()
