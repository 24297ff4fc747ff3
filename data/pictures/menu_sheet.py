#!/usr/bin/python3
"""Contact sheet of the menu's pictures for a person to look at (not a plug-in: it has no
draw()). Every picture is shown at 100 % and enlarged, over the menu's blue, over white and
over a checkerboard, so edges, alpha and both styles can be judged side by side.

    menu_sheet.py OUTPUT.png [ZOOM]
    menu_sheet.py --mock OUTPUT.png   (both styles, lists and search view, in a rough layout)"""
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


if __name__ == "__main__" and sys.argv[1:2] != ["--mock"]:
    main()


def mock(out):
    """A rough 410 x 533 menu in both styles, laid out as the window lays its pictures out,
    to judge how the pictures work together (the real window comes from the program)."""
    from PIL import ImageFilter
    folder = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "MenuSkin")
    p = lambda name: Image.open(os.path.join(folder, name + ".png")).convert("RGBA")
    W, H = 410, 533

    def put(base, pic, x, y, w=None, h=None):
        if w or h:
            pic = pic.resize((w or pic.width, h or pic.height), Image.Resampling.NEAREST)
        base.alpha_composite(pic, (x, y))

    def nine(base, pic, x, y, w, h, m):
        # corners kept, edges and centre stretched (nine-part drawing)
        l, t, r, b = m
        pw, ph = pic.size
        parts = [((0, 0, l, t), (x, y, l, t)), ((l, 0, pw - r, t), (x + l, y, w - l - r, t)),
                 ((pw - r, 0, pw, t), (x + w - r, y, r, t)), ((0, t, l, ph - b), (x, y + t, l, h - t - b)),
                 ((l, t, pw - r, ph - b), (x + l, y + t, w - l - r, h - t - b)),
                 ((pw - r, t, pw, ph - b), (x + w - r, y + t, r, h - t - b)),
                 ((0, ph - b, l, ph), (x, y + h - b, l, b)), ((l, ph - b, pw - r, ph), (x + l, y + h - b, w - l - r, b)),
                 ((pw - r, ph - b, pw, ph), (x + w - r, y + h - b, r, b))]
        for src, (dx, dy, dw, dh) in parts:
            if dw > 0 and dh > 0 and src[2] > src[0] and src[3] > src[1]:
                put(base, pic.crop(src), dx, dy, dw, dh)

    def window(style, search_view):
        if style == 0:
            base = Image.new("RGBA", (W, H), (100, 159, 240, 255))
        else:
            desk = Image.new("RGBA", (W, H), (30, 80, 60, 255))
            d = ImageDraw.Draw(desk)
            for i in range(0, W, 40):
                d.rectangle((i, 0, i + 18, H), fill=(200, 180, 90, 255))
            desk = desk.filter(ImageFilter.GaussianBlur(3))
            tint = Image.new("RGBA", (W, H), (100, 159, 240, 200))
            base = Image.alpha_composite(desk, tint)
        panel_w = W - 12 if search_view else 253
        names = (["MENU_ROUNDED_%d" % i for i in (2, 3, 4, 5, 6, 7, 8, 9)] if style == 1
                 else ["MENU_ROUNDED_10"] * 8)
        tl, tc, tr, cr, br, bc, bl, cl = [p(n) for n in names]
        x0, y0, y1 = 6, 6, H - 8
        put(base, tl, x0, y0, 6, 6); put(base, tc, x0 + 6, y0, panel_w - 12, 6); put(base, tr, x0 + panel_w - 6, y0, 6, 6)
        put(base, cl, x0, y0 + 6, 6, y1 - y0 - 12); put(base, p("MENU_PANEL_CENTER"), x0 + 6, y0 + 6, panel_w - 12, y1 - y0 - 12)
        put(base, cr, x0 + panel_w - 6, y0 + 6, 6, y1 - y0 - 12)
        put(base, bl, x0, y1 - 6, 6, 6); put(base, bc, x0 + 6, y1 - 6, panel_w - 12, 6); put(base, br, x0 + panel_w - 6, y1 - 6, 6, 6)
        frame_top = H - 30 - 18
        put(base, p("MENU_LEFT_SEPARATOR"), 13, frame_top - 52, 240, 1)
        put(base, p("MENU_LEFT_SEPARATOR"), 13, frame_top - 10, 240, 1)
        nine(base, p("MENU_SEARCH_FRAME"), 16, frame_top, 228, 30, (16, 12, 16, 12))
        put(base, p("MENU_CLEAR_1" if search_view else "MENU_MAGNIFIER_0"), 16 + 228 - 26, frame_top + 3)
        row_top = frame_top - 36 - 13
        if search_view:
            sel = p("MENU_TREEVIEW_SELECT_%d" % (3 if style else 2))
            put(base, sel, 13, row_top)
            put(base, p("MENU_SEE_MORE_LOGO"), 25, row_top + 9)
        else:
            put(base, p("MENU_TREEVIEW_SELECT_%d" % (3 if style else 2)), 12, row_top)
            put(base, p("MENU_PROGRAM_LOGO_0"), 24, row_top + 15)
        put(base, p("MENU_TREEVIEW_SELECT_%d" % (1 if style else 1)), 9, 40) if style else None
        if not search_view:
            hover = p("MENU_ROUNDED_%d" % style)
            nine(base, hover, 266, 90, 136, 31, (4, 4, 4, 4))
            sep = p("MENU_RIGHT_SEPARATOR_LIGHT")
            put(base, sep, 272, 200, 124, 1)
            put(base, p("MENU_RIGHT_SEPARATOR_DARK"), 272, 300, 124, 1)
        power_set = (2 if style else 0) + (1 if search_view else 0)
        bw = 67 if style else 104
        for state, dy in ((0, 0),):
            nine(base, p("MENU_SHUTDOWN_LEFT_%d" % (power_set * 3 + state)), 275, frame_top, bw, 30, (4, 4, 4, 4))
            put(base, p("MENU_SHUTDOWN_DOWN_%d" % (power_set * 3 + 1)), 275 + bw, frame_top)
        if style == 1:
            R, B = W - 1, H - 1
            put(base, p("MENU_BORDER_TOP"), 5, 0, R - 10, 2)
            put(base, p("MENU_BORDER_BOTTOM"), 1, B - 1, R - 2, 2)
            put(base, p("MENU_BORDER_LEFT"), 0, 5, 2, B - 5)
            put(base, p("MENU_BORDER_RIGHT"), R - 1, 5, 2, B - 5)
            put(base, p("MENU_BORDER_TOPLEFT"), 0, 1, 5, 4)
            put(base, p("MENU_BORDER_TOPRIGHT"), R - 5, 1, 5, 4)
            mask = Image.new("L", (W * 4, H * 4), 0)
            ImageDraw.Draw(mask).rounded_rectangle((0, 0, W * 4, H * 4 + 60), radius=22, fill=255)
            base.putalpha(mask.resize((W, H), Image.Resampling.BOX))
        return base

    sheet = Image.new("RGBA", (4 * (W + 10), H), (50, 50, 50, 255))
    for k, (style, search) in enumerate(((0, False), (0, True), (1, False), (1, True))):
        sheet.alpha_composite(window(style, search), (k * (W + 10), 0))
    sheet.save(out)


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "--mock":
    mock(sys.argv[2])
