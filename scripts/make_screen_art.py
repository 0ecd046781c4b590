#!/usr/bin/env python3
"""Draws the in-level screens' pictures in the board's style (dark outline, body lit from the
top, a gold rim) as SVG under content/art/screens/ and rasterises each with rsvg-convert into
content/sprites/: the game screen's panels (the top bar, moves, goals and level number, each
with its hard-level and few-moves forms), the booster buttons, their count and buy badges, the
booster popup's panel, the coin and the four booster icons with the booster lock (the panels
sliced 24 px at each edge of their 120 px); and the meta's play screen in its two looks (panel,
header strip and close button, sliced 30 px of 96), the bank's plus, the reward screens' cloud
and the start packs' pictures (two line pieces, a bomb, a colour bomb, as on the board)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import INK, find_rsvg, rasterise, bomb, circle, color_bomb, gradient, line_piece, path, poly, rect, shadow, shine, svg  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT
SVG_DIR = os.path.join(ROOT, "art", "screens")
SPRITES = os.path.join(ROOT, "sprites")


def panel(gid, top, bottom, rim, opacity=1.0, s=120):
    """A rounded panel: outline, a body lit from the top, a rim inside the outline and a light
    band along its top, all within 24 px of the edge so that slicing keeps them."""
    k = s / 120
    body = f'opacity="{opacity}"' if opacity < 1 else ""
    return (f'<defs>{gradient(gid, top, bottom)}</defs>'
            + rect(3 * k, 3 * k, 114 * k, 114 * k, f"url(#{gid})", r=24 * k, stroke=INK, sw=5 * k, extra=body)
            + rect(9 * k, 9 * k, 102 * k, 102 * k, "none", r=18 * k, stroke=rim, sw=4 * k)
            + rect(16 * k, 13 * k, 88 * k, 8 * k, "#ffffff", r=4 * k, stroke="none", sw=0, extra='opacity="0.3"'))


def count_badge():
    """The booster's count: a red disc with a light rim."""
    return (f'<defs>{gradient("cb", "#f0555a", "#b02a30")}</defs>' + circle(30, 30, 27, "url(#cb)", stroke=INK, sw=4)
            + circle(30, 30, 22, "none", stroke="#ffecb4", sw=2.5) + shine(22, 18, 8, 4, 0.5))


def hammer():
    return (shadow(52, 88, 30, 5)
            + rect(43, 34, 12, 54, "#b0703a", r=4, sw=4, extra='transform="rotate(28 49 61)"')
            + rect(14, 12, 62, 28, "#c6cad8", r=6, sw=4.5, extra='transform="rotate(28 45 26)"')
            + rect(18, 16, 12, 20, "#8a90a4", r=3, stroke="none", sw=0, extra='transform="rotate(28 45 26)"')
            + shine(44, 20, 12, 4, 0.6))


def hand():
    """The glove that swaps two pieces: a white glove, palm forward, fingers up."""
    out = [shadow(48, 90, 26, 5)]
    for x, top in ((30, 22), (42, 14), (54, 14), (66, 22)):
        out.append(rect(x - 6, top, 12, 44, "#f6f2ea", r=6, sw=4))
    out.append(path("M24,50 Q22,86 48,88 Q74,86 72,50 Z", fill="#f6f2ea", sw=4))
    out.append(rect(8, 46, 26, 12, "#f6f2ea", r=6, sw=4, extra='transform="rotate(35 21 52)"'))
    out.append(rect(26, 74, 44, 12, "#3a8ef0", r=4, sw=3.5))
    out.append(shine(40, 28, 4, 8, 0.5))
    return "".join(out)


def line_arrows(vertical):
    """A gold double arrow across the board: the line booster clears a row (or a column)."""
    body = (poly([(6, 48), (26, 28), (26, 40), (70, 40), (70, 28), (90, 48), (70, 68), (70, 56), (26, 56), (26, 68)],
                 "#ffcf3a", sw=4.5)
            + path("M28,44 H68", stroke="#fff3a0", sw=3, extra='opacity="0.9"'))
    if vertical:
        body = f'<g transform="rotate(90 48 48)">{body}</g>'
    return shadow(48, 90, 28, 4) + body


def lock():
    return (shadow(45, 84, 26, 4)
            + path("M26,42 V30 Q26,12 45,12 Q64,12 64,30 V42", stroke=INK, sw=13)
            + path("M26,42 V30 Q26,12 45,12 Q64,12 64,30 V42", stroke="#c6cad8", sw=7)
            + rect(14, 40, 62, 42, "#e0a830", r=8, sw=4.5)
            + circle(45, 56, 6, INK, sw=0) + rect(42, 56, 6, 14, INK, stroke="none", sw=0)
            + shine(26, 48, 8, 3, 0.55))


def play_panel(gid, top, bottom, rim):
    """The play screen's panel: as the in-level panel, 96 px with 30 px corners."""
    return (f'<defs>{gradient(gid, top, bottom)}</defs>' + rect(3, 3, 90, 90, f"url(#{gid})", r=24, stroke=INK, sw=5)
            + rect(9, 9, 78, 78, "none", r=18, stroke=rim, sw=3.5)
            + rect(14, 12, 68, 8, "#ffffff", r=4, stroke="none", sw=0, extra='opacity="0.25"'))


