#!/usr/bin/env python3
"""Every localization key that the game's code or content asks for is a row of
content/localization/localization.csv with a text in every shipped language, and the table
itself is well formed (one cell per header column, no empty key, no key twice).

How the keys are gathered:
- Code: every call of Localize, Loc (StringExtend), MetaText (meta screens) and Pluralize in the
  game's sources (comments stripped); the string literals of the first argument are keys, both
  arms of a "cond ? "A" : "B"" included. A call whose key is a variable is resolved below.
- Functions named ...Key() that return literal keys (the booster popups' HeaderKey and
  DescriptionKey) give every literal they return.
- Tutorial texts set in code ("steps[i].text = "...""), as the holiday tutorial does.
- Keys built at run time from a prefix and a value are listed in RUNTIME_KEYS, with where they
  come from.
- Content: the "key" of every TextLocalizer, FontSizeLocalizer and ImageLocalizer component in
  content/scenes, content/templates and content/bundles, and the "text" of every tutorial step
  in content/tutorials/tutorials.json.
- Plurals: Pluralize(base, n) reads base + "_" + the category that the current language's rule
  gives for n (shell/PluralizeService.cpp) and has no English fallback, so each language needs
  every category its rule can give, for each base the code asks for and for each plural group
  the table holds.

Also: every placeholder of the English text ({0}, {username}) is in each translation, and a
text of three letters or more that equals the English one counts as untranslated unless
SAME_AS_ENGLISH names it (a word that is the same in that language).

Run: localization_keys_test.py [repository root]. Exit status 1 lists what is missing.
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
TABLE = os.path.join(ROOT, "content", "localization", "localization.csv")
CODE_DIRS = ["app", "client", "engine", "field", "harness", "level", "liveops", "localserver", "match", "meta",
             "platform", "protocol", "rules", "shell"]
LANGUAGES = ["EN", "RU", "FR", "DE", "ES", "AR", "NL", "ID", "IT", "PL", "PT-BR", "RO", "SV", "TH", "TR", "VI"]

# The categories PluralizeService can give per language: RU has all four ("other" for negative
# counts), EN one and other, every other language only other.
PLURAL_CATEGORIES = {"RU": ["one", "few", "many", "other"], "EN": ["one", "other"]}
PLURAL_SUFFIXES = ("one", "few", "many", "other")

RUNTIME_KEYS = {
    # BuyStartBonusPopup::HeaderKey / DescriptionKey: "StartBonusPack" + (index + 1) + "Header" /
    # "Desc"; Show() accepts the indices 0 to 2.
    "level/BuyBoosterPopups.cpp": [f"StartBonusPack{i}{part}" for i in (1, 2, 3) for part in ("Header", "Desc")],
    # LocalizationService::GetLanguageName reads the display names from the "Language" row.
    "shell/LocalizationService.cpp": ["Language"],
}

# Texts that are rightly the same as the English one in these languages. Any other text of three
# letters or more that equals the English one is taken as left untranslated.
SAME_AS_ENGLISH = {
    "Error": ["ES"], "Version": ["FR", "DE", "SV"], "TermsAccept_Accept": ["RO"], "Settings_Support": ["DE", "SV"],
    "LevelLabel": ["DE", "NL", "ID"], "Area": ["ID"], "WorldMap_Area": ["ID"], "Meta_Collections": ["FR"],
    "HammerTitle": ["DE"], "HandTitle": ["DE", "NL", "SV"], "BankPlaceholderTitle": ["DE", "NL", "ID", "PL", "SV"],
    "Visit_Attack": ["SV"],
    "GameOver_Video": ["DE", "NL", "ID", "IT", "RO", "SV", "TR", "VI"],
}
SAME_AS_ENGLISH["Settings_Vibration"] = ["FR", "DE", "SV"]

CALLS = ("Localize", "Loc", "MetaText", "Pluralize")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def strip_comments(src):
    """Drops // and /* */ comments, leaving string and character literals alone."""
    out, i, n = [], 0, len(src)
    while i < n:
        c = src[i]
        if c in "\"'":
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == "\\" else 1
            out.append(src[i:j + 1])
            i = j + 1
        elif src.startswith("//", i):
            i = src.find("\n", i)
            i = n if i < 0 else i
        elif src.startswith("/*", i):
            i = src.find("*/", i + 2)
            i = n if i < 0 else i + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def first_argument(src, open_paren):
    """The text of the first argument of the call whose "(" is at open_paren."""
    depth, i = 0, open_paren
    while i < len(src):
        c = src[i]
        if c == '"':
            m = STRING.match(src, i)
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return src[open_paren + 1:i]
        elif c == "," and depth == 1:
            return src[open_paren + 1:i]
        i += 1
    return ""


def code_keys():
    keys, plurals = {}, {}
    call = re.compile(r"\b(" + "|".join(CALLS) + r")\s*\(")
    key_function = re.compile(r"\b\w*Key\s*\([^)]*\)\s*(?:const\s*)?\{")
    tutorial_text = re.compile(r'steps\[\d+\]\.text\s*=\s*"([^"]+)"')
    for folder in CODE_DIRS:
        for path in sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.*"), recursive=True)):
            if not path.endswith((".cpp", ".h")):
                continue
            rel = os.path.relpath(path, ROOT)
            src = strip_comments(open(path, encoding="utf-8").read())
            for m in call.finditer(src):
                for literal in STRING.findall(first_argument(src, m.end() - 1)):
                    (plurals if m.group(1) == "Pluralize" else keys).setdefault(literal, rel)
            for m in key_function.finditer(src):
                body_end = src.find("\n}", m.end())
                for literal in re.findall(r'return\s+"([^"]+)"\s*;', src[m.end():body_end]):
                    keys.setdefault(literal, rel)
            for literal in tutorial_text.findall(src):
                keys.setdefault(literal, rel)
    for rel, listed in RUNTIME_KEYS.items():
        for key in listed:
            keys.setdefault(key, rel)
    return keys, plurals


