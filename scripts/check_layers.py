#!/usr/bin/env python3
"""Checks that every include of the game's code goes down the layer order.

Each folder below is a layer; a source may include its own layer and any layer before it.
Folders on one line are siblings: neither includes the other. tests/, bench/ and fuzz/ may
include anything (build folders are skipped). Exits 1 listing each include that climbs or crosses, and each folder the
list does not know."""
import os
import re
import sys

LAYERS = [
    ["engine"],
    ["protocol"],
    ["field"],
    ["rules"],
    ["client"],
    ["localserver"],
    ["shell"],
    ["platform"],
    ["match"],
    ["level"],
    ["meta"],
    ["liveops", "editor", "devtools"],
    ["harness"],
    ["app"],
]
# Not layers: tests and tools may include anything; build folders hold generated files.
FREE = {"tests", "bench", "fuzz", "cmake", "build", "content", "scripts"}

# Includes allowed against the order, each with its reason.
EXCEPTIONS = {
}

# Headers a folder may not include though they lie below it, each with its reason.
KEPT_OUT = {
    ("rules", "protocol/XMLUtil.h"): "the rules take their configuration as arguments, not from the readers' cache",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main(root):
    rank = {folder: i for i, line in enumerate(LAYERS) for folder in line}
    problems = []
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        if not os.path.isdir(path) or top.startswith(".") or top in FREE:
            continue
        sources = []
        for d, _, files in os.walk(path):
            sources += [os.path.join(d, f) for f in files if f.endswith((".h", ".cpp"))]
        if not sources:
            continue
        if top not in rank:
            problems.append(f"{top}/: a source folder that has no place in the layer order")
            continue
        for src in sorted(sources):
            rel = os.path.relpath(src, root)
            with open(src, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    if (top, m.group(1)) in KEPT_OUT:
                        problems.append(f"{rel}:{n}: includes {m.group(1)}: {KEPT_OUT[(top, m.group(1))]}")
                        continue
                    to = m.group(1).split("/")[0]
                    if to not in rank or to == top:
                        continue
                    if rank[to] < rank[top]:
                        continue
                    if (rel, m.group(1)) in EXCEPTIONS:
                        continue
                    how = "climbs to" if rank[to] > rank[top] else "crosses to its sibling"
                    problems.append(f"{rel}:{n}: includes {m.group(1)}, which {how} {to}/")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} includes break the layer order")
        return 1
    print("every include goes down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
