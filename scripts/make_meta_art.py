#!/usr/bin/env python3
"""Draws the meta's pictures in the board's style (dark outline, flat body lit from the top left,
soft shadow) as SVG under content/art/meta/ and rasterises each with rsvg-convert into the PNG
the engine loads:
- per location bundle (content/bundles/Android/Locations/locationN/sprites/): the ground
  LevelNBack, each building at each level BuildingN-i-L with its small picture i_L;
- the world map's picture of each location LevelNWorldMapIcon, a bundle of its own
  (content/bundles/Android/WorldMapIcons/levelNworldmapicon);
- shared (content/sprites/): the build, attack and dig effects, the hole an attack leaves, the
  dig spot, the default avatar, the counters' icons (coins, crystals, stars, shields, attack, dig), the
  level-complete star, the play button and the screens' button, panel and top bar (grey, sliced, tinted by
  the image's colour), a switch's knob, a notification badge, the launcher's backdrop and title plate.
Each picture is as many pixels as it is drawn on a 1080x1920 screen, or fewer."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import INK, circle, ellipse, f, gradient, path, poly, radial, rect, shadow, shine, star_points  # noqa: E402
from make_art import coin, find_rsvg, rasterise, svg  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT
SVG_DIR = os.path.join(ROOT, "art", "meta")
BUNDLES = os.path.join(ROOT, "bundles", "Android", "Locations")

LOCATIONS = 3
# The building spots in world units (as the meta scene places them) and the world's size the
# ground covers (the camera shows x -5.6..5.6, y -10..10).
SPOTS = [(-3.0, 3.5), (3.0, 3.5), (-3.0, -1.0), (3.0, -1.0), (0.0, 1.3)]
WORLD_W, WORLD_H = 11.5, 20.5
BACK_W, BACK_H = 288, 512  # the ground's pixels (drawn 4x larger)
BUILDING_PX = 200  # a building's picture; its template scale keeps it 3.3 units wide
MINI_PX = 128


def count(n):
    return 4 if n == 1 else 5


def max_level(n):
    return 2 if n == 1 else 3


# Per location: ground light and dark, path, accent (trees), water.
THEMES = [
    {"ground": ("#7ccf5a", "#4f9a3c"), "path": "#e2c48a", "tree": ("#3f9a3a", "#2c7430"), "water": "#5fb4e8",
     "trunk": "#8a5a2b"},
    {"ground": ("#e6c27a", "#c2954a"), "path": "#f4e2b4", "tree": ("#d9822b", "#a85a1c"), "water": "#63b6c9",
     "trunk": "#7a4a22"},
    {"ground": ("#d8eef6", "#9ccbe0"), "path": "#f6fbff", "tree": ("#3c7a6a", "#285a50"), "water": "#3a7bc8",
     "trunk": "#5a4030"},
]
# Wall, roof and trim colours per building index.
HOUSES = [("#f3d9a4", "#d0483c", "#8a5a2b"), ("#cfe3f2", "#3a6fc0", "#5a6a80"), ("#f2c9d6", "#8e3fa0", "#7a3a5a"),
          ("#e8e0c8", "#3f9a5a", "#6a5a3a"), ("#f6e6a0", "#d07a20", "#8a6a2a")]


def world_to_back(x, y):
    return (x + WORLD_W / 2) / WORLD_W * BACK_W, (WORLD_H / 2 - y) / WORLD_H * BACK_H


# ---- the grounds ----

def tree(x, y, s, theme):
    light, dark = theme["tree"]
    return (shadow(x + 2 * s, y + 10 * s, 9 * s, 3 * s) + rect(x - 2 * s, y + 2 * s, 4 * s, 9 * s, theme["trunk"], sw=1.5)
            + circle(x, y - 4 * s, 9 * s, dark, sw=1.8) + circle(x - 2 * s, y - 6 * s, 6 * s, light, stroke="none", sw=0)
            + shine(x - 4 * s, y - 9 * s, 2.5 * s, 1.5 * s, 0.4))


def rock(x, y, s):
    return (shadow(x, y + 4 * s, 7 * s, 2 * s) + path(f"M{f(x - 7 * s)},{f(y + 3 * s)} Q{f(x - 6 * s)},{f(y - 5 * s)} "
                                                      f"{f(x)},{f(y - 6 * s)} Q{f(x + 7 * s)},{f(y - 4 * s)} "
                                                      f"{f(x + 7 * s)},{f(y + 3 * s)} Z", fill="#a8a4b4", sw=1.8)
            + shine(x - 2 * s, y - 3 * s, 2.5 * s, 1.2 * s, 0.5))


def flower(x, y, colour):
    return "".join(circle(x + 2.2 * math.cos(a), y + 2.2 * math.sin(a), 1.6, colour, stroke="none", sw=0)
                   for a in (0, 1.26, 2.51, 3.77, 5.03)) + circle(x, y, 1.2, "#fff3a0", stroke="none", sw=0)


def ground(n):
    theme = THEMES[n - 1]
    light, dark = theme["ground"]
    rnd = random.Random(n * 7919)
    out = [f'<defs>{radial("gr", light, dark, 0.45, 0.4)}</defs>', rect(0, 0, BACK_W, BACK_H, "url(#gr)", stroke="none", sw=0)]
    # Soft patches of lighter and darker ground.
    for _ in range(18):
        x, y = rnd.uniform(0, BACK_W), rnd.uniform(0, BACK_H)
        out.append(ellipse(x, y, rnd.uniform(20, 46), rnd.uniform(10, 22), rnd.choice([light, dark]), stroke="none", sw=0,
                           extra='opacity="0.35"'))
    # Water: a pond (a river for the coast) in the lower part.
    if n == 3:
        out.append(path(f"M0,{BACK_H - 70} Q{BACK_W * 0.3},{BACK_H - 110} {BACK_W * 0.55},{BACK_H - 80} "
                        f"T{BACK_W},{BACK_H - 95} V{BACK_H} H0 Z", fill=theme["water"], sw=3))
        out.append(path(f"M20,{BACK_H - 50} q20,-6 40,0 M140,{BACK_H - 40} q20,-6 40,0", stroke="#ffffff", sw=2,
                        extra='opacity="0.6"'))
    else:
        out.append(ellipse(BACK_W * 0.5, BACK_H - 62, 60, 22, theme["water"], sw=3))
        out.append(shine(BACK_W * 0.44, BACK_H - 68, 22, 5, 0.45))
    # Paths from the middle spot to each other spot.
    cx, cy = world_to_back(SPOTS[4][0], SPOTS[4][1] - 1.2)
    for i in range(4):
        x, y = world_to_back(SPOTS[i][0], SPOTS[i][1] - 1.2)
        out.append(path(f"M{f(cx)},{f(cy)} Q{f((cx + x) / 2)},{f(y)} {f(x)},{f(y)}", stroke=theme["path"], sw=13,
                        extra='opacity="0.9"'))
    out.append(path(f"M{f(cx)},{f(cy)} V{BACK_H - 90}", stroke=theme["path"], sw=13, extra='opacity="0.9"'))
    # A plot under every spot, where the buildings stand.
    for x, y in SPOTS[:count(n)]:
        px, py = world_to_back(x, y - 1.25)
        out.append(ellipse(px, py, 40, 13, theme["path"], stroke=dark, sw=2))
    # Trees, rocks and flowers round the edges, kept off the spots and the top bar.
    taken = [world_to_back(x, y) for x, y in SPOTS]
    things = []
    for _ in range(70):
        x, y = rnd.uniform(8, BACK_W - 8), rnd.uniform(40, BACK_H - 110)
        if any(abs(x - tx) < 48 and abs(y - ty) < 52 for tx, ty in taken):
            continue
        things.append((y, x, rnd.random()))
    for y, x, kind in sorted(things):
        if kind < 0.5:
            out.append(tree(x, y, rnd.uniform(0.8, 1.2), theme))
        elif kind < 0.7:
            out.append(rock(x, y, rnd.uniform(0.6, 1.0)))
        else:
            out.append(flower(x, y, rnd.choice(["#ff6a8a", "#ffffff", "#ffd23a", "#a552ea"])))
    return "".join(out)


# ---- the buildings ----

def window(x, y, w, h, lit):
    glass = "#ffe98a" if lit else "#7aa6c8"
    return rect(x, y, w, h, glass, r=2, sw=2.5) + path(f"M{f(x + w / 2)},{f(y)} V{f(y + h)}", sw=1.5)


def scaffold(x0, x1, top, bottom):
    """Wooden poles and boards round a building that is not done."""
    out = []
    for x in (x0, x1):
        out.append(path(f"M{f(x)},{f(bottom)} V{f(top)}", stroke="#a0703a", sw=5))
    y = bottom - 22
    while y > top + 6:
        out.append(rect(x0 - 4, y, x1 - x0 + 8, 6, "#c89050", sw=2))
        y -= 34
    out.append(path(f"M{f(x0)},{f(bottom)} L{f(x1)},{f(top + 10)}", stroke="#a0703a", sw=3))
    return "".join(out)


def building(n, i, level):
    """Building i of location n at `level`: a hut with scaffolding at 1, then a house with more
    floors, a better roof and its trimmings at each level."""
    wall, roof, trim = HOUSES[(i - 1 + n - 1) % len(HOUSES)]
    top_level = max_level(n)
    done = level / top_level  # 0.33 .. 1
    s = 200
    bottom = 186
    floors = level
    floor_h = 36
    half = 46 + 10 * (level - 1)
    x0, x1 = s / 2 - half, s / 2 + half
    top = bottom - floors * floor_h - 8
    out = [shadow(s / 2 + 6, bottom + 2, half + 24, 9)]
    if level == top_level:
        # A garden and a fence at the top level.
        out.append(ellipse(s / 2, bottom - 2, half + 30, 11, "#5fbf4a", sw=2.5))
        for fx in range(int(x0 - 24), int(x1 + 28), 12):
            out.append(rect(fx, bottom - 14, 5, 14, "#f6f0e0", r=1.5, sw=1.5))
        out.append(circle(x0 - 18, bottom - 16, 9, "#3f9a3a", sw=2) + flower(x1 + 18, bottom - 12, "#ff6a8a"))
    body = wall if level > 1 else "#d8b27a"
    out.append(rect(x0, top, x1 - x0, bottom - top, body, r=3, sw=4))
    # Stone footing and floor lines.
    out.append(rect(x0 - 3, bottom - 10, x1 - x0 + 6, 10, "#a8a4b4", r=2, sw=3))
    for k in range(1, floors):
        y = bottom - k * floor_h
        out.append(path(f"M{f(x0)},{f(y)} H{f(x1)}", stroke=trim, sw=3))
    if level == 1:
        # Planks on a hut.
        for px in range(int(x0 + 12), int(x1), 14):
            out.append(path(f"M{px},{f(top + 4)} V{bottom - 12}", stroke="#b08a50", sw=2))
    # Windows, lit from the second level on; a door on the ground floor.
    for k in range(floors):
        y = bottom - (k + 1) * floor_h + 8
        cols = 2 + (level - 1)
        span = (x1 - x0) - 20
        for c in range(cols):
            wx = x0 + 10 + span * (c + 0.5) / cols - 8
            if k == 0 and c == cols // 2:
                continue
            out.append(window(wx, y, 16, 18, level > 1))
    dw = 22
    out.append(rect(s / 2 - dw / 2, bottom - 34, dw, 24, trim, r=8, sw=3) + circle(s / 2 + 6, bottom - 22, 1.8, "#ffd23a", sw=0))
    # The roof: a flat straw roof at 1, a tiled gable at 2, a gable with a tower and flag at 3.
    if level == 1:
        out.append(poly([(x0 - 12, top + 2), (s / 2, top - 30), (x1 + 12, top + 2)], "#e6c25a", sw=4))
        out.append(path(f"M{f(x0)},{f(top - 4)} L{f(s / 2)},{f(top - 24)} L{f(x1)},{f(top - 4)}", stroke="#b8962a", sw=2))
    else:
        rh = 40 + 8 * level
        out.append(poly([(x0 - 14, top + 4), (s / 2, top - rh), (x1 + 14, top + 4)], roof, sw=4))
        for k in range(1, 4):
            y = top + 4 - rh * k / 4
            w = (x1 - x0 + 28) / 2 * (1 - k / 4)
            out.append(path(f"M{f(s / 2 - w)},{f(y)} H{f(s / 2 + w)}", stroke=INK, sw=1.5, extra='opacity="0.35"'))
        out.append(shine(s / 2 - 16, top - rh / 2, 10, 4, 0.35))
        out.append(rect(x1 - 26, top - rh * 0.62, 12, 24, "#b05a3a", sw=3))  # chimney
        if level >= 3:
            tx = x0 + 4
            out.append(rect(tx - 14, top - 52, 28, 56, wall, sw=3.5) + window(tx - 6, top - 40, 12, 14, True))
            out.append(poly([(tx - 20, top - 50), (tx, top - 82), (tx + 20, top - 50)], roof, sw=3.5))
            out.append(path(f"M{f(tx)},{f(top - 82)} V{f(top - 104)}", sw=2.5) +
                       poly([(tx, top - 104), (tx + 18, top - 98), (tx, top - 92)], "#ffd23a", sw=2))
    if level < top_level:
        out.append(scaffold(x1 + 8, x1 + 22, top + 10, bottom))
    out.append(shine(x0 + 12, top + 10, 8, 4, 0.4 * done))
    return "".join(out)


def world_icon(n):
    """The world map's picture of a location: an island of its ground with its houses."""
    theme = THEMES[n - 1]
    light, dark = theme["ground"]
    out = [f'<defs>{radial("wi", light, dark, 0.4, 0.35)}</defs>', ellipse(150, 178, 140, 96, "#3a7bc8", sw=4),
           ellipse(150, 168, 120, 78, "url(#wi)", sw=4), shine(110, 130, 30, 10, 0.35)]
    for k, (x, y) in enumerate([(110, 150), (190, 150), (150, 190), (95, 200), (205, 200)][:count(n)]):
        wall, roof, _ = HOUSES[(k + n - 1) % len(HOUSES)]
        out.append(rect(x - 14, y - 14, 28, 22, wall, sw=3) + poly([(x - 18, y - 12), (x, y - 32), (x + 18, y - 12)], roof, sw=3))
    out.append(tree(60, 170, 1.4, theme) + tree(240, 165, 1.4, theme))
    return "".join(out)


