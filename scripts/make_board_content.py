#!/usr/bin/env python3
"""Writes the board's content: the item templates (content/templates/GameItems/<Kind>.json),
the cell and field templates, the visual configuration (content/board/GameConfiguration.json)
and the few plain PNG sprites the placeholders cannot stand in for (cell backgrounds, border
pieces, markers, the wall). Run from the repository root; the output is committed."""
import json
import os
import struct
import zlib

# The committed content folder: the generators read their inputs from it and write into ROOT,
# which is the same folder unless MATCH3_CONTENT_OUT names another.
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT

KINDS = ["EmptyCell", "Genarator", "ColorChip", "LineHorizontal", "LineVertical", "LineBoth", "SmallBomb", "Bomb",
         "BigBomb", "MegaBomb", "Rainbow", "BlockerStatic", "BlockerDynamic", "Chain", "Plate", "Ice", "Ground",
         "PortalIn", "PortalOut", "Artefact", "ArtefactOut", "Stone", "Flower", "Wall", "Prill", "LogHorizontal",
         "LogVertical", "Dish", "IdolHorizontal", "IdolVertical", "IdolBig", "Shutter", "Eraser", "Flask", "Jelly",
         "Bush", "ColorBomb", "Airplane", "CustomGenerator", "ColorChipPattern", "Bulbs", "Polaroid", "Column",
         "Cloud", "Coin", "Snail", "Carpet", "Compass", "BarrelOfHoney", "Coconut", "Plaid"]
COLOURS = ["Blue", "Green", "Red", "Violet", "Yellow", "Orange"]

# Placeholder labels (the sprite library draws a tile labelled with the name; no colour words).
LABEL = {
    "Genarator": "Gen", "LineHorizontal": "Line H", "LineVertical": "Line V", "LineBoth": "Line X",
    "SmallBomb": "Bomb S", "Bomb": "Bomb", "BigBomb": "Bomb L", "MegaBomb": "Bomb XL", "Rainbow": "Rainbow",
    "BlockerStatic": "Box", "BlockerDynamic": "Cookie", "Chain": "Chain", "Plate": "Grass", "Ice": "Ice",
    "Ground": "Ground", "PortalIn": "Portal In", "PortalOut": "Portal Out", "Artefact": "Key",
    "ArtefactOut": "Chest", "Stone": "Stone", "Flower": "Mushroom", "Prill": "Gem", "LogHorizontal": "Log H",
    "LogVertical": "Log V", "Dish": "Dish", "IdolHorizontal": "Idol H", "IdolVertical": "Idol V",
    "IdolBig": "Idol", "Shutter": "Shutter", "Eraser": "Eraser", "Flask": "Flask", "Jelly": "Jelly",
    "Bush": "Bush", "ColorBomb": "Color Bomb", "Airplane": "Plane", "CustomGenerator": "Gen Seq",
    "ColorChipPattern": "Pattern", "Bulbs": "Bulbs", "Polaroid": "Photo", "Column": "Column", "Cloud": "Cloud",
    "Coin": "Coin", "Snail": "Snail", "Carpet": "Carpet", "Compass": "Compass", "BarrelOfHoney": "Honey",
    "Coconut": "Nut", "Plaid": "Plaid", "Wall": "Wall", "EmptyCell": "Cell",
}
# Kinds whose display shows lives (sprite "<Label> <n>").
LIVES = {"BlockerStatic", "BlockerDynamic", "Chain", "Plate", "Ice", "Ground", "Stone", "Flower", "Dish",
         "IdolHorizontal", "IdolVertical", "IdolBig", "Shutter", "Bush", "Cloud", "Coconut", "Column", "Bulbs",
         "Flask", "Polaroid", "Compass", "Snail", "BarrelOfHoney", "Jelly"}
LIVES_CLASS = {"BlockerStatic": "BoxLivesComponent", "Coconut": "CoconutLivesComponent", "Ice": "IceLivesComponent",
               "Chain": "ChainLivesComponent", "Dish": "DishLivesComponent", "IdolHorizontal": "IdolLivesComponent",
               "IdolVertical": "IdolLivesComponent", "IdolBig": "IdolLivesComponent"}
VIEW_CLASS = {"ColorChip": "ChipView", "ColorChipPattern": "ChipView", "BlockerStatic": "BlockerView",
              "Dish": "BlockerView", "Ground": "GroundView", "LogHorizontal": "BlockerView",
              "LogVertical": "BlockerView", "Stone": "BlockerView", "Chain": "ChainView", "Column": "ColumnView",
              "Snail": "SnailView", "Bulbs": "BulbsView", "Cloud": "CloudView", "Jelly": "JellyView",
              "Plate": "PlateView", "Carpet": "CarpetView", "Compass": "CompassView", "Shutter": "ShutterView",
              "Plaid": "PlaidView", "Wall": "WallView"}
BONUSES = {"LineHorizontal", "LineVertical", "LineBoth", "SmallBomb", "Bomb", "BigBomb", "MegaBomb", "Rainbow",
           "ColorBomb", "Airplane"}
# The view class of each bonus kind with its template fields (line direction, bomb radius); the
# two-line piece fires both lines of its cell.
BONUS_VIEW = {"LineHorizontal": ("LineBonus", {}), "LineVertical": ("LineBonus", {"horizontal": False}),
              "LineBoth": ("CrossBonus", {}), "SmallBomb": ("BombBonus", {"explosionRadius": 1}),
              "Bomb": ("BombBonus", {"explosionRadius": 1.5}), "BigBomb": ("BombBonus", {"explosionRadius": 2.3}),
              "MegaBomb": ("BombBonus", {"explosionRadius": 3.2}), "ColorBomb": ("ColorBombBonus", {}),
              "Rainbow": ("RainbowBonus", {}), "Airplane": ("AirplaneBonus", {})}
