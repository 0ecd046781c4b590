#!/usr/bin/env python3
"""The visit and world-map parts of the meta scene: the other player's screen, the world map,
the mode-change canvas, the texts of the mode change, the camera shakes, the shields button and
the visit controller; the coin burst of a dig and the text icons. make_meta_content.py puts them
in the scene and writes the files; the helpers (rect, text, button, full, write_*) are its own."""

import math
import os


def visit_controller():
    return {"type": "VisitController", "metaView": "/MetaView", "changeCanvas": "/Meta UI/VisitChangeCanvas",
            "attackText": "/Meta UI/VisitTexts/Attack", "stealingText": "/Meta UI/VisitTexts/Stealing",
            "stealingCoinsEffect": "StealingCoinsEffect", "stealingCrossSprite": "DigSpot"}


def camera_shakes():
    """The main camera's two shakes: an attack's blast and a dig."""
    return [{"type": "AttackShakeAnimation", "duration": 0.6, "shakeMagnitude": [0.45, 0.45, 0], "shakeType": "Position"},
            {"type": "StealShakeAnimation", "duration": 0.3, "shakeMagnitude": [0.15, 0.15, 0], "shakeType": "Position"}]


def mode_texts(rect):
    """The attack and steal texts shown while the scene changes mode, above the canvas."""
    def label(name, colour):
        return dict({"name": name, "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 420), (1000, 160)),
                     "components": [{"type": "Text", "text": "", "fontSize": 110, "alignment": "MiddleCenter",
                                     "color": colour, "richText": True, "raycastTarget": False}]}, active=False)
    return {"name": "VisitTexts", "transform": rect((0, 0), (1, 1)),
            "children": [label("Attack", "#FF6A5C"), label("Stealing", "#FFCF0D")]}


def drawn(colour, sprite="UiPanel", border=30, **extra):
    """An image of make_meta_art.py's drawn panel (or button) in `colour`, its corners kept."""
    return dict({"type": "Image", "color": colour, "sprite": sprite, "imageType": "Sliced",
                 "border": {"left": border, "bottom": border, "right": border, "top": border}}, **extra)


def shields_button(rect, text, button):
    """The main meta screen's shields button with its hint, and the screen's shield mark."""
    base = "Screens/MainMeta"
    hint = dict({"name": "Hint", "transform": rect((0.5, 0.5), (0.5, 0.5), (-340, 0), (440, 130)),
                 "components": [drawn("#1B2A3AE0", raycastTarget=False),
                                {"type": "AnimatedUI", "hideDelay": 2.5}],
                 "children": [text("Label", "Shields keep your buildings safe from attacks", 34, (0, 0), (420, 120),
                                   key="Meta_ShieldsHint")]}, active=False)
    b = button("ShieldsButton", "", (-130, -430), (200, 110), colour="#2F6FA8", anchor=(1, 1), size=40,
               extra=[{"type": "ShieldsButton", "hint": f"{base}/ShieldsButton/Hint"},
                      {"type": "MainMetaScreenShield", "mark": f"{base}/ShieldsButton/Mark"}],
               children=[{"name": "Icon", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)),
                          "components": [{"type": "Image", "sprite": "shieldIcon", "raycastTarget": False}]},
                         dict({"name": "Mark", "transform": rect((1, 1), (1, 1), (-12, -12), (44, 44)),
                               "components": [{"type": "Image", "sprite": "shieldIcon", "color": "#7FD0FF",
                                               "raycastTarget": False}]}, active=False),
                         hint])
    return b


def map_button(button):
    """The main meta screen's button that opens the world map."""
    b = button("WorldMapButton", "Map", (-400, -300), (200, 110), colour="#3F7FBF", anchor=(1, 1), size=44, key="Meta_Map",
               extra=[{"type": "ShowScreenButton", "screenType": "WorldMap"}])
    b["transform"]["anchoredPosition"] = [-130, -300]
    return b


