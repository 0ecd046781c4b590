#!/usr/bin/env python3
"""Draws the board's pictures as SVG (content/art/board/NAME.svg) and rasterises each one with
rsvg-convert (Debian's librsvg2-bin) into the sprite the engine loads, content/sprites/NAME.png:
the chips, the bonuses, every obstacle and cover in each of its lives states, the markers and
the editor's grey copies. A sprite is 100 px a cell (2x2 pieces are 200x200). Run from anywhere;
the output is committed, so a fresh machine needs neither this script nor the network.

One style for all: a dark outline, a flat body lit from the top left, a soft shadow below. A
hit must show, so each lives state differs in build (layers, straps, cracks, fill level)."""
import math
import os
import shutil
import subprocess
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT
SVG_DIR = os.path.join(ROOT, "art", "board")
PNG_DIR = os.path.join(ROOT, "sprites")

INK = "#2b1d3a"  # outline colour of every picture
COLOURS = {"Blue": ("#3a7bf0", "#1d4fb8", "#a9c8ff"), "Green": ("#38c452", "#1f8a35", "#b4f5bf"),
           "Red": ("#ec3240", "#a8141f", "#ffb0b5"), "Violet": ("#a552ea", "#6d27ad", "#e2c2ff"),
           "Yellow": ("#ffd23a", "#d19a00", "#fff2b0"), "Orange": ("#ff8a1e", "#c65a00", "#ffd2a6")}
RAINBOW = ["#ec3240", "#ff8a1e", "#ffd23a", "#38c452", "#3a7bf0", "#a552ea"]
LIVES = range(1, 7)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join(f(x) + "," + f(y) for x, y in points)


def poly(points, fill, stroke=INK, sw=4, extra=""):
    return f'<polygon points="{pts(points)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=4, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=4, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" {extra}/>')


def rect(x, y, w, h, fill, r=0, stroke=INK, sw=4, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def path(d, fill="none", stroke=INK, sw=4, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" '
            f'stroke-linejoin="round" {extra}/>')


def shine(cx, cy, rx, ry, a=0.55):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" opacity="{a}"/>'


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#000000" opacity="0.22"/>'


def regular(cx, cy, r, n, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)), cy + r * math.sin(math.radians(start + 360 * i / n)))
            for i in range(n)]


def star_points(cx, cy, ro, ri, n=5, start=-90):
    out = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(start + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def cracks(level, seed, cx=50, cy=50, size=34, colour=INK, sw=3):
    """`level` crack lines from near the centre outwards; the same seed draws the same cracks."""
    out = []
    for i in range(level):
        a = math.radians(seed * 37 + i * 137.5)
        x, y = cx + math.cos(a) * 4, cy + math.sin(a) * 4
        d = f"M{f(x)},{f(y)}"
        for k in range(1, 4):
            wob = math.radians(((seed + i * 7 + k * 13) % 5 - 2) * 14)
            x += math.cos(a + wob) * size / 3
            y += math.sin(a + wob) * size / 3
            d += f" L{f(x)},{f(y)}"
        out.append(path(d, stroke=colour, sw=sw))
    return "".join(out)


def pips(n, y=88, colour="#ffffff", cx=50):
    """Small dots under a picture, one per life left, so the count reads at a glance."""
    if n <= 1:
        return ""
    gap = 11
    x0 = cx - gap * (n - 1) / 2
    return "".join(circle(x0 + gap * i, y, 4, colour, sw=2) for i in range(n))


def gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gid, inner, outer, cx=0.38, cy=0.32):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="0.75"><stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


# ---- chips ----

def gem_outline(colour, cx=50, cy=50, k=1.0):
    r = 40 * k
    if colour == "Blue":
        return regular(cx, cy, r, 24)
    if colour == "Green":
        e = 34 * k
        return [(cx - e + 8 * k, cy - e), (cx + e - 8 * k, cy - e), (cx + e, cy - e + 8 * k), (cx + e, cy + e - 8 * k),
                (cx + e - 8 * k, cy + e), (cx - e + 8 * k, cy + e), (cx - e, cy + e - 8 * k), (cx - e, cy - e + 8 * k)]
    if colour == "Red":
        return [(cx, cy - 42 * k), (cx + 32 * k, cy), (cx, cy + 42 * k), (cx - 32 * k, cy)]
    if colour == "Violet":
        return regular(cx, cy, r, 6, -90)
    if colour == "Yellow":
        return star_points(cx, cy + 3 * k, 43 * k, 20 * k)
    return [(cx, cy - 40 * k), (cx + 40 * k, cy + 32 * k), (cx - 40 * k, cy + 32 * k)]  # Orange


def gem(colour, cx=50, cy=50, k=1.0, gid="g"):
    """A cut gem: outline shape, darker facets towards the rim, a bright table and a glint."""
    base, dark, light = COLOURS[colour]
    outer = gem_outline(colour, cx, cy, k)
    mx = sum(p[0] for p in outer) / len(outer)
    my = sum(p[1] for p in outer) / len(outer)
    inner = [(mx + (x - mx) * 0.55, my + (y - my) * 0.55) for x, y in outer]
    out = [f'<defs>{radial(gid, light, base, 0.35, 0.3)}</defs>', shadow(cx, cy + 40 * k, 30 * k, 6 * k)]
    out.append(poly(outer, dark, sw=4 * k))
    # Facets: each edge of the rim to the table, lit from the top left.
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        ia, ib = inner[i], inner[(i + 1) % n]
        ex, ey = (a[0] + b[0]) / 2 - mx, (a[1] + b[1]) / 2 - my
        lit = (-ex - ey) / (abs(ex) + abs(ey) + 1e-6)
        colour_ = light if lit > 0.45 else base if lit > -0.35 else dark
        out.append(poly([a, b, ib, ia], colour_, stroke=dark, sw=1.2 * k, extra='stroke-opacity="0.5"'))
    out.append(poly(inner, f"url(#{gid})", stroke=dark, sw=1.5 * k))
    out.append(poly(outer, "none", sw=4 * k))
    out.append(shine(mx - 10 * k, my - 12 * k, 7 * k, 4 * k, 0.8))
    return "".join(out)


def chip(colour):
    return gem(colour)


def random_chip():
    out = [shadow(50, 90, 30, 6)]
    seg = regular(50, 50, 40, 6, -90)
    for i in range(6):
        out.append(poly([(50, 50), seg[i], seg[(i + 1) % 6]], RAINBOW[i], stroke="none", sw=0))
    out.append(poly(seg, "none"))
    out.append(circle(50, 50, 20, "#ffffff", sw=3))
    out.append('<text x="50" y="60" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
               f'text-anchor="middle" fill="{INK}">?</text>')
    return "".join(out)


def pattern_chip():
    out = [gem("Blue", gid="pb")]
    for x, y in [(36, 36), (64, 36), (36, 64), (64, 64), (50, 50)]:
        out.append(circle(x, y, 5, "#ffffff", stroke=INK, sw=2))
    return "".join(out)


# ---- bonuses ----

def bonus_orb(colour="#ffcf3a", dark="#c77800", gid="orb"):
    return (f'<defs>{radial(gid, "#fff6c8", colour)}</defs>' + shadow(50, 91, 30, 6) +
            circle(50, 50, 38, f"url(#{gid})", sw=4) + circle(50, 50, 31, "none", stroke=dark, sw=2))


def arrow(x1, y1, x2, y2, fill="#ffffff", w=9, head=13):
    """A double-headed arrow from (x1,y1) to (x2,y2): the line a line piece fires."""
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    px, py = -uy, ux
    h = w / 2
    a = [(x1 + ux * head, y1 + uy * head), (x2 - ux * head, y2 - uy * head)]
    shape = [(x1, y1), (a[0][0] + px * head, a[0][1] + py * head), (a[0][0] + px * h, a[0][1] + py * h),
             (a[1][0] + px * h, a[1][1] + py * h), (a[1][0] + px * head, a[1][1] + py * head), (x2, y2),
             (a[1][0] - px * head, a[1][1] - py * head), (a[1][0] - px * h, a[1][1] - py * h),
             (a[0][0] - px * h, a[0][1] - py * h), (a[0][0] - px * head, a[0][1] - py * head)]
    return poly(shape, fill, sw=3.5)


def line_piece(kind):
    out = [f'<defs>{radial("lp", "#b9f2ff", "#1aa6e0")}</defs>', shadow(50, 91, 32, 6)]
    out.append(rect(12, 12, 76, 76, "url(#lp)", r=20))
    out.append(rect(19, 19, 62, 62, "none", r=14, stroke="#0b6a99", sw=2))
    if kind in ("H", "X"):
        out.append(arrow(8, 50, 92, 50))
    if kind in ("V", "X"):
        out.append(arrow(50, 8, 50, 92))
    out.append(shine(32, 24, 12, 5, 0.6))
    return "".join(out)


