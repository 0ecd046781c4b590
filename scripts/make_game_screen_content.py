#!/usr/bin/env python3
"""Writes the game screen's templates (content/templates/MainGameScreen.json, GoalEntry.json)
and its panel sprites (content/sprites/)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import ROOT, png, write  # noqa: E402
from settings_content import game_settings_button  # noqa: E402


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def localized(key, value, size, color="#FFFFFF"):
    """A text that the table gives in the player's language; value is what it shows without one."""
    # Shrinks to fit its box when a language's text is longer than the English one.
    fitted = dict(text(value, size, color), enableAutoSizing=True, fontSizeMin=size // 2, fontSizeMax=size)
    return [fitted, {"type": "TextLocalizer", "key": key}]


def image(sprite="", color="#FFFFFF", sliced=False):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}
    if sliced:
        c["imageType"] = "Sliced"
        c["border"] = {"left": 24, "bottom": 24, "right": 24, "top": 24}
    return c


def goal_entry():
    return {
        "name": "GoalEntry",
        "transform": rect((0.5, 0.5), (0.5, 0.5), size=(150, 190)),
        "components": [{"type": "LayoutElement", "preferredWidth": 150, "preferredHeight": 190}],
        "children": [
            {"name": "Icon", "transform": rect((0.5, 1), (0.5, 1), (0, -65), (110, 110)),
             "components": [image(), {"type": "LayoutElement", "ignoreLayout": True}]},
            {"name": "Count", "transform": rect((0.5, 0), (0.5, 0), (0, 30), (150, 60)),
             "components": [text("0", 50)]},
            {"name": "Check", "active": False, "transform": rect((0.5, 0), (0.5, 0), (0, 30), (56, 56)),
             "components": [image("GoalDone")]},
        ],
    }


# The mascot's clips per streak level (start, end) and their lengths in seconds.
WIN_STACK_CLIPS = [("1_start", 1.0), ("1_end", 0.6), ("3_start_gold", 1.0), ("3_end_gold", 0.6),
                   ("2_start_purpur", 1.0), ("2_end_purpur", 0.6)]


def win_stack_dog():
    """The win-streak mascot that brings the streak's pieces: shown by the start bonuses, it
    plays its clips, fades the pieces it carries, lights its sparkles and hides again."""
    return {"name": "WinStackDog", "active": False, "transform": rect((0, 0), (0, 0), (160, 200), (220, 220)),
            "components": [image("WinStackDog"),
                           {"type": "SkeletonAnimation",
                            "animations": [{"name": n, "duration": d} for n, d in WIN_STACK_CLIPS]},
                           {"type": "StackBoostersSpineAnimationController", "skeletonAnimation": "WinStackDog",
                            "customMaterials": "WinStackDog/Boosters", "particles": "WinStackDog/Particles"}],
            "children": [
                {"name": "Boosters", "transform": rect((0.5, 1), (0.5, 1), (0, 40), (200, 90)),
                 "components": [image("WinStackBoosters")]},
                {"name": "Particles", "active": False, "transform": rect((0, 0), (1, 1), (0, 0), (60, 60)),
                 "components": [image("WinStackSparkles")]},
            ]}