def play_button(gid, top, bottom, lip):
    """A header strip or close button: outline, body lit from the top, a darker lip below."""
    return (f'<defs>{gradient(gid, top, bottom)}</defs>' + rect(3, 6, 90, 87, lip, r=26, stroke="none", sw=0)
            + rect(3, 3, 90, 82, f"url(#{gid})", r=26, stroke=INK, sw=4)
            + rect(14, 10, 68, 16, "#ffffff", r=8, stroke="none", sw=0, extra='opacity="0.35"'))


def plus():
    return (circle(32, 33, 28, "#2a7a34", stroke="none", sw=0) + circle(32, 31, 28, "#4fc25a", stroke=INK, sw=4)
            + path("M32,17 V45 M18,31 H46", stroke=INK, sw=13) + path("M32,17 V45 M18,31 H46", stroke="#ffffff", sw=7)
            + shine(22, 19, 7, 4, 0.5))


def cloud():
    puffs = ((64, 80, 30), (115, 56, 40), (176, 66, 34), (216, 86, 20), (128, 92, 30))
    rims = "".join(circle(x, y, r, "#bccde0", stroke=INK, sw=5) for x, y, r in puffs)
    bodies = "".join(circle(x, y - 2, r - 4, "#fafcff", stroke="none", sw=0) for x, y, r in puffs)
    return rims + bodies + shine(104, 40, 20, 8, 0.8)


def pack(i):
    if i == 0:
        return (f'<g transform="translate(-4 10) scale(0.62)">{line_piece("H")}</g>'
                f'<g transform="translate(36 -2) scale(0.62)">{line_piece("V")}</g>')
    return bomb("L") if i == 1 else color_bomb()


def pictures():
    """(name, width, height, svg body, view box)."""
    out = []
    for name, top, bottom, rim, opacity in (
            ("GamePanel", "#3e3078", "#2a1f56", "#ecce80", 0.92),
            ("MovesBg", "#5580dc", "#2f4f9a", "#ecce80", 1.0),
            ("MovesBgFew", "#e85a5a", "#a02a2a", "#ffe28c", 1.0),
            ("MovesBgHard", "#a03458", "#641a32", "#ecce80", 1.0),
            ("GoalsBg", "#5e4ca8", "#3c2f74", "#ecce80", 1.0),
            ("GoalsBgHard", "#84365e", "#561e3e", "#ecce80", 1.0),
            ("LevelBg", "#f8bc5c", "#d8801e", "#ffecb4", 1.0),
            ("LevelBgHard", "#e85050", "#a82828", "#ffecb4", 1.0),
            ("BoosterButtonBg", "#5e4ca8", "#3c2f74", "#ecce80", 1.0),
            ("PopupPanel", "#44348e", "#2c2066", "#ecce80", 0.96),
            ("BuyButtonBg", "#62c868", "#3a8a40", "#dcffc8", 1.0)):
        out.append((name, 120, 120, panel(name, top, bottom, rim, opacity), (120, 120)))
    out += [("BoosterCountBg", 60, 60, count_badge(), (60, 60)),
            ("BoosterHammer", 96, 96, hammer(), (96, 96)),
            ("BoosterHand", 96, 96, hand(), (96, 96)),
            ("BoosterHorizontalLine", 96, 96, line_arrows(False), (96, 96)),
            ("BoosterVerticalLine", 96, 96, line_arrows(True), (96, 96)),
            ("BoosterLock", 90, 90, lock(), (90, 90))]
    for name, top, bottom, rim in (("PlayPanel", "#3c6494", "#24446a", "#8ab4e0"),
                                   ("PlayPanelHard", "#862c52", "#5a1432", "#f0a0b8")):
        out.append((name, 96, 96, play_panel(name, top, bottom, rim), (96, 96)))
    for name, top, bottom, lip in (("PlayHeader", "#5a9ae0", "#2f66a8", "#1e4678"),
                                   ("PlayHeaderHard", "#e0406a", "#9a1a40", "#64102a"),
                                   ("PlayClose", "#e05050", "#a82828", "#6e1919"),
                                   ("PlayCloseHard", "#a8285a", "#6a1030", "#ffc878")):
        out.append((name, 96, 96, play_button(name, top, bottom, lip), (96, 96)))
    out += [("CoinsPlus", 64, 64, plus(), (64, 64)), ("Cloud", 256, 128, cloud(), (256, 128))]
    out += [(f"StartBonusPack{i + 1}", 96, 96, pack(i), (100, 100)) for i in range(3)]
    return out


def main():
    rsvg = find_rsvg("make_screen_art.py")
    if not rsvg:
        return 1
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(SPRITES, exist_ok=True)
    for name, w, h, body, vb in pictures():
        rasterise(rsvg, os.path.join(SVG_DIR, name + ".svg"), os.path.join(SPRITES, name + ".png"), w, h,
                  svg(vb[0], vb[1], body))
    return 0


if __name__ == "__main__":
    sys.exit(main())
