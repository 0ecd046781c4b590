#!/usr/bin/env python3
"""Writes the game screen's templates (content/templates/MainGameScreen.json, GoalEntry.json)
and its panel sprites (content/sprites/)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_board_content import ROOT, png, write  # noqa: E402


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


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
                       "components": [text("Moves", 38, "#FFF4D0")]},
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
            {"name": "WinStackDog", "active": False, "transform": rect((0, 0), (0, 0), (160, 200), (220, 220)),
             "components": [image("WinStackDog")]},
            {"name": "NoMovesHint", "active": False, "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (800, 160)),
             "components": [image("GamePanel", sliced=True)],
             "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)),
                           "components": [text("No more moves", 56)]}]},
            {"name": "LevelCompleteMessage", "active": False,
             "transform": rect((0.5, 0.5), (0.5, 0.5), (0, 520), (900, 150)),
             "components": [image("GamePanel", sliced=True)],
             "children": [{"name": "Text", "transform": rect((0, 0), (1, 1)),
                           "components": [text("Level complete!", 72, "#FFF4D0")]}]},
            {"name": "TapToContinue", "active": False, "transform": rect((0.5, 0), (0.5, 0), (0, 160), (800, 80)),
             "components": [text("Tap to continue", 48)]},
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
             "components": [text("Goals", 64, "#FFF4D0")]},
            {"name": "Goals", "transform": rect((0, 0), (1, 1), (0, -40), (-80, -160)),
             "components": [{"type": "GoalsPanel", "goalsContent": "Goals/Content", "entryTemplate": "GoalEntry"}],
             "children": [
                 {"name": "Content", "transform": rect((0, 0), (1, 1)),
                  "components": [{"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}]},
             ]},
        ],
    }


def rounded(fill, edge, w=120, h=120, r=26, t=6):
    def pixel(x, y):
        cx = min(x, w - 1 - x)
        cy = min(y, h - 1 - y)
        if cx < r and cy < r:
            d = ((r - cx) ** 2 + (r - cy) ** 2) ** 0.5
            if d > r:
                return (0, 0, 0, 0)
            return edge if d > r - t else fill
        return edge if min(cx, cy) < t else fill
    return pixel


def sprites(folder):
    png(os.path.join(folder, "GamePanel.png"), 120, 120, rounded((44, 32, 84, 230), (236, 206, 128, 255)))
    png(os.path.join(folder, "MovesBg.png"), 120, 120, rounded((58, 92, 170, 255), (236, 206, 128, 255)))
    png(os.path.join(folder, "MovesBgFew.png"), 120, 120, rounded((196, 58, 58, 255), (255, 226, 140, 255)))
    png(os.path.join(folder, "MovesBgHard.png"), 120, 120, rounded((120, 36, 60, 255), (236, 206, 128, 255)))
    png(os.path.join(folder, "GoalsBg.png"), 120, 120, rounded((70, 56, 124, 255), (236, 206, 128, 255)))
    png(os.path.join(folder, "GoalsBgHard.png"), 120, 120, rounded((96, 40, 70, 255), (236, 206, 128, 255)))
    png(os.path.join(folder, "LevelBg.png"), 120, 120, rounded((236, 160, 60, 255), (255, 236, 180, 255)))
    png(os.path.join(folder, "LevelBgHard.png"), 120, 120, rounded((200, 50, 50, 255), (255, 236, 180, 255)))

    def check(x, y):  # a green tick on a clear ground
        on_short = abs((y - 60) - (x - 20)) < 9 and 20 <= x <= 45
        on_long = abs((y - 85) + (x - 45) * 1.1) < 9 and 45 <= x <= 90
        return (80, 210, 90, 255) if (on_short or on_long) else (0, 0, 0, 0)
    png(os.path.join(folder, "GoalDone.png"), 100, 100, check)


def main():
    templates = os.path.join(ROOT, "templates")
    write(os.path.join(templates, "MainGameScreen.json"), main_game_screen())
    write(os.path.join(templates, "GoalEntry.json"), goal_entry())
    write(os.path.join(templates, "StartGoalsWindow.json"), start_goals_window())
    sprites(os.path.join(ROOT, "sprites"))


if __name__ == "__main__":
    main()