def bomb(size):
    """Bombs grow with their blast: the small one is a fist-sized bomb, the mega one fills the cell
    and wears a ring of sparks; each has as many rays round its fuse as its blast radius."""
    k = {"S": 0.72, "N": 0.84, "L": 0.94, "XL": 1.0}[size]
    body = {"S": "#49506b", "N": "#393f58", "L": "#6a2030", "XL": "#2a2440"}[size]
    cx, cy, r = 48, 56, 34 * k
    out = [f'<defs>{radial("bb" + size, "#9aa3c8", body)}</defs>', shadow(cx, cy + r + 4, r * 0.9, 5)]
    if size == "XL":
        out.append(poly(star_points(cx, cy, 48, 36, 12), "#ffcf3a", sw=3))
    out.append(circle(cx, cy, r, f"url(#bb{size})", sw=4))
    cap = (cx + r * 0.62, cy - r * 0.78)
    out.append(rect(cap[0] - 8, cap[1] - 8, 16, 13, "#c9cde0", r=3, sw=3, extra=f'transform="rotate(40 {f(cap[0])} {f(cap[1])})"'))
    out.append(path(f"M{f(cap[0] + 4)},{f(cap[1] - 6)} q8,-14 18,-10", stroke="#8a5a2b", sw=4))
    fx, fy = cap[0] + 22, cap[1] - 16
    rays = {"S": 4, "N": 6, "L": 8, "XL": 10}[size]
    for i in range(rays):
        a = math.radians(360 * i / rays)
        out.append(path(f"M{f(fx + math.cos(a) * 4)},{f(fy + math.sin(a) * 4)} L{f(fx + math.cos(a) * 11)},"
                        f"{f(fy + math.sin(a) * 11)}", stroke="#ff9a1e", sw=3))
    out.append(circle(fx, fy, 5, "#fff3a0", stroke="#ff7a00", sw=2))
    out.append(shine(cx - r * 0.4, cy - r * 0.4, r * 0.28, r * 0.18, 0.5))
    if size in ("L", "XL"):
        out.append(path(f"M{f(cx - 12)},{f(cy + 2)} l8,8 m0,-8 l-8,8 M{f(cx + 4)},{f(cy + 2)} l8,8 m0,-8 l-8,8",
                        stroke="#ffffff", sw=3.5))
    return "".join(out)


def color_bomb():
    out = [f'<defs>{radial("cb", "#ffffff", "#8e8aa8")}</defs>', shadow(50, 91, 32, 6)]
    out.append(circle(50, 50, 39, "url(#cb)", sw=4))
    i = 0
    for ring, n in ((0, 1), (14, 6), (27, 12)):
        for j in range(n):
            a = math.radians(360 * j / n + ring)
            out.append(circle(50 + math.cos(a) * ring, 50 + math.sin(a) * ring, 6 if ring else 7,
                              RAINBOW[i % 6], sw=2))
            i += 1
    out.append(shine(36, 32, 10, 6, 0.7))
    return "".join(out)


def airplane():
    out = [shadow(50, 90, 30, 5)]
    out.append(poly([(12, 46), (90, 20), (56, 84), (46, 58)], "#ffffff", sw=4))
    out.append(poly([(46, 58), (90, 20), (40, 76)], "#c9d6ff", sw=3.5))
    out.append(poly([(12, 46), (46, 58), (90, 20)], "#eef2ff", sw=3.5))
    out.append(path("M6,64 q10,6 18,2 M10,76 q10,6 20,0", stroke="#7fb3ff", sw=3))
    out.append(circle(70, 40, 5, "#ec3240", sw=2))
    return "".join(out)


def rainbow():
    out = [shadow(50, 86, 36, 6)]
    for i, c in enumerate(RAINBOW):
        r = 40 - i * 5.5
        out.append(path(f"M{f(50 - r)},74 A{f(r)},{f(r)} 0 0 1 {f(50 + r)},74", stroke=c, sw=6.5))
    out.append(path("M10,74 A40,40 0 0 1 90,74", stroke=INK, sw=2.5))
    out.append(path("M17.5,74 A12.5,12.5 0 0 1 82.5,74" if False else "M37.5,74 A12.5,12.5 0 0 1 62.5,74", stroke=INK, sw=2.5))
    for x in (22, 78):
        out.append(ellipse(x, 76, 16, 9, "#ffffff", sw=3))
    return "".join(out)


# ---- obstacles (lives n: n is the number of hits still needed) ----

WOOD = ["#d6a15a", "#c58a42", "#b47535", "#a0622c", "#8c5226", "#7a4420"]


def box(n):
    wood = WOOD[n - 1]
    out = [shadow(50, 92, 40, 5), rect(8, 8, 84, 84, wood, r=6)]
    for y in (30, 50, 70):
        out.append(path(f"M12,{y} H88", stroke="#5a3517", sw=2))
    out.append(path("M14,14 L86,86 M86,14 L14,86", stroke="#6b3f1c", sw=5))
    out.append(rect(8, 8, 84, 84, "none", r=6))
    # One metal strap per life above the first.
    straps = [(24,), (76,), (50,), (37,), (63,)][: n - 1]
    for (x,) in straps:
        out.append(rect(x - 4, 8, 8, 84, "#9aa3b8", stroke=INK, sw=2.5))
        for y in (16, 84):
            out.append(circle(x, y, 2.2, INK, sw=0))
    if n == 1:
        out.append(cracks(2, 3, size=30))
    out.append(shine(28, 14, 14, 3, 0.35))
    return "".join(out)


def cookie(n):
    base = ["#e0a75e", "#d79a4f", "#cf8c43", "#c27f3b", "#b47234", "#a5662e"][n - 1]
    out = [shadow(50, 90, 36, 5)]
    bites = max(0, 3 - n)
    mask = ""
    if bites:
        holes = "".join(circle(x, y, 13, "#000000", stroke="none", sw=0) for x, y in [(86, 22), (14, 70)][:bites])
        mask = f'<defs><mask id="bite"><rect width="100" height="100" fill="#ffffff"/>{holes}</mask></defs>'
    out.append(mask)
    g = ' mask="url(#bite)"' if bites else ""
    out.append(f'<g{g}>' + circle(50, 50, 40, base, sw=4))
    if n >= 3:
        icing = ["", "", "#ff8fc8", "#9ad8ff", "#fff0a8", "#c8a2ff"][n - 1]
        out.append(path("M18,46 q8,-26 32,-28 q26,2 32,26 q-6,8 -12,2 q-8,10 -16,2 q-8,8 -16,0 q-8,8 -14,0 q-4,4 -6,-2z",
                        fill=icing, sw=3))
    for x, y in [(34, 60), (58, 66), (66, 46), (42, 40), (50, 78), (26, 44)][: 3 + min(n, 3)]:
        out.append(ellipse(x, y, 5, 4, "#5a3014", stroke="none", sw=0))
    out.append('</g>')
    out.append(shine(34, 26, 10, 4, 0.4))
    return "".join(out)


def stone(n):
    grey = ["#b9bcc8", "#a6aab8", "#9397a8", "#80859a", "#6f748b", "#5f637a"][n - 1]
    shape = [(16, 30), (34, 12), (66, 10), (88, 30), (90, 66), (70, 90), (30, 90), (10, 66)]
    out = [shadow(50, 92, 40, 5), poly(shape, grey)]
    out.append(poly([(16, 30), (34, 12), (66, 10), (60, 30), (30, 36)], "#ffffff", stroke="none", sw=0,
                    extra='opacity="0.25"'))
    out.append(poly([(90, 66), (70, 90), (30, 90), (44, 74), (76, 66)], "#000000", stroke="none", sw=0,
                    extra='opacity="0.18"'))
    if n >= 3:
        for x, y, r in [(28, 66, 9), (70, 40, 7), (56, 76, 6)][: n - 2]:
            out.append(ellipse(x, y, r, r * 0.7, "#6cae4a", sw=2))
    out.append(cracks(max(0, 4 - n) * 2, 11, size=36))
    return "".join(out)


def chain(n):
    """A cover: one chain across the piece per life."""
    out = []
    dirs = [(14, 14, 86, 86), (86, 14, 14, 86), (50, 6, 50, 94), (6, 50, 94, 50), (24, 6, 76, 94), (76, 6, 24, 94)][:n]
    for x1, y1, x2, y2 in dirs:
        ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
        ln = math.hypot(x2 - x1, y2 - y1)
        links = 5
        for i in range(links):
            t = (i + 0.5) / links
            cx, cy = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            rx, ry = ln / links * 0.62, 8 if i % 2 == 0 else 4
            out.append(ellipse(cx, cy, rx, ry, "none", stroke=INK, sw=8,
                               extra=f'transform="rotate({f(ang)} {f(cx)} {f(cy)})"'))
            out.append(ellipse(cx, cy, rx, ry, "none", stroke="#c7ccd9" if i % 2 else "#a4abbe", sw=4.5,
                               extra=f'transform="rotate({f(ang)} {f(cx)} {f(cy)})"'))
    out.append(circle(50, 50, 11, "#ffcf3a", sw=3))
    out.append(rect(46, 47, 8, 8, INK, r=1, stroke="none", sw=0))
    return "".join(out)