IDOLS = {"IdolHorizontal", "IdolVertical", "IdolBig"}
ROUND_BONUSES = {"ColorBomb", "Rainbow"}
MOVABLE_PIECES = {"ColorChip", "ColorChipPattern", "BlockerDynamic", "Artefact", "Flask", "Coin", "Coconut",
                  "Compass", "BarrelOfHoney", "Prill", "Eraser"} | BONUSES
# Layer and place: covers sit over the piece (chains and ice see-through over the whole cell, jelly as
# a corner badge) so the piece stays visible,
# under-layers fill the cell below the piece, markers are small badges.
COVERS = {"Chain": (20, (0, 0), 0.95), "Ice": (22, (0, 0), 0.95), "Cloud": (24, (0, 0), 0.95),
          "Jelly": (18, (-0.27, -0.27), 0.46), "Shutter": (26, (0, 0), 0.95), "Snail": (27, (0, 0), 0.9)}
UNDER = {"Plate": ("Cells", 3), "Carpet": ("Cells", 4)}
MARKERS = {"PortalIn": ((0, -0.4), (0.8, 0.2)), "PortalOut": ((0, 0.4), (0.8, 0.2)),
           "ArtefactOut": ((-0.3, -0.3), (0.4, 0.4)), "Genarator": ((0, 0.42), (0.6, 0.16)),
           "CustomGenerator": ((0, 0.42), (0.6, 0.16))}
LAYER_TEMPLATES = {"Plate", "Carpet", "Jelly", "Ground"}
MULTI = {"Dish": (2, 2), "IdolBig": (2, 2), "Bulbs": (2, 2), "IdolHorizontal": (2, 1), "IdolVertical": (1, 2)}


def sprite_name(kind, n=None):
    label = LABEL.get(kind, kind).replace(" ", "_")
    return label if n is None else "%s_%d" % (label, n)


def piece_children(sprite, order, layer="Chips", scale=(1, 1), offset=(0, 0)):
    """View -> Shadow view -> [Sprite, Shadow]: the visible part, its shadow copy behind it."""
    return [{
        "name": "View",
        "children": [{
            "name": "Shadow view",
            "transform": {"position": [offset[0], offset[1], 0], "scale": [scale[0], scale[1], 1]},
            "components": [{"type": "ShadowView", "sprite": "View/Shadow view/Sprite",
                            "shadow": "View/Shadow view/Shadow"}],
            "children": [
                {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                                   "sortingLayerName": layer, "sortingOrder": order}]},
                {"name": "Shadow", "tag": "Shadow",
                 "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": layer,
                                 "sortingOrder": order - 1, "color": [0, 0, 0, 0.2]}]},
            ],
        }],
    }]


def flat_children(sprite, order, layer, scale=(1, 1), offset=(0, 0)):
    return [{"name": "View", "children": [{
        "name": "Sprite", "transform": {"position": [offset[0], offset[1], 0], "scale": [scale[0], scale[1], 1]},
        "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": layer,
                        "sortingOrder": order}]}]}]


def item_template(kind):
    view, fields = BONUS_VIEW.get(kind, (VIEW_CLASS.get(kind, "BonusView" if kind in BONUSES else "ItemView"), {}))
    comps = [{"type": view, **fields}]
    lives = kind in LIVES
    first = sprite_name(kind, 1) if lives else sprite_name(kind)
    if kind == "ColorChip":
        first = "ChipBlue"
    if kind in MARKERS:
        (ox, oy), (sx, sy) = MARKERS[kind]
        children = flat_children(first, 2, "Cells", (sx, sy), (ox, oy))
        sprite_path = "View/Sprite"
    elif kind in UNDER:
        layer, order = UNDER[kind]
        children = flat_children(first, order, layer)
        sprite_path = "View/Sprite"
    elif kind in COVERS:
        order, (ox, oy), s = COVERS[kind]
        children = flat_children(first, order, "Chips", (s, s), (ox, oy))
        sprite_path = "View/Sprite"
    elif kind == "Wall":
        children = flat_children("Wall", 30, "Chips")
        sprite_path = "View/Sprite"
    elif kind == "Plaid":
        children = [{"name": "View"}]
        sprite_path = None
    else:
        w, h = MULTI.get(kind, (1, 1))
        offset = ((w - 1) / 2, -(h - 1) / 2)
        # A w x h piece's picture is w x h cells (make_art.py draws it at 100 px a cell).
        scale = (0.92, 0.92) if kind not in MOVABLE_PIECES else (0.86, 0.86)
        order = 10 if kind in MOVABLE_PIECES else 12
        children = piece_children(first, order, scale=scale, offset=offset)
        sprite_path = "View/Shadow view/Sprite"
    comps.append({"type": "ViewDeformationController", "view": "View"})
    comps += [{"type": "HitDeformation"}, {"type": "DieDeformation"}]
    if kind in MOVABLE_PIECES:
        comps += [{"type": "FallDeformation"}, {"type": "BounceDeformation"}, {"type": "SelectDeformation"}]
        comps.append({"type": "ChipHelpDeformation"})
    if kind in BONUSES:
        # The round pieces breathe without turning.
        comps.append({"type": "IdleDeformationScale" if kind in ROUND_BONUSES else "IdleDeformation"})
    if kind == "ColorBomb":
        comps.append({"type": "ColorBombDeformation"})
        # The spin's loop, its own source on the piece, started by the first spin.
        comps[0]["loopSoundController"] = "SpinLoop"
        children.append({"name": "SpinLoop", "components": [
            {"type": "AudioSource", "clip": "m3_booster_rainbowBall_spin_loop_snd", "volume": 0.25, "loop": True,
             "playOnAwake": False},
            {"type": "AirplaneLoopSoundController", "flyLoopAudioSource": "SpinLoop"}]})
    if lives and sprite_path:
        lc = {"type": LIVES_CLASS.get(kind, "LivesComponent"),
              "sprites": [sprite_name(kind, n) for n in range(1, 7)], "spriteRenderer": sprite_path}
        lc["effects"] = ["Effects/Debris"] * 6
        comps.append(lc)
    if kind in BONUSES:
        # The board's shine sweep makes the bonuses sparkle.
        children[0].setdefault("children", []).append(
            {"name": "Shine", "active": False,
             "components": [{**burst_particles(None, 0), "loop": True, "rateOverTime": 6, "bursts": [],
                             "gravityModifier": 0, "startSpeed": 0.6}]})
        comps.append({"type": "ItemShineView", "animationParticles": "View/Shine", "itemView": ""})
    return {"name": kind, "components": comps, "children": children}


