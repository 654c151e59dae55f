"""Reader for the text pictures under tools/data/art.

A file holds a palette and one or more pictures:

    # comment
    Y = #ffd21f  yellow of the face      <- palette entry: one character
    [Name] transparent base=Void          <- a picture starts
    ..YY..                                <- its rows, top first

Palette entries before the first [Name] belong to the whole file; entries
inside a picture override them for that picture only.  The character '.'
is the background: with 'transparent' it takes the see-through colour of
the picture (its bottom-left pixel must be background); with base=Other
it shows the pixels of an earlier picture, so floors stay identical.
"""

import re

_PALETTE = re.compile(r"^(\S) = #([0-9a-fA-F]{6})\b")
_SECTION = re.compile(r"^\[(\w+)\]\s*(.*)$")


class Picture:
    def __init__(self, name, rows, palette, options, source):
        self.name = name
        self.rows = rows
        self.palette = palette
        self.options = options
        self.source = source

    @property
    def width(self):
        return len(self.rows[0])

    @property
    def height(self):
        return len(self.rows)

    def is_background(self, x, y):
        return self.rows[y][x] == "."


def _hex(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def load(path):
    """Return the pictures of one art file, in file order."""
    shared = {}
    pictures = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = f"{path}:{number}"
            if not line.strip() or line.startswith("#"):
                continue
            m = _PALETTE.match(line)
            if m:
                target = current["palette"] if current else shared
                target[m.group(1)] = _hex(m.group(2))
                continue
            m = _SECTION.match(line)
            if m:
                options = {}
                for word in m.group(2).split():
                    key, _, value = word.partition("=")
                    options[key] = value or True
                current = {"name": m.group(1), "rows": [], "palette": {},
                           "options": options, "where": where}
                pictures.append(current)
                continue
            if current is None:
                raise ValueError(f"{where}: picture row before any [Name]")
            if current["rows"] and len(line) != len(current["rows"][0]):
                raise ValueError(f"{where}: row width {len(line)}, "
                                 f"expected {len(current['rows'][0])}")
            current["rows"].append(line)
    result = []
    for p in pictures:
        palette = dict(shared)
        palette.update(p["palette"])
        if not p["rows"]:
            raise ValueError(f"{p['where']}: picture {p['name']} has no rows")
        for y, row in enumerate(p["rows"]):
            for ch in set(row) - set(palette) - {"."}:
                raise ValueError(f"{p['where']}: {p['name']} row {y + 1} "
                                 f"uses '{ch}' which has no colour")
        result.append(Picture(p["name"], p["rows"], palette, p["options"],
                              p["where"]))
    return result