def ice(n):
    alpha = 0.35 + 0.1 * n
    out = [f'<defs>{gradient("ic", "#e6fbff", "#7fd3f5")}</defs>',
           rect(6, 6, 88, 88, "url(#ic)", r=10, stroke="#2a6f99", sw=4, extra=f'fill-opacity="{f(alpha)}"')]
    for i in range(min(n, 4) - 1):
        o = 12 + i * 7
        out.append(rect(o, o, 100 - 2 * o, 100 - 2 * o, "none", r=8, stroke="#ffffff", sw=2,
                        extra='stroke-opacity="0.7"'))
    out.append(path("M16,30 L30,16 M16,46 L46,16", stroke="#ffffff", sw=4, extra='stroke-opacity="0.85"'))
    out.append(cracks(max(0, 3 - n) * 2, 5, size=40, colour="#ffffff", sw=3))
    return "".join(out)


def grass(n=1):
    out = [rect(6, 6, 88, 88, ["#6ccf4a", "#4fb23a"][min(n, 2) - 1], r=12)]
    for x in range(16, 90, 14):
        out.append(path(f"M{x},80 l4,-16 l4,16 M{x + 6},56 l4,-14 l4,14 M{x - 2},34 l4,-14 l4,14", stroke="#2f7a24", sw=2.5))
    return "".join(out)


def ground(n):
    soil = ["#c08a52", "#aa7444", "#955f38", "#82502f", "#704428", "#5f3a22"][n - 1]
    out = [rect(6, 6, 88, 88, soil, r=10)]
    for x, y, r in [(26, 28, 6), (66, 22, 4), (74, 62, 7), (32, 70, 5), (52, 48, 3), (18, 50, 3)][: 2 + n]:
        out.append(ellipse(x, y, r, r * 0.75, "#d9c3a0", sw=2))
    out.append(path("M6,20 H94", stroke="#4c8f2c", sw=6) if n >= 4 else "")
    return "".join(out)


def portal(way):
    """A flat glowing ring (drawn squashed under the cell's edge); in is violet, out is orange."""
    a, b = ("#b07bff", "#4b1d9e") if way == "In" else ("#ffb25a", "#b8520a")
    return (f'<defs>{radial("pt", "#ffffff", a, 0.5, 0.5)}</defs>' + ellipse(50, 50, 46, 40, b, sw=5) +
            ellipse(50, 50, 34, 28, "url(#pt)", stroke=b, sw=3) + ellipse(50, 50, 14, 10, "#ffffff", stroke="none", sw=0))


def key():
    out = [shadow(50, 90, 26, 5)]
    out.append(circle(36, 36, 20, "#ffcf3a", sw=4) + circle(36, 36, 8, "#7a5200", sw=3))
    out.append(poly([(48, 48), (84, 84), (78, 90), (42, 54)], "#ffcf3a", sw=4))
    out.append(rect(66, 76, 8, 12, "#ffcf3a", sw=3, extra='transform="rotate(45 70 82)"'))
    out.append(rect(56, 66, 8, 12, "#ffcf3a", sw=3, extra='transform="rotate(45 60 72)"'))
    out.append(shine(30, 26, 6, 3, 0.7))
    return "".join(out)


def chest():
    out = [shadow(50, 92, 38, 5), rect(10, 40, 80, 48, "#a0622c", r=6)]
    out.append(path("M10,42 Q50,0 90,42 Z", fill="#b8733a", sw=4))
    out.append(rect(10, 38, 80, 8, "#ffcf3a", r=2, sw=3))
    out.append(rect(42, 42, 16, 20, "#ffcf3a", r=3, sw=3) + circle(50, 52, 3, INK, sw=0))
    for x in (22, 78):
        out.append(rect(x - 4, 18, 8, 70, "#ffcf3a", r=2, sw=2.5, extra='clip-path="none"'))
    return "".join(out)


def mushroom(n):
    k = 0.7 + 0.06 * n
    cap = ["#f26a5e", "#e8493f", "#d9342c", "#c42a24", "#b0231f", "#9b1d1a"][n - 1]
    out = [shadow(50, 90, 30 * k, 5)]
    out.append(path(f"M{f(50 - 12 * k)},{f(86)} L{f(50 - 9 * k)},{f(86 - 34 * k)} L{f(50 + 9 * k)},{f(86 - 34 * k)} "
                    f"L{f(50 + 12 * k)},86 Z", fill="#f6e9cf", sw=4))
    top = 86 - 34 * k
    out.append(path(f"M{f(50 - 40 * k)},{f(top + 4)} Q{f(50 - 40 * k)},{f(top - 44 * k)} 50,{f(top - 44 * k)} "
                    f"Q{f(50 + 40 * k)},{f(top - 44 * k)} {f(50 + 40 * k)},{f(top + 4)} Z", fill=cap, sw=4))
    for i, (dx, dy, r) in enumerate([(-18, -14, 6), (14, -24, 5), (22, -6, 4), (-4, -30, 4), (-26, -2, 3), (4, -10, 4)]):
        if i < n + 1:
            out.append(circle(50 + dx * k, top + dy * k, r * k, "#ffffff", sw=2))
    return "".join(out)


def prill():
    out = [shadow(50, 90, 26, 5)]
    top = [(24, 34), (36, 18), (64, 18), (76, 34)]
    out.append(poly(top + [(50, 86)], "#5fe0ff", sw=4))
    out.append(poly([(24, 34), (76, 34), (50, 86)], "#2fb8e8", stroke="#1a6f99", sw=1.5))
    out.append(poly([(36, 18), (64, 18), (56, 34), (44, 34)], "#c8f6ff", stroke="#1a6f99", sw=1.5))
    out.append(poly(top + [(50, 86)], "none", sw=4))
    out.append(shine(42, 26, 6, 3, 0.8))
    return "".join(out)


def log(vertical):
    body = rect(6, 24, 88, 52, "#a8672f", r=24) + path("M22,40 H70 M30,58 H84", stroke="#6f3f18", sw=2.5)
    ends = ellipse(80, 50, 12, 24, "#e0b070", sw=4) + ellipse(80, 50, 6, 13, "none", stroke="#a8672f", sw=2)
    g = body + ends
    return (shadow(50, 82, 44, 5) + (f'<g transform="rotate(90 50 50)">{g}</g>' if vertical else g))


def log_joint():
    return rect(34, 20, 32, 60, "#c9cde0", r=6, sw=4) + "".join(circle(50, y, 4, "#6a7088", sw=2) for y in (32, 50, 68))


def dish(n):
    """A 2x2 dish on a 200x200 canvas: a plate with food; fewer lives, fewer helpings and cracks."""
    out = [shadow(100, 184, 80, 10), ellipse(100, 104, 88, 80, "#f4f1ea", sw=5),
           ellipse(100, 104, 64, 56, "#e2dccd", stroke="#b9b09a", sw=3)]
    food = [(76, 86, "#ec3240"), (124, 86, "#38c452"), (100, 124, "#ffd23a"), (70, 126, "#ff8a1e"),
            (130, 124, "#a552ea"), (100, 80, "#3a7bf0")]
    for x, y, c in food[:n]:
        out.append(circle(x, y, 16, c, sw=3.5) + shine(x - 5, y - 6, 5, 3, 0.6))
    out.append(cracks(max(0, 3 - n) * 2, 2, cx=100, cy=104, size=60, sw=3.5))
    out.append(shine(60, 52, 20, 6, 0.5))
    return "".join(out)


def idol(n, w, h):
    """A carved stone idol filling w x h cells; lives show as glowing runes (one per life)."""
    W, H = 100 * w, 100 * h
    stone_ = ["#c8b894", "#b8a47c", "#a89068", "#987e58", "#886e4a", "#785e3e"][n - 1]
    out = [shadow(W / 2, H - 7, W * 0.42, 6), rect(8, 8, W - 16, H - 16, stone_, r=14, sw=5)]
    # A face: brows, eyes, mouth, scaled to the smaller side.
    s = min(W, H) / 100
    cx, cy = W / 2, H / 2
    out.append(rect(cx - 30 * s, cy - 24 * s, 60 * s, 8 * s, "#6a5536", r=3, stroke="none", sw=0))
    for dx in (-16, 16):
        out.append(rect(cx + dx * s - 8 * s, cy - 10 * s, 16 * s, 12 * s, "#3a2c18", r=3, sw=2))
        out.append(rect(cx + dx * s - 3 * s, cy - 7 * s, 6 * s, 6 * s, "#7dffb0" if n > 1 else "#5a4a30", r=1,
                        stroke="none", sw=0))
    out.append(rect(cx - 18 * s, cy + 14 * s, 36 * s, 10 * s, "#3a2c18", r=3, sw=2))
    out.append(pips(n, y=H - 22, colour="#7dffb0", cx=W / 2))
    out.append(cracks(max(0, 3 - n) * 2, 9, cx=cx, cy=cy, size=min(W, H) * 0.4, sw=3))
    return "".join(out)


