#!/usr/bin/python3
"""The page's font as the build leaves it in the page's folder: a family of
its own name (a cut-down font may not keep the Reserved Font Name), the
original's copyright and licence notices, its licence file beside it, and a
glyph for every character the page's own texts hold.

    tests/web/font_test.py SITE_FOLDER

Exits 77 (skipped) when fontTools is missing.
"""

import os
import re
import sys
import unittest

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("skipped: fontTools is not installed (scripts/install-deps installs python3-fonttools)")
    sys.exit(77)

SITE = sys.argv.pop(1) if len(sys.argv) > 1 else "build/web/site"
FONT = os.path.join(SITE, "TelmFormulaSans-Regular.woff2")
LICENCE = os.path.join(SITE, "TelmFormulaSans-LICENSE.txt")


def names(font, name_id):
    return {str(r) for r in font["name"].names if r.nameID == name_id}


class PageFont(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.font = TTFont(FONT)
        cls.cmap = cls.font.getBestCmap()

    def test_named_as_its_own_family(self):
        cases = {1: "Telm Formula Sans", 4: "Telm Formula Sans", 6: "TelmFormulaSans-Regular",
                 2: "Regular"}
        for name_id, expected in cases.items():
            with self.subTest(name_id=name_id):
                self.assertEqual(names(self.font, name_id), {expected})
        for name_id in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            with self.subTest(name_id=name_id):
                self.assertFalse([n for n in names(self.font, name_id) if "Liberation" in n])

    def test_keeps_the_originals_notices(self):
        copyright = " ".join(names(self.font, 0))
        self.assertIn("Red Hat", copyright)
        self.assertIn("Google", copyright)
        self.assertIn("SIL Open Font License", " ".join(names(self.font, 13)))
        self.assertTrue(names(self.font, 7), "the trademark notice")

    def test_licence_file_beside_it(self):
        with open(LICENCE, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.", text)
        self.assertIn("SIL OPEN FONT LICENSE Version 1.1", text)
        self.assertIn("Telm Formula Sans", text)

    def test_a_glyph_for_every_character_of_the_page(self):
        # The texts of the page: its HTML without the markup, and the
        # strings of its script.
        with open(os.path.join(SITE, "index.html"), encoding="utf-8") as f:
            html = re.sub(r"<[^>]*>", " ", f.read())
        with open(os.path.join(SITE, "app.js"), encoding="utf-8") as f:
            script = " ".join(re.findall(r'"([^"\\]*)"', f.read()))
        wanted = set(html + script) | {chr(c) for c in range(0x20, 0x7F)}
        wanted |= set("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
        missing = sorted(c for c in wanted if c.isprintable() and ord(c) not in self.cmap)
        self.assertEqual(missing, [])

    def test_cut_down(self):
        # Some thirty glyphs are drawn by the canvas and the Russian alphabet
        # by the page: a few hundred at most, where the whole font has 2,600.
        self.assertLess(len(self.font.getGlyphOrder()), 400)
        self.assertLess(os.path.getsize(FONT), 20000)
        self.assertNotIn("fpgm", self.font, "hinting programs, which the browsers do not use")


if __name__ == "__main__":
    unittest.main()