def world_icon_unknown():
    """A location not yet here: an island under clouds."""
    out = [ellipse(150, 178, 140, 96, "#3a7bc8", sw=4), ellipse(150, 168, 120, 78, "#8aa070", sw=4)]
    for x, y, r in ((95, 150, 40), (150, 130, 50), (205, 150, 40), (120, 185, 36), (185, 185, 36)):
        out.append(circle(x, y, r, "#eef2f8", sw=3))
    out.append(path("M136,140 Q136,118 152,118 Q168,118 168,134 Q168,146 152,150 V162", stroke="#8a90a4", sw=9)
               + circle(152, 180, 6, "#8a90a4", sw=0))
    return "".join(out)


# ---- effects, avatar, icons ----

def build_effect():
    """Dust, sparkles, a hammer and flying boards: something is being built."""
    out = [ellipse(120, 190, 96, 30, "#f4e8d0", sw=3, extra='opacity="0.85"'),
           ellipse(70, 170, 40, 26, "#efe2c6", sw=3, extra='opacity="0.85"'),
           ellipse(170, 172, 44, 28, "#efe2c6", sw=3, extra='opacity="0.85"')]
    out.append(rect(60, 96, 80, 12, "#c89050", sw=3, extra='transform="rotate(-24 100 102)"'))
    out.append(rect(120, 70, 70, 12, "#d6a15a", sw=3, extra='transform="rotate(18 155 76)"'))
    out.append(rect(104, 120, 12, 56, "#8a5a2b", r=3, sw=3, extra='transform="rotate(-35 110 148)"'))
    out.append(rect(86, 104, 46, 22, "#8a90a4", r=4, sw=3, extra='transform="rotate(-35 110 115)"'))
    for x, y, r in ((40, 60, 10), (200, 40, 8), (180, 120, 7), (30, 130, 6), (120, 30, 9)):
        out.append(poly(star_points(x, y, r, r * 0.4, 4), "#ffe27a", sw=2))
    return "".join(out)


