#!/usr/bin/env python3
"""Writes the malformed seed files of the fuzz corpora.

Each seed is a small file of a kind that has broken icon tools before: huge
counts and sizes, offsets past the end, a width byte of 0 meaning 256, a
biHeight that is not twice the height, negative heights, an all-zero alpha
channel, a missing mask, PNG pages that are not RGBA or larger than 256,
resource directories that point to themselves or nest too deep, empty icon
groups, NE names whose lengths run past the table, group entries mistaken
for file entries. Every file is built here from scratch, so this script is
the record of how each was made.

    python3 fuzz/seeds/make_seeds.py [corpus-folder]

writes fuzz/corpus/<target>/seed-<what>.<ext> (existing seeds of the same
name are replaced; other files are left alone).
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


# --- Icon pages ---------------------------------------------------------------

def row_bytes(width, bits):
    return ((width * bits + 31) // 32) * 4


def dib_page(width, height, bits=4, height_field=None, colours_used=0, compression=0,
             mask=True, alpha=0xFF, header_size=40):
    """A BITMAPINFOHEADER page: header, colour table, XOR bits, AND mask.
    height_field overrides biHeight (normally twice the height)."""
    h = 2 * height if height_field is None else height_field
    rows = abs(height)
    header = struct.pack("<IiiHHIIiiII", header_size, width, h, 1, bits, compression,
                         0, 0, 0, colours_used, 0)
    header += bytes(max(0, header_size - 40))
    table_entries = colours_used if colours_used else (1 << bits if bits <= 8 else 0)
    table = b"".join(struct.pack("<BBBB", (i * 40) & 255, (i * 80) & 255, (i * 20) & 255, 0)
                     for i in range(min(table_entries, 256)))
    if bits == 32:
        pixel = bytes([0x20, 0x80, 0xE0, alpha])
        xor = (pixel * width + bytes(row_bytes(width, 32) - 4 * width)) * rows
    else:
        xor = bytes([0x5A]) * (row_bytes(width, bits) * rows)
    and_mask = bytes([0x0F]) * (row_bytes(width, 1) * rows) if mask else b""
    return header + table + xor + and_mask


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_page(width, height, colour_type=6, depth=8, ihdr_width=None):
    """A PNG picture of the given colour type (6 RGBA, 2 RGB, 3 palette, 0 grey)."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    row = b"\0" + bytes((width * channels * depth + 7) // 8)
    body = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width if ihdr_width is None else ihdr_width,
                                          height, depth, colour_type, 0, 0, 0))
    if colour_type == 3:
        body += png_chunk(b"PLTE", bytes([0, 0, 0, 255, 0, 0]))
    body += png_chunk(b"IDAT", zlib.compress(row * height, 9))
    return b"\x89PNG\r\n\x1a\n" + body + png_chunk(b"IEND", b"")


def ico_entry(page, offset, width=None, height=None, size=None, bits=0, colours=0):
    """A 16-byte ICO directory entry; width/height bytes default to the page's."""
    w, hgt = page_size(page)
    return struct.pack("<BBBBHHII", (w if width is None else width) & 255,
                       (hgt if height is None else height) & 255, colours, 0, 1, bits,
                       len(page) if size is None else size, offset)


def page_size(page):
    if page.startswith(b"\x89PNG") and len(page) >= 24:
        return struct.unpack(">II", page[16:24])
    if len(page) < 12:
        return 0, 0
    w, h = struct.unpack("<ii", page[4:12])
    return w, abs(h) // 2


def ico(pages, kind=1, count=None, entries=None):
    """An ICO (kind 1) or CUR (kind 2) stream of pages; count and entries may
    be replaced to make the directory lie."""
    offset = 6 + 16 * len(pages)
    if entries is None:
        entries = []
        for p in pages:
            entries.append(ico_entry(p, offset))
            offset += len(p)
    return struct.pack("<HHH", 0, kind, len(pages) if count is None else count) + b"".join(entries) + b"".join(pages)


def group_directory(entries, count=None):
    """RT_GROUP_ICON data: (width, height, bits, size, id) per entry."""
    out = struct.pack("<HHH", 0, 1, len(entries) if count is None else count)
    for w, h, bits, size, ident in entries:
        out += struct.pack("<BBBBHHIH", w & 255, h & 255, 0, 0, 1, bits, size, ident)
    return out


# --- ICO streams, files and icon pages ------------------------------------------

