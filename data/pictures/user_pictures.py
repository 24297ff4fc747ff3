"""The user-picture window's pictures under Resources: the frame (userframe.png) whose
opening at (11, 11), 49 x 50, takes the account picture; the default account picture
(user.png); and one picture per right-column row, shown in the frame's place while the row
is hovered: the same frame around a tile with the row's symbol.

The frame is a light glass rim with a soft shadow, so it reads over the flat colour of
style 0 and over the blurred backdrop of style 1 alike."""
import math

from PIL import Image, ImageDraw

from pictures.menu_common import clip, fill_mask, mix, ring_mask, shape_mask, vertical_gradient
from pictures.png import SCALE, blur, downsample, new_canvas, save

FOLDER = "Resources"
W, H = 71, 72
OPEN = (11, 11, 60, 61)  # the opening, right and bottom exclusive
S = SCALE


def sc(*values):
    return [v * S for v in values]


def frame_layer(hole=True):
    """The rim: shadow, glass body, border and inner edge; the opening left clear."""
    shadow = new_canvas(W, H)
    ImageDraw.Draw(shadow).rounded_rectangle(sc(4, 5, W - 3, H - 2), radius=8 * S, fill=(0, 0, 0, 90))
    image = blur(shadow, 3 * S)
    body = clip(vertical_gradient(W, H, (255, 255, 255, 235), (214, 228, 244, 225)),
                shape_mask(W, H, 8, inset=3.0))
    image = Image.alpha_composite(image, body)
    image = fill_mask(image, ring_mask(W, H, 8, inset=3.0), (70, 90, 120, 200))
    image = fill_mask(image, ring_mask(W, H, 7, inset=4.0), (255, 255, 255, 200))
    # Gloss on the upper half of the rim.
    gloss = new_canvas(W, H)
    ImageDraw.Draw(gloss).rounded_rectangle(sc(5, 5, W - 5, H // 2), radius=6 * S, fill=(255, 255, 255, 60))
    image = Image.alpha_composite(image, gloss)
    if hole:
        mask = Image.new("L", image.size, 255)
        ImageDraw.Draw(mask).rectangle(sc(OPEN[0], OPEN[1], OPEN[2], OPEN[3]), fill=0)
        alpha = image.getchannel("A").point(lambda v: v)
        image.putalpha(Image.composite(alpha, Image.new("L", image.size, 0), mask))
        # A thin dark line round the opening frames whatever picture goes in.
        edge = new_canvas(W, H)
        ImageDraw.Draw(edge).rectangle(sc(OPEN[0] - 1, OPEN[1] - 1, OPEN[2], OPEN[3]),
                                       outline=(60, 75, 100, 160), width=S)
        image = Image.alpha_composite(image, edge)
    return image


def tile(top, bottom):
    """A gradient tile filling the opening."""
    image = new_canvas(W, H)
    grad = vertical_gradient(OPEN[2] - OPEN[0], OPEN[3] - OPEN[1], top, bottom)
    image.paste(grad, (OPEN[0] * S, OPEN[1] * S))
    return image


# Symbols, drawn on a supersampled canvas inside the opening (centre 35.5, 36).
WHITE = (255, 255, 255, 255)
SHADE = (255, 255, 255, 150)


def g_person(d):
    d.ellipse(sc(27, 20, 44, 37), fill=WHITE)
    d.pieslice(sc(19, 38, 52, 70), 180, 360, fill=WHITE)


def g_folder(d):
    d.rounded_rectangle(sc(20, 25, 34, 32), radius=2 * S, fill=SHADE)
    d.rounded_rectangle(sc(20, 28, 51, 48), radius=2 * S, fill=WHITE)


def g_document(d):
    d.polygon(sc(24, 19, 41, 19, 48, 26, 48, 52, 24, 52), fill=WHITE)
    d.polygon(sc(41, 19, 41, 26, 48, 26), fill=SHADE)
    for y in (30, 35, 40, 45):
        d.line(sc(28, y, 44, y), fill=(70, 110, 170, 255), width=2 * S)


def g_picture(d):
    d.rectangle(sc(18, 22, 53, 49), fill=WHITE)
    d.rectangle(sc(21, 25, 50, 46), fill=(120, 180, 230, 255))
    d.polygon(sc(21, 46, 31, 33, 39, 42, 44, 37, 50, 46), fill=(60, 140, 70, 255))
    d.ellipse(sc(41, 27, 47, 33), fill=(255, 220, 90, 255))


def g_music(d):
    d.ellipse(sc(21, 41, 31, 49), fill=WHITE)
    d.ellipse(sc(38, 37, 48, 45), fill=WHITE)
    d.rectangle(sc(29, 23, 31, 45), fill=WHITE)
    d.rectangle(sc(46, 19, 48, 41), fill=WHITE)
    d.polygon(sc(29, 23, 48, 19, 48, 24, 29, 28), fill=WHITE)


def g_home(d):
    d.polygon(sc(35.5, 18, 54, 34, 17, 34), fill=WHITE)
    d.rectangle(sc(22, 33, 49, 51), fill=WHITE)
    d.rectangle(sc(32, 40, 39, 51), fill=(60, 120, 80, 255))


def g_video(d):
    d.rounded_rectangle(sc(18, 25, 45, 47), radius=3 * S, fill=WHITE)
    d.polygon(sc(45, 33, 54, 27, 54, 45, 45, 39), fill=WHITE)


def g_download(d):
    d.rectangle(sc(31, 18, 40, 36), fill=WHITE)
    d.polygon(sc(23, 35, 48, 35, 35.5, 48), fill=WHITE)
    d.rectangle(sc(21, 50, 50, 53), fill=WHITE)


def g_tv(d):
    d.rounded_rectangle(sc(18, 22, 53, 46), radius=3 * S, fill=WHITE)
    d.rectangle(sc(21, 25, 50, 43), fill=(50, 60, 80, 255))
    d.ellipse(sc(43, 28, 47, 32), fill=(230, 60, 60, 255))
    d.rectangle(sc(28, 48, 43, 51), fill=WHITE)


def g_games(d):
    d.rounded_rectangle(sc(17, 28, 54, 46), radius=9 * S, fill=WHITE)
    c = (80, 60, 140, 255)
    d.rectangle(sc(23, 35, 31, 38), fill=c)
    d.rectangle(sc(25.5, 32.5, 28.5, 40.5), fill=c)
    d.ellipse(sc(41, 31, 45, 35), fill=c)
    d.ellipse(sc(45, 36, 49, 40), fill=c)


def g_clock(d):
    d.ellipse(sc(19, 20, 52, 53), fill=WHITE)
    c = (60, 90, 140, 255)
    d.line(sc(35.5, 36.5, 35.5, 25), fill=c, width=3 * S)
    d.line(sc(35.5, 36.5, 44, 41), fill=c, width=3 * S)


def g_star(d):
    pts = []
    for i in range(10):
        r = 17 if i % 2 == 0 else 7
        a = -math.pi / 2 + i * math.pi / 5
        pts += [35.5 + r * math.cos(a), 37.5 + r * math.sin(a)]
    d.polygon(sc(*pts), fill=(255, 236, 140, 255))


def g_computer(d):
    d.rounded_rectangle(sc(17, 20, 54, 45), radius=2 * S, fill=WHITE)
    d.rectangle(sc(20, 23, 51, 42), fill=(70, 130, 200, 255))
    d.polygon(sc(31, 45, 40, 45, 43, 51, 28, 51), fill=WHITE)


def g_globe(d):
    d.ellipse(sc(19, 20, 52, 53), outline=WHITE, width=3 * S)
    d.ellipse(sc(29, 20, 42, 53), outline=WHITE, width=2 * S)
    d.line(sc(19, 36.5, 52, 36.5), fill=WHITE, width=2 * S)
    d.line(sc(22, 28, 49, 28), fill=WHITE, width=2 * S)
    d.line(sc(22, 45, 49, 45), fill=WHITE, width=2 * S)


def g_connect(d):
    d.rounded_rectangle(sc(17, 31, 33, 41), radius=5 * S, outline=WHITE, width=3 * S)
    d.rounded_rectangle(sc(38, 31, 54, 41), radius=5 * S, outline=WHITE, width=3 * S)
    d.line(sc(27, 36, 44, 36), fill=WHITE, width=3 * S)


def g_tiles(d):
    for x, y, c in ((19, 20, (255, 255, 255, 255)), (37, 20, SHADE), (19, 38, SHADE), (37, 38, WHITE)):
        d.rectangle(sc(x, y, x + 15, y + 15), fill=c)


def g_gear(d):
    cx, cy = 35.5, 36.5
    for i in range(8):
        a = i * math.pi / 4
        d.line(sc(cx, cy, cx + 16 * math.cos(a), cy + 16 * math.sin(a)), fill=WHITE, width=6 * S)
    d.ellipse(sc(cx - 12, cy - 12, cx + 12, cy + 12), fill=WHITE)
    d.ellipse(sc(cx - 5, cy - 5, cx + 5, cy + 5), fill=(90, 100, 120, 255))


def g_sliders(d):
    for x, knob in ((25, 30), (35.5, 42), (46, 26)):
        d.line(sc(x, 20, x, 53), fill=SHADE, width=3 * S)
        d.rounded_rectangle(sc(x - 5, knob - 3, x + 5, knob + 3), radius=2 * S, fill=WHITE)


def g_printer(d):
    d.rectangle(sc(25, 19, 46, 29), fill=WHITE)
    d.rounded_rectangle(sc(17, 28, 54, 45), radius=3 * S, fill=WHITE)
    d.rectangle(sc(25, 40, 46, 53), fill=(235, 240, 245, 255), outline=(90, 100, 120, 255), width=S)
    d.ellipse(sc(47, 32, 51, 36), fill=(60, 170, 80, 255))


def g_check(d):
    d.rounded_rectangle(sc(18, 20, 53, 52), radius=3 * S, fill=WHITE)
    d.line(sc(25, 37, 33, 45, 47, 28), fill=(50, 150, 70, 255), width=5 * S, joint="curve")


def g_wrench(d):
    d.line(sc(23, 49, 42, 30), fill=WHITE, width=7 * S)
    d.ellipse(sc(36, 17, 54, 35), fill=WHITE)
    d.polygon(sc(44, 19, 52, 19, 52, 27), fill=(0, 0, 0, 0))
    d.ellipse(sc(19, 45, 27, 53), fill=WHITE)


def g_help(d):
    d.ellipse(sc(19, 20, 52, 53), fill=WHITE)
    c = (40, 110, 190, 255)
    d.arc(sc(28, 25, 43, 39), 190, 80, fill=c, width=4 * S)
    d.line(sc(36, 38, 35.5, 42), fill=c, width=4 * S)
    d.ellipse(sc(33, 44, 38, 49), fill=c)


def g_run(d):
    d.rounded_rectangle(sc(18, 22, 53, 50), radius=3 * S, fill=WHITE)
    d.rectangle(sc(18, 22, 53, 27), fill=SHADE)
    d.polygon(sc(30, 31, 30, 46, 43, 38.5), fill=(40, 120, 200, 255))


ROWS = [
    ("PersonalFolder", ((250, 190, 90), (220, 130, 40)), g_person),
    ("documents", ((120, 170, 235), (55, 105, 190)), g_document),
    ("pictures", ((110, 200, 230), (40, 130, 190)), g_picture),
    ("music", ((240, 140, 90), (200, 70, 50)), g_music),
    ("Homegroup", ((120, 205, 140), (50, 150, 80)), g_home),
    ("Videos", ((160, 130, 220), (100, 70, 170)), g_video),
    ("Downloads", ((100, 190, 120), (40, 130, 70)), g_download),
    ("RecordedTV", ((120, 140, 170), (60, 75, 105)), g_tv),
    ("games", ((180, 150, 230), (110, 80, 180)), g_games),
    ("RecentItems", ((140, 175, 220), (70, 110, 170)), g_clock),
    ("Favorites", ((250, 200, 80), (220, 150, 30)), g_star),
    ("Computer", ((130, 180, 235), (60, 110, 180)), g_computer),
    ("Network", ((90, 190, 210), (30, 120, 160)), g_globe),
    ("ConnectTo", ((110, 180, 200), (40, 110, 140)), g_connect),
    ("MetroApps", ((70, 150, 230), (20, 90, 180)), g_tiles),
    ("Settings", ((160, 170, 185), (95, 105, 125)), g_gear),
    ("ControlPanel", ((120, 180, 150), (50, 120, 90)), g_sliders),
    ("DevicesandPrinters", ((150, 165, 190), (85, 100, 130)), g_printer),
    ("defaultprograms", ((130, 200, 150), (60, 140, 90)), g_check),
    ("AdministrativeTools", ((170, 170, 180), (100, 100, 115)), g_wrench),
    ("HelpandSupport", ((110, 175, 240), (40, 110, 200)), g_help),
    ("run", ((140, 160, 190), (70, 90, 130)), g_run),
]


def row_picture(colours, glyph):
    top, bottom = colours
    image = tile(top + (255,), bottom + (255,))
    symbols = new_canvas(W, H)
    glyph(ImageDraw.Draw(symbols))
    shadow = blur(symbols.point(lambda v: v), 1.2 * S)
    dark = Image.new("RGBA", shadow.size, (0, 0, 0, 0))
    dark.putalpha(shadow.getchannel("A").point(lambda v: v * 70 // 255))
    dark = dark.transform(dark.size, Image.Transform.AFFINE, (1, 0, -S, 0, 1, -S))
    image = Image.alpha_composite(image, dark)
    image = Image.alpha_composite(image, symbols)
    return Image.alpha_composite(image, frame_layer())


def default_user():
    """A neutral silhouette on a soft sky tile, at the opening's size."""
    w, h = OPEN[2] - OPEN[0], OPEN[3] - OPEN[1]
    image = vertical_gradient(w, h, (170, 205, 235, 255), (105, 150, 200, 255))
    d = ImageDraw.Draw(image)
    d.ellipse(sc(16, 9, 33, 27), fill=(245, 248, 252, 255))
    d.pieslice(sc(6, 28, 43, 66), 180, 360, fill=(245, 248, 252, 255))
    return downsample(image, w, h)


def draw(data_dir):
    import os
    out = os.path.join(data_dir, FOLDER)
    written = [save(downsample(frame_layer(), W, H), os.path.join(out, "userframe.png")),
               save(default_user(), os.path.join(out, "user.png"))]
    for name, colours, glyph in ROWS:
        written.append(save(downsample(row_picture(colours, glyph), W, H), os.path.join(out, name + ".png")))
    return written