def explosion():
    out = [poly(star_points(100, 100, 94, 56, 12), "#ff7a1e", sw=4), poly(star_points(100, 100, 66, 40, 10, -72), "#ffd23a", sw=3),
           circle(100, 100, 30, "#fff6c0", sw=3)]
    for a in range(0, 360, 45):
        x, y = 100 + 84 * math.cos(math.radians(a + 20)), 100 + 84 * math.sin(math.radians(a + 20))
        out.append(circle(x, y, 6, "#5a4a48", sw=2))
    return "".join(out)


def meteor():
    return (path("M96,24 L30,90", stroke="#ffb04a", sw=22, extra='opacity="0.55"') +
            path("M96,24 L44,76", stroke="#ffe27a", sw=10, extra='opacity="0.8"') +
            circle(32, 88, 22, "#6a5a58", sw=4) + circle(26, 84, 5, "#4a3a3a", sw=0) + circle(40, 94, 4, "#4a3a3a", sw=0)
            + shine(26, 78, 7, 4, 0.45))


def smoke():
    out = []
    for x, y, r, c in ((100, 160, 40, "#8a8494"), (70, 120, 32, "#a19ca9"), (130, 110, 30, "#a19ca9"),
                       (95, 70, 26, "#bdb8c4"), (120, 36, 18, "#d6d2dc")):
        out.append(circle(x, y, r, c, sw=3, extra='opacity="0.9"'))
    return "".join(out)


