#!/usr/bin/env python3
"""Lists the streams of a compound document file with their sizes and digests.

    tools/compound_streams.py FILE          one line a stream: path, size, sha1
    tools/compound_streams.py --json FILE   the same as a JSON object

Reads version 3 and 4 files (512- and 4096-byte sectors) with the mini stream;
only what listing needs, and every chain and index checked, so a damaged file
answers an error rather than a wrong listing.
"""
import hashlib
import json
import struct
import sys

FREE, END_OF_CHAIN = 0xFFFFFFFF, 0xFFFFFFFE
NO_STREAM = 0xFFFFFFFF


class CompoundError(Exception):
    pass


def read_streams(data, layout=None):
    """The streams by path; with layout (a dict) also, by path, where each
    stream's bytes lie in the file: (list of (offset, length) pieces in order,
    offset of the directory entry's size field)."""
    if len(data) < 512 or data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
        raise CompoundError("not a compound file")
    sector_shift, mini_shift = struct.unpack_from("<HH", data, 30)
    if sector_shift not in (9, 12) or mini_shift != 6:
        raise CompoundError("bad sector sizes")
    size, mini_size = 1 << sector_shift, 1 << mini_shift
    (n_fat, first_dir, _, mini_cutoff, first_mini_fat, n_mini_fat,
     first_difat, n_difat) = struct.unpack_from("<IIIIIIII", data, 44)
    n_sectors = (len(data) - size) // size

    def sector(i):
        if i >= n_sectors:
            raise CompoundError("sector %d out of the file" % i)
        return data[size + i * size: size + (i + 1) * size]

    difat = list(struct.unpack_from("<109I", data, 76))
    d = first_difat
    for _ in range(n_difat):
        s = sector(d)
        entries = struct.unpack("<%dI" % (size // 4), s)
        difat += entries[:-1]
        d = entries[-1]
    fat = []
    for i in difat[:n_fat]:
        fat += struct.unpack("<%dI" % (size // 4), sector(i))

    def chain(start, table, limit):
        out, seen, i = [], set(), start
        while i != END_OF_CHAIN:
            if i >= len(table) or i in seen or len(out) > limit:
                raise CompoundError("broken chain at %d" % i)
            seen.add(i)
            out.append(i)
            i = table[i]
        return out

    def big_stream(start):
        return b"".join(sector(i) for i in chain(start, fat, n_sectors))

    def big_pieces(start):
        return [(size + i * size, size) for i in chain(start, fat, n_sectors)]

    directory = big_stream(first_dir)
    dir_pieces = big_pieces(first_dir)
    entries = []
    entry_offsets = []
    for off in range(0, len(directory) - 127, 128):
        entry_offsets.append(dir_pieces[off // size][0] + off % size)
        e = directory[off:off + 128]
        name_len = struct.unpack_from("<H", e, 64)[0]
        name = e[:max(0, name_len - 2)].decode("utf-16-le", "replace")
        kind = e[66]
        left, right, child = struct.unpack_from("<III", e, 68)
        start = struct.unpack_from("<I", e, 116)[0]
        length = struct.unpack_from("<Q", e, 120)[0] if size == 4096 else struct.unpack_from("<I", e, 120)[0]
        entries.append((name, kind, left, right, child, start, length))
    if not entries or entries[0][1] != 5:
        raise CompoundError("no root entry")
    root = entries[0]
    mini_fat = []
    if n_mini_fat:
        for i in chain(first_mini_fat, fat, n_sectors):
            mini_fat += struct.unpack("<%dI" % (size // 4), sector(i))
    mini_stream = big_stream(root[5]) if root[5] != END_OF_CHAIN else b""
    mini_sectors = big_pieces(root[5]) if root[5] != END_OF_CHAIN else []

    def pieces_of(start, length):
        if length < mini_cutoff:
            out = []
            for i in (chain(start, mini_fat, len(mini_fat)) if length else []):
                at = i * mini_size
                if at // size >= len(mini_sectors):
                    raise CompoundError("mini sector %d out of the mini stream" % i)
                out.append((mini_sectors[at // size][0] + at % size, mini_size))
            return out
        return big_pieces(start)

    def stream_bytes(start, length):
        if length < mini_cutoff:
            ids = chain(start, mini_fat, len(mini_fat)) if length else []
            blob = b"".join(mini_stream[i * mini_size:(i + 1) * mini_size] for i in ids)
        else:
            blob = big_stream(start)
        if len(blob) < length:
            raise CompoundError("stream shorter than its length")
        return blob[:length]

    streams = {}

    def walk(index, prefix, depth):
        if index == NO_STREAM:
            return
        if index >= len(entries) or depth > len(entries):
            raise CompoundError("bad directory link")
        name, kind, left, right, child, start, length = entries[index]
        walk(left, prefix, depth + 1)
        walk(right, prefix, depth + 1)
        path = prefix + "/" + name
        if kind == 2:
            streams[path] = stream_bytes(start, length)
            if layout is not None:
                layout[path] = (pieces_of(start, length), entry_offsets[index] + 120, mini_cutoff)
        elif kind == 1:
            streams[path + "/"] = None
            walk(child, path, depth + 1)

    walk(root[4], "", 0)
    return streams


def listing(path):
    with open(path, "rb") as f:
        streams = read_streams(f.read())
    return {name: (None if blob is None else [len(blob), hashlib.sha1(blob).hexdigest()])
            for name, blob in sorted(streams.items())}


def main(argv):
    as_json = "--json" in argv
    files = [a for a in argv if a != "--json"]
    if len(files) != 1:
        sys.exit(__doc__)
    try:
        result = listing(files[0])
    except (CompoundError, struct.error, OSError) as e:
        sys.exit("%s: %s" % (files[0], e))
    if as_json:
        print(json.dumps(result))
        return
    for name, info in result.items():
        print(name if info is None else "%s %d %s" % (name, info[0], info[1]))


if __name__ == "__main__":
    main(sys.argv[1:])
