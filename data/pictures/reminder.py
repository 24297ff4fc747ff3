"""The seasonal reminder's pictures: the Christmas and New Year greetings (368 x 448), its
small close button in three states (12 x 12), its two cursors and the program's icon. The
top 47 pixels of each greeting are the window's drag area and carry the close button, so
they stay dark and quiet."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFont

from pictures.ico import save_cursor, save_icon
from pictures.png import SCALE, blur, downsample, new_canvas, save

WIDTH, HEIGHT = 368, 448
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def s(value):
    return int(round(value * SCALE))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def sky(top, bottom, glow_at, glow_colour):
    picture = Image.new("RGBA", (s(WIDTH), s(HEIGHT)))
    px = picture.load()
    gx, gy = s(glow_at[0]), s(glow_at[1])
    reach = s(300)
    for y in range(picture.height):
        base = mix(top, bottom, (y / picture.height) ** 1.2)
        for x in range(picture.width):
            glow = max(0.0, 1.0 - math.hypot(x - gx, y - gy) / reach)
            px[x, y] = mix(base, glow_colour, 0.55 * glow ** 2) + (255,)
    return picture


def stars(rng, count, area_bottom):
    layer = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(layer)
    for _ in range(count):
        x, y = rng.uniform(6, WIDTH - 6), rng.uniform(50, area_bottom)
        r = rng.choice((0.5, 0.6, 0.8, 1.1))
        a = rng.randint(110, 230)
        draw.ellipse((s(x - r), s(y - r), s(x + r), s(y + r)), fill=(255, 255, 240, a))
    return layer


def snow_ground(picture):
    ground = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(ground)
    draw.ellipse((s(-120), s(352), s(250), s(520)), fill=(226, 236, 248, 255))
    draw.ellipse((s(130), s(366), s(520), s(540)), fill=(242, 247, 253, 255))
    shade = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(shade).ellipse((s(130), s(366), s(520), s(420)), fill=(150, 175, 210, 90))
    picture.alpha_composite(ground)
    picture.alpha_composite(blur(shade, s(6)))


def tree(picture, cx, base, height):
    layer = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(layer)
    draw.rectangle((s(cx - 7), s(base - 14), s(cx + 7), s(base + 4)), fill=(92, 58, 36, 255))
    tiers = 4
    for i in range(tiers):
        t = i / tiers
        top = base - height + t * height * 0.72
        bottom = base - 10 - (tiers - 1 - i) * height * 0.16
        half = 22 + 20 * (i + 1)
        shade = mix((30, 120, 70), (14, 78, 48), t)
        draw.polygon([(s(cx), s(top)), (s(cx + half), s(bottom)), (s(cx - half), s(bottom))],
                     fill=shade + (255,))
        # the right side of each tier lies in the shade
        draw.polygon([(s(cx), s(top)), (s(cx + half), s(bottom)), (s(cx + half * 0.15), s(bottom))],
                     fill=mix(shade, (0, 20, 30), 0.3) + (255,))
    rng = random.Random(7)
    colours = ((230, 60, 60), (250, 200, 70), (90, 170, 250), (240, 240, 255))
    for i in range(16):
        y = base - height * 0.75 + (i + 0.5) * height * 0.68 / 16
        room = (y - (base - height)) * 0.62
        x = cx + rng.uniform(-room, room) * 0.85
        r = 4.2
        c = colours[i % len(colours)]
        draw.ellipse((s(x - r), s(y - r), s(x + r), s(y + r)), fill=c + (255,))
        draw.ellipse((s(x - r * 0.5), s(y - r * 0.6), s(x - r * 0.05), s(y - r * 0.15)),
                     fill=(255, 255, 255, 170))
    star = [(cx + 14 * math.cos(math.pi / 2 + k * math.pi / 5) * (1 if k % 2 == 0 else 0.42),
             base - height - 4 - 14 * math.sin(math.pi / 2 + k * math.pi / 5) *
             (1 if k % 2 == 0 else 0.42)) for k in range(10)]
    glow = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(glow).ellipse((s(cx - 26), s(base - height - 30), s(cx + 26), s(base - height + 22)),
                                 fill=(255, 220, 120, 120))
    picture.alpha_composite(blur(glow, s(8)))
    draw.polygon([(s(x), s(y)) for x, y in star], fill=(255, 214, 90, 255))
    picture.alpha_composite(layer)


def snowflakes(picture, rng):
    layer = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(layer)
    for _ in range(70):
        x, y = rng.uniform(0, WIDTH), rng.uniform(48, HEIGHT - 30)
        r = rng.uniform(0.9, 2.4)
        draw.ellipse((s(x - r), s(y - r), s(x + r), s(y + r)), fill=(255, 255, 255, rng.randint(120, 230)))
    picture.alpha_composite(blur(layer, s(0.4)))


def christmas():
    rng = random.Random(1225)
    picture = sky((8, 22, 56), (30, 70, 128), (184, 250), (70, 120, 190))
    picture.alpha_composite(stars(rng, 60, 300))
    snow_ground(picture)
    tree(picture, 184, 392, 200)
    snowflakes(picture, rng)
    return finish(picture)


def firework(picture, cx, cy, radius, colour, rays, rng):
    layer = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(layer)
    for k in range(rays):
        angle = 2 * math.pi * k / rays + rng.uniform(-0.05, 0.05)
        length = radius * rng.uniform(0.8, 1.0)
        for step in range(10):
            t0, t1 = 0.25 + 0.07 * step, 0.25 + 0.07 * (step + 1)
            a = int(255 * (1 - step / 10) ** 0.6)
            draw.line((s(cx + math.cos(angle) * length * t0), s(cy + math.sin(angle) * length * t0),
                       s(cx + math.cos(angle) * length * t1), s(cy + math.sin(angle) * length * t1)),
                      fill=colour + (a,), width=s(1.6))
        tip = (cx + math.cos(angle) * length * 1.02, cy + math.sin(angle) * length * 1.02)
        draw.ellipse((s(tip[0] - 1.6), s(tip[1] - 1.6), s(tip[0] + 1.6), s(tip[1] + 1.6)),
                     fill=(255, 255, 255, 230))
    core = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(core).ellipse((s(cx - 9), s(cy - 9), s(cx + 9), s(cy + 9)), fill=colour + (200,))
    picture.alpha_composite(blur(layer, s(2.5)))
    picture.alpha_composite(blur(core, s(5)))
    picture.alpha_composite(layer)


def skyline(picture):
    layer = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(layer)
    rng = random.Random(2027)
    x = -4
    while x < WIDTH:
        w = rng.randint(22, 44)
        h = rng.randint(40, 110)
        draw.rectangle((s(x), s(HEIGHT - h), s(x + w), s(HEIGHT)), fill=(14, 12, 36, 255))
        for wy in range(HEIGHT - h + 8, HEIGHT - 6, 11):
            for wx in range(x + 5, x + w - 5, 9):
                if rng.random() < 0.35:
                    draw.rectangle((s(wx), s(wy), s(wx + 3), s(wy + 4)), fill=(255, 206, 120, 200))
        x += w + rng.randint(0, 4)
    picture.alpha_composite(layer)


def new_year():
    rng = random.Random(101)
    picture = sky((10, 6, 34), (58, 24, 92), (184, 330), (150, 70, 160))
    picture.alpha_composite(stars(rng, 70, 340))
    firework(picture, 96, 226, 62, (255, 196, 80), 26, rng)
    firework(picture, 272, 196, 74, (120, 210, 255), 30, rng)
    firework(picture, 206, 300, 44, (255, 110, 170), 22, rng)
    skyline(picture)
    return finish(picture)


# Where the window puts its texts (they come from the language files): the greeting, the
# wishes below it, and the call to click on the button near the bottom.
BUTTON = ((WIDTH - 220) / 2, HEIGHT - 44, 220, 28)  # left, top, width, height


def finish(picture):
    """The quiet dark band of the drag area, the product's mark and the button."""
    band = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(band)
    draw.rectangle((0, 0, s(WIDTH), s(47)), fill=(0, 0, 0, 70))
    draw.rectangle((0, s(47), s(WIDTH), s(47) + SCALE // 2), fill=(255, 255, 255, 40))
    picture.alpha_composite(band)
    font = ImageFont.truetype(BOLD, s(15))
    ImageDraw.Draw(picture).text((s(16), s(14)), "Menuvo", font=font, fill=(255, 255, 255, 235))
    pill = new_canvas(WIDTH, HEIGHT)
    pd = ImageDraw.Draw(pill)
    x0, y0, width, height = BUTTON
    pd.rounded_rectangle((s(x0), s(y0), s(x0 + width), s(y0 + height)), radius=s(height / 2),
                         fill=(206, 40, 52, 255))
    # a lighter upper half gives the button its shine (drawn opaque: ImageDraw replaces pixels)
    pd.rounded_rectangle((s(x0 + 2), s(y0 + 1), s(x0 + width - 2), s(y0 + height / 2)),
                         radius=s(height / 2 - 1), fill=(228, 72, 82, 255))
    shadow = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(shadow).rounded_rectangle((s(x0), s(y0 + 2), s(x0 + width), s(y0 + height + 2)),
                                             radius=s(height / 2), fill=(0, 0, 0, 90))
    picture.alpha_composite(blur(shadow, s(2)))
    picture.alpha_composite(pill)
    return downsample(picture, WIDTH, HEIGHT)


CLOSE_SIZE = 12


def close_button(state):
    picture = new_canvas(CLOSE_SIZE, CLOSE_SIZE)
    draw = ImageDraw.Draw(picture)
    c = s(CLOSE_SIZE) / 2
    if state > 0:
        disc = (255, 255, 255, 70) if state == 1 else (0, 0, 0, 90)
        draw.ellipse((0, 0, s(CLOSE_SIZE) - 1, s(CLOSE_SIZE) - 1), fill=disc)
    cross = ((255, 255, 255, 200), (255, 255, 255, 255), (220, 220, 230, 255))[state]
    arm = s(3)
    for d in (-1, 1):
        draw.line((c - arm, c - d * arm, c + arm, c + d * arm), fill=cross, width=s(1.4))
    return downsample(picture, CLOSE_SIZE, CLOSE_SIZE)


CURSOR = 32


def outlined(shape_points, fill):
    """A shape in black, then inset in the fill colour: the classic pointer look."""
    picture = new_canvas(CURSOR, CURSOR)
    draw = ImageDraw.Draw(picture)
    draw.polygon([(s(x), s(y)) for x, y in shape_points], fill=(0, 0, 0, 255))
    return picture


def arrow_cursor():
    outer = [(1, 1), (1, 19.5), (5.6, 15.4), (8.6, 22.2), (11.6, 20.9), (8.7, 14.3), (14.6, 14.3)]
    inner = [(2.4, 4.3), (2.4, 16.4), (5.9, 13.2), (9.3, 20.4), (10.2, 20.0), (7.0, 12.9), (11.5, 12.9)]
    picture = outlined(outer, None)
    ImageDraw.Draw(picture).polygon([(s(x), s(y)) for x, y in inner], fill=(255, 255, 255, 255))
    return downsample(picture, CURSOR, CURSOR)


def hand_cursor():
    picture = new_canvas(CURSOR, CURSOR)
    draw = ImageDraw.Draw(picture)
    parts = [  # index finger, three folded fingers, thumb, palm: (x0, y0, x1, y1, radius)
        (7.5, 1.0, 12.5, 16.0, 2.5), (12.0, 8.5, 16.5, 17.0, 2.2), (16.0, 9.5, 20.5, 18.0, 2.2),
        (20.0, 10.5, 24.0, 19.0, 2.0), (7.5, 12.0, 24.0, 25.0, 4.0),
    ]
    for grow, colour in ((1.1, (0, 0, 0, 255)), (0.0, (255, 255, 255, 255))):
        for x0, y0, x1, y1, r in parts:
            draw.rounded_rectangle((s(x0 - grow), s(y0 - grow), s(x1 + grow), s(y1 + grow)),
                                   radius=s(r + grow), fill=colour)
        thumb = [(2.6, 14.6), (5.2, 12.6), (9.0, 17.0), (9.0, 22.0)]
        draw.line([(s(x), s(y)) for x, y in thumb], fill=colour, width=s(3.2 + 2 * grow),
                  joint="curve")
    for x in (12.2, 16.2, 20.2):  # creases between the folded fingers
        draw.line((s(x), s(11.5), s(x), s(16.5)), fill=(0, 0, 0, 255), width=s(0.9))
    return downsample(picture, CURSOR, CURSOR)


def icon(size):
    """The reminder's icon: a red gift with a golden ribbon."""
    picture = new_canvas(size, size)
    draw = ImageDraw.Draw(picture)
    n = s(size)
    draw.rounded_rectangle((n * 0.1, n * 0.38, n * 0.9, n * 0.94), radius=n * 0.06, fill=(196, 36, 48, 255))
    draw.rounded_rectangle((n * 0.05, n * 0.26, n * 0.95, n * 0.42), radius=n * 0.05, fill=(226, 56, 64, 255))
    draw.rectangle((n * 0.43, n * 0.26, n * 0.57, n * 0.94), fill=(250, 204, 72, 255))
    draw.ellipse((n * 0.2, n * 0.04, n * 0.5, n * 0.28), outline=(250, 204, 72, 255), width=max(SCALE, int(n * 0.07)))
    draw.ellipse((n * 0.5, n * 0.04, n * 0.8, n * 0.28), outline=(250, 204, 72, 255), width=max(SCALE, int(n * 0.07)))
    return downsample(picture, size, size)


def draw(data_dir):
    folder = os.path.join(data_dir, "Festivo")
    written = [save(christmas(), os.path.join(folder, "christmas.png")),
               save(new_year(), os.path.join(folder, "new_year.png"))]
    for state in range(3):
        written.append(save(close_button(state), os.path.join(folder, "close_%d.png" % state)))
    written.append(save_cursor(arrow_cursor(), (1, 1), os.path.join(folder, "arrow.cur")))
    written.append(save_cursor(hand_cursor(), (10, 1), os.path.join(folder, "hand.cur")))
    written.append(save_icon([icon(n) for n in (16, 24, 32, 48)], os.path.join(folder, "festivo.ico")))
    return written