def hole():
    """The crater an attack leaves where a building stood, with rubble."""
    out = [ellipse(120, 150, 100, 44, "#6a4a30", sw=4), ellipse(120, 156, 76, 30, "#3a2a20", sw=3)]
    for x, y, w, rot in ((40, 120, 26, 20), (180, 128, 22, -30), (70, 176, 20, 50), (170, 176, 28, 10), (120, 104, 18, -15)):
        out.append(rect(x - w / 2, y - 7, w, 14, "#c0b8a8", r=2, sw=3, extra=f'transform="rotate({rot} {x} {y})"'))
    out.append(rect(150, 92, 10, 60, "#8a5a2b", sw=3, extra='transform="rotate(28 155 122)"'))
    return "".join(out)


def dig_spot():
    """Where a dig can be made on a visit: a mound of loose earth marked with a cross."""
    return (shadow(50, 80, 40, 8) + path("M8,74 Q14,46 50,42 Q86,46 92,74 Z", fill="#9a6a3a", sw=4)
            + path("M24,70 Q30,56 50,54 Q70,56 76,70", stroke="#c08a50", sw=3)
            + path("M32,18 L68,46 M68,18 L32,46", stroke=INK, sw=14) + path("M32,18 L68,46 M68,18 L32,46", stroke="#ec3240", sw=8)
            + shine(36, 58, 8, 3, 0.35))