def change_canvas(rect, text):
    return {"name": "VisitChangeCanvas", "transform": rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "sprite": "Shade", "color": "#FFFFFFC0"},
                           {"type": "VisitChangeCanvas", "maskImage": "/Meta UI/VisitChangeCanvas",
                            "maskedImage": "/Meta UI/VisitChangeCanvas/Masked",
                            "loadingSlider": "/Meta UI/VisitChangeCanvas/Slider",
                            "loadingText": "/Meta UI/VisitChangeCanvas/Slider/Text"}],
            "children": [
                {"name": "Masked", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 760)),
                 "components": [{"type": "Image", "color": "#7A1E1E", "raycastTarget": False}]},
                {"name": "Slider", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -520), (760, 56)),
                 "components": [drawn("#14304A"),
                                {"type": "Slider", "interactable": False,
                                 "fillRect": "/Meta UI/VisitChangeCanvas/Slider/Fill Area/Fill",
                                 "minValue": 0, "maxValue": 1, "value": 0}],
                 "children": [{"name": "Fill Area", "transform": rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                               "children": [{"name": "Fill", "transform": rect((0, 0), (0, 1)),
                                             "components": [{"type": "Image", "color": "#6FD36F", "sprite": "UiBar",
                                                             "raycastTarget": False}]}]},
                              text("Text", "", 36, (0, 60), (760, 60))]}]}


def other_player(rect, text, button, full):
    base = "Screens/OtherPlayer"
    shovels = [{"name": f"Shovel{i + 1}", "transform": rect((0.5, 0.5), (0.5, 0.5), (-90 + 90 * i, 0), (76, 76)),
                "components": [drawn("#C08A3E", "UiButton", 30, raycastTarget=False)],
                "children": [text("Label", "Dig", 26, (0, 0), (76, 76), key="Visit_Dig")], "active": False} for i in range(3)]
    return full("OtherPlayer", [
        {"type": "OtherPlayerScreen", "screenType": "OtherPlayer",
         "usernameText": f"{base}/Top/Name", "coinsRewardContainer": f"{base}/Coins",
         "coinsReward": f"{base}/Coins/Amount", "noCoinsReward": f"{base}/Coins/NoCoins",
         "coinsRewardHighlight": f"{base}/Coins/Highlight", "resultText1": f"{base}/Result",
         "shovelsContainer": f"{base}/Top/Shovels",
         "shovels": [f"{base}/Top/Shovels/Shovel{i + 1}" for i in range(3)],
         "avatarPanel": f"{base}/Avatar", "tapToOpen": f"{base}/Tap", "buttons": f"{base}/Buttons",
         "randomButton": f"{base}/Buttons/Random", "friendsButton": f"{base}/Buttons/Friends",
         "closeButton": f"{base}/Buttons/Close", "shield": f"{base}/Shield"}], [
        {"name": "Top", "transform": rect((0, 1), (1, 1), (0, -120), (0, 240)),
         "components": [{"type": "Image", "color": "#1B2A3ACC", "sprite": "UiBar", "raycastTarget": False}],
         "children": [text("Name", "", 52, (40, 30), (560, 90), align="MiddleLeft"),
                      text("Visiting", "Visiting", 34, (40, -40), (560, 60), colour="#A8C8E8", align="MiddleLeft", key="Visit_Visiting"),
                      {"name": "Shovels", "transform": rect((1, 0.5), (1, 0.5), (-170, 0), (300, 100)),
                       "children": shovels}]},
        {"name": "Avatar", "transform": rect((0, 1), (0, 1), (123, -120), (180, 180)),
         "components": [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False},
                        {"type": "AvatarLoader", "avatarImage": f"{base}/Avatar"},
                        {"type": "OtherPlayerAvatarPanel", "avatarLoader": f"{base}/Avatar"}]},
        dict({"name": "Coins", "transform": rect((0.5, 1), (0.5, 1), (0, -340), (520, 120)),
              "children": [dict({"name": "Highlight", "transform": rect((0, 0), (1, 1)),
                                 "components": [{"type": "Image", "color": "#FFCF0D40", "raycastTarget": False}]}),
                           text("Amount", "0", 80, (0, 0), (520, 120), colour="#FFCF0D"),
                           dict(text("NoCoins", "No coins here", 56, (0, 0), (520, 120), colour="#D0D0D0", key="Visit_NoCoins"),
                                active=False)]}, active=False),
        # Below the houses of the location (they stand between 500 and 1210 from the top).
        dict({"name": "Result", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -490), (1040, 330)),
              "components": [{"type": "Text", "text": "", "fontSize": 64, "alignment": "MiddleCenter",
                              "color": "#FFFFFF", "raycastTarget": False}]}, active=False),
        dict(text("Tap", "Tap to continue", 44, (0, -730), (800, 100), key="Meta_TapToContinue"), active=False),
        dict({"name": "Shield", "transform": rect((0, 1), (0, 1), (150, -300), (260, 110)),
              "components": [drawn("#1B2A3ACC", raycastTarget=False)],
              "children": [{"name": "Icon", "transform": rect((0, 0.5), (0, 0.5), (50, 0), (80, 80)),
                            "components": [{"type": "Image", "sprite": "shieldIcon", "color": "#7FD0FF",
                                            "raycastTarget": False}]},
                           text("Label", "Shield", 40, (50, 0), (170, 90), colour="#7FD0FF", key="Visit_Shield")]},
             active=False),
        dict(full("Buttons", [], [
            button("Random", "Another player", (-250, 160), (420, 130), colour="#3F7FBF", anchor=(0.5, 0), size=44, key="Visit_AnotherPlayer"),
            button("Friends", "Friends", (250, 160), (380, 130), colour="#3F9F6F", anchor=(0.5, 0), size=44, key="Visit_Friends"),
            button("Close", "Back", (0, 160), (380, 130), colour="#B03A3A", anchor=(0.5, 0), size=52, key="Meta_Back")]),
             active=False),
    ], active=False)