def cell_template():
    quarters = [("TL", -0.25, 0.25, False, False), ("TR", 0.25, 0.25, True, False),
                ("BR", 0.25, -0.25, True, True), ("BL", -0.25, -0.25, False, True)]
    border = [{"name": q, "transform": {"position": [x, y, 0]},
               "components": [{"type": "SpriteRenderer", "sortingLayerName": "Cells", "sortingOrder": 2,
                               "flipX": fx, "flipY": fy}]} for q, x, y, fx, fy in quarters]
    return {
        "name": "EmptyCell",
        "components": [{"type": "CellView", "sprite1": "CellLight", "sprite2": "CellDark", "bgSprite": "Bg",
                        "borderComponent": "Border", "selection": "Selection", "cellHighlight": "Highlight",
                        "targetCellHighlight": "Target"}],
        "children": [
            {"name": "Bg", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Cells",
                                           "sortingOrder": 0}]},
            {"name": "Border", "components": [{"type": "CellViewBorderComponent",
                                               "spriteRenderers": ["Border/" + q[0] for q in quarters]}],
             "children": border},
            {"name": "Selection", "active": False,
             "components": [{"type": "SpriteRenderer", "sprite": "CellSelection", "sortingLayerName": "Cells",
                             "sortingOrder": 5}]},
            {"name": "Highlight",
             "components": [{"type": "CellHighlight", "highlightColor": [1, 1, 0.8, 1], "highlightSprite": "Highlight"},
                            {"type": "SpriteRenderer", "sprite": "CellGlow", "sortingLayerName": "Cells",
                             "sortingOrder": 6, "color": [1, 1, 1, 0]}]},
            {"name": "Target", "active": False,
             "components": [{"type": "TargetCellHighlight", "downObject": "Target/Down", "maskObject": "Target/Mask",
                             "topObject": "Target/Top"}],
             "children": [
                 {"name": "Down", "components": [{"type": "SpriteRenderer", "sprite": "CellTarget",
                                                  "sortingLayerName": "Cells", "sortingOrder": 7}]},
                 {"name": "Mask"},
                 {"name": "Top", "transform": {"scale": [0.8, 0.8, 1]},
                  "components": [{"type": "SpriteRenderer", "sprite": "CellTarget", "sortingLayerName": "Cells",
                                  "sortingOrder": 8, "color": [1, 1, 1, 0.6]}]},
             ]},
        ],
    }


def border_tiles(outer="BorderOuter", side_piece="BorderSide", top="BorderTop", inner="BorderInner", full=""):
    """Border pieces by 8-neighbour code (clockwise from the top-left, y down), one record per
    distinct quadruple (top-left, top-right, bottom-right, bottom-left quarter). `outer` is a
    name or a list of four names, one per quarter (the rounded jelly corners)."""
    corners = [(7, 1, 0), (3, 1, 2), (3, 5, 4), (7, 5, 6)]  # side, top/bottom, diagonal
    outers = outer if isinstance(outer, list) else [outer] * 4
    groups = {}
    for n in range(256):
        code = "".join("1" if (n >> (7 - i)) & 1 else "0" for i in range(8))
        pieces = []
        for q, (side, vert, diag) in enumerate(corners):
            s, v, d = code[side] == "1", code[vert] == "1", code[diag] == "1"
            if not s and not v:
                pieces.append(outers[q])
            elif not s:
                pieces.append(side_piece)
            elif not v:
                pieces.append(top)
            elif not d:
                pieces.append(inner)
            else:
                pieces.append(full)
        groups.setdefault(tuple(pieces), []).append(code)
    return [{"sprites": list(k), "codes": v} for k, v in groups.items() if any(k)]


# Joined cover layers: the quarter pieces of each table (outer corner, side, top, inner notch,
# full quarter). Jelly's outer corners carry the rounded names the border components test.
ROUND = ["jelly_tl", "jelly_tr", "jelly_br", "jelly_bl"]
LAYER_PIECES = {
    "Plate1": ("Plate1Outer", "Plate1Side", "Plate1Top", "Plate1Inner", "Plate1Full"),
    "Plate2": ("Plate2Outer", "Plate2Side", "Plate2Top", "Plate2Inner", "Plate2Full"),
    "Carpet": ("Plate1Outer", "Plate1Side", "Plate1Top", "Plate1Inner", "Plate1Full"),
    "Jelly": (ROUND, "JellySide", "JellyTop", "JellyInner", "JellyFull"),
    "Ground": ("GroundOuter", "GroundSide", "GroundTop", "GroundInner", "GroundFull"),
}


def layer_tiles(layer):
    return border_tiles(*LAYER_PIECES[layer])


