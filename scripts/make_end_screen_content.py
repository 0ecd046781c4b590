#!/usr/bin/env python3
"""Writes the pictures of the level end screens into content/sprites/: the game-over screen's
sad dog (GameOverSadDog.png)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import ROOT, png  # noqa: E402

CLEAR = (0, 0, 0, 0)
FUR = (196, 142, 86, 255)
EAR = (120, 78, 44, 255)
MUZZLE = (240, 214, 176, 255)
DARK = (40, 28, 24, 255)
TEAR = (120, 190, 255, 255)


def sad_dog(x, y):
    """A dog's head, 200 x 200, ears down, brows up, mouth turned down, one tear."""
    cx, cy = 100, 108

    def inside(px, py, ex, ey, rx, ry):
        return ((px - ex) / rx) ** 2 + ((py - ey) / ry) ** 2 <= 1

    # Eyes and nose first, they sit on the face.
    for ex in (72, 128):
        if inside(x, y, ex, 98, 9, 11):
            return DARK
        # brows slanting up toward the middle
        bx = x - ex
        if abs(bx) <= 14 and abs((y - 78) + (bx if ex < cx else -bx) * 0.45) <= 2.5:
            return DARK
    if inside(x, y, 136, 122, 4, 9) and y > 114:
        return TEAR
    if inside(x, y, cx, 128, 13, 9):
        return DARK
    # The mouth: a downturned arc under the nose.
    d = math.hypot(x - cx, y - 166)
    if abs(d - 20) <= 2.5 and y < 160:
        return DARK
    if inside(x, y, cx, 146, 42, 32):
        return MUZZLE
    # Floppy ears hanging beside the head.
    if inside(x, y, 34, 110, 22, 52) or inside(x, y, 166, 110, 22, 52):
        return EAR
    if inside(x, y, cx, cy, 70, 78):
        return FUR
    return CLEAR


def main():
    folder = os.path.join(ROOT, "sprites")
    png(os.path.join(folder, "GameOverSadDog.png"), 200, 200, sad_dog)


if __name__ == "__main__":
    main()
