#!/usr/bin/env python3
"""Draws the chest reward screen's and the daily bonus popup's pictures in the board's style
(dark outline, body lit from the top, a gold rim, a soft shadow) as SVG under content/art/chest/
and rasterises each with rsvg-convert into content/sprites/: the location chest and the gift box,
each closed and open, the light burst behind them, the daily bonus's day cards (to come, ready),
its check mark, the month bar's points (to come, ready, taken) and gift. Also writes the templates
that place them: the reward screen (RewardScreen), its chests (RewardChest_*, named for each chest
id in ChestsResources.json) and the daily bonus popup (DailyBonusPopup), which the meta scene
holds. Reward icons come from the reward resources (make_liveops_art.py)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import INK, circle, gradient, path, poly, radial, rasterise_pictures, rect, shadow, shine, star_points  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROOT = os.environ.get("MATCH3_CONTENT_OUT") or CONTENT
SVG_DIR = os.path.join(ROOT, "art", "chest")
SPRITES = os.path.join(ROOT, "sprites")
GOLD, GOLD_DARK, WOOD, WOOD_DARK = "#ffcf3a", "#c98a00", "#b8733a", "#7e4620"


def chest(opened):
    """The location's chest, 200 x 200: a wooden body with gold bands and lock; open, the lid
    stands back and a glow of coins rises from inside."""
    out = [f'<defs>{gradient("wood", "#cf8a48", WOOD_DARK)}{gradient("lid", "#d99450", "#9a5a28")}'
           f'{radial("glow", "#fff6c0", "#ffcf3a00", 0.5, 0.6)}</defs>', shadow(100, 184, 78, 10)]
    if opened:
        out.append(path("M26,92 L40,30 Q100,8 160,30 L174,92 Z", fill="url(#lid)", sw=6))
        out.append(path("M40,34 Q100,14 160,34", stroke=GOLD, sw=7))
        out.append(circle(100, 84, 70, "url(#glow)", stroke="none", sw=0))
        for x, y in ((74, 88), (100, 80), (126, 88), (88, 96), (112, 96)):
            out.append(circle(x, y, 14, GOLD, sw=4) + circle(x, y, 8, "#f5b400", stroke=GOLD_DARK, sw=2))
    out.append(rect(22, 96, 156, 84, "url(#wood)", r=12, sw=6))
    for y in (118, 146):
        out.append(path(f"M28,{y} H172", stroke=WOOD_DARK, sw=3, extra='opacity="0.5"'))
    for x in (48, 152):
        out.append(rect(x - 9, 96, 18, 84, GOLD, r=3, sw=4))
    if not opened:
        out.append(path("M22,98 Q22,40 100,36 Q178,40 178,98 Z", fill="url(#lid)", sw=6))
        out.append(path("M30,70 Q100,48 170,70", stroke=WOOD_DARK, sw=3, extra='opacity="0.5"'))
        for x in (48, 152):
            out.append(path(f"M{x},98 Q{x - 2},52 {x + (8 if x < 100 else -8)},44", stroke=GOLD, sw=14))
            out.append(path(f"M{x},98 Q{x - 2},52 {x + (8 if x < 100 else -8)},44", stroke=INK, sw=3,
                            extra='opacity="0.35"'))
    out.append(rect(20, 90, 160, 14, GOLD, r=5, sw=5))
    out.append(rect(84, 92, 32, 38, GOLD, r=6, sw=5) + circle(100, 108, 5, INK, sw=0)
               + rect(97, 110, 6, 12, INK, stroke="none", sw=0))
    out.append(shine(64, 112, 18, 6, 0.35))
    if not opened:
        out.append(shine(70, 56, 22, 7, 0.45))
    return "".join(out)


def gift(opened, colour="#ec3240", dark="#a8141f"):
    """The daily bonus's gift box, 200 x 200: a red box tied with a gold ribbon and bow; open, the
    lid tips aside and light comes out."""
    out = [f'<defs>{gradient("box", colour, dark)}{radial("gl", "#fffbe0", "#ffe28c00", 0.5, 0.7)}</defs>',
           shadow(100, 184, 70, 10)]
    if opened:
        out.append(circle(100, 86, 74, "url(#gl)", stroke="none", sw=0))
        for i, (x, y) in enumerate(((64, 54), (100, 36), (136, 54))):
            out.append(poly(star_points(x, y, 13, 6), "#fff3a0", sw=3))
    out.append(rect(34, 92, 132, 88, "url(#box)", r=10, sw=6))
    out.append(rect(88, 92, 24, 88, GOLD, r=2, sw=4))
    if opened:
        out.append('<g transform="rotate(-28 40 70)">' + rect(24, 62, 152, 32, "url(#box)", r=10, sw=6)
                   + rect(88, 62, 24, 32, GOLD, r=2, sw=4) + "</g>")
    else:
        out.append(rect(26, 70, 148, 32, "url(#box)", r=10, sw=6))
        out.append(rect(88, 70, 24, 32, GOLD, r=2, sw=4))
        out.append(path("M100,70 Q70,30 58,50 Q52,66 100,70 Z", fill=GOLD, sw=5))
        out.append(path("M100,70 Q130,30 142,50 Q148,66 100,70 Z", fill=GOLD, sw=5))
        out.append(circle(100, 68, 10, GOLD, sw=5))
        out.append(shine(62, 80, 16, 5, 0.45))
    out.append(shine(56, 116, 12, 6, 0.35))
    return "".join(out)


def rays():
    """The soft light that turns behind a chest, 256 x 256."""
    out = [f'<defs>{radial("r", "#fff6c0", "#fff6c000", 0.5, 0.5)}</defs>']
    for i in range(12):
        out.append(poly([(128, 128), (118, 0), (138, 0)], "#fff3b0", stroke="none", sw=0,
                        extra=f'opacity="0.35" transform="rotate({i * 30} 128 128)"'))
    out.append(circle(128, 128, 110, "url(#r)", stroke="none", sw=0))
    return "".join(out)


def key():
    """The key that flies into a locked chest, 128 x 128: a gold ring with a shaft and two teeth,
    lying on the diagonal."""
    body = (circle(40, 40, 26, GOLD, sw=6) + circle(40, 40, 11, "#7e4620", sw=4)
            + path("M58,58 L110,110", stroke=INK, sw=18) + path("M58,58 L110,110", stroke=GOLD, sw=10)
            + path("M92,92 L80,104 M104,104 L92,116", stroke=INK, sw=14)
            + path("M92,92 L80,104 M104,104 L92,116", stroke=GOLD, sw=7) + shine(30, 28, 9, 4, 0.55))
    return '<g transform="translate(0,-4)">' + body + "</g>"


def card_art(gid, top, bottom, rim):
    """A day of the week: a rounded card, 120 px, sliced 30 px at each edge."""
    return (f'<defs>{gradient(gid, top, bottom)}</defs>' + rect(3, 3, 114, 114, f"url(#{gid})", r=24, stroke=INK, sw=5)
            + rect(9, 9, 102, 102, "none", r=18, stroke=rim, sw=4)
            + rect(16, 13, 88, 8, "#ffffff", r=4, stroke="none", sw=0, extra='opacity="0.3"'))


def check():
    return (circle(32, 32, 28, "#38c452", sw=4) + path("M18,33 L28,43 L47,22", stroke=INK, sw=10)
            + path("M18,33 L28,43 L47,22", stroke="#ffffff", sw=5) + shine(24, 20, 7, 3, 0.5))


def point(kind):
    fill = {"off": "#5a5a7a", "on": GOLD, "taken": "#38c452"}[kind]
    out = circle(32, 32, 26, fill, sw=4) + circle(32, 32, 20, "none", stroke="#ffffff", sw=2, extra='opacity="0.4"')
    return out + shine(24, 22, 8, 4, 0.5)


def pictures():
    """(name, width, height, svg body, view box)."""
    out = [("ChestClosed", 256, 256, chest(False), (200, 200)), ("ChestOpen", 256, 256, chest(True), (200, 200)),
           ("GiftClosed", 256, 256, gift(False), (200, 200)), ("GiftOpen", 256, 256, gift(True), (200, 200)),
           ("GiftBlueClosed", 256, 256, gift(False, "#3a7bf0", "#1d4fb8"), (200, 200)),
           ("GiftBlueOpen", 256, 256, gift(True, "#3a7bf0", "#1d4fb8"), (200, 200)),
           ("ChestRays", 512, 512, rays(), (256, 256)),
           ("ChestKey", 128, 128, key(), (128, 128)),
           ("DailyDayCard", 120, 120, card_art("dc", "#5e4ca8", "#3c2f74", "#ecce80"), (120, 120)),
           ("DailyDayCardReady", 120, 120, card_art("dr", "#f8bc5c", "#d8801e", "#ffecb4"), (120, 120)),
           ("DailyCheck", 64, 64, check(), (64, 64)),
           ("DailyPointOff", 64, 64, point("off"), (64, 64)), ("DailyPointOn", 64, 64, point("on"), (64, 64)),
           ("DailyPointTaken", 64, 64, point("taken"), (64, 64))]
    return out


# ---- templates ----

def rt(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_rt():
    return rt((0, 0), (1, 1))


def image(sprite, colour="#FFFFFF", raycast=False, sliced=None, aspect=False):
    c = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": raycast}
    if sliced:
        c.update({"imageType": "Sliced", "border": {"left": sliced, "bottom": sliced, "right": sliced, "top": sliced}})
    if aspect:
        c["preserveAspect"] = True
    return c


def label(name, value, size, pos, box, colour="#FFFFFF", key=None, anchor=(0.5, 0.5), active=True):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "TextLocalizer", "key": key})
    o = {"name": name, "transform": rt(anchor, anchor, pos, box), "components": comps}
    if not active:
        o["active"] = False
    return o


def obj(name, transform, components=None, children=None, active=True):
    o = {"name": name, "transform": transform}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


# Places of k rewards (k = 1..6): one row up to four, two rows for five and six.
def places(k):
    rows = [k] if k <= 4 else [3, k - 3]
    out = []
    for r, n in enumerate(rows):
        y = 0 if len(rows) == 1 else (130 - 260 * r)
        for i in range(n):
            out.append((-(n - 1) * 110 + 220 * i, y))
    return out


def reward_screen():
    groups = [obj(f"Places{k}", rt(size=(1000, 520)),
                  children=[obj(f"Place{i + 1}", rt(pos=p, size=(150, 150))) for i, p in enumerate(places(k))])
              for k in range(1, 7)]
    return obj("RewardScreen", full_rt(), [
        {"type": "CanvasGroup"},
        {"type": "RewardScreen", "screenType": "RewardScreen", "destroyParent": False,
         "tapToOpenText": "Tap/Text", "itemsLayout": "Items", "starsText": "Stars/Count",
         "screenAnimation": "Stars", "keyAnimation": "Key"},
        {"type": "ScreenAnimator"},
        image("", "#140C34E8", raycast=True)], [
        obj("Rays", rt(pos=(0, -240), size=(1100, 1100)), [image("ChestRays", "#FFFFFF90")]),
        obj("Items", rt(pos=(0, 330), size=(1000, 520)), children=groups),
        obj("Tap", rt(pos=(0, -720), size=(900, 120)), children=[
            label("Text", "Tap to open", 64, (0, 0), (900, 120), colour="#FFF4D0")], active=False),
        stars_counter(), flying_key()])


def stars_counter():
    """The player's stars at the top while the screen is up; the screen's "ShowCrys" takes it away."""
    states = {"type": "Animator", "controller": {
        "entryState": "Shown", "parameters": [{"name": "ShowCrys", "type": "Bool", "defaultBool": True}],
        "states": [{"name": "Shown", "length": 0, "events": [{"time": 0, "function": "CanvasShown"}]},
                   {"name": "Hidden", "length": 0, "events": [{"time": 0, "function": "CanvasHidden"}]}],
        "transitions": [{"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "ShowCrys", "mode": "IfNot"}]},
                        {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "ShowCrys", "mode": "If"}]}]}}
    return obj("Stars", rt((0.5, 1), (0.5, 1), (0, -140), (360, 110)), [
        {"type": "CanvasGroup"}, {"type": "AnimatedCanvasGroup"}, states,
        image("UiPanel", "#14304ADD", sliced=30)], [
        obj("Icon", rt(pos=(-120, 0), size=(84, 84)), [image("starIcon", aspect=True)]),
        obj("Count", rt(pos=(40, 0), size=(220, 90)), [
            {"type": "Text", "text": "0", "fontSize": 56, "alignment": "MiddleCenter", "color": "#FFF4D0",
             "raycastTarget": False}, {"type": "CurrentPlayerStarsText", "starsRect": "Stars/Icon"}])])


def flying_key():
    """The key: waits a moment where it appears, then flies into the chest's lock; the clip's end
    opens the chest."""
    states = {"type": "Animator", "controller": {
        "entryState": "Wait",
        "states": [{"name": "Wait", "length": 0.8}, {"name": "Fly", "length": 0.7,
                                                      "events": [{"time": 0.7, "function": "KeyFlyEnd"}]},
                   {"name": "Rest", "length": 0}],
        "transitions": [{"from": "Wait", "to": "Fly", "hasExitTime": True, "exitTime": 1},
                        {"from": "Fly", "to": "Rest", "hasExitTime": True, "exitTime": 1}]}}
    sparkles = {"type": "ParticleSystem", "sprite": "ChestKey", "duration": 1, "loop": True, "playOnAwake": False,
                "rateOverTime": 24, "startLifetime": 0.5, "startSpeed": 40, "startSize": 18,
                "startColor": "#FFF3A0", "spread": 360, "maxParticles": 40}
    return obj("Key", rt(pos=(330, 420), size=(170, 170)), [
        {"type": "KeyAnimation", "image": "Key/Picture", "particles": "Key/Sparkles"}, states], [
        obj("Sparkles", rt(size=(10, 10)), [sparkles]),
        obj("Picture", full_rt(), [image("ChestKey", aspect=True)])], active=False)


def chest_template(name, closed, opened, gift=False, size=460):
    view = {"type": "ChestView", "openAnimationName": "Open", "idleAnimationName": "Idle",
            "skeletonAnimation": "Picture", "image": "Picture", "closedSprite": closed, "openSprite": opened,
            "isGift": gift, "hideSeconds": 0.5}
    if gift:
        view["jumpAnimationName"] = "Jump"
    skeleton = {"type": "SkeletonAnimation",
                "animations": [{"name": "Open", "duration": 0.6}, {"name": "Idle", "duration": 1.5},
                               {"name": "Jump", "duration": 0.8}]}
    return obj(name, rt(size=(size, size)), [view], [
        obj("Picture", rt((0, 0), (1, 1)), [image(closed, aspect=True), skeleton])])


DAY_POSITIONS = [(-336, 300), (-112, 300), (112, 300), (336, 300), (-224, 20), (0, 20), (224, 20)]
# Where the month's gifts sit along the bar (its slider value at each gift day).
GIFT_AT = [0.28, 0.515, 0.76, 0.97]
BAR_WIDTH = 800


def day_card(i):
    base = f"Content/Days/Day{i + 1}"
    icons = [obj(f"Icon{k + 1}", rt(size=(92, 92)), [image("", aspect=True), {"type": "LayoutElement",
                                                                               "preferredWidth": 92,
                                                                               "preferredHeight": 92}],
                 [label("Amount", "", 34, (0, -58), (120, 44), colour="#FFFFFF")]) for k in range(2)]
    return obj(f"Day{i + 1}", rt(pos=DAY_POSITIONS[i], size=(204, 250)), [
        {"type": "CanvasGroup"}, {"type": "LayoutElement"},
        {"type": "DailyBonusDay", "dayText": f"{base}/DayText",
         "icons": [f"{base}/Icons/Icon1", f"{base}/Icons/Icon2"],
         "amounts": [f"{base}/Icons/Icon1/Amount", f"{base}/Icons/Icon2/Amount"],
         "active": f"{base}/Active", "taken": f"{base}/Taken", "availableForTake": f"{base}/Available",
         "mark": f"{base}/Mark", "generalContainer": base, "day": i + 1}], [
        obj("Active", full_rt(), [image("DailyDayCard", sliced=30)]),
        obj("Available", full_rt(), [image("DailyDayCardReady", sliced=30)], active=False),
        obj("Taken", full_rt(), [image("DailyDayCard", "#9A9AB0", sliced=30)], active=False),
        label("DayText", f"Day {i + 1}", 38, (0, 92), (190, 50), colour="#FFF4D0"),
        obj("Icons", rt(pos=(0, 8), size=(196, 110)),
            [{"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
              "childForceExpandWidth": False, "childForceExpandHeight": False}], icons),
        obj("Mark", rt(pos=(62, -86), size=(64, 64)), [image("DailyCheck")], active=False)])


def hint_states(shown, hidden):
    """The hint's animator: "Show" moves between its two states, each of which calls its event."""
    return {"type": "Animator", "controller": {
        "entryState": "Hidden", "parameters": [{"name": "Show", "type": "Bool"}],
        "states": [{"name": "Hidden", "length": 0, "events": [{"time": 0, "function": hidden}]},
                   {"name": "Shown", "length": 0, "events": [{"time": 0, "function": shown}]}],
        "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]},
                        {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]}}


