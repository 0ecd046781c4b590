"""Shell pieces of the meta scene: the canvas's width-or-height match, the top bar's taps (the
stars explain themselves, the coins show their hint, the plus opens the bank), the play
button's level number, the play screen's normal and hard looks, the cloud overlay, the world
map's scroll guard and the Yandex sign-in popup. Called by make_meta_content.py on the scene it
has built; its pictures are drawn by make_screen_art.py."""
import os

from meta_widgets import _find
from settings_content import _rect

MAIN = "Screens/MainMeta"


def _label(value, size, key=None, colour="#FFFFFF"):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour,
              "raycastTarget": False, "enableAutoSizing": True, "fontSizeMin": size // 2, "fontSizeMax": size}]
    return comps + ([{"type": "TextLocalizer", "key": key}] if key else [])


def _tap(components):
    """An invisible press area over its parent, carrying one button."""
    return {"name": "Tap", "transform": _rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "color": "#00000000"}, {"type": "Button"},
                           {"type": "ButtonClickSound"}] + components}


# ---- placements ----

def _top_bar(main):
    bar = _find(main, ["TopBar"])
    # The stars say how they are earned.
    _find(bar, ["Stars"]).setdefault("children", []).append(_tap([{"type": "ShowInstructionScreenButton",
                                                                    "screenType": 0}]))
    # The coins show what they are for; the hint goes at the next press anywhere or after 3 s.
    coins = _find(bar, ["Coins"])
    coins.setdefault("children", []).append(_tap([{"type": "MainMetaCoinsButton",
                                                   "hint": f"{MAIN}/TopBar/CoinsHint"}]))
    bar["children"].append({"name": "CoinsHint", "active": False,
                            "transform": _rect((0.5, 0), (0.5, 0), (250, -80), (520, 110)),
                            "components": [{"type": "Image", "sprite": "GamePanel", "imageType": "Sliced",
                                            "border": {"left": 24, "bottom": 24, "right": 24, "top": 24},
                                            "raycastTarget": False},
                                           {"type": "AnimatedUI", "hideDelay": 3},
                                           {"type": "AnimatedUIHideOnMouseDown"}],
                            "children": [{"name": "Text", "transform": _rect((0, 0), (1, 1), (0, 0), (-30, -10)),
                                          "components": _label("Win levels to earn coins", 36, "Meta_CoinsHint")}]})
    # The plus beside the coins opens the bank over the main screen.
    bar["children"].append({"name": "CoinsPlus", "transform": _rect((0.5, 0.5), (0.5, 0.5), (500, 0), (72, 72)),
                            "components": [{"type": "Image", "sprite": "CoinsPlus"}, {"type": "Button"},
                                           {"type": "ButtonPressScale"}, {"type": "ButtonClickSound"},
                                           {"type": "ShowPopupButton", "screenType": "Bank"}]})


def _play_button(main):
    play = _find(main, ["PlayButton"])
    play["children"].append({"name": "Level", "transform": _rect((0.5, 1), (0.5, 1), (0, 10), (130, 64)),
                             "components": [{"type": "Image", "sprite": "LevelBg", "imageType": "Sliced",
                                             "border": {"left": 24, "bottom": 24, "right": 24, "top": 24},
                                             "raycastTarget": False}],
                             "children": [{"name": "Number", "transform": _rect((0, 0), (1, 1)),
                                           "components": _label("1", 40)[:1] + [{"type": "CurrentGameLevelText"}]}]})


def _map_button(main):
    """The map button carries the number of the area the player builds in."""
    b = _find(main, ["WorldMapButton"])
    b["children"].append({"name": "Area", "transform": _rect((1, 1), (1, 1), (-8, -8), (64, 64)),
                          "components": [{"type": "Image", "sprite": "LevelBg", "imageType": "Sliced",
                                          "border": {"left": 24, "bottom": 24, "right": 24, "top": 24},
                                          "raycastTarget": False}],
                          "children": [{"name": "Number", "transform": _rect((0, 0), (1, 1)),
                                        "components": _label("1", 36)[:1] + [{"type": "CurrentMetaLevelText"}]}]})


