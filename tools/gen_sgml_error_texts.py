#!/usr/bin/env python3
"""Writes the error window's texts as C++ data from their checked-in list.

    gen_sgml_error_texts.py LIST.tsv OUT.cpp

The list holds, tab-separated, a parser error code and its text per line;
lines starting with '#' are comments. The module's test checks the count."""
import sys


def cstring(text):
    return ''.join('\\' + ch if ch in '\\"' else ch for ch in text)


def main(source, out):
    rows = []
    with open(source, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            code, text = line.split('\t', 1)
            rows.append((int(code), text))
    rows.sort()
    lines = ['// Written by tools/gen_sgml_error_texts.py from sgml_error_texts.tsv; do not edit.', '',
             '#include <array>', '#include <utility>', '', '#include "sgml-ui/common/sgml_ui_dialogs.h"', '',
             'namespace mavo::sgml {', 'namespace {', '',
             'constexpr std::array<std::pair<std::int32_t, std::u16string_view>, %d> kErrorTexts{{' % len(rows)]
    lines += ['    {%d, u"%s"},' % (code, cstring(text)) for code, text in rows]
    lines += ['}};', '', '}  // namespace', '',
              'std::u16string_view SgmlErrorText(std::int32_t code) {',
              '  for (const auto& [n, text] : kErrorTexts) {',
              '    if (n == code) return text;',
              '  }',
              '  return {};',
              '}', '',
              'std::size_t SgmlErrorTextCount() { return kErrorTexts.size(); }', '',
              '}  // namespace mavo::sgml', '']
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    print('%d texts' % len(rows))


if __name__ == '__main__':
    main(*sys.argv[1:3])
