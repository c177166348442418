#!/usr/bin/env python3
"""Writes a module's dialog templates as C++ data from its checked-in list.

    gen_dialog_templates.py LIST.tsv OUT.cpp HEADER NAMESPACE FUNCTION

The list holds, tab-separated, a line per dialog and a line per control
after it:

    dialog  ID  CX  CY  STYLE  TITLE
    item    CLASS  ID  STYLE  X  Y  CX  CY  TEXT

CLASS is a window class ("BUTTON", "EDIT", ...) or "{CLSID}" for a control
hosted by its class id; STYLE is a '|'-joined list of the window system's
style names or numbers ("-" for none); ID "-" is -1 (a label the code never
reaches). Lines starting with '#' are comments. The output defines
FUNCTION() answering the table, and kDialogTemplateCount... is checked by the
module's test against the number of dialogs read here."""
import re
import sys


def cstring(text):
    out = []
    for ch in text:
        if ch in '\\"':
            out.append('\\' + ch)
        elif ord(ch) < 0x20:
            out.append('\\x%02x' % ord(ch))
        else:
            out.append(ch)
    return 'u"' + ''.join(out) + '"'


def style(text):
    if text in ('-', ''):
        return '0'
    parts = []
    for p in text.split('|'):
        p = p.strip()
        parts.append(p if re.match(r'^(0x[0-9A-Fa-f]+|\d+)$', p) else 'platform::' + p)
    return ' | '.join(parts)


def guid(text):
    m = re.match(r'^\{([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\}$', text)
    if not m:
        raise SystemExit('bad class id ' + text)
    d4 = m.group(4) + m.group(5)
    tail = ', '.join('0x' + d4[i:i + 2] for i in range(0, 16, 2))
    return '{0x%s, 0x%s, 0x%s, {%s}}' % (m.group(1), m.group(2), m.group(3), tail)


def main(src, out, header, namespace, function):
    dialogs = []
    for raw in open(src, encoding='utf-8'):
        line = raw.rstrip('\n')
        if not line or line.startswith('#'):
            continue
        f = line.split('\t')
        if f[0] == 'dialog':
            dialogs.append({'id': int(f[1]), 'cx': int(f[2]), 'cy': int(f[3]), 'style': style(f[4]),
                            'title': f[5] if len(f) > 5 else '', 'items': []})
        elif f[0] == 'item':
            cls, cid, st, x, y, cx, cy = f[1:8]
            text = f[8] if len(f) > 8 else ''
            dialogs[-1]['items'].append({'class': cls, 'id': -1 if cid == '-' else int(cid), 'style': style(st),
                                         'rect': (int(x), int(y), int(cx), int(cy)), 'text': text})
        else:
            raise SystemExit('unknown line: ' + line)
    lines = ['// Written by tools/gen_dialog_templates.py from ' + src.split('/')[-1] + '; do not edit.', '',
             '#include "' + header + '"', '', '#include "platform/window/dialogs/dialog_controls.h"',
             '#include "platform/window/window_system.h"', '', 'namespace ' + namespace + ' {', '', 'namespace {', '']
    clsids = {}
    for d in dialogs:
        for it in d['items']:
            if it['class'].startswith('{') and it['class'] not in clsids:
                name = 'kHostedClass%d' % len(clsids)
                clsids[it['class']] = name
                lines.append('constexpr platform::CLSID %s%s;' % (name, guid(it['class'])))
    if clsids:
        lines.append('')
    for d in dialogs:
        lines.append('constexpr platform::DialogItemTemplate kItems%d[] = {' % d['id'])
        for it in d['items']:
            x, y, cx, cy = it['rect']
            if it['class'].startswith('{'):
                cls, clsid = '""', '&' + clsids[it['class']]
            else:
                cls, clsid = '"' + it['class'] + '"', 'nullptr'
            lines.append('    {%s, %d, %s, %s, %d, %d, %d, %d, %s},' % (cls, it['id'], it['style'], cstring(it['text']),
                                                                     x, y, cx, cy, clsid))
        lines.append('};')
    lines.append('')
    lines.append('constexpr platform::DialogTemplate kTemplates[] = {')
    for d in dialogs:
        lines.append('    {%d, %s, %d, %d, %s, kItems%d},' % (d['id'], cstring(d['title']), d['cx'], d['cy'], d['style'],
                                                           d['id']))
    lines += ['};', '', '}  // namespace', '',
              'std::span<const platform::DialogTemplate> %s() { return kTemplates; }' % function, '',
              '}  // namespace ' + namespace, '']
    with open(out, 'w', encoding='utf-8') as o:
        o.write('\n'.join(lines))
    print(len(dialogs), 'dialogs,', sum(len(d['items']) for d in dialogs), 'controls')


if __name__ == '__main__':
    main(*sys.argv[1:6])
