#!/usr/bin/env python3
"""Seeds for the cursor targets: small Xcursor files (good ones and ones
whose table of contents lies) for fuzz_xcursor, and Windows cursor scheme
.inf files in their several spellings and encodings for fuzz_cursor_scheme.
Writes fuzz/corpus/<target>/seed-*; run it again after changing it."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "corpus")
IMAGE = 0xFFFD0002
COMMENT = 0xFFFE0001


def image_chunk(size, w, h, xhot, yhot, delay, header=36, nominal=None):
    pixels = b"".join(struct.pack("<I", 0xFF000000 | (i * 0x010203) & 0xFFFFFF) for i in range(w * h))
    return struct.pack("<9I", header, IMAGE, size if nominal is None else nominal, 1, w, h, xhot, yhot, delay) + pixels


def xcursor(images, ntoc=None, comment=None, positions=None):
    """images: (size, w, h, xhot, yhot, delay); positions overrides the table."""
    chunks = [image_chunk(*i) for i in images]
    entries = [(IMAGE, i[0]) for i in images]
    if comment is not None:
        chunks.append(struct.pack("<5I", 20, COMMENT, 1, 1, len(comment)) + comment)
        entries.append((COMMENT, 1))
    count = len(entries) if ntoc is None else ntoc
    at = 16 + 12 * len(entries)
    toc = b""
    for n, (kind, sub) in enumerate(entries):
        pos = at if positions is None else positions[n]
        toc += struct.pack("<3I", kind, sub, pos)
        at += len(chunks[n])
    return struct.pack("<4I", 0x72756358, 16, 0x10000, count) + toc + b"".join(chunks)


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def xcursor_seeds():
    still = [(16, 4, 4, 1, 2, 0), (24, 6, 6, 3, 3, 0)]
    frames = [(16, 3, 3, 1, 1, 50), (16, 3, 3, 1, 1, 70), (24, 4, 4, 2, 2, 50), (24, 4, 4, 2, 2, 70)]
    write("fuzz_xcursor", "two-sizes", xcursor(still))
    write("fuzz_xcursor", "animated", xcursor(frames, comment=b"made for the fuzzer"))
    write("fuzz_xcursor", "hotspot-at-edge", xcursor([(8, 2, 2, 2, 2, 0)]))
    write("fuzz_xcursor", "huge-ntoc", xcursor(still, ntoc=0xFFFFFFFF))
    write("fuzz_xcursor", "ntoc-past-end", xcursor(still, ntoc=40))
    write("fuzz_xcursor", "position-outside", xcursor(still, positions=[40, 0x7FFFFFF0]))
    write("fuzz_xcursor", "same-chunk-twice", xcursor(still, positions=[40, 40]))
    write("fuzz_xcursor", "chunk-on-toc", xcursor(still, positions=[16, 40]))
    big = struct.pack("<9I", 36, IMAGE, 16, 1, 0x7FFF, 0x7FFF, 0, 0, 0)
    write("fuzz_xcursor", "pixels-missing", struct.pack("<4I", 0x72756358, 16, 0x10000, 1) +
          struct.pack("<3I", IMAGE, 16, 28) + big)
    bad = bytearray(xcursor(still))
    struct.pack_into("<I", bad, 16 + 24 + 8, 99)  # first image's nominal size disagrees with its entry
    write("fuzz_xcursor", "nominal-disagrees", bytes(bad))
    bad = bytearray(xcursor(still))
    struct.pack_into("<I", bad, 16 + 24, 40)  # image header size 40
    write("fuzz_xcursor", "header-size-40", bytes(bad))
    write("fuzz_xcursor", "hotspot-outside", xcursor([(8, 2, 2, 3, 0, 0)]))


def inf(lines, encoding="cp1252", eol="\r\n", bom=b""):
    return bom + eol.join(lines).encode(encoding)


SCHEME = [
    "[Version]",
    'signature="$CHICAGO$"',
    "",
    "[DefaultInstall]",
    "CopyFiles = Scheme.Cur",
    "AddReg    = Scheme.Reg",
    "",
    "[Scheme.Reg]",
    'HKCU,"Control Panel\\Cursors\\Schemes","%SCHEME_NAME%",,"%10%\\%CUR_DIR%\\%pointer%,%10%\\%CUR_DIR%\\%help%,'
    '%10%\\%CUR_DIR%\\%work%,%10%\\%CUR_DIR%\\%busy%,,%10%\\%CUR_DIR%\\%text%,,%10%\\%CUR_DIR%\\%unavailable%,'
    '%10%\\%CUR_DIR%\\%vert%,%10%\\%CUR_DIR%\\%horz%,%10%\\%CUR_DIR%\\%dgn1%,%10%\\%CUR_DIR%\\%dgn2%,'
    '%10%\\%CUR_DIR%\\%move%,,%10%\\%CUR_DIR%\\%link%"',
    "",
    "[Strings]",
    'CUR_DIR       = "Cursors\\Fjord"',
    'SCHEME_NAME   = "Fjord Caf\u00e9"',
    'pointer       = "Normal Select.cur"',
    "help          = help.cur",
    'work          = "working.ani"',
    'busy          = "busy.ani"',
    'text          = "text.cur"',
    'unavailable   = "no.cur"',
    'vert          = "vert.cur"',
    'horz          = "horz.cur"',
    'dgn1          = "dgn1.cur"',
    'dgn2          = "dgn2.cur"',
    'move          = "move.cur"',
    'link          = "link.cur"',
]

WREG = [
    "[Version]",
    "signature=$CHICAGO$",
    "[DefaultInstall]",
    "AddReg=Wreg",
    "[Wreg]",
    'HKCU,"Control Panel\\Cursors",,0x00020000,"%SCHEME_NAME%"',
    'HKCU,"Control Panel\\Cursors",Arrow,0x00020000,"%10%\\Cursors\\%pointer%"',
    'HKCU,"Control Panel\\Cursors",Wait,0x00020000,"%10%\\Cursors\\%busy%"',
    "HKCU,\"Control Panel\\Cursors\",Hand,0x00020000,\"%10%\\Cursors\\hand.cur\"",
    "[Strings]",
    "SCHEME_NAME=Plain",
    "pointer=arrow.cur",
    "busy=busy.ani",
]


def scheme_seeds():
    write("fuzz_cursor_scheme", "scheme-cp1252-crlf.inf", inf(SCHEME))
    write("fuzz_cursor_scheme", "scheme-utf16-bom.inf", inf(SCHEME, "utf-16-le", bom=b"\xff\xfe"))
    write("fuzz_cursor_scheme", "scheme-utf8-lf.inf", inf(SCHEME, "utf-8", eol="\n", bom=b"\xef\xbb\xbf"))
    write("fuzz_cursor_scheme", "wreg.inf", inf(WREG))
    write("fuzz_cursor_scheme", "strings-loop.inf",
          inf(["[Scheme.Reg]", 'HKCU,"Control Panel\\Cursors\\Schemes","x",,"%a%"', "[Strings]", "a=%b%", "b=%a%"]))
    write("fuzz_cursor_scheme", "unterminated-quote.inf",
          inf(["[Scheme.Reg]", 'HKCU,"Control Panel\\Cursors\\Schemes","x,,"a.cur,b.cur']))


if __name__ == "__main__":
    xcursor_seeds()
    scheme_seeds()
    for name in ("handhelds/cursors/gumby", "handhelds/cursors/watch"):
        with open("/usr/share/icons/" + name, "rb") as f:
            write("fuzz_xcursor", name.replace("/cursors/", "-"), f.read())
