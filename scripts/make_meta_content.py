#!/usr/bin/env python3
"""Writes the meta scene (content/scenes/MetaScene.json) and the placeholder location bundles
(content/bundles/Android/Locations/locationN): each bundle's LocationData record, the building
templates BuildingN-i-L, the background LevelNBack and the small pictures i_L."""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import ROOT  # noqa: E402

LOCATIONS = 3
# Spot positions in world units (camera size 10: x in -5.6..5.6, y in -10..10).
SPOTS = [(-3.0, 3.5), (3.0, 3.5), (-3.0, -1.0), (3.0, -1.0), (0.0, 1.3)]


def png(width, height, pixels):
    """pixels: a list of rows of (r, g, b, a)."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, size, pixels):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(size, size, pixels))


def count(n):
    return 4 if n == 1 else 5


def max_level(n):
    return 2 if n == 1 else 3


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def localizer(key):
    # A fixed label: its text comes from the localization table in the current language.
    return [{"type": "TextLocalizer", "key": key}] if key else []


def text(name, value, size, pos, box, anchor=(0.5, 0.5), colour="#FFFFFF", align="MiddleCenter", key=None):
    return {"name": name, "transform": rect(anchor, anchor, pos, box),
            "components": [{"type": "Text", "text": value, "fontSize": size, "alignment": align,
                            "color": colour, "raycastTarget": False}] + localizer(key)}


def button(name, label, pos, box, colour="#F2A33A", anchor=(0.5, 0.5), size=44, extra=None, children=None, key=None):
    # The drawn button of make_meta_art.py in the button's colour, its corners kept.
    comps = [{"type": "Image", "color": colour, "sprite": "UiButton", "imageType": "Sliced",
              "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}, {"type": "Button"}] + (extra or [])
    kids = [{"name": "Label", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Text", "text": label, "fontSize": size, "alignment": "MiddleCenter",
                             "color": "#FFFFFF", "raycastTarget": False}] + localizer(key)}] + (children or [])
    return {"name": name, "transform": rect(anchor, anchor, pos, box), "components": comps, "children": kids}


def full(name, components, children, active=True):
    if any(c["type"].endswith("Screen") or c["type"].endswith("Popup") for c in components):
        components = components + [{"type": "ScreenAnimator"}]
    o = {"name": name, "transform": rect((0, 0), (1, 1)), "components": components, "children": children}
    # Screens stay active so that they register; the registry shows one at a time.
    return o


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def location_xml(n):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<LocationData>", "  <buildingInfos>"]
    for i in range(count(n)):
        x, y = SPOTS[i]
        lines += ["    <LocationDataBuildingInfo>", f"      <buildIndex>{i}</buildIndex>",
                  f"      <spawnPoint><x>{x}</x><y>{y}</y><z>0</z></spawnPoint>", "      <buildButtonInfos>"]
        for level in range(max_level(n)):
            by = y - 1.6 - 0.1 * level
            lines += ["        <BuildButtonInfo>", f"          <buildButtonIndex>{level}</buildButtonIndex>",
                      f"          <buildButtonPosition><x>{x}</x><y>{by:.1f}</y><z>0</z></buildButtonPosition>",
                      "        </BuildButtonInfo>"]
        lines += ["      </buildButtonInfos>", "    </LocationDataBuildingInfo>"]
    lines += ["  </buildingInfos>", "  <stealingPoints>"]
    for x, y in [(-1.5, 0.5), (1.5, 0.5), (-1.5, -2.5), (1.5, -2.5)]:
        lines.append(f"    <Vector3><x>{x}</x><y>{y}</y><z>0</z></Vector3>")
    lines += ["  </stealingPoints>", "</LocationData>", ""]
    return "\n".join(lines)


def bundles():
    for n in range(1, LOCATIONS + 1):
        folder = os.path.join(ROOT, "bundles/Android/Locations", f"location{n}")
        templates = {f"Level{n}Back": f"templates/Level{n}Back.json"}
        # The pictures are make_meta_art.py's: the ground and the buildings.
        sprites = {f"Level{n}Back": f"sprites/Level{n}Back.png"}
        meta_shell_placements.location_back(folder, templates, sprites, n, write_json)
        for i in range(1, count(n) + 1):
            for level in range(1, max_level(n) + 1):
                name = f"Building{n}-{i}-{level}"
                templates[name] = f"templates/{name}.json"
                sprites[name] = f"sprites/{name}.png"
                mini = f"{i}_{level}"
                sprites[mini] = f"sprites/{mini}.png"
                scale = 1.664  # 200 px drawn 3.3 units wide
                write_json(os.path.join(folder, templates[name]),
                           {"name": name, "transform": {"scale": [scale, scale, 1]},
                            "components": [{"type": "SpriteRenderer", "sprite": name, "sortingLayerName": "Default"}]})
        manifest = {"bundle": f"location{n}", "templates": templates, "sprites": sprites,
                    "texts": {"LocationData": "texts/LocationData.xml"}}
        write_json(os.path.join(folder, "manifest.json"), manifest)
        os.makedirs(os.path.join(folder, "texts"), exist_ok=True)
        with open(os.path.join(folder, "texts/LocationData.xml"), "w") as f:
            f.write(location_xml(n))


def shine():
    """A light strip over a side button, lit in turn by the screen's shine controller."""
    return dict({"name": "Shine", "transform": rect((0, 0), (1, 1), (0, 0), (0, 0)),
                 "components": [{"type": "Image", "color": "#FFFFFF50", "sprite": "UiButton", "imageType": "Sliced",
                                 "border": {"left": 30, "bottom": 30, "right": 30, "top": 30},
                                 "raycastTarget": False}]}, active=False)