def quarters(prefix, layer, order, backing=False):
    """Four quarter renderers (top-left, top-right, bottom-right, bottom-left, mirrored from the
    top-left piece) under `prefix`, with square and rounded backing objects when asked."""
    qs = [("TL", -0.25, 0.25, False, False), ("TR", 0.25, 0.25, True, False),
          ("BR", 0.25, -0.25, True, True), ("BL", -0.25, -0.25, False, True)]
    children = [{"name": q, "transform": {"position": [x, y, 0]},
                 "components": [{"type": "SpriteRenderer", "sortingLayerName": layer, "sortingOrder": order,
                                 "flipX": fx, "flipY": fy}]} for q, x, y, fx, fy in qs]
    if backing:
        children += [{"name": kind + q, "active": False, "transform": {"position": [x, y, 0]}}
                     for kind in ("Rect", "Round") for q, x, y, _, _ in qs]
    paths = {"spriteRenderers": [prefix + "/" + q[0] for q in qs]}
    if backing:
        paths["rect"] = [prefix + "/Rect" + q[0] for q in qs]
        paths["round"] = [prefix + "/Round" + q[0] for q in qs]
    return children, paths


# Jelly grows in from the neighbour it comes from: per direction, the code bit of that neighbour
# (neighbour order tl, t, tr, r, br, b, lb, l with y downward) and where the growing piece is
# pinned (x, y offset of its pivot and whether it swells vertically).
JELLY_GROW = {"Down": (1, (0, 0.5), True), "Up": (5, (0, -0.5), True),
              "Right": (7, (-0.5, 0), False), "Left": (3, (0.5, 0), False)}


def jelly_grow_elements():
    """One grow animation per direction for every code in which the cell it grows from has jelly."""
    out = []
    for direction, (bit, _, _) in JELLY_GROW.items():
        for n in range(256):
            code = format(n, "08b")
            if code[bit] == "1":
                out.append({"code": code, "growDirection": direction,
                            "animationPrefab": "Effects/JellyGrow" + direction, "animatorTrigger": "Grow"})
    return out


def jelly_grow_templates():
    """The grow animations: a jelly piece pinned on the side it comes from swells over the cell;
    the clip's end event (0.3 s) hands the cell to the jelly view."""
    out = {}
    for direction, (_, (px, py), vertical) in JELLY_GROW.items():
        name = "JellyGrow" + direction
        out[name] = {"name": name, "components": [
            {"type": "JellyGrowAnimation", "animator": "Clip", "growTransform": "Pivot", "vertical": vertical}],
            "children": [
                {"name": "Clip", "components": [
                    {"type": "Animator", "controller": {
                        "entryState": "Wait",
                        "parameters": [{"name": "Grow", "type": "Trigger"}],
                        "states": [{"name": "Wait", "length": 0},
                                   {"name": "Grow", "length": 0.3,
                                    "events": [{"time": 0.3, "function": "GrowAnimationEnd"}]}],
                        "transitions": [{"from": "Wait", "to": "Grow",
                                         "conditions": [{"parameter": "Grow", "mode": "If"}]}]}},
                    {"type": "JellyViewAnimationProxy", "jellyView": ""}]},
                {"name": "Pivot", "transform": {"position": [px, py, 0]}, "children": [
                    {"name": "Jelly", "transform": {"position": [-px, -py, 0], "scale": [1.84, 1.84, 1]},
                     "components": [{"type": "SpriteRenderer", "sprite": "JellyFull", "sortingLayerName": "Chips",
                                     "sortingOrder": 18, "color": [1, 1, 1, 1]}]}]}]}
    return out


def layer_template(kind):
    """Plate, carpet, jelly and ground views: their border pieces and tables."""
    if kind == "Plate":
        c1, p1 = quarters("View/Level1", "Cells", 3, True)
        c2, p2 = quarters("View/Level2", "Cells", 4, True)
        comps = [{"type": "PlateView", "firstLevelBorderComponent": "View/Level1",
                  "secondLevelBorderComponent": "View/Level2", "view": "View"},
                 {"type": "PlateLivesComponent"}]
        children = [{"name": "View", "children": [
            {"name": "Level1", "components": [{"type": "PlateBorderComponent", "firstLevel": True,
                                               "spriteRenderers": p1["spriteRenderers"], "rectBgSprites": p1["rect"],
                                               "roundBgSprites": p1["round"]}], "children": c1},
            {"name": "Level2", "components": [{"type": "PlateBorderComponent", "firstLevel": False,
                                               "spriteRenderers": p2["spriteRenderers"], "rectBgSprites": p2["rect"],
                                               "roundBgSprites": p2["round"]}], "children": c2}]}]
    elif kind == "Carpet":
        c, p = quarters("Tiles", "Cells", 4, True)
        comps = [{"type": "CarpetView", "borderComponent": "Tiles", "tilesContainer": "Tiles",
                  "spineAnimationContainer": "Spread"}]
        children = [{"name": "Tiles", "components": [{"type": "PlateBorderComponent", "firstLevel": True,
                                                      "spriteRenderers": p["spriteRenderers"],
                                                      "rectBgSprites": p["rect"], "roundBgSprites": p["round"]}],
                     "children": c},
                    {"name": "Spread", "active": False, "components": [
                        {"type": "SpriteRenderer", "sprite": "Plate1Full", "sortingLayerName": "Cells",
                         "sortingOrder": 4, "color": [1, 1, 1, 0.6]}]}]
    elif kind == "Jelly":
        c, p = quarters("View/Border", "Chips", 18, True)
        comps = [{"type": "JellyView", "jellyBorderComponent": "View/Border", "jellyView": "View",
                  "jellyGrowAnimator": "", "jellyTiles": layer_tiles("Jelly")},
                 {"type": "JellyGrowAnimationController", "growElements": jelly_grow_elements()}]
        children = [{"name": "View", "children": [
            {"name": "Border", "components": [{"type": "JellyBorderComponent",
                                               "spriteRenderers": p["spriteRenderers"], "rectMasks": p["rect"],
                                               "roundMasks": p["round"]}], "children": c}]}]
    else:  # Ground
        c, p = quarters("View/Border", "Chips", 12)
        comps = [{"type": "GroundView", "groundBorder": "View/Border", "groundTiles": layer_tiles("Ground")},
                 {"type": "ViewDeformationController", "view": "View"}, {"type": "HitDeformation"},
                 {"type": "DieDeformation"},
                 {"type": "GroundLivesComponent", "sprites": [sprite_name(kind, n) for n in range(1, 7)],
                  "spriteRenderer": "View/Lives", "crackPrefab": "GameItems/GroundCrack"}]
        children = [{"name": "View", "children": [
            {"name": "Border", "components": [{"type": "GroundBorderComponent",
                                               "spriteRenderers": p["spriteRenderers"]}], "children": c},
            {"name": "Lives", "transform": {"scale": [0.5, 0.5, 1]},
             "components": [{"type": "SpriteRenderer", "sprite": "Ground_1", "sortingLayerName": "Chips",
                             "sortingOrder": 13}]}]}]
    return {"name": kind, "components": comps, "children": children}


