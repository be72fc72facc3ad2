#!/usr/bin/env python3
"""Checks the include rules between the program's folders.

Each folder may include only itself, the folders listed for it below and the
C++ standard library. Portable folders name no toolkit or system header, so
the game builds the same for every back end; a back end includes the form
model and the services it realises, never the game's own modules.

    check_layers.py [repository root]     prints each fault, exits 1 on any
"""
import pathlib
import re
import sys

# What each folder may include besides itself, in layer order.
PORTABLE = {
    "config": set(),
    "assets": set(),
    "services": set(),
    "media": set(),
    "forms": {"services", "media"},
    "game": {"forms", "services"},
    "savedgames": {"game", "forms", "services"},
    "dialogs": {"forms", "services", "config", "assets"},
    "mainwindow": {"dialogs", "game", "savedgames", "forms", "services", "config", "assets"},
}
BACK_END_MAY_USE = {"backends", "forms", "services", "media", "assets"}
BACK_ENDS = ("backends/headless", "backends/posix", "backends/linux", "backends/qt", "backends/win32",
             "backends/web")
# The one outside library a portable folder calls directly.
PORTABLE_THIRD_PARTY = {"media": {"jpeglib.h"}}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCES = ("*.h", "*.cpp", "*.h.in")


def is_standard_header(name):
    """A C++ standard library header: a bare lower-case name, no extension."""
    return re.fullmatch(r"[a-z_]+", name) is not None


def folder_of(path):
    """The layer folder of a project include such as "forms/form.h"."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "backends" else parts[0]


def faults_in(root, folder, allowed, third_party, portable):
    faults = []
    for pattern in SOURCES:
        for source in sorted((root / folder).rglob(pattern)):
            text = source.read_text(encoding="utf-8", errors="replace")
            for bracket, name in INCLUDE.findall(text):
                closing = ">" if bracket == "<" else '"'
                where = f"{source.relative_to(root)}: #include {bracket}{name}{closing}"
                target = folder_of(name) if bracket == '"' else None
                if target is not None and (root / name).exists():
                    if target != folder and target not in allowed and not (
                            target.startswith("backends/") and "backends" in allowed):
                        faults.append(f"{where}: {folder} may not use {target}")
                elif bracket == '"':
                    continue  # a header of the folder itself, or generated beside it
                elif portable and not is_standard_header(name) and name not in third_party:
                    faults.append(f"{where}: a portable folder names a toolkit or system header")
    return faults


def check(root):
    root = pathlib.Path(root)
    faults = []
    for folder, allowed in PORTABLE.items():
        if (root / folder).is_dir():
            faults += faults_in(root, folder, allowed, PORTABLE_THIRD_PARTY.get(folder, set()), True)
    for folder in BACK_ENDS:
        if (root / folder).is_dir():
            faults += faults_in(root, folder, BACK_END_MAY_USE, set(), False)
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layering", file=sys.stderr)
        return 1
    print("the layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
