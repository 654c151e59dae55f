"""Writers for the picture formats the game loads: BMP, PNG and CUR.

Pixels are passed as a list of rows (top row first), each a list of
(r, g, b) or (r, g, b, a) tuples.
"""

import struct
import zlib


def _size(pixels):
    height = len(pixels)
    width = len(pixels[0]) if height else 0
    if any(len(row) != width for row in pixels):
        raise ValueError("ragged picture")
    return width, height


def bmp_bytes(pixels):
    """24-bit uncompressed bottom-up Windows bitmap."""
    width, height = _size(pixels)
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for px in row:
            r, g, b = px[:3]
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        body += line
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def png_bytes(pixels):
    """8-bit RGBA PNG (colour type 6); pixels without alpha are opaque."""
    width, height = _size(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for px in row:
            raw += bytes(px if len(px) == 4 else (*px, 255))

    def chunk(kind, data):
        crc = zlib.crc32(kind + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def cur_bytes(pixels, hotspot):
    """Windows cursor with one 32-bpp image plus its 1-bpp AND mask.

    Fully transparent pixels (alpha 0) are set in the AND mask and black in
    the colour image, so old loaders that ignore alpha still see the shape.
    """
    width, height = _size(pixels)
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            r, g, b, a = px if len(px) == 4 else (*px, 255)
            if a == 0:
                r = g = b = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            xor += bytes((b, g, r, a))
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    hx, hy = hotspot
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0,
                        hx, hy, len(image), 6 + 16)
    return icondir + entry + image
