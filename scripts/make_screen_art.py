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
from make_art import INK, rasterise_pictures, bomb, circle, color_bomb, ellipse, gradient, line_piece, path, poly, radial, rect, shadow, shine  # noqa: E402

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


def hammer_strike():
    """The swinging hammer (160 px): its grip at (140, 130), the head (centre (30, 30)) across
    the handle, so that turned about the grip the head lands on the struck cell."""
    turn = 'transform="rotate(-45 30 30)"'  # the handle runs from the head down to the grip
    return (f'<defs>{gradient("hs", "#f4f6fc", "#8a90a4")}{gradient("hw", "#d08a48", "#8a4e22")}</defs>'
            + path("M36,36 L140,130", stroke=INK, sw=17) + path("M36,36 L140,130", stroke="url(#hw)", sw=10)
            + path("M118,110 L146,136", stroke=INK, sw=20) + path("M118,110 L146,136", stroke="#3a8ef0", sw=13)
            + path("M60,58 L112,105", stroke="#f0c08a", sw=2.5, extra='opacity="0.7"')
            + rect(17, 5, 26, 50, "url(#hs)", r=6, sw=4.5, extra=turn)
            + rect(11, 10, 8, 40, "#6a7088", r=3, sw=3.5, extra=turn)
            + rect(41, 10, 8, 40, "#6a7088", r=3, sw=3.5, extra=turn)
            + rect(22, 10, 5, 38, "#ffffff", r=2.5, stroke="none", sw=0, extra=turn + ' opacity="0.55"'))


def hand_pointer():
    """The tutorial's pointing hand (100 px), the forefinger up and to the left, its tip at about
    (26, 8)."""
    skin, dark = "#ffd8b0", "#d0946a"
    return (shadow(54, 94, 26, 4)
            + f'<g transform="rotate(-14 30 40)">'
            + rect(19, 4, 19, 56, skin, r=9.5, sw=4.5)
            + path("M22,16 Q28,12 34,16", stroke=dark, sw=2.5)
            + '</g>'
            + path("M26,56 Q24,46 34,44 L68,44 Q82,46 82,62 L80,80 Q76,94 56,94 Q34,94 28,80 Z", fill=skin, sw=4.5)
            + rect(44, 38, 14, 24, skin, r=7, sw=4) + rect(56, 40, 14, 22, skin, r=7, sw=4)
            + rect(67, 44, 13, 20, skin, r=6.5, sw=4)
            + path("M30,66 Q16,60 14,70 Q18,80 36,82", fill=skin, sw=4.5)
            + path("M40,76 Q54,82 70,74", stroke=dark, sw=2.5)
            + rect(36, 86, 40, 12, "#3a8ef0", r=5, sw=4)
            + shine(32, 30, 3, 9, 0.5))


def tutorial_hand():
    """The tutorial's hand (128 px): a gloved hand whose forefinger points up and to the left, its
    tip at (40, 40), the point the tutorial's picture turns and moves about, in a gold tap ring."""
    skin, dark = "#fff8ee", "#c0b4a4"
    hand = (rect(-10, -2, 20, 58, skin, r=10, sw=4.5)
            + path("M-6,10 Q0,6 6,10", stroke=dark, sw=2.5)
            + path("M-14,44 Q-16,36 -6,36 L30,36 Q44,38 44,54 L42,72 Q38,88 16,88 Q-6,88 -12,72 Z", fill=skin, sw=4.5)
            + rect(8, 30, 14, 24, skin, r=7, sw=4) + rect(20, 32, 14, 22, skin, r=7, sw=4)
            + rect(31, 36, 13, 20, skin, r=6.5, sw=4)
            + path("M-12,56 Q-28,50 -30,60 Q-26,72 -4,74", fill=skin, sw=4.5)
            + path("M-2,68 Q14,74 32,66", stroke=dark, sw=2.5)
            + rect(-4, 80, 40, 14, "#3a8ef0", r=6, sw=4)
            + rect(-6, 4, 5, 30, "#ffffff", r=2.5, stroke="none", sw=0, extra='opacity="0.8"'))
    return (circle(40, 40, 20, "none", stroke=INK, sw=9) + circle(40, 40, 20, "none", stroke="#ffd23a", sw=5)
            + f'<g transform="translate(40 40) rotate(-40) scale(0.8)">{hand}</g>')


def tutorial_arrow():
    """The tutorial's arrow (128 px), pointing up: gold, outlined and lit from the top."""
    return (f'<defs>{gradient("ta", "#fff07a", "#f0a020")}</defs>' + shadow(64, 120, 26, 4)
            + poly([(64, 8), (116, 60), (84, 60), (84, 116), (44, 116), (44, 60), (12, 60)], "url(#ta)", sw=6)
            + path("M64,20 L100,54", stroke="#ffffff", sw=4, extra='opacity="0.6"')
            + rect(52, 66, 8, 42, "#ffffff", r=4, stroke="none", sw=0, extra='opacity="0.35"'))


