#!/usr/bin/env python3
"""Draws the pictures of the System settings and Task Profiles pages (run
from this folder).

options_settings.bmp is the System settings page's picture: 8 bits per pixel
on light grey (192, 192, 192), which the page shows in the dialog's face
colour. options_profile_strip.bmp holds the profile strip's three 16 x 15
buttons (New, Edit, Delete) side by side on magenta, the strip's transparent
colour.
"""
import struct

GREY = (192, 192, 192)
MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (40, 40, 40)
SHADOW = (128, 128, 128)
BLUE = (36, 96, 196)
LIGHTBLUE = (120, 170, 230)
GREEN = (30, 140, 40)
RED = (200, 40, 40)
DARKRED = (140, 20, 20)
YELLOW = (250, 200, 40)
ORANGE = (220, 140, 30)


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def line(self, pts, c):
        for x, y in pts:
            self.put(x, y, c)


def write_bmp(name, c, indexed):
    w, h = c.w, c.h
    if indexed:
        palette = sorted({p for row in c.px for p in row})
        index = {p: i for i, p in enumerate(palette)}
        stride = (w + 3) & ~3
        data = b''.join(bytes(index[p] for p in row) + b'\0' * (stride - w)
                        for row in reversed(c.px))
        pal = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
        bpp, colours = 8, len(palette)
    else:
        stride = (w * 3 + 3) & ~3
        data = b''.join(b''.join(bytes((p[2], p[1], p[0])) for p in row) +
                        b'\0' * (stride - w * 3) for row in reversed(c.px))
        pal, bpp, colours = b'', 24, 0
    off = 14 + 40 + len(pal)
    head = b'BM' + struct.pack('<IHHI', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bpp, 0, len(data), 2835, 2835,
                       colours, 0)
    with open(name, 'wb') as f:
        f.write(head + info + pal + data)


def settings_picture():
    """A small window with a title bar and three switches, two of them on."""
    c = Canvas(32, 32, GREY)
    c.rect(2, 3, 30, 29, SHADOW)
    c.rect(1, 2, 29, 28, WHITE)
    c.frame(1, 2, 29, 28, BLACK)
    c.rect(2, 3, 28, 8, BLUE)
    c.rect(24, 4, 27, 7, LIGHTBLUE)
    for row, on in enumerate((True, True, False)):
        y = 10 + row * 6
        c.frame(4, y, 10, y + 5, BLACK)
        if on:
            for dx, dy in ((1, 2), (2, 3), (3, 2), (4, 1)):
                c.put(4 + dx, y + dy, GREEN)
        c.rect(12, y + 2, 26 - row * 4, y + 3, SHADOW)
    return c


def new_button(c, x0):
    c.rect(x0 + 2, 2, x0 + 11, 14, WHITE)
    c.frame(x0 + 2, 2, x0 + 11, 14, BLACK)
    for y in (6, 8, 10):
        c.rect(x0 + 4, y, x0 + 9, y + 1, SHADOW)
    # A star at the top right: the page is new.
    c.rect(x0 + 12, 1, x0 + 13, 6, ORANGE)
    c.rect(x0 + 10, 3, x0 + 15, 4, ORANGE)
    c.line([(x0 + 11, 2), (x0 + 14, 2), (x0 + 11, 4), (x0 + 14, 4)], YELLOW)


def edit_button(c, x0):
    c.rect(x0 + 1, 2, x0 + 10, 14, WHITE)
    c.frame(x0 + 1, 2, x0 + 10, 14, BLACK)
    for y in (5, 7, 9):
        c.rect(x0 + 3, y, x0 + 8, y + 1, SHADOW)
    # A pencil across the page's lower right corner.
    for i in range(8):
        c.put(x0 + 7 + i, 13 - i, YELLOW)
        c.put(x0 + 8 + i, 13 - i, ORANGE)
        c.put(x0 + 7 + i, 12 - i, BLACK)
    c.line([(x0 + 6, 14), (x0 + 7, 14), (x0 + 6, 13)], BLACK)


def delete_button(c, x0):
    for i in range(10):
        for d in (0, 1):
            c.put(x0 + 3 + i + d, 2 + i, RED)
            c.put(x0 + 12 - i + d, 2 + i, RED)
        c.put(x0 + 3 + i, 3 + i, DARKRED)
        c.put(x0 + 13 - i, 3 + i, DARKRED)


def profile_strip():
    c = Canvas(48, 15, MAGENTA)
    new_button(c, 0)
    edit_button(c, 16)
    delete_button(c, 32)
    return c


def main():
    write_bmp('options_settings.bmp', settings_picture(), True)
    write_bmp('options_profile_strip.bmp', profile_strip(), False)


if __name__ == '__main__':
    main()
