#!/usr/bin/env python3
"""Writes the pictures of the level end screens into content/sprites/: the game-over screen's
sad dog (GameOverSadDog.png); and gives the game scene's end screens (game over, exit
confirmation, restart, level complete) the house look: the purple popup panel, sliced tinted
buttons, the red close button and the life heart, light text on the panel."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import CONTENT, ROOT, png  # noqa: E402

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


def sliced(sprite, color, edge):
    return {"sprite": sprite, "color": color, "imageType": "Sliced",
            "border": {"left": edge, "bottom": edge, "right": edge, "top": edge}}


PANEL = sliced("PopupPanel", "#FFFFFF", 24)
HEADER = sliced("UiButton", "#C0392B", 30)
CLOSE = {"sprite": "PlayClose", "color": "#FFFFFF"}
HEART = {"sprite": "LifeHeart", "color": "#FFFFFF", "preserveAspect": True}
ENDLESS = {"sprite": "ChestIconLives", "color": "#FFFFFF", "preserveAspect": True}
GREEN = sliced("UiButton", "#3FAF4F", 30)
RED = sliced("UiButton", "#C0392B", 30)
ORANGE = sliced("UiButton", "#E67E22", 30)
BLUE = sliced("UiButton", "#3B6FD6", 30)
WELL = sliced("UiPanel", "#2A2050", 18)
COUNTER = sliced("UiPanel", "#2A2050C0", 18)

# Each screen's images by path under the template's root, and its text colours (old -> new: the
# panel turned from cream to purple, so its dark words turn light).
LOOKS = {
    "GameOverScreen": {"Content/Panel": PANEL, "Content/Panel/Header": HEADER,
                       "Content/Panel/Adds/Moves": BLUE, "Content/Panel/Goals": WELL,
                       "Content/Panel/BuyButton": GREEN, "Content/Panel/AdButton": ORANGE,
                       "Content/Panel/CloseButton": CLOSE},
    "ExitConfirmationScreen": {"Content/Panel": PANEL, "Content/Panel/Header": HEADER,
                               "Content/Panel/Heart": HEART, "Content/Panel/EndlessLives": ENDLESS,
                               "Content/Panel/ContinueButton": GREEN, "Content/Panel/ExitButton": RED,
                               "Content/Panel/CloseButton": CLOSE},
    "RestartScreen": {"Content/Panel": PANEL, "Content/Panel/Header": HEADER,
                      "Content/Panel/Endless": ENDLESS, "Content/Panel/RestartButton": GREEN,
                      "Content/Panel/ExitButton": CLOSE},
    "LevelCompleteScreen": {"Content/TopBar": sliced("UiPanel", "#4A3A8E", 30),
                            "Content/TopBar/Coins": COUNTER, "Content/TopBar/Stars": COUNTER},
}
TEXT_COLOURS = {"#3B2F2F": "#FFFFFF", "#C0392B": "#FF9A8A", "#3B6FD6": "#FFE27A"}
PANEL_SCREENS = ("GameOverScreen", "ExitConfirmationScreen", "RestartScreen")


def restyle(name):
    """Sets the looks on the screen's layout (the committed template: its layout and wiring are
    kept as they are, only the looks named here are set, so a second run changes nothing)."""
    with open(os.path.join(CONTENT, "templates", name + ".json"), encoding="utf-8") as f:
        root = json.load(f)
    looks = LOOKS[name]

    def walk(node, where):
        for c in node.get("components", []):
            if c.get("type") == "Image" and where in looks:
                for k in ("sprite", "imageType", "border", "preserveAspect"):
                    c.pop(k, None)
                c.update(looks[where])
            if c.get("type") == "Text" and name in PANEL_SCREENS:
                c["color"] = TEXT_COLOURS.get(c.get("color"), c.get("color"))
        for child in node.get("children", []):
            walk(child, (where + "/" if where else "") + child["name"])

    walk(root, "")
    os.makedirs(os.path.join(ROOT, "templates"), exist_ok=True)
    with open(os.path.join(ROOT, "templates", name + ".json"), "w", encoding="utf-8") as out:
        json.dump(root, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    folder = os.path.join(ROOT, "sprites")
    png(os.path.join(folder, "GameOverSadDog.png"), 200, 200, sad_dog)
    for name in LOOKS:
        restyle(name)


if __name__ == "__main__":
    main()
