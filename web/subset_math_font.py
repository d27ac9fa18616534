#!/usr/bin/python3
"""Cuts Latin Modern Math down to what the page's MathML sets.

    subset_math_font.py SOURCE.otf OUTPUT.otf

The MathML the formats write holds only these characters: the function
names (sin, cos, tg, ctg), the arguments' x and the theorems' A and B, which
browsers set in their mathematical italic forms, the digits, the signs
(+, −, =, ≠), parentheses and the ellipsis. The font keeps its MATH table,
from which both browsers take the fraction bars, the script sizes and the
spacing, and drops the glyph substitutions and hinting, which the page does
not need.

Latin Modern is under the GUST Font License, which asks that a derived font
be given a new name: the subset is "Telm Math", with the original's
copyright and licence notices. The head table's dates are the original's,
so that the same source always gives the same bytes. Needs fontTools
(Debian's python3-fonttools).
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Telm Math"
POSTSCRIPT = "TelmMath-Regular"
CHARACTERS = "sincotgAB0123456789+\u2212=\u2260()\u2026"
# Mathematical italic x, A and B: the forms a one-letter <mi> is set in.
ITALICS = [0x1D465, 0x1D434, 0x1D435]


def rename(font):
    names = font["name"]
    original = names.getDebugName(4) or "Latin Modern Math"
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(f"{FAMILY}, a subset of {original} for the Telm page", 3,
                          record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(POSTSCRIPT, 6, record.platformID, record.platEncID, record.langID)
    names.names = [r for r in names.names if r.nameID not in (17, 18, 21, 22)]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [POSTSCRIPT]
        top = cff.topDictIndex[0]
        top.FullName = FAMILY
        top.FamilyName = FAMILY


def main(argv):
    if len(argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    source, output = argv[1:]
    font = TTFont(source, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    options.hinting = False
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in CHARACTERS] + ITALICS)
    subsetter.subset(font)
    rename(font)
    font.save(output)
    print(f"{FAMILY}: {len(font.getBestCmap())} characters, {len(font.getGlyphOrder())} glyphs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
