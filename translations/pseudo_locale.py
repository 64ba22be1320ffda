#!/usr/bin/env python3
"""Turns a translation file into a pseudo-locale: every source text becomes
its own translation in brackets, with accented letters and 40 % longer, so
that a window shows at once a text that was never translated (no brackets)
or that its control cuts (the closing bracket missing). Arguments (%1, %n),
mnemonics (&F, &&) and markup (<b>, &amp;) stay as they are.

    pseudo_locale.py IN.ts OUT.ts
"""
import math
import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "àƀçđéƒĝĥîĵķļɱñöþǫŕšţûvŵxýžÀƁÇĐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛVŴXÝŽ"))

# Pieces kept as they are: arguments, escaped and mnemonic ampersands with
# their letter, entities and tags.
KEPT = re.compile(r"%L?\d|%n|&&|&[A-Za-z0-9#]+;|&.|<[^>]*>")


def pseudo(text: str) -> str:
    out = []
    position = 0
    for match in KEPT.finditer(text):
        out.append("".join(ACCENTED.get(c, c) for c in text[position:match.start()]))
        out.append(match.group(0))
        position = match.end()
    out.append("".join(ACCENTED.get(c, c) for c in text[position:]))
    padding = "~" * math.ceil(len(text) * 0.4)
    return "[" + "".join(out) + padding + "]"


def main() -> None:
    tree = ET.parse(sys.argv[1])
    root = tree.getroot()
    root.set("language", "en_XA")
    for message in root.iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.clear()
        if message.get("numerus") == "yes":
            for form in list(translation):
                translation.remove(form)
            translation.text = None
            # English-like plural rules: one form for 1, one for the rest.
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(source)
        else:
            translation.text = pseudo(source)
    tree.write(sys.argv[2], encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
