#!/usr/bin/env python3
"""Writes replays for the world table's load: games on the shipped first level
steered at random by the runner until the hero's last life is gone, of mixed
lengths, each with the "# final score" the runner reached.

    tools/server/make_load_replays.py GAME_DIR OUT_DIR [COUNT] [SEED]

GAME_DIR is a built game folder (build/game) with hltavec-headless in it.
"""
import base64
import json
import pathlib
import random
import subprocess
import sys


def play(game, script):
    run = subprocess.run([str(game / "hltavec-headless"), "-"], cwd=game, input=script,
                         capture_output=True, text=True, check=True)
    return [json.loads(line) for line in run.stdout.splitlines()]


def main():
    game = pathlib.Path(sys.argv[1]).resolve()
    out = pathlib.Path(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 41)
    table = base64.b64encode((game / "sources" / "HiScore.dat").read_bytes()).decode()
    out.mkdir(parents=True, exist_ok=True)
    for number in range(count):
        header = ("# Hltavec replay 1\n# date: 2027-01-01 00:00:00\n# version: 2.2\n# language: cs\n"
                  f"# start map: maps/level_1.map\n# table: {table}\n# saves: none\n")
        moves = ["wait 5000"]
        for _ in range(rng.choice([10, 40, 150, 600])):
            moves += [f"key {rng.choice(['LEFT', 'RIGHT', 'UP', 'DOWN'])}", f"wait {rng.randint(60, 900)}"]
        played = "\n".join(moves) + "\n"
        # Then stand still, a second at a time, until the robots take the last life.
        dumps = play(game, played + "dump\n" + "wait 1000\ndump\n" * 900)
        over = next((d for d in dumps if d["hero"]["Lives"] < 0), None)
        if over is None:
            continue
        script = played + f"wait {over['time'] - dumps[0]['time'] + 1000}\n"
        final = play(game, script + "dump\n")[-1]
        assert final["hero"]["Lives"] < 0 and final["hero"]["Score"] == over["hero"]["Score"]
        name = out / f"random_{number:02d}_{len(moves) // 2:03d}_moves.replay"
        name.write_text(header + script + f"# final score: {final['hero']['Score']}\n")
        print(name, final["hero"]["Score"], final["time"], "ms")


if __name__ == "__main__":
    main()