def shutter(n):
    out = [rect(4, 4, 92, 92, "#8d96ad", r=6, sw=4)]
    for y in range(14, 92, 12):
        out.append(path(f"M8,{y} H92", stroke="#5b637a", sw=3) + path(f"M8,{y + 3} H92", stroke="#c5ccdb", sw=2))
    out.append(rect(4, 4, 92, 92, "none", r=6, sw=4))
    for i in range(n):
        x = 14 + i * 14.4
        out.append(circle(x, 90, 3.5, "#ffcf3a", sw=2))
    out.append(cracks(max(0, 3 - n), 4, size=36, sw=3))
    return "".join(out)


def eraser():
    out = [shadow(50, 86, 34, 5)]
    out.append(poly([(14, 56), (50, 20), (86, 44), (50, 80)], "#ff9ab8", sw=4))
    out.append(poly([(14, 56), (50, 80), (50, 90), (14, 66)], "#d96a8c", sw=3.5))
    out.append(poly([(50, 80), (86, 44), (86, 54), (50, 90)], "#b84d6e", sw=3.5))
    out.append(poly([(32, 38), (50, 20), (86, 44), (68, 62)], "#5a8cff", sw=3.5))
    return "".join(out)


def flask(n):
    """Drawn pale: the view tints it with the flask's colour. The liquid falls with each hit."""
    level = 0.15 + 0.14 * n
    top = 88 - 50 * level
    out = [shadow(50, 92, 30, 5),
           f'<defs><clipPath id="fl"><path d="M40,10 H60 V36 L84,78 Q88,90 76,90 H24 Q12,90 16,78 L40,36 Z"/></clipPath></defs>']
    out.append(path("M40,10 H60 V36 L84,78 Q88,90 76,90 H24 Q12,90 16,78 L40,36 Z", fill="#eef6ff", sw=4))
    out.append(f'<g clip-path="url(#fl)">' + rect(0, top, 100, 100, "#d8d8d8", stroke="none", sw=0) +
               path(f"M0,{f(top)} q12,-5 25,0 t25,0 t25,0 t25,0", fill="#ffffff", stroke="none", sw=0, extra='opacity="0.6"')
               + '</g>')
    out.append(path("M40,10 H60 V36 L84,78 Q88,90 76,90 H24 Q12,90 16,78 L40,36 Z", sw=4))
    out.append(rect(36, 6, 28, 8, "#b08050", r=3, sw=3))
    out.append(shine(34, 66, 4, 10, 0.6))
    return "".join(out)


def jelly(n=1):
    out = [f'<defs>{radial("jl", "#ffd0ec", "#f05ab0")}</defs>']
    out.append(path("M12,60 Q10,18 50,14 Q90,18 88,60 Q90,88 70,86 Q60,94 50,86 Q40,94 30,86 Q10,88 12,60 Z",
                    fill="url(#jl)", sw=4, extra='fill-opacity="0.9"'))
    out.append(shine(34, 32, 10, 6, 0.7) + shine(58, 26, 4, 3, 0.7))
    return "".join(out)


