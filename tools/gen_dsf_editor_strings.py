#!/usr/bin/env python3
"""Writes the DSF editor's strings as C++ data from their checked-in list.

    gen_dsf_editor_strings.py LIST.tsv OUT.cpp

The list holds, tab-separated, a string id and its text per line ("\\n" in a
text stands for a line break); lines starting with '#' are comments. Ids
must rise. The module's test checks the count."""
import sys


def cstring(text):
    out = []
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == '\\' and text[i + 1:i + 2] == 'n':
            out.append('\\n')
            i += 2
            continue
        out.append('\\' + ch if ch in '\\"' else ch)
        i += 1
    return ''.join(out)


def main(source, out):
    rows = []
    with open(source, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            ident, text = line.split('\t', 1)
            if rows and int(ident) <= rows[-1][0]:
                raise ValueError('%s:%d: ids must rise' % (source, number))
            rows.append((int(ident), text))
    lines = ['// Written by tools/gen_dsf_editor_strings.py from dsf_editor_strings.tsv; do not edit.', '',
             '#include <array>', '#include <utility>', '', '#include "sgml-ui/dsf/dsf_strings.h"', '',
             'namespace mavo::sgml {', 'namespace {', '',
             'constexpr std::array<std::pair<std::int32_t, std::u16string_view>, %d> kDsfStrings{{' % len(rows)]
    lines += ['    {%d, u"%s"},' % (ident, cstring(text)) for ident, text in rows]
    lines += ['}};', '', '}  // namespace', '',
              'std::u16string_view DsfEditorString(std::int32_t id) {',
              '  for (const auto& [n, text] : kDsfStrings) {',
              '    if (n == id) return text;',
              '  }',
              '  return {};',
              '}', '',
              'std::size_t DsfEditorStringCount() { return kDsfStrings.size(); }', '',
              '}  // namespace mavo::sgml', '']
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    print('%d strings' % len(rows))


if __name__ == '__main__':
    main(*sys.argv[1:3])
