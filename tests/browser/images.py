"""PNG reading and a coarse picture comparison, with the standard library only."""
import struct
import zlib


def read_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        size, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("only 8-bit RGB and RGBA PNGs are read")
        elif tag == b"IDAT":
            idat += body
        at += 12 + size
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, [[tuple(r[x * step:x * step + 3]) for x in range(width)] for r in rows]


def grid(picture, columns, rows):
    """Mean colours of a columns x rows grid of cells."""
    width, height, pixels = picture
    cells = []
    for gy in range(rows):
        for gx in range(columns):
            x0, x1 = gx * width // columns, (gx + 1) * width // columns
            y0, y1 = gy * height // rows, (gy + 1) * height // rows
            n, sums = 0, [0, 0, 0]
            for y in range(y0, y1, 2):
                for x in range(x0, x1, 2):
                    p = pixels[y][x]
                    sums[0] += p[0]
                    sums[1] += p[1]
                    sums[2] += p[2]
                    n += 1
            cells.append(tuple(s / max(1, n) for s in sums))
    return cells


def spread(cells):
    """How much the cells' brightness varies (0 for a blank picture)."""
    lum = [0.3 * r + 0.59 * g + 0.11 * b for r, g, b in cells]
    mean = sum(lum) / len(lum)
    return (sum((v - mean) ** 2 for v in lum) / len(lum)) ** 0.5


def difference(a, b):
    """Mean difference of two grids' cells, 0..255 per channel."""
    return sum(abs(x - y) for ca, cb in zip(a, b) for x, y in zip(ca, cb)) / (3 * len(a))
