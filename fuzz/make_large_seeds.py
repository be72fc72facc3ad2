#!/usr/bin/env python3
"""Makes large inputs for a fuzz target's starting corpus, each close to the
longest input the target is run with: files shaped to make a reader spend
time or memory (endless lines, many chunks, the largest picture allowed).

    make_large_seeds.py NAME DIR [LIMIT]    NAME: avi, jpeg or savedgame (others get
                                            none); LIMIT: the longest input, 1 MiB if not given

run.sh calls it for each target's temporary corpus, so large seeds are never
committed. Small seeds in fuzz/corpus/NAME/ are what the large ones grow from.
"""
import pathlib
import struct
import sys

MIB = 1024 * 1024


def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(tag, list_type, children):
    return chunk(tag, list_type + b"".join(children))


def clip_headers(width, height, rle8, frames, microseconds=1000):
    main = struct.pack("<10I", microseconds, 0, 0, 0, frames, 0, 1, 0, width, height) + bytes(16)
    stream = (b"vids" + (b"RLE " if rle8 else b"DIB ") + struct.pack("<IHHIIIIIIII", 0, 0, 0, 0, 1, 1000, 0,
                                                                     frames, 0, 0, 0) + bytes(8))
    palette = b"".join(struct.pack("<I", colour) for colour in (0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF))
    bitmap = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1 if rle8 else 0, 0, 0, 0, 4, 0) + palette
    return riff_list(b"LIST", b"hdrl", [chunk(b"avih", main),
                                        riff_list(b"LIST", b"strl", [chunk(b"strh", stream), chunk(b"strf", bitmap)])])


def avi(headers, movie, tail=b""):
    return riff_list(b"RIFF", b"AVI ", [headers, riff_list(b"LIST", b"movi", movie), tail])


def avi_seeds(limit):
    one_frame = [chunk(b"00db", bytes(4))]
    headers = clip_headers(1, 1, False, 1)
    empty_chunks = (limit - 1024) // 8
    yield "empty-chunks.avi", avi(headers, one_frame + [b"JUNK\0\0\0\0" * empty_chunks])
    # Frames that end at once, as many as fit: the clip that froze the about box.
    frames = min((limit - 1024) // 10, 100000)
    yield "many-frames.avi", avi(clip_headers(64, 64, True, frames), [chunk(b"00dc", b"\0\1")] * frames)
    index = b"".join(struct.pack("<4sIII", b"00dc", 0x10 * (i % 2), 4, 2) for i in range((limit - 2048) // 16))
    yield "long-index.avi", avi(clip_headers(64, 64, True, 1), [chunk(b"00dc", b"\0\1")], chunk(b"idx1", index))


def jpeg_segments(data):
    """The segments of a JPEG up to its start of scan, and the rest."""
    at, segments = 2, []
    while data[at + 1] != 0xDA:
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        segments.append(data[at:at + 2 + length])
        at += 2 + length
    return segments, data[at:]


def jpeg_seeds(limit, small):
    segments, scan = jpeg_segments(small)
    comments = [b"\xff\xfe" + struct.pack(">H", 65535) + bytes(65533)] * ((limit - len(small)) // 65537)
    yield "padded.jpg", b"\xff\xd8" + b"".join(segments[:1] + comments + segments[1:]) + scan
    # The largest picture allowed, its data ending early.
    sized = [s[:5] + struct.pack(">HH", 2048, 2048) + s[9:] if s[1] in (0xC0, 0xC2) else s for s in segments]
    yield "largest-size.jpg", b"\xff\xd8" + b"".join(sized) + scan


def savedgame_seeds(limit, folder):
    # A line that never ends: the largest seed without any CR, LF or 0x1A byte
    # (the bytes the reader stops a line at), repeated up to the limit, so the
    # reader walks the whole file in search of the line's end.
    seeds = sorted(folder.iterdir(), key=lambda path: path.stat().st_size)
    line = bytes(b for b in seeds[-1].read_bytes() if b not in b"\r\n\x1a") if seeds else b""
    yield "long-line.txt", (line or b"#A") * (limit // max(len(line), 2) + 1)
    yield "letters-and-hashes.txt", b"#Az" * (limit // 3 + 1)
    yield "zero-bytes.txt", bytes(limit)


def main():
    name, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else MIB
    if name == "avi":
        seeds = avi_seeds(limit)
    elif name == "jpeg" and (folder / "rgb.jpg").exists():
        seeds = jpeg_seeds(limit, (folder / "rgb.jpg").read_bytes())
    elif name == "savedgame":
        seeds = savedgame_seeds(limit, folder)
    else:
        return
    for file, data in seeds:
        (folder / ("large-" + file)).write_bytes(data[:limit])


if __name__ == "__main__":
    main()