def avatar():
    out = [f'<defs>{radial("av", "#a9c8ff", "#3a6fc0")}</defs>', rect(4, 4, 120, 120, "url(#av)", r=24, sw=5),
           path("M24,124 Q24,84 64,84 Q104,84 104,124 Z", fill="#f6e6a0", sw=4), circle(64, 54, 24, "#ffd9b0", sw=4),
           path("M40,50 Q44,26 64,28 Q86,28 88,50 Q76,38 64,40 Q50,40 40,50 Z", fill="#8a5a2b", sw=3),
           circle(56, 56, 3, INK, sw=0), circle(72, 56, 3, INK, sw=0), path("M56,66 Q64,72 72,66", sw=3),
           shine(34, 28, 14, 6, 0.4)]
    return "".join(out)


def star_icon(s=128):
    k = s / 100
    return (shadow(50 * k, 92 * k, 30 * k, 5 * k) + poly(star_points(50 * k, 53 * k, 46 * k, 20 * k), "#ffcf3a", sw=4 * k)
            + poly(star_points(50 * k, 53 * k, 30 * k, 13 * k), "#ffe27a", stroke="none", sw=0)
            + shine(36 * k, 34 * k, 9 * k, 4 * k, 0.7))


def big_star():
    """The level-complete screen's star: a large gold star with a rim and rays behind."""
    rays = "".join(path(f"M150,150 L{f(150 + 138 * math.cos(math.radians(a)))},{f(150 + 138 * math.sin(math.radians(a)))}",
                        stroke="#fff3a0", sw=10, extra='opacity="0.45"') for a in range(-90, 270, 30))
    return (rays + shadow(150, 262, 90, 12) + poly(star_points(150, 156, 136, 62), "#f5b400", sw=7)
            + poly(star_points(150, 156, 112, 51), "#ffd23a", stroke="#c98a00", sw=3)
            + shine(124, 124, 16, 7, 0.6))


def scaled(body, k):
    return f'<g transform="scale({f(k)})">{body}</g>'


def crystal():
    return (shadow(50, 92, 26, 5) + poly([(50, 8), (84, 38), (50, 92), (16, 38)], "#e45ef0", sw=4) +
            poly([(50, 8), (66, 38), (50, 92), (34, 38)], "#f8a0fa", stroke="#a828b4", sw=1.5) +
            path("M16,38 H84", stroke="#a828b4", sw=2) + shine(36, 30, 6, 4, 0.7))


def shield():
    return (shadow(50, 94, 26, 5) + path("M50,8 L86,20 Q86,66 50,92 Q14,66 14,20 Z", fill="#7fd0ff", sw=4) +
            path("M50,20 L74,28 Q74,62 50,80 Z", fill="#3f8ad0", stroke="none", sw=0) + shine(32, 30, 8, 5, 0.6))


def sword():
    return (shadow(50, 94, 22, 4) + poly([(74, 10), (86, 14), (46, 62), (40, 56)], "#e6ecf6", sw=3.5) +
            rect(28, 56, 30, 9, "#c98a00", r=3, sw=3, extra='transform="rotate(45 43 60)"') +
            rect(22, 66, 10, 22, "#8a5a2b", r=3, sw=3, extra='transform="rotate(45 27 77)"') + circle(18, 84, 5, "#ffcf3a", sw=2.5)
            + path("M50,52 L80,16", stroke="#ffffff", sw=2, extra='opacity="0.7"'))


def shovel():
    return (shadow(50, 94, 22, 4) + rect(45, 8, 10, 50, "#a0703a", r=3, sw=3) + rect(36, 4, 28, 10, "#8a5a2b", r=4, sw=3) +
            path("M30,56 H70 V70 Q70,90 50,94 Q30,90 30,70 Z", fill="#c0c8d8", sw=4) + shine(40, 66, 4, 8, 0.6))


def button(colour, dark, gid):
    """A rounded button drawn to be sliced (30 px corners): outline, body lit from the top, a
    darker lip at the bottom. In grey it takes the colour of the image that shows it."""
    return (f'<defs>{gradient(gid, colour, dark)}</defs>' + rect(3, 5, 90, 88, dark, r=26, sw=0, stroke="none")
            + rect(3, 3, 90, 82, f"url(#{gid})", r=26, sw=4) + rect(14, 10, 68, 16, "#ffffff", r=8, stroke="none", sw=0,
                                                                  extra='opacity="0.35"'))


def panel():
    """A popup's or a bar's body, sliced like the button: grey, tinted by its image's colour."""
    return (rect(3, 3, 90, 90, "#ffffff", r=24, sw=4) + rect(9, 9, 78, 78, "none", r=18, stroke="#ffffff", sw=3,
                                                           extra='stroke-opacity="0.6"')
            + rect(10, 10, 76, 22, "#ffffff", r=10, stroke="none", sw=0, extra='opacity="0.25"'))