def with_sprite(o, sprite):
    o["components"][0]["sprite"] = sprite
    return o


def instruction_screen():
    """The instruction screen: one page per instruction type by value; the stars page (0) says
    how stars are earned. A tap anywhere closes it."""
    stars = {"name": "Stars", "transform": rect((0, 0), (1, 1)), "children": [
        text("Title", "Stars", 84, (0, 420), (900, 140), colour="#FFE27A", key="Meta_StarsTitle"),
        {"name": "Star", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 120), (320, 320)),
         "components": [{"type": "Image", "sprite": "starIcon", "raycastTarget": False}]},
        text("Hint", "Win levels to earn stars, then spend them on buildings", 56, (0, -180), (900, 220),
             key="Meta_StarsInstruction")]}
    crystals = {"name": "CrysConvertation", "transform": rect((0, 0), (1, 1)), "active": False, "children": [
        text("Title", "Crystals", 84, (0, 420), (900, 140), colour="#F8A0FA", key="Meta_CrystalsTitle"),
        {"name": "Icon", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 120), (256, 256)),
         "components": [{"type": "Image", "sprite": "crysIcon", "raycastTarget": False}]},
        text("Hint", "Your crystals have been turned into coins", 56, (0, -180), (900, 220),
             key="Meta_CrystalsConverted")]}
    stars["active"] = False
    return full("InstructionScreen", [
        {"type": "CanvasGroup"},
        {"type": "InstructionScreen", "screenType": "InstructionScreen",
         "contents": ["Screens/InstructionScreen/Stars", None, None, None,
                      "Screens/InstructionScreen/CrysConvertation"],
         "tapToContinue": "Screens/InstructionScreen/Tap"},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFC8"}], [
        stars, crystals,
        text("Tap", "Tap to continue", 44, (0, -520), (800, 100), key="Meta_TapToContinue")], active=False)


