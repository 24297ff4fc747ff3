"""The About window's pictures: its background (560 x 330), its close button in three states
(23 x 23) and the About program's icon. The background leaves room for the texts the window
puts on it: the product name, version and notice on the left, the contributors on the right."""
import math
import os

from PIL import Image, ImageDraw

from pictures.ico import save_icon
from pictures.png import SCALE, blur, downsample, new_canvas, save

WIDTH, HEIGHT = 560, 330
LEFT_PANE = 256  # the blue pane behind the product name
LOGO_CENTRE = (132, 84)
LOGO_RADIUS = 44
LIST_FRAME = (264, 113, 545, 292)  # a white card with the contributors' panel inside

DEEP = (11, 42, 96)
BRIGHT = (36, 104, 196)
PAPER = (247, 249, 252)
EDGE = (70, 88, 118)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def s(value):
    return value * SCALE


def left_pane():
    """A blue pane, lighter around the logo, with a few soft diagonal light bands."""
    pane = Image.new("RGBA", (s(LEFT_PANE), s(HEIGHT)))
    px = pane.load()
    lx, ly = s(LOGO_CENTRE[0]), s(LOGO_CENTRE[1])
    reach = s(260)
    for y in range(pane.height):
        for x in range(pane.width):
            t = y / pane.height
            colour = mix(BRIGHT, DEEP, t ** 0.8)
            glow = max(0.0, 1.0 - math.hypot(x - lx, y - ly) / reach)
            colour = mix(colour, (90, 170, 245), 0.45 * glow ** 2)
            px[x, y] = colour + (255,)
    bands = new_canvas(LEFT_PANE, HEIGHT)
    draw = ImageDraw.Draw(bands)
    for offset, width, alpha in ((-40, 46, 20), (70, 22, 16), (150, 60, 12)):
        x0 = s(offset)
        draw.polygon([(x0, s(HEIGHT)), (x0 + s(width), s(HEIGHT)),
                      (x0 + s(width) + s(190), 0), (x0 + s(190), 0)],
                     fill=(255, 255, 255, alpha))
    return Image.alpha_composite(pane, blur(bands, s(3)))


def logo():
    """The product mark: a glass orb with a four-pane window flag, as on the Start button."""
    layer = new_canvas(WIDTH, HEIGHT)
    cx, cy, r = s(LOGO_CENTRE[0]), s(LOGO_CENTRE[1]), s(LOGO_RADIUS)
    shadow = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(shadow).ellipse((cx - r, cy - r + s(4), cx + r, cy + r + s(4)),
                                   fill=(0, 10, 40, 110))
    layer = Image.alpha_composite(layer, blur(shadow, s(4)))
    orb = new_canvas(WIDTH, HEIGHT)
    px = orb.load()
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            nx, ny = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
            d = math.hypot(nx, ny)
            if d > 1.0:
                continue
            colour = mix((70, 160, 240), (8, 40, 112), (ny + 1) / 2)
            below = max(0.0, 1.0 - (nx / 0.7) ** 2 - ((ny - 0.8) / 0.45) ** 2)
            colour = mix(colour, (120, 220, 255), 0.6 * below)
            colour = mix(colour, (0, 0, 0), 0.35 * d ** 4)
            if d > 0.95:
                colour = mix(colour, (200, 230, 255), 0.5)
            px[x, y] = colour + (255,)
    layer = Image.alpha_composite(layer, orb)
    flag = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(flag)
    pane, gap = s(17), s(3.5)
    left, top = cx - pane - gap / 2, cy - pane - gap / 2 + s(1)
    for row in range(2):
        for column in range(2):
            x0, y0 = left + column * (pane + gap), top + row * (pane + gap)
            draw.rounded_rectangle((x0, y0, x0 + pane, y0 + pane), radius=s(1.5),
                                   fill=(255, 255, 255, 245))
    layer = Image.alpha_composite(layer, flag)
    gloss = new_canvas(WIDTH, HEIGHT)
    gx = gloss.load()
    ex, ey, rx, ry = cx, cy - 0.42 * r, 0.78 * r, 0.5 * r
    for y in range(int(ey - ry), int(ey + ry) + 1):
        for x in range(int(ex - rx), int(ex + rx) + 1):
            if ((x + 0.5 - ex) / rx) ** 2 + ((y + 0.5 - ey) / ry) ** 2 > 1.0:
                continue
            fade = 1.0 - (y + 0.5 - (ey - ry)) / (2 * ry)
            gx[x, y] = (255, 255, 255, int(round(255 * (0.05 + 0.5 * fade ** 1.6))))
    return Image.alpha_composite(layer, gloss)


