"""Pictures of the menu's left panel and frame: the nine panel pieces of style 0, the
rounded panel pieces and row highlights of ImageNote_Rounded, the selection pictures of
ImageNote_Treeview_Select, the separators and the hand-painted border of style 1.

Style 0 is flat and square (white panel, grey separators, flat highlights); style 1 is
rounded and glassy (grey-outlined panel with round corners, light-blue glass rows, a dark
border with a pale inner line over the translucent backdrop)."""
from PIL import Image, ImageDraw

from pictures.menu_common import (clip, fill_mask, finish, mix, ring_mask, shape_mask, solid,
                                  vertical_gradient, write)
from pictures.png import SCALE, new_canvas

WHITE = (255, 255, 255, 255)
PANEL_OUTLINE = (128, 128, 128, 255)
CORNER = 6       # panel corner pieces are 6 x 6
RADIUS = 5.5     # the outline's radius inside them

# The light-blue glass of selected rows (style 1), as the search list's rows.
SELECT_BORDER = (125, 162, 206, 255)
SELECT_TOP = (235, 244, 254, 255)
SELECT_BOTTOM = (207, 228, 252, 255)
FLAT_SELECT = (225, 225, 225, 255)  # the flat selection of style 0


def panel_pieces():
    """The nine pieces of the window's built-in (style 0) panel: plain white."""
    sizes = {"TOPLEFT": (6, 6), "TOPCENTER": (2, 6), "TOPRIGHT": (6, 6),
             "CENTERLEFT": (6, 2), "CENTER": (2, 2), "CENTERRIGHT": (6, 2),
             "BOTTOMLEFT": (6, 6), "BOTTOMCENTER": (2, 6), "BOTTOMRIGHT": (6, 6)}
    return {"MENU_PANEL_" + k: solid(w, h, WHITE) for k, (w, h) in sizes.items()}


def rounded_corner(which):
    """One 6 x 6 corner of the style 1 panel: a quarter circle, grey outline, white inside.
    `which` is 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left."""
    size = CORNER * 2  # draw the whole rounded square and cut the wanted quarter out
    corners = (True, True, True, True)
    image = new_canvas(size, size)
    image = fill_mask(image, shape_mask(size, size, RADIUS, corners), WHITE)
    image = fill_mask(image, ring_mask(size, size, RADIUS, corners, 1.0), PANEL_OUTLINE)
    whole = finish(image, size, size)
    x = 0 if which in (0, 3) else CORNER
    y = 0 if which in (0, 1) else CORNER
    return whole.crop((x, y, x + CORNER, y + CORNER))


def rounded_edge(side):
    """A 2-pixel slice of an edge of the style 1 panel: the outline on the outer side."""
    horizontal = side in ("top", "bottom")
    w, h = (2, CORNER) if horizontal else (CORNER, 2)
    image = solid(w, h, WHITE)
    draw = ImageDraw.Draw(image)
    if side == "top":
        draw.line((0, 0, w - 1, 0), fill=PANEL_OUTLINE)
    elif side == "bottom":
        draw.line((0, h - 1, w - 1, h - 1), fill=PANEL_OUTLINE)
    elif side == "left":
        draw.line((0, 0, 0, h - 1), fill=PANEL_OUTLINE)
    else:
        draw.line((w - 1, 0, w - 1, h - 1), fill=PANEL_OUTLINE)
    return image


def right_row_flat():
    """Hover bar of the right-column rows in style 0: flat, square, white over the colour."""
    w, h = 138, 34
    image = new_canvas(w, h)
    image = fill_mask(image, shape_mask(w, h, 0), (255, 255, 255, 56))
    image = fill_mask(image, ring_mask(w, h, 0), (255, 255, 255, 120))
    return finish(image, w, h)


def right_row_glass():
    """Hover bar of the right-column rows in style 1: rounded glass with a dark rim and a
    bright inner line, brighter at the top."""
    w, h, r = 138, 34, 3
    body = vertical_gradient(w, h, (255, 255, 255, 110), (255, 255, 255, 40))
    image = clip(body, shape_mask(w, h, r))
    image = fill_mask(image, ring_mask(w, h, r), (16, 32, 56, 120))
    image = fill_mask(image, ring_mask(w, h, r - 1, inset=1.0), (255, 255, 255, 130))
    return finish(image, w, h)


