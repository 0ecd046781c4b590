"""Living decoration of the meta location: a clock whose hand ticks, two lanterns whose flames
blink under a halo that keeps to them, sparkles that now and then rise over the centre spot with
a pop of stars as each appears, a band of mist drifting across the meadow and a spring's bubbles
rising in the pond. Called by make_meta_content.py on the scene it has built; draws its own small
sprites (the mist and the bubbles are drawn by make_meta_art.py)."""
import math
import os


def _disc(size, colour, rim, rim_width=3, soft=False):
    c = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > c:
                row.append((0, 0, 0, 0))
            elif soft:
                a = int(255 * max(0.0, 1 - d / c) ** 1.5)
                row.append(colour + (a,))
            elif d > c - rim_width:
                row.append(rim + (255,))
            else:
                row.append(colour + (255,))
        rows.append(row)
    return rows


def clock_face(size=96):
    rows = _disc(size, (250, 244, 226), (90, 60, 40), rim_width=5)
    c = (size - 1) / 2
    for k in range(12):
        a = k * math.pi / 6
        for r in range(int(c - 14), int(c - 6)):
            x, y = int(round(c + r * math.sin(a))), int(round(c - r * math.cos(a)))
            for dx in (0, 1):
                rows[y][min(x + dx, size - 1)] = (90, 60, 40, 255)
    return rows


def clock_hand(width=12, height=96):
    """The hand on the upper half only: the sprite turns about its centre, the clock's middle."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            on = y < height // 2 + 4 and height * 0.12 <= y and abs(x - (width - 1) / 2) <= 2.5 - 1.5 * (1 - y / height)
            row.append((40, 30, 30, 255) if on else (0, 0, 0, 0))
        rows.append(row)
    return rows


def sprites(root, png):
    folder = os.path.join(root, "sprites")
    os.makedirs(folder, exist_ok=True)
    pictures = {"MetaClockFace": (96, 96, clock_face()), "MetaClockHand": (12, 96, clock_hand()),
                "MetaLanternPost": (24, 24, _disc(24, (70, 60, 55), (40, 32, 30))),
                "MetaLanternFlame": (64, 64, _disc(64, (255, 196, 90), (255, 196, 90), soft=True))}
    for name, (w, h, pixels) in pictures.items():
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(w, h, pixels))


def _sprite(name, sprite, pos, scale=1.0, order=10, extra=None, children=None):
    o = {"name": name, "transform": {"position": list(pos), "scale": [scale, scale, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Default",
                         "sortingOrder": order}] + (extra or [])}
    if children:
        o["children"] = children
    return o


def sparkle_pop():
    """The stars a sparkle shows as it appears: a burst, and the clip that hides it at its end."""
    return {"name": "MetaSparklePop", "components": [
        {"type": "ParticleSystem", "sprite": "Spark", "duration": 0.2, "loop": False, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 10}], "startLifetime": [0.4, 0.7], "startSpeed": 1.6, "startSize": 0.22,
         "gravityModifier": 0, "shapeRadius": 0.2, "sortingLayerName": "Effects", "sortingOrder": 6,
         "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFF3B000"}]},
        {"type": "Animator", "controller": {"entryState": "Pop", "states": [
            {"name": "Pop", "length": 0.8, "events": [{"time": 0.8, "function": "Disable"}]}]}},
        {"type": "DisablerFromAnimation"}]}


def band(name, sprite, pos, scale, piece_scale, gap, vertical, speed, order, colour):
    """Two copies of a picture leapfrogging along a band `gap` units long (in the band's own units,
    `scale` of the world's): an endless drift."""
    step = [0, -gap, 0] if vertical else [gap, 0, 0]
    pieces = [{"name": f"Piece{i + 1}", "transform": {"position": step if i else [0, 0, 0],
                                                      "scale": [piece_scale[0], piece_scale[1], 1]},
               "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Default",
                               "sortingOrder": order, "color": colour}]} for i in range(2)]
    return {"name": name, "transform": {"position": list(pos), "scale": [scale, scale, 1]},
            "components": [{"type": "SmokeEffectSteampunk" if vertical else "SmokeEffect",
                            "smoke_1": f"Decorations/{name}/Piece1", "smoke_2": f"Decorations/{name}/Piece2",
                            "speed": speed}],
            "children": pieces}


def sparkle_templates():
    out = {"Effects/MetaSparklePop": sparkle_pop()}
    for i, colour in enumerate(["#FFF3B0", "#B8F0FF"]):
        out[f"Effects/MetaSparkle{i + 1}"] = {"name": f"MetaSparkle{i + 1}", "components": [
            {"type": "CreateEffectOnEnable", "effect": "Effects/MetaSparklePop", "destroyEffectTime": 2}, {
            "type": "ParticleSystem", "sprite": "Spark", "duration": 1.5, "loop": False,
            "rateOverTime": 16, "startLifetime": [0.6, 1.1], "startSpeed": 0.8, "startSize": 0.32,
            "gravityModifier": -0.15, "shapeRadius": 1.2, "sortingLayerName": "Effects", "sortingOrder": 5,
            "colorOverLifetime": [{"time": 0, "color": colour + "00"}, {"time": 0.3, "color": colour + "FF"},
                                  {"time": 1, "color": colour + "00"}]}]}
    return out


def place(scene, root, write_json):
    made = sparkle_templates()
    for name, data in made.items():
        write_json(os.path.join(root, "templates", name + ".json"), data)
    lanterns = [_sprite(f"Lantern{i + 1}", "MetaLanternPost", (x, -4.4, 0), children=[
        _sprite("Flame", "MetaLanternFlame", (0, 0.45, 0), 1.6, 11,
                extra=[{"type": "FireBlinkEffect", "fire": f"Decorations/Lantern{i + 1}/Flame",
                        "minSpeed": 0.3, "maxSpeed": 1}])]) for i, x in enumerate((-1.6, 1.6))]
    # A soft glow that keeps to each lantern's flame.
    halos = [_sprite(f"Halo{i + 1}", "MetaLanternFlame", (x, -3.95, 0), 3.0, 9,
                     extra=[{"type": "TransformFollow", "transformFollowTo": f"Decorations/Lantern{i + 1}/Flame"}])
             for i, x in enumerate((-1.6, 1.6))]
    for h in halos:
        h["components"][0]["color"] = [1, 0.9, 0.6, 0.3]
    sparkles = [name for name in made if name != "Effects/MetaSparklePop"]
    decorations = {"name": "Decorations", "children": [
        _sprite("Clock", "MetaClockFace", (-4.5, 6.6, 0), 1.2, children=[
            _sprite("Hand", "MetaClockHand", (0, 0, 0), 1.0, 11, extra=[{"type": "ClockHandRotator"}])]),
        *halos,
        *lanterns,
        {"name": "Sparkles", "transform": {"position": [0, 1.3, 0]},
         "components": [{"type": "ParticlesEnabler", "minWaitTime": 2, "maxWaitTime": 4, "objectsToEnable": sparkles}]},
        # The mist's pictures are 5.4 units long: at 5x in a band of 0.4 each covers the screen's width.
        band("Mist", "MetaMist", (0, -6.0, 0), 0.4, (5, 2.5), 27, False, 1, 9, [1, 1, 1, 0.9]),
        # The bubbles' pictures are 0.96 units tall: at 13.5x in a band of 0.04 they rise through the pond.
        band("Spring", "MetaBubbles", (0.9, -7.7, 0), 0.05, (24, 13.5), 13, True, 8, 9, [1, 1, 1, 1])]}
    view = next(o for o in scene["objects"] if o["name"] == "MetaView")
    view["children"].append(decorations)
