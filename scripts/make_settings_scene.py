#!/usr/bin/env python3
"""Builds content/scenes/Settings.json, the live settings screen, from the layout of
content/scenes/SettingsTexts.json: the switches, the language button and the support link get
their components, and the fixed language grid becomes the language list built at run time."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import CONTENT, ROOT  # noqa: E402
from settings_content import skin  # noqa: E402

SRC = os.path.join(CONTENT, "scenes/SettingsTexts.json")
DST = os.path.join(ROOT, "scenes/Settings.json")


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def icon(name, knob_right, color, active):
    """A switch drawn with no words, so it reads the same in every language: a coloured track
    with its knob at the left (off) or the right (on)."""
    side = 1 if knob_right else 0
    return {"name": name, "active": active,
            "transform": rect([1, 0.5], [1, 0.5], [1, 0.5], [-30, 0], [160, 70]),
            "components": [skin(color, border=30, raycastTarget=False)],
            "children": [{"name": "Knob",
                          "transform": rect([side, 0.5], [side, 0.5], [side, 0.5], [-7 if knob_right else 7, 0],
                                            [56, 56]),
                          "components": [{"type": "Image", "sprite": "UiToggleKnob", "raycastTarget": False}]}]}


def main():
    scene = json.load(open(SRC, encoding="utf-8"))
    scene["name"] = "Settings"
    managers = scene["objects"][0]
    managers["components"].append({"type": "SoundSheduler"})
    ui = scene["objects"][2]
    rows = {c["name"]: c for c in ui["children"]}
    # Every row is the drawn button in its colour.
    for r in ui["children"]:
        if r["name"].startswith("Settings_") and r.get("components") and r["components"][0]["type"] == "Image":
            r["components"][0] = skin(r["components"][0]["color"],
                                      **{k: v for k, v in r["components"][0].items() if k not in ("type", "color")})

    for row, component, off, on in (("Settings_Sound", "SoundsSettingsButton", "soundOffIcon", "soundOnIcon"),
                                    ("Settings_Music", "MusicSettingsButton", "musicOffIcon", "musicOnIcon")):
        r = rows[row]
        r["components"][0]["raycastTarget"] = True
        r["children"] += [icon("Off", False, "#8A3A3A", True), icon("On", True, "#3A8A4A", False)]
        r["components"] += [{"type": "Button"},
                            {"type": component, off: f"/UI/{row}/Off", on: f"/UI/{row}/On"}]

    lang = rows["Settings_Language"]
    lang["components"][0]["raycastTarget"] = True
    lang["components"] += [{"type": "Button"},
                           {"type": "SettingsShowLanguagesButton", "screenAnimator": "/UI/LanguagePanel"}]
    current = lang["children"][1]
    current["components"] = [c for c in current["components"] if c["type"] != "TextLocalizer"]
    # The button's first text is the one that shows the current language: put it first.
    lang["children"] = [current, lang["children"][0]]

    support = rows["Settings_Support"]
    support["components"][0]["raycastTarget"] = True
    support["components"] += [{"type": "Button"}, {"type": "SettingsSupportButton"}]

    grid = rows["Languages"]
    panel = {
        "name": "LanguagePanel",
        "transform": copy.deepcopy(grid["transform"]),
        "components": [{"type": "CanvasGroup"}, {"type": "ScreenAnimator", "disableOnStart": False},
                       {"type": "SettingsLanguagesScreen", "content": "/UI/LanguagePanel/Content",
                        "line": "/UI/LanguagePanel/Line", "button": "/UI/LanguagePanel/LanguageButton"}],
        "children": [
            {"name": "Content", "transform": rect([0, 0], [1, 1], [0.5, 1], [0, 0], [0, 0]),
             "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandWidth": True,
                             "childForceExpandHeight": False, "childControlWidth": True,
                             "childControlHeight": False, "childAlignment": "UpperCenter"}]},
            {"name": "Line", "active": False, "transform": rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 80]),
             "components": [{"type": "HorizontalLayoutGroup", "spacing": 10, "childForceExpandWidth": True,
                             "childForceExpandHeight": True, "childControlWidth": True,
                             "childControlHeight": True}]},
            {"name": "LanguageButton", "active": False, "transform": rect([0, 1], [0, 1], [0, 1], [0, 0], [215, 80]),
             "components": [skin("#3A5A85"), {"type": "Button"},
                            {"type": "SettingsLanguageButton",
                             "languageText": "/UI/LanguagePanel/LanguageButton/Label",
                             "checkmark": "/UI/LanguagePanel/LanguageButton/Check",
                             "defaultColor": "#FFFFFF", "selectedColor": "#FFD54A",
                                 "defaultSprite": "UiButton", "selectedSprite": "UiButton"}],
             "children": [
                 {"name": "Check", "transform": rect([0, 0.5], [0, 0.5], [0, 0.5], [12, 0], [36, 36]),
                  "components": [{"type": "Image", "sprite": "starIcon", "color": "#FFD54A", "raycastTarget": False}]},
                 {"name": "Label", "transform": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                  "components": [{"type": "Text", "fontSize": 34, "alignment": "MiddleCenter",
                                  "color": "#FFFFFF", "raycastTarget": False, "enableAutoSizing": True,
                                  "fontSizeMin": 16, "fontSizeMax": 34}]}]}]}
    ui["children"] = [panel if c is grid else c for c in ui["children"]]
    # The demo opens the language list as a tap on the language row would.
    managers["components"].append({"type": "PressAtStart", "buttons": ["/UI/Settings_Language"]})
    os.makedirs(os.path.dirname(DST), exist_ok=True)
    with open(DST, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


def game_screen_settings():
    """content/scenes/GameScreenSettings.json: the game screen demo with the gear pressed, so
    the in-level settings panel can be shot."""
    scene = json.load(open(os.path.join(CONTENT, "scenes/GameScreen.json"), encoding="utf-8"))
    scene["name"] = "GameScreenSettings"
    # The texts in the run's language (--lang), as the game scene has them after the start-up.
    scene["objects"].insert(0, {"name": "Managers", "components": [{"type": "LocalizationService"}]})
    scene["objects"].append({"name": "PressGear", "components": [
        {"type": "PressAtStart", "buttons": ["/GameUI/MainGameScreen/SettingsButton"]}]})
    with open(os.path.join(ROOT, "scenes/GameScreenSettings.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
    game_screen_settings()
