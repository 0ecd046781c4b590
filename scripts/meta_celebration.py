"""The meta scene's celebration: the confetti and fireworks shows over the location (a completed
location, a finished steal) and their burst templates in content/templates/Effects. Called by
make_meta_content.py on the scene it has built."""
import os

CONFETTI_COLOURS = ["#F0443A", "#3A9BF0", "#F2C230", "#6FD36F", "#B46FE0", "#FF8FC8"]
FIREWORK_COLOURS = ["#FFE27A", "#FF7A5C", "#7AD7FF", "#C98BFF"]


def _burst(name, colour, count, speed, size, lifetime, gravity, spread=360):
    return {"name": name, "components": [{
        "type": "ParticleSystem", "sprite": "Spark", "duration": 0.2, "loop": False,
        "bursts": [{"time": 0, "count": count}], "startLifetime": lifetime, "startSpeed": speed,
        "startSize": size, "gravityModifier": gravity, "spread": spread, "sortingLayerName": "Effects",
        "sortingOrder": 50,
        "colorOverLifetime": [{"time": 0, "color": colour + "FF"}, {"time": 0.7, "color": colour + "FF"},
                              {"time": 1, "color": colour + "00"}]}]}


def templates():
    """{template name: data}: one confetti burst per colour, one firework burst per colour."""
    out = {}
    for i, c in enumerate(CONFETTI_COLOURS):
        out[f"Effects/MetaConfetti{i + 1}"] = _burst(f"MetaConfetti{i + 1}", c, 24, 4, 0.22, [1.2, 2.0], 0.6)
    for i, c in enumerate(FIREWORK_COLOURS):
        out[f"Effects/MetaFirework{i + 1}"] = _burst(f"MetaFirework{i + 1}", c, 40, 5, 0.16, [0.8, 1.2], 0.25)
    return out


def _show(name, kind, names, places, delay, loop):
    return {"name": name, "components": [{
        "type": kind, "objects": names, "delay": delay, "loop": loop,
        "positions": [{"min": [x0, y0], "max": [x1, y1]} for x0, y0, x1, y1 in places]}]}


def place(scene, root, write_json):
    """Adds the two shows to the scene (world objects over the location) and points the meta
    controller at them; writes the burst templates."""
    made = templates()
    for name, data in made.items():
        write_json(os.path.join(root, "templates", name + ".json"), data)
    confetti = [n for n in made if "Confetti" in n]
    fireworks = [n for n in made if "Firework" in n]
    # Camera size 10: x in -5.6..5.6, y in -10..10; the bursts open in the upper half.
    confetti_places = [(-5, 5, -2, 8), (2, 5, 5, 8), (-2, 6, 2, 9), (-5, 1, -2, 4), (2, 1, 5, 4), (-2, 2, 2, 5)]
    firework_places = [(-4.5, 3, -1.5, 7), (1.5, 3, 4.5, 7), (-1.5, 5, 1.5, 8), (-4, 0, 4, 3)]
    celebration = {"name": "Celebration", "transform": {"position": [0, 0, -1]}, "children": [
        _show("Confetti", "RandomConfetti", confetti, confetti_places, 0.12, False),
        _show("Fireworks", "RandomFireworks", fireworks, firework_places, 0.45, True)]}
    scene["objects"].append(celebration)
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c["type"] == "MetaController":
                c["confetti"] = "/Celebration/Confetti"
                c["fireworks"] = "/Celebration/Fireworks"
