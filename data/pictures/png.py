"""Helpers shared by the picture plug-ins: supersampled drawing and byte-stable PNG output."""
import os

from PIL import Image, ImageFilter

# Pictures are drawn this many times larger and scaled down, which smooths every edge.
SCALE = 4


def new_canvas(width, height):
    """A transparent canvas at the supersampled size."""
    return Image.new("RGBA", (width * SCALE, height * SCALE), (0, 0, 0, 0))


def downsample(image, width, height):
    """Scales a supersampled picture down with premultiplied alpha, so transparent pixels
    never bleed their colour into the edges."""
    premultiplied = image.convert("RGBa")
    small = premultiplied.resize((width, height), Image.Resampling.BOX)
    return small.convert("RGBA")


def blur(image, radius):
    """Gaussian blur with premultiplied alpha, so the transparent surroundings (black with
    alpha 0) do not darken the blurred edge."""
    return image.convert("RGBa").filter(ImageFilter.GaussianBlur(radius)).convert("RGBA")


def save(image, path):
    """Writes a PNG with fixed settings and no metadata, so the bytes depend on the pixels only."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, format="PNG", optimize=False, compress_level=9)
    return path
