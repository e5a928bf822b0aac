#!/usr/bin/env python3
"""Checks that every project include goes downwards, as ARCHITECTURE.md lays
the folders out: an engine folder includes only the folders below it, never a
ui/ folder; a ui/ folder includes the engine and the ui/ folders below it.
Tests may include whatever they drive. Prints each include that goes the
wrong way and exits 1 when there is one."""

import pathlib
import re
import sys

# Lowest first. A folder may include itself and any folder before it.
ENGINE = ["text", "platform", "input", "options", "postal", "diagnosis", "check", "run",
          "shell", "cli"]
# The windows stand in the same order as their engine folders.
WINDOWS = ["platform/ui", "input/ui", "options/ui", "run/ui", "shell/ui"]
# Programs of their own, which share nothing with Velkoria but the lowest layers.
SEPARATE = {"launcher": ["text", "platform"], "tidewatch": ["text", "platform"],
            # Their windows and boxes stand on the windowing side of the
            # platform, as Velkoria's do.
            "launcher/ui": ["text", "platform", "platform/ui", "launcher"],
            "tidewatch/ui": ["text", "platform", "platform/ui", "tidewatch"]}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path: str) -> str:
    parts = path.split("/")
    if len(parts) >= 3 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def allowed(source: str, target: str) -> bool:
    if source == target:
        return True
    if source in SEPARATE:
        return target in SEPARATE[source]
    if source in ENGINE:
        return target in ENGINE and ENGINE.index(target) < ENGINE.index(source)
    if source in WINDOWS:
        if target in ENGINE:
            return True
        return target in WINDOWS and WINDOWS.index(target) < WINDOWS.index(source)
    # tools/ and bench/ stand above everything.
    return True


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    wrong = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.name.endswith("_test.cpp"):
            continue
        relative = path.relative_to(root).as_posix()
        if relative.startswith(("build", "third_party", "tests/", "fuzz/")):
            continue
        source = folder_of(relative)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = folder_of(match.group(1))
            if not allowed(source, target):
                wrong.append(f"{relative}:{number}: {source} includes {match.group(1)}")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
