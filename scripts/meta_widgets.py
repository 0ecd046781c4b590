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


def reward_icon_templates():
    """The flying coin and star of the reward fly-in."""
    out = {}
    # The reward type as its number: Gold 0, Star 7.
    for name, sprite, kind in (("RewardCoin", "coinIcon", 0), ("RewardStar", "starIcon", 7)):
        out[f"Effects/{name}"] = {
            "name": name,
            "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                          "sizeDelta": [90, 90]},
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False},
                           {"type": "RewardItemAnimated", "rewardType": kind}]}
    return out


def place_reward_flights(scene, root, write_json):
    """Coins and stars the meta presents fly from the middle of the screen to the top bar."""
    for name, data in reward_icon_templates().items():
        write_json(os.path.join(root, "templates", name + ".json"), data)
    ui = next(o for o in scene["objects"] if o["name"] == "Meta UI")
    ui["components"].append({"type": "RewardFlights", "screenCenter": "ScreenCenter", "screensRoot": "Screens",
                             "coinTemplate": "Effects/RewardCoin", "starTemplate": "Effects/RewardStar"})
    ui["children"].append({"name": "ScreenCenter",
                           "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5]}})
