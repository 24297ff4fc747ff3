"""Row looks of the search result list: the hover and the selection picture, light-blue
rounded rows in the manner of a Windows 7/8 list, stretched by the list over a whole row."""
import os

from PIL import ImageDraw

from pictures.png import SCALE, downsample, new_canvas, save

WIDTH, HEIGHT = 240, 23
RADIUS = 3

# Per look: border colour, fill colour at the top and at the bottom, inner highlight alpha.
LOOKS = {
    "ListItemHover.png": dict(border=(184, 214, 251), top=(250, 251, 253), bottom=(235, 243, 253), glow=150),
    "ListItemSelect.png": dict(border=(125, 162, 206), top=(220, 235, 252), bottom=(193, 219, 252), glow=110),
}


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def row_picture(look):
    image = new_canvas(WIDTH, HEIGHT)
    draw = ImageDraw.Draw(image)
    w, h, r = WIDTH * SCALE, HEIGHT * SCALE, RADIUS * SCALE
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=r, fill=look["border"] + (255,))
    inset = SCALE
    # Vertical gradient inside the border, one band per output row.
    for y in range(HEIGHT):
        colour = mix(look["top"], look["bottom"], y / (HEIGHT - 1))
        top = max(y * SCALE, inset)
        bottom = min((y + 1) * SCALE, h - inset) - 1
        if bottom >= top:
            draw.rectangle((inset, top, w - inset - 1, bottom), fill=colour + (255,))
    # A faint white inner line gives the row its soft, raised edge.
    draw.rounded_rectangle((inset, inset, w - inset - 1, h - inset - 1), radius=max(r - inset, 1),
                           outline=(255, 255, 255, look["glow"]), width=SCALE)
    # Restore the rounded outer corners the gradient bands painted over.
    mask = new_canvas(WIDTH, HEIGHT)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=r, fill=(255, 255, 255, 255))
    image.putalpha(mask.getchannel("A"))
    return downsample(image, WIDTH, HEIGHT)


def draw(data_dir):
    written = []
    for name, look in LOOKS.items():
        written.append(save(row_picture(look), os.path.join(data_dir, "Resources", name)))
    return written
