#!/usr/bin/env python3
"""The web wallpaper packages as their hosts read them.

Usage: packages_test.py CASE DIST   (CASE: lively or wallpaper_engine; DIST holds
tavrel.html and the zips that packaging/web/make-packages writes beside it)
       packages_test.py --list      the cases, one a line

Each zip holds at its root the manifest, the page byte for byte as
dist/web/tavrel.html, the pictures the manifest names and the built-in font's
licence; the manifest says a web page and names the page. Exit 0 or 1 with why.
"""
import json
import os
import sys
import zipfile

CASES = {
    # zip, manifest, the manifest's fields that must hold, the fields that name files in the zip
    "lively": ("tavrel-lively.zip", "LivelyInfo.json",
               {"Type": 1, "FileName": "tavrel.html", "IsAbsolutePath": False, "Arguments": "--pause-event true"},
               ("FileName", "Thumbnail", "Preview")),
    "wallpaper_engine": ("tavrel-wallpaper-engine.zip", "project.json",
                         {"type": "web", "file": "tavrel.html"}, ("file", "preview")),
}


def check(case, dist):
    archive, manifest_name, fields, files = CASES[case]
    with zipfile.ZipFile(os.path.join(dist, archive)) as z:
        names = set(z.namelist())
        expected = {manifest_name, "tavrel.html", "preview.jpg", "IPA_Font_License.txt"}
        if names != expected:
            return f"{archive} holds {sorted(names)}, not {sorted(expected)}"
        manifest = json.loads(z.read(manifest_name).decode("utf-8"))
        for key, value in fields.items():
            if manifest.get(key) != value:
                return f"{manifest_name}: {key} is {manifest.get(key)!r}, not {value!r}"
        for key in files:
            if manifest.get(key) not in names:
                return f"{manifest_name}: {key} names {manifest.get(key)!r}, which the zip does not hold"
        with open(os.path.join(dist, "tavrel.html"), "rb") as page:
            if z.read("tavrel.html") != page.read():
                return f"{archive}: tavrel.html is not the page of {dist}"
    return None


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        print("\n".join(CASES))
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    why = check(sys.argv[1], sys.argv[2])
    if why:
        sys.exit(f"packages_test: {why}")
    print(f"passed: {sys.argv[1]}")