def hint_back(size, pivot, active=False):
    c = image("RewardHintBack", sliced=40)
    return obj("Content", {**rt(size=size), "pivot": list(pivot)}, [c], active=active)


def gift_hint(gb):
    """What a monthly gift holds, over the gift: it opens to the left and flips at the screen's edge."""
    base = f"{gb}/Hint"
    content = hint_back((500, 170), (1, 0))
    content["transform"]["anchoredPosition"] = [70, 0]
    content["components"].append({"type": "GridLayoutGroup", "cellSize": [110, 130], "spacing": [4, 4],
                                  "constraint": "FixedRowCount", "constraintCount": 1, "childAlignment": "MiddleCenter",
                                  "padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}})
    return obj("Hint", rt((0.5, 1), (0.5, 1), (0, 0)), [
        {"type": "RewardsHintPanel", "animator": base, "rewardsContainer": f"{base}/Content",
         "plusTemplate": "Rewards/HintPlus"}, hint_states("Appear", "Disappear")], [content])


def gift_text_hint(gb):
    """A taken gift's note: "Already taken"."""
    base = f"{gb}/TextHint"
    content = hint_back((440, 110), (1, 0), active=True)
    content["transform"]["anchoredPosition"] = [70, 0]
    content["components"].append({"type": "LayoutElement"})
    content["children"] = [label("Text", "", 38, (0, 6), (400, 80), colour="#3A2410")]
    return obj("TextHint", rt((0.5, 1), (0.5, 1), (0, 0)), [
        {"type": "CanvasGroup", "alpha": 0}, {"type": "AnimatedCanvasGroup"},
        {"type": "TextHintPanel", "animator": base, "text": f"{base}/Content/Text",
         "layoutElement": f"{base}/Content"}, hint_states("CanvasShown", "CanvasHidden")], [content])


def month():
    base = "Content/Month"
    points, gifts = [], []
    for j, v in enumerate(GIFT_AT):
        x = -BAR_WIDTH / 2 + BAR_WIDTH * v
        pb = f"{base}/Point{j + 1}"
        points.append(obj(f"Point{j + 1}", rt(pos=(x, -40), size=(64, 64)), [
            {"type": "DailyBonusPoint", "notAvailable": f"{pb}/NotAvailable", "available": f"{pb}/Available",
             "taken": f"{pb}/Taken", "mark": f"{pb}/Mark", "textField": f"{pb}/Text"}], [
            obj("NotAvailable", full_rt(), [image("DailyPointOff")]),
            obj("Available", full_rt(), [image("DailyPointOn")], active=False),
            obj("Taken", full_rt(), [image("DailyPointTaken")], active=False),
            obj("Mark", rt(size=(46, 46)), [image("DailyCheck")], active=False),
            label("Text", "", 30, (0, 0), (64, 64))]))
        big = j == 3
        sprite = "GiftBlueClosed" if big else "GiftClosed"
        gb = f"{base}/Gift{j + 1}"
        gifts.append(obj(f"Gift{j + 1}", rt(pos=(x, 70), size=(150, 150) if big else (124, 124)), [
            {"type": "CanvasGroup"}, image(sprite, raycast=True, aspect=True), {"type": "Button"},
            {"type": "DailyBonusGift", "canvasGroup": gb, "rewardsHintPanel": f"{gb}/Hint",
             "textHintPanel": f"{gb}/TextHint"}], [gift_hint(gb), gift_text_hint(gb)]))
    bar = obj("Bar", rt(pos=(0, -40), size=(BAR_WIDTH, 40)), [
        image("UiPanel", "#2A2050", sliced=18),
        {"type": "Slider", "interactable": False, "fillRect": f"{base}/Bar/Fill Area/Fill", "minValue": 0,
         "maxValue": 1, "value": 0}], [
        obj("Fill Area", rt((0, 0), (1, 1), size=(-10, -10)), children=[
            obj("Fill", rt((0, 0), (0, 1)), [image("UiBar", "#FFCF3A")])])])
    return obj("Month", rt(pos=(0, -545), size=(900, 360)), children=[
        label("Title", "Monthly gifts", 44, (0, 160), (800, 60), colour="#FFE27A", key="DailyBonus_Month"),
        bar] + points + gifts)


def daily_bonus_popup():
    days = [day_card(i) for i in range(7)]
    take = obj("Take", rt(pos=(0, -200), size=(440, 140)), [
        image("UiButton", "#3FAF4F", raycast=True, sliced=30), {"type": "Button"}, {"type": "DailyBonusTakeButton"}], [
        label("Label", "Take", 60, (0, 0), (420, 130), key="DailyBonus_Take")])
    close = obj("Close", rt((1, 1), (1, 1), (-40, -40), (110, 110)), [
        image("PlayClose", raycast=True), {"type": "Button"}, {"type": "ClosePopupButton"}], [
        label("Label", "X", 56, (0, 4), (100, 100))])
    timer = obj("Timer", rt(pos=(0, -300), size=(800, 70)), [
        {"type": "DailyBonusTimer", "timerText": "Content/Timer/Row/Time", "sendUpdateEvent": False}], [
        obj("Row", full_rt(), children=[
            label("Label", "Next day in", 40, (-120, 0), (460, 60), colour="#D8D0FF", key="DailyBonus_NextDay"),
            label("Time", "", 44, (230, 0), (260, 60), colour="#FFFFFF")])])
    content = obj("Content", rt(pos=(0, 0), size=(980, 1560)), [image("PopupPanel", sliced=24)], [
        label("Header", "Daily bonus", 80, (0, 660), (860, 120), colour="#FFF4D0", key="DailyBonus_Title"),
        obj("Days", rt(pos=(0, 0), size=(980, 1560)), children=days),
        take, timer, month(), close])
    return obj("DailyBonusPopup", full_rt(), [
        {"type": "CanvasGroup"},
        {"type": "DailyBonusPopup", "screenType": "DailyBonusPopup", "destroyParent": False, "soundOnOpen": True,
         "soundOnClose": True, "days": [f"Content/Days/Day{i + 1}" for i in range(7)],
         "gifts": [f"Content/Month/Gift{j + 1}" for j in range(4)],
         "points": [f"Content/Month/Point{j + 1}" for j in range(4)], "progressBar": "Content/Month/Bar"},
        {"type": "ScreenAnimator"}], [
        obj("Shade", full_rt(), [image("", "#000000C0", raycast=True)]), content])


def daily_bonus_button():
    """The main meta screen's gift below the clock: opens the popup; its badge counts the ready days
    and its plate counts down to the next day, then asks the server to move the day on (the popup's
    own countdown only shows)."""
    return obj("DailyBonusButton", rt((0, 1), (0, 1), (100, -480), (160, 160)),
               [{"type": "DailyBonusButton", "content": "Gift"}], [
        obj("Gift", full_rt(), [image("GiftClosed", raycast=True, aspect=True), {"type": "Button"},
                                {"type": "ShowPopupButton", "screenType": "DailyBonusPopup"},
                                {"type": "DailyBonusTimer", "timerText": "Gift/Timer/Text", "sendUpdateEvent": True},
                                {"type": "DailyBonusNotification", "textLabel": "Gift/Badge/Count"}], [
            obj("Timer", rt((0.5, 0), (0.5, 0), (0, -10), (170, 48)), [image("UiPanel", "#14304ADD", sliced=18)], [
                label("Text", "", 30, (0, 0), (166, 44))]),
            obj("Badge", rt((1, 1), (1, 1), (-14, -14), (58, 58)), [image("UiBadge")],
                [label("Count", "0", 34, (0, 0), (58, 58))])])])


def templates():
    out = {"DailyBonusButton": daily_bonus_button(), "RewardScreen": reward_screen(), "DailyBonusPopup": daily_bonus_popup(),
           "RewardChest_LocationComplete": chest_template("RewardChest_LocationComplete", "ChestClosed", "ChestOpen"),
           "RewardChest_Default": chest_template("RewardChest_Default", "ChestClosed", "ChestOpen", size=400),
           "RewardChest_Gift": chest_template("RewardChest_Gift", "GiftClosed", "GiftOpen", gift=True, size=420),
           "RewardChest_Gift4": chest_template("RewardChest_Gift4", "GiftBlueClosed", "GiftBlueOpen", gift=True,
                                               size=460)}
    folder = os.path.join(ROOT, "templates")
    os.makedirs(folder, exist_ok=True)
    for name, data in out.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


def main():
    templates()
    return rasterise_pictures("make_chest_art.py", SVG_DIR, SPRITES, pictures())


if __name__ == "__main__":
    sys.exit(main())
