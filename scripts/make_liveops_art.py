#!/usr/bin/env python3
"""Draws the reward presentation's pictures and writes its templates and settings.

Pictures (SVG sources in content/art/liveops/, PNGs in content/sprites/): the reward icons the
board and the meta have no picture for yet (spins, lives, endless lives, chest key, the x2
multiplier, the three start bonuses, random boosters, attack or steal), the hint panel's back
and its plus sign. Drawn like the rest of the game's art (make_art.py): a dark ink outline,
bodies lit from the top, a white shine.

Templates (content/templates/Rewards/): per reward type the flying icon (RewardItemAnimated)
and the list icon with its amount (ChestRewardItem), the hint panel's plus sign; settings:
content/settings/RewardsResources.json and EventResources.json, which name them."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import INK, circle, f, gradient, path, poly, radial, rect, shadow, shine, star_points  # noqa: E402
from make_art import find_rsvg, rasterise, svg  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT
SVG_DIR = os.path.join(ROOT, "art", "liveops")
PNG_DIR = os.path.join(ROOT, "sprites")
TEMPLATES = os.path.join(ROOT, "templates", "Rewards")
SETTINGS = os.path.join(ROOT, "settings")


def spin():
    """A little fortune wheel: eight coloured sectors, a gold rim and hub, the pointer on top."""
    colours = ["#ec3240", "#ffd23a", "#3a7bf0", "#38c452"] * 2
    import math
    sectors = []
    for i, c in enumerate(colours):
        a0, a1 = math.radians(-90 + 45 * i), math.radians(-45 + 45 * i)
        sectors.append(path(f"M50,54 L{f(50 + 36 * math.cos(a0))},{f(54 + 36 * math.sin(a0))} "
                            f"A36,36 0 0 1 {f(50 + 36 * math.cos(a1))},{f(54 + 36 * math.sin(a1))} Z",
                            fill=c, stroke=INK, sw=1.5))
    return (shadow(50, 94, 28, 4) + circle(50, 54, 40, "#f5b400", sw=4) + "".join(sectors)
            + circle(50, 54, 36, "none", sw=2) + circle(50, 54, 7, "#ffe27a", sw=3)
            + poly([(42, 6), (58, 6), (50, 20)], "#ffffff", sw=3) + shine(36, 34, 9, 4, 0.5))


def heart(fill="#ec3240", lit="#ff8a94"):
    return (shadow(50, 92, 26, 5)
            + path("M50,88 C20,66 8,48 12,32 C16,14 40,10 50,28 C60,10 84,14 88,32 C92,48 80,66 50,88 Z", fill=fill, sw=4)
            + path("M24,30 C26,22 36,20 42,28", stroke=lit, sw=5) + shine(30, 30, 7, 4, 0.6))


def endless_life():
    return heart() + path("M30,56 C30,46 44,46 50,56 C56,66 70,66 70,56 C70,46 56,46 50,56 C44,66 30,66 30,56 Z",
                          stroke="#ffffff", sw=5)


def max_lives():
    return heart("#ff5a6a") + rect(22, 44, 56, 22, "#2b1d3a", r=8, sw=0, stroke="none", extra='opacity="0.55"') + \
        path("M30,62 V48 L38,56 L46,48 V62 M54,62 L60,48 L66,62 M57,57 H63 M70,48 L78,62 M78,48 L70,62",
             stroke="#ffffff", sw=3)


def key():
    return (shadow(50, 92, 24, 4) + circle(34, 36, 20, "#ffcf3a", sw=4) + circle(34, 36, 8, "#b57b00", sw=3)
            + rect(46, 32, 42, 10, "#ffcf3a", r=3, sw=4) + rect(70, 40, 8, 16, "#ffcf3a", sw=3)
            + rect(80, 40, 8, 12, "#ffcf3a", sw=3) + shine(26, 26, 6, 3, 0.7))


def x2():
    return (shadow(50, 92, 30, 5) + circle(50, 50, 40, "url(#x2g)", sw=4)
            + f'<defs>{gradient("x2g", "#a552ea", "#6a22b0")}</defs>'
            + path("M28,36 L44,62 M44,36 L28,62", stroke="#ffffff", sw=7)
            + path("M54,40 Q58,32 66,32 Q76,32 76,42 Q76,50 54,64 H78", stroke="#ffe27a", sw=6)
            + shine(34, 26, 10, 4, 0.5))


def rocket():
    return (shadow(50, 94, 20, 4) + path("M50,6 Q70,24 66,66 H34 Q30,24 50,6 Z", fill="#e6ecf6", sw=4)
            + circle(50, 36, 8, "#3a7bf0", sw=3) + poly([(34, 50), (20, 74), (34, 68)], "#ec3240", sw=3)
            + poly([(66, 50), (80, 74), (66, 68)], "#ec3240", sw=3) + poly([(40, 66), (50, 90), (60, 66)], "#ff8a1e", sw=3)
            + shine(44, 24, 3, 8, 0.6))


def bomb():
    return (shadow(50, 94, 26, 5) + circle(48, 58, 32, "url(#bg)", sw=4) + f'<defs>{radial("bg", "#6a6a80", "#1e1a2a")}</defs>'
            + rect(40, 18, 16, 12, "#8a8aa0", r=3, sw=3) + path("M50,18 Q56,6 68,10", stroke="#8a5a2b", sw=4)
            + poly(star_points(70, 10, 9, 4), "#ffd23a", sw=2) + shine(36, 46, 8, 5, 0.5))


def rainbow():
    rings = "".join(path(f"M{14 + 7 * i},74 A{36 - 7 * i},{36 - 7 * i} 0 0 1 {86 - 7 * i},74", stroke=c, sw=7)
                    for i, c in enumerate(["#ec3240", "#ffd23a", "#38c452", "#3a7bf0"]))
    return shadow(50, 92, 34, 5) + path("M8,74 A42,42 0 0 1 92,74", stroke=INK, sw=12) + rings + \
        path("M8,74 A42,42 0 0 1 92,74", stroke=INK, sw=2)


def random_box():
    return (shadow(50, 94, 30, 5) + rect(14, 40, 72, 50, "#38c452", r=6, sw=4) + rect(10, 28, 80, 18, "#5ae070", r=5, sw=4)
            + rect(44, 28, 12, 62, "#ffd23a", sw=3) + path("M50,28 Q34,6 26,18 Q22,28 50,28 Q66,6 74,18 Q78,28 50,28",
                                                             fill="#ffd23a", sw=3)
            + path("M42,64 Q42,54 50,54 Q58,54 58,62 Q58,68 50,70 V74 M50,80 V82", stroke="#ffffff", sw=4))


def attack_steal():
    return (shadow(50, 94, 28, 5) + circle(50, 50, 40, "#ff8a1e", sw=4)
            + path("M30,70 L66,30 M60,28 L70,26 L68,36", stroke="#ffffff", sw=6)
            + path("M34,30 L70,70", stroke="#ffe27a", sw=6) + shine(34, 26, 10, 4, 0.5))


def hint_back():
    """The hint panel: a rounded cream card with a pointer at the bottom middle (sliced, 30 px corners)."""
    return (rect(4, 6, 120, 104, "#c9a66b", r=24, sw=0, stroke="none") + rect(4, 4, 120, 100, "#fff4d6", r=24, sw=4)
            + poly([(52, 102), (76, 102), (64, 122)], "#fff4d6", sw=4) + rect(50, 96, 28, 8, "#fff4d6", sw=0, stroke="none")
            + rect(14, 12, 100, 14, "#ffffff", r=7, sw=0, stroke="none", extra='opacity="0.6"'))


def plus():
    return poly([(38, 14), (62, 14), (62, 38), (86, 38), (86, 62), (62, 62), (62, 86), (38, 86), (38, 62), (14, 62),
                 (14, 38), (38, 38)], "#38c452", sw=4) + shine(44, 22, 4, 3, 0.6)


PICTURES = [
    ("RewardSpin", spin), ("RewardLife", heart), ("RewardEndlessLife", endless_life), ("RewardMaxLives", max_lives),
    ("RewardKey", key), ("RewardX2", x2), ("RewardStartBonus1", rocket), ("RewardStartBonus2", bomb),
    ("RewardStartBonus3", rainbow), ("RewardRandom", random_box), ("RewardAttackSteal", attack_steal),
    ("RewardPlus", plus),
]

# Reward type (number) -> (name, sprite). Gold 0, BuildingPoint 1, BoosterHand 3, BoosterHammer 4,
# BoosterRandom 5, Star 7, StartBonuses1..3 9..11, AttackPoints 12, StealPoints 13,
# StartBonusesRandom 14, AttackStealRandom 15, EndlessLives 16, Shield 17, BoosterRandomAll 18,
# SpinPoint 19, BoosterHorizontalLine 21, BoosterVerticalLine 22, StartBonuses1..3Endless 23..25,
# MultiplierX2 26, MaxLiveEnergy 27, ChestKey 28.
REWARDS = [
    ("Gold", "coinIcon"), ("BuildingPoint", "starIcon"), ("BoosterHand", "BoosterHand"),
    ("BoosterHammer", "BoosterHammer"), ("BoosterRandom", "RewardRandom"), ("Star", "starIcon"),
    ("StartBonuses1", "RewardStartBonus1"), ("StartBonuses2", "RewardStartBonus2"),
    ("StartBonuses3", "RewardStartBonus3"), ("AttackPoints", "attackIcon"), ("StealPoints", "stealIcon"),
    ("StartBonusesRandom", "RewardRandom"), ("AttackStealRandom", "RewardAttackSteal"),
    ("EndlessLives", "RewardEndlessLife"), ("Shield", "shieldIcon"), ("BoosterRandomAll", "RewardRandom"),
    ("SpinPoint", "RewardSpin"), ("BoosterHorizontalLine", "BoosterHorizontalLine"),
    ("BoosterVerticalLine", "BoosterVerticalLine"), ("StartBonuses1Endless", "RewardStartBonus1"),
    ("StartBonuses2Endless", "RewardStartBonus2"), ("StartBonuses3Endless", "RewardStartBonus3"),
    ("MultiplierX2", "RewardX2"), ("MaxLiveEnergy", "RewardMaxLives"), ("ChestKey", "RewardKey"),
]


def fly_template(name, sprite, kind):
    item = {"type": "RewardItemAnimated", "rewardType": kind}
    if name == "SpinPoint":
        # The little wheel turns once on its way.
        item = {"type": "RewardItemAnimatedWithRotation", "rewardType": kind,
                "flyRotationCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 360},
                                              {"time": 1, "value": 360, "inTangent": 360}]}}
    return {"name": f"Fly{name}",
            "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [90, 90]},
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}, item]}


def list_template(name, sprite):
    """The icon fills the 100 x 100 box; its amount hangs below the box, large, over a dark shadow copy."""
    item = "ChestRewardEndlessLivesItem" if name == "EndlessLives" else "ChestRewardItem"

    def amount(child, colour, offset):
        return {"name": child, "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                             "pivot": [0.5, 1], "anchoredPosition": offset, "sizeDelta": [160, 60]},
                "components": [{"type": "Text", "text": "", "fontSize": 48, "alignment": "MiddleCenter", "color": colour,
                                "enableAutoSizing": True, "fontSizeMin": 20, "fontSizeMax": 48,
                                "raycastTarget": False}]}
    return {"name": f"Icon{name}",
            "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100]},
            "components": [{"type": "CanvasGroup"},
                           {"type": item, "text": "Amount", "shadow": "AmountShadow", "canvasGroup": "", "hideOnAwake": True}],
            "children": [
                {"name": "Picture", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [0, 0]},
                 "components": [{"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": False}]},
                amount("AmountShadow", "#FFF4D0", [2, -4]), amount("Amount", "#3A2410", [0, -2])]}


def plus_template():
    return {"name": "HintPlus",
            "transform": {"type": "RectTransform", "sizeDelta": [60, 60]},
            "components": [],
            "children": [{"name": "Plus", "transform": {"type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8]},
                          "components": [{"type": "Image", "sprite": "RewardPlus", "raycastTarget": False}]},
                         {"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                          "components": [{"type": "Text", "text": "", "fontSize": 10, "raycastTarget": False}]}]}


# Chest id -> its template on the chest reward screen (drawn by make_chest_art.py): the location's
# chest and the daily bonus's monthly gifts ("Gift<n>", the fourth the big one).
CHESTS = [("LocationComplete", "RewardChest_LocationComplete"), ("Default", "RewardChest_Default"),
          ("Gift1", "RewardChest_Gift"), ("Gift2", "RewardChest_Gift"), ("Gift3", "RewardChest_Gift"),
          ("Gift4", "RewardChest_Gift4")]


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1, ensure_ascii=False)
        out.write("\n")


def write_content():
    numbers = {"Gold": 0, "BuildingPoint": 1, "BoosterHand": 3, "BoosterHammer": 4, "BoosterRandom": 5, "Star": 7,
               "StartBonuses1": 9, "StartBonuses2": 10, "StartBonuses3": 11, "AttackPoints": 12, "StealPoints": 13,
               "StartBonusesRandom": 14, "AttackStealRandom": 15, "EndlessLives": 16, "Shield": 17,
               "BoosterRandomAll": 18, "SpinPoint": 19, "BoosterHorizontalLine": 21, "BoosterVerticalLine": 22,
               "StartBonuses1Endless": 23, "StartBonuses2Endless": 24, "StartBonuses3Endless": 25, "MultiplierX2": 26,
               "MaxLiveEnergy": 27, "ChestKey": 28}
    fly, icons = [], []
    for name, sprite in REWARDS:
        write_json(os.path.join(TEMPLATES, f"Fly{name}.json"), fly_template(name, sprite, numbers[name]))
        write_json(os.path.join(TEMPLATES, f"Icon{name}.json"), list_template(name, sprite))
        fly.append({"rewardType": numbers[name], "template": f"Rewards/Fly{name}"})
        icons.append({"rewardType": numbers[name], "template": f"Rewards/Icon{name}"})
    write_json(os.path.join(TEMPLATES, "HintPlus.json"), plus_template())
    # The doubling marker of event gains; the events' own flying items come with the events.
    write_json(os.path.join(TEMPLATES, "FlyX2Marker.json"), fly_template("X2Marker", "RewardX2", 26) | {"name": "FlyX2Marker"})
    write_json(os.path.join(SETTINGS, "RewardsResources.json"),
               {"type": "RewardsResources", "rewardTemplates": icons, "eventRewardTemplates": icons,
                "offerRewardTemplates": icons, "metaAnimatedRewardTemplates": fly,
                "rewardChest": "", "seasonPassLives": "Rewards/IconEndlessLives", "seasonPassAvatar": ""})
    # The location's chest, as its hint button shows it.
    write_json(os.path.join(TEMPLATES, "ChestIconLocationComplete.json"),
               {"name": "ChestIconLocationComplete",
                "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                              "sizeDelta": [100, 100]},
                "components": [{"type": "Image", "sprite": "Chest", "preserveAspect": True, "raycastTarget": False}]})
    write_json(os.path.join(SETTINGS, "ChestsResources.json"),
               {"type": "ChestsResources", "chestsElements": [{"chestId": i, "chestTemplate": t} for i, t in CHESTS],
                "chestsIconsElements": [{"chestId": "LocationComplete", "chestIconTemplate": "Rewards/ChestIconLocationComplete"}]})
    write_json(os.path.join(SETTINGS, "EventResources.json"),
               {"type": "EventResources", "metaEntityTemplates": [{"eventId": "X2", "template": "Rewards/FlyX2Marker"}]})


def main():
    rsvg = find_rsvg("make_liveops_art.py")
    if not rsvg:
        return 1
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(PNG_DIR, exist_ok=True)
    for name, draw in PICTURES:
        rasterise(rsvg, os.path.join(SVG_DIR, name + ".svg"), os.path.join(PNG_DIR, name + ".png"), 128, 128,
                  svg(100, 100, draw()))
    rasterise(rsvg, os.path.join(SVG_DIR, "RewardHintBack.svg"), os.path.join(PNG_DIR, "RewardHintBack.png"), 128, 128,
              svg(128, 128, hint_back()))
    write_content()
    return 0


if __name__ == "__main__":
    sys.exit(main())
