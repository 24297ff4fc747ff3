"""Windows icon (.ico) and cursor (.cur) files from RGBA pictures, written as 32-bit DIB
entries with an AND mask, which every Windows version (and Wine) reads."""
import os
import struct


def _dib_entry(image):
    """BITMAPINFOHEADER, bottom-up BGRA pixels and the 1-bit transparency mask."""
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = image.load()
    colour = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixels[x, y]
            colour += bytes((b, g, r, a))
    stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if pixels[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(colour) + bytes(mask)


def _write(path, kind, images, hotspots):
    entries = [_dib_entry(image) for image in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for image, entry, hotspot in zip(images, entries, hotspots):
        width, height = image.size
        first, second = hotspot if kind == 2 else (1, 32)  # cursors: hotspot; icons: planes, bits
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, first, second,
                           len(entry), offset)
        offset += len(entry)
    for entry in entries:
        out += entry
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(out))
    return path


def save_icon(images, path):
    """One icon file holding each picture (square, up to 255 pixels) as a size of its own."""
    return _write(path, 1, images, [None] * len(images))


def save_cursor(image, hotspot, path):
    return _write(path, 2, [image], [hotspot])
