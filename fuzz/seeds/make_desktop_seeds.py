#!/usr/bin/env python3
"""Writes the seeds of fuzz_icns and fuzz_icontheme.

fuzz_icns: Apple icon files of every kind of element the reader decodes
(packed RGB with 8-bit masks, it32 with its four leading bytes, raw RGB,
ARGB, 8-, 4- and 1-bit types, PNG), and broken ones: a declared length past
the file, an element longer than the file, runs past the channel, a PNG
whose IHDR is cut.

fuzz_icontheme: folder trees in the harness's form. An input is a list of
files, each a line "=> PATH" followed by the file's bytes; a first line
"iconset" names the root NAME.iconset instead of a theme folder.

    python3 fuzz/seeds/make_desktop_seeds.py [corpus-folder]
"""

import os
import struct
import sys
import zlib

CORPUS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def png(width, height, ihdr_width=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes([y & 255, 90, 200, 255]) * width for y in range(height))
    ihdr = struct.pack(">IIBBBBB", ihdr_width or width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def element(kind, data, length=None):
    return kind + struct.pack(">I", len(data) + 8 if length is None else length) + data


def icns(elements, length=None):
    body = b"".join(elements)
    return b"icns" + struct.pack(">I", len(body) + 8 if length is None else length) + body


def packed(channel_bytes):
    """Apple's run-length form, repeats only: 130 bytes a run."""
    out = b""
    for value, count in channel_bytes:
        while count >= 3:
            n = min(count, 130)
            out += bytes([n - 3 + 0x80, value])
            count -= n
        if count:
            out += bytes([count - 1]) + bytes([value]) * count
    return out


def icns_seeds():
    rgb16 = packed([(200, 256), (100, 256), (50, 256)])
    literal = bytes([0x7F]) + bytes(range(128))
    return {
        "is32-s8mk.icns": icns([element(b"is32", rgb16), element(b"s8mk", bytes(range(256)))]),
        "it32-lead.icns": icns([element(b"it32", bytes(4) + packed([(9, 16384), (8, 16384), (7, 16384)])),
                                element(b"t8mk", bytes([255]) * 16384)]),
        "il32-raw.icns": icns([element(b"il32", bytes([0, 1, 2, 3]) * 1024)]),
        "ic04-argb.icns": icns([element(b"ic04", b"ARGB" + packed([(128, 256), (255, 256), (0, 256), (9, 256)]))]),
        "indexed.icns": icns([element(b"icl8", bytes(range(256)) * 4), element(b"ics4", bytes(range(128))),
                              element(b"ICN#", bytes([0xF0]) * 128 + bytes([0x3C]) * 128),
                              element(b"icm#", bytes([0xAA]) * 48)]),
        "png-types.icns": icns([element(b"ic11", png(32, 32)), element(b"ic08", png(256, 256)),
                                element(b"ic13", png(256, 256)), element(b"icp4", png(16, 16))]),
        "declared-long.icns": icns([element(b"is32", rgb16)], length=0x7FFFFFFF),
        "element-long.icns": icns([element(b"is32", rgb16, length=0x10000)]),
        "runs-past.icns": icns([element(b"is32", literal * 7 + bytes([0xFF, 1]))]),
        "short-runs.icns": icns([element(b"ih32", literal)]),
        "ihdr-cut.icns": icns([element(b"ic07", png(128, 128)[:20])]),
        "jp2.icns": icns([element(b"ic09", b"\0\0\0\x0cjP  \r\n\x87\n" + bytes(40))]),
        "png-huge-ihdr.icns": icns([element(b"ic10", png(4, 4, ihdr_width=0x7FFFFFF0))]),
    }


def tree(files, iconset=False):
    out = b"iconset\n" if iconset else b""
    for path, data in files:
        out += b"=> " + path.encode() + b"\n" + data + b"\n"
    return out


INDEX = b"""[Icon Theme]
Name=T
Directories=16x16/apps,32x32/apps,16x16@2x/apps,scalable/apps

[16x16/apps]
Size=16
Type=Fixed

[32x32/apps]
Size=32

[16x16@2x/apps]
Size=16
Scale=2

[scalable/apps]
Size=48
Type=Scalable
"""

XPM = b"""/* XPM */
static char *x[] = {
"2 2 2 1",
"a c #FF0000",
"b c None",
"ab",
"ba"};
"""


def theme_seeds():
    p16, p32 = png(16, 16), png(32, 32)
    return {
        "indexed.tree": tree([("index.theme", INDEX), ("16x16/apps/a.png", p16), ("32x32/apps/a.png", p32),
                              ("16x16@2x/apps/a.png", p32), ("16x16/apps/b.xpm", XPM),
                              ("scalable/apps/c.svg", b"<svg/>")]),
        "plain.tree": tree([("48x48/apps/a.png", png(48, 48)), ("22x22/a.png", png(22, 22)),
                            ("scalable/apps/a.svg", b"<svg/>")]),
        "escaping.tree": tree([("index.theme", b"[Icon Theme]\nDirectories=../x,/etc,a/../../b,,16x16\n"
                                                 b"[16x16]\nSize=0\n"), ("16x16/a.png", p16)]),
        "bad-sizes.tree": tree([("index.theme", b"[Icon Theme]\nDirectories=9x9\n[9x9]\nSize=99999999999\n"
                                                  b"Scale=-3\n"), ("9x9/a.png", png(4, 4, ihdr_width=0x7FFFFFF0))]),
        "iconset.tree": tree([("icon_16x16.png", p16), ("icon_16x16@2x.png", p32), ("icon_32x32.png", p32),
                              ("icon_512x512@2x.png", png(2, 2)), ("other.png", p16)], iconset=True),
    }


def main():
    for target, seeds in (("fuzz_icns", icns_seeds()), ("fuzz_icontheme", theme_seeds())):
        for name, data in seeds.items():
            write(target, name, data)


if __name__ == "__main__":
    main()