def bar():
    """A screen's top bar: a band lit from the top with a dark rim at its foot, drawn stretched
    across the screen; grey, tinted by its image's colour."""
    return (f'<defs>{gradient("bar", "#ffffff", "#a8a8a8")}</defs>' + rect(0, 0, 64, 140, "url(#bar)", stroke="none", sw=0)
            + rect(0, 128, 64, 12, INK, stroke="none", sw=0, extra='opacity="0.8"')
            + rect(0, 122, 64, 6, "#000000", stroke="none", sw=0, extra='opacity="0.2"')
            + rect(0, 8, 64, 10, "#ffffff", stroke="none", sw=0, extra='opacity="0.45"'))


def toggle_knob():
    """A switch's knob: a round white button with a shadow."""
    return (shadow(50, 88, 34, 7) + circle(50, 48, 40, "#f6f2ea", sw=5) + circle(50, 48, 28, "#e4ded2", stroke="none", sw=0)
            + shine(38, 32, 14, 8, 0.8))


def badge():
    """A notification's red badge: a round disc with a rim."""
    return circle(50, 50, 44, "#e8434b", stroke=INK, sw=6) + shine(36, 32, 16, 9, 0.5)


def launcher_back():
    """The launcher's backdrop: a deep blue sky with soft light, gems drifting and hills."""
    w, h = 270, 480
    rnd = random.Random(4242)
    out = [f'<defs>{radial("lb", "#3f78b8", "#14223e", 0.5, 0.32)}</defs>', rect(0, 0, w, h, "url(#lb)", stroke="none", sw=0)]
    for _ in range(40):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(0.6, 1.8)
        out.append(circle(x, y, r, "#ffffff", stroke="none", sw=0, extra=f'opacity="{rnd.uniform(0.3, 0.8):.2f}"'))
    colours = ["#ec3240", "#ffcf3a", "#4fc24a", "#3a8ef0", "#a552ea", "#ff8a2a"]
    for k in range(9):
        x, y, r = rnd.uniform(15, w - 15), rnd.uniform(40, h * 0.75), rnd.uniform(6, 12)
        out.append(poly(star_points(x, y, r, r * 0.55, 4, 45), colours[k % 6], sw=1.5, extra='opacity="0.45"'))
    out.append(path(f"M-4,{h - 120} Q{w * 0.25},{h - 175} {w * 0.5},{h - 135} Q{w * 0.75},{h - 100} {w + 4},{h - 150} "
                    f"V{h + 4} H-4 Z", fill="#2c5a4a", sw=2.5))
    out.append(path(f"M-4,{h - 70} Q{w * 0.3},{h - 115} {w * 0.6},{h - 85} Q{w * 0.8},{h - 70} {w + 4},{h - 95} "
                    f"V{h + 4} H-4 Z", fill="#3f7a4a", sw=2.5))
    return "".join(out)


def crown(top, bottom, rim, gid):
    """A win-streak crown (64 x 48 in its 128 x 96 box): three points topped with balls on a
    jewelled band."""
    return (f'<defs>{gradient(gid, top, bottom)}</defs>' + shadow(64, 90, 44, 5)
            + poly([(14, 82), (8, 28), (38, 52), (64, 14), (90, 52), (120, 28), (114, 82)], f"url(#{gid})", sw=5)
            + rect(12, 66, 104, 20, f"url(#{gid})", r=6, sw=5)
            + path("M18,70 H110", stroke=rim, sw=3, extra='opacity="0.8"')
            + circle(8, 26, 7, top, sw=4) + circle(64, 12, 8, top, sw=4) + circle(120, 26, 7, top, sw=4)
            + circle(40, 76, 5, "#ec3240", sw=2.5) + circle(64, 76, 6, "#3a8ef0", sw=2.5) + circle(88, 76, 5, "#4fc25a", sw=2.5)
            + path("M28,58 L38,50 M64,22 L64,40", stroke="#ffffff", sw=3, extra='opacity="0.5"')
            + shine(46, 40, 8, 3, 0.5))


def map_lock():
    """The world map's lock over a locked area's picture: a padlock with a keyhole."""
    return (f'<defs>{gradient("ml", "#ffd866", "#c07a10")}{gradient("mb", "#eef0f8", "#8a90a4")}</defs>'
            + shadow(80, 150, 50, 7)
            + path("M46,76 V52 Q46,18 80,18 Q114,18 114,52 V76", stroke=INK, sw=24)
            + path("M46,76 V52 Q46,18 80,18 Q114,18 114,52 V76", stroke="url(#mb)", sw=14)
            + path("M52,70 V52 Q52,28 74,25", stroke="#ffffff", sw=3, extra='opacity="0.7"')
            + rect(24, 70, 112, 76, "url(#ml)", r=16, sw=6)
            + rect(32, 78, 96, 60, "none", r=10, stroke="#ffecb4", sw=3, extra='opacity="0.7"')
            + circle(80, 100, 11, INK, sw=0) + poly([(72, 104), (88, 104), (92, 128), (68, 128)], INK, sw=0)
            + shine(50, 84, 14, 4, 0.55))