def _play_screen(screens):
    play = _find(screens, ["PlayMeta"])
    panel = _find(play, ["Panel"])
    panel["components"][0] = {"type": "Image", "sprite": "PlayPanel", "imageType": "Sliced",
                              "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}
    close = _find(panel, ["Close"])
    close["components"][0] = {"type": "Image", "sprite": "PlayClose", "imageType": "Sliced",
                              "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}
    # A header strip under the level title.
    level_at = next(i for i, c in enumerate(panel["children"]) if c["name"] == "Level")
    panel["children"].insert(level_at, {"name": "Header", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 320), (820, 140)),
                                        "components": [{"type": "Image", "sprite": "PlayHeader", "imageType": "Sliced",
                                                        "border": {"left": 30, "bottom": 30, "right": 30, "top": 30},
                                                        "raycastTarget": False}]})
    base = "Screens/PlayMeta/Panel"
    play["components"].append({"type": "PlayMetaLevelTypeImageChanger", "mainPanel": base, "header": f"{base}/Header",
                               "closeButton": f"{base}/Close", "mainPanelDefault": "PlayPanel",
                               "mainPanelHard": "PlayPanelHard", "headerDefault": "PlayHeader",
                               "headerHard": "PlayHeaderHard", "closeDefault": "PlayClose",
                               "closeHard": "PlayCloseHard"})


def _clouds():
    """The cloud overlay the registry shows over the reward screens."""
    puffs = [((-260, 640), (620, 310)), ((300, 420), (700, 350)), ((-200, -520), (760, 380)), ((320, -760), (560, 280))]
    return {"name": "Clouds", "transform": _rect((0, 0), (1, 1)),
            "components": [{"type": "CanvasGroup", "blocksRaycasts": False}, {"type": "CloudsScreen"},
                           {"type": "ScreenAnimator"}],
            "children": [{"name": f"Cloud{i + 1}", "transform": _rect((0.5, 0.5), (0.5, 0.5), pos, size),
                          "components": [{"type": "Image", "sprite": "Cloud", "raycastTarget": False}]}
                         for i, (pos, size) in enumerate(puffs)]}


def _yandex_popup(full):
    """Asks a Yandex guest to sign in (queued at the meta's start on the Yandex build); closing
    it leads on to the play screen."""
    base = "Screens/YandexLoginPopup"
    return full("YandexLoginPopup", [
        {"type": "CanvasGroup"},
        {"type": "YandexLoginPopup", "screenType": "YandexLoginPopup"},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFB0"}], [
        {"name": "Panel", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 560)),
         "components": [{"type": "Image", "sprite": "PlayPanel", "imageType": "Sliced",
                         "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}}],
         "children": [
             {"name": "Title", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 150), (760, 130)),
              "components": _label("Sign in", 72, "Settings_SignIn", "#FFE27A")},
             {"name": "SignIn", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, -100), (480, 140)),
              "components": [{"type": "Image", "sprite": "MetaPlay"}, {"type": "Button"},
                             {"type": "ButtonPressScale"}, {"type": "YandexLoginButton"},
                             {"type": "PlatformModeEnabler", "targetMode": 6}],
              "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1)),
                            "components": _label("Sign in", 56, "Settings_SignIn")}]},
             {"name": "Close", "transform": _rect((0.5, 0.5), (0.5, 0.5), (370, 220), (100, 100)),
              "components": [{"type": "Image", "sprite": "PlayClose", "imageType": "Sliced",
                              "border": {"left": 30, "bottom": 30, "right": 30, "top": 30}},
                             {"type": "Button"}, {"type": "ClosePopupShowPlayButton"}],
              "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1)),
                            "components": _label("X", 60)[:1]}]}]}], active=False)


def place(scene, full):
    ui = next(o for o in scene["objects"] if o["name"] == "Meta UI")
    # Taller than 9:16 the canvas keeps the width, wider it keeps the height: nothing is cut.
    scaler_at = next(i for i, c in enumerate(ui["components"]) if c["type"] == "CanvasScaler")
    ui["components"].insert(scaler_at + 1, {"type": "CanvasScaleController", "horizontal": False})
    screens = _find(ui, ["Screens"])
    main = _find(screens, ["MainMeta"])
    _top_bar(main)
    _play_button(main)
    _map_button(main)
    _play_screen(screens)
    # The world map's strip takes no drag while a finger is down on it.
    strip = _find(screens, ["WorldMap", "Strip"])
    strip["components"].append({"type": "ScrollRectEnabler"})
    screens["children"].insert(0, _clouds())
    screens["children"].append(_yandex_popup(full))


def location_back(folder, templates, sprites, n, write_json):
    """The location's ground (make_meta_art.py's picture), enlarged to the view's width and kept
    in proportion."""
    name = f"Level{n}Back"
    sprites[name] = f"sprites/{name}.png"
    write_json(os.path.join(folder, templates[name]),
               {"name": name, "transform": {"position": [0, 0, 10]},
                "components": [{"type": "SpriteRenderer", "sprite": name, "sortingLayerName": "Default",
                                "sortingOrder": -5000},
                               {"type": "ResizeSpriteForCamera"}]})
