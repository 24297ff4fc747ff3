"""Helpers of the menu window's pictures: shapes drawn supersampled, gradients and the
output folder. The pictures are built into Menuvo.exe (see
src/startmenu/resources/menu_pictures.rc), not shipped as files."""
import os

from PIL import Image, ImageChops, ImageDraw

from pictures.png import SCALE, downsample, new_canvas, save

FOLDER = "MenuSkin"


def out_path(data_dir, name):
    return os.path.join(data_dir, FOLDER, name + ".png")


def write(data_dir, name, image):
    return save(image, out_path(data_dir, name))


def solid(width, height, rgba):
    """A picture of one colour, drawn at its own size (no edges to smooth)."""
    return Image.new("RGBA", (width, height), rgba)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vertical_gradient(width, height, top, bottom):
    """A supersampled canvas filled top to bottom from one RGBA colour to another."""
    image = new_canvas(width, height)
    draw = ImageDraw.Draw(image)
    rows = height * SCALE
    for y in range(rows):
        draw.line((0, y, width * SCALE, y), fill=mix(top, bottom, y / max(1, rows - 1)))
    return image


def shape_mask(width, height, radius, corners=(True, True, True, True), inset=0.0):
    """Alpha mask (supersampled, mode L) of a rectangle inset by `inset` pixels whose
    chosen corners (top-left, top-right, bottom-right, bottom-left) are rounded."""
    s = SCALE
    mask = Image.new("L", (width * s, height * s), 0)
    draw = ImageDraw.Draw(mask)
    box = (inset * s, inset * s, (width - inset) * s - 1, (height - inset) * s - 1)
    if radius <= 0:
        draw.rectangle(box, fill=255)
        return mask
    draw.rounded_rectangle(box, radius=radius * s, fill=255)
    # Square again the corners that stay square (Pillow of Debian 12 rounds all four).
    x0, y0, x1, y1 = box
    rs = radius * s
    squares = [(x0, y0, x0 + rs, y0 + rs), (x1 - rs, y0, x1, y0 + rs),
               (x1 - rs, y1 - rs, x1, y1), (x0, y1 - rs, x0 + rs, y1)]
    for rounded, square in zip(corners, squares):
        if not rounded:
            draw.rectangle(square, fill=255)
    return mask


def ring_mask(width, height, radius, corners=(True, True, True, True), thickness=1.0, inset=0.0):
    """A line `thickness` pixels wide along the inside of shape_mask's outline."""
    outer = shape_mask(width, height, radius, corners, inset)
    inner = shape_mask(width, height, max(0.0, radius - thickness), corners, inset + thickness)
    return ImageChops.subtract(outer, inner)


def fill_mask(image, mask, rgba):
    """Lays a colour over the image where the mask is set."""
    layer = Image.new("RGBA", image.size, rgba[:3] + (0,))
    alpha = mask.point(lambda v: v * rgba[3] // 255)
    layer.putalpha(alpha)
    return Image.alpha_composite(image, layer)


def clip(image, mask):
    """Keeps the image only where the mask is set."""
    alpha = ImageChops.multiply(image.getchannel("A"), mask)
    image = image.copy()
    image.putalpha(alpha)
    return image


def finish(image, width, height):
    return downsample(image, width, height)
