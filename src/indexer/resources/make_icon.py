#!/usr/bin/python3
"""Draws Trawlix.exe's icon: a magnifying glass over an index card, at the sizes Windows asks
a program for (16, 24, 32 and 48 pixels), 32-bit colour with alpha, into an .ico file.

    make_icon.py OUTPUT.ico

Plain Python, no imaging library: every pixel is the average of 4 x 4 samples of shapes given
in unit coordinates, so edges are smooth at every size. The output depends on nothing but this
script: running it again gives the same bytes.
"""
import math
import struct
import sys

SIZES = (16, 24, 32, 48)
SAMPLES = 4  # per axis and pixel

CARD = (0.12, 0.08, 0.66, 0.84)  # left, top, right, bottom
CARD_RADIUS = 0.08
CARD_EDGE = 0.045
LINES = ((0.22, 0.24, 0.56), (0.22, 0.36, 0.50), (0.22, 0.48, 0.40))  # x0, y, x1
LINE_WIDTH = 0.055
LENS = (0.60, 0.58)  # centre
LENS_OUTER, LENS_INNER = 0.25, 0.175
HANDLE = ((0.77, 0.76), (0.93, 0.93))
HANDLE_WIDTH = 0.11

WHITE = (250, 251, 253, 255)
EDGE = (72, 92, 124, 255)
INK = (120, 138, 166, 255)
RIM = (32, 96, 184, 255)
GLASS = (170, 214, 255, 150)
GRIP = (56, 58, 66, 255)


def in_rounded_rect(x, y, rect, radius):
    left, top, right, bottom = rect
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return left <= x <= right and top <= y <= bottom and math.hypot(x - cx, y - cy) <= radius


def distance_to_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def layers_at(x, y):
    """The colours covering a point, bottom first."""
    if in_rounded_rect(x, y, CARD, CARD_RADIUS):
        inner = (CARD[0] + CARD_EDGE, CARD[1] + CARD_EDGE, CARD[2] - CARD_EDGE, CARD[3] - CARD_EDGE)
        yield WHITE if in_rounded_rect(x, y, inner, CARD_RADIUS - CARD_EDGE) else EDGE
    for x0, ly, x1 in LINES:
        if distance_to_segment(x, y, (x0, ly), (x1, ly)) <= LINE_WIDTH / 2:
            yield INK
    if distance_to_segment(x, y, *HANDLE) <= HANDLE_WIDTH / 2:
        yield GRIP
    r = math.hypot(x - LENS[0], y - LENS[1])
    if r <= LENS_INNER:
        yield GLASS
    elif r <= LENS_OUTER:
        yield RIM


def sample(x, y):
    """Premultiplied colour of one point: the layers composed one over the other."""
    pr = pg = pb = pa = 0.0
    for r, g, b, a in layers_at(x, y):
        alpha = a / 255.0
        pr = r * alpha + pr * (1 - alpha)
        pg = g * alpha + pg * (1 - alpha)
        pb = b * alpha + pb * (1 - alpha)
        pa = alpha + pa * (1 - alpha)
    return pr, pg, pb, pa


def draw(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    s = sample((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    for i in range(4):
                        total[i] += s[i]
            alpha = total[3] / n
            if alpha <= 0:
                row.append((0, 0, 0, 0))
                continue
            # Back from premultiplied: the icon format stores straight alpha.
            row.append(tuple(min(255, round(total[i] / n / alpha)) for i in range(3)) +
                       (round(alpha * 255),))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: a bitmap header, the colour rows bottom up (BGRA) and the mask."""
    rows = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:  # transparent where the alpha is 0, for readers without alpha
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def icon_file(sizes):
    images = [icon_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(icon_file(SIZES))


if __name__ == "__main__":
    main()
