#!/usr/bin/python3
"""Compares a Windows program with the program an icon was put into, as
pefile reads them, and prints what it found as JSON for the test to check.

    pe_compare.py <original> <changed> [--stripped]

--stripped: the changed program had its certificate table removed, so the
original's appended data is compared without it.
"""

import json
import sys

import pefile

ICON_TYPES = ("3", "14")


def raw_end(pe):
    return max([s.PointerToRawData + s.SizeOfRawData for s in pe.sections if s.SizeOfRawData] or [0])


def resource_directory_section(pe):
    rva = pe.OPTIONAL_HEADER.DATA_DIRECTORY[2].VirtualAddress
    for s in pe.sections:
        if s.contains_rva(rva):
            return s
    return None


def key(entry):
    return str(entry.name) if entry.name is not None else str(entry.id)


def resources(pe):
    """Every resource as "type/name/language" -> [data in hex, code page]."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for n in t.directory.entries:
            for lang in n.directory.entries:
                d = lang.data.struct
                found["/".join((key(t), key(n), str(lang.id)))] = [pe.get_data(d.OffsetToData, d.Size).hex(), d.CodePage]
    return found


def other_resources(pe):
    return {k: v for k, v in resources(pe).items() if k.split("/")[0] not in ICON_TYPES}


def section_record(pe, s):
    # Where the raw data lies in the file may change (it moves down when the
    # old resources leave the file); what it holds and where it is mapped not.
    return [s.Name.rstrip(b"\0").decode("latin-1"), s.VirtualAddress, s.Misc_VirtualSize,
            s.SizeOfRawData, s.Characteristics, s.get_data().hex()]


def symbol_table(pe, data):
    pointer = pe.FILE_HEADER.PointerToSymbolTable
    if not pointer:
        return None
    strings = pointer + 18 * pe.FILE_HEADER.NumberOfSymbols
    size = int.from_bytes(data[strings:strings + 4], "little")
    return data[pointer:strings + size]


def debug_data(pe, data):
    """The data each debug directory entry points at through its file offset."""
    if not hasattr(pe, "DIRECTORY_ENTRY_DEBUG"):
        return []
    return [data[d.struct.PointerToRawData:d.struct.PointerToRawData + d.struct.SizeOfData]
            for d in pe.DIRECTORY_ENTRY_DEBUG]


def main():
    old_path, new_path = sys.argv[1], sys.argv[2]
    stripped = "--stripped" in sys.argv[3:]
    old_data = open(old_path, "rb").read()
    new_data = open(new_path, "rb").read()
    old, new = pefile.PE(data=old_data), pefile.PE(data=new_data)

    old_rsrc, new_rsrc = resource_directory_section(old), resource_directory_section(new)
    kept = [section_record(old, s) for s in old.sections if s is not old_rsrc]
    now = [section_record(new, s) for s in new.sections[:len(old.sections)]
           if not (old_rsrc and s.VirtualAddress == old_rsrc.VirtualAddress)]

    old_tail = old_data[raw_end(old):]
    if stripped:
        cert = old.OPTIONAL_HEADER.DATA_DIRECTORY[4]
        at = cert.VirtualAddress - raw_end(old)
        old_tail = old_tail[:at] + old_tail[at + cert.Size:]
    new_tail = new_data[raw_end(new):]
    old_size = len(old_data) - (old.OPTIONAL_HEADER.DATA_DIRECTORY[4].Size if stripped else 0)

    # When the resources moved to a new section, whether the old one still
    # takes room in the file.
    moved = bool(old_rsrc) and new_rsrc.VirtualAddress != old_rsrc.VirtualAddress
    old_place = [s for s in new.sections if old_rsrc and s.VirtualAddress == old_rsrc.VirtualAddress]

    opt = new.OPTIONAL_HEADER
    virtual_end = max(s.VirtualAddress + (s.Misc_VirtualSize or s.SizeOfRawData) for s in new.sections)
    initialized = lambda pe: sum(s.SizeOfRawData for s in pe.sections if s.Characteristics & 0x40)
    old_warnings = set(old.get_warnings())
    # Solid test pages make pefile remark on how often one byte occurs.
    new_warnings = [w for w in new.get_warnings() if "makes up" not in w]
    report = {
        "checksum": "zero" if opt.CheckSum == 0 else ("valid" if new.verify_checksum() else "stale"),
        "old_checksum_zero": old.OPTIONAL_HEADER.CheckSum == 0,
        "other_resources_equal": other_resources(old) == other_resources(new),
        "other_resource_count": len(other_resources(old)),
        "sections_kept": kept == now,
        "added_sections": [s.Name.rstrip(b"\0").decode("latin-1") for s in new.sections[len(old.sections):]],
        "resource_section": new_rsrc.Name.rstrip(b"\0").decode("latin-1") if new_rsrc else "",
        "resource_section_moved": moved,
        "old_room_kept": moved and bool(old_place) and old_place[0].SizeOfRawData != 0,
        "old_place_mapped": not moved or (bool(old_place) and old_place[0].Misc_VirtualSize >= (old_rsrc.Misc_VirtualSize or old_rsrc.SizeOfRawData)),
        "growth": len(new_data) - old_size,
        "resource_growth": new_rsrc.SizeOfRawData - (old_rsrc.SizeOfRawData if old_rsrc else 0),
        "file_alignment": opt.FileAlignment,
        "size_of_image_ok": opt.SizeOfImage % opt.SectionAlignment == 0 and opt.SizeOfImage >= virtual_end,
        "initialized_data_ok": opt.SizeOfInitializedData - old.OPTIONAL_HEADER.SizeOfInitializedData
                               == initialized(new) - initialized(old),
        "appended_equal": old_tail == new_tail,
        "appended_size": len(old_tail),
        "debug_equal": debug_data(old, old_data) == debug_data(new, new_data),
        "symbols_equal": symbol_table(old, old_data) == symbol_table(new, new_data),
        "has_symbols": symbol_table(old, old_data) is not None,
        "certificate_size": opt.DATA_DIRECTORY[4].Size,
        "new_warnings": sorted(set(new_warnings) - old_warnings),
    }
    print(json.dumps(report))


main()