def title_letters(name):
    """The launcher's title: each letter its own chip colour, outlined and lit, hopping up and
    down along the line, with a gem between the words."""
    colours = ["#ec3240", "#ffcf3a", "#4fc25a", "#3a8ef0", "#a05ae0", "#ff8a1e", "#ec3240", "#ffcf3a"]
    out = []
    letters = list(name)
    widths = [0.55 if c == " " else 1.0 for c in letters]
    step = min(112, 660 / (sum(widths) - (widths[0] + widths[-1]) / 2))
    centres, at = [], 0.0
    for i, w in enumerate(widths):
        at += (widths[i - 1] + w) / 2 if i else 0
        centres.append(at)
    x0 = 450 - step * centres[-1] / 2
    k = 0
    for i, c in enumerate(letters):
        if c == " ":
            continue
        x, y = x0 + centres[i] * step, 172 + (-8 if i % 2 else 6)
        turn = -6 if i % 2 else 5
        colour = colours[k % len(colours)]
        k += 1
        style = ('font-family="DejaVu Sans" font-weight="bold" font-size="132" text-anchor="middle" '
                 f'transform="rotate({turn} {f(x)} {f(y - 45)})"')
        out.append(f'<text x="{f(x)}" y="{f(y + 6)}" {style} fill="{INK}" stroke="{INK}" stroke-width="16" '
                   f'stroke-linejoin="round">{c}</text>')
        out.append(f'<text x="{f(x)}" y="{f(y)}" {style} fill="{colour}" stroke="{INK}" stroke-width="7" '
                   f'stroke-linejoin="round" paint-order="stroke">{c}</text>')
        out.append(f'<text x="{f(x)}" y="{f(y)}" {style} fill="#ffffff" opacity="0.35" '
                   f'clip-path="url(#tl)">{c}</text>')
    return "".join(out)


def title_banner(name):
    """The launcher's title plate: a gold-rimmed ribbon, the name in chip-coloured letters and
    sparkles at its corners."""
    sparkle = lambda x, y, r: poly(star_points(x, y, r, r * 0.3, 4), "#fff4c8", sw=2.5)
    return (f'<defs>{gradient("tb", "#d04a6a", "#8a1f48")}<clipPath id="tl"><rect x="0" y="0" width="900" height="128"/>'
            '</clipPath></defs>' + shadow(450, 236, 380, 18)
            + poly([(10, 80), (110, 80), (110, 220), (10, 220), (50, 150)], "#7a1a3e", sw=5)
            + poly([(890, 80), (790, 80), (790, 220), (890, 220), (850, 150)], "#7a1a3e", sw=5)
            + rect(70, 30, 760, 190, "url(#tb)", r=40, stroke=INK, sw=7)
            + rect(84, 44, 732, 162, "none", r=30, stroke="#ffd23a", sw=5)
            + rect(110, 54, 680, 30, "#ffffff", r=15, stroke="none", sw=0, extra='opacity="0.22"')
            + title_letters(name)
            + sparkle(96, 40, 22) + sparkle(806, 212, 18) + sparkle(830, 44, 12))


def mist():
    """A band of morning mist (540 x 80) whose ends meet, so that copies side by side make an
    endless band: soft white puffs, clearest at the middle of the band."""
    out = ['<defs><radialGradient id="mp"><stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
           '<linearGradient id="mb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
           '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.3"/>'
           '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient></defs>',
           rect(0, 16, 540, 48, "url(#mb)", stroke="none", sw=0)]
    rng = random.Random(7)
    for _ in range(24):
        x, y, r = rng.uniform(0, 540), rng.uniform(32, 48), rng.uniform(24, 36)
        for dx in (-540, 0, 540):
            if -r < x + dx < 540 + r:
                out.append(ellipse(x + dx, y, r * 1.8, r * 0.8, "url(#mp)", stroke="none", sw=0))
    return "".join(out)


def bubbles():
    """A column of rising bubbles (48 x 96) for the lake's spring, whose top and bottom meet."""
    out = []
    for x, y, r in ((24, 8, 5), (16, 26, 3.5), (30, 40, 6), (20, 58, 4), (28, 74, 5.5), (18, 90, 3)):
        out.append(circle(x, y, r, "#bfe8ff", stroke="#2a6a9a", sw=1.6, extra='fill-opacity="0.35"'))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, "#ffffff", stroke="none", sw=0, extra='opacity="0.9"'))
    return "".join(out)


# ---- the picture list ----

