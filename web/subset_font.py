#!/usr/bin/python3
"""Cuts the page's font down to the characters the page can draw.

    subset_font.py SOURCE.ttf OUTPUT.ttf SITE_FOLDER

The characters are gathered from the built page itself: every text file of
SITE_FOLDER (HTML, CSS, JavaScript, the manifest) and the strings held in the
WebAssembly module's data segments (the derivation's reasons, the error
text), together with printable ASCII, which the canvas draws, and the
Russian alphabet, which the fields may show.
So a text added to the page is covered by the next build without a list to
keep.

A cut-down font is a modified font under the SIL Open Font License, which
keeps the Reserved Font Name "Liberation" for the original: the subset gets
a family name of its own in its name table, and the original's copyright,
licence and trademark notices stay as they are. Needs fontTools (Debian's
python3-fonttools).
"""

import os
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Telm Formula Sans"
POSTSCRIPT = "TelmFormulaSans-Regular"
TEXT_SUFFIXES = (".html", ".css", ".js", ".mjs", ".json", ".webmanifest", ".svg")
SKIPPED = ("sw.js",)


def read_uleb(data, pos):
    """An unsigned LEB128 number at pos: (value, position after it)."""
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def wasm_data_segments(data):
    """The bytes of every data segment of a WebAssembly module."""
    if data[:4] != b"\0asm":
        raise ValueError("not a WebAssembly module")
    pos = 8
    while pos < len(data):
        section, pos = data[pos], pos + 1
        size, pos = read_uleb(data, pos)
        end = pos + size
        if section == 11:
            count, p = read_uleb(data, pos)
            for _ in range(count):
                flags, p = read_uleb(data, p)
                if flags == 2:
                    _, p = read_uleb(data, p)  # the memory's index
                if flags in (0, 2):
                    p = data.index(0x0B, p) + 1  # the offset's constant expression
                length, p = read_uleb(data, p)
                yield data[p:p + length]
                p += length
        pos = end


def drawable(text):
    """The characters of text that a glyph could show."""
    return {c for c in text if unicodedata.category(c)[0] in "LMNPS" or c == " "}


def module_string(piece):
    """The characters of one NUL-terminated piece of a data segment, when it
    reads as one of the page's strings: UTF-8, wholly printable, its letters
    from ASCII, Latin-1, Greek or Cyrillic, and a single character only when
    it is a sign. Other data (numbers, tables) seldom passes, and what does
    only adds a glyph."""
    try:
        text = piece.decode("utf-8")
    except UnicodeDecodeError:
        return set()
    def letter(c):
        return unicodedata.category(c)[0] in "LM"

    letters_ok = all(not letter(c) or ord(c) < 0x100 or 0x370 <= ord(c) < 0x500 for c in text)
    printable = all(c in drawable(c) or c in "\n\t" for c in text)
    single_letter = len(text) == 1 and letter(text)
    return drawable(text) if letters_ok and printable and not single_letter else set()


def page_characters(site):
    # Printable ASCII and the Russian alphabet, whatever the page's texts
    # hold, since the fields show what the user types.
    chars = {chr(c) for c in [*range(0x20, 0x7F), *range(0x410, 0x450), 0x401, 0x451]}
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name in SKIPPED:
                continue
            if name.endswith(TEXT_SUFFIXES):
                with open(path, encoding="utf-8") as f:
                    chars |= drawable(f.read())
            elif name.endswith(".wasm"):
                with open(path, "rb") as f:
                    module = f.read()
                for segment in wasm_data_segments(module):
                    for piece in segment.split(b"\0"):
                        chars |= module_string(piece)
    return chars


def rename(font):
    names = font["name"]
    original = names.getDebugName(4) or "Liberation Sans"
    version = (names.getDebugName(5) or "").replace("Version ", "")
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(f"{FAMILY} {version}, a subset for the Telm page", 3,
                          record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(POSTSCRIPT, 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 10:
            names.setName(f"The characters of the Telm page, cut from {original}. "
                          + str(record), 10, record.platformID, record.platEncID, record.langID)
    font["name"].names = [r for r in names.names if r.nameID not in (17, 18, 21, 22)]


def main(argv):
    if len(argv) != 4:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    source, output, site = argv[1:]
    chars = page_characters(site)
    # The head table keeps the original's dates, so that the same sources give
    # the same bytes (fontTools would stamp the time of the build).
    font = TTFont(source, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    # The browsers draw the page's text without the TrueType hinting
    # programs (both draw the same pixels with and without them, at every
    # density tried), which are half the cut-down font's bytes.
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    rename(font)
    font.save(output)
    covered = set(font.getBestCmap())
    print(f"{FAMILY}: {len(covered)} characters of {len(chars)} asked for")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