def curve(*points):
    return {"keys": [{"time": t, "value": v} for t, v in points]}


def configuration():
    items = [sprite_name(k, 1) if k in LIVES else sprite_name(k) for k in KINDS]
    items[KINDS.index("ColorChip")] = "ChipRandom"
    return {
        "type": "GameConfiguration",
        "chipsSprites": ["Chip" + c for c in COLOURS],
        "bulbsWholeSprites": ["Bulb" + c for c in COLOURS],
        "bulbsBrokenSprites": ["Bulb" + c + "_Broken" for c in COLOURS],
        "bulbsTransparentSprite": "Bulb_Glass",
        "randomChipSprite": "Chip_Any",
        "itemsSprites": items,
        "itemsSpritesGray": [s + "_Gray" for s in items],
        "plaidSprites": [{"code": "top", "sprites": ["Plaid_Top"]}, {"code": "center", "sprites": ["Plaid"]},
                         {"code": "bottom", "sprites": ["Plaid_Bottom"]}],
        "plaidGoalSprites": [{"sprite": "Goal" + c, "color": i} for i, c in enumerate(COLOURS)],
        "rewardFlyDoneEffect": "RewardFlyDoneEffect",
        "gameFieldTiles": border_tiles(),
        "patternsJsonFile": "board/patterns.json",
        "confirmDialoguePrefab": "ConfirmDialogue",
        "SelectScaleTime": 0.3,
        "SelectScaleCurve": curve((0, 1), (0.4, 1.15), (1, 1)),
        "HitScaleCurve": curve((0, 0), (0.3, 1), (1, 0)),
        "ItemDieScaleCurve": curve((0, 1), (0.3, 1.1), (1, 0)),
        "ItemDieLinearScaleCurve": curve((0, 1), (1, 0)),
        "ItemDieAlphaCurve": curve((0, 1), (0.6, 1), (1, 0)),
        "ItemAppearanceScaleCurve": curve((0, 0), (0.7, 1.1), (1, 1)),
        "ItemAppearanceAlphaCurve": curve((0, 0), (0.3, 1), (1, 1)),
        "ItemSuperAppearanceScaleCurve": curve((0, 0), (0.6, 1.3), (1, 1)),
        "BonusIdleCurve": curve((0, 0), (0.5, 1), (1, 0)),
        "BonusIdleZCurve": curve((0, 0), (0.5, 0.1), (1, 0)),
        "CellHighlightCurve": curve((0, 0), (0.3, 1), (1, 0)),
        "CellHelpHighlightCurve": curve((0, 0), (0.25, 1), (0.5, 0.3), (0.75, 1), (1, 0)),
        "explosionAnimationCurve": curve((0, 0), (0.2, 1), (1, 0)),
        "chipHelpAnimationCurve": curve((0, 0), (0.25, 0.25), (0.5, 0), (0.75, 0.25), (1, 0)),
        "chipHelpRotationAnimationCurve": curve((0, 0), (0.25, 1), (0.5, -1), (0.75, 1), (1, 0)),
        "BrokeEffectScaleCurve": curve((0, 0), (1, 1)),
        "SwipeZCurve": curve((0, 0), (0.5, 1), (1, 0)),
        # Goal flights: progress along the way, a turn, a bend off the straight line, the height.
        "flyToGoalAnimationCurve": curve((0, 0), (0.5, 0.35), (1, 1)),
        "flyToGoalAnimationRotationCurve": curve((0, 0), (0.5, 25), (1, 0)),
        "flyToGoalOffsetXCurve": curve((0, 0), (0.5, 0.8), (1, 0)),
        "flyToGoalOffsetYCurve": curve((0, 0), (0.5, 0.6), (1, 0)),
        "flyToGoalZAnimationCurve": curve((0, 0), (0.5, 0.5), (1, 0)),
        "flyToGoalZAnimationCurveIdol": curve((0, 0), (0.5, 0.3), (1, 0)),
        "flyToPlaidGoalAnimationCurve": curve((0, 0), (0.5, 0.4), (1, 0)),
        "flyToPlaidGoalScaleAnimationCurve": curve((0, 0), (1, 1)),
        "screenScaleCurve": curve((0.45, 1), (0.5625, 1), (1.0, 0.8), (1.78, 0.6)),
        "gold": "Gold", "hammer": "Hammer", "hand": "Hand",
        "horizontalLineBooster": "Line_Booster_H", "verticalLineBooster": "Line_Booster_V",
        "endlessLives": "Lives_Endless", "rewardCoin": "Coin",
        "startBonuses1": "Start_Bonus_1", "startBonuses2": "Start_Bonus_2", "startBonuses3": "Start_Bonus_3",
    }


def png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def sprites(folder):
    """The cells, markers, cover layers, shutter, plaid and effect pictures are all drawn by
    make_art.py; this generator writes only the templates that name them."""
    del folder


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


# ---- Obstacle views, death components and effects ---------------------------------------------

