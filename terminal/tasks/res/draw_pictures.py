#!/usr/bin/env python3
"""Draws the task dialogs' icons and bitmaps (run from this folder).

Icons are written as the two resource kinds windres takes as raw data: each
image (RT_ICON, a 32-bit BITMAPINFOHEADER image with its AND mask) as
<name>_<n>.icoimg, and the group (RT_GROUP_ICON) as <name>.icogrp naming the
images by the resource ids given below. Bitmaps are 24-bit BMP files on their
transparent colour; the low-colour list bitmap uses the 16 VGA colours.
"""
import math
import struct

SS = 4  # supersampling of the icons' edges


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[bg for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def shape(self, inside, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def circle(self, cx, cy, r, c):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c)

    def ring(self, cx, cy, r1, r2, c, gap=None):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if not (r1 <= d <= r2):
                return False
            if gap is not None:
                a = math.degrees(math.atan2(x - cx, -(y - cy)))
                return abs(a) > gap
            return True
        self.shape(inside, c)

    def rect(self, x0, y0, x1, y1, c):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, c)

    def poly(self, pts, c):
        def inside(x, y):
            n, res = len(pts), False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    res = not res
                j = i
            return res
        self.shape(inside, c)

    def ellipse(self, cx, cy, rx, ry, c):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, c)


def scaled(draw, size):
    """Draws at SS times the size and averages down to smooth edges."""
    big = Canvas(size * SS, size * SS)
    draw(big, size * SS / 32.0)
    out = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            r = g = b = a = 0
            for dy in range(SS):
                for dx in range(SS):
                    pr, pg, pb, pa = big.px[y * SS + dy][x * SS + dx]
                    r += pr * pa
                    g += pg * pa
                    b += pb * pa
                    a += pa
            if a:
                out.put(x, y, (r // a, g // a, b // a, a // (SS * SS)))
    return out


def icon_image(c):
    size = c.w
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(c.px) for p in row)
    stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(c.px):
        bits = 0
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + pixels + mask


def write_icon(name, draw, first_id):
    images = []
    for n, size in enumerate((32, 16)):
        data = icon_image(scaled(draw, size))
        with open('%s_%d.icoimg' % (name, n), 'wb') as f:
            f.write(data)
        images.append((size, len(data), first_id + n))
    grp = struct.pack('<HHH', 0, 1, len(images))
    for size, length, rid in images:
        grp += struct.pack('<BBBBHHIH', size, size, 0, 0, 1, 32, length, rid)
    with open(name + '.icogrp', 'wb') as f:
        f.write(grp)


def write_bmp(name, c, palette=None):
    w, h = c.w, c.h
    if palette is None:
        stride = (w * 3 + 3) & ~3
        data = b''
        for row in reversed(c.px):
            line = b''.join(bytes((p[2], p[1], p[0])) for p in row)
            data += line + b'\0' * (stride - len(line))
        bpp, pal = 24, b''
    else:
        stride = ((w + 1) // 2 + 3) & ~3
        data = b''
        for row in reversed(c.px):
            idx = [nearest(palette, p) for p in row]
            line = bytearray(stride)
            for x, i in enumerate(idx):
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
            data += bytes(line)
        bpp = 4
        pal = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    off = 14 + 40 + len(pal)
    head = b'BM' + struct.pack('<IHHI', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bpp, 0, len(data), 2835, 2835,
                       len(palette or []), 0)
    with open(name + '.bmp', 'wb') as f:
        f.write(head + info + pal + data)


VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def nearest(palette, p):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][k] - p[k]) ** 2 for k in range(3)))


# Colours.
WHITE = (255, 255, 255, 255)
BLUE = (36, 96, 196, 255)
DARKBLUE = (20, 60, 140, 255)
RED = (200, 40, 40, 255)
YELLOW = (250, 200, 40, 255)
BLACK = (30, 30, 30, 255)
GREEN = (60, 160, 60, 255)
GREY = (120, 120, 130, 255)
LIGHT = (235, 238, 245, 255)
SKIN = (240, 190, 140, 255)


def info(c, k):
    c.circle(16 * k, 16 * k, 15 * k, DARKBLUE)
    c.circle(16 * k, 16 * k, 13.5 * k, BLUE)
    c.circle(16 * k, 9 * k, 2.5 * k, WHITE)
    c.rect(13.5 * k, 13 * k, 18.5 * k, 25 * k, WHITE)


def account(c, k):
    c.ellipse(16 * k, 29 * k, 13 * k, 11 * k, DARKBLUE)
    c.ellipse(16 * k, 29 * k, 11.5 * k, 9.5 * k, BLUE)
    c.rect(0, 30 * k, 32 * k, 32 * k, (0, 0, 0, 0))
    c.circle(16 * k, 10 * k, 7.5 * k, (170, 110, 60, 255))
    c.circle(16 * k, 10 * k, 6.5 * k, SKIN)


