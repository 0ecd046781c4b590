#!/usr/bin/env python3
"""Every board picture exists. Plays the first frames and moves of each main level and of the
showcase level offscreen (the sprites are looked up as they are drawn) and fails on any
"sprite missing: NAME" line: the engine logs one for each name it can only draw as a
placeholder tile. Also checks that every sprite the item and effect templates and the board's
configuration name is a picture in content/sprites/, which covers the levels (chest levels)
that the game's --level flag does not open.
    missing_sprites_test.py GAME REPO [JOBS]"""
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from check_report import finish  # noqa: E402

MISSING = re.compile(r"sprite missing: (.*)")


def content_levels(repo):
    """The level numbers of content/korrin/XML/Levels/{Main,Showcase}/Lvl_NNNN.xml."""
    out = []
    for folder in ("Main", "Showcase"):
        for path in glob.glob(os.path.join(repo, "content", "korrin", "XML", "Levels", folder, "Lvl_*.xml")):
            out.append(int(re.search(r"Lvl_(\d+)\.xml$", path).group(1)))
    return sorted(out)


def play(game, level, data):
    """The names a level's first frames and moves report missing, or an error line."""
    run = subprocess.run([game, "--offscreen", "--scene", "Board", "--level", str(level), "--seed", "1",
                          "--autoplay", "4", "--data-dir", os.path.join(data, str(level))],
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        return [f"exit {run.returncode}: {run.stderr.strip().splitlines()[-1:]}"]
    return sorted({m.group(1) for m in MISSING.finditer(run.stdout + run.stderr)})


def named_sprites(repo):
    """Sprite names (values of keys containing "prite") of the board's templates and config."""
    names = {}

    def walk(node, key, source):
        if isinstance(node, dict):
            for k, v in node.items():
                walk(v, k, source)
        elif isinstance(node, list):
            for v in node:
                walk(v, key, source)
        elif isinstance(node, str) and key and "prite" in key and node and "/" not in node:
            source[node] = True

    files = (glob.glob(os.path.join(repo, "content", "templates", "GameItems", "*.json")) +
             glob.glob(os.path.join(repo, "content", "templates", "Effects", "*.json")) +
             [os.path.join(repo, "content", "board", "GameConfiguration.json")])
    for path in files:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        # A field such as "bgSprite": "Bg" may name a child object's renderer, not a picture.
        children = set()

        def child_names(node):
            if isinstance(node, dict):
                if isinstance(node.get("name"), str):
                    children.add(node["name"])
                for v in node.values():
                    child_names(v)
            elif isinstance(node, list):
                for v in node:
                    child_names(v)

        child_names(data)
        found = {}
        walk(data, None, found)
        for name in found:
            if name not in children:
                names.setdefault(name, os.path.relpath(path, repo))
    return names


def main():
    game, repo = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    failures = []
    sprites = os.path.join(repo, "content", "sprites")
    for name, source in sorted(named_sprites(repo).items()):
        if not os.path.isfile(os.path.join(sprites, name + ".png")):
            failures.append(f"{source} names sprite {name}, which content/sprites/ does not have")
    levels = content_levels(repo)
    if 901 not in levels:
        failures.append("the showcase level 901 is not in content/")
    with tempfile.TemporaryDirectory() as data, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for level, missing in zip(levels, pool.map(lambda n: play(game, n, data), levels)):
            for name in missing:
                failures.append(f"level {level}: sprite missing: {name}")
    return finish(failures, f"{len(levels)} levels played, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