OBSTACLE_VIEW = {"BlockerStatic": "BoxView", "Dish": "DishView", "Stone": "StoneView", "LogHorizontal": "LogView",
                 "LogVertical": "LogView", "BlockerDynamic": "CookieView", "Coconut": "CoconutView",
                 "Coin": "CoinView", "Ice": "IceView", "PortalIn": "PortalInView", "PortalOut": "PortalInView",
                 "Prill": "PrillView", "Bush": "BushView", "Flower": "FlowerView", "Flask": "FlaskView",
                 "Polaroid": "PolaroidView", "BarrelOfHoney": "BarrelOfHoneyView"}
OBSTACLE_LIVES = {"Bush": "BushLivesComponent", "Flower": "FlowerLiveComponent", "Flask": "FlaskLivesComponent",
                  "Cloud": "CloudLivesComponent"}
FLASK_COLOURS = ["empty", "blue", "green", "red", "purpur", "yellow", "orange"]
# Skeletal clips (name, seconds) of the kinds drawn by a skeleton.
SKELETONS = {
    "Bush": [("Idle", 2), ("Idle2", 2), ("Start_flowers", 0.5), ("End_only_flowers", 0.5), ("End_all", 0.8),
             ("Tap_without_fower2", 0.4), ("Tap_with_fower", 0.4)],
    "Flower": [("Flower_Tap_1", 0.4), ("Flower_Tap_2", 0.5), ("Flower_Tap_3", 0.4), ("Flower_Tap_3_1", 0.4),
               ("Flower_idle", 1.5)],
    "Flask": [(stem + "/" + stem + "_" + c, t) for c in FLASK_COLOURS
              for stem, t in (("Idle", 1.2), ("Start", 0.6), ("Tap", 0.4), ("Swap", 0.3))],
    "Polaroid": [("1_tap", 0.4), ("2_idle", 1.0), ("3_start_foto_1", 0.5), ("4_diafragma_close", 0.6)],
    "BlockerStatic": [("Variant_1", 0.4)],
    "Chain": [("Chain_activ", 0.4)],
}
SKELETON_START = {"Bush": ("Idle", True), "Flower": ("Flower_idle", True), "Flask": ("Idle/Idle_empty", False),
                  "Polaroid": ("2_idle", False)}
BOMB_KINDS = {"Bomb"}
HONEY_CODES = ["".join("1" if (n >> (3 - i)) & 1 else "0" for i in range(4)) for n in range(16)]


def child_at(t, path):
    node = t
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == name)
    return node


def sprite_path_of(t):
    return "View/Shadow view/Sprite" if "Shadow view" in json.dumps(t) else "View/Sprite"


def burst_particles(colour=None, count=14):
    rgb = {"Blue": "#3D8BFF", "Green": "#3CCB4A", "Red": "#F0443A", "Violet": "#B04BE6", "Yellow": "#FFD23A",
           "Orange": "#FF8C2A"}.get(colour, "#FFE9A8")
    return {"type": "ParticleSystem", "sprite": "Spark", "duration": 0.3, "loop": False,
            "bursts": [{"time": 0, "count": count}], "startLifetime": [0.3, 0.5], "startSpeed": 3,
            "startSize": 0.14, "gravityModifier": 1,
            "colorOverLifetime": [{"time": 0, "color": rgb + "FF"}, {"time": 1, "color": rgb + "00"}]}


def debris_template():
    """The pieces an obstacle throws when it loses a life: small chips that fly up, fall and fade."""
    pieces = [{"name": "Piece%d" % i, "transform": {"position": [0.12 * (i - 1.5), 0.05 * (i % 2), 0],
                                                     "scale": [0.3, 0.3, 1]},
               "components": [{"type": "Rigidbody2D", "gravityScale": 1.5, "mass": 1},
                              {"type": "SpriteRenderer", "sprite": "Spark", "sortingLayerName": "Chips",
                               "sortingOrder": 40, "color": [0.85, 0.75, 0.6, 1]},
                              {"type": "BrokenPart", "minScale": 0.7, "maxScale": 1.2}]} for i in range(4)]
    return {"name": "Debris", "components": [{"type": "ItemBrokenEffect", "content": "Content"}],
            "children": [{"name": "Content", "children": pieces}]}


def effect_templates():
    """Chip and bomb bursts and the honey bursts, one per spill code (up, right, down, left)."""
    out = {}
    for c in COLOURS:
        out["ChipDie_" + c] = {"name": "ChipDie_" + c, "components": [burst_particles(c)]}
    out["ChipDieLight"] = {"name": "ChipDieLight", "components": [burst_particles(None, 6)]}
    out["Debris"] = debris_template()
    out["BombDie"] = {"name": "BombDie", "components": [burst_particles(None, 30)]}
    for code in HONEY_CODES:
        name = "HoneyBurst_" + code
        # The splash's animation ends the burst through a proxy to the root's handler.
        out[name] = {"name": name, "components": [
            {"type": "BarrelOfHoneyAnimation"},
            burst_particles(None, 8 + 4 * code.count("1"))],
            "children": [{"name": "Splash", "components": [
                {"type": "SpriteRenderer", "sprite": "Honey_Burst", "sortingLayerName": "Chips", "sortingOrder": 40,
                 "color": [1, 0.8, 0.3, 0.85]},
                {"type": "Animator", "controller": {
                    "entryState": "Burst",
                    "states": [{"name": "Burst", "length": 0.6,
                                "events": [{"time": 0.6, "function": "EndAnimation"}]}],
                    "transitions": []}},
                {"type": "BarrelOfHoneyAnimationProxy", "barrelOfHoneyAnimation": ""}]}]}
    out.update(blast_effect_templates())
    out.update(jelly_grow_templates())
    return out


