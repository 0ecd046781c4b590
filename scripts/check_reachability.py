#!/usr/bin/env python3
"""Every component type the game registers must be reached by the game itself.

A type is reached when a shipped scene or template places it (a "type" entry in content JSON:
the game's scenes, the templates, the location bundles) or when product code creates it
(AddComponent<T>). Demo scenes and demo templates do not count, nor does code under harness/,
tests/, bench/ or fuzz/. A type reached neither way must be on EXCEPTIONS below, with its reason.

Usage: check_reachability.py SOURCE_DIR [--list]
  --list  print every unreached type, exceptions included, and exit 0.
"""
import json
import os
import re
import sys

# Folders whose code is the product (the game binary's own layers).
PRODUCT_DIRS = ["protocol", "field", "rules", "client", "localserver", "shell", "platform", "match",
                "level", "meta", "liveops", "editor", "devtools"]

# Scenes the game loads on a player's road; the rest of content/scenes are demo scenes.
SHIPPED_SCENES = {"Launcher", "MetaScene", "GameScene", "Board"}
# Templates only demo scenes use.
DEMO_TEMPLATE_PREFIXES = ("ShellDemo",)

LIVEOPS = "live-ops: placed by the live-ops issue"
EDITOR = "level editor: placed by the editor issue"
DEVTOOLS = "developer tools: placed by the developer-tools issue"
LIVEOPS_SOCIAL = "opens or fills the live-ops leaderboards (the friends' leaderboard popup, the own picture in its rows)"
ANIMATOR_ONLY = "sets an animator parameter, and the board's animator clips carry events only: the barrel has no start clip, the lives displays swap sprites"
NO_TREE = "the board scene's decorative tree: no tree skeleton is drawn"
NO_KIND = "no item kind carries it: the two-line piece is CrossBonus, and this class fires nothing"
BASE = "base type: templates and code place its subclasses"
NO_ITEM_VIEWS_IN_UI = "lifts board item views held by an interface object: no interface object here holds item views (packs and goals are pictures)"
NO_SHADERS = "re-binds bundled materials and fonts to the app's shaders: the renderer has no shaders or font materials"
NO_LIGHT_CLIP = "sets the trigger of a location's backlight clip: animator states carry no pictures, and no location has a backlight"
NO_SOUND_MOMENT = "plays a sound at a moment of a clip: every sound here is started by the code that plays its look"
TAKEN = "the taken-in-place pop-up: its callers are the season-pass step and the money-event pack, which no screen has yet"
NO_CALLER = "no flow of the game calls it: the level-complete coins fly with that screen's own fly item, the meta's with RewardItemAnimated"
NO_SCREEN = "no screen of the game shows the star row"
NO_TABS = "no screen of the game has tabs (its main and news backgrounds belong to the live-ops news screen)"
NO_DRIVER = "no flow of the game shows or hides it: its Show and Hide were bound in scene events, which no screen here has"

# Types the game does not reach yet, each with why. Keep it short: it shrinks as issues land.
EXCEPTIONS = {
    "OpenUrlButton": BASE,
    "BarrelOfHoneyStartAnimation": ANIMATOR_ONLY,
    "LineBonusBoth": NO_KIND,
    "LivesAnimatedComponent": ANIMATOR_ONLY,
    "TreeController": NO_TREE,
    "BlockerView": BASE,
    "BonusView": BASE,
    "DieDeformationCustomCurves": BASE,
    "HelpDeformation": BASE,
    "SkeletalLivesComponent": BASE,
    "TapAnimatedView": BASE,
    "TutorialHighlightedBoosters": NO_ITEM_VIEWS_IN_UI,
    "MetaSidePanelButtonsLayout": LIVEOPS,
    "CurrentLevelIdText": EDITOR,
    "GroupViewComponent": EDITOR,
    "GizmoDrawer": EDITOR,
    "F": EDITOR,
    "SnailEditor": EDITOR,
    "BuildModeDisabler": DEVTOOLS,
    "BuildModeEnabler": DEVTOOLS,
    "GameDeveloperTools": DEVTOOLS,
    "DefaultScaleAnimationComponent": NO_DRIVER,
    "FlyController": NO_CALLER,
    "HintPanel": BASE,
    "Level9BackLightingAnimation": NO_LIGHT_CLIP,
    "PlaySoundFromAnimation": NO_SOUND_MOMENT,
    "RandomGameObjectsCreator": BASE,
    "SelfUserAvatarLoader": LIVEOPS_SOCIAL,
    "ShakeAnimation": BASE,
    "ShowFriendsButton": LIVEOPS_SOCIAL,
    "SpineGraphicsMaterialsFixer": NO_SHADERS,
    "StarsUI": NO_SCREEN,
    "TMPFontFixer": NO_SHADERS,
    "TabButton": NO_TABS,
    "TabManager": NO_TABS,
    "TakenRewardAnimation": TAKEN,
    "TextureLoader": LIVEOPS_SOCIAL,
    "UsernameThemeController": LIVEOPS,
    "UIFLyItem": BASE,
}

