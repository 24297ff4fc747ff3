"""The power button (ImageNote_Shutdown_Left) and its arrow (ImageNote_Shutdown_Down) in
four sets of normal, hover and pressed: set 0 style 0 over the menu's colour, set 1 style 0
over the white panel of the search view, set 2 style 1 over the translucent backdrop,
set 3 style 1 over the white panel. Style 0 is flat and square; style 1 rounded glass.

The button's caption is a label laid over it, so the button pictures carry no text; they
are stretched sideways by their nine-part margins, so everything varies only vertically
away from the ends. The button's right end and the arrow's left end meet: the button is
rounded on its left, the arrow on its right."""
from PIL import Image, ImageDraw

from pictures.menu_common import clip, fill_mask, finish, ring_mask, shape_mask, vertical_gradient, write
from pictures.png import SCALE, new_canvas

HEIGHT = 30
ARROW_WIDTH = 26
BUTTON_WIDTH = {0: 104, 1: 104, 2: 67, 3: 67}

# Per set and state: fill top, fill bottom, border, inner highlight (None: none), glyph.
LOOKS = {
    0: [dict(top=(255, 255, 255, 30), bottom=(255, 255, 255, 30), border=(255, 255, 255, 110),
             inner=None, glyph=(255, 255, 255, 255)),
        dict(top=(255, 255, 255, 76), bottom=(255, 255, 255, 76), border=(255, 255, 255, 190),
             inner=None, glyph=(255, 255, 255, 255)),
        dict(top=(0, 0, 0, 40), bottom=(0, 0, 0, 40), border=(255, 255, 255, 110),
             inner=None, glyph=(255, 255, 255, 255))],
    1: [dict(top=(244, 244, 244, 255), bottom=(244, 244, 244, 255), border=(196, 196, 196, 255),
             inner=None, glyph=(70, 70, 70, 255)),
        dict(top=(229, 241, 251, 255), bottom=(229, 241, 251, 255), border=(60, 127, 177, 255),
             inner=None, glyph=(30, 60, 100, 255)),
        dict(top=(204, 228, 247, 255), bottom=(204, 228, 247, 255), border=(0, 84, 153, 255),
             inner=None, glyph=(20, 40, 80, 255))],
    2: [dict(top=(255, 255, 255, 90), bottom=(255, 255, 255, 26), border=(10, 20, 40, 150),
             inner=(255, 255, 255, 110), glyph=(255, 255, 255, 255)),
        dict(top=(220, 240, 255, 150), bottom=(150, 205, 255, 80), border=(10, 30, 60, 170),
             inner=(255, 255, 255, 170), glyph=(255, 255, 255, 255)),
        dict(top=(0, 20, 50, 70), bottom=(0, 20, 50, 30), border=(5, 10, 25, 190),
             inner=(255, 255, 255, 60), glyph=(235, 240, 250, 255))],
    3: [dict(top=(252, 252, 252, 255), bottom=(232, 232, 232, 255), border=(150, 150, 150, 255),
             inner=(255, 255, 255, 200), glyph=(64, 64, 64, 255)),
        dict(top=(240, 247, 254, 255), bottom=(204, 227, 251, 255), border=(60, 127, 177, 255),
             inner=(255, 255, 255, 200), glyph=(30, 60, 100, 255)),
        dict(top=(196, 222, 246, 255), bottom=(170, 206, 240, 255), border=(44, 98, 139, 255),
             inner=(255, 255, 255, 90), glyph=(20, 40, 80, 255))],
}


def body(width, look, radius, corners):
    image = clip(vertical_gradient(width, HEIGHT, look["top"], look["bottom"]),
                 shape_mask(width, HEIGHT, radius, corners))
    image = fill_mask(image, ring_mask(width, HEIGHT, radius, corners), look["border"])
    if look["inner"]:
        image = fill_mask(image, ring_mask(width, HEIGHT, max(0, radius - 1), corners, inset=1.0),
                          look["inner"])
    return image


def button(power_set, state):
    width = BUTTON_WIDTH[power_set]
    rounded = power_set >= 2
    look = LOOKS[power_set][state]
    corners = (True, False, False, True)  # left end rounded; the arrow meets the right end
    image = body(width, look, 3 if rounded else 0, corners)
    if state == 2:  # pressed: the face sits one pixel lower
        image = image.transform(image.size, Image.AFFINE, (1, 0, 0, 0, 1, -SCALE // 2))
    return finish(image, width, HEIGHT)


def arrow(power_set, state):
    rounded = power_set >= 2
    look = LOOKS[power_set][state]
    corners = (False, True, True, False)
    image = body(ARROW_WIDTH, look, 3 if rounded else 0, corners)
    s = SCALE
    cx, cy = ARROW_WIDTH / 2, HEIGHT / 2 + (0.5 if state == 2 else 0)
    points = [((cx - 2) * s, (cy - 4) * s), ((cx + 2.5) * s, cy * s), ((cx - 2) * s, (cy + 4) * s)]
    ImageDraw.Draw(image).polygon(points, fill=look["glyph"])
    return finish(image, ARROW_WIDTH, HEIGHT)


def all_pictures():
    pictures = {}
    for power_set in range(4):
        for state in range(3):
            index = power_set * 3 + state
            pictures["MENU_SHUTDOWN_LEFT_%d" % index] = button(power_set, state)
            pictures["MENU_SHUTDOWN_DOWN_%d" % index] = arrow(power_set, state)
    return pictures


def draw(data_dir):
    return [write(data_dir, name, image) for name, image in sorted(all_pictures().items())]
