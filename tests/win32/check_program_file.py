#!/usr/bin/env python3
"""Checks the headers of the Windows program file: the minimum Windows it
states (7, i.e. 6.1), its manifest, that it imports nothing newer than
Windows 7 and only the libraries its first window needs, and, for a
release, that it carries no symbols.

    check_program_file.py <velmora.exe> [--stripped]

Prints each fault and exits 1 when there is one."""
import struct
import sys

# The libraries the program may import from, all of them part of Windows 7:
# those the first window needs. The common controls (the clip's player), the
# file dialogs, the shell, sound, COM and accessibility are loaded when first
# used, so a start does not load them.
ALLOWED_DLLS = {"advapi32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "user32.dll"}
# Functions of the system's libraries that came after Windows 7 and that a
# DPI-aware Win32 program is tempted to import; the program looks them up
# at run time instead.
LATER_THAN_WINDOWS_7 = {
    "GetDpiForWindow", "GetDpiForSystem", "AdjustWindowRectExForDpi", "GetSystemMetricsForDpi",
    "SystemParametersInfoForDpi", "EnableNonClientDpiScaling", "SetProcessDpiAwarenessContext",
    "SetThreadDpiAwarenessContext", "GetThreadDpiAwarenessContext", "GetAwarenessFromDpiAwarenessContext",
    "GetWindowDpiAwarenessContext", "SetProcessDpiAwareness", "GetDpiForMonitor", "GetProcessDpiAwareness",
    "LogicalToPhysicalPointForPerMonitorDPI", "PhysicalToLogicalPointForPerMonitorDPI",
    "GetSystemTimePreciseAsFileTime", "CreateFile2", "GetCurrentThreadStackLimits",
}
RT_MANIFEST = 24
MANIFEST_MUST_SAY = ['level="asInvoker"', ">true/pm<", ">PerMonitorV2,PerMonitor<",
                     "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
                     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]  # Windows 10 and 11
MANIFEST_MUST_NOT_SAY = ["Microsoft.Windows.Common-Controls"]  # the classic look stays


class PeFile:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        (_, sections, _, self.symbol_table, self.symbols, optional_size, _) = \
            struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        self.wide = magic == 0x20B
        (self.os_major, self.os_minor, _, _, self.subsystem_major, self.subsystem_minor) = \
            struct.unpack_from("<HHHHHH", data, optional + 40)
        directories = optional + (112 if self.wide else 96)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            name, _, address, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(errors="replace"), address, raw_size, raw))

    def at(self, address):
        for _, start, size, raw in self.sections:
            if start <= address < start + size:
                return raw + address - start
        raise ValueError("address %#x is in no section" % address)

    def string(self, address):
        offset = self.at(address)
        return self.data[offset:self.data.index(b"\0", offset)].decode()

    def imports(self):
        """(dll, function) for every function imported by name."""
        address, _ = self.directories[1]
        found = []
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, self.at(address))
            if name == 0:
                return found
            dll = self.string(name)
            entry = self.at(lookup or thunks)
            size, by_ordinal = (8, 1 << 63) if self.wide else (4, 1 << 31)
            while True:
                value = struct.unpack_from("<Q" if self.wide else "<I", self.data, entry)[0]
                if value == 0:
                    break
                found.append((dll, "#%d" % (value & 0xFFFF) if value & by_ordinal else self.string(value + 2)))
                entry += size
            address += 20

    def resource(self, type_id, name_id):
        """The bytes of the first language of a resource, or None."""
        root, _ = self.directories[2]
        if not root:
            return None
        offset = root
        for wanted in (type_id, name_id, None):
            base = self.at(offset)
            named, numbered = struct.unpack_from("<HH", self.data, base + 12)
            target = None
            for i in range(named + numbered):
                entry_id, pointer = struct.unpack_from("<II", self.data, base + 16 + 8 * i)
                if wanted is None or entry_id == wanted:
                    target = pointer
                    break
            if target is None:
                return None
            if target & 0x80000000:
                offset = root + (target & 0x7FFFFFFF)
            else:
                address, size = struct.unpack_from("<II", self.data, self.at(root + target))
                return self.data[self.at(address):self.at(address) + size]
        return None


def faults(path, stripped):
    pe = PeFile(open(path, "rb").read())
    found = []
    for what, major, minor in (("subsystem", pe.subsystem_major, pe.subsystem_minor),
                               ("operating system", pe.os_major, pe.os_minor)):
        if (major, minor) != (6, 1):
            found.append("the %s version is %d.%d, not 6.1 (Windows 7)" % (what, major, minor))
    manifest = pe.resource(RT_MANIFEST, 1)
    if manifest is None:
        found.append("no manifest (resource 1 of type RT_MANIFEST)")
    else:
        text = manifest.decode("utf-8", errors="replace")
        found += ["the manifest lacks %s" % s for s in MANIFEST_MUST_SAY if s not in text]
        found += ["the manifest names %s" % s for s in MANIFEST_MUST_NOT_SAY if s in text]
    for dll, function in pe.imports():
        if dll.lower() not in ALLOWED_DLLS:
            found.append("imports %s from %s" % (function, dll))
        if function in LATER_THAN_WINDOWS_7:
            found.append("imports %s (later than Windows 7) from %s" % (function, dll))
    if stripped:
        found += ["a section %s" % name for name, _, _, _ in pe.sections if name.startswith((".debug", "/"))]
        if pe.symbol_table or pe.symbols:
            found.append("a symbol table of %d symbols" % pe.symbols)
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    found = faults(path, "--stripped" in sys.argv[2:])
    for fault in found:
        print("%s: %s" % (path, fault))
    if not found:
        print("%s: Windows 7 headers, manifest and imports as they should be" % path)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
