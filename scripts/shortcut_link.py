#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk) file: the target's local path and the
working folder, which the package test compares with the installed program.

    scripts/shortcut_link.py <file.lnk>    prints the target, then the folder

Only what the installer's shortcuts hold is read: the header's flags, an
item id list (skipped), the link info's local base path, and the string data
(name, relative path, working folder, arguments, icon), in ANSI or Unicode.
A file that is not a shortcut, or ends inside a part, raises ValueError.
"""
import struct
import sys

HEADER_SIZE = 76
HAS_ITEM_IDS, HAS_LINK_INFO = 0x1, 0x2
STRING_FLAGS = (0x4, 0x8, 0x10, 0x20, 0x40)  # name, relative path, working folder, arguments, icon
IS_UNICODE = 0x80


def _unpack(layout, data, at):
    try:
        return struct.unpack_from(layout, data, at)
    except struct.error:
        raise ValueError("the shortcut ends inside a part at byte %d" % at) from None


def read_shortcut(data):
    """The target's local path and the working folder ("" when absent)."""
    if len(data) < HEADER_SIZE or _unpack("<I", data, 0)[0] != HEADER_SIZE:
        raise ValueError("not a shortcut: no 76-byte header")
    flags = _unpack("<I", data, 20)[0]
    at = HEADER_SIZE
    if flags & HAS_ITEM_IDS:
        at += 2 + _unpack("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, _, _, base = _unpack("<IIIII", data, at)
        end = data.find(b"\0", at + base)
        if end < 0:
            raise ValueError("the target's path has no end")
        target = data[at + base:end].decode("latin-1")
        at += size
    strings = []
    width = 2 if flags & IS_UNICODE else 1
    for bit in STRING_FLAGS:
        if not flags & bit:
            strings.append("")
            continue
        count = _unpack("<H", data, at)[0]
        text = data[at + 2:at + 2 + count * width]
        if len(text) != count * width:
            raise ValueError("a string of the shortcut ends early")
        strings.append(text.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0"))
        at += 2 + count * width
    return target, strings[2]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: shortcut_link.py <file.lnk>\n")
        return 2
    with open(argv[1], "rb") as file:
        target, folder = read_shortcut(file.read())
    print(target)
    print(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
