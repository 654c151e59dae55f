#!/usr/bin/env python3
"""Draw a whole level as the game shows it, to judge a maze by eye.

    python3 tools/data/mockup.py 1 /tmp/level1.bmp

Reads the level source and the drawings (not data/), puts the hero on 'P'
and a robot on each 'R', and writes a 600 x 400 BMP.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import imagefiles  # noqa: E402
import make_data  # noqa: E402
import mazes  # noqa: E402

CELL = make_data.CELL


def tile(pictures, cache, name):
    if name not in cache:
        p = pictures[name]
        cache[name] = (make_data.render(pictures, name),
                       "transparent" in p.options and p)
    return cache[name]


def draw(board, pictures):
    cache = {}
    img = [[(0, 0, 0)] * (mazes.COLS * CELL) for _ in range(mazes.ROWS * CELL)]
    for k, ch in enumerate(board):
        r, c = divmod(k, mazes.COLS)
        layers = {"D": ["Dot"], "R": ["Dot", "Robot_1"], "P": ["Void", "Hltavec_41"],
                  "V": ["Void"], "0": ["Void"]}.get(ch, [f"Wall_{ch}"])
        for name in layers:
            pixels, see_through = tile(pictures, cache, name)
            for y in range(CELL):
                for x in range(CELL):
                    if see_through and see_through.is_background(x, y):
                        continue
                    img[r * CELL + y][c * CELL + x] = pixels[y][x]
    return img


def main():
    number, out = int(sys.argv[1]), sys.argv[2]
    board = mazes.read_source(os.path.join(HERE, "maps", f"level_{number}.txt"))
    with open(out, "wb") as f:
        f.write(imagefiles.bmp_bytes(draw(board, make_data.load_art())))


if __name__ == "__main__":
    main()
