#!/usr/bin/env python3
"""Fails on any #include "..." that points up the project's layers.

The layers, lowest first (a file may include only files of its own module or of a lower rank;
modules of one rank do not include each other):

  top level   engine < services < game < app        (tests/, bench/, fuzz/ may include anything)
  engine/     math < core < scene < reflect < content < physics, tween, routine, input, save,
              platform < assets < render < art, audio, ui < runtime
  game/       core < audio, services < formations < progression < track < crowd < ui < loading
              < the files directly in game/ (type registration, and the GameManager operations
              that reach the crowd, the card table and the menu)

Includes that break the order today are listed in scripts/layers_known.txt, one
"including-file -> included-file" a line; each is a debt to pay off, and the check fails both on
a new upward include and on a listed one that is gone (so the list only shrinks).

Usage: check_layers.py [ROOT]   (default: the repository this script sits in)
"""
import os
import re
import sys

TOP = {"engine": 0, "services": 1, "game": 2, "app": 3}
ENGINE = {
    "math": 0, "core": 1, "scene": 2, "reflect": 3, "content": 4,
    "physics": 5, "tween": 5, "routine": 5, "input": 5, "save": 5, "platform": 5,
    "assets": 6,
    "render": 7,
    "art": 8, "audio": 8, "ui": 8,
    "runtime": 9,
}
GAME = {
    "core": 0, "audio": 1, "services": 1, "formations": 2, "progression": 3, "track": 4, "crowd": 5,
    "ui": 6, "loading": 7, "": 8,
}
SUBLAYERS = {"engine": ENGINE, "game": GAME}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def place(path):
    """(layer, module) of a repository path such as engine/render/sdl/X.cpp, or None."""
    parts = path.split("/")
    if parts[0] not in TOP:
        return None
    module = parts[1] if len(parts) > 2 else ""
    return parts[0], module


def problem(source, target):
    """Why `source` may not include `target`, or None when it may."""
    here, there = place(source), place(target)
    if here is None or there is None:
        return None
    if TOP[there[0]] > TOP[here[0]]:
        return f"{here[0]}/ is below {there[0]}/"
    if here[0] != there[0] or here[1] == there[1] or here[0] not in SUBLAYERS:
        return None
    ranks = SUBLAYERS[here[0]]
    mine, theirs = ranks.get(here[1]), ranks.get(there[1])
    if mine is None or theirs is None:
        missing = here[1] if mine is None else there[1]
        return f"{here[0]}/{missing} has no place in the {here[0]} order"
    if theirs > mine:
        return f"{here[0]}/{here[1]} is below {here[0]}/{there[1]}"
    if theirs == mine:
        return f"{here[0]}/{here[1]} and {here[0]}/{there[1]} stand side by side"
    return None


def upward_includes(root):
    """Every include that breaks the order: (file, line number, included file, reason)."""
    found = []
    for layer in TOP:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        reason = match and problem(path, match.group(1))
                        if reason:
                            found.append((path, number, match.group(1), reason))
    return found


def known_debts(root):
    listed = os.path.join(root, "scripts", "layers_known.txt")
    if not os.path.exists(listed):
        return set()
    with open(listed, encoding="utf-8") as text:
        return {line.strip() for line in text if line.strip() and not line.startswith("#")}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    known = known_debts(root)
    seen = set()
    failures = 0
    for path, number, target, reason in upward_includes(root):
        key = f"{path} -> {target}"
        seen.add(key)
        if key not in known:
            print(f'{path}:{number}: includes "{target}": {reason}')
            failures += 1
    for key in sorted(known - seen):
        print(f"scripts/layers_known.txt: \"{key}\" no longer occurs: remove the line")
        failures += 1
    if failures:
        print(f"check_layers: {failures} problem(s)")
        return 1
    print(f"check_layers: no new upward include ({len(known)} known ones left to remove)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