def main_game_screen():
    return {
        "name": "MainGameScreen",
        "transform": rect((0, 0), (1, 1)),
        "components": [
            {"type": "MainGameScreen", "screenType": "MainGame", "levelName": "LevelName",
             "winStackDog": "WinStackDog", "goalsList": "TopBar/Goals",
             "levelCompleteMessage": "LevelCompleteMessage", "tapToContinueText": "TapToContinue"},
            {"type": "UIController", "noMoves": "NoMovesHint"},
        ],
        "children": [
            {"name": "TopBar", "transform": rect((0, 1), (1, 1), (0, -20), (-40, 320), (0.5, 1)),
             "components": [image("GamePanel", sliced=True),
                            {"type": "MainGameScreenLevelTypeImageChanger", "leftPanel": "TopBar/Moves",
                             "rightPanel": "TopBar/Goals", "leftPanelLevelNumber": "TopBar/Level",
                             "levelNumberText": "TopBar/Level/Number",
                             "panelBgDefault": "MovesBg", "panelBgHard": "MovesBgHard",
                             "rightPanelBgDefault": "GoalsBg", "rightPanelBgHard": "GoalsBgHard",
                             "panelLevelNumberDefault": "LevelBg", "panelLevelNumberHard": "LevelBgHard",
                             "levelNumberHardColor": "#FFD0D0"}],
             "children": [
                 {"name": "Moves", "transform": rect((0, 0.5), (0, 0.5), (170, -35), (260, 220)),
                  "components": [image("MovesBg", sliced=True)],
                  "children": [
                      {"name": "Label", "transform": rect((0.5, 1), (0.5, 1), (0, -40), (240, 50)),
                       "components": localized("Game_Moves", "Moves", 38, "#FFF4D0")},
                      {"name": "Count", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, -25), (240, 130)),
                       "components": [text("0", 110)]},
                  ]},
                 {"name": "Level", "transform": rect((0, 1), (0, 1), (170, -42), (220, 56)),
                  "components": [image("LevelBg", sliced=True)],
                  "children": [
                      {"name": "Number", "transform": rect((0, 0), (1, 1)), "components": [text("", 36)]},
                  ]},
                 {"name": "Goals", "transform": rect((0, 0), (1, 1), (160, 0), (-360, -40)),
                  "components": [image("GoalsBg", sliced=True),
                                 {"type": "GoalsPanel", "goalsContent": "TopBar/Goals/Content", "entryTemplate": "GoalEntry",
                                  "movesText": "TopBar/Moves/Count", "movesBg": "TopBar/Moves",
                                  "movesFewSprite": "MovesBgFew", "movesNormalSprite": "MovesBg",
                                  "movesDoneText": "TopBar/MovesDone", "levelText": "TopBar/Level/Number"}],
                  "children": [
                      {"name": "Content", "transform": rect((0, 0), (1, 1)),
                       "components": [{"type": "HorizontalLayoutGroup", "spacing": 20,
                                       "childAlignment": "MiddleCenter",
                                       "childForceExpandWidth": False, "childForceExpandHeight": False}]},
                  ]},
                 {"name": "MovesDone", "active": False, "transform": rect((1, 0), (1, 0), (-60, 20), (100, 40)),
                  "components": [text("0", 28, "#C8C0E8")]},
             ]},
            {"name": "LevelName", "transform": rect((0.5, 0), (0.5, 0), (0, 40), (800, 50)),
             "components": [text("", 32, "#C8C0E8")]},
            win_stack_dog(),
            {"name": "NoMovesHint", "active": False, "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (800, 160)),
             "components": [image("GamePanel", sliced=True)],
             "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)),
                           "components": localized("Game_NoMoreMoves", "No more moves", 56)}]},
            {"name": "LevelCompleteMessage", "active": False,
             "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 520), (900, 150)),
             "components": [image("GamePanel", sliced=True),
                            # The banner's clip is written in Russian for Russian players.
                            {"type": "SkeletonAnimation",
                             "animations": [{"name": "LevelComplete", "duration": 1.0},
                                            {"name": "LevelComplete_RU", "duration": 1.0}]},
                            {"type": "GameLevelCompleteMessageLocalization", "skeletonGraphic": "LevelCompleteMessage",
                             "animationDefault": "LevelComplete", "animationRu": "LevelComplete_RU"}],
             "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)),
                           # English keeps the banner's full size; other languages shrink to fit.
                           "components": localized("LevelComplete_Title", "Level complete!", 72, "#FFF4D0")
                           + [{"type": "FontSizeLocalizer", "_elements": [{"language": "EN", "fontSize": 72}]}]}]},
            # Above the boosters panel (300 high at the bottom), which is drawn over this screen.
            {"name": "TapToContinue", "active": False, "transform": rect((0.5, 0), (0.5, 0), (0, 360), (800, 80)),
             "components": localized("LevelComplete_Tap", "Tap to continue", 48)},
        ],
    }


