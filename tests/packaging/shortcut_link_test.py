"""scripts/shortcut_link.py against shortcuts built here byte by byte, laid out
as the format has them: the installer's kind (an item id list, link info,
Unicode strings), an ANSI one, one without link info, and broken files."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import shortcut_link  # noqa: E402

ITEM_IDS, LINK_INFO, NAME, RELATIVE, FOLDER, ARGUMENTS, ICON, UNICODE = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80


def header(flags):
    clsid = bytes.fromhex("0114020000000000c000000000000046")
    return struct.pack("<I16sII", 76, clsid, flags, 0x20) + bytes(76 - 28)


def link_info(path):
    # size, header size, flags (a volume and a local base path), volume id offset, base path offset
    volume = struct.pack("<IIII", 16, 3, 0, 16) + b"\0"
    base = 28 + len(volume)
    body = volume + path.encode("latin-1") + b"\0" + b"\0"
    size = 28 + len(body)
    return struct.pack("<IIIIIII", size, 28, 1, 28, base, 0, size - 1) + body


def string(text, unicode):
    data = text.encode("utf-16-le" if unicode else "latin-1")
    return struct.pack("<H", len(text)) + data


def shortcut(flags, target=None, strings=()):
    unicode = bool(flags & UNICODE)
    data = header(flags)
    if flags & ITEM_IDS:
        items = struct.pack("<H", 6) + b"\x01\x02\x03\x04" + b"\0\0"
        data += struct.pack("<H", len(items)) + items
    if flags & LINK_INFO:
        data += link_info(target)
    for text in strings:
        data += string(text, unicode)
    return data + bytes(4)  # the terminal block


class ReadShortcut(unittest.TestCase):
    def test_shortcuts_the_format_allows(self):
        program = "C:\\users\\ann\\AppData\\Local\\Programs\\Velmora\\velmora.exe"
        folder = "C:\\users\\ann\\AppData\\Local\\Programs\\Velmora"
        cases = [
            ("the installer's: item ids, link info, Unicode name, folder, arguments, icon",
             shortcut(ITEM_IDS | LINK_INFO | NAME | FOLDER | ARGUMENTS | ICON | UNICODE, program,
                      ["Velmora", folder, "", program]),
             (program, folder)),
            ("ANSI strings with a relative path before the folder",
             shortcut(LINK_INFO | RELATIVE | FOLDER, program, [".\\velmora.exe", folder]),
             (program, folder)),
            ("Cyrillic in a Unicode folder", shortcut(LINK_INFO | FOLDER | UNICODE, program, ["C:\\Игры"]),
             (program, "C:\\Игры")),
            ("no link info: no target", shortcut(ITEM_IDS | FOLDER | UNICODE, None, [folder]), ("", folder)),
            ("no working folder", shortcut(LINK_INFO | NAME | UNICODE, program, ["Velmora"]), (program, "")),
        ]
        for what, data, expected in cases:
            with self.subTest(what):
                self.assertEqual(shortcut_link.read_shortcut(data), expected)

    def test_broken_files_are_refused(self):
        whole = shortcut(LINK_INFO | FOLDER | UNICODE, "C:\\a.exe", ["C:\\games"])
        cases = [
            ("empty", b""),
            ("another format", b"MZ" + bytes(200)),
            ("cut inside the header", whole[:40]),
            ("cut inside the link info", whole[:90]),
            ("cut inside the folder", whole[:len(whole) - 8]),
        ]
        for what, data in cases:
            with self.subTest(what):
                with self.assertRaises(ValueError):
                    shortcut_link.read_shortcut(data)


if __name__ == "__main__":
    unittest.main()