def glass_select(w, h):
    """Selected row of style 1: light-blue glass, rounded, with a white inner line."""
    r = 3
    body = vertical_gradient(w, h, SELECT_TOP, SELECT_BOTTOM)
    image = clip(body, shape_mask(w, h, r))
    image = fill_mask(image, ring_mask(w, h, r), SELECT_BORDER)
    image = fill_mask(image, ring_mask(w, h, r - 1, inset=1.0), (255, 255, 255, 150))
    return finish(image, w, h)


def rounded_store():
    pictures = [right_row_flat(), right_row_glass(),
                rounded_corner(0), rounded_edge("top"), rounded_corner(1), rounded_edge("right"),
                rounded_corner(2), rounded_edge("bottom"), rounded_corner(3), rounded_edge("left"),
                solid(2, 2, WHITE)]
    return {"MENU_ROUNDED_%d" % i: p for i, p in enumerate(pictures)}


def treeview_select_store():
    pictures = [glass_select(246, 40), glass_select(246, 20),
                solid(240, 36, FLAT_SELECT), glass_select(246, 36)]
    return {"MENU_TREEVIEW_SELECT_%d" % i: p for i, p in enumerate(pictures)}


def separators():
    return {
        "MENU_LEFT_SEPARATOR": solid(1, 1, (216, 216, 216, 255)),
        "MENU_RIGHT_SEPARATOR_LIGHT": solid(2, 2, (0, 0, 0, 15)),   # 6 %
        "MENU_RIGHT_SEPARATOR_DARK": solid(2, 2, (0, 0, 0, 26)),    # 10 %
    }


BORDER_TOP_BOTTOM = (70, 70, 70, 255)
BORDER_SIDES = (83, 83, 83, 255)
BORDER_INNER = (255, 250, 205, 94)  # pale yellow at 37 %


def border_line(outer, inner, vertical, outer_first):
    image = Image.new("RGBA", (2, 2), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    first, second = (outer, inner) if outer_first else (inner, outer)
    if vertical:
        draw.line((0, 0, 0, 1), fill=first)
        draw.line((1, 0, 1, 1), fill=second)
    else:
        draw.line((0, 0, 1, 0), fill=first)
        draw.line((0, 1, 1, 1), fill=second)
    return image


def border_corner(right):
    """A 5 x 5 top corner of the border: the dark outline and the pale line inside it,
    bent round the window's rounded corner; transparent outside."""
    size = 10
    image = new_canvas(size, size)
    outline = mix(BORDER_TOP_BOTTOM[:3], BORDER_SIDES[:3], 0.5) + (255,)
    image = fill_mask(image, ring_mask(size, size, 5.0, thickness=1.0), outline)
    image = fill_mask(image, ring_mask(size, size, 4.0, thickness=1.0, inset=1.0), BORDER_INNER)
    whole = finish(image, size, size)
    x = 5 if right else 0
    return whole.crop((x, 0, x + 5, 5))


def border_pieces():
    return {
        "MENU_BORDER_TOP": border_line(BORDER_TOP_BOTTOM, BORDER_INNER, False, True),
        "MENU_BORDER_BOTTOM": border_line(BORDER_TOP_BOTTOM, BORDER_INNER, False, False),
        "MENU_BORDER_LEFT": border_line(BORDER_SIDES, BORDER_INNER, True, True),
        "MENU_BORDER_RIGHT": border_line(BORDER_SIDES, BORDER_INNER, True, False),
        "MENU_BORDER_TOPLEFT": border_corner(False),
        "MENU_BORDER_TOPRIGHT": border_corner(True),
    }


def all_pictures():
    pictures = {}
    for group in (panel_pieces(), rounded_store(), treeview_select_store(), separators(),
                  border_pieces()):
        pictures.update(group)
    return pictures


def draw(data_dir):
    return [write(data_dir, name, image) for name, image in sorted(all_pictures().items())]
