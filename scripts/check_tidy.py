#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every C++ source of the project, in parallel.

Usage: check_tidy.py BUILD_DIR

Prints each finding once with its file and line, and exits 1 on any finding or on a file that
clang-tidy cannot read. BUILD_DIR is a configured build (its compile_commands.json): the `tidy`
preset, which puts every target's sources in unity batches of eight, so that the standard
library, GoogleTest and the JSON library, which clang-tidy walks whole in every file it reads,
are walked once a batch instead of once a source (a fifth of the cost). The project's sources in
a batch are checked like headers (the header filter of .clang-tidy names their folders); the
batch's own includes of .cpp files are not findings. Sources that share a file-local name with
a neighbour are left out of the batches in their CMakeLists and read on their own. Any other
configured build works too, one source at a time.

The compile database clang-tidy reads is made from the build's own: each of the project's .cpp
files or batches once, and the fuzz targets' sources (built only with CHIBI_FUZZ) with the flags
of the app library they link. Other files CMake generates are left out. Of each command only what
decides how the code parses is kept: include folders, definitions and the language standard.
The tests' precompiled header (`-include`) is dropped, so each file is read with its own
includes alone; warning flags are dropped, since the build's compiler holds the code to them.

A file that passed is remembered in a cache folder under the hash of everything its result
depends on (clang-tidy's version, .clang-tidy, the flags, and the file preprocessed with its
comments, so every header it includes and every NOLINT counts), and is not checked again while
that hash stays the same. CHIBI_TIDY_CACHE names the folder (default
$XDG_CACHE_HOME/chibiroad/tidy, else ~/.cache/chibiroad/tidy; "none" checks every file).
CHIBI_JOBS sets how many files are checked at once (default: every core).
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROJECT_FOLDERS = ("engine", "game", "services", "app", "tests", "bench", "fuzz")
UNITY_BATCH = re.compile(r"^unity_\d+_cxx\.cxx$")
BATCH_INCLUDE = re.compile(r"^\S*/Unity/unity_\d+_cxx\.cxx:\d+:\d+: \w+: suspicious #include of file "
                           r"with '\.cpp' extension \[bugprone-suspicious-include")
FINDING = re.compile(r"^[^ :]+:\d+:\d+: (warning|error): .*$", re.MULTILINE)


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


def is_project_source(path):
    try:
        relative = path.relative_to(ROOT)
    except ValueError:
        return False
    return relative.parts[0] in PROJECT_FOLDERS and path.suffix == ".cpp"


def is_unity_batch(path, build_dir):
    """A source CMake wrote for a unity build: it includes a batch of the project's sources."""
    return UNITY_BATCH.match(path.name) is not None and path.is_relative_to(build_dir)


def top_folder(path, build_dir):
    """The project folder a source belongs to (for a unity batch, the one its target lives in)."""
    return path.relative_to(build_dir if path.is_relative_to(build_dir) else ROOT).parts[0]


def database_entries(build_dir):
    commands = json.loads((build_dir / "compile_commands.json").read_text())
    entries, seen, app_flags = [], set(), None
    for command in commands:
        path = Path(command["directory"], command["file"]).resolve()
        if not (is_project_source(path) or is_unity_batch(path, build_dir)) or path in seen:
            continue
        seen.add(path)
        flags = parse_flags(command.get("arguments") or shlex.split(command["command"]))
        if top_folder(path, build_dir) == "app" and app_flags is None:
            app_flags = flags
        entries.append({"directory": command["directory"], "file": str(path), "flags": flags})
    if app_flags is None:
        sys.exit(f"check_tidy: no app source in {build_dir}/compile_commands.json")
    content = f'-DCHIBI_FUZZ_CONTENT_DIR="{ROOT / "content"}"'
    for source in sorted((ROOT / "fuzz").glob("*.cpp")):
        if source not in seen:
            entries.append({"directory": str(ROOT), "file": str(source), "flags": app_flags + [content]})
    return entries


def write_database(entries, folder):
    folder.mkdir(parents=True, exist_ok=True)
    database = [{"directory": e["directory"], "file": e["file"],
                 "arguments": ["clang++", *e["flags"], "-c", e["file"]]} for e in entries]
    (folder / "compile_commands.json").write_text(json.dumps(database, indent=1) + "\n")


def cache_folder():
    named = os.environ.get("CHIBI_TIDY_CACHE")
    if named == "none":
        return None
    if named:
        return Path(named)
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "chibiroad" / "tidy"


def result_key(entry, setup):
    """The hash of all the file's result depends on, or None when it cannot be preprocessed."""
    preprocessed = subprocess.run(["clang++", "-E", "-C", *entry["flags"], entry["file"]],
                                  cwd=entry["directory"], capture_output=True)
    if preprocessed.returncode != 0:
        return None
    digest = hashlib.sha256(setup)
    digest.update("\0".join(entry["flags"]).encode())
    digest.update(preprocessed.stdout)
    return digest.hexdigest()


def without_batch_includes(output):
    """clang-tidy's output less the findings that a unity batch's own includes of .cpp files
    raise (they are what a batch is made of), and whether there were any."""
    lines = output.splitlines(keepends=True)
    kept = [line for line in lines if not BATCH_INCLUDE.match(line)]
    return "".join(kept), len(kept) != len(lines)


def check(entry, database, cache, setup):
    """clang-tidy's report on one file: (passed, output)."""
    key = result_key(entry, setup) if cache else None
    if key and (cache / key).exists():
        return True, ""
    run = subprocess.run(["clang-tidy", "-p", str(database), "--quiet", entry["file"]],
                         cwd=ROOT, capture_output=True, text=True)
    output, batch_includes = without_batch_includes(run.stdout + run.stderr)
    passed = (run.returncode == 0 or batch_includes) and not FINDING.search(output)
    if passed and key:
        (cache / key).touch()
    return passed, output


def verdict(findings, failed, files):
    """The lines to print and the exit status: the findings, else the reports of failed runs."""
    if findings:
        return findings + [f"check_tidy: {len(findings)} findings in {files} files"], 1
    if failed:
        return failed + [f"check_tidy: clang-tidy failed on {len(failed)} files"], 1
    return [f"check_tidy: {files} files, no finding"], 0


def main():
    build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build/ci").resolve()
    if not (build_dir / "compile_commands.json").is_file():
        sys.exit(f"check_tidy: no {build_dir}/compile_commands.json (configure the build first)")
    entries = database_entries(build_dir)
    database = build_dir / "tidy"
    write_database(entries, database)
    cache = cache_folder()
    if cache:
        cache.mkdir(parents=True, exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    setup = version + (ROOT / ".clang-tidy").read_bytes()
    jobs = int(os.environ.get("CHIBI_JOBS") or os.cpu_count())
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda entry: check(entry, database, cache, setup), entries))
    findings = sorted({line.replace(f"{ROOT}/", "", 1) for _, output in results
                       for line in (m.group(0) for m in FINDING.finditer(output))})
    failed = [output for passed, output in results if not passed]
    lines, status = verdict(findings, failed, len(entries))
    print("\n".join(lines))
    return status


if __name__ == "__main__":
    sys.exit(main())
