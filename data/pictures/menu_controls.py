"""Pictures of the menu's search box, All Programs row and right-column rows: the search
frame, the magnifier and the clear button (normal and hot), the All Programs arrow in its
two directions, the small magnifier of the "See more results" row and the submenu arrow
of the right-column rows. All but the row arrow sit on the white left panel in both
styles, so one set serves both."""
import math

from PIL import Image, ImageDraw

from pictures.menu_common import clip, fill_mask, finish, ring_mask, shape_mask, vertical_gradient, write
from pictures.png import SCALE, new_canvas

GLYPH = (96, 100, 108, 255)          # grey of the glyphs at rest
GLYPH_HOT = (30, 96, 168, 255)       # blue when the mouse is over them
HOT_FILL_TOP = (238, 246, 255, 255)  # the hover square behind a hot glyph
HOT_FILL_BOTTOM = (218, 235, 252, 255)
HOT_BORDER = (112, 166, 224, 255)


def search_frame():
    """40 x 30, drawn by nine parts (margins 16, 12, 16, 12): a white field with a soft
    grey-blue border and a faint shadow along its top inside."""
    w, h, r = 40, 30, 2
    image = new_canvas(w, h)
    image = fill_mask(image, shape_mask(w, h, r), (255, 255, 255, 255))
    image = fill_mask(image, ring_mask(w, h, r), (171, 181, 196, 255))
    shadow = new_canvas(w, h)
    ImageDraw.Draw(shadow).rectangle((SCALE, SCALE, (w - 1) * SCALE - 1, 2 * SCALE - 1),
                                     fill=(0, 0, 0, 14))
    image = fill_mask(image, ring_mask(w, h, r - 1, inset=1.0, thickness=1.0), (226, 230, 236, 255))
    return finish(Image.alpha_composite(image, shadow), w, h)


def hot_square(size):
    body = vertical_gradient(size, size, HOT_FILL_TOP, HOT_FILL_BOTTOM)
    image = clip(body, shape_mask(size, size, 3, inset=1.0))
    return fill_mask(image, ring_mask(size, size, 3, inset=1.0), HOT_BORDER)


def magnifier_layer(size, colour, centre, radius, stroke, handle):
    """A lens ring and its handle (towards the bottom right) at supersampled size."""
    s = SCALE
    layer = new_canvas(size, size)
    draw = ImageDraw.Draw(layer)
    cx, cy = centre
    draw.ellipse(((cx - radius) * s, (cy - radius) * s, (cx + radius) * s, (cy + radius) * s),
                 outline=colour, width=int(stroke * s))
    angle = math.radians(45)
    x0 = cx + (radius - stroke / 2) * math.cos(angle)
    y0 = cy + (radius - stroke / 2) * math.sin(angle)
    x1, y1 = x0 + handle * math.cos(angle), y0 + handle * math.sin(angle)
    draw.line((x0 * s, y0 * s, x1 * s, y1 * s), fill=colour, width=int(stroke * 1.5 * s))
    r = stroke * 0.75 * s  # round end of the handle
    draw.ellipse((x1 * s - r, y1 * s - r, x1 * s + r, y1 * s + r), fill=colour)
    return layer


def magnifier(hot):
    size = 24
    image = hot_square(size) if hot else new_canvas(size, size)
    glyph = magnifier_layer(size, GLYPH_HOT if hot else GLYPH, (10.5, 10.5), 5.0, 1.75, 5.0)
    return finish(Image.alpha_composite(image, glyph), size, size)


def clear_button(hot):
    size = 24
    s = SCALE
    image = hot_square(size) if hot else new_canvas(size, size)
    glyph = new_canvas(size, size)
    draw = ImageDraw.Draw(glyph)
    colour = GLYPH_HOT if hot else GLYPH
    a, b = 8.0, 16.0
    draw.line((a * s, a * s, b * s, b * s), fill=colour, width=int(1.9 * s))
    draw.line((a * s, b * s, b * s, a * s), fill=colour, width=int(1.9 * s))
    return finish(Image.alpha_composite(image, glyph), size, size)


def program_arrow(pointing_right):
    """7 x 9: the small solid triangle of the All Programs row; right in the lists view,
    left (back) in the All Programs view."""
    w, h = 7, 9
    s = SCALE
    image = new_canvas(w, h)
    if pointing_right:
        points = [(1.5 * s, 0.5 * s), (6.0 * s, 4.5 * s), (1.5 * s, 8.5 * s)]
    else:
        points = [(5.5 * s, 0.5 * s), (1.0 * s, 4.5 * s), (5.5 * s, 8.5 * s)]
    ImageDraw.Draw(image).polygon(points, fill=(64, 68, 76, 255))
    return finish(image, w, h)


def see_more_logo():
    """16 x 16: a small magnifier in the row's blue (RGB 30, 50, 135)."""
    size = 16
    glyph = magnifier_layer(size, (30, 50, 135, 255), (6.75, 6.75), 4.0, 1.5, 4.0)
    return finish(glyph, size, size)


def row_arrow(dark):
    """5 x 9: the small arrow of a right-column row that has a submenu; 0 white (over the
    menu's colour), 1 dark (over a light highlight)."""
    w, h = 5, 9
    s = SCALE
    image = new_canvas(w, h)
    colour = (40, 44, 52, 255) if dark else (255, 255, 255, 255)
    ImageDraw.Draw(image).polygon([(0.5 * s, 0.5 * s), (4.5 * s, 4.5 * s), (0.5 * s, 8.5 * s)], fill=colour)
    return finish(image, w, h)


def all_pictures():
    return {
        "MENU_SEARCH_FRAME": search_frame(),
        "MENU_MAGNIFIER_0": magnifier(False),
        "MENU_MAGNIFIER_1": magnifier(True),
        "MENU_CLEAR_0": clear_button(False),
        "MENU_CLEAR_1": clear_button(True),
        "MENU_PROGRAM_LOGO_0": program_arrow(True),
        "MENU_PROGRAM_LOGO_1": program_arrow(False),
        "MENU_SEE_MORE_LOGO": see_more_logo(),
        "MENU_ROW_ARROW_0": row_arrow(False),
        "MENU_ROW_ARROW_1": row_arrow(True),
    }


def draw(data_dir):
    return [write(data_dir, name, image) for name, image in sorted(all_pictures().items())]