def content_keys():
    keys = {}
    localizers = ("TextLocalizer", "FontSizeLocalizer", "ImageLocalizer")

    def walk(node, rel):
        if isinstance(node, dict):
            if node.get("type") in localizers and isinstance(node.get("key"), str):
                keys.setdefault(node["key"], rel)
            for v in node.values():
                walk(v, rel)
        elif isinstance(node, list):
            for v in node:
                walk(v, rel)

    for folder in ("scenes", "templates", "bundles"):
        for path in sorted(glob.glob(os.path.join(ROOT, "content", folder, "**", "*.json"), recursive=True)):
            walk(json.load(open(path, encoding="utf-8")), os.path.relpath(path, ROOT))
    tutorials = os.path.join(ROOT, "content", "tutorials", "tutorials.json")
    for tutorial in json.load(open(tutorials, encoding="utf-8"))["tutorials"]:
        for step in tutorial.get("steps", []):
            if step.get("text"):
                keys.setdefault(step["text"], "content/tutorials/tutorials.json")
    return keys


def csv_columns(line):
    """The columns as the game's reader splits them: a quoted cell may hold commas and doubled
    quotes; every column after the first starts after a comma."""
    columns, p, first = [], 0, True
    while True:
        if not first:
            comma = line.find(",", p)
            if comma < 0:
                break
            p = comma + 1
        first = False
        m = re.compile(r'"(?:[^"]|"")*"').match(line, p)
        end = m.end() if m else (line.find(",", p) if line.find(",", p) >= 0 else len(line))
        cell = line[p:end]
        if len(cell) >= 2 and cell[0] == '"' and cell[-1] == '"':
            cell = cell[1:-1].replace('""', '"')
        columns.append(cell)
        p = end
    return columns


def read_table(problems):
    raw = open(TABLE, "rb").read()
    if b"\r" in raw:
        problems.append("the table has CR line ends; it is written with LF only")
    lines = raw.decode("utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = csv_columns(lines[0])
    if header[1:] != LANGUAGES:
        problems.append(f"header languages {header[1:]} are not the shipped {LANGUAGES}")
    rows = {}
    for number, line in enumerate(lines[1:], start=2):
        cols = csv_columns(line)
        if len(cols) != len(header):
            problems.append(f"line {number}: {len(cols)} columns, the header has {len(header)}: {line[:60]!r}")
        if not cols[0].strip():
            problems.append(f"line {number}: empty key: {line[:60]!r}")
            continue
        if cols[0] in rows:
            problems.append(f"line {number}: key {cols[0]!r} again")
        rows[cols[0]] = dict(zip(header[1:], cols[1:]))
    return rows


def main():
    problems = []
    rows = read_table(problems)
    keys, plural_bases = code_keys()
    keys.update({k: v for k, v in content_keys().items() if k not in keys})
    # Every plural group of the table counts as asked for, as well as those the code names.
    for key in rows:
        base, _, suffix = key.rpartition("_")
        if base and suffix in PLURAL_SUFFIXES:
            plural_bases.setdefault(base, TABLE)

    missing = sorted(k for k in keys if k not in rows)
    if missing:
        problems.append("keys missing from the table:\n" + "\n".join(f"  {k}  (used in {keys[k]})" for k in missing))
    empty = {lang: [] for lang in LANGUAGES}
    for key in sorted(k for k in keys if k in rows):
        for lang in LANGUAGES:
            if not rows[key].get(lang, "").strip():
                empty[lang].append(key)
    for base in sorted(plural_bases):
        for lang in LANGUAGES:
            for category in PLURAL_CATEGORIES.get(lang, ["other"]):
                key = f"{base}_{category}"
                if not rows.get(key, {}).get(lang, "").strip():
                    empty[lang].append(key)
    for lang in LANGUAGES:
        if empty[lang]:
            problems.append(f"{lang}: no text for " + ", ".join(empty[lang]))
    for key, texts in rows.items():
        english = texts.get("EN", "")
        if not re.search(r"[^\W\d_]{3}", english):
            continue
        same = [lang for lang in LANGUAGES[1:] if texts.get(lang) == english and lang not in SAME_AS_ENGLISH.get(key, [])]
        if same:
            problems.append(f"{key}: English text left in {', '.join(same)}: {english!r}")
    # A text with a placeholder keeps the English one's placeholders.
    for key, texts in rows.items():
        if not texts.get("EN"):
            continue
        wanted = sorted(re.findall(r"\{\w+\}", texts["EN"]))
        for lang in LANGUAGES:
            got = sorted(re.findall(r"\{\w+\}", texts.get(lang, "")))
            if texts.get(lang) and got != wanted:
                problems.append(f"{lang}: {key} has placeholders {got}, English has {wanted}")

    if problems:
        print("\n".join(problems))
        return 1
    print(f"{len(keys)} keys and {len(plural_bases)} plural groups have a text in all {len(LANGUAGES)} languages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
