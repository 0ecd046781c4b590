"""Profile widgets of the main meta screen: the star and coin counters of the top bar (icons, and
the animated counters that flying rewards land on), the play button's win-streak crowns (drawn by make_meta_art.py) and its
double-reward countdown. Called by make_meta_content.py on the scene it has built."""
import os

def _find(node, path):
    for name in path:
        node = next(c for c in node.get("children", []) if c.get("name") == name)
    return node


def _image(name, sprite, pos, size, active=True):
    o = {"name": name,
         "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                       "anchoredPosition": list(pos), "sizeDelta": list(size)},
         "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def place(scene, button):
    ui = next(o for o in scene["objects"] if o["name"] == "Meta UI")
    main = _find(ui, ["Screens", "MainMeta"])
    base = "Screens/MainMeta"
    # Top bar: an icon beside each number; the numbers count up as rewards land on the icons.
    for c in main["components"]:
        if c["type"] == "MetaStatsText":
            c.pop("starsText", None)
            c.pop("coinsText", None)
    bar = _find(main, ["TopBar"])
    for name, sprite, kind, fields in (
            ("Stars", "starIcon", "CurrentPlayerStarsText", {"starsRect": f"{base}/TopBar/Stars/Icon"}),
            ("Coins", "coinIcon", "CurrentPlayerCoinsText",
             {"RewardTarget": True, "coinRect": f"{base}/TopBar/Coins/Icon"})):
        node = _find(bar, [name])
        node["components"][0]["text"] = "0"
        node["components"].append(dict({"type": kind}, **fields))
        node.setdefault("children", []).append(_image("Icon", sprite, (-130, 0), (80, 80)))
    # Play button: one crown per win streak step over its corner, and the double-reward countdown.
    play = _find(main, ["PlayButton"])
    crowns = {"name": "Crowns",
              "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                            "anchoredPosition": [40, 0], "sizeDelta": [96, 72]},
              "components": [{"type": "PlayButtonCrownUpdateListener",
                              "crowns": [f"{base}/PlayButton/Crowns/Crown{i + 1}" for i in range(3)]}],
              "children": [_image(f"Crown{i + 1}", f"WinStackCrown{i + 1}", (0, 0), (80 + 8 * i, 60 + 6 * i), active=False)
                           for i in range(3)]}
    timer = {"name": "X2Timer", "active": False,
             "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                           "anchoredPosition": [0, -30], "sizeDelta": [220, 56]},
             "components": [{"type": "Image", "color": "#000000A0", "raycastTarget": False}],
             "children": [{"name": "Text",
                           "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                           "components": [{"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleCenter",
                                           "color": "#FFE27A", "raycastTarget": False}]}]}
    play["children"] += [crowns, timer]
    play["components"].append({"type": "PlayButtonX2Timer", "x2Tag": f"{base}/PlayButton/X2",
                               "timerText": f"{base}/PlayButton/X2Timer/Text"})
    # The invite: only where the share dialog exists (the mobile builds: MOBILE 1, AMAZON_ANDROID 5).
    main["children"].append(button("InviteButton", "Invite", (150, 560), (260, 130), colour="#3F9F8F", anchor=(0, 0),
                                   size=40, key="Meta_Invite",
                                   extra=[{"type": "InviteButton"},
                                          {"type": "PlatformModesEnabler", "targetModes": [1, 5]}]))


