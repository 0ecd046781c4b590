"""The play screen's start-pack buttons, its win-streak bar and the streak popup, built with the
helpers of make_meta_content.py (rect, text, button, full)."""

PANEL = "Screens/PlayMeta/Panel"
PACK_COLOURS = ["#F2A33A", "#E0603A", "#9A5FD0"]
ICON_COLOURS = ["#FFFFFF", "#2A2A3A", "#F4F4F4"]
# The start-bonus tutorial highlights the buttons by these names.
PACK_NAMES = ["StartBonuses", "StartBonuses (1)", "StartBonuses (2)"]


def pack_button(rect, text, i):
    base = f"{PANEL}/Packs/{PACK_NAMES[i]}"
    icon = {"name": "Icon", "transform": rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)),
            "components": [dict({"type": "Image", "color": ICON_COLOURS[i], "raycastTarget": False},
                                **({"sprite": "BoosterHorizontalLine", "preserveAspect": True} if i == 0 else {}))]}
    return {"name": PACK_NAMES[i], "transform": rect((0.5, 0.5), (0.5, 0.5), ((i - 1) * 290, -105), (270, 110)),
            "components": [{"type": "Image", "color": PACK_COLOURS[i]}, {"type": "Button"},
                           {"type": "StartBoosterButton"},
                           {"type": "StartBonusesUpdateListener", "bonusesPackIndex": i,
                            "startBoosterButton": base, "bonusesAmount": f"{base}/CountBg/Count",
                            "plusIcon": f"{base}/CountBg/Plus", "lockIcon": f"{base}/Lock",
                            "countdown": f"{base}/Countdown", "checkmark": f"{base}/Check",
                            "endlessStartBoosterTimer": f"{base}/Countdown", "bonusesIcon": f"{base}/Icon",
                            "buttonBg": base},
                           {"type": "StartBoosterButtonClick"}],
            "children": [
                icon,
                text("Label", "", 28, (50, 0), (170, 100), key=f"StartBonusPack{i + 1}Header"),
                {"name": "CountBg", "transform": rect((1, 1), (1, 1), (-8, -8), (56, 56)),
                 "components": [{"type": "Image", "color": "#D93A3A", "raycastTarget": False}],
                 "children": [text("Count", "0", 34, (0, 0), (56, 56), anchor=(0.5, 0.5)),
                              text("Plus", "+", 44, (0, 0), (56, 56), anchor=(0.5, 0.5))]},
                dict({"name": "Lock", "transform": rect((0, 0), (1, 1)),
                      "components": [{"type": "Image", "color": "#202020B0", "raycastTarget": False}],
                      # The padlock sits over the pack's picture, leaving its name readable.
                      "children": [{"name": "Shackle", "transform": rect((0, 0.5), (0, 0.5), (55, 18), (36, 30)),
                                    "components": [{"type": "Image", "color": "#C8C8C8", "raycastTarget": False}]},
                                   {"name": "Body", "transform": rect((0, 0.5), (0, 0.5), (55, -10), (56, 40)),
                                    "components": [{"type": "Image", "color": "#E8C040", "raycastTarget": False}]}]},
                     active=False),
                dict({"name": "Check", "transform": rect((0, 1), (0, 1), (8, -8), (44, 44)),
                      "components": [{"type": "Image", "color": "#3FBF4F", "raycastTarget": False}],
                      "children": [{"name": "Mark", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (22, 22)),
                                    "components": [{"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]}]},
                     active=False),
                dict({"name": "Countdown", "transform": rect((0.5, 0), (0.5, 0), (0, -22), (220, 40)),
                      "components": [{"type": "Image", "color": "#1E6F3A", "raycastTarget": False},
                                     {"type": "Text", "text": "", "fontSize": 30, "alignment": "MiddleCenter",
                                      "color": "#D0FFD0", "raycastTarget": False},
                                     {"type": "EndlessStartBoosterTimer", "timerText": f"{base}/Countdown"}]},
                     active=False),
            ]}


def start_packs(rect, text):
    return {"name": "Packs", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 0)),
            "children": [pack_button(rect, text, i) for i in range(3)]}


def streak_bar(rect, text):
    """The bar's own object is `winStackBonuses` of the play screen; a press opens the popup."""
    base = f"{PANEL}/WinStack"
    return dict({"name": "WinStack", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 170), (760, 130)),
                 "components": [{"type": "Image", "color": "#1F3550"}, {"type": "Button"},
                                {"type": "ShowStackBonusScreenButton"},
                                {"type": "PlayMetaScreenStackBonusContainer", "winStackSlider": f"{base}/Slider",
                                 "particles": f"{base}/Particles",
                                 "icons": [f"{base}/Steps/Step{k}" for k in range(4)]}],
                 "children": [
                     text("Title", "Win streak", 38, (-80, 32), (520, 50), key="Meta_WinStreak"),
                     {"name": "Slider", "transform": rect((0.5, 0.5), (0.5, 0.5), (-80, -25), (540, 40)),
                      "components": [{"type": "Image", "color": "#14304A"},
                                     {"type": "Slider", "interactable": False, "fillRect": f"{base}/Slider/Fill Area/Fill",
                                      "minValue": 0, "maxValue": 1, "value": 0}],
                      "children": [{"name": "Fill Area", "transform": rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                                    "children": [{"name": "Fill", "transform": rect((0, 0), (0, 1)),
                                                  "components": [{"type": "Image", "color": "#FFC83A",
                                                                  "raycastTarget": False}]}]}]},
                     {"name": "Steps", "transform": rect((1, 0.5), (1, 0.5), (-80, 0), (110, 110)),
                      "components": [{"type": "Image", "color": "#F2A33A", "raycastTarget": False}],
                      "children": [dict(text(f"Step{k}", str(k), 64, (0, 0), (110, 110)), active=False)
                                   for k in range(4)]},
                     dict({"name": "Particles", "transform": rect((1, 0.5), (1, 0.5), (-80, 0), (130, 130)),
                           "components": [{"type": "Image", "color": "#FFF4A040", "raycastTarget": False}]},
                          active=False),
                 ]}, active=False)


def stack_bonus_screen(rect, text, button, full):
    base = "Screens/StackBonusScreen/Panel"
    flags = []
    for k in range(3):
        flags.append({"name": f"Step{k + 1}", "transform": rect((0.5, 0.5), (0.5, 0.5), ((k - 1) * 240, 0), (200, 200)),
                      "components": [{"type": "Image", "color": "#1F3550"}],
                      "children": [dict({"name": "Flag", "transform": rect((0, 0), (1, 1)),
                                         "components": [{"type": "Image", "color": "#3FBF4F", "raycastTarget": False}]},
                                        active=False),
                                   text("Number", str(k + 1), 90, (0, 0), (200, 200))]})
    return full("StackBonusScreen", [
        {"type": "CanvasGroup"},
        {"type": "StackBonusScreen", "screenType": "StackBonusScreen",
         "flags": [f"{base}/Step{k + 1}/Flag" for k in range(3)]},
        {"type": "Image", "color": "#000000A0"}], [
        {"name": "Panel", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 620)),
         "components": [{"type": "Image", "color": "#2B4A6F"}],
         "children": [text("Title", "Win streak", 64, (0, 220), (800, 100), key="Meta_WinStreak")] + flags + [
             button("Close", "OK", (0, -220), (300, 110), extra=[{"type": "ClosePopupButton"}])]}])
