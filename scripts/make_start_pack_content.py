"""The play screen's start-pack buttons, its win-streak bar and the streak popup, built with the
helpers of make_meta_content.py (rect, text, button, full)."""

PANEL = "Screens/PlayMeta/Panel"
PACK_COLOURS = ["#F2A33A", "#E0603A", "#9A5FD0"]
# The start-bonus tutorial highlights the buttons by these names.
PACK_NAMES = ["StartBonuses", "StartBonuses (1)", "StartBonuses (2)"]


def drawn(colour, sprite="UiPanel", border=30, **extra):
    """An image of the drawn panel (or button) of make_meta_art.py in `colour`, its corners kept."""
    return dict({"type": "Image", "color": colour, "sprite": sprite, "imageType": "Sliced",
                 "border": {"left": border, "bottom": border, "right": border, "top": border}}, **extra)


def pack_button(rect, text, i):
    base = f"{PANEL}/Packs/{PACK_NAMES[i]}"
    icon = {"name": "Icon", "transform": rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)),
            "components": [{"type": "Image", "sprite": f"StartBonusPack{i + 1}", "preserveAspect": True,
                            "raycastTarget": False}]}
    return {"name": PACK_NAMES[i], "transform": rect((0.5, 0.5), (0.5, 0.5), ((i - 1) * 290, -105), (270, 110)),
            "components": [drawn(PACK_COLOURS[i], "UiButton"), {"type": "Button"},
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
                 "components": [{"type": "Image", "sprite": "UiBadge", "raycastTarget": False}],
                 "children": [text("Count", "0", 34, (0, 0), (56, 56), anchor=(0.5, 0.5)),
                              text("Plus", "+", 44, (0, 0), (56, 56), anchor=(0.5, 0.5))]},
                dict({"name": "Lock", "transform": rect((0, 0), (1, 1)),
                      "components": [drawn("#202020B0", "UiButton", raycastTarget=False)],
                      # The padlock sits over the pack's picture, leaving its name readable.
                      "children": [{"name": "Padlock", "transform": rect((0, 0.5), (0, 0.5), (55, 0), (72, 72)),
                                    "components": [{"type": "Image", "sprite": "BoosterLock", "raycastTarget": False}]}]},
                     active=False),
                dict({"name": "Check", "transform": rect((0, 1), (0, 1), (8, -8), (44, 44)),
                      "components": [{"type": "Image", "sprite": "UiToggleKnob", "raycastTarget": False}],
                      "children": [{"name": "Mark", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (30, 30)),
                                    "components": [{"type": "Image", "sprite": "GoalDone", "color": "#FFFFFF",
                                                    "raycastTarget": False}]}]},
                     active=False),
                dict({"name": "Countdown", "transform": rect((0.5, 0), (0.5, 0), (0, -22), (220, 40)),
                      "components": [drawn("#1E6F3A", raycastTarget=False),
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
                 "components": [drawn("#2B4A6F"), {"type": "Button"},
                                {"type": "ShowStackBonusScreenButton"},
                                {"type": "PlayMetaScreenStackBonusContainer", "winStackSlider": f"{base}/Slider",
                                 "particles": f"{base}/Particles",
                                 "icons": [f"{base}/Steps/Step{k}" for k in range(4)]}],
                 "children": [
                     text("Title", "Win streak", 38, (-80, 32), (520, 50), key="Meta_WinStreak"),
                     {"name": "Slider", "transform": rect((0.5, 0.5), (0.5, 0.5), (-80, -25), (540, 40)),
                      "components": [drawn("#14304A"),
                                     {"type": "Slider", "interactable": False, "fillRect": f"{base}/Slider/Fill Area/Fill",
                                      "minValue": 0, "maxValue": 1, "value": 0}],
                      "children": [{"name": "Fill Area", "transform": rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                                    "children": [{"name": "Fill", "transform": rect((0, 0), (0, 1)),
                                                  "components": [{"type": "Image", "color": "#FFC83A", "sprite": "UiBar",
                                                                  "raycastTarget": False}]}]}]},
                     {"name": "Steps", "transform": rect((1, 0.5), (1, 0.5), (-80, 0), (110, 110)),
                      "components": [drawn("#F2A33A", "UiButton", raycastTarget=False)],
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
                      "components": [drawn("#1F3550")],
                      "children": [dict({"name": "Flag", "transform": rect((0, 0), (1, 1)),
                                         "components": [drawn("#3FBF4F", "UiButton", raycastTarget=False)]},
                                        active=False),
                                   text("Number", str(k + 1), 90, (0, 0), (200, 200))]})
    return full("StackBonusScreen", [
        {"type": "CanvasGroup"},
        {"type": "StackBonusScreen", "screenType": "StackBonusScreen",
         "flags": [f"{base}/Step{k + 1}/Flag" for k in range(3)]},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFA0"}], [
        {"name": "Panel", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 620)),
         "components": [drawn("#2B4A6F")],
         "children": [text("Title", "Win streak", 64, (0, 220), (800, 100), key="Meta_WinStreak")] + flags + [
             button("Close", "OK", (0, -220), (300, 110), extra=[{"type": "ClosePopupButton"}])]}])