def ico_seeds():
    small = dib_page(16, 16, 4)
    seeds = {
        "count-65535.ico": ico([small], count=0xFFFF),
        "entry-size-4g.ico": ico([small], entries=[ico_entry(small, 22, size=0xFFFFFFFF)]),
        "offset-past-end.ico": ico([small], entries=[ico_entry(small, 0x7FFFFFF0)]),
        "offset-into-directory.ico": ico([small], entries=[ico_entry(small, 0)]),
        "width-byte-0-png-256.ico": ico([png_page(256, 256)]),
        "width-byte-0-but-16.ico": ico([small], entries=[ico_entry(small, 22, width=0, height=0)]),
        "biheight-equals-height.ico": ico([dib_page(16, 16, 8, height_field=16)]),
        "biheight-odd.ico": ico([dib_page(16, 16, 8, height_field=33)]),
        "biheight-negative.ico": ico([dib_page(16, -16, 24, height_field=-32)]),
        "biheight-int-min.ico": ico([dib_page(16, 16, 4, height_field=-0x80000000)]),
        "biwidth-negative.ico": ico([dib_page(-16, 16, 4)[:200] + bytes(300)]),
        "biwidth-huge.ico": ico([struct.pack("<IiiHHIIiiII", 40, 0x7FFFFFFF, 0x7FFFFFFE, 1, 32, 0, 0, 0, 0, 0, 0)]),
        "alpha-all-zero.ico": ico([dib_page(16, 16, 32, alpha=0)]),
        "alpha-all-zero-no-mask.ico": ico([dib_page(16, 16, 32, alpha=0, mask=False)]),
        "missing-mask.ico": ico([dib_page(32, 32, 8, mask=False)]),
        "missing-half-the-pixels.ico": ico([dib_page(32, 32, 24)[:40 + 32 * 32 * 3 // 2]]),
        "png-rgb.ico": ico([png_page(16, 16, 2)]),
        "png-palette.ico": ico([png_page(16, 16, 3)]),
        "png-grey-16bit.ico": ico([png_page(16, 16, 0, 16)]),
        "png-grey-alpha.ico": ico([png_page(24, 24, 4)]),
        "png-300.ico": ico([png_page(300, 300)]),
        "png-ihdr-width-2g.ico": ico([png_page(1, 1, ihdr_width=0x80000000)]),
        "png-truncated.ico": ico([png_page(48, 48)[:40]]),
        "clrused-4g.ico": ico([dib_page(16, 16, 8)[:4] + dib_page(16, 16, 8)[4:32] + struct.pack("<I", 0xFFFFFFFF) + dib_page(16, 16, 8)[36:]]),
        "clrused-300-8bit.ico": ico([dib_page(16, 16, 8, colours_used=300)]),
        "bisize-huge.ico": ico([dib_page(16, 16, 4, header_size=40)[:0] + struct.pack("<I", 0xFFFFFF00) + dib_page(16, 16, 4)[4:]]),
        "bisize-124.ico": ico([dib_page(16, 16, 32, header_size=124)]),
        "bitcount-3.ico": ico([dib_page(16, 16, 3)]),
        "bitcount-0.ico": ico([dib_page(16, 16, 0)]),
        "bitfields-zero-masks.ico": ico([dib_page(16, 16, 16, compression=3)]),
        "rle8-compressed.ico": ico([dib_page(16, 16, 8, compression=1)]),
        # Entries that state less than their page holds: the page is read
        # as far as it says, when the file holds it.
        "entry-size-half-the-page.ico": ico([small, dib_page(32, 32, 8)],
                                            entries=[ico_entry(small, 38, size=len(small) // 2),
                                                     ico_entry(dib_page(32, 32, 8), 38 + len(small))]),
        "cursor-1x4-entry-size-8.cur": ico([dib_page(1, 4, 1)], kind=2, entries=[ico_entry(dib_page(1, 4, 1), 22, size=8)]),
        "png-entry-stops-before-iend.ico": ico([png_page(16, 16)], entries=[ico_entry(png_page(16, 16), 22, size=40)]),
        "entry-size-half-mask-missing.ico": ico([small[:-32]], entries=[ico_entry(small, 22, size=len(small) // 2)]),
        "cursor-type-2.cur": ico([small], kind=2),
        "type-3.ico": ico([small], kind=3),
        "empty-directory.ico": ico([]),
        "one-byte-page.ico": ico([b"\x28"]),
        "fifty-two-pages.ico": ico([dib_page(1, 1, 1)] * 52),
        # An RT_GROUP_ICON directory (14-byte entries) saved as if it were an
        # ICO file (16-byte entries): the last field is an ID, not an offset.
        "group-directory-as-file.ico": group_directory([(16, 16, 4, len(small), 1), (32, 32, 8, 2216, 2)]) + small,
    }
    return seeds


def export_seeds():
    """Icon files for the picture exporters: pages whose header promises far
    more than their bytes hold, beside good pages."""
    # 198 bytes: a 1-bit page of 65535 x 32767 in 176 bytes (header, two
    # colours, 128 bytes of bits) under a directory entry that agrees.
    oversized = struct.pack("<IiiHHIIiiII", 40, 65535, 2 * 32767, 1, 1, 0, 0, 0, 0, 0, 0)
    oversized += bytes([0, 0, 0, 0, 255, 255, 255, 0]) + bytes([0x55]) * 128
    # A 32 x 32 PNG whose IHDR says 469762080 wide; the directory says 32.
    liar = png_page(32, 32, ihdr_width=469762080)
    return {
        "page-1bit-65535x32767.ico": ico([oversized], entries=[ico_entry(oversized, 22, width=255, height=255, bits=1)]),
        "png-ihdr-469762080-wide.ico": ico([liar], entries=[ico_entry(liar, 22, width=32, height=32, bits=32)]),
        "good-beside-oversized.ico": ico([dib_page(16, 16, 4), oversized, png_page(32, 32)]),
        "good-pages.ico": ico([dib_page(16, 16, 4), dib_page(24, 24, 32), png_page(48, 48, 2)]),
    }


# --- PE modules -------------------------------------------------------------------

SECTION_RVA = 0x1000


class Resources:
    """A resource section built from nested tables. A directory is a list of
    (id, child) pairs; a child is another directory, bytes (a leaf's data),
    or ("raw", offset) to point an entry anywhere in the section."""

    def __init__(self):
        self.out = bytearray()

    def directory(self, entries, named_count=0, id_count=None):
        at = len(self.out)
        n = len(entries)
        self.out += struct.pack("<IIHHHH", 0, 0, 0, 0, named_count, n if id_count is None else id_count)
        slots = len(self.out)
        self.out += bytes(8 * n)
        for i, (ident, child) in enumerate(entries):
            if isinstance(child, tuple) and child[0] == "raw":
                target = child[1]
            elif isinstance(child, tuple) and child[0] == "leaf":
                target = self.leaf(*child[1:])
            elif isinstance(child, (bytes, bytearray)):
                target = self.leaf(child)
            else:
                target = self.directory(child) | 0x80000000
            struct.pack_into("<II", self.out, slots + 8 * i, ident, target)
        return at

    def leaf(self, data, size=None, rva=None):
        while len(self.out) % 4:
            self.out.append(0)
        entry = len(self.out)
        self.out += bytes(16)
        data_at = len(self.out)
        self.out += data
        struct.pack_into("<II", self.out, entry, SECTION_RVA + data_at if rva is None else rva,
                         len(data) if size is None else size)
        return entry


def pe_module(section, section_name=b".rsrc", section_count=None, optional_size=224,
              lfanew=0x40, raw_pointer=0x200, resource_rva=SECTION_RVA):
    """A PE32 module: MZ stub, file header, optional header, one section."""
    mz = bytearray(0x40)
    mz[0:2] = b"MZ"
    struct.pack_into("<I", mz, 0x3C, lfanew)
    file_header = b"PE\0\0" + struct.pack("<HHIIIHH", 0x14C, 1 if section_count is None else section_count,
                                         0, 0, 0, optional_size, 0x2102)
    optional = bytearray(224)
    struct.pack_into("<H", optional, 0, 0x10B)
    struct.pack_into("<I", optional, 92, 16)  # data directories
    struct.pack_into("<II", optional, 96 + 8 * 2, resource_rva, len(section))
    header = struct.pack("<8sIIIIIIHHI", section_name, len(section), SECTION_RVA, len(section),
                         raw_pointer, 0, 0, 0, 0, 0x40000040)
    image = bytearray(mz) + file_header + optional + header
    image += bytes(max(0, 0x200 - len(image)))
    return bytes(image) + bytes(section)


def icon_tree(groups, images, name_table=None):
    """The section of a module with the given groups {name: data} and
    images {id: data}; name_table becomes a resource of type 301."""
    res = Resources()
    types = [(3, [(i, [(0x409, data)]) for i, data in images.items()]),
             (14, [(n, [(0x409, data)]) for n, data in groups.items()])]
    if name_table is not None:
        types.append((301, [(1, [(0x409, name_table)])]))
    res.directory(types)
    return res.out


def name_table(names):
    out = b"\3ICL"
    for n in names:
        out += bytes([len(n)]) + n
    return out + b"\0"


def pe_seeds():
    page16 = dib_page(16, 16, 4)
    page32 = dib_page(32, 32, 8)
    good_group = group_directory([(16, 16, 4, len(page16), 1), (32, 32, 8, len(page32), 2)])
    good = icon_tree({1: good_group}, {1: page16, 2: page32}, name_table([b"First"]))
    seeds = {
        "good-two-pages.dll": pe_module(good),
        "empty-icon-group.dll": pe_module(icon_tree({1: group_directory([]), 2: good_group}, {1: page16, 2: page32})),
        "group-names-missing-id.dll": pe_module(icon_tree({1: group_directory([(16, 16, 4, 296, 77)])}, {1: page16})),
        "group-count-65535.dll": pe_module(icon_tree({1: group_directory([(16, 16, 4, 296, 1)], count=0xFFFF)}, {1: page16})),
        "group-with-file-entries.dll": pe_module(icon_tree({1: ico([page16])[:22]}, {1: page16})),
        "png-pages-not-rgba.dll": pe_module(icon_tree({1: group_directory([(16, 16, 24, 0, 1), (0, 0, 8, 0, 2)])},
                                                      {1: png_page(16, 16, 2), 2: png_page(300, 300, 3)})),
        "name-table-runs-past-end.dll": pe_module(icon_tree({1: good_group}, {1: page16, 2: page32},
                                                            b"\3ICL\xF0short")),
        "section-count-65535.dll": pe_module(good, section_count=0xFFFF),
        "optional-size-65535.dll": pe_module(good, optional_size=0xFFFF),
        "lfanew-past-end.dll": pe_module(good, lfanew=0x7FFFFFF0),
        "raw-pointer-past-end.dll": pe_module(good, raw_pointer=0xFFFFFF00),
        "no-rsrc-name-data-directory.dll": pe_module(good, section_name=b".data", resource_rva=SECTION_RVA),
        "no-rsrc-rva-outside.dll": pe_module(good, section_name=b".text", resource_rva=0x90000000),
    }
    # The root's only entry points back at the root.
    res = Resources()
    res.directory([(14, ("raw", 0x80000000))])
    seeds["directory-points-to-itself.dll"] = pe_module(res.out)
    # Type -> name -> language -> one more level -> data.
    res = Resources()
    res.directory([(3, [(1, [(0x409, [(0, page16)])])]),
                   (14, [(1, [(0x409, [(0, group_directory([(16, 16, 4, len(page16), 1)]))])])])])
    seeds["nested-four-levels.dll"] = pe_module(res.out)
    # A directory claiming 65535 named and 65535 ID entries.
    res = Resources()
    res.directory([(3, [(1, [(0x409, page16)])])], named_count=0xFFFF, id_count=0xFFFF)
    seeds["entry-count-131070.dll"] = pe_module(res.out)
    # Data entries whose size or address lie.
    res = Resources()
    res.directory([(3, [(1, [(0x409, ("leaf", page16, 0xFFFFFFFF))])]),
                   (14, [(1, [(0x409, group_directory([(16, 16, 4, len(page16), 1)]))])])])
    seeds["data-size-4g.dll"] = pe_module(res.out)
    res = Resources()
    res.directory([(3, [(1, [(0x409, ("leaf", page16, None, 0x10))])]),
                   (14, [(1, [(0x409, group_directory([(16, 16, 4, len(page16), 1)]))])])])
    seeds["data-before-section.dll"] = pe_module(res.out)
    res = Resources()
    res.directory([(3, [(1, [(0x409, ("raw", 0x7FFFFFF0))])]),
                   (14, [(1, [(0x409, ("raw", 0x7FFFFFF0 | 0x80000000))])])])
    seeds["entries-past-end.dll"] = pe_module(res.out)
    # The same image ID listed many times by many groups.
    many = group_directory([(32, 32, 8, len(page32), 2)] * 60)
    seeds["many-groups-same-image.dll"] = pe_module(icon_tree({i: many for i in range(1, 20)}, {2: page32}))
    # 1,500 group entries share one data entry whose directory names one
    # 32 KB image 51 times: 2.4 GB of copies from a 50 KB file.
    big = dib_page(64, 64, 32)[:32 * 1024]
    tree = Resources()
    tree.directory([(3, [(1, [(0x409, big)])]),
                    (14, [(n, [(0x409, ("raw", 0))]) for n in range(1, 1501)])])
    # Point every group's language entry at one shared data entry.
    shared_at = tree.leaf(group_directory([(64, 64, 32, len(big), 1)] * 51))
    out = tree.out
    for at in range(0, len(out) - 8, 4):
        if struct.unpack_from("<II", out, at) == (0x409, 0):
            struct.pack_into("<I", out, at + 4, shared_at)
    seeds["groups-share-one-directory.dll"] = pe_module(out)
    return seeds


# --- NE modules ------------------------------------------------------------------

def ne_module(types, shift=4, names=b"\3ICL\5First\0", table_offset=None, names_offset=None,
              resources=b"", resources_at=0x200):
    """A 16-bit NE module. types: [(type id, [(offset in units, length, id)])]."""
    mz = bytearray(0x40)
    mz[0:2] = b"MZ"
    struct.pack_into("<I", mz, 0x3C, 0x40)
    table = struct.pack("<H", shift)
    for kind, records in types:
        table += struct.pack("<HHI", kind, len(records), 0)
        for offset, length, ident in records:
            table += struct.pack("<HHHHI", offset, length, 0x1C30, ident, 0)
    table += struct.pack("<H", 0)
    ne = bytearray(0x40)
    ne[0:2] = b"NE"
    struct.pack_into("<H", ne, 0x24, 0x40 if table_offset is None else table_offset)
    struct.pack_into("<H", ne, 0x26, 0x40 + len(table) if names_offset is None else names_offset)
    image = bytes(mz) + bytes(ne) + table + names
    image += bytes(max(0, resources_at - len(image)))
    return image + resources


def ne_seeds():
    page = dib_page(16, 16, 4)

    def resources(group):
        # The group at 0x200 and the image at 0x300; with a shift of 4 the
        # records count in units of 16 bytes.
        return group + bytes(0x100 - len(group)) + page

    group = group_directory([(16, 16, 4, len(page), 1)])
    blob = resources(group)
    good_types = [(0x8003, [(0x30, len(page) >> 4, 0x8001)]), (0x800E, [(0x20, 1, 0x8001)])]
    seeds = {
        "good-one-icon.icl": ne_module(good_types, resources=blob),
        "names-run-past-table.icl": ne_module(good_types, names=b"\3ICL\xC8First", resources=blob)[:0x200 + len(blob)],
        "names-offset-past-end.icl": ne_module(good_types, names_offset=0xFFF0, resources=blob),
        "shift-33.icl": ne_module(good_types, shift=33, resources=blob),
        "shift-31.icl": ne_module(good_types, shift=31, resources=blob),
        # The table starts at 0x80: shift, then the first type's ID and count.
        "type-count-65535.icl": ne_module(good_types, resources=blob)[:0x84] + struct.pack("<H", 0xFFFF)
        + ne_module(good_types, resources=blob)[0x86:],
        "no-type-terminator.icl": ne_module(good_types, names=b"")[:0x80 + 2 + 8 + 12],
        "empty-icon-group.icl": ne_module(good_types, resources=resources(group_directory([]))),
        "group-id-high-bit.icl": ne_module(good_types, resources=resources(
            group_directory([(16, 16, 4, len(page), 0x8001)]))),
        "image-size-past-end.icl": ne_module(good_types, resources=resources(
            group_directory([(16, 16, 4, 0xFFFFFFFF, 1)]))),
        "table-offset-past-end.icl": ne_module(good_types, table_offset=0xFFF0, resources=blob),
        "group-count-65535.icl": ne_module(good_types, resources=resources(
            group_directory([(16, 16, 4, len(page), 1)], count=0xFFFF))),
        # 1,500 group records at one offset, each naming one 32 KB image 51 times.
        "groups-share-one-directory.icl": ne_module(
            [(0x8003, [(0x4F0, 0x800, 0x8001)]), (0x800E, [(0x4C0, 1, 0x8001)] * 1500)],
            resources=group_directory([(64, 64, 32, 32 * 1024, 1)] * 51).ljust(0x300, b"\0")
            + dib_page(64, 64, 32).ljust(32 * 1024, b"\0"), resources_at=0x4C00),
        "not-a-library.exe": ne_module(good_types, resources=blob)[:0x48] + b"\1\0\0\0" + ne_module(good_types, resources=blob)[0x4C:],
    }
    return seeds


# --- BMP files (Dibwerk) --------------------------------------------------------

def bmp(info, pixels=b"", off_bits=None, size=None):
    data = info + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(data) if size is None else size, 0, 0,
                               14 + len(info) if off_bits is None else off_bits) + data


def info_header(width, height, bits, compression=0, colours=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 0, 0, colours, 0) + bytes(size - 40)


def dibwerk_seeds():
    return {
        "width-65536.bmp": bmp(info_header(65536, 65536, 24)),
        "height-negative.bmp": bmp(info_header(4, -4, 24), bytes(48)),
        "height-int-min.bmp": bmp(info_header(4, -0x80000000, 24), bytes(48)),
        "width-0.bmp": bmp(info_header(0, 4, 8), bytes(1024)),
        "width-negative.bmp": bmp(info_header(-4, 4, 24), bytes(48)),
        "clrused-4g.bmp": bmp(info_header(4, 4, 8, colours=0xFFFFFFFF), bytes(64)),
        "clrused-300.bmp": bmp(info_header(4, 4, 8, colours=300), bytes(1200 + 16)),
        "offbits-past-end.bmp": bmp(info_header(4, 4, 24), bytes(48), off_bits=0xFFFFFFF0),
        "offbits-into-header.bmp": bmp(info_header(4, 4, 24), bytes(48), off_bits=4),
        "pixels-missing.bmp": bmp(info_header(64, 64, 24), bytes(10)),
        "bitcount-3.bmp": bmp(info_header(4, 4, 3), bytes(64)),
        "bitcount-64.bmp": bmp(info_header(4, 4, 64), bytes(128)),
        "rle4.bmp": bmp(info_header(4, 4, 4, compression=2), bytes(64) + b"\0\1"),
        "rle8-runs-past-end.bmp": bmp(info_header(4, 4, 8, compression=1), bytes(1024) + b"\xFF\x01" * 20),
        "bitfields-zero-masks.bmp": bmp(info_header(4, 4, 32, compression=3) + bytes(12), bytes(64)),
        "bitfields-24bit.bmp": bmp(info_header(4, 4, 24, compression=3) + bytes(12), bytes(48)),
        "bisize-huge.bmp": bmp(struct.pack("<I", 0x7FFFFFFF) + info_header(4, 4, 24)[4:], bytes(48)),
        "bisize-12-bits-24.bmp": bmp(struct.pack("<IHHHH", 12, 4, 4, 1, 24), bytes(48)),
        "bisize-12-bits-1-no-table.bmp": bmp(struct.pack("<IHHHH", 12, 40000, 40000, 1, 1)),
        "header-only.bmp": b"BM" + bytes(12),
        "png-compression.bmp": bmp(info_header(4, 4, 0, compression=5), png_page(4, 4)),
        # OS/2 headers: 1.x (12 bytes, 3-byte palette entries), 2.x (64 and
        # 16 bytes, 4-byte entries), and 2.x's own Huffman 1D compression.
        "os2-core-8bit-palette.bmp": bmp(struct.pack("<IHHHH", 12, 4, 2, 1, 8) + bytes(768), bytes(8)),
        "os2-v2-64-8bit-palette.bmp": bmp(info_header(4, 2, 8, size=64) + bytes(1024), bytes(8)),
        "os2-v2-16.bmp": bmp(struct.pack("<IiiHH", 16, 4, 2, 1, 24), bytes(32)),
        "os2-v2-huffman.bmp": bmp(info_header(8, 2, 1, compression=3, size=64) + bytes(8), bytes(8)),
    }


# --- .res files -------------------------------------------------------------------

def res_entry(kind, name, data, data_size=None, header_size=None):
    def ident(v):
        if isinstance(v, int):
            return struct.pack("<HH", 0xFFFF, v)
        return v.encode("utf-16-le") + b"\0\0"
    head = ident(kind) + ident(name)
    while len(head) % 4:
        head += b"\0"
    head += struct.pack("<IHHII", 0, 0x1030, 0x409, 0, 0)
    out = struct.pack("<II", len(data) if data_size is None else data_size,
                      8 + len(head) if header_size is None else header_size) + head + data
    while len(out) % 4:
        out += b"\0"
    return out


def res_file(entries):
    return res_entry(0, 0, b"") + b"".join(entries)


def res_seeds():
    page = dib_page(16, 16, 4)
    group = group_directory([(16, 16, 4, len(page), 1)])
    return {
        "good-one-icon.res": res_file([res_entry(3, 1, page), res_entry(14, "MAIN", group)]),
        "empty-icon-group.res": res_file([res_entry(3, 1, page), res_entry(14, 1, group_directory([]))]),
        "group-names-missing-id.res": res_file([res_entry(14, 1, group_directory([(16, 16, 4, len(page), 9)]))]),
        "group-count-65535.res": res_file([res_entry(3, 1, page), res_entry(14, 1, group_directory(
            [(16, 16, 4, len(page), 1)], count=0xFFFF))]),
        "group-with-file-entries.res": res_file([res_entry(3, 1, page), res_entry(14, 1, ico([page])[:22])]),
        "data-size-4g.res": res_file([res_entry(3, 1, page, data_size=0xFFFFFFFF)]),
        "header-size-4g.res": res_file([res_entry(3, 1, page, header_size=0xFFFFFFFF)]),
        "header-size-8.res": res_file([res_entry(3, 1, page, header_size=8)]),
        "name-without-end.res": res_entry(0, 0, b"") + struct.pack("<II", 0, 64) + "NAME".encode("utf-16-le") * 10,
        "no-marker.res": res_entry(3, 1, page),
        # One group naming a 16 KB image 8,192 times: 134 MB of copies from 130 KB.
        "group-names-one-image-8192-times.res": res_file([res_entry(3, 1, dib_page(64, 64, 32)[:16 * 1024]),
                                                          res_entry(14, 1, group_directory(
                                                              [(64, 64, 32, 16 * 1024, 1)] * 8192))]),
        "png-page-300.res": res_file([res_entry(3, 1, png_page(300, 300, 3)),
                                      res_entry(14, 1, group_directory([(0, 0, 8, 0, 1)]))]),
    }


# --- Animated cursors ---------------------------------------------------------------

def riff_chunk(tag, data, size=None):
    out = tag + struct.pack("<I", len(data) if size is None else size) + data
    return out + (b"\0" if len(data) % 2 else b"")


def anih(frames, steps, rate=10, flags=1, size=36):
    return riff_chunk(b"anih", struct.pack("<IIIIIIIII", size, frames, steps, 0, 0, 0, 0, rate, flags))


def ani(chunks):
    body = b"ACON" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def frames(*icons):
    return riff_chunk(b"LIST", b"fram" + b"".join(riff_chunk(b"icon", i) for i in icons))


def ani_seeds():
    cursor = ico([dib_page(16, 16, 4)], kind=2)
    return {
        "good-two-frames.ani": ani([anih(2, 2), frames(cursor, cursor)]),
        "frame-count-4g.ani": ani([anih(0xFFFFFFFF, 0xFFFFFFFF), frames(cursor)]),
        "sequence-names-missing-frame.ani": ani([anih(1, 3), riff_chunk(b"seq ", struct.pack("<III", 0, 7, 0)),
                                                 frames(cursor)]),
        "more-rates-than-steps.ani": ani([anih(1, 1), riff_chunk(b"rate", struct.pack("<I", 5) * 50), frames(cursor)]),
        "chunk-size-4g.ani": ani([anih(1, 1), b"LIST" + struct.pack("<I", 0xFFFFFFFF) + b"fram"]),
        "icon-chunk-past-end.ani": ani([anih(1, 1), riff_chunk(b"LIST", b"fram" + b"icon" + struct.pack("<I", 0x7FFFFFFF)
                                                               + cursor)]),
        "short-anih.ani": ani([riff_chunk(b"anih", bytes(8)), frames(cursor)]),
        "raw-frames.ani": ani([anih(1, 1, flags=0), frames(cursor)]),
        "no-frames.ani": ani([anih(1, 1)]),
        "frame-is-not-an-icon.ani": ani([anih(1, 1), frames(b"garbage bytes")]),
        "frame-empty-icon.ani": ani([anih(1, 1), frames(ico([]))]),
        "frame-png-300.ani": ani([anih(1, 1), frames(ico([png_page(300, 300)]))]),
        "odd-chunk-padding.ani": ani([anih(1, 1), riff_chunk(b"junk", b"x"), frames(cursor)]),
    }


# --- SoftImage PIC -------------------------------------------------------------------

def pic(width, height, packets, data, magic=0x5380F634):
    header = struct.pack(">If80s4sHHfHH", magic, 3.71, b"seed", b"PICT", width, height, 1.0, 3, 0)
    chain = b""
    for i, (kind, channels) in enumerate(packets):
        chain += struct.pack(">BBBB", 1 if i + 1 < len(packets) else 0, 8, kind, channels)
    return header + chain + data


def pic_seeds():
    raw_row = bytes([10, 20, 30]) * 4
    return {
        "good-raw-4x2.pic": pic(4, 2, [(0, 0xE0)], raw_row * 2),
        "size-65535.pic": pic(65535, 65535, [(0, 0xE0)], raw_row),
        "size-0.pic": pic(0, 0, [(0, 0xE0)], b""),
        "packet-chain-endless.pic": pic(4, 2, [(0, 0x80)] * 9, raw_row),
        "packet-size-not-8.pic": pic(4, 2, [(0, 0xE0)], raw_row * 2)[:105] + b"\x07" + pic(4, 2, [(0, 0xE0)], raw_row * 2)[106:],
        "packet-type-3.pic": pic(4, 2, [(3, 0xE0)], raw_row * 2),
        "packet-no-channels.pic": pic(4, 2, [(0, 0x00)], raw_row * 2),
        "pure-run-zero.pic": pic(4, 2, [(1, 0xE0)], bytes([0, 1, 2, 3]) * 4),
        "pure-run-crosses-row.pic": pic(4, 2, [(1, 0xE0)], bytes([200, 1, 2, 3]) * 4),
        "mixed-run-long-count.pic": pic(4, 2, [(2, 0xF0)], bytes([128, 0xFF, 0xFF, 1, 2, 3, 4]) * 2),
        "mixed-run-truncated.pic": pic(64, 64, [(2, 0xE0)], bytes([127]) + bytes(10)),
        "bad-magic.pic": pic(4, 2, [(0, 0xE0)], raw_row * 2, magic=0x5380F635),
    }


# --- Wavefront RLA ---------------------------------------------------------------------

def rla(left, right, bottom, top, rows, storage=0, colours=3, mattes=0, bits=8, offsets=None):
    header = bytearray(740)
    struct.pack_into(">hhhhhhhh", header, 0, left, right, bottom, top, left, right, bottom, top)
    struct.pack_into(">HHHHHH", header, 16, 1, storage, colours, mattes, 0, 0xFFFE)
    struct.pack_into(">H", header, 658, bits)
    table = bytearray()
    body = bytearray()
    start = 740 + 4 * len(rows)
    for row in rows:
        table += struct.pack(">I", start + len(body))
        for channel in row:
            body += struct.pack(">H", len(channel)) + channel
    if offsets is not None:
        table = b"".join(struct.pack(">I", o) for o in offsets)
    return bytes(header) + bytes(table) + bytes(body)


def rla_seeds():
    run = bytes([3, 0x80])  # four copies of one byte
    row = [run, run, run]
    return {
        "good-4x2.rla": rla(0, 3, 0, 1, [row, row]),
        "window-inverted.rla": rla(3, 0, 1, 0, [row]),
        "window-32767.rla": rla(-32768, 32767, -32768, 32767, [row]),
        "offset-past-end.rla": rla(0, 3, 0, 1, [row, row], offsets=[0x7FFFFFFF, 0xFFFFFFFF]),
        "offset-into-header.rla": rla(0, 3, 0, 1, [row, row], offsets=[0, 2]),
        "channel-length-65535.rla": rla(0, 3, 0, 1, [[b"\xFF\xFF" + run, run, run]] * 2),
        "run-crosses-row.rla": rla(0, 3, 0, 1, [[bytes([100, 1]), run, run]] * 2),
        "literal-past-channel.rla": rla(0, 3, 0, 1, [[bytes([0x80]), run, run]] * 2),
        "short-row.rla": rla(0, 3, 0, 1, [[bytes([0, 1]), run, run]] * 2),
        "matte-channel.rla": rla(0, 3, 0, 1, [row + [run]] * 2, mattes=1),
        "four-colour-channels.rla": rla(0, 3, 0, 1, [row + [run]] * 2, colours=4),
        "sixteen-bit.rla": rla(0, 3, 0, 1, [row] * 2, bits=16),
        "header-only.rla": rla(0, 3, 0, 1, [])[:740],
    }


# --- Enhanced metafiles ------------------------------------------------------------------

def emf(records, bounds=(0, 0, 31, 31), n_bytes=None, n_records=None, header_size=88, handles=1):
    count = len(records) + 2
    eof = struct.pack("<IIIII", 14, 20, 0, 0, 20)
    total = header_size + sum(len(r) for r in records) + len(eof)
    header = struct.pack("<II4i4iIIIIHHIII", 1, header_size, *bounds, 0, 0, 1000, 1000, 0x464D4520, 0x10000,
                         total & 0xFFFFFFFF if n_bytes is None else n_bytes, count if n_records is None else n_records,
                         handles, 0, 0, 0, 0)
    header += struct.pack("<iiii", 1024, 768, 320, 240)
    header += bytes(max(0, min(header_size, 4096) - len(header)))
    return header + b"".join(records) + eof


def emf_rectangle(left, top, right, bottom, size=24):
    return struct.pack("<II4i", 43, size, left, top, right, bottom)


def emf_seeds():
    return {
        "good-rectangle.emf": emf([emf_rectangle(2, 2, 20, 20)]),
        "bounds-huge.emf": emf([emf_rectangle(2, 2, 20, 20)], bounds=(-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF)),
        "bounds-inverted.emf": emf([emf_rectangle(2, 2, 20, 20)], bounds=(31, 31, 0, 0)),
        "record-size-0.emf": emf([emf_rectangle(2, 2, 20, 20, size=0)]),
        "record-size-4g.emf": emf([emf_rectangle(2, 2, 20, 20, size=0xFFFFFFF0)]),
        "record-size-odd.emf": emf([emf_rectangle(2, 2, 20, 20, size=13)]),
        "nbytes-4g.emf": emf([emf_rectangle(2, 2, 20, 20)], n_bytes=0xFFFFFFFF),
        "nrecords-4g.emf": emf([emf_rectangle(2, 2, 20, 20)], n_records=0xFFFFFFFF),
        "header-size-4g.emf": emf([emf_rectangle(2, 2, 20, 20)], header_size=0xFFFFFFF0)[:200],
        "handles-65535.emf": emf([struct.pack("<IIIIII", 37, 12, 0x80000000, 0, 0, 0)[:12]], handles=0xFFFF),
        "polyline-count-huge.emf": emf([struct.pack("<II4iI", 4, 36, 0, 0, 10, 10, 0x7FFFFFFF) + bytes(8)]),
        "header-only.emf": emf([])[:88],
    }


# --- Configuration files -----------------------------------------------------------------

def ini_seeds():
    return {
        "no-equals.ini": b"[IconView]\nViewMode\n=\n==\n",
        "unclosed-section.ini": b"[IconView\nViewMode=2\n[",
        "nul-bytes.ini": b"[IconView]\nView\0Mode=2\0\n[Rec\0ent]\nFileName0=a\0b\n",
        "crlf-and-cr.ini": b"[IconView]\r\nViewMode=3\r[Recent]\rFileName0=x\r\n",
        "utf8-bom.ini": b"\xEF\xBB\xBF[IconView]\nViewMode=4\n",
        "invalid-utf8.ini": b"[Recent]\nFileName0=\xFF\xFE\xC3\x28/icons/\xE2\x82.icl\n",
        "long-line.ini": b"[Recent]\nFileName0=" + b"x" * 20000 + b"\n",
        "duplicate-keys.ini": b"[IconView]\nViewMode=1\nViewMode=2\n[IconView]\nViewMode=3\n",
        "integer-overflow.ini": b"[IconView]\nViewMode=99999999999999999999\n[PlugIn_Jpeg_SavePara]\nQuality=-0x\n",
        "many-sections.ini": b"".join(b"[S%d]\nK=V\n" % i for i in range(2000)),
        "blanks-around.ini": b"  [ IconView ]  \n  ViewMode  =  5  \n\t;comment\n#x=y\n",
    }


def main():
    ico_files = ico_seeds()
    for name, data in ico_files.items():
        write("fuzz_ico", name, data)
        write("fuzz_icoimport", name, data)
    for target, seeds in (("fuzz_export", export_seeds()), ("fuzz_pe", pe_seeds()), ("fuzz_ne", ne_seeds()), ("fuzz_dibwerk", dibwerk_seeds()),
                          ("fuzz_res", res_seeds()), ("fuzz_kx_ani", ani_seeds()), ("fuzz_kx_pic", pic_seeds()),
                          ("fuzz_kx_rla", rla_seeds()), ("fuzz_kx_emf", emf_seeds()), ("fuzz_ini", ini_seeds())):
        for name, data in seeds.items():
            write(target, name, data)


if __name__ == "__main__":
    main()
