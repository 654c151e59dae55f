#!/usr/bin/env python3
"""Check Hltavec level files.

    python3 tools/check_maps.py DIR        # every level_*.map in DIR
    python3 tools/check_maps.py --self-test

A level is 384 one-byte characters, the 16 x 24 board row by row with no
line break among them; anything after them may only be a line break.
It needs exactly one hero start 'P', exactly four robot starts 'R', every
dot ('D', 'R') reachable from 'P' through floor, and room for every robot
to step off its start.  One line is printed per problem, then a summary.
"""

import os
import re
import sys
import tempfile
from collections import deque

ROWS, COLS = 16, 24
SIZE = ROWS * COLS
FLOOR = set("DPRV")
WALLS = set("0123456789")
ALLOWED = FLOOR | WALLS
ROBOTS = 4


def where(k):
    return f"row {k // COLS + 1}, column {k % COLS + 1}"


def check_bytes(data):
    """Problems found in the contents of one level file, as short sentences."""
    problems = []
    if len(data) < SIZE:
        return [f"file has {len(data)} characters, the board needs {SIZE}"]
    for k, byte in enumerate(data[:SIZE]):
        ch = chr(byte)
        if ch in "\r\n":
            problems.append(f"{where(k)}: line break inside the board")
        elif ch not in ALLOWED:
            shown = ch if 32 < byte < 127 else f"byte {byte}"
            problems.append(f"{where(k)}: '{shown}' is not a board character")
    rest = data[SIZE:]
    if rest.strip(b"\r\n"):
        problems.append(f"{len(rest)} characters after the board where only "
                        "a line break may follow")
    if any("line break" in p for p in problems):
        return problems  # the rows are shifted: nothing more is reliable

    # Anything unknown counts as wall, so the other checks still report.
    board = "".join(chr(b) if chr(b) in ALLOWED else "9" for b in data[:SIZE])
    starts = [k for k, ch in enumerate(board) if ch == "P"]
    robots = [k for k, ch in enumerate(board) if ch == "R"]
    if not starts:
        problems.append("no hero start 'P'")
    for k in starts[1:]:
        problems.append(f"{where(k)}: another hero start 'P' "
                        f"(first at {where(starts[0])})")
    if len(robots) != ROBOTS:
        problems.append(f"{len(robots)} robot starts 'R', need {ROBOTS}")

    def neighbours(k):
        r, c = divmod(k, COLS)
        if r > 0:
            yield k - COLS
        if r < ROWS - 1:
            yield k + COLS
        if c > 0:
            yield k - 1
        if c < COLS - 1:
            yield k + 1

    for k in robots:
        if not any(board[n] in FLOOR for n in neighbours(k)):
            problems.append(f"{where(k)}: robot cannot leave its start, "
                            "walled in on every side")
    if starts:
        seen = {starts[0]}
        todo = deque(seen)
        while todo:
            k = todo.popleft()
            for n in neighbours(k):
                if n not in seen and board[n] in FLOOR:
                    seen.add(n)
                    todo.append(n)
        for k, ch in enumerate(board):
            if ch in "DR" and k not in seen:
                problems.append(f"{where(k)}: dot cannot be reached from 'P'")
    return problems


def level_files(folder):
    def number(name):
        return int(re.search(r"\d+", name).group())
    names = [n for n in os.listdir(folder)
             if re.fullmatch(r"level_\d+\.map", n)]
    return [os.path.join(folder, n) for n in sorted(names, key=number)]


def check_folder(folder, out=sys.stdout):
    """Print problems and the summary; return (passed, failed)."""
    passed = failed = 0
    files = level_files(folder)
    if not files:
        print(f"{folder}: no level_*.map files", file=out)
        failed = 1
    for path in files:
        with open(path, "rb") as f:
            problems = check_bytes(f.read())
        for p in problems:
            print(f"{path}: {p}", file=out)
        if problems:
            failed += 1
        else:
            passed += 1
    return passed, failed


# A small good board for the self-test: a ring with a cross bar.
_GOOD = (["999999999999999999999999",
          "9PDDDDDDDDDDDDDDDDDDDDR9",
          "9D99999999D99999999999D9",
          "9D99999999D99999999999D9",
          "9DDDDDDDDDRDDDDDDDDDDDD9"]
         + ["9D" + "9" * 20 + "D9"] * 9
         + ["9RDDDDDDDDDDDDDDDDDDDDR9",
            "999999999999999999999999"])


def _put(rows, *changes):
    rows = list(rows)
    for r, c, ch in changes:
        rows[r] = rows[r][:c] + ch + rows[r][c + 1:]
    return "".join(rows)


def _self_test():
    good = "".join(_GOOD)
    assert len(good) == SIZE, len(good)
    # (what, file contents, phrase the report must contain; None: must pass)
    cases = [
        ("good board", good + "\r\n", None),
        ("good board, no line break at the end", good, None),
        ("line break inside the board",
         good[:100] + "\r\n" + good[100:SIZE - 2] + "\r\n",
         "row 5, column 5: line break"),
        ("lower-case letter", good[:30] + "d" + good[31:],
         "row 2, column 7: 'd' is not"),
        ("two hero starts", _put(_GOOD, (4, 5, "P")),
         "row 5, column 6: another hero start"),
        ("three robots", _put(_GOOD, (14, 22, "D")), "3 robot starts"),
        ("five robots", _put(_GOOD, (4, 9, "R")), "5 robot starts"),
        ("unreachable dot", _put(_GOOD, (6, 5, "D")),
         "row 7, column 6: dot cannot be reached"),
        ("boxed-in robot", _put(_GOOD, (1, 21, "9"), (2, 22, "9")),
         "row 2, column 23: robot cannot leave"),
        ("no hero start", _put(_GOOD, (1, 1, "V")), "no hero start"),
        ("short file", good[:200], "characters, the board needs"),
        ("text after the board", good + "\r\nxyz", "after the board"),
    ]

    passed = failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for i, (what, text, phrase) in enumerate(cases):
            case_dir = os.path.join(tmp, f"case{i}")
            os.mkdir(case_dir)
            with open(os.path.join(case_dir, "level_1.map"), "wb") as f:
                f.write(text.encode("latin-1"))
            with open(os.devnull, "w") as quiet:
                ok, bad = check_folder(case_dir, out=quiet)
            problems = check_bytes(text.encode("latin-1"))
            if phrase is None:
                right = ok == 1 and bad == 0 and not problems
            else:
                right = (ok == 0 and bad == 1
                         and any(phrase in p for p in problems))
            if right:
                passed += 1
            else:
                failed += 1
                print(f"self-test FAILED: {what}: {problems or 'accepted'}")
    print(f"self-test: {passed} passed, {failed} failed")
    return failed == 0


def main(argv):
    if argv == ["--self-test"]:
        return 0 if _self_test() else 1
    if len(argv) != 1 or argv[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    passed, failed = check_folder(argv[0])
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
