#!/usr/bin/env python3
"""Prints every character the game can draw as text, for cutting its fonts down to them.

The text the game shows comes from its content (the strings of every JSON file) and from its
code (the string literals of the C++ sources). Printable ASCII is always kept whole, so every
digit and the punctuation of the counters, prices and times are there whatever the text.

Usage: web_font_text.py ROOT   (the repository; prints the characters as UTF-8, one line)
"""
import json
import pathlib
import re
import sys

SOURCE_FOLDERS = ("engine", "services", "game", "app")
# A C++ string literal: the text between quotes, escapes included; comments are cut first.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def content_text(root):
    # Read as text, not parsed: content files may hold comments, which the game's reader skips.
    for path in sorted((root / "content").rglob("*.json")):
        for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
            try:
                yield json.loads('"' + literal + '"')
            except json.JSONDecodeError:
                yield literal


def code_text(root):
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                source = COMMENT.sub("", path.read_text(encoding="utf-8"))
                yield from LITERAL.findall(source)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for text in list(content_text(root)) + list(code_text(root)):
        chars.update(c for c in text if c.isprintable())
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
