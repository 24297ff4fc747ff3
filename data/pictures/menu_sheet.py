#!/usr/bin/python3
"""Contact sheet of the menu's pictures for a person to look at (not a plug-in: it has no
draw()). Every picture is shown at 100 % and enlarged, over the menu's blue, over white and
over a checkerboard, so edges, alpha and both styles can be judged side by side.

    menu_sheet.py OUTPUT.png [ZOOM]"""
import os
import sys

from PIL import Image, ImageDraw

BACKGROUNDS = [(100, 159, 240, 255), (255, 255, 255, 255), None]


def checker(width, height, cell=4):
    image = Image.new("RGBA", (width, height), (204, 204, 204, 255))
    draw = ImageDraw.Draw(image)
    for y in range(0, height, cell):
        for x in range((y // cell) % 2 * cell, width, 2 * cell):
            draw.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(255, 255, 255, 255))
    return image


def tile(picture, zoom):
    pad = 4
    w, h = picture.size
    cells = []
    for background in BACKGROUNDS:
        for scale in (1, zoom):
            size = (w * scale + 2 * pad, h * scale + 2 * pad)
            base = checker(*size) if background is None else Image.new("RGBA", size, background)
            shown = picture.resize((w * scale, h * scale), Image.Resampling.NEAREST)
            base.alpha_composite(shown, (pad, pad))
            cells.append(base)
    width = sum(c.width for c in cells) + 4 * len(cells)
    height = max(c.height for c in cells)
    row = Image.new("RGBA", (width, height + 14), (40, 40, 40, 255))
    x = 0
    for cell in cells:
        row.alpha_composite(cell, (x, 14))
        x += cell.width + 4
    return row


def main():
    out = sys.argv[1]
    zoom = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    folder = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "MenuSkin")
    rows = []
    for name in sorted(os.listdir(folder)):
        picture = Image.open(os.path.join(folder, name)).convert("RGBA")
        row = tile(picture, zoom)
        ImageDraw.Draw(row).text((2, 1), "%s %dx%d" % (name, *picture.size), fill=(255, 255, 255, 255))
        rows.append(row)
    sheet = Image.new("RGBA", (max(r.width for r in rows), sum(r.height + 4 for r in rows)),
                      (40, 40, 40, 255))
    y = 0
    for row in rows:
        sheet.alpha_composite(row, (0, y))
        y += row.height + 4
    sheet.save(out)


if __name__ == "__main__":
    main()