def scene():
    spots = []
    for i in range(5):
        spots.append({"name": f"Spot{i + 1}", "transform": {"position": [SPOTS[i][0], SPOTS[i][1], 0]},
                      "components": [{"type": "BuildingSpawnPoint", "buildingIndex": i,
                                     "buildButton": f"/Meta UI/Screens/MainMeta/BuildButtons/BuildButton{i + 1}"},
                                    {"type": "BuildRequestHandler"}]})
    build_buttons = []
    for i in range(5):
        b = button(f"BuildButton{i + 1}", "", (0, 0), (170, 90), colour="#3FAF4F",
                   extra=[{"type": "BuildButton", "buildIndex": i,
                           "priceText": f"Screens/MainMeta/BuildButtons/BuildButton{i + 1}/Label",
                           "image": f"Screens/MainMeta/BuildButtons/BuildButton{i + 1}"}])
        b["active"] = False
        build_buttons.append(b)
    main_meta = full("MainMeta", [
        {"type": "CanvasGroup"},
        {"type": "MainMetaScreenIconsShineController",
         "shineItems": ["Screens/MainMeta/CollectionsButton/Shine", "Screens/MainMeta/BuildingsButton/Shine"]},
        {"type": "MainMetaScreen", "screenType": "MainMeta", "playButton": "Screens/MainMeta/PlayButton",
         "buildingsButton": "Screens/MainMeta/BuildingsButton", "allLevelsDoneUI": "Screens/MainMeta/AllLevelsDone"},
        {"type": "MetaStatsText", "starsText": "Screens/MainMeta/TopBar/Stars", "coinsText": "Screens/MainMeta/TopBar/Coins",
         "locationText": "Screens/MainMeta/TopBar/Area"}], [
        full("BuildButtons", [], build_buttons),
        {"name": "TopBar", "transform": rect((0, 1), (1, 1), (0, -70), (0, 140)),
         "components": [{"type": "Image", "color": "#2E6A3A", "sprite": "UiBar", "raycastTarget": False}],
         "children": [text("Stars", "Stars 0", 48, (-330, 0), (360, 100)),
                      text("Area", "Area 1", 48, (0, 0), (300, 100)),
                      text("Coins", "Coins 0", 48, (330, 0), (360, 100))]},
        # Short enough that its chest ends clear of the map button under it.
        {"name": "Progress", "transform": rect((0.5, 1), (0.5, 1), (0, -210), (580, 56)),
         "components": [{"type": "Image", "color": "#14304A", "sprite": "UiPanel", "imageType": "Sliced",
                         "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}},
                        {"type": "Slider", "interactable": False, "fillRect": "Screens/MainMeta/Progress/Fill Area/Fill",
                         "minValue": 0, "maxValue": 1, "value": 0},
                        {"type": "BuildingsProgressbar", "sliderText": "Screens/MainMeta/Progress/Text",
                         "slider": "Screens/MainMeta/Progress"}],
         "children": [{"name": "Fill Area", "transform": rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                       "children": [{"name": "Fill", "transform": rect((0, 0), (0, 1)),
                                     "components": [{"type": "Image", "color": "#6FD36F", "sprite": "UiBar", "raycastTarget": False}]}]},
                      {"name": "Text", "transform": rect((0, 0), (1, 1)),
                       "components": [{"type": "Text", "text": "0/8", "fontSize": 40, "alignment": "MiddleCenter",
                                       "color": "#FFFFFF", "raycastTarget": False}]}]},
        button("BuildingsButton", "Buildings", (-250, 160), (380, 130), colour="#3F7FBF", anchor=(0.5, 0), size=52,
               key="Meta_Buildings",
               extra=[{"type": "BuildButtonNotification", "badge": "Screens/MainMeta/BuildingsButton/Badge",
                       "label": "Screens/MainMeta/BuildingsButton/Badge/Count"}],
               children=[{"name": "Badge", "transform": rect((1, 1), (1, 1), (-10, -10), (70, 70)),
                          "components": [{"type": "Image", "sprite": "UiBadge", "raycastTarget": False}],
                          "children": [text("Count", "0", 40, (0, 0), (70, 70))]}, shine()]),
        with_sprite(button("PlayButton", "Play", (250, 160), (380, 130), colour="#FFFFFF", anchor=(0.5, 0), size=60, key="Play",
                    extra=[{"type": "CanvasGroup"},
                           {"type": "ShowPlayMetaScreenButtonInfo", "buttonImage": "Screens/MainMeta/PlayButton",
                            "spriteDefault": "MetaPlay", "spriteHard": "MetaPlayHard"},
                           {"type": "ShowPlayMetaScreenButtonX2", "X2Objects": ["Screens/MainMeta/PlayButton/X2"]}],
                    children=[dict(text("X2", "x2", 40, (150, 50), (90, 60), colour="#FFE27A"), active=False)]),
                    "MetaPlay"),
        button("CollectionsButton", "Collections", (150, 400), (260, 130), colour="#8F5FBF", anchor=(0, 0), size=38,
               key="Meta_Collections",
               extra=[{"type": "ShowCollectionsScreenButton"},
                      {"type": "CollectionButtonNotification",
                       "notification": "Screens/MainMeta/CollectionsButton/Notification"}],
               children=[dict({"name": "Notification", "transform": rect((1, 1), (1, 1), (-10, -10), (50, 50)),
                               "components": [{"type": "Image", "sprite": "UiBadge", "raycastTarget": False}]},
                              active=False), shine()]),
        dict(text("AllLevelsDone", "All levels are done", 56, (0, 420), (900, 100), key="Meta_AllLevelsDone"), active=False),
        map_button(button),
        {"template": "DailyBonusButton"},  # make_chest_art.py's
        shields_button(rect, text, button),
    ])
    play = full("PlayMeta", [
        {"type": "CanvasGroup"},
        {"type": "PlayMetaScreen", "screenType": "PlayMeta", "levelNumberText": "Screens/PlayMeta/Panel/Level",
         "goalsText": "Screens/PlayMeta/Panel/Goals", "goalsList": "Screens/PlayMeta/Panel/Goals",
         "playButton": "Screens/PlayMeta/Panel/Play", "closeButton": "Screens/PlayMeta/Panel/Close",
         "lifeCostRow": "Screens/PlayMeta/Panel/Lives", "minusLiveText": "Screens/PlayMeta/Panel/Lives/MinusLive",
         "endlessLives": "Screens/PlayMeta/Panel/Lives/EndlessLives",
         "boosterUnavailableHint": "Screens/PlayMeta/Panel/BoosterHint",
         "boosterUnavailableHintText": "Screens/PlayMeta/Panel/BoosterHint",
         "endlessBoosterHint": "Screens/PlayMeta/Panel/EndlessBoosterHint",
         "winStackBonuses": "Screens/PlayMeta/Panel/WinStack",
         "eventPanel": "Screens/PlayMeta/EventPanel", "eventPanelLeaderboard": "Screens/PlayMeta/EventPanel/Leaderboard",
         "eventPanelText": "Screens/PlayMeta/EventPanel/Leaderboard/Event"}], [
        {"name": "Shade", "transform": rect((0, 0), (1, 1)), "components": [{"type": "Image", "sprite": "Shade", "color": "#FFFFFFA0"}]},
        # Slides in from the right edge (anchored at the top right, 265 out, -107 in).
        {"name": "EventPanel", "transform": rect((1, 1), (1, 1), (265, -74), (340, 120)),
         "components": [{"type": "Image", "color": "#8F5FBF", "sprite": "UiPanel", "imageType": "Sliced", "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}],
         "children": [dict({"name": "Leaderboard", "transform": rect((0, 0), (1, 1)),
                            "children": [text("Event", "", 40, (0, 0), (320, 100))]}, active=False)]},
        {"name": "Panel", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 900)),
         "components": [{"type": "Image", "color": "#2B4A6F", "sprite": "UiPanel", "imageType": "Sliced",
                         "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}],
         "children": [text("Level", "Level 1", 80, (0, 320), (800, 120)),
                      {"name": "Goals", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 60), (820, 300)),
                       "components": [{"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleCenter",
                                       "color": "#FFFFFF", "raycastTarget": False}, {"type": "GoalsList"}]},
                      {"name": "Lives", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -150), (800, 60)),
                       "children": [text("MinusLive", "Costs one life", 36, (0, 0), (800, 60), colour="#FFD0D0", key="Meta_CostsOneLife"),
                                    text("EndlessLives", "Endless lives", 36, (0, 0), (800, 60), colour="#D0FFD0", key="Meta_EndlessLives")]},
                      dict(text("BoosterHint", "", 36, (0, -215), (820, 60), colour="#FFE27A"), active=False),
                      dict(text("EndlessBoosterHint", "Endless start bonus", 36, (0, -215), (820, 60),
                                colour="#D0FFD0", key="Meta_EndlessStartBonus"), active=False),
                      start_packs(rect, text), streak_bar(rect, text),
                      button("Play", "Play", (0, -300), (420, 140), size=64, key="Play"),
                      button("Close", "X", (390, 390), (100, 100), colour="#B03A3A")]}], active=False)
    rows = []
    for i in range(5):
        y = 520 - i * 250
        base = f"Screens/BuildingsScreen/Rows/Row{i + 1}"
        rows.append({"name": f"Row{i + 1}", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, y), (960, 230)),
                     "components": [{"type": "Image", "color": "#2B4A6F", "sprite": "UiPanel", "imageType": "Sliced", "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}},
                                    {"type": "BuildingScreenItem", "buildingIndex": i, "image": f"{base}/Picture",
                                     "nameText": f"{base}/Name", "priceText": f"{base}/Price",
                                     "levelText": f"{base}/Level", "buyButton": f"{base}/Buy",
                                     "buyButtonGroup": f"{base}/Buy", "maxLabel": f"{base}/Max"}],
                     "children": [{"name": "Picture", "transform": rect((0, 0.5), (0, 0.5), (115, 0), (190, 190)),
                                   "components": [{"type": "Image", "raycastTarget": False}]},
                                  text("Name", "", 44, (-40, 50), (400, 70)),
                                  text("Level", "", 36, (-40, -10), (400, 60)),
                                  text("Price", "", 36, (-40, -65), (400, 60), colour="#FFE27A"),
                                  button("Buy", "Build", (340, 0), (220, 110), colour="#3FAF4F",
                                         extra=[{"type": "CanvasGroup"}], key="BuyButton"),
                                  dict(text("Max", "MAX", 52, (340, 0), (220, 110), colour="#FFE27A", key="Meta_Max"), active=False)]})
    buildings = full("BuildingsScreen", [
        {"type": "CanvasGroup"},
        {"type": "BuildingsScreen", "screenType": "BuildingsScreen", "locationText": "Screens/BuildingsScreen/Title",
         "buildings": [f"Screens/BuildingsScreen/Rows/Row{i + 1}" for i in range(5)]},
        {"type": "Image", "color": "#102030F0"}], [
        text("Title", "Area 1", 72, (0, 800), (900, 120)),
        full("Rows", [], rows),
        button("Close", "Back", (0, -830), (360, 120), colour="#B03A3A",
               extra=[{"type": "ShowMetaMainScreenButton"}], key="Meta_Back")], active=False)
    complete = full("MetaLevelComplete", [
        {"type": "CanvasGroup"},
        {"type": "MetaLevelCompleteScreen", "screenType": "MetaLevelComplete",
         "nextButton": "Screens/MetaLevelComplete/Next", "skeletonAnimation": "Screens/MetaLevelComplete/Mascot"},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFB0"}], [
        # The celebrating mascot: its entrance, then the idle loop; its exit when the screen goes.
        {"name": "Mascot", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 560), (420, 420)),
         "components": [{"type": "SkeletonAnimation",
                         "animations": [{"name": "V_2_start", "duration": 1.0}, {"name": "V_2_idle", "duration": 2.0},
                                        {"name": "V_2_end", "duration": 0.5}],
                         "color": [1, 0.89, 0.48, 1]}]},
        text("Title", "Area complete!", 90, (0, 200), (1000, 160), colour="#FFE27A", key="Meta_AreaComplete"),
        button("Next", "Next area", (0, -200), (480, 150), size=56, key="Meta_NextArea")], active=False)
    last = full("LastLocationPopup", [
        {"type": "CanvasGroup"},
        {"type": "LastLocationPopup", "screenType": "LastLocationPopup",
         "tapToContinue": "Screens/LastLocationPopup/Tap"},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFB0"}], [
        text("Hint", "New areas are coming soon", 64, (0, 100), (1000, 140), key="Meta_NewAreasSoon"),
        dict(text("Tap", "Tap to continue", 44, (0, -200), (800, 100), key="Meta_TapToContinue"), active=False)], active=False)
    collections = full("Collections", [
        {"type": "CanvasGroup"},
        {"type": "CollectionsScreen", "screenType": "Collections"},
        {"type": "Image", "color": "#102030F0"}], [
        text("Title", "Collections", 72, (0, 800), (900, 120), key="Meta_Collections"),
        button("Close", "Back", (0, -830), (360, 120), colour="#B03A3A",
               extra=[{"type": "ShowMetaMainScreenButton"}], key="Meta_Back")], active=False)
    data = {"name": "MetaScene", "objects": [
        {"name": "Meta Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#3C7A3F"}] + camera_shakes()},
        {"name": "MetaView", "components": [
            {"type": "MetaView", "buildingSpawnPoints": [f"Spot{i + 1}" for i in range(5)],
             "backgroundContainer": "Background"}],
         "children": [{"name": "Background"}] + spots},
        {"name": "Meta UI", "transform": {"type": "RectTransform"},
         "components": [{"type": "Canvas", "sortingOrder": 0},
                        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                        {"type": "MetaController", "metaView": "/MetaView"},
                        visit_controller(),
                        {"type": "MetaSoundUpdater"},
                        {"type": "FBLoginLogoutBundlesController"}],
         "children": [full("Screens", [{"type": "Screens"}], [main_meta, play, buildings, complete, last, collections,
                                                              instruction_screen(),
                                                              other_player(rect, text, button, full),
                                                              world_map(rect, text, button, full),
                                                              stack_bonus_screen(rect, text, button, full),
                                                              {"template": "BuyStartBonusPopup"},
                                                              {"template": "BankPlaceholder"},
                                                              # make_chest_art.py's chest and daily bonus screens.
                                                              {"template": "RewardScreen"},
                                                              {"template": "DailyBonusPopup"}]),
                      change_canvas(rect, text), mode_texts(rect)]},
    ]}
    meta_celebration.place(data, ROOT, write_json)
    meta_widgets.place(data, button)
    meta_widgets.place_reward_flights(data, ROOT, write_json)
    meta_decorations.place(data, ROOT, write_json)
    sparse_mist(data)
    meta_decorations.sprites(ROOT, png)
    settings_in_meta(data, main_meta)
    meta_shell_placements.place(data, full)
    write_json(os.path.join(ROOT, "scenes/MetaScene.json"), data)