def right_pane(picture):
    draw = ImageDraw.Draw(picture)
    draw.rectangle((s(LEFT_PANE), 0, s(WIDTH), s(HEIGHT)), fill=PAPER + (255,))
    # an accent line under the heading, and a quiet frame around the contributors' list
    draw.rectangle((s(272), s(106), s(320), s(108)), fill=BRIGHT + (255,))
    x0, y0, x1, y1 = LIST_FRAME
    draw.rectangle((s(x0), s(y0), s(x1 + 1) - 1, s(y1 + 1) - 1), fill=(214, 222, 234, 255))
    draw.rectangle((s(x0 + 1), s(y0 + 1), s(x1) - 1, s(y1) - 1), fill=(255, 255, 255, 255))
    shade = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(shade).rectangle((s(LEFT_PANE), 0, s(LEFT_PANE + 10), s(HEIGHT)),
                                    fill=(0, 20, 60, 40))
    return Image.alpha_composite(picture, blur(shade, s(4)))


def background():
    picture = new_canvas(WIDTH, HEIGHT)
    picture = right_pane(picture)
    picture.paste(left_pane(), (0, 0))
    picture = Image.alpha_composite(picture, logo())
    draw = ImageDraw.Draw(picture)
    # a hairline between the name and the notice, and the window's own edge
    draw.rectangle((s(56), s(214), s(208), s(214) + SCALE // 2), fill=(255, 255, 255, 70))
    draw.rectangle((0, 0, s(WIDTH) - 1, s(HEIGHT) - 1), outline=EDGE + (255,), width=SCALE)
    return downsample(picture, WIDTH, HEIGHT)


CLOSE_SIZE = 23
CLOSE_STATES = (
    # (disc colour or None, cross colour)
    (None, (96, 108, 128, 255)),
    ((222, 60, 54, 255), (255, 255, 255, 255)),
    ((160, 34, 30, 255), (235, 225, 225, 255)),
)


def close_button(disc, cross):
    picture = new_canvas(CLOSE_SIZE, CLOSE_SIZE)
    draw = ImageDraw.Draw(picture)
    c = s(CLOSE_SIZE) / 2
    if disc:
        r = s(10.5)
        draw.ellipse((c - r, c - r, c + r, c + r), fill=disc)
    arm, width = s(4.6), s(1.7)
    for dx in (-1, 1):
        draw.line((c - arm, c - dx * arm, c + arm, c + dx * arm), fill=cross, width=int(width))
    return downsample(picture, CLOSE_SIZE, CLOSE_SIZE)


def icon(size):
    """The About program's icon: an information sign on a blue disc."""
    picture = new_canvas(size, size)
    draw = ImageDraw.Draw(picture)
    n = s(size)
    draw.ellipse((n * 0.04, n * 0.04, n * 0.96, n * 0.96), fill=(16, 62, 138, 255))
    draw.ellipse((n * 0.09, n * 0.09, n * 0.91, n * 0.91), fill=(40, 118, 214, 255))
    draw.ellipse((n * 0.43, n * 0.2, n * 0.57, n * 0.34), fill=(255, 255, 255, 255))
    draw.rounded_rectangle((n * 0.435, n * 0.41, n * 0.565, n * 0.8), radius=n * 0.04,
                           fill=(255, 255, 255, 255))
    return downsample(picture, size, size)


def draw(data_dir):
    folder = os.path.join(data_dir, "About")
    written = [save(background(), os.path.join(folder, "background.png"))]
    for index, (disc, cross) in enumerate(CLOSE_STATES):
        written.append(save(close_button(disc, cross), os.path.join(folder, "close_%d.png" % index)))
    written.append(save_icon([icon(n) for n in (16, 24, 32, 48)], os.path.join(folder, "about.ico")))
    return written
