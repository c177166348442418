#!/usr/bin/env python3
"""The dialog-data table's defaults: from the design's markdown to a data
file, and from the data file to the constexpr rows the table is built from.

  gen_dialog_data.py extract DOCUMENT.md tools/data/dialog_data_defaults.tsv
  gen_dialog_data.py generate tools/data/dialog_data_defaults.tsv macro-library/appshell/dialog_data_defaults_data.h

A row is one dialog in the order the table is built: its name, element 1
(true or false) and element 2: "-" for none, else its values separated by
"; ", each "L:<long>", "T:<text>" (T: alone is the text of length 0), "B:true",
"B:false" or "E" (the empty value), an indexed one from 1 in order, a keyed
one written "<key>=<value>".
"""

import re
import sys
import table_tool

EXPECTED = 259
EXPECTED_ROWS = 40
NAMES_START = "All 259 dialog names"
ROW = re.compile(r'^\|\s*"([^"]+)"\s*\|\s*(true|false)\s*\|\s*(.*?)\s*\|$')
QUOTED = re.compile(r'"([^"]*)"')
INDEXED = re.compile(r"^(\d+): (.*)$")
KEYED = re.compile(r'^"([^"]+)": (.*)$')


def value_code(text):
    text = text.strip()
    if text == "empty text":
        return "T:"
    if text == "empty value":
        return "E"
    if text in ("true", "false"):
        return "B:" + text
    if re.fullmatch(r"-?\d+", text):
        return "L:" + text
    m = re.fullmatch(r'"([^"]*)"', text)
    if m:
        return "T:" + m.group(1)
    raise ValueError("value '%s' not understood" % text)


def element2(text):
    if text == "none":
        return "-"
    if text.startswith("a keyed array:"):
        parts = []
        for item in text.split(":", 1)[1].split(";"):
            m = KEYED.match(item.strip())
            if not m:
                raise ValueError("keyed value '%s' not understood" % item)
            parts.append("%s=%s" % (m.group(1), value_code(m.group(2))))
        return "; ".join(parts)
    parts = []
    for expected, item in enumerate(text.split(";"), 1):
        m = INDEXED.match(item.strip())
        if not m or int(m.group(1)) != expected:
            raise ValueError("element '%s' out of order" % item)
        parts.append(value_code(m.group(2)))
    return "; ".join(parts)


def extract(source, target, section):
    lines = table_tool.section_lines(source, section)
    special, names = {}, []
    for line in lines:
        m = ROW.match(line)
        if m:
            special[m.group(1)] = (m.group(2), element2(m.group(3)))
            continue
        if line.startswith(NAMES_START):
            names = QUOTED.findall(line.split(":", 1)[1])
    if len(names) != EXPECTED or len(set(names)) != EXPECTED:
        raise ValueError("%d names found, %d expected" % (len(names), EXPECTED))
    if len(special) != EXPECTED_ROWS:
        raise ValueError("%d rows found, %d expected" % (len(special), EXPECTED_ROWS))
    for name in special:
        if name not in names:
            raise ValueError("row %s is not among the names" % name)
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write("# The dialog-data table's defaults in the order the table is built: dialog\n")
        out.write("# name, element 1, element 2 (- for none; values L:long, T:text, B:truth,\n")
        out.write("# E empty, separated by '; ', keyed ones as key=value).\n")
        for name in names:
            first, second = special.get(name, ("true", "-"))
            out.write("%s\t%s\t%s\n" % (name, first, second))
    print("%d dialogs written to %s" % (len(names), target))


def cxx_text(text):
    return 'u"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cxx_value(code):
    if code == "E":
        return "DialogDataKind::kEmpty, 0, u\"\""
    kind, _, rest = code.partition(":")
    if kind == "L":
        return "DialogDataKind::kLong, %d, u\"\"" % int(rest)
    if kind == "T":
        return "DialogDataKind::kText, 0, %s" % cxx_text(rest)
    if kind == "B" and rest in ("true", "false"):
        return "DialogDataKind::kBool, %d, u\"\"" % (1 if rest == "true" else 0)
    sys.exit("value code '%s' not understood" % code)


def generate(source, target):
    rows = table_tool.data_rows(source, 3)
    if len(rows) != EXPECTED:
        sys.exit("%s: %d dialogs, %d expected" % (source, len(rows), EXPECTED))
    if len({r[0] for r in rows}) != EXPECTED:
        sys.exit("%s: a dialog name is given twice" % source)
    values, dialogs = [], []
    for name, first, second in rows:
        if first not in ("true", "false"):
            sys.exit("%s: element 1 of %s is neither true nor false" % (source, name))
        start = len(values)
        if second != "-":
            for item in second.split("; "):
                key, sep, code = item.partition("=")
                if not sep:
                    key, code = "", item
                values.append((key, code))
        dialogs.append((name, first == "true", second != "-", start, len(values) - start))
    with_second = sum(1 for d in dialogs if d[2])
    plain = sum(1 for d in dialogs if d[1] and not d[2])
    lines = [
        "// Generated by tools/gen_dialog_data.py from tools/data/dialog_data_defaults.tsv; do not edit.",
        "#pragma once",
        "",
        '#include "macro-library/appshell/dialog_data_defaults.h"',
        "",
        "namespace mavo::mavolib {",
        "",
        "inline constexpr std::size_t kDialogDataValueCount = %d;" % len(values),
        "",
        "// {key (empty for the next index from 1), kind, number, text}, the dialogs' element 2 in order.",
        "inline constexpr DialogDataValue kDialogDataValues[kDialogDataValueCount] = {",
    ]
    for key, code in values:
        kind_value = cxx_value(code)
        lines.append("    {%s, %s}," % (cxx_text(key), kind_value))
    lines += [
        "};",
        "",
        "// {name, element 1, has element 2, first value, value count}, in the order the table is built.",
        "inline constexpr DialogDataRow kDialogDataRows[kDialogDataRowCount] = {",
    ]
    for name, first, has, start, count in dialogs:
        lines.append("    {%s, %s, %s, %d, %d}," % (cxx_text(name), "true" if first else "false",
                                                 "true" if has else "false", start, count))
    lines += ["};", "", "}  // namespace mavo::mavolib", ""]
    table_tool.write_generated(target, lines, "%d dialogs (%d with element 2, %d plain), %d values"
                               % (len(dialogs), with_second, plain, len(values)))


def main():
    table_tool.run(__doc__, [("", "Application variable table", extract, generate)])


if __name__ == "__main__":
    main()
