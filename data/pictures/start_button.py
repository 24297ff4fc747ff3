"""The Start button skin "Rid8avovi": a glass orb carrying a four-pane window flag, in the
three states the button shows (normal, hover, pressed), each 54 x 40 with alpha."""
import math
import os

from PIL import Image, ImageDraw

from pictures.png import SCALE, blur, downsample, new_canvas, save

SKIN_NAME = "Rid8avovi"
WIDTH, HEIGHT = 54, 40
CENTER = (WIDTH * SCALE / 2, HEIGHT * SCALE / 2)
RADIUS = 16.5 * SCALE

# Per state: orb colours (top, bottom, bottom light, rim), gloss strength, flag offset, glow.
STATES = {
    "normal": dict(top=(46, 128, 222), bottom=(9, 44, 122), light=(90, 200, 255),
                   rim=(3, 14, 40), gloss=0.75, drop=0, glow=None),
    "hover": dict(top=(84, 170, 252), bottom=(18, 78, 172), light=(140, 230, 255),
                  rim=(24, 84, 170), gloss=0.9, drop=0, glow=(120, 205, 255, 170)),
    "click": dict(top=(22, 78, 158), bottom=(4, 24, 78), light=(50, 140, 215),
                  rim=(2, 8, 28), gloss=0.45, drop=1, glow=None),
}


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def orb_layer(state):
    """The orb body: a vertical gradient, darker towards the rim, lit from below."""
    layer = new_canvas(WIDTH, HEIGHT)
    pixels = layer.load()
    cx, cy = CENTER
    for y in range(layer.height):
        for x in range(layer.width):
            nx, ny = (x + 0.5 - cx) / RADIUS, (y + 0.5 - cy) / RADIUS
            d = math.hypot(nx, ny)
            if d > 1.0:
                continue
            colour = mix(state["top"], state["bottom"], (ny + 1) / 2)
            below = max(0.0, 1.0 - (nx / 0.7) ** 2 - ((ny - 0.8) / 0.45) ** 2)
            colour = mix(colour, state["light"], 0.65 * below)
            colour = mix(colour, (0, 0, 0), 0.45 * d ** 4)
            if d > 0.93:  # a thin dark rim gives the edge definition on any taskbar
                colour = mix(colour, state["rim"], 0.6)
            pixels[x, y] = colour + (255,)
    return layer


def flag_layers(state):
    """The four-pane flag and its soft shadow."""
    pane, gap = 6.5 * SCALE, 1.25 * SCALE
    cx, cy = CENTER
    cy += state["drop"] * SCALE + 0.25 * SCALE
    left, top = cx - pane - gap / 2, cy - pane - gap / 2
    boxes = []
    for row in range(2):
        for column in range(2):
            x0 = left + column * (pane + gap)
            y0 = top + row * (pane + gap)
            boxes.append((x0, y0, x0 + pane, y0 + pane))
    flag = new_canvas(WIDTH, HEIGHT)
    shadow = new_canvas(WIDTH, HEIGHT)
    draw_flag, draw_shadow = ImageDraw.Draw(flag), ImageDraw.Draw(shadow)
    for x0, y0, x1, y1 in boxes:
        draw_flag.rounded_rectangle((x0, y0, x1, y1), radius=SCALE * 0.6,
                                    fill=(255, 255, 255, 245))
        draw_shadow.rounded_rectangle((x0 + SCALE, y0 + SCALE, x1 + SCALE, y1 + SCALE),
                                      radius=SCALE, fill=(0, 10, 40, 120))
    return flag, blur(shadow, SCALE * 0.8)


def gloss_layer(state):
    """The glass highlight over the upper half, fading downwards."""
    layer = new_canvas(WIDTH, HEIGHT)
    pixels = layer.load()
    cx, cy = CENTER
    ex, ey, rx, ry = cx, cy - 0.42 * RADIUS, 0.80 * RADIUS, 0.52 * RADIUS
    for y in range(int(ey - ry), int(ey + ry) + 1):
        for x in range(int(ex - rx), int(ex + rx) + 1):
            inside = ((x + 0.5 - ex) / rx) ** 2 + ((y + 0.5 - ey) / ry) ** 2
            if inside > 1.0 or math.hypot(x + 0.5 - cx, y + 0.5 - cy) > RADIUS * 0.93:
                continue
            fade = 1.0 - (y + 0.5 - (ey - ry)) / (2 * ry)
            alpha = int(round(255 * state["gloss"] * (0.08 + 0.62 * fade ** 1.6)))
            pixels[x, y] = (255, 255, 255, alpha)
    return layer


def glow_layer(colour):
    layer = new_canvas(WIDTH, HEIGHT)
    cx, cy = CENTER
    r = RADIUS + 1.5 * SCALE
    ImageDraw.Draw(layer).ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour)
    return blur(layer, SCALE * 1.6)


def button(state):
    picture = new_canvas(WIDTH, HEIGHT)
    if state["glow"]:
        picture = Image.alpha_composite(picture, glow_layer(state["glow"]))
    picture = Image.alpha_composite(picture, orb_layer(state))
    flag, shadow = flag_layers(state)
    picture = Image.alpha_composite(picture, shadow)
    picture = Image.alpha_composite(picture, flag)
    picture = Image.alpha_composite(picture, gloss_layer(state))
    return downsample(picture, WIDTH, HEIGHT)


def draw(data_dir):
    folder = os.path.join(data_dir, "StartButtonSkin")
    written = []
    for name, state in STATES.items():
        path = os.path.join(folder, "%s_%s.png" % (SKIN_NAME, name))
        written.append(save(button(state), path))
    return written