def rocket_half(name, direction, sprite, scale):
    """One half of the line rocket: flies along `direction` once the rocket has grown."""
    return {"name": name, "components": [{"type": "LineEffectMoveComponent", "enabled": False,
                                          "moveDirection": direction}],
            "children": [{"name": "Sprite", "transform": {"scale": scale},
                          "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Effects",
                                          "sortingOrder": 20}]},
                         {"name": "Trail", "active": False,
                          "components": [{**burst_particles(None, 0), "loop": True, "rateOverTime": 40,
                                          "bursts": [], "gravityModifier": 0, "startSpeed": 0.5}]}]}


def blast_effect_templates():
    """The blast effects: the line rocket (both ways), its burst at a box, the explosion circle,
    the lens ripple after it, the colour bomb's bolt and the light of two merging pieces."""
    # The halves scale toward (3, 1.2) as they fly; the sprites are sized back to about 0.8 long.
    lying, standing = [0.27, 0.6, 1], [0.17, 0.67, 1]
    out = {}
    for name, first, second in (("LineRocketHorizontal", ([-1, 0, 0], "RocketLeft", lying),
                                 ([1, 0, 0], "RocketRight", lying)),
                                ("LineRocketVertical", ([0, 1, 0], "RocketUp", standing),
                                 ([0, -1, 0], "RocketDown", standing))):
        out[name] = {"name": name, "components": [{"type": "LineEffect", "firstLineMove": "First",
                                                   "secondLineMove": "Second", "firstLineParticles": "First/Trail",
                                                   "secondLineParticles": "Second/Trail"}],
                     "children": [rocket_half("First", *first), rocket_half("Second", *second)]}
    out["RocketBurst"] = {"name": "RocketBurst", "components": [burst_particles(None, 16)]}
    out["BlastCircle"] = {"name": "BlastCircle", "components": [{"type": "BombEffect", "scaleTransform": "Ring"}],
                          "children": [{"name": "Ring", "components": [
                              {"type": "SpriteRenderer", "sprite": "BlastRing", "sortingLayerName": "Effects",
                               "sortingOrder": 10, "color": [1, 1, 1, 0.9]}]}]}
    out["BlastLens"] = {"name": "BlastLens", "components": [
        {"type": "FishEyeEffect", "meshRenderer": "Disc", "effectTime": 0.4,
         "alphaCurve": curve((0, 0.8), (0.5, 0.5), (1, 0))}],
        "children": [{"name": "Disc", "components": [
            {"type": "SpriteRenderer", "sprite": "BlastLens", "sortingLayerName": "Effects", "sortingOrder": 5}]}]}
    out["ColorBombBolt"] = {"name": "ColorBombBolt", "components": [
        {"type": "SpriteRenderer", "sprite": "Bolt", "sortingLayerName": "Effects", "sortingOrder": 25},
        {**burst_particles(None, 0), "loop": True, "rateOverTime": 30, "bursts": [], "gravityModifier": 0,
         "startSpeed": 0.3}]}
    # A start bonus's sparkle as it grows in: gold sparks thrown all round.
    out["StartBonusSparkle"] = {"name": "StartBonusSparkle", "components": [
        {**burst_particles("Yellow", 18), "gravityModifier": 0, "startSpeed": 2.2, "startSize": 0.2,
         "startLifetime": [0.4, 0.7], "sortingLayerName": "Effects", "sortingOrder": 30}]}
    out["MergeLight"] = {"name": "MergeLight", "components": [
        {"type": "SpriteRenderer", "sprite": "BlastLens", "sortingLayerName": "Effects", "sortingOrder": 4,
         "color": [1, 1, 0.8, 0.6]}]}
    return out


def blast_configuration():
    return {
        "lineEffectHorizontal": "Effects/LineRocketHorizontal", "lineEffectVertical": "Effects/LineRocketVertical",
        "rocketBrokenEffect": "Effects/RocketBurst", "newBombEffect": "Effects/BlastCircle",
        "fishEyeEffect": "Effects/BlastLens", "colorBombParticlesEffect": "Effects/ColorBombBolt",
        "bonusMergeLightEffect": "Effects/MergeLight", "startBonusAppearanceEffect": "Effects/StartBonusSparkle",
        "LineEffectXScaleCurve": curve((0, 0.3), (0.6, 1.15), (1, 1)),
        "LineEffectYScaleCurve": curve((0, 0.3), (0.6, 1.15), (1, 1)),
    }


def blast_sprites(folder):
    """The reward arrival flash: a soft ring that leaves the counter's digits clear (the rockets,
    the blast's ring and lens, the bolt and the spark are drawn by make_art.py)."""
    def arrival_ring(x, y):
        r = ((x - 49.5) ** 2 + (y - 49.5) ** 2) ** 0.5
        return (255, 255, 255, int(255 * (1 - abs(r - 44) / 6))) if abs(r - 44) < 6 else (0, 0, 0, 0)
    png(os.path.join(folder, "RewardArrivalRing.png"), 100, 100, arrival_ring)