def bush(n):
    out = [shadow(50, 92, 38, 5)]
    puffs = [(50, 58, 30), (28, 62, 20), (72, 62, 20), (38, 40, 20), (62, 40, 20), (50, 30, 18)]
    greens = ["#5bbd3e", "#4aa834", "#3d932c", "#337f26", "#2b6d20", "#245d1b"]
    for i, (x, y, r) in enumerate(puffs[: 2 + n // 1][:6] if n > 1 else puffs[:3]):
        out.append(circle(x, y, r, greens[n - 1], sw=4))
    for x, y in [(40, 56), (62, 50), (52, 70), (30, 66), (68, 70), (48, 40)][: n]:
        out.append(circle(x, y, 4.5, "#ec3240", sw=2))
    out.append(shine(40, 36, 8, 4, 0.35))
    return "".join(out)


def photo(n):
    """Polaroids: one print per life, stacked a little askew."""
    out = [shadow(50, 92, 36, 5)]
    for i in range(n - 1, -1, -1):
        a = (i - (n - 1) / 2) * 7
        g = (rect(18, 12, 64, 76, "#fbfbf6", r=3, sw=3.5) + rect(24, 18, 52, 48, "#6cc4ff", stroke=INK, sw=2) +
             circle(62, 30, 6, "#ffd23a", stroke="none", sw=0) +
             poly([(24, 66), (42, 42), (56, 58), (64, 50), (76, 66)], "#4fb23a", stroke="none", sw=0))
        out.append(f'<g transform="rotate({f(a)} 50 50)">{g}</g>')
    return "".join(out)


def column(n):
    out = [shadow(50, 94, 30, 4), rect(22, 6, 56, 10, "#e4dcc8", r=2, sw=3.5)]
    h = 72 / n
    for i in range(n):
        y = 16 + i * h
        out.append(rect(26, y, 48, h, "#d4c9ae", sw=3.5))
        for x in (36, 50, 64):
            out.append(path(f"M{x},{f(y + 3)} V{f(y + h - 3)}", stroke="#a89a78", sw=2.5))
    out.append(rect(22, 86, 56, 10, "#e4dcc8", r=2, sw=3.5))
    return "".join(out)


def cloud(n):
    grey = ["#f4f6fb", "#dfe3ee", "#c8cedf", "#b1b9cf", "#9aa3bf", "#848eaf"][n - 1]
    out = []
    puffs = [(30, 60, 22), (50, 48, 28), (72, 58, 22), (50, 68, 22), (22, 44, 14), (78, 42, 14)]
    for x, y, r in puffs[: min(6, 3 + n)]:
        out.append(circle(x, y, r, grey, sw=4))
    for x, y, r in puffs[: min(6, 3 + n)]:
        out.append(circle(x, y, r - 3, grey, stroke="none", sw=0))
    out.append(shine(42, 40, 10, 5, 0.6))
    return "".join(out)


def coin():
    return (shadow(50, 90, 30, 5) + circle(50, 50, 38, "#ffcf3a", sw=4) + circle(50, 50, 28, "#f5b400", stroke="#c98a00", sw=3)
            + path("M50,34 V66 M42,40 H56 Q62,44 56,50 H44 Q38,56 44,60 H58", stroke="#8a5a00", sw=4) + shine(36, 32, 8, 4))


def snail(n):
    shell = ["#f0c27a", "#e6a65a", "#d98c44", "#c87634", "#b66228", "#a2521e"][n - 1]
    out = [shadow(50, 88, 38, 5)]
    out.append(path("M8,84 Q10,70 30,72 H82 Q92,72 92,62 Q94,50 86,48 Q80,52 80,60 H70", fill="#a9d86a", sw=4))
    out.append(path("M84,48 L80,32 M90,50 L94,34", stroke=INK, sw=3))
    out.append(circle(80, 30, 4, INK, sw=0) + circle(94, 32, 4, INK, sw=0))
    out.append(circle(46, 50, 30, shell, sw=4))
    out.append(path("M46,50 m0,-4 a4,4 0 1,1 -4,4 a9,9 0 1,1 9,9 a15,15 0 1,1 -15,-15 a21,21 0 1,1 21,21",
                    stroke="#7a4420", sw=3))
    out.append(pips(n, y=92, colour="#ffcf3a", cx=46) if n > 1 else "")
    return "".join(out)


def carpet():
    out = [rect(6, 6, 88, 88, "#c8324a", r=6)]
    out.append(rect(14, 14, 72, 72, "none", r=4, stroke="#ffcf3a", sw=3))
    out.append(poly([(50, 22), (78, 50), (50, 78), (22, 50)], "#2f5fb8", stroke="#ffcf3a", sw=3))
    out.append(poly([(50, 36), (64, 50), (50, 64), (36, 50)], "#ffcf3a", stroke="none", sw=0))
    return "".join(out)


def compass(n):
    out = [shadow(50, 92, 36, 5), circle(50, 50, 42, "#d8a64a", sw=4), circle(50, 50, 34, "#fbf4e2", stroke="#8a5a2b", sw=3)]
    for i in range(8):
        a = math.radians(45 * i)
        ln = 30 if i % 2 == 0 else 24
        out.append(path(f"M{f(50 + math.cos(a) * ln)},{f(50 + math.sin(a) * ln)} L{f(50 + math.cos(a) * (ln - 6))},"
                        f"{f(50 + math.sin(a) * (ln - 6))}", stroke="#8a5a2b", sw=2.5))
    for i in range(n):
        a = math.radians(-90 + 360 * i / 6)
        out.append(circle(50 + math.cos(a) * 42, 50 + math.sin(a) * 42, 3.5, "#3a7bf0", sw=1.5))
    out.append(cracks(max(0, 3 - n), 6, size=30, sw=2.5))
    return "".join(out)


def compass_arrow():
    """The needle, pointing right (the view turns it)."""
    return (poly([(84, 50), (50, 42), (50, 58)], "#ec3240", sw=3) + poly([(16, 50), (50, 42), (50, 58)], "#e6e9f2", sw=3)
            + circle(50, 50, 5, "#ffcf3a", sw=2.5))


def honey(n):
    out = [shadow(50, 92, 34, 5)]
    out.append(path("M20,16 Q14,50 20,86 H80 Q86,50 80,16 Z", fill="#b06a2c", sw=4))
    for y in (28, 74):
        out.append(path(f"M17,{y} H83", stroke="#5d5f70", sw=6) + path(f"M17,{y} H83", stroke="#9aa3b8", sw=2.5))
    for x in (36, 50, 64):
        out.append(path(f"M{x},18 Q{x - 2},50 {x},84", stroke="#7a4420", sw=2))
    lvl = n
    drips = [(30, 14, 10), (52, 14, 16), (70, 14, 8), (42, 14, 12), (62, 14, 14), (24, 14, 6)][:lvl]
    out.append(ellipse(50, 16, 30, 7, "#ffb51e", sw=4))
    for x, y, d in drips:
        out.append(path(f"M{x - 4},{y} V{y + d} a4,4 0 0,0 8,0 V{y}", fill="#ffb51e", sw=2.5))
    return "".join(out)


def honey_burst():
    out = []
    for i in range(8):
        a = math.radians(45 * i + 20)
        out.append(circle(50 + math.cos(a) * 30, 50 + math.sin(a) * 30, 8 - (i % 3) * 1.5, "#ffb51e", sw=2.5))
    out.append(circle(50, 50, 20, "#ffb51e", sw=3) + shine(44, 44, 6, 4, 0.6))
    return "".join(out)


def coconut(n):
    out = [shadow(50, 92, 34, 5), circle(50, 52, 38, "#7a4a26", sw=4)]
    for i in range(14):
        a = math.radians(i * 26 + 8)
        x, y = 50 + math.cos(a) * 26, 52 + math.sin(a) * 26
        out.append(path(f"M{f(x)},{f(y)} l{f(math.cos(a + 1.2) * 6)},{f(math.sin(a + 1.2) * 6)}", stroke="#a97648", sw=2))
    for x, y in [(40, 40), (58, 40), (49, 54)]:
        out.append(circle(x, y, 4.5, "#3a2010", sw=0))
    if n < 3:
        out.append(path("M14,60 L34,54 L46,68 L62,58 L86,64", stroke="#fff6e6", sw=4 if n == 1 else 2.5))
    out.append(shine(36, 30, 10, 5, 0.3))
    return "".join(out)


def generator():
    """A marker across the top edge (drawn squashed): a green pipe with an arrow down."""
    return (rect(4, 14, 92, 72, "#3cc46a", r=20, sw=5) + poly([(36, 34), (64, 34), (50, 68)], "#ffffff", sw=4))


def generator_seq():
    return (rect(4, 14, 92, 72, "#3ca6c4", r=20, sw=5) + "".join(
        poly([(x - 9, 34), (x + 9, 34), (x, 64)], "#ffffff", sw=3) for x in (30, 50, 70)))


def cell_icon():
    return rect(6, 6, 88, 88, "#56498c", r=10, stroke="#2b1d3a", sw=4) + rect(14, 14, 72, 72, "#6a5aa8", r=6, stroke="none", sw=0)


def plaid():
    out = [rect(6, 6, 88, 88, "#3a7bf0", r=8)]
    for x in (30, 50, 70):
        out.append(path(f"M{x},8 V92", stroke="#ffffff", sw=5, extra='stroke-opacity="0.5"'))
        out.append(path(f"M8,{x} H92", stroke="#ec3240", sw=5, extra='stroke-opacity="0.6"'))
    return "".join(out)


def wall_icon():
    out = [rect(40, 4, 20, 92, "#a0622c", r=4)]
    for y in (24, 48, 72):
        out.append(path(f"M42,{y} H58", stroke="#5a3517", sw=2.5))
    return "".join(out)


def bulb(colour, broken=False, glass=False):
    """A light bulb; the chip's colour glows in it, a broken one is dark and cracked."""
    if glass:
        fill, glow = "#ffffff", None
    else:
        base, dark, light = COLOURS[colour]
        fill = dark if broken else base
        glow = None if broken else light
    out = []
    if glow:
        out.append(circle(50, 40, 38, glow, stroke="none", sw=0, extra='opacity="0.35"'))
    op = ' fill-opacity="0.35"' if glass else ""
    out.append(path("M50,8 Q82,8 82,40 Q82,58 64,70 V76 H36 V70 Q18,58 18,40 Q18,8 50,8 Z", fill=fill, sw=4, extra=op))
    out.append(rect(34, 74, 32, 16, "#b9bfd0", r=3, sw=3.5) + path("M36,80 H64 M36,86 H64", stroke="#6a7088", sw=2))
    if broken:
        out.append(path("M32,22 L44,36 L38,46 L52,56 M62,24 L56,38 L66,48", stroke="#ffffff", sw=3))
    elif not glass:
        out.append(path("M40,58 V44 Q50,34 60,44 V58", stroke="#fff6c8", sw=3))
    out.append(shine(36, 24, 8, 5, 0.7))
    return "".join(out)


def bulbs(n):
    """The 2x2 bulb box: a panel with four sockets; lives show as lit lamps along the top."""
    out = [shadow(100, 186, 84, 8), rect(10, 10, 180, 176, "#5a4e7a", r=22, sw=5),
           rect(22, 22, 156, 152, "#3d3358", r=16, stroke="#2b1d3a", sw=3)]
    for x, y in [(58, 62), (142, 62), (58, 138), (142, 138)]:
        out.append(circle(x, y, 28, "#2b2340", stroke="#8a80a8", sw=4))
    for i in range(n):
        out.append(circle(100 - 12.5 * (n - 1) + 25 * i, 100, 7, "#ffd23a", sw=2.5))
    return "".join(out)


def digit(d):
    """A digit of the plaid's count: white with a dark rim, 60x84 px."""
    t = (f'<text x="30" y="70" font-family="DejaVu Sans" font-weight="bold" font-size="80" text-anchor="middle" '
         f'fill="#ffffff" stroke="{INK}" stroke-width="9" stroke-linejoin="round" paint-order="stroke">{d}</text>')
    return t


def cell(light):
    """A board cell: the checkerboard's two shades with a soft bevel."""
    base = "#5a4d92" if light else "#463b7a"
    return (rect(0, 0, 100, 100, base, stroke="none", sw=0, extra='fill-opacity="0.94"') +
            path("M2,98 V2 H98", stroke="#ffffff", sw=3, extra='stroke-opacity="0.10"') +
            path("M2,98 H98 V2", stroke="#000000", sw=3, extra='stroke-opacity="0.14"'))


BORDER = 9  # px of a 50 px quarter


def border(kind):
    """Quarter tiles of the board's frame (the view flips them into each corner): a gold band
    with a dark rim along the cell's left edge (Side), top edge (Top), both with a rounded outer
    corner (Outer), or a small rounded inner corner (Inner)."""
    t = BORDER
    gold, rim, lit = "#f0c95c", "#7a4a10", "#fff0b0"
    if kind == "Side":
        return rect(0, -5, t, 60, gold, stroke=rim, sw=2) + path(f"M2.5,0 V50", stroke=lit, sw=1.5)
    if kind == "Top":
        return rect(-5, 0, 60, t, gold, stroke=rim, sw=2) + path(f"M0,2.5 H50", stroke=lit, sw=1.5)
    if kind == "Outer":
        r = 16
        band = (f"M0,50 V{r} A{r},{r} 0 0 1 {r},0 H50 V{t} H{r} A{r - t},{r - t} 0 0 0 {t},{r} V50 Z")
        return path(band, fill=gold, stroke=rim, sw=2) + path(f"M2.5,50 V{r} A{r - 2.5},{r - 2.5} 0 0 1 {r},2.5 H50",
                                                             stroke=lit, sw=1.5)
    return path(f"M0,0 H{t} A0,0 0 0 1 {t},0 V{t} H0 Z", fill=gold, stroke=rim, sw=2)


def wall():
    """A wall between two cells, 14x100: a wooden fence plank."""
    return (rect(2, 1, 10, 98, "#a8672f", r=4, stroke=INK, sw=2) + path("M5,8 V92", stroke="#d69a5a", sw=1.5)
            + "".join(circle(7, y, 1.6, INK, stroke="none", sw=0) for y in (14, 86)))


def snail_body():
    """The snail of the snail view, facing right, its shell at (42, 46)."""
    out = [path("M14,80 Q14,64 34,64 H78 Q92,64 92,52 Q92,40 84,40 Q76,44 76,56 H60", fill="#a9d86a", sw=4)]
    out.append(path("M84,42 L80,26 M90,44 L95,28", stroke=INK, sw=3) + circle(80, 24, 4, INK, sw=0) +
               circle(95, 26, 4, INK, sw=0))
    out.append(snail_shell(42, 46, 28))
    return "".join(out)


def snail_shell(cx=50, cy=52, r=32):
    k = r / 32
    return (circle(cx, cy, r, "#e6a65a", sw=4) +
            path(f"M{f(cx)},{f(cy)} m0,{f(-4 * k)} a{f(4 * k)},{f(4 * k)} 0 1,1 {f(-4 * k)},{f(4 * k)} "
                 f"a{f(10 * k)},{f(10 * k)} 0 1,1 {f(10 * k)},{f(10 * k)} a{f(17 * k)},{f(17 * k)} 0 1,1 "
                 f"{f(-17 * k)},{f(-17 * k)} a{f(24 * k)},{f(24 * k)} 0 1,1 {f(24 * k)},{f(24 * k)}", stroke="#7a4420", sw=3)
            + shine(cx - 12 * k, cy - 14 * k, 8 * k, 4 * k, 0.45))


def droplet():
    return (path("M50,14 Q72,44 72,62 A22,22 0 0 1 28,62 Q28,44 50,14 Z", fill="#4a9bf0", sw=4) +
            shine(42, 58, 5, 8, 0.7))


STONE = ("#d4c9ae", "#a89a78", "#efe7d2")


def column_head():
    base, dark, light = STONE
    return (rect(10, 14, 80, 16, light, r=4, sw=3.5) + path("M14,30 Q10,44 22,44 M86,30 Q90,44 78,44", stroke=INK, sw=3)
            + rect(18, 30, 64, 70, base, stroke="none", sw=0) + path("M18,30 V100 M82,30 V100", sw=3.5)
            + rect(14, 80, 72, 10, light, r=3, sw=3))


def column_piece(i):
    base, dark, light = STONE
    out = [rect(18, -2, 64, 104, base, stroke="none", sw=0), path("M18,0 V100 M82,0 V100", sw=3.5)]
    for x in (32, 50, 68):
        out.append(path(f"M{x},0 V100", stroke=dark, sw=3))
    y = 33 * i % 100 + 2
    out.append(path(f"M18,{y} H82", stroke=dark, sw=2.5))
    out.append(path("M22,0 V100", stroke="#ffffff", sw=3, extra='stroke-opacity="0.35"'))
    return "".join(out)


def column_foot():
    base, dark, light = STONE
    return (rect(18, -2, 64, 84, base, stroke="none", sw=0) + path("M18,0 V80 M82,0 V80", sw=3.5) +
            "".join(path(f"M{x},0 V78", stroke=dark, sw=3) for x in (32, 50, 68)) +
            rect(10, 78, 80, 16, light, r=4, sw=3.5))


def bulb_off():
    return (path("M50,8 Q82,8 82,40 Q82,58 64,70 V76 H36 V70 Q18,58 18,40 Q18,8 50,8 Z", fill="#5a5870", sw=4)
            + rect(34, 74, 32, 16, "#8a90a4", r=3, sw=3.5) + shine(36, 24, 8, 5, 0.3))



# ---- joined layers: top-left quarters (50 x 50) that the layer views mirror into each corner ----

LAYER_LOOKS = {  # body, rim, ink of the open edge, group opacity
    "Plate1": ("#7cc46a", "#4f9a43", "#2f5e2a", 1.0),
    "Plate2": ("#4f9a43", "#336f2e", "#1f4620", 1.0),
    "Jelly": ("#e46aaa", "#c2428a", "#8a1f5c", 1.0),
    "Ground": ("#b07a48", "#83552f", "#4a2e18", 1.0),
    "SnailTrack": ("#86b45e", "#628f3e", "#3f6e22", 1.0),
}
LAYER_RIM = 9


def layer_detail(layer):
    """Marks inside a quarter; mirrored with it, so they stay clear of the open edges."""
    if layer == "Plate2":
        return "".join(path(f"M{x},50 L50,{x}", stroke="#2f6429", sw=2.5, extra='stroke-opacity="0.5"')
                       for x in (22, 34))
    if layer == "Plate1":
        return circle(33, 33, 5, "#9bd88a", stroke="none", sw=0, extra='fill-opacity="0.6"')
    if layer == "Jelly":
        return shine(30, 28, 6, 4, 0.45) + circle(40, 40, 2.5, "#ffffff", stroke="none", sw=0, extra='fill-opacity="0.5"')
    if layer == "Ground":
        return ellipse(28, 36, 4.5, 3.2, "#d9c3a0", sw=1.5)
    return circle(34, 30, 4, "#d8f5b0", stroke="none", sw=0, extra='fill-opacity="0.55"')  # snail track: slime


def layer_quarter(layer, kind):
    """Full, Side (open along the left edge), Top (along the top), Outer (both, rounded) or
    Inner (a notch at the corner where both neighbours are but the diagonal one is not)."""
    body, rim, ink, opacity = LAYER_LOOKS[layer]
    t = LAYER_RIM
    r = 22 if layer in ("Jelly", "SnailTrack") else 14
    lit = "#ffffff"
    out = []
    if kind == "Outer":
        out.append(path(f"M0,50 V{r} A{r},{r} 0 0 1 {r},0 H50 V50 Z", fill=rim, stroke="none", sw=0))
        ri = r - t + 2
        out.append(path(f"M{t},50 V{t + ri} A{ri},{ri} 0 0 1 {t + ri},{t} H50 V50 Z", fill=body, stroke="none", sw=0))
        out.append(layer_detail(layer))
        out.append(path(f"M1.5,50 V{r} A{r - 1.5},{r - 1.5} 0 0 1 {r},1.5 H50", stroke=ink, sw=3))
        out.append(path(f"M{t + 1.5},50 V{t + ri} A{ri - 1.5},{ri - 1.5} 0 0 1 {t + ri},{t + 1.5} H50", stroke=lit, sw=1.5,
                        extra='stroke-opacity="0.45"'))
    elif kind == "Side":
        out.append(rect(0, 0, 50, 50, body, stroke="none", sw=0) + rect(0, 0, t, 50, rim, stroke="none", sw=0))
        out.append(layer_detail(layer))
        out.append(path("M1.5,0 V50", stroke=ink, sw=3) + path(f"M{t + 1},0 V50", stroke=lit, sw=1.5, extra='stroke-opacity="0.45"'))
    elif kind == "Top":
        out.append(rect(0, 0, 50, 50, body, stroke="none", sw=0) + rect(0, 0, 50, t, rim, stroke="none", sw=0))
        out.append(layer_detail(layer))
        out.append(path("M0,1.5 H50", stroke=ink, sw=3) + path(f"M0,{t + 1} H50", stroke=lit, sw=1.5, extra='stroke-opacity="0.45"'))
    elif kind == "Inner":
        out.append(rect(0, 0, 50, 50, body, stroke="none", sw=0))
        out.append(layer_detail(layer))
        out.append(path(f"M0,0 H{t} A{t - 4},{t - 4} 0 0 0 {t + 4 - 4},{t} V{t} H0 Z", fill=rim, stroke="none", sw=0))
        out.append(rect(0, 0, t, t, rim, r=0, stroke="none", sw=0))
        out.append(path(f"M0,{t + 1} H{t + 1} V0", stroke=lit, sw=1.5, extra='stroke-opacity="0.45"'))
        out.append(path(f"M0,1.5 H1.5 V0", stroke=ink, sw=3))
    else:
        out.append(rect(0, 0, 50, 50, body, stroke="none", sw=0) + layer_detail(layer))
    return f'<g opacity="{f(opacity)}">' + "".join(out) + "</g>" if opacity < 1 else "".join(out)


def layer_sprites():
    """(name, kind, layer) of every quarter piece the layer tables name."""
    out = []
    for layer in ("Plate1", "Plate2", "Ground"):
        for kind in ("Outer", "Side", "Top", "Inner", "Full"):
            out.append((layer + kind, kind, layer))
    for kind in ("Side", "Top", "Inner", "Full"):
        out.append(("Jelly" + kind, kind, "Jelly"))
    for name in ("jelly_tl", "jelly_tr", "jelly_br", "jelly_bl"):
        out.append((name, "Outer", "Jelly"))
    for kind, name in (("Outer", "Outer"), ("Side", "Side"), ("Top", "Top"), ("Inner", "Inner"), ("Full", "Fill")):
        out.append(("SnailTrack" + name, kind, "SnailTrack"))
    return out


def ground_crack():
    return (path("M50,6 L46,30 L56,44 L40,60 L48,78 L42,94", stroke="#2a1608", sw=4) +
            path("M56,44 L76,40 L90,52 M40,60 L22,56 L10,66", stroke="#2a1608", sw=3))


# ---- shutter: a 4 x 4 texture that runs on across tiles, its top roller, bottom bar, switch, shadow ----

def shutter_texture(index):
    """Tile `index` of a 400 x 400 blind: slats with a painted wave across them, cut into 16."""
    r, c = divmod(index, 4)
    out = [f'<g transform="translate({-100 * c},{-100 * r})">']
    out.append(rect(0, 0, 400, 400, "#9aa3bb", stroke="none", sw=0))
    for k in range(3):  # two soft waves painted across the whole blind
        d = "M0,%d" % (70 + 130 * k)
        for x in range(0, 401, 50):
            d += " L%d,%s" % (x, f(70 + 130 * k + 26 * math.sin(x / 400 * 2 * math.pi * 2 + k)))
        out.append(path(d, stroke=["#c8a0d8", "#86b8e8", "#a6d0a0"][k], sw=18, extra='stroke-opacity="0.55"'))
    for y in range(0, 400, 25):  # the slats: a lit top edge and a dark groove
        out.append(path(f"M0,{y + 2} H400", stroke="#e4e8f2", sw=2.5, extra='stroke-opacity="0.8"'))
        out.append(path(f"M0,{y + 23} H400", stroke="#4a5068", sw=3))
    out.append("</g>")
    out.append(path("M1.5,0 V100 M98.5,0 V100", stroke="#4a5068", sw=3, extra='stroke-opacity="0.6"'))
    return "".join(out)


def shutter_back():
    return rect(0, 0, 100, 100, "#5b637a", stroke="none", sw=0)


def shutter_top():
    """The roller box over the top cell (100 x 30)."""
    out = [f'<defs>{gradient("st", "#c9cfdd", "#6d7590")}</defs>']
    out.append(rect(2, 4, 96, 22, "url(#st)", r=6, sw=3))
    out.append(path("M8,10 H92", stroke="#ffffff", sw=2, extra='stroke-opacity="0.6"'))
    out.append(circle(8, 15, 3, "#ffcf3a", sw=1.5) + circle(92, 15, 3, "#ffcf3a", sw=1.5))
    return "".join(out)


def shutter_bottom():
    """The bar at the blind's lower edge (100 x 20)."""
    out = [f'<defs>{gradient("sb", "#a0784c", "#5e3e22")}</defs>']
    out.append(rect(2, 3, 96, 14, "url(#sb)", r=5, sw=3) + path("M8,7 H92", stroke="#ffd9a0", sw=1.5, extra='stroke-opacity="0.6"'))
    return "".join(out)


def shutter_switch(shade=False):
    """The pull switch hanging from the bar (20 x 40): a cord and a ring handle."""
    if shade:
        return path("M10,0 V22", stroke="#000000", sw=3) + circle(10, 30, 7, "none", stroke="#000000", sw=4)
    return (path("M10,0 V22", stroke="#f0e0c0", sw=2.5) + circle(10, 30, 7, "#ffcf3a", sw=3) +
            circle(10, 30, 3, "#5b637a", sw=0, stroke="none"))


def shutter_shadow(part):
    """The blind's shadow on the board: soft ends (100 x 20) and a middle (100 x 100) stretched between them."""
    dim = 'fill-opacity="0.3"'
    if part == "Middle":
        return rect(6, 0, 88, 100, "#000000", stroke="none", sw=0, extra=dim)
    if part == "Top":
        return path("M6,20 V8 Q6,2 14,2 H86 Q94,2 94,8 V20 Z", fill="#000000", stroke="none", sw=0, extra=dim)
    return path("M6,0 V12 Q6,18 14,18 H86 Q94,18 94,12 V0 Z", fill="#000000", stroke="none", sw=0, extra=dim)


# ---- plaid cloth and its chain ----

def tartan(fringe=""):
    out = [rect(0, 0, 100, 100, "#c8504a", stroke="none", sw=0)]
    for x in (0, 50, 100):  # wide bands both ways, the cloth's weave repeats every 50 px
        out.append(rect(x - 12, 0, 24, 100, "#2f5fb8", stroke="none", sw=0, extra='fill-opacity="0.5"'))
        out.append(rect(0, x - 12, 100, 24, "#2f5fb8", stroke="none", sw=0, extra='fill-opacity="0.5"'))
    for x in (25, 75):
        out.append(path(f"M{x},0 V100", stroke="#ffd23a", sw=3, extra='stroke-opacity="0.8"'))
        out.append(path(f"M0,{x} H100", stroke="#ffd23a", sw=3, extra='stroke-opacity="0.8"'))
    for x in range(0, 100, 6):  # the twill
        out.append(path(f"M{x},0 L{x + 100},100", stroke="#000000", sw=1, extra='stroke-opacity="0.08"'))
    if fringe == "top":
        out.append(rect(0, 0, 100, 10, "#8a2a2a", stroke="none", sw=0))
        out.append("".join(path(f"M{x},10 V16", stroke="#8a2a2a", sw=2.5) for x in range(4, 100, 8)))
    if fringe == "bottom":
        out.append(rect(0, 90, 100, 10, "#8a2a2a", stroke="none", sw=0))
        out.append("".join(path(f"M{x},90 V84", stroke="#8a2a2a", sw=2.5) for x in range(4, 100, 8)))
    return "".join(out)


def chain_link():
    """One link standing upright (40 x 100)."""
    return (rect(6, 6, 28, 88, "none", r=14, stroke=INK, sw=11) + rect(6, 6, 28, 88, "none", r=14, stroke="#c9ced8", sw=6) +
            path("M12,22 Q12,12 20,10", stroke="#ffffff", sw=2.5, extra='stroke-opacity="0.8"'))


# ---- effects: rockets, the blast's ring and lens, the colour bomb's bolt, sparks, markers ----

def rocket(direction):
    """A line's rocket flying `direction`, drawn nose right (100 x 50) and turned: a slim silver
    body with a pointed red nose, swept red fins and a flame, so that it reads as a rocket when
    it is drawn small or stretched along its flight."""
    body = [f'<defs>{gradient("rk", "#ffffff", "#9aa6c0")}{gradient("rf", "#ff6a3a", "#b01828")}</defs>']
    body.append(path("M1,25 Q10,10 30,16 L30,34 Q10,40 1,25 Z", fill="#ff8a1e", stroke="#e0501a", sw=2))
    body.append(path("M8,25 Q16,17 30,19 L30,31 Q16,33 8,25 Z", fill="#ffd84a", stroke="none", sw=0))
    body.append(path("M16,25 Q22,21 30,22 L30,28 Q22,29 16,25 Z", fill="#ffffff", stroke="none", sw=0))
    body.append(path("M26,16 L24,3 Q34,3 46,16 Z", fill="url(#rf)", sw=3))
    body.append(path("M26,34 L24,47 Q34,47 46,34 Z", fill="url(#rf)", sw=3))
    body.append(path("M26,16 H70 Q90,16 99,25 Q90,34 70,34 H26 Q22,25 26,16 Z", fill="url(#rk)", sw=3.5))
    body.append(path("M74,16.5 Q90,16 99,25 Q90,34 74,33.5 Q78,25 74,16.5 Z", fill="url(#rf)", sw=3))
    body.append(rect(34, 16, 6, 18, "#ec3240", stroke="none", sw=0))
    body.append(circle(58, 25, 5.5, "#6fc8ff", sw=2.5) + shine(50, 20, 12, 1.8, 0.75))
    g = "".join(body)
    if direction == "Right":
        return g
    if direction == "Left":
        return f'<g transform="translate(100,0) scale(-1,1)">{g}</g>'
    # 50 x 100: up turns the nose to the top
    turn = "translate(0,100) rotate(-90)" if direction == "Up" else "translate(50,0) rotate(90)"
    return f'<g transform="{turn}">{g}</g>'


def blast_ring():
    """The bomb's shock ring, 480 px (a radius of 2.4 cells)."""
    return (f'<defs><radialGradient id="br" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff2b0" stop-opacity="0.05"/><stop offset="0.72" stop-color="#ffd23a" stop-opacity="0.18"/>'
            '<stop offset="0.86" stop-color="#ff8a1e" stop-opacity="0.9"/><stop offset="0.93" stop-color="#fff2b0" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ff8a1e" stop-opacity="0"/></radialGradient></defs>'
            + circle(240, 240, 240, "url(#br)", stroke="none", sw=0)
            + "".join(path(f"M{f(240 + 150 * math.cos(a))},{f(240 + 150 * math.sin(a))} L{f(240 + 200 * math.cos(a))},"
                           f"{f(240 + 200 * math.sin(a))}", stroke="#fff2b0", sw=6, extra='stroke-opacity="0.6"')
                      for a in (math.radians(d) for d in range(0, 360, 30))))


def blast_lens():
    """The lens ripple, 200 px (a radius of 1)."""
    return ('<defs><radialGradient id="bl" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#e6f4ff" stop-opacity="0.55"/>'
            '<stop offset="0.7" stop-color="#b8dcff" stop-opacity="0.25"/><stop offset="0.92" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            + circle(100, 100, 100, "url(#bl)", stroke="none", sw=0))


def bolt():
    """The colour bomb's bolt head, 60 px: a bright star in a glow."""
    return ('<defs><radialGradient id="bo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.4" stop-color="#fff2b0" stop-opacity="0.8"/><stop offset="1" stop-color="#ffd23a" stop-opacity="0"/>'
            '</radialGradient></defs>' + circle(30, 30, 30, "url(#bo)", stroke="none", sw=0)
            + poly(star_points(30, 30, 22, 6, 4, -90), "#ffffff", stroke="#fff2b0", sw=1.5))


def spark():
    """A particle, 16 px: a four-point glint in a soft glow (particles tint it)."""
    return ('<defs><radialGradient id="sp" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            + circle(8, 8, 8, "url(#sp)", stroke="none", sw=0) + poly(star_points(8, 8, 8, 1.6, 4, -90), "#ffffff", stroke="none", sw=0))


def cell_marker(kind):
    if kind == "Glow":
        return ('<defs><radialGradient id="cg" cx="0.5" cy="0.5" r="0.7"><stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/>'
                '<stop offset="1" stop-color="#ffffff" stop-opacity="0.35"/></radialGradient></defs>'
                + rect(0, 0, 100, 100, "url(#cg)", r=8, stroke="none", sw=0))
    colour = "#ffffff" if kind == "Selection" else "#ff503c"
    out = rect(4, 4, 92, 92, "none", r=12, stroke=colour, sw=6)
    if kind == "Target":
        out += "".join(path(d, stroke=colour, sw=5) for d in ("M50,14 V30", "M50,70 V86", "M14,50 H30", "M70,50 H86"))
    return out


# ---- the sprite list ----

def sprites():
    """(name, width, height, svg body)."""
    out = []
    add = lambda name, body, w=100, h=100: out.append((name, w, h, body))
    for c in COLOURS:
        add("Chip" + c, chip(c))
        add("Goal" + c, gem(c, gid="gg"))
        add("Bulb" + c, bulb(c))
        add("BulbChip" + c, bulb(c))
        add("Bulb" + c + "_Broken", bulb(c, broken=True))
        add("BulbChip" + c + "_Broken", bulb(c, broken=True))
    add("Bulb_Glass", bulb("Blue", glass=True))
    add("ChipRandom", random_chip())
    add("Chip_Any", random_chip())
    add("Pattern", pattern_chip())
    add("Line_H", line_piece("H"))
    add("Line_V", line_piece("V"))
    add("Line_X", line_piece("X"))
    add("Bomb_S", bomb("S"))
    add("Bomb", bomb("N"))
    add("Bomb_L", bomb("L"))
    add("Bomb_XL", bomb("XL"))
    add("Color_Bomb", color_bomb())
    add("Plane", airplane())
    add("Rainbow", rainbow())
    add("Grass_1", grass(1))
    add("Jelly_1", jelly())
    add("Key", key())
    add("Chest", chest())
    add("Gem", prill())
    add("Log_H", log(False))
    add("Log_V", log(True))
    add("Log_Joint", log_joint())
    add("Eraser", eraser())
    add("Carpet", carpet())
    add("CompassArrow", compass_arrow())
    add("Honey_Burst", honey_burst())
    add("Portal_In", portal("In"))
    add("Portal_Out", portal("Out"))
    add("Gen", generator())
    add("Gen_Seq", generator_seq())
    add("Cell", cell_icon())
    add("SnailBody", snail_body())
    add("SnailShell", snail_shell())
    add("SnailDroplet", droplet())
    add("ColumnHead", column_head())
    for i in range(3):
        add("ColumnPiece%d" % i, column_piece(i))
    add("ColumnFoot", column_foot())
    add("BulbOff", bulb_off())
    for name, kind, layer in layer_sprites():
        add(name, layer_quarter(layer, kind), 50, 50)
    add("GroundCrack", ground_crack())
    for i in range(16):
        add("ShutterTexture%d" % i, shutter_texture(i))
    add("ShutterBack", shutter_back())
    add("ShutterTop", shutter_top(), 100, 30)
    add("ShutterBottom", shutter_bottom(), 100, 20)
    add("ShutterSwitch", shutter_switch(), 20, 40)
    add("ShutterSwitchShadow", shutter_switch(True), 20, 40)
    add("ShutterShadowTop", shutter_shadow("Top"), 100, 20)
    add("ShutterShadowMiddle", shutter_shadow("Middle"))
    add("ShutterShadowBottom", shutter_shadow("Bottom"), 100, 20)
    add("Plaid", tartan())
    add("Plaid_Top", tartan("top"))
    add("Plaid_Bottom", tartan("bottom"))
    add("PlaidChainLink", chain_link(), 40, 100)
    add("RocketRight", rocket("Right"), 100, 50)
    add("RocketLeft", rocket("Left"), 100, 50)
    add("RocketUp", rocket("Up"), 50, 100)
    add("RocketDown", rocket("Down"), 50, 100)
    add("BlastRing", blast_ring(), 480, 480)
    add("BlastLens", blast_lens(), 200, 200)
    add("Bolt", bolt(), 60, 60)
    add("Spark", spark(), 16, 16)
    add("Coin", coin())
    for kind in ("Glow", "Selection", "Target"):
        add("Cell" + kind, cell_marker(kind))
    add("CellLight", cell(True))
    add("CellDark", cell(False))
    for kind in ("Side", "Top", "Outer", "Inner"):
        add("Border" + kind, border(kind), 50, 50)
    add("Wall", wall(), 14, 100)
    for d in range(10):
        add("PlaidDigit%d" % d, digit(d), 60, 84)
    for n in LIVES:
        add("Box_%d" % n, box(n))
        add("Cookie_%d" % n, cookie(n))
        add("Stone_%d" % n, stone(n))
        add("Chain_%d" % n, chain(n))
        add("Ice_%d" % n, ice(n))
        add("Ground_%d" % n, ground(n))
        add("Mushroom_%d" % n, mushroom(n))
        add("Shutter_%d" % n, shutter(n))
        add("Flask_%d" % n, flask(n))
        add("Bush_%d" % n, bush(n))
        add("Photo_%d" % n, photo(n))
        add("Column_%d" % n, column(n))
        add("Cloud_%d" % n, cloud(n))
        add("Snail_%d" % n, snail(n))
        add("Compass_%d" % n, compass(n))
        add("Honey_%d" % n, honey(n))
        add("Nut_%d" % n, coconut(n))
        add("Dish_%d" % n, dish(n), 200, 200)
        add("Bulbs_%d" % n, bulbs(n), 200, 200)
        add("Idol_%d" % n, idol(n, 2, 2), 200, 200)
        add("Idol_H_%d" % n, idol(n, 2, 1), 200, 100)
        add("Idol_V_%d" % n, idol(n, 1, 2), 100, 200)
    # The editor's palette shows items it cannot place greyed out.
    own = {name: (w, h, body) for name, w, h, body in out}
    # Pictures of their own for the palette (the board's wall is a thin plank; coin and plaid are
    # drawn elsewhere).
    extra = {"Coin": (100, 100, coin()), "Plaid": (100, 100, plaid()), "Wall": (100, 100, wall_icon())}
    for name in GRAY:
        w, h, body = extra.get(name) or own[name]
        out.append((name + "_Gray", w, h, f'<g filter="url(#grey)">{body}</g>'))
    return out


GRAY = ["Cell", "Gen", "ChipRandom", "Line_H", "Line_V", "Line_X", "Bomb_S", "Bomb", "Bomb_L", "Bomb_XL", "Rainbow",
        "Box_1", "Cookie_1", "Chain_1", "Grass_1", "Ice_1", "Ground_1", "Portal_In", "Portal_Out", "Key", "Chest",
        "Stone_1", "Mushroom_1", "Wall", "Gem", "Log_H", "Log_V", "Dish_1", "Idol_H_1", "Idol_V_1", "Idol_1",
        "Shutter_1", "Eraser", "Flask_1", "Jelly_1", "Bush_1", "Color_Bomb", "Plane", "Gen_Seq", "Pattern", "Bulbs_1",
        "Photo_1", "Column_1", "Cloud_1", "Coin", "Snail_1", "Carpet", "Compass_1", "Honey_1", "Nut_1", "Plaid"]
GREY_FILTER = ('<filter id="grey"><feColorMatrix type="saturate" values="0"/>'
               '<feComponentTransfer><feFuncA type="linear" slope="0.75"/></feComponentTransfer></filter>')


def svg(w, h, body):
    vb = f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f'<defs>{GREY_FILTER}</defs>{body}</svg>\n')


def find_rsvg(script):
    """The rasteriser's path, or None after saying it is missing."""
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        print(f"{script}: rsvg-convert is missing (Debian package librsvg2-bin)", file=sys.stderr)
    return rsvg


def rasterise(rsvg, src, png, w, h, text=None):
    """Writes `text` (when given) as the SVG file `src`, then `src` as a w x h PNG at `png`."""
    if text is not None:
        with open(src, "w", encoding="utf-8") as out:
            out.write(text)
    subprocess.run([rsvg, "-w", str(w), "-h", str(h), "-o", png, src], check=True)


def rasterise_pictures(script, svg_dir, png_dir, pictures):
    """Writes each (name, w, h, body, (view w, view h)) picture as its SVG source in svg_dir and a
    w x h PNG in png_dir. Returns the script's exit status: 1 when rsvg-convert is missing."""
    rsvg = find_rsvg(script)
    if not rsvg:
        return 1
    os.makedirs(svg_dir, exist_ok=True)
    os.makedirs(png_dir, exist_ok=True)
    for name, w, h, body, vb in pictures:
        rasterise(rsvg, os.path.join(svg_dir, name + ".svg"), os.path.join(png_dir, name + ".png"), w, h,
                  svg(vb[0], vb[1], body))
    return 0


def main():
    rsvg = find_rsvg("make_art.py")
    if not rsvg:
        return 1
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(PNG_DIR, exist_ok=True)
    for name, w, h, body in sprites():
        rasterise(rsvg, os.path.join(SVG_DIR, name + ".svg"), os.path.join(PNG_DIR, name + ".png"), w, h, svg(w, h, body))
    return 0


if __name__ == "__main__":
    sys.exit(main())
