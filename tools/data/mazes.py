"""Level sources (tools/data/maps/level_N.txt) and the .map files made of them.

A source is the board as 16 lines of 24 characters, easy to edit.  What the
game itself needs is the game's to judge (hltavec-check-maps, built with the
game, checks data/maps); besides that, the build holds every maze to the
house rules:
  - corridors one cell wide: no 2 x 2 block of floor;
  - no dead ends: every floor cell has at least two floor neighbours;
  - the hero sets off to the right, so the cell right of 'P' is floor;
  - every robot starts at least 6 steps away from the hero;
  - robots set off upwards and, if that is walled, sideways: each start
    has floor above it or beside it.
"""

import os
import re
from collections import deque

ROWS, COLS = 16, 24
FLOOR = set("DPRV")
MIN_ROBOT_DISTANCE = 6


def sources(folder):
    """(number, path) of every level source, in level order."""
    found = []
    for name in os.listdir(folder):
        m = re.fullmatch(r"level_(\d+)\.txt", name)
        if m:
            found.append((int(m.group(1)), os.path.join(folder, name)))
    return sorted(found)


def read_source(path):
    with open(path, encoding="ascii") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    if len(lines) != ROWS or any(len(line) != COLS for line in lines):
        raise ValueError(f"{path}: need {ROWS} lines of {COLS} characters")
    board = "".join(lines)
    problems = house_rules(board)
    if problems:
        raise ValueError(f"{path}:\n  " + "\n  ".join(problems))
    return board


def map_bytes(board):
    return board.encode("ascii") + b"\r\n"


def steps_from(board, start):
    """Shortest walking distance from start to every reachable floor cell."""
    dist = {start: 0}
    todo = deque([start])
    while todo:
        k = todo.popleft()
        for n in neighbours(k):
            if n not in dist and board[n] in FLOOR:
                dist[n] = dist[k] + 1
                todo.append(n)
    return dist


def where(k):
    return f"row {k // COLS + 1}, column {k % COLS + 1}"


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


def house_rules(board):
    problems = []
    floor = [ch in FLOOR for ch in board]
    for r in range(ROWS - 1):
        for c in range(COLS - 1):
            k = r * COLS + c
            if floor[k] and floor[k + 1] and floor[k + COLS] and floor[k + COLS + 1]:
                problems.append(f"{where(k)}: 2 x 2 block of floor")
    for k, is_floor in enumerate(floor):
        if is_floor and sum(floor[n] for n in neighbours(k)) < 2:
            problems.append(f"{where(k)}: dead end")
    if "P" not in board:
        return problems  # the game's own rules are hltavec-check-maps's to report
    hero = board.index("P")
    if hero % COLS == COLS - 1 or not floor[hero + 1]:
        problems.append(f"{where(hero)}: the hero starts facing a wall")
    dist = steps_from(board, hero)
    for k, ch in enumerate(board):
        if ch != "R":
            continue
        r, c = divmod(k, COLS)
        ways = [(r - 1, c), (r, c - 1), (r, c + 1)]
        if not any(0 <= y < ROWS and 0 <= x < COLS and floor[y * COLS + x]
                   for y, x in ways):
            problems.append(f"{where(k)}: robot can only go back down")
        if dist.get(k, 0) < MIN_ROBOT_DISTANCE:
            problems.append(f"{where(k)}: robot only {dist.get(k)} steps "
                            "from the hero")
    return problems


def summary(board):
    """Facts about a level for the notes: dots, starts, wall styles."""
    hero = board.index("P")
    robots = [k for k, ch in enumerate(board) if ch == "R"]
    dist = steps_from(board, hero)
    return {
        "dots": sum(ch in "DR" for ch in board),
        "hero": divmod(hero, COLS),
        "robots": [divmod(k, COLS) for k in robots],
        "robot_steps": [dist[k] for k in robots],
        "walls": sorted(set(board) & set("0123456789")),
    }