def obstacle_views(kind, t):
    """Gives the obstacles their own view classes, skeletons and lives displays, and the chips and
    bombs their bursting deaths."""
    comps = t["components"]
    if kind in OBSTACLE_VIEW:
        comps[0]["type"] = OBSTACLE_VIEW[kind]
    path = sprite_path_of(t)
    for c in comps:
        if c["type"] == "LivesComponent" and kind in OBSTACLE_LIVES:
            c["type"] = OBSTACLE_LIVES[kind]
    if kind in SKELETONS:
        node = child_at(t, path)
        sk = {"type": "SkeletonAnimation", "animations": [{"name": n, "duration": d} for n, d in SKELETONS[kind]]}
        if kind in SKELETON_START:
            sk["animationName"], sk["loop"] = SKELETON_START[kind]
        node.setdefault("components", []).append(sk)
        if kind != "Chain":
            comps[0]["skeletonAnimation"] = path
            comps[0]["meshRenderer"] = path
        for c in comps:
            if c["type"] in ("BushLivesComponent", "FlowerLiveComponent", "BoxLivesComponent"):
                c["skeletonAnimation"] = path
    if kind == "Flask":
        comps.append({"type": "FlaskSpineView", "skeletonAnimation": path, "tint": path})
        comps[0]["spineView"] = ""
    if kind == "Cloud":
        child_at(t, path).setdefault("components", []).append({"type": "CloudBounceComponent"})
        comps[0]["bounce"] = path
        comps[0]["sprites"] = [path]
    if kind == "Ice":
        # Glints at random moments, and the shine of one or two lives.
        view = child_at(t, "View")
        for i in (1, 2):
            view["children"].append({"name": "Blick%d" % i, "transform": {"position": [0.15 * (i * 2 - 3), 0.1, 0]},
                                     "components": [{"type": "BlicksEffect"},
                                                    {**burst_particles(None, 3), "playOnAwake": False}]})
            view["children"].append({"name": "Shine%d" % i, "active": False,
                                     "components": [{**burst_particles(None, 0), "loop": True, "rateOverTime": i * 2,
                                                     "bursts": []}]})
        comps[0]["blicks"] = ["View/Blick1", "View/Blick2"]
        comps[0]["shineParticles"] = ["View/Shine1", "View/Shine2"]
    if kind in IDOLS:
        # The idol's last second: a golden copy shows through two glints kept at the idol's order.
        shadow_view = child_at(t, "View/Shadow view")
        sprite = child_at(t, path)["components"][0]["sprite"]
        order = child_at(t, path)["components"][0]["sortingOrder"]
        shadow_view["children"].append({"name": "Color", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Chips", "sortingOrder": order + 1,
             "color": [1, 0.85, 0.3, 0.8]}]})
        shadow_view["children"].append({"name": "Mask", "active": False, "components": [
            {"type": "IdolMaskSorter", "mainSprite": path, "mask1": "View/Shadow view/Mask/Glint1",
             "mask2": "View/Shadow view/Mask/Glint2"}], "children": [
            {"name": "Glint%d" % i, "transform": {"position": [0.2 * (2 * i - 3), 0.1 * (3 - 2 * i), 0],
                                                  "scale": [0.6, 0.6, 1]},
             "components": [{"type": "SpriteRenderer", "sprite": "Spark", "sortingLayerName": "Chips",
                             "sortingOrder": order}]} for i in (1, 2)]})
        for c in comps:
            if c["type"] == "IdolLivesComponent":
                c["maskEffect"] = "View/Shadow view/Mask"
                c["idolColorSprite"] = "View/Shadow view/Color"
    if kind == "LogHorizontal" or kind == "LogVertical":
        # The connector toward the previous log: left of a lying log, below a standing one.
        offset = [-0.5, 0, 0] if kind == "LogHorizontal" else [0, -0.5, 0]
        scale = [0.3, 0.5, 1] if kind == "LogHorizontal" else [0.5, 0.3, 1]
        child_at(t, "View")["children"].append({
            "name": "Connector", "active": False, "transform": {"position": offset, "scale": scale},
            "components": [{"type": "SpriteRenderer", "sprite": "Log_Joint", "sortingLayerName": "Chips",
                            "sortingOrder": 11}]})
        comps.append({"type": "LogTransition", "logTransition": "View/Connector"})
        comps[0]["logTransition"] = ""
    for i, c in enumerate(comps):
        if c["type"] != "DieDeformation":
            continue
        if kind == "ColorChip":
            comps[i] = {"type": "ColorChipDieDeformation",
                        "dieParticles": ["Effects/ChipDie_" + col for col in COLOURS],
                        "_dieScaleCurve": curve((0, 1), (0.3, 1.1), (1, 0)), "_dieAlphaCurve": curve((0, 1), (1, 1))}
        elif kind in BOMB_KINDS:
            comps[i] = {"type": "BombDieDeformation", "dieParticles": "Effects/BombDie",
                        "_dieScaleCurve": curve((0, 1), (1, 0)), "_dieAlphaCurve": curve((0, 1), (1, 0))}
    return t


def obstacle_configuration():
    return {
        "barrelOfHoneyPrefabs": [{"code": c, "diePrefab": "Effects/HoneyBurst_" + c} for c in HONEY_CODES],
        "colorChipDieLightEffect": "Effects/ChipDieLight",
        "BounceCloudScaleCurve": curve((0, 1), (0.3, 0.88), (0.7, 1.06), (1, 1)),
    }


def main():
    items = os.path.join(ROOT, "templates", "GameItems")
    os.makedirs(items, exist_ok=True)
    for kind in KINDS:
        if kind == "EmptyCell":
            template = cell_template()
        elif kind in LAYER_TEMPLATES:
            template = layer_template(kind)
        else:
            template = obstacle_views(kind, item_template(kind))
        write(os.path.join(items, kind + ".json"), template)
    write(os.path.join(items, "GroundCrack.json"), {"name": "GroundCrack", "components": [
        {"type": "SpriteRenderer", "sprite": "GroundCrack", "sortingLayerName": "Chips", "sortingOrder": 14,
         "color": [1, 1, 1, 0]}]})
    write(os.path.join(ROOT, "templates", "GameField.json"),
          {"name": "GameField", "components": [{"type": "GameField"}, {"type": "ItemsShineController"},
                                               {"type": "TileDataManager", "tileData1": layer_tiles("Plate1"),
                                                "tileData2": layer_tiles("Plate2")}]})
    write(os.path.join(ROOT, "board", "GameConfiguration.json"), {**configuration(), **obstacle_configuration(), **blast_configuration()})
    os.makedirs(os.path.join(ROOT, "templates", "Effects"), exist_ok=True)
    for name, effect in effect_templates().items():
        write(os.path.join(ROOT, "templates", "Effects", name + ".json"), effect)
    os.makedirs(os.path.join(ROOT, "sprites"), exist_ok=True)
    sprites(os.path.join(ROOT, "sprites"))


if __name__ == "__main__":
    main()
