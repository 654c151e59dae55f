#!/usr/bin/env python3
"""Build everything under data/ from the sources in tools/data/.

    python3 tools/data/make_data.py            # writes data/
    python3 tools/data/make_data.py --out DIR  # writes DIR instead

The output depends only on the sources, so two runs give identical bytes.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import imagefiles  # noqa: E402
import mazes  # noqa: E402
import pixelart  # noqa: E402
import sounds  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ART = os.path.join(HERE, "art")

# Output name -> picture name in the art files.  Names match one to one
# except where one drawing serves twice.
BITMAPS = (
    ["Void", "Dot"]
    + [f"Wall_{n}" for n in range(1, 10)]
    + [f"Hltavec_{d}{p}" for d in range(1, 5) for p in range(1, 5)]
    + [f"Dead_{n}" for n in range(1, 5)]
    + [f"Robot_{n}" for n in range(1, 5)]
    + ["Life", "NewRecord", "Icon16", "Icon32", "Trophy"]
)

# Desktop icon size -> (drawing, whole-number enlargement).
DESKTOP_ICONS = {16: ("Icon16", 1), 32: ("Icon32", 1), 48: ("Icon48", 1),
                 64: ("Icon64", 1), 128: ("Icon64", 2), 256: ("Icon64", 4)}

SIZES = {"Life": (21, 21), "NewRecord": (19, 19), "Icon16": (16, 16),
         "Icon32": (32, 32), "Trophy": (32, 32), "Icon48": (48, 48),
         "Icon64": (64, 64), "cursor": (32, 32)}
CELL = 25

GAME_OVER_SIZE = (200, 50)
# The plate's words, by the file each goes into.
GAME_OVER_TEXTS = {"GameOver.bmp": "konec hry", "GameOver_en.bmp": "game over"}


def load_art():
    pictures = {}
    for name in sorted(os.listdir(ART)):
        if name.endswith(".txt") and name != "font.txt":
            for p in pixelart.load(os.path.join(ART, name)):
                if p.name in pictures:
                    raise ValueError(f"{p.source}: {p.name} drawn twice")
                pictures[p.name] = p
    return pictures


def render(pictures, name, alpha=False):
    """Rows of colours for one picture, with the checks every picture needs."""
    p = pictures[name]
    want = SIZES.get(name, (CELL, CELL))
    if (p.width, p.height) != want:
        raise ValueError(f"{p.source}: {name} is {p.width}x{p.height}, "
                         f"expected {want[0]}x{want[1]}")
    base = p.options.get("base")
    if "transparent" in p.options:
        key = p.palette["."]
        if not p.is_background(0, p.height - 1):
            raise ValueError(f"{p.source}: {name}: bottom-left pixel must be "
                             "background, it gives the see-through colour")
        used = {ch for row in p.rows for ch in row} - {"."}
        for ch in sorted(used):
            if p.palette[ch] == key:
                raise ValueError(f"{p.source}: {name}: '{ch}' has the "
                                 "see-through colour")
    elif base:
        under = render(pictures, base)
    elif any("." in row for row in p.rows):
        raise ValueError(f"{p.source}: {name} has background but neither "
                         "'transparent' nor base=")
    out = []
    for y, row in enumerate(p.rows):
        line = []
        for x, ch in enumerate(row):
            if ch == "." and base:
                line.append(under[y][x])
            elif ch == "." and alpha:
                line.append((0, 0, 0, 0))
            else:
                colour = p.palette[ch]
                line.append((*colour, 255) if alpha else colour)
        out.append(line)
    return out


def enlarge(pixels, factor):
    return [[px for px in row for _ in range(factor)]
            for row in pixels for _ in range(factor)]


def load_font(path):
    """Glyphs of the plate lettering: name -> rows of '#'/'.', baseline row."""
    glyphs = {}
    baseline = None
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            m = re.match(r"^\[(.)\]$", line)
            if m:
                current = glyphs.setdefault(m.group(1), [])
                continue
            if line[0] == ">":
                row = len(current)
                if baseline not in (None, row):
                    raise ValueError(f"{path}: glyphs disagree on the baseline")
                baseline = row
            current.append(line[1:])
    return glyphs, baseline


def game_over_plate(text):
    """A raised grey plate with the words engraved in black, white shadow."""
    width, height = GAME_OVER_SIZE
    face = (192, 192, 192)
    img = [[face] * width for _ in range(height)]
    # Two-pixel bevel like a raised button: light from the top left.
    for y in range(height):
        for x in range(width):
            if x == 0 or y == 0:
                img[y][x] = (255, 255, 255)
            elif x == width - 1 or y == height - 1:
                img[y][x] = (64, 64, 64)
            elif x == 1 or y == 1:
                img[y][x] = (223, 223, 223)
            elif x == width - 2 or y == height - 2:
                img[y][x] = (128, 128, 128)
    glyphs, _ = load_font(os.path.join(ART, "font.txt"))
    gap, space = 3, 10
    glyph_h = len(next(iter(glyphs.values())))
    text_w = sum(space if c == " " else len(glyphs[c][0])
                 for c in text) + gap * (len(text) - 1)
    left = (width - text_w) // 2
    top = (height - glyph_h) // 2 - 1
    shadow = 2
    for colour, offset in (((255, 255, 255), shadow), ((0, 0, 0), 0)):
        x = left
        for c in text:
            if c == " ":
                x += space + gap
                continue
            rows = glyphs[c]
            for gy, row in enumerate(rows):
                for gx, ch in enumerate(row):
                    if ch == "#":
                        img[top + gy + offset][x + gx + offset] = colour
            x += len(rows[0]) + gap
    return img


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def build(out):
    pictures = load_art()
    images = os.path.join(out, "images")
    for name in BITMAPS:
        write(os.path.join(images, name + ".bmp"),
              imagefiles.bmp_bytes(render(pictures, name)))
    for file, text in GAME_OVER_TEXTS.items():
        write(os.path.join(images, file), imagefiles.bmp_bytes(game_over_plate(text)))
    # The arrow's tip is its top-left pixel.
    write(os.path.join(images, "cursor.cur"),
          imagefiles.cur_bytes(render(pictures, "cursor", alpha=True), (0, 0)))
    for size, (name, factor) in DESKTOP_ICONS.items():
        pixels = enlarge(render(pictures, name, alpha=True), factor)
        assert len(pixels) == size
        write(os.path.join(out, "icons", "hicolor", f"{size}x{size}", "apps",
                           "hltavec.png"), imagefiles.png_bytes(pixels))

    for name, samples in sounds.ALL.items():
        write(os.path.join(out, "sounds", name + ".wav"),
              sounds.wav_bytes(samples()))

    for number, path in mazes.sources(os.path.join(HERE, "maps")):
        board = mazes.read_source(path)
        write(os.path.join(out, "maps", f"level_{number}.map"),
              mazes.map_bytes(board))

    with open(os.path.join(HERE, "hiscore.txt"), encoding="utf-8") as f:
        entries = [line.rsplit(None, 1) for line in f
                   if line.strip() and not line.startswith("#")]
    write(os.path.join(out, "sources", "HiScore.dat"), hiscore_bytes(entries))


def hiscore_bytes(entries):
    """Ten name/score pairs, each on its own CR LF line, in Windows-1250."""
    if len(entries) != 10:
        raise ValueError("the high-score table has ten places")
    scores = [int(score) for _, score in entries]
    if any(a <= b for a, b in zip(scores, scores[1:])):
        raise ValueError("high scores must go strictly down")
    text = ""
    for (name, _), score in zip(entries, scores):
        if len(name) > 8:
            raise ValueError(f"name {name!r} is longer than 8 characters")
        text += f"{name}\r\n{score}\r\n"
    return text.encode("cp1250")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "data"),
                        help="folder to write (default: data/ of the repo)")
    build(parser.parse_args().out)


if __name__ == "__main__":
    main()