def tutorial_dog():
    """The tutorials' mascot (200 px): a cheerful dog's head with floppy ears, peeking over the
    text box's corner."""
    ear = "#7a4a26"
    return (f'<defs>{radial("dh", "#e8b478", "#b87a40")}</defs>' + shadow(100, 188, 60, 8)
            + path("M46,62 Q14,70 18,128 Q24,150 44,140 Q58,110 62,78 Z", fill=ear, sw=5)
            + path("M154,62 Q186,70 182,128 Q176,150 156,140 Q142,110 138,78 Z", fill=ear, sw=5)
            + ellipse(100, 100, 62, 66, "url(#dh)", sw=5)
            + ellipse(100, 132, 40, 30, "#fff0da", sw=4)
            + path("M72,142 Q100,168 128,142", stroke=INK, sw=4)
            + path("M92,150 Q100,172 108,150 Z", fill="#f06878", sw=3)
            + ellipse(100, 120, 14, 10, INK, sw=0) + shine(96, 116, 5, 2.5, 0.7)
            + circle(76, 92, 9, INK, sw=0) + circle(124, 92, 9, INK, sw=0)
            + circle(79, 89, 3, "#ffffff", stroke="none", sw=0) + circle(127, 89, 3, "#ffffff", stroke="none", sw=0)
            + path("M62,72 Q74,64 86,72 M114,72 Q126,64 138,72", stroke=INK, sw=4)
            + shine(82, 52, 18, 7, 0.45))


def game_background():
    """The level's backdrop (270 x 480): deep violet, lighter at the top, a faint lattice of
    diamonds, soft lights and a darker rim so that the board stands out."""
    out = [f'<defs>{gradient("gb", "#4a3a8c", "#1c1436")}'
           '<radialGradient id="gv" cx="0.5" cy="0.45" r="0.75">'
           '<stop offset="0.55" stop-color="#000000" stop-opacity="0"/>'
           '<stop offset="1" stop-color="#08041a" stop-opacity="0.7"/></radialGradient>'
           '<radialGradient id="gl"><stop offset="0" stop-color="#ffe6ff" stop-opacity="0.2"/>'
           '<stop offset="1" stop-color="#ffe6ff" stop-opacity="0"/></radialGradient></defs>',
           rect(0, 0, 270, 480, "url(#gb)", stroke="none", sw=0)]
    lattice = []
    for i in range(-20, 21):
        x = i * 30
        lattice.append(f"M{x},0 L{x + 480},480 M{x + 480},0 L{x},480")
    out.append(path(" ".join(lattice), stroke="#b8a0ff", sw=1, extra='opacity="0.09"'))
    for x, y, r in ((48, 70, 44), (220, 130, 56), (70, 300, 38), (230, 400, 48), (140, 210, 30)):
        out.append(circle(x, y, r, "url(#gl)", stroke="none", sw=0))
    for x, y, k in ((30, 40, 1.0), (180, 60, 0.8), (250, 250, 0.9), (20, 420, 0.7), (120, 450, 1.0), (100, 120, 0.6)):
        out.append(poly([(x, y - 7 * k), (x + 2 * k, y - 2 * k), (x + 7 * k, y), (x + 2 * k, y + 2 * k), (x, y + 7 * k),
                         (x - 2 * k, y + 2 * k), (x - 7 * k, y), (x - 2 * k, y - 2 * k)], "#fff4c8", stroke="none", sw=0,
                        extra='opacity="0.5"'))
    out.append(rect(0, 0, 270, 480, "url(#gv)", stroke="none", sw=0))
    return "".join(out)


def shade():
    """A full-screen shade, drawn dark (the image's colour in white gives its strength): a soft
    vignette, clearer in the middle where a popup stands, darker towards the edges."""
    return ('<defs><radialGradient id="sh" cx="0.5" cy="0.5" r="0.72">'
            '<stop offset="0" stop-color="#06040e" stop-opacity="0.78"/>'
            '<stop offset="0.6" stop-color="#06040e" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#06040e" stop-opacity="1"/></radialGradient></defs>'
            + rect(0, 0, 135, 240, "url(#sh)", stroke="none", sw=0))