def pictures():
    """(folder, name, width, height, svg body, svg view box size[, svg source shared with another])."""
    out = []
    for n in range(1, LOCATIONS + 1):
        folder = os.path.join(BUNDLES, f"location{n}", "sprites")
        out.append((folder, f"Level{n}Back", BACK_W, BACK_H, ground(n), (BACK_W, BACK_H)))
        out.append((world_map_bundle(n), f"Level{n}WorldMapIcon", 300, 280, world_icon(n), (300, 280)))
        for i in range(1, count(n) + 1):
            for level in range(1, max_level(n) + 1):
                body = building(n, i, level)
                out.append((folder, f"Building{n}-{i}-{level}", BUILDING_PX, BUILDING_PX, body, (200, 200)))
                # The building list's small picture is the same drawing.
                out.append((folder, f"{i}_{level}", MINI_PX, MINI_PX, body, (200, 200), f"location{n}__Building{n}-{i}-{level}"))
    shared = os.path.join(ROOT, "sprites")
    for name, w, h, body, vb in (
            ("BuildingProcessEffect", 240, 240, build_effect(), (240, 240)),
            ("AttackExplosion", 200, 200, explosion(), (200, 200)),
            ("Meteor", 120, 120, meteor(), (120, 120)),
            ("Smoke", 200, 200, smoke(), (200, 200)),
            ("AttackedHole", 240, 240, hole(), (240, 240)),
            ("DefaultAvatar", 128, 128, avatar(), (128, 128)),
            ("DigSpot", 100, 100, dig_spot(), (100, 100)),
            ("WorldMapIconDefault", 300, 280, world_icon_unknown(), (300, 280)),
            ("starIcon", 128, 128, star_icon(), (128, 128)),
            ("LevelCompleteStar", 300, 300, big_star(), (300, 300)),
            ("coinIcon", 64, 64, coin(), (100, 100)),
            ("crysIcon", 64, 64, crystal(), (100, 100)),
            ("shieldIcon", 64, 64, shield(), (100, 100)),
            ("attackIcon", 64, 64, sword(), (100, 100)),
            ("stealIcon", 64, 64, shovel(), (100, 100)),
            ("MetaPlay", 96, 96, button("#ffb040", "#e07a10", "pb"), (96, 96)),
            ("MetaPlayHard", 96, 96, button("#e0406a", "#9a1a40", "pb"), (96, 96)),
            ("UiButton", 96, 96, button("#ffffff", "#b8b8b8", "ub"), (96, 96)),
            ("UiPanel", 96, 96, panel(), (96, 96)),
            ("UiBar", 64, 140, bar(), (64, 140)),
            ("UiToggleKnob", 64, 64, toggle_knob(), (100, 100)),
            ("UiBadge", 64, 64, badge(), (100, 100)),
            ("WinStackCrown1", 64, 48, crown("#f0a868", "#a0582a", "#ffd8b0", "cr1"), (128, 96)),
            ("WinStackCrown2", 64, 48, crown("#f4f6fc", "#8a90a4", "#ffffff", "cr2"), (128, 96)),
            ("WinStackCrown3", 64, 48, crown("#ffe066", "#d08a10", "#fff4c8", "cr3"), (128, 96)),
            ("WorldMapLock", 160, 160, map_lock(), (160, 160)),
            ("MetaMist", 540, 80, mist(), (540, 80)),
            ("MetaBubbles", 48, 96, bubbles(), (48, 96)),
            ("LauncherBack", 270, 480, launcher_back(), (270, 480)),
            # The name as Russian players read it on their own plate.
            ("LauncherTitle", 900, 260, title_banner("Match 3"), (900, 260)),
            ("LauncherTitle_RU", 900, 260, title_banner("Матч 3"), (900, 260))):
        out.append((shared, name, w, h, body, vb))
    return out


def world_map_bundle(n):
    return os.path.join(ROOT, "bundles", "Android", "WorldMapIcons", f"level{n}worldmapicon", "sprites")


def write_manifests():
    """The world map's icon bundles, one picture each."""
    for n in range(1, LOCATIONS + 1):
        name = f"level{n}worldmapicon"
        manifest = {"bundle": name, "sprites": {f"Level{n}WorldMapIcon": f"sprites/Level{n}WorldMapIcon.png"}}
        with open(os.path.join(os.path.dirname(world_map_bundle(n)), "manifest.json"), "w") as f:
            json.dump(manifest, f, indent=1)
            f.write("\n")


def document(vb, body):
    # svg() sizes the picture by its view box; rsvg-convert scales it to the sprite's pixels.
    return svg(vb[0], vb[1], body)


def main():
    rsvg = find_rsvg("make_meta_art.py")
    if not rsvg:
        return 1
    os.makedirs(SVG_DIR, exist_ok=True)
    for folder, name, w, h, body, vb, *source in pictures():
        os.makedirs(folder, exist_ok=True)
        sub = os.path.basename(os.path.dirname(folder)) if folder.startswith(os.path.dirname(BUNDLES)) else "shared"
        src = os.path.join(SVG_DIR, (source[0] if source else f"{sub}__{name}") + ".svg")
        rasterise(rsvg, src, os.path.join(folder, name + ".png"), w, h, None if source else document(vb, body))
    write_manifests()
    return 0


if __name__ == "__main__":
    sys.exit(main())