def start_goals_window():
    return {
        "name": "StartGoalsWindow",
        "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 150), (900, 420)),
        "components": [image("GamePanel", sliced=True),
                       {"type": "GoalsWindow", "startGoalsList": "Goals"}],
        "children": [
            {"name": "Title", "transform": rect((0.5, 1), (0.5, 1), (0, -60), (800, 80)),
             "components": localized("Game_Goals", "Goals", 64, "#FFF4D0")},
            {"name": "Goals", "transform": rect((0, 0), (1, 1), (0, -40), (-80, -160)),
             "components": [{"type": "GoalsPanel", "goalsContent": "Goals/Content", "entryTemplate": "GoalEntry"}],
             "children": [
                 {"name": "Content", "transform": rect((0, 0), (1, 1)),
                  "components": [{"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}]},
             ]},
        ],
    }


def sprites(folder):
    # The panels and the backdrop are drawn by make_screen_art.py.

    def check(x, y):  # a green tick on a clear ground
        on_short = abs((y - 60) - (x - 20)) < 9 and 20 <= x <= 45
        on_long = abs((y - 85) + (x - 45) * 1.1) < 9 and 45 <= x <= 90
        return (80, 210, 90, 255) if (on_short or on_long) else (0, 0, 0, 0)
    png(os.path.join(folder, "GoalDone.png"), 100, 100, check)
    png(os.path.join(folder, "WinStackBoosters.png"), 200, 90, win_stack_boosters)
    png(os.path.join(folder, "WinStackSparkles.png"), 120, 120, sparkles)


def win_stack_boosters(x, y):
    """The streak's pieces the mascot carries: a plane, a rocket and a bomb in a row."""
    if abs(y - 45) <= 8 and 12 <= x <= 58 or abs(x - 35) <= 6 and 22 <= y <= 68:
        return (90, 200, 240, 255)
    if 84 <= x <= 116 and abs(y - 45) <= 9 or (x > 116 and abs(y - 45) <= 130 - x):
        return (230, 80, 60, 255)
    if (x - 160) ** 2 + (y - 50) ** 2 < 26 ** 2:
        return (44, 44, 58, 255)
    return (0, 0, 0, 0)


def sparkles(x, y):
    for cx, cy in ((20, 24), (96, 18), (60, 60), (14, 96), (104, 100)):
        if abs(x - cx) + abs(y - cy) < 10:
            return (255, 240, 150, 255)
    return (0, 0, 0, 0)


def in_game_start_screen():
    """The game scene's play screen: a level lost with lives left offers it again from here."""
    def button(name, label, key, pos, sprite, component):
        return {"name": name, "transform": rect((0.5, 0.5), (0.5, 0.5), pos, (420, 140)),
                "components": [{"type": "Image", "sprite": sprite}, {"type": "Button"}, {"type": "ButtonPressScale"},
                               {"type": component}],
                "children": [{"name": "Label", "transform": rect((0, 0), (1, 1)),
                              "components": localized(key, label, 60)}]}
    # Its own canvas over the boosters' one, like the game scene's other full-screen screens;
    # the level is over, so the backdrop covers its board and counters whole.
    return {
        "name": "InGameStartScreen",
        "transform": rect((0, 0), (1, 1)),
        "components": [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 2}, {"type": "CanvasGroup"},
                       {"type": "ScreenBase", "screenType": "PlayMeta"},
                       {"type": "InGameStartScreen"}, {"type": "ScreenAnimator"}],
        "children": [
            {"name": "Backdrop", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "sprite": "GameBackground", "raycastTarget": True}]},
            {"name": "Shade", "transform": rect((0, 0), (1, 1)),
             "components": [{"type": "Image", "color": "#00000060", "raycastTarget": False}]},
            {"name": "Panel", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 760)),
             "components": [image("GamePanel", sliced=True)],
             "children": [
                 {"name": "Level", "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 200), (260, 200)),
                  "components": [image("LevelBg", sliced=True)],
                  "children": [{"name": "Number", "transform": rect((0, 0), (1, 1)),
                                "components": [text("", 110), {"type": "CurrentGameLevelText"}]}]},
                 button("Play", "Play", "Play", (0, -60), "MetaPlay", "InGameScreenPlayButton"),
                 button("Leave", "Leave", "Exit_Leave", (0, -240), "MovesBg", "GameOverScreenExitButton")]}]}


def main():
    templates = os.path.join(ROOT, "templates")
    write(os.path.join(templates, "InGameStartScreen.json"), in_game_start_screen())
    screen = main_game_screen()
    screen["children"].append(game_settings_button())
    write(os.path.join(templates, "MainGameScreen.json"), screen)
    write(os.path.join(templates, "GoalEntry.json"), goal_entry())
    write(os.path.join(templates, "StartGoalsWindow.json"), start_goals_window())
    sprites(os.path.join(ROOT, "sprites"))


if __name__ == "__main__":
    main()