def world_map(rect, text, button, full):
    base = "Screens/WorldMap"
    card = f"{base}/Strip/Viewport/Content/Card"
    cell = {"name": "Card", "transform": rect((0, 0), (0, 1), (200, 0), (400, 0)),
            "components": [{"type": "WorldMapItem", "header": f"{card}/Body/Header",
                            "comingSoonText": f"{card}/Body/ComingSoon", "overlay": f"{card}/Body/Overlay",
                            "lockIcon": f"{card}/Body/Lock", "completeImage": f"{card}/Body/Complete",
                            "frameImage": f"{card}/Body/Frame", "locationImage": f"{card}/Body/Frame/Picture",
                            "locationText": f"{card}/Body/Header/Number", "sliderText": f"{card}/Body/Slider/Text",
                            "scrollerItemButton": f"{card}/Body/Frame", "viewButton": f"{card}/Body/View",
                            "slider": f"{card}/Body/Slider", "body": f"{card}/Body"}],
            # The card is laid out from its left edge; its body grows about the middle.
            "children": [{"name": "Body", "transform": rect((0, 0), (1, 1)), "children": [
                {"name": "Frame", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 40), (360, 560)),
                 "components": [drawn("#E8B030"), {"type": "Button"}],
                 "children": [{"name": "Picture", "transform": rect((0, 0), (1, 1), (0, 0), (-40, -40)),
                               "components": [{"type": "Image", "color": "#FFFFFF", "preserveAspect": True,
                                               "raycastTarget": False}]}]},
                {"name": "Header", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 370), (360, 100)),
                 "children": [text("Label", "Area", 40, (-40, 0), (200, 90), key="WorldMap_Area"),
                              text("Number", "1", 56, (80, 0), (120, 90), colour="#FFE27A")]},
                dict(text("ComingSoon", "Coming soon", 48, (0, 40), (340, 120), colour="#FFE27A",
                          key="WorldMap_ComingSoon"), active=False),
                # A locked area: its picture greyed under a drawn padlock.
                dict({"name": "Overlay", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 40), (360, 560)),
                      "components": [drawn("#6A6E80C8", raycastTarget=False)]}, active=False),
                dict({"name": "Lock", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 40), (200, 200)),
                      "components": [{"type": "Image", "sprite": "WorldMapLock", "color": "#FFFFFF",
                                      "raycastTarget": False}]}, active=False),
                dict(text("Complete", "Done", 48, (0, -180), (300, 80), colour="#7FE07F", key="WorldMap_Done"), active=False),
                dict(button("View", "View", (0, -300), (260, 100), colour="#3F7FBF", size=44, key="WorldMap_View"), active=False),
                dict({"name": "Slider", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -300), (320, 50)),
                      "components": [drawn("#14304A"),
                                     {"type": "Slider", "interactable": False, "fillRect": f"{card}/Body/Slider/Fill Area/Fill",
                                      "minValue": 0, "maxValue": 1, "value": 0}],
                      "children": [{"name": "Fill Area", "transform": rect((0, 0), (1, 1), (0, 0), (-10, -10)),
                                    "children": [{"name": "Fill", "transform": rect((0, 0), (0, 1)),
                                                  "components": [{"type": "Image", "color": "#6FD36F", "sprite": "UiBar",
                                                                  "raycastTarget": False}]}]},
                                   text("Text", "0/8", 34, (0, 0), (320, 50))]}, active=False)]}]}
    return full("WorldMap", [
        {"type": "WorldMapScreen", "screenType": "WorldMap", "scroller": f"{base}/Strip",
         "content": f"{base}/Strip/Viewport/Content", "viewport": f"{base}/Strip/Viewport",
         "cellView": card, "strip": f"{base}/Strip", "metaViewControls": f"{base}/MetaViewControls",
         "hideMetaViewButton": f"{base}/MetaViewControls/Back", "closeButton": f"{base}/Strip/Close",
         "curtain": "/Meta UI/VisitChangeCanvas"}], [
        {"name": "Strip", "transform": rect((0, 0), (1, 1)),
         "components": [{"type": "Image", "color": "#0E2236F0"},
                        {"type": "ScrollRect", "content": f"{base}/Strip/Viewport/Content",
                         "viewport": f"{base}/Strip/Viewport", "horizontal": False, "vertical": False},
                        {"type": "RecyclingListView", "scrollDirection": "Horizontal"}],
         "children": [text("Title", "World map", 80, (0, 760), (900, 120), colour="#FFE27A", key="WorldMap_Title"),
                      {"name": "Viewport", "transform": rect((0, 0.5), (1, 0.5), (0, 0), (0, 900)),
                       "children": [{"name": "Content", "transform": rect((0, 0), (0, 1), (0, 0), (400, 0), pivot=(0, 0.5)),
                                     "children": [cell]}]},
                      button("Close", "Back", (0, 160), (380, 130), colour="#B03A3A", anchor=(0.5, 0), size=52, key="Meta_Back")]},
        dict(full("MetaViewControls", [], [
            button("Back", "Back to map", (0, 160), (440, 130), colour="#3F7FBF", anchor=(0.5, 0), size=48, key="WorldMap_BackToMap")]),
             active=False),
    ], active=False)


def coins_effect():
    """The coin burst at a dig that pays."""
    return {"name": "StealingCoinsEffect", "components": [
        {"type": "ParticleSystem", "sprite": "coinIcon", "duration": 0.6, "loop": False,
         "bursts": [{"time": 0, "count": 14}, {"time": 0.25, "count": 8}],
         "startLifetime": [0.7, 1.1], "startSpeed": [3, 5], "startSize": [0.35, 0.55], "gravityModifier": 1.2,
         "direction": 90, "spread": 70, "sortingOrder": 32500,
         "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 0.8, "color": "#FFFFFFFF"},
                               {"time": 1, "color": "#FFFFFF00"}]}]}


def write_assets(root, write_json, write_png):
    write_json(os.path.join(root, "templates/StealingCoinsEffect.json"), coins_effect())
    # The text icons (coinIcon, crysIcon, shieldIcon, attackIcon, stealIcon) are make_meta_art.py's.