def warning(c, k):
    c.poly([(16 * k, 1 * k), (31 * k, 29 * k), (1 * k, 29 * k)], (150, 110, 0, 255))
    c.poly([(16 * k, 4 * k), (28.5 * k, 27.5 * k), (3.5 * k, 27.5 * k)], YELLOW)
    c.poly([(14 * k, 10 * k), (18 * k, 10 * k), (17 * k, 20 * k), (15 * k, 20 * k)], BLACK)
    c.circle(16 * k, 23.5 * k, 2 * k, BLACK)


def shutdown(c, k):
    c.circle(16 * k, 16 * k, 15 * k, (140, 20, 20, 255))
    c.circle(16 * k, 16 * k, 13.5 * k, RED)
    c.ring(16 * k, 17 * k, 6 * k, 9 * k, WHITE, gap=35)
    c.rect(14.5 * k, 5 * k, 17.5 * k, 16 * k, WHITE)


def priority(c, k):
    for i, (h, col) in enumerate([(8, GREEN), (14, (160, 190, 40, 255)), (20, YELLOW),
                                  (27, RED)]):
        x = (2 + i * 7.5) * k
        c.rect(x, (30 - h) * k, x + 6 * k, 30 * k, BLACK)
        c.rect(x + 1 * k, (31 - h) * k, x + 5 * k, 29 * k, col)


def profiles(c, k):
    for dx, dy in ((8, 0), (4, 3), (0, 6)):
        c.rect((2 + dx) * k, (2 + dy) * k, (24 + dx) * k, (26 + dy) * k, GREY)
        c.rect((3 + dx) * k, (3 + dy) * k, (23 + dx) * k, (25 + dy) * k, LIGHT)
    for i in range(4):
        c.rect(6 * k, (13 + 4 * i) * k, (20 - (i % 2) * 5) * k, (15 + 4 * i) * k, BLUE)


ICONS = [('info', info, 27101), ('account', account, 27103), ('warning', warning, 27105),
         ('shutdown', shutdown, 27107), ('priority', priority, 27109),
         ('profiles', profiles, 27111)]

MAGENTA = (255, 0, 255, 255)
LIME = (0, 255, 0, 255)


def strip(count, size, bg, drawers):
    c = Canvas(size * count, size, bg)
    for i, draw in enumerate(drawers):
        sub = Canvas(size, size, bg)
        draw(sub)
        for y in range(size):
            for x in range(size):
                c.px[y][x + i * size] = sub.px[y][x]
    return c


def globe(c):
    c.circle(8, 8, 7, DARKBLUE)
    c.circle(8, 8, 6, (90, 160, 230, 255))
    c.poly([(5, 3), (9, 4), (8, 8), (4, 9), (3, 6)], GREEN)
    c.poly([(10, 9), (13, 8), (12, 13), (9, 12)], GREEN)


def folder(c):
    c.rect(1, 3, 7, 5, (190, 140, 20, 255))
    c.rect(1, 4, 15, 14, (190, 140, 20, 255))
    c.rect(2, 6, 14, 13, YELLOW)


def computer(c):
    c.rect(1, 1, 15, 11, BLACK)
    c.rect(2, 2, 14, 10, (60, 130, 220, 255))
    c.rect(6, 11, 10, 13, GREY)
    c.rect(3, 13, 13, 15, BLACK)
    c.rect(4, 13, 12, 14, (190, 190, 190, 255))


def user16(c):
    c.ellipse(8, 15, 6.5, 6, DARKBLUE)
    c.ellipse(8, 15, 5.5, 5, BLUE)
    c.circle(8, 5, 4, (170, 110, 60, 255))
    c.circle(8, 5, 3.2, SKIN)


def app17(c):
    c.rect(1, 2, 16, 15, DARKBLUE)
    c.rect(2, 5, 15, 14, WHITE)
    c.rect(12, 3, 14, 4, WHITE)


def doc17(c):
    c.poly([(3, 1), (11, 1), (14, 4), (14, 16), (3, 16)], BLACK)
    c.poly([(4, 2), (10, 2), (13, 5), (13, 15), (4, 15)], WHITE)
    for y in (6, 9, 12):
        c.rect(6, y, 11, y + 1, BLUE)


def msg17(c):
    c.rect(1, 4, 16, 14, (150, 110, 0, 255))
    c.rect(2, 5, 15, 13, YELLOW)
    for i in range(7):
        c.put(2 + i, 5 + i, (150, 110, 0, 255))
        c.put(14 - i, 5 + i, (150, 110, 0, 255))


def sdn17(c):
    c.circle(8.5, 8.5, 7.5, RED)
    c.ring(8.5, 9, 3, 5, WHITE, gap=40)
    c.rect(7.5, 2.5, 9.5, 9, WHITE)


def main():
    for name, draw, rid in ICONS:
        write_icon(name, lambda c, s, d=draw: d(c, s), rid)
    write_bmp('network', strip(3, 16, MAGENTA, [globe, folder, computer]))
    write_bmp('users', strip(1, 16, MAGENTA, [user16]))
    types = strip(4, 17, LIME, [app17, doc17, msg17, sdn17])
    write_bmp('profiles', types)
    write_bmp('profiles_low', types, VGA)


if __name__ == '__main__':
    main()
