#!/usr/bin/env python3
"""Tiles screenshots of the same size into one PNG, row by row, each shrunk by a whole factor.

The README's picture of the six ships is made from the program's own screenshots this way; only
the standard library is used, so it runs wherever Python 3 does.

usage: montage.py [--columns N] [--shrink K] OUT.png IN.png...
  --columns N  tiles a row (default 3)
  --shrink K   each tile is the input's size divided by K, every K x K block averaged (default 2)
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # colour type: bytes a pixel (8-bit truecolour, with or without alpha)


def chunks(data):
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    """The image's rows as bytearrays of RGB(A) after undoing each row's filter."""
    stride = width * bpp
    if len(raw) != height * (1 + stride):
        raise ValueError("the image data is not as long as its header says")
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                up_left = previous[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + paeth(left, previous[i], up_left)) & 255
        elif kind != 0:
            raise ValueError(f"unknown PNG row filter {kind}")
        rows.append(row)
        previous = row
    return rows


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    header, idat = None, bytearray()
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError("no PNG header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError("only 8-bit non-interlaced RGB or RGBA PNGs are read")
    bpp = CHANNELS[colour]
    rows = unfilter(zlib.decompress(bytes(idat)), width, height, bpp)
    if bpp == 4:  # the alpha is dropped: the tiles sit on an opaque picture
        rows = [bytearray(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return width, height, rows


def shrink(width, height, rows, k):
    """The picture with every k x k block of pixels averaged into one."""
    out = []
    for y in range(0, height - height % k, k):
        block = rows[y:y + k]
        row = bytearray()
        for x in range(0, (width - width % k) * 3, k * 3):
            for c in range(3):
                total = sum(r[x + dx * 3 + c] for r in block for dx in range(k))
                row.append((total + k * k // 2) // (k * k))
        out.append(row)
    return width // k, height // k, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main(argv):
    columns, k, rest = 3, 2, []
    args = iter(argv)
    for a in args:
        if a in ("--columns", "--shrink"):
            value = next(args, None)
            if value is None or not value.isdigit() or int(value) < 1:
                sys.exit(f"montage.py: {a} needs a whole number from 1 up")
            if a == "--columns":
                columns = int(value)
            else:
                k = int(value)
        else:
            rest.append(a)
    if len(rest) < 2:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    out, inputs = rest[0], rest[1:]

    tiles = []
    for path in inputs:
        try:
            tiles.append(shrink(*read_png(path), k))
        except (OSError, ValueError, zlib.error) as e:
            sys.exit(f"montage.py: {path}: {e}")
    width, height = tiles[0][0], tiles[0][1]
    if width == 0 or height == 0:
        sys.exit(f"montage.py: --shrink {k} leaves nothing of {inputs[0]}")
    for path, tile in zip(inputs, tiles):
        if tile[:2] != (width, height):
            sys.exit(f"montage.py: {path} is not the size of {inputs[0]}")

    across = min(columns, len(tiles))
    down = (len(tiles) + across - 1) // across
    rows = [bytearray(width * across * 3) for _ in range(height * down)]
    for n, (_, _, tile_rows) in enumerate(tiles):
        x0, y0 = (n % across) * width * 3, (n // across) * height
        for y, row in enumerate(tile_rows):
            rows[y0 + y][x0:x0 + width * 3] = row
    try:
        write_png(out, width * across, height * down, rows)
    except OSError as e:
        sys.exit(f"montage.py: {out}: {e}")


if __name__ == "__main__":
    main(sys.argv[1:])
