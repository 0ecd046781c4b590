#!/usr/bin/env python3
"""Runs every content generator (scripts/make_*.py) into a folder of its own and checks that
each file it writes is byte for byte the committed one in content/ (the rasterised pictures
of make_art.py, make_meta_art.py, make_screen_art.py make_chest_art.py and make_liveops_art.py only by size: their SVG sources are compared). Fails naming the file and
the generator; also fails when a generator writes into content/ itself."""
import difflib
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from check_report import finish  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(REPO, "content")


def stamps(folder):
    out = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            out[path] = os.stat(path).st_mtime_ns
    return out


def written(folder):
    return sorted(os.path.relpath(os.path.join(base, name), folder)
                  for base, _, names in os.walk(folder) for name in names)


def png_size(path):
    """(width, height) from a PNG's header, or None when it is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def difference(committed, fresh):
    """A few lines of unified diff for a text file, or a size note for a binary one."""
    try:
        a = open(committed, encoding="utf-8").read().splitlines()
        b = open(fresh, encoding="utf-8").read().splitlines()
    except UnicodeDecodeError:
        return f"    {os.path.getsize(committed)} bytes committed, {os.path.getsize(fresh)} written"
    lines = list(difflib.unified_diff(a, b, "committed", "generated", n=1, lineterm=""))
    return "\n".join("    " + line for line in lines[:12])


def main():
    generators = sorted(glob.glob(os.path.join(REPO, "scripts", "make_*.py")))
    if not generators:
        print("no generators found under scripts/")
        return 1
    before = stamps(CONTENT)
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory() as tmp:
        for script in generators:
            name = os.path.relpath(script, REPO)
            out = os.path.join(tmp, os.path.basename(script)[:-3])
            os.makedirs(out)
            env = dict(os.environ, MATCH3_CONTENT_OUT=out)
            run = subprocess.run([sys.executable, script], cwd=tmp, env=env, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{name} failed (exit {run.returncode}):\n{run.stderr.strip()}")
                continue
            for rel in written(out):
                committed = os.path.join(CONTENT, rel)
                fresh = os.path.join(out, rel)
                compared += 1
                if not os.path.isfile(committed):
                    failures.append(f"content/{rel} is written by {name} but not committed")
                    continue
                if script.endswith(("make_art.py", "make_meta_art.py", "make_screen_art.py", "make_chest_art.py", "make_liveops_art.py")) and rel.endswith(".png"):
                    # Rasterised by rsvg-convert, whose pixels may change with its version: the
                    # SVG sources are compared byte for byte, the picture only by its size.
                    if png_size(committed) != png_size(fresh):
                        failures.append(f"content/{rel} is {png_size(committed)} px, {name} draws it "
                                        f"{png_size(fresh)} px")
                    continue
                with open(committed, "rb") as a, open(fresh, "rb") as b:
                    if a.read() != b.read():
                        failures.append(f"content/{rel} differs from what {name} writes:\n"
                                        + difference(committed, fresh))
    after = stamps(CONTENT)
    touched = sorted(p for p in after if before.get(p) != after[p])
    for path in touched:
        failures.append(f"{os.path.relpath(path, REPO)} was written in place: a generator ignores MATCH3_CONTENT_OUT")
    if compared == 0:
        failures.append("the generators wrote no files")
    return finish(failures, f"{len(generators)} generators, {compared} files compared, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
