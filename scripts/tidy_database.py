#!/usr/bin/env python3
"""Writes a compile database for clang-tidy from the one CMake wrote for a g++ build.

Usage: tidy_database.py BUILD_DIR OUT_DIR

Reads BUILD_DIR/compile_commands.json and writes OUT_DIR/compile_commands.json holding each of
the project's own .cpp files once, and the fuzz targets' sources (built only by the clang fuzz
preset) with the flags of the app library they link. Files CMake generates are left out. Of
each command only what decides how the code parses is kept: the include folders, the
definitions and the language standard. The g++ precompiled header (`-include`, `-Winvalid-pch`)
is dropped, so every file is read with its own includes alone; warning flags are dropped, since
the build's compiler already holds the code to them and clang does not know some of g++'s.
"""

import json
import shlex
import sys
from pathlib import Path

PROJECT_FOLDERS = ("engine", "game", "services", "app", "tests", "bench", "fuzz")


def parse_flags(arguments):
    """The flags of a g++ command that clang-tidy needs to parse the file as the build does."""
    kept = []
    rest = iter(arguments[1:])
    for argument in rest:
        if argument in ("-I", "-isystem", "-D", "-std"):
            kept += [argument, next(rest)]
        elif argument in ("-o", "-c", "-include", "-MF", "-MT", "-MQ"):
            next(rest)
        elif argument.startswith(("-I", "-D", "-std=", "-isystem", "-pthread")):
            kept.append(argument)
    return kept


def project_file(path, root):
    """The path relative to the project root when it is one of the project's sources, else None."""
    try:
        relative = path.relative_to(root)
    except ValueError:
        return None
    if relative.parts[0] not in PROJECT_FOLDERS or path.suffix != ".cpp":
        return None
    return relative


def fuzz_sources(root):
    return sorted((root / "fuzz").glob("*.cpp"))


def fuzz_entry(source, root, app_flags):
    definition = f'-DCHIBI_FUZZ_CONTENT_DIR="{root / "content"}"'
    flags = app_flags + [definition]
    return {"directory": str(root), "file": str(source), "arguments": ["clang++", *flags, "-c", str(source)]}


def main():
    build_dir, out_dir = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    root = Path(__file__).resolve().parent.parent
    commands = json.loads((build_dir / "compile_commands.json").read_text())
    entries, seen, app_flags = [], set(), None
    for command in commands:
        path = Path(command["directory"], command["file"]).resolve()
        relative = project_file(path, root)
        if relative is None or path in seen:
            continue
        seen.add(path)
        arguments = command.get("arguments") or shlex.split(command["command"])
        flags = parse_flags(arguments)
        if relative.parts[0] == "app" and app_flags is None:
            app_flags = flags
        entries.append({"directory": command["directory"], "file": str(path),
                        "arguments": ["clang++", *flags, "-c", str(path)]})
    if app_flags is None:
        sys.exit(f"tidy_database.py: no app source in {build_dir}/compile_commands.json")
    entries += [fuzz_entry(source, root, app_flags) for source in fuzz_sources(root) if source not in seen]
    out_dir.mkdir(parents=True, exist_ok=True)
    (out_dir / "compile_commands.json").write_text(json.dumps(entries, indent=1) + "\n")


if __name__ == "__main__":
    main()