def curtain():
    """The scene curtain (270 x 480): a night-blue drape in deep folds under a scalloped valance
    with a gold fringe, and a tie-back's glow at the middle."""
    out = ['<defs><linearGradient id="cf" x1="0" y1="0" x2="1" y2="0" spreadMethod="repeat">'
           '<stop offset="0" stop-color="#0e1a2c"/><stop offset="0.35" stop-color="#2a4670"/>'
           '<stop offset="0.55" stop-color="#34568a"/><stop offset="1" stop-color="#0e1a2c"/></linearGradient>'
           f'{gradient("cv", "#3c62a0", "#1a2e50")}'
           '<radialGradient id="cg" cx="0.5" cy="0.55" r="0.6"><stop offset="0" stop-color="#6a8ad0" stop-opacity="0.35"/>'
           '<stop offset="1" stop-color="#6a8ad0" stop-opacity="0"/></radialGradient></defs>',
           rect(0, 0, 270, 480, "#16263a", stroke="none", sw=0)]
    for i in range(9):
        x = i * 30
        out.append(path(f"M{x},0 Q{x + 4},240 {x - 3},480 L{x + 33},480 Q{x + 26},240 {x + 30},0 Z",
                        fill="url(#cf)", stroke="none", sw=0))
        out.append(path(f"M{x + 15},50 Q{x + 19},260 {x + 13},480", stroke="#5a7ab8", sw=1.5, extra='opacity="0.4"'))
    out.append(rect(0, 0, 270, 480, "url(#cg)", stroke="none", sw=0))
    scallops = "".join(f"Q{x + 15},70 {x + 30},48 " for x in range(0, 270, 30))
    out.append(path(f"M0,0 H270 V48 L270,48 M0,48 {scallops}", fill="none", stroke="none", sw=0))
    out.append(path(f"M0,0 H270 V48 " + "".join(f"Q{270 - x - 15},72 {270 - x - 30},48 " for x in range(0, 270, 30))
                    + "Z", fill="url(#cv)", stroke=INK, sw=3))
    out.append(path("M0,40 H270", stroke="#ffd23a", sw=3, extra='opacity="0.8"'))
    for x in range(15, 270, 30):
        out.append(circle(x, 64, 4, "#ffd23a", stroke=INK, sw=1.5))
    return "".join(out)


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


def life_heart():
    """A plain red heart with a rim and a shine: a life."""
    d = "M50 88 C20 66 6 50 6 32 C6 18 17 8 30 8 C39 8 46 13 50 21 C54 13 61 8 70 8 C83 8 94 18 94 32 C94 50 80 66 50 88 Z"
    return (f"<defs>{gradient('LifeHeart', '#ff6a6a', '#c82030')}</defs>"
            + shadow(50, 93, 30, 5) + path(d, "url(#LifeHeart)", INK, 4) + shine(30, 28, 12, 8, 0.5))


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
            ("BoosterLock", 90, 90, lock(), (90, 90)),
            ("BoosterHammerStrike", 160, 160, hammer_strike(), (160, 160)),
            ("BoosterHandPointer", 100, 100, hand_pointer(), (100, 100)),
            ("TutorialHand", 128, 128, tutorial_hand(), (128, 128)),
            ("TutorialArrow", 128, 128, tutorial_arrow(), (128, 128)),
            ("TutorialDog", 200, 200, tutorial_dog(), (200, 200)),
            ("GameBackground", 270, 480, game_background(), (270, 480)),
            ("Shade", 135, 240, shade(), (135, 240)),
            ("SceneCurtain", 270, 480, curtain(), (270, 480))]
    for name, top, bottom, rim in (("PlayPanel", "#3c6494", "#24446a", "#8ab4e0"),
                                   ("PlayPanelHard", "#862c52", "#5a1432", "#f0a0b8")):
        out.append((name, 96, 96, play_panel(name, top, bottom, rim), (96, 96)))
    for name, top, bottom, lip in (("PlayHeader", "#5a9ae0", "#2f66a8", "#1e4678"),
                                   ("PlayHeaderHard", "#e0406a", "#9a1a40", "#64102a"),
                                   ("PlayClose", "#e05050", "#a82828", "#6e1919"),
                                   ("PlayCloseHard", "#a8285a", "#6a1030", "#ffc878")):
        out.append((name, 96, 96, play_button(name, top, bottom, lip), (96, 96)))
    out += [("CoinsPlus", 64, 64, plus(), (64, 64)), ("Cloud", 256, 128, cloud(), (256, 128)),
            ("LifeHeart", 100, 100, life_heart(), (100, 100))]
    out += [(f"StartBonusPack{i + 1}", 96, 96, pack(i), (100, 100)) for i in range(3)]
    return out


def main():
    return rasterise_pictures("make_screen_art.py", SVG_DIR, SPRITES, pictures())


if __name__ == "__main__":
    sys.exit(main())