def _counter(name, sprite, kind, field, x):
    """A small panel in the row under the progress bar with an icon and a count: where that
    reward's icons land."""
    base = f"Screens/MainMeta/RewardCounters/{name}"
    return {"name": name,
            "transform": {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                          "anchoredPosition": [x, -300], "sizeDelta": [190, 84]},
            "components": [{"type": "Image", "color": "#14304A", "sprite": "UiPanel", "imageType": "Sliced",
                            "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}, "raycastTarget": False}],
            "children": [_image("Icon", sprite, (-60, 0), (72, 72)),
                         {"name": "Count",
                          "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                        "anchoredPosition": [36, 0], "sizeDelta": [120, 70]},
                          "components": [{"type": "Text", "text": "0", "fontSize": 44, "alignment": "MiddleCenter",
                                          "color": "#FFFFFF", "raycastTarget": False},
                                         {"type": kind, field: f"{base}/Icon"}]}]}


def place_reward_flights(scene, root, write_json):
    """The meta presents the queued rewards when it opens: icons fly from the middle of the screen
    to the top bar's coins and stars, the progress bar, the play button (boosters, start bonuses)
    and the spins, lives and keys counts under the progress bar."""
    ui = next(o for o in scene["objects"] if o["name"] == "Meta UI")
    ui["components"].append({"type": "RewardItemsAnimationController", "screenCenter": "ScreenCenter",
                             "screensRoot": "Screens", "showRewardsOnStart": True})
    ui["children"].append({"name": "ScreenCenter",
                           "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5]}})
    main = _find(ui, ["Screens", "MainMeta"])
    # A row between the clock (top left) and the map button (top right), clear of the locations'
    # build buttons; the daily bonus gift keeps the left column under the clock.
    main["children"].append({"name": "RewardCounters", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                                                     "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             "children": [_counter("Spins", "RewardSpin", "CurrentPlayerSpinsText", "targetRect", -205),
                                          _counter("Lives", "RewardLife", "CurrentPlayerLivesText", "RewardRect", 0),
                                          _counter("Keys", "RewardKey", "CurrentPlayerKeysText", "rewardTargetRect", 205)]})
    _find(main, ["Progress"])["children"].append(_location_chest())


def _location_chest():
    """The location's chest at the end of its progress bar; a tap shows what completing the
    location gives (the chests configuration's "LocationComplete")."""
    base = "Screens/MainMeta/Progress/LocationChest"
    hint_states = {"entryState": "Hidden",
                   "parameters": [{"name": "Show", "type": "Bool"}],
                   "states": [{"name": "Hidden", "length": 0, "events": [{"time": 0, "function": "Disappear"}]},
                              {"name": "Shown", "length": 0, "events": [{"time": 0, "function": "Appear"}]}],
                   "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]},
                                   {"from": "Shown", "to": "Hidden",
                                    "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]}
    return {"name": "LocationChest",
            "transform": {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                          "anchoredPosition": [-40, 0], "sizeDelta": [100, 100]},
            "components": [{"type": "RewardChest", "hintButton": f"{base}/Button", "hintIcon": f"{base}/Info"},
                           {"type": "ConfiguredRewardChest", "chestId": "LocationComplete"}],
            "children": [
                {"name": "Button", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                 "components": [{"type": "Image", "color": "#00000000"}, {"type": "Button"},
                                {"type": "ButtonPressScale"}, {"type": "ButtonClickSound"},
                                {"type": "RewardsInfoPanelShowButton", "infoPanel": f"{base}/Hint"}]},
                dict(_image("Info", "UiBadge", (40, 40), (44, 44)),
                     children=[{"name": "I", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                "components": [{"type": "Text", "text": "i", "fontSize": 32, "alignment": "MiddleCenter",
                                                "color": "#FFFFFF", "raycastTarget": False}]}]),
                {"name": "Hint", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                               "anchoredPosition": [0, -10]},
                 "components": [{"type": "RewardsHintPanel", "animator": f"{base}/Hint",
                                 "rewardsContainer": f"{base}/Hint/Content", "plusTemplate": "Rewards/HintPlus"},
                                {"type": "Animator", "controller": hint_states}],
                 "children": [{"name": "Content", "active": False,
                               "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "pivot": [1, 1], "anchoredPosition": [40, 0], "sizeDelta": [660, 170]},
                               "components": [{"type": "Image", "sprite": "RewardHintBack", "imageType": "Sliced",
                                               "border": {"left": 40, "bottom": 40, "right": 40, "top": 40},
                                               "raycastTarget": False},
                                              {"type": "GridLayoutGroup", "cellSize": [110, 130], "spacing": [4, 4],
                                               "constraint": "FixedRowCount", "constraintCount": 1,
                                               "childAlignment": "MiddleCenter",
                                               "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}}]}]}]}