REGISTER = re.compile(r'ENGINE_COMPONENT\(\s*([A-Za-z_][A-Za-z0-9_:]*)\s*,\s*"([^"]+)"\s*\)')
ADD = re.compile(r'\bAddComponent<\s*(?:::)?([A-Za-z_][A-Za-z0-9_:]*)\s*>')
ADD_BY_NAME = re.compile(r'\bAddComponent\(\s*"([^"]+)"\s*\)')
# A function template that adds its type parameter: `template <class T> ... Name(...) { ...AddComponent<T>() }`.
MAKER = re.compile(r'template\s*<\s*(?:class|typename)\s+(\w+)\s*>\s*[^;{(]*?\b(\w+)\s*\(([^{};]*)\)[^{;]*\{')


def sources(root, dirs):
    for d in dirs:
        top = os.path.join(root, d)
        for base, _, files in os.walk(top):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(base, f)


def registered(root):
    """{template name: (C++ type, file)} for every type product code registers."""
    out = {}
    for path in sources(root, PRODUCT_DIRS):
        with open(path, encoding="utf-8", errors="replace") as fh:
            for cpp, name in REGISTER.findall(fh.read()):
                out[name] = (cpp.split("::")[-1], os.path.relpath(path, root))
    return out


def created_by_code(root):
    """C++ type names and template names product code adds at run time."""
    types, names = set(), set()
    for path in sources(root, PRODUCT_DIRS):
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        types.update(t.split("::")[-1] for t in ADD.findall(text))
        names.update(ADD_BY_NAME.findall(text))
        # Calls of a helper template that adds its parameter count as adding the type named.
        for m in MAKER.finditer(text):
            param, func = m.group(1), m.group(2)
            body_end = text.find("\n}", m.end())
            if re.search(r'\bAddComponent<\s*' + param + r'\s*>', text[m.end():body_end]):
                types.update(t.split("::")[-1] for t in
                             re.findall(r'\b' + func + r'<\s*(?:::)?([A-Za-z_][A-Za-z0-9_:]*)\s*>\s*\(', text))
    return types, names


def collect_types(node, out):
    if isinstance(node, dict):
        t = node.get("type")
        if isinstance(t, str):
            out.add(t)
        for v in node.values():
            collect_types(v, out)
    elif isinstance(node, list):
        for v in node:
            collect_types(v, out)


def shipped_content(root):
    """Paths of the content JSON files the game itself loads as scenes or templates."""
    content = os.path.join(root, "content")
    for base, _, files in os.walk(content):
        rel = os.path.relpath(base, content).replace(os.sep, "/")
        for f in files:
            if not f.endswith(".json"):
                continue
            stem = f[:-5]
            if rel == "scenes" and stem not in SHIPPED_SCENES:
                continue
            if rel.startswith("templates") and stem.startswith(DEMO_TEMPLATE_PREFIXES):
                continue
            if rel.startswith(("templates", "bundles")) or rel == "scenes":
                yield os.path.join(base, f)


def placed(root):
    out = set()
    for path in shipped_content(root):
        with open(path, encoding="utf-8") as fh:
            try:
                collect_types(json.load(fh), out)
            except json.JSONDecodeError as e:
                sys.exit(f"{os.path.relpath(path, root)}: not JSON: {e}")
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    listing = "--list" in sys.argv[2:]
    types = registered(root)
    in_content = placed(root)
    made_types, made_names = created_by_code(root)

    unreached = sorted(n for n, (cpp, _) in types.items()
                       if n not in in_content and cpp not in made_types and n not in made_names)
    reached = len(types) - len(unreached)
    print(f"{len(types)} registered component types; {reached} reached "
          f"({len([n for n in types if n in in_content])} placed in shipped content); "
          f"{len(unreached)} unreached, {len([n for n in unreached if n in EXCEPTIONS])} of them excepted")
    if listing:
        for n in unreached:
            print(f"  {n:40} {types[n][1]:50} {EXCEPTIONS.get(n, '')}")
        return 0

    failures = [n for n in unreached if n not in EXCEPTIONS]
    for n in failures:
        print(f"{types[n][1]}: component {n} is placed in no shipped scene or template and created by "
              f"no game code; place it, or list it in EXCEPTIONS with its reason")
    stale = sorted(n for n in EXCEPTIONS if n not in unreached)
    for n in stale:
        state = "is no longer registered" if n not in types else "is reached now"
        print(f"EXCEPTIONS: {n} {state}; take it off the list")
    return 1 if failures or stale else 0


if __name__ == "__main__":
    sys.exit(main())
