#!/usr/bin/python3
"""The library's message module, read back by an independent reader of the
executable-module format (Debian's python3-pefile): the header, and for
every message of the data file its record, template, buttons, button ids,
placeholders and help reference.

  message_module_test.py MODULE DATA.tsv
"""
import struct
import sys

import pefile

RT_STRING = 6
RT_RCDATA = 10


def unescape(text):
    return text.replace('\\r', '\r').replace('\\n', '\n').replace('\\t', '\t').replace('\\\\', '\\')


def main(module_path, data_path):
    pe = pefile.PE(module_path)
    resources = {}
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for n in t.directory.entries:
            lang = n.directory.entries[0]
            resources[(t.id, n.id)] = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)

    def string(sid):
        if sid == 0:
            return None
        block = resources[(RT_STRING, sid // 16 + 1)]
        at = 0
        for k in range(16):
            (length,) = struct.unpack_from('<H', block, at)
            text = block[at + 2:at + 2 + 2 * length].decode('utf-16-le')
            if k == sid % 16:
                return text
            at += 2 + 2 * length

    failures = []
    keys, rows = [], []
    with open(data_path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if cols[0] == 'groups':
                keys = [int(k, 0) for k in cols[1:]]
            else:
                rows.append(cols)
    header = struct.unpack('<16H', resources[(RT_RCDATA, 1)][:32])
    if header[:8] != (6503, 808, 2050, 0, 0, 0, 1, 1) or header[8] != len(keys) or list(header[9:9 + len(keys)]) != keys:
        failures.append('header %r' % (header,))
    ids = resources[(RT_RCDATA, 2)]
    records = 0
    for cols in rows:
        number = int(cols[0], 0)
        record = resources.get((((number >> 16) + 256) & 0xFFFF, number & 0xFFFF))
        if record is None or len(record) < 30:
            failures.append('%s: no record' % cols[0])
            continue
        records += 1
        (_, _, template, help_file, category, help_window, table, kind, count, places, context, _, _) = \
            struct.unpack('<10HIIH', record[:30])
        if string(template) != unescape(cols[7]):
            failures.append('%s: template %r' % (cols[0], string(template)))
        if kind != int(cols[1]):
            failures.append('%s: type %d' % (cols[0], kind))
        if (string(category) or '-') != cols[5]:
            failures.append('%s: category' % cols[0])
        if cols[4] == '-':
            if context != 0:
                failures.append('%s: help context' % cols[0])
        else:
            c, file, window = cols[4].split('|')
            if context != int(c, 0) or (string(help_file) or '-') != file or (string(help_window) or '-') != window:
                failures.append('%s: help' % cols[0])
        wanted = [] if cols[3] == '-' else [p.rpartition('@') for p in cols[3].split(',')]
        if count != len(wanted):
            failures.append('%s: placeholder count %d' % (cols[0], count))
        if wanted:
            names = struct.unpack('<8H', resources[(RT_RCDATA, places)])
            for i, (name, _, at) in enumerate(wanted):
                if string(names[i]) != name or names[4 + i] != int(at):
                    failures.append('%s: placeholder %d' % (cols[0], i))
        if cols[2] != '-':
            words = struct.unpack('<24H', resources[(RT_RCDATA, table)][:48])
            for r, row in enumerate(cols[2].split(';')):
                focus, _, buttons = row.strip().partition(':')
                buttons = buttons.split(',') if buttons else []
                w = words[8 * r:8 * r + 8]
                if w[0] != int(focus) or w[2] != len(buttons):
                    failures.append('%s: row %d' % (cols[0], r + 1))
                    continue
                for i, b in enumerate(buttons):
                    caption, _, bid = b.rpartition('=')
                    (got,) = struct.unpack_from('<H', ids, 2 * (w[3 + i] - 1))
                    if string(w[3 + i]) != caption or got != int(bid):
                        failures.append('%s: button %d of row %d' % (cols[0], i + 1, r + 1))
    if records != len(rows) or records < 70:
        failures.append('%d records for %d rows' % (records, len(rows)))
    for f in failures:
        print(f)
    print('%d messages checked' % records)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
