#!/usr/bin/python3
"""The web page's font: IPAPGothic cut down to the characters the scene draws.

The IPA Font License lets a changed font (a subset is one) be passed on only
under a name of its own, so the family is renamed here; where the original is
found goes into the font's description; its licence records (the IPA Font
License's own address) stay, and the page carries the licence text.

usage: subset_font.py SOURCE.ttf OUT.ttf CHARACTERS
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Tavrel PGothic Subset"
ORIGINAL = "https://moji.or.jp/ipafont/ (IPAPGothic, ipagp.ttf)"


def main(source, out, characters):
    font = TTFont(source)
    options = subset.Options()
    options.notdef_outline = True  # a character outside the subset shows the box, as natively
    options.hinting = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 4, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(FAMILY.replace(" ", ""), 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(FAMILY.replace(" ", "") + "-Regular", 3, record.platformID, record.platEncID,
                          record.langID)
    names.setName("Derived from IPAPGothic: only the characters " + characters + "; original: " + ORIGINAL,
                  10, 3, 1, 0x409)
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
