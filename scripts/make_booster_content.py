#!/usr/bin/env python3
"""Writes the in-level booster panel and the booster purchase popups: the templates
content/templates/BoostersPanel.json (four buttons under the board), BuyBoosterPopup.json,
BuyStartBonusPopup.json and BankPlaceholder.json, the hammer and hand templates
(BoosterHammer.json, BoosterHand.json), the start packs' reward items
(StartBonusRewardItem.json, StartBonusEndlessRewardItem.json) and the scene
content/scenes/BuyBoosterPopup.json that shows the booster popup over the panel."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import CONTENT, ROOT, write  # noqa: E402
from make_game_screen_content import image, rect, text  # noqa: E402

BOOSTERS = ["Hammer", "Hand", "HorizontalLine", "VerticalLine"]

# The swinging hammer's picture (make_screen_art.py, 160 px): its grip at (140, 130), its head
# (centre (30, 30)) across the handle, so that turned to rest about the grip the head lies on the
# struck cell.
GRIP, HEAD = (140.0, 130.0), (30.0, 30.0)


# The names the tutorials look for: a container to lift and the button inside it (the
# chainsaw's names begin with a Cyrillic "С", as the tutorial table spells them).
NAMES = {"Hammer": ("HammerContainer", "Hummer"), "Hand": ("HandContainer", "Hand"),
         "HorizontalLine": ("RakeContainer", "Rake"), "VerticalLine": ("\u0421hainsawContainer", "\u0421hainsaw")}


def booster_button(kind, x):
    container, button = NAMES[kind]
    name = container + "/" + button  # paths start at the panel, the template's root
    return {
        "name": container,
        "transform": rect((0.5, 0), (0.5, 0), (x, 150), (200, 200)),
        "children": [{
            "name": button,
            "transform": rect((0, 0), (1, 1)),
            "components": [
                dict(image("BoosterButtonBg", sliced=True), raycastTarget=True),
                {"type": "Button"},
                {"type": "GameBoosterActivationButton"},
                {"type": "GameBoosterUpdateListener", "boostersCount": name + "/Count/Text", "plusIcon": name + "/Plus",
                 "lockIcon": name + "/Lock", "boosterIcon": name + "/Icon"},
            ],
            "children": [
                {"name": "Icon", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 6), (130, 130)),
                 "components": [image("Booster" + kind)]},
                {"name": "Count", "transform": rect((1, 1), (1, 1), (-20, -20), (70, 70)),
                 "components": [image("BoosterCountBg", sliced=True)],
                 "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)), "components": [text("0", 40)]}]},
                {"name": "Plus", "active": False, "transform": rect((1, 1), (1, 1), (-20, -20), (70, 70)),
                 "components": [image("BuyButtonBg", sliced=True)],
                 "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)), "components": [text("+", 52)]}]},
                {"name": "Lock", "active": False, "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (90, 90)),
                 "components": [image("BoosterLock")]},
            ],
        }],
    }


def boosters_panel():
    panel = {"name": "BoostersPanel", "transform": rect((0, 0), (1, 0), (0, 0), (0, 300), (0.5, 0)),
             "components": [], "children": []}
    for i, kind in enumerate(BOOSTERS):
        slot = booster_button(kind, -345 + 230 * i)
        slot["children"][0]["components"][2]["boosterType"] = i  # BoosterType: 0 hammer, 1 hand, 2 and 3 the lines
        panel["children"].append(slot)
    return panel


def popup(name, screen, component, icons, icon_names):
    return {
        "name": name,
        "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "CanvasGroup"}, dict(component, screenType=screen, destroyParent=False),
                       {"type": "ScreenAnimator"}],
        "children": [
            {"name": "Shade", "transform": rect((0, 0), (1, 1)), "components": [image("Shade", "#FFFFFFA0")]},
            {"name": "Content", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 60), (880, 900)),
             "components": [image("PopupPanel", sliced=True)],
             "children": [
                 {"name": "Header", "transform": rect((0.5, 1), (0.5, 1), (0, -90), (800, 110)),
                  "components": [text("", 72, "#FFF4D0")]},
                 {"name": "Icons", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 130), (260, 260)),
                  "components": [], "children": [
                      {"name": n, "active": False, "transform": rect((0, 0), (1, 1)), "components": [image(s)]}
                      for n, s in zip(icon_names, icons)]},
                 {"name": "Description", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -90), (760, 160)),
                  "components": [text("", 44)]},
                 {"name": "Buy", "transform": rect((0.5, 0), (0.5, 0), (0, 130), (460, 150)),
                  "components": [dict(image("BuyButtonBg", sliced=True), raycastTarget=True), {"type": "Button"},
                                 {"type": "BuyBoosterPopupButton"}],
                  "children": [
                      {"name": "Price", "transform": rect((0, 0), (1, 1), (30, 0)), "components": [text("", 64)]},
                      {"name": "Coin", "transform": rect((0, 0.5), (0, 0.5), (70, 0), (70, 70)),
                       "components": [image("Coin")]},
                  ]},
                 {"name": "Close", "transform": rect((1, 1), (1, 1), (-40, -40), (110, 110)),
                  "components": [dict(image("PlayClose"), raycastTarget=True), {"type": "Button"},
                                 {"type": "ClosePopupButton"}],
                  "children": [{"name": "X", "transform": rect((0, 0), (1, 1), (0, 4)),
                                "components": [text("X", 56)]}]},
             ]},
        ],
    }


def buy_booster_popup():
    names = ["Icon" + k for k in BOOSTERS]
    p = popup("BuyBoosterPopup", "BuyBooster",
              {"type": "BuyBoosterPopup", "header": "Content/Header", "description": "Content/Description",
               "priceText": "Content/Buy/Price", "icons": ["Content/Icons/" + n for n in names]},
              ["Booster" + k for k in BOOSTERS], names)
    return p


def buy_start_bonus_popup():
    names = ["Pack1", "Pack2", "Pack3"]
    return popup("BuyStartBonusPopup", "BuyStartBonus",
                 {"type": "BuyStartBonusPopup", "header": "Content/Header", "description": "Content/Description",
                  "priceText": "Content/Buy/Price", "startBonusesIcons": ["Content/Icons/" + n for n in names]},
                 ["BoosterHorizontalLine", "BoosterButtonBg", "BoosterButtonBg"], names)


def bank_placeholder():
    return {
        "name": "BankPlaceholder",
        "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "CanvasGroup"}, {"type": "ScreenBase", "screenType": "Bank", "destroyParent": False},
                       {"type": "ScreenAnimator"}],
        "children": [
            {"name": "Shade", "transform": rect((0, 0), (1, 1)), "components": [image("", "#101828F0")]},
            {"name": "Content", "transform": rect((0, 0), (1, 1)), "children": [
            {"name": "Title", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 120), (900, 140)),
             "components": [text("", 80, "#FFF4D0"), {"type": "TextLocalizer", "key": "BankPlaceholderTitle"}]},
            {"name": "Text", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -40), (860, 200)),
             "components": [text("", 46), {"type": "TextLocalizer", "key": "BankPlaceholderText"}]},
            {"name": "Close", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -260), (360, 130)),
             "components": [dict(image("BuyButtonBg", sliced=True), raycastTarget=True), {"type": "Button"},
                            {"type": "CloseCurrentScreenButton"}],
             "children": [{"name": "X", "transform": rect((0, 0), (1, 1)), "components": [text("OK", 56)]}]},
            ]},
        ],
    }


def boosters_ui():
    """The booster buttons' own canvas (a screen moving into the registry takes its root along).
    Over the buttons lies the cover shown while a booster is aimed: over the level's interface,
    the board and the other buttons, the usable cells left lit; the selected button draws in a
    canvas of its own above it."""
    return {"name": "BoostersUI", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "sortingOrder": 1},
                           {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
            "children": [{"template": "BoostersPanel"}, field_mask()]}


def field_mask():
    return {"name": "BoostersFieldMask", "active": False, "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "BoostersFieldMask", "color": "#0A0618B8"}]}


# The hammer picture's grip and head in world units from its centre (100 pixels a unit, y up),
# at the template's scale, and the grip's place from the head.
HAMMER_SCALE = 1.6
HAMMER_GRIP = ((GRIP[0] - 80) / 100 * HAMMER_SCALE, (80 - GRIP[1]) / 100 * HAMMER_SCALE)
HAMMER_HEAD = ((HEAD[0] - 80) / 100 * HAMMER_SCALE, (80 - HEAD[1]) / 100 * HAMMER_SCALE)
HAMMER_REACH = (round(HAMMER_GRIP[0] - HAMMER_HEAD[0], 4), round(HAMMER_GRIP[1] - HAMMER_HEAD[1], 4))


def hammer_template():
    """The hammer raised over the struck cell (the root stands 2 below and 0.2 left of it); the
    swing turns down about the grip and the head meets the cell at rest. Drawn over the cover."""
    return {"name": "BoosterHammer",
            "components": [{"type": "GameBoosterHammer", "swing": "Swing", "raisedAngle": -70}],
            "children": [{"name": "Swing", "transform": {"position": [0.2 + HAMMER_REACH[0], 2 + HAMMER_REACH[1], 0]},
                          "children": [{"name": "Picture", "transform": {"position": [-HAMMER_GRIP[0], -HAMMER_GRIP[1], 0],
                                                                         "scale": [HAMMER_SCALE, HAMMER_SCALE, 1]},
                                        "components": [{"type": "SpriteRenderer", "sprite": "BoosterHammerStrike",
                                                        "sortingLayerName": "OverUIEffects", "sortingOrder": 5}]}]}]}


def hand_template():
    """The hand over a piece the hand booster moved; "Hide" plays its fade."""
    return {"name": "BoosterHand",
            "components": [{"type": "GameBoosterHand"},
                           {"type": "Animator", "controller": {
                               "entryState": "Shown",
                               "parameters": [{"name": "Hide", "type": "Trigger"}],
                               "states": [{"name": "Shown", "length": 0}, {"name": "Hidden", "length": 1}],
                               "transitions": [{"from": "Shown", "to": "Hidden",
                                                "conditions": [{"parameter": "Hide", "mode": "If"}]}]}}],
            "children": [{"name": "Picture", "transform": {"position": [0.3, -0.35, 0]},
                          "components": [{"type": "SpriteRenderer", "sprite": "BoosterHandPointer",
                                          "sortingLayerName": "Effects", "sortingOrder": 20}]}]}


def start_bonus_reward_item(kind):
    """A start pack in a reward list: one picture per pack (the reward's pack is shown) and the
    amount under it."""
    icons = [{"name": "Pack%d" % (i + 1), "active": False, "transform": rect((0.5, 1), (0.5, 1), (0, -60), (110, 110)),
              "components": [image("StartBonusPack%d" % (i + 1))]} for i in range(3)]
    return {"name": kind, "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (160, 180)),
            "components": [{"type": kind, "text": "Amount", "startBonusIcons": ["Pack1", "Pack2", "Pack3"]}],
            "children": icons + [{"name": "Amount", "transform": rect((0, 0), (1, 0), (0, 24), (0, 48)),
                                  "components": [text("", 36, "#FFF4D0")]}]}


def popup_scene():
    game = json.load(open(os.path.join(CONTENT, "scenes", "GameScreen.json")))
    managers = {"name": "Managers", "components": [
        {"type": "ScriptableObjectsManager", "scriptableObjects": ["BuildConfiguration"]},
        {"type": "LocalizationService"}, {"type": "SoundSheduler"}]}
    ui = {"name": "PopupUI", "transform": {"type": "RectTransform"},
          "components": [{"type": "Canvas", "sortingOrder": 5},
                         {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
          "children": [{"name": "Screens", "transform": rect((0, 0), (1, 1)), "components": [{"type": "Screens"}],
                        "children": [{"template": "BuyBoosterPopup"}, {"template": "BankPlaceholder"}]},
                       {"name": "Demo", "components": [{"type": "BoosterPopupDemo"}]}]}
    objects = [managers] + [o for o in game["objects"] if o["name"] != "GameScreenDemo"]
    for o in objects:
        if o["name"] == "GameUI":
            o["children"] = [c for c in o["children"] if c.get("template") != "StartGoalsWindow"]
    objects += [boosters_ui(), ui]
    return {"name": "BuyBoosterPopup", "objects": objects}


def aim_scene():
    """The game screen over the Board scene's level with the booster buttons, the cover and
    the interface camera; a game controller of the demo's aims the hammer."""
    game = json.load(open(os.path.join(CONTENT, "scenes", "GameScreen.json")))
    managers = {"name": "Managers", "components": [
        {"type": "ScriptableObjectsManager", "scriptableObjects": ["BuildConfiguration"]},
        {"type": "LocalizationService"}, {"type": "SoundSheduler"}]}
    objects = [managers] + [o for o in game["objects"]]
    for o in objects:
        if o["name"] == "GameScreenDemo":
            o["components"][0]["demoFlights"] = False
        if o["name"] == "Cameras" and not any(c["name"] == "UICamera" for c in o["children"]):
            o["children"].append(ui_camera())
    objects += [boosters_ui(), {"name": "Demo", "components": [{"type": "BoosterAimDemo", "selectFrame": 200,
                                                                "aimFrame": 230}]}]
    return {"name": "BoosterAimDemo", "objects": objects}


def ui_camera():
    """The level interface's camera: its depth drops to 0 while a booster is aimed."""
    return {"name": "UICamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "depth": 3, "clearBackground": False, "cullingMask": 0}]}


def main():
    templates = os.path.join(ROOT, "templates")
    write(os.path.join(templates, "BoostersPanel.json"), boosters_panel())
    write(os.path.join(templates, "BuyBoosterPopup.json"), buy_booster_popup())
    write(os.path.join(templates, "BuyStartBonusPopup.json"), buy_start_bonus_popup())
    write(os.path.join(templates, "BankPlaceholder.json"), bank_placeholder())
    write(os.path.join(templates, "BoosterHammer.json"), hammer_template())
    write(os.path.join(templates, "BoosterHand.json"), hand_template())
    for kind in ("StartBonusRewardItem", "StartBonusEndlessRewardItem"):
        write(os.path.join(templates, kind + ".json"), start_bonus_reward_item(kind))
    write(os.path.join(ROOT, "scenes", "BuyBoosterPopup.json"), popup_scene())
    write(os.path.join(ROOT, "scenes", "BoosterAimDemo.json"), aim_scene())


if __name__ == "__main__":
    main()