import meta_celebration  # noqa: E402
import meta_decorations  # noqa: E402
import meta_widgets  # noqa: E402
import meta_shell_placements  # noqa: E402


def sparse_mist(data):
    """The mist as loose patches: each band's two pictures half as long as their spacing, faint and
    softened by a taller stretch; a second, smaller band higher up drifts slower and out of step."""
    view = next(o for o in data["objects"] if o["name"] == "MetaView")
    decorations = next(c for c in view["children"] if c["name"] == "Decorations")
    bands = decorations["children"]
    at = next(i for i, c in enumerate(bands) if c["name"] == "Mist")
    bands[at] = meta_decorations.band("Mist", "MetaMist", (0, -6.0, 0), 0.4, (2.5, 3.5), 27, False, 1, 9,
                                      [1, 1, 1, 0.45])
    bands.insert(at + 1, meta_decorations.band("MistHigh", "MetaMist", (4.0, -5.1, 0), 0.3, (2.5, 3.3), 27, False,
                                               1, 9, [1, 1, 1, 0.3]))


def settings_in_meta(data, main_meta):
    """The settings gear on the main screen; the settings screen and the deletion popup last
    among the screens."""
    main_meta["children"].append(meta_settings_button())
    screens = data["objects"][2]["children"][0]
    screens["children"] += [meta_settings_screen(full), account_deletion_popup(full)]


from settings_content import account_deletion_popup, meta_settings_button, meta_settings_screen
from settings_content import write_sprites as settings_sprites
from make_start_pack_content import stack_bonus_screen, start_packs, streak_bar
from make_visit_content import (camera_shakes, change_canvas, map_button, mode_texts, other_player, shields_button,
                                visit_controller, world_map, write_assets)


if __name__ == "__main__":
    bundles()
    scene()
    write_assets(ROOT, write_json, write_png)
    settings_sprites(ROOT, write_png)
