#!/usr/bin/env python3
"""Every picture and sound exists. The engine logs "sprite missing: NAME" for each name it can
only draw as a placeholder tile and "sound missing: NAME" for each clip it cannot play, once a
name; a run that logs either fails.
- levels: plays the first frames and moves of each main level and of the showcase level
  offscreen (the sprites are looked up as they are drawn). Also checks that every sprite the
  item and effect templates and the board's configuration name is a picture in
  content/sprites/, which covers the levels (chest levels) that --level does not open.
- screens: the meta of a new player, the meta at each location with its buildings at every
  level, the world map, both visits, the settings screen and every other scene
  the game opens by name (the end screens, the popups).
    missing_sprites_test.py GAME REPO [JOBS] [levels|screens]"""
import concurrent.futures
import glob
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from check_report import finish  # noqa: E402

MISSING = re.compile(r"((?:sprite|sound) missing: .*)")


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


def run_game(game, args, timeout=600):
    """What a run of the game reports missing, or its failure."""
    run = subprocess.run([game, "--offscreen", "--seed", "1"] + args, capture_output=True, text=True, timeout=timeout)
    if run.returncode != 0:
        return [f"exit {run.returncode}: {run.stderr.strip().splitlines()[-1:]}"]
    return sorted({m.group(1) for m in MISSING.finditer(run.stdout + run.stderr)})


META = ["--accept-terms", "--press-play", "--frames", "400"]
# Scenes the game opens by name that the meta's and the board's runs do not pass through. Not
# BoosterAimDemo: it starts without the launcher, so without the sound list, and would report
# every clip it plays as missing.
SCENES = ["GameScene", "GameScreen", "GameScreenFinalBlast", "GameScreenSettings", "Settings", "LevelCompleteDemo",
          "GameOverDemo", "RestartDemo", "BuyBoosterPopup"]


def move_on(data, location, levels):
    """Sets the stored profile's location and its buildings' levels."""
    for stale in glob.glob(os.path.join(data, "*.profile-last-good")):
        os.remove(stale)
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    profile = json.loads(db.execute("select value from prefs where key='UserDataJSON'").fetchone()[0])
    profile["MetaLevel"] = location
    for i, level in enumerate(levels):
        profile["Buildings"][f"Building{i + 1}"] = level
    db.execute("update prefs set value=? where key='UserDataJSON'", (json.dumps(profile),))
    db.commit()
    db.close()


def screens(game, repo, jobs):
    failures = []
    with tempfile.TemporaryDirectory() as data:
        def folder(name):
            return os.path.join(data, name)
        runs = {"meta of a new player": ["--data-dir", folder("new")] + META}
        for visit in ("attack", "steal", "map", "settings"):
            runs[f"--visit {visit}"] = ["--data-dir", folder(visit), "--visit", visit] + META
        for scene in SCENES:
            if os.path.isfile(os.path.join(repo, "content", "scenes", scene + ".json")):
                runs[f"scene {scene}"] = ["--data-dir", folder(scene), "--scene", scene, "--frames", "300"]
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            results = dict(zip(runs, pool.map(lambda args: run_game(game, args), runs.values())))
        # The meta at each location with buildings at every level: the new player's profile
        # moved on (its location and its buildings' levels), as a player's would be.
        later = {}
        for location in (1, 2, 3):
            name = f"location {location}"
            shutil.copytree(folder("new"), folder(name))
            move_on(folder(name), location, [3, 2, 1, 0, 3] if location > 1 else [2, 1, 0, 2, 0])
            later[f"the meta at {name}"] = ["--data-dir", folder(name)] + META
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            results.update(zip(later, pool.map(lambda args: run_game(game, args), later.values())))
    for name, missing in results.items():
        failures += [f"{name}: {line}" for line in missing]
    return finish(failures, f"{len(results)} runs, {len(failures)} failures")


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
    if len(sys.argv) > 4 and sys.argv[4] == "screens":
        return screens(game, repo, jobs)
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
            for line in missing:
                failures.append(f"level {level}: {line}")
    return finish(failures, f"{len(levels)} levels played, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
