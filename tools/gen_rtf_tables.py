#!/usr/bin/python3
"""The RTF import's constant tables: from the data files to constexpr C++.

  gen_rtf_tables.py tools/data/rtf_keywords.txt tools/data/rtf_fields.txt tools/data/rtf_para_records.txt \
      editor-control/converters/rtf_keyword_data.h editor-control/converters/rtf_keyword_data.cpp

The data files say their own grammar in their heads. The generator checks the
counts the reader relies on (824 keywords, 320 property rows, 167 field names,
66 paragraph-record rows) and that each letter group starts with its named
first entry.
"""

import re
import sys

KEYWORDS, PROPERTIES, FIELDS, PARA_ROWS = 824, 320, 167, 66
RECORDS = {"ch": (0, "Ch", "RtfCharField"), "pa": (1, "Pa", "RtfParaField"), "se": (2, "Se", "RtfSectField"),
           "doc": (3, "Doc", "RtfDocField"), "ach": (4, "Ach", "RtfAssocField")}
KINDS = {"char": 1, "quote": 2, "dest": 3, "prop": 4, "special": 5, "ignore": 6, "fldpart": 7, "info": 8, "shape": 9}
ACTION_SPECIAL, ACTION_FLAG, ACTION_INT = 0, 1, 3
WORD = re.compile(r"^([a-z]+)(?:(=-?\d+)|\((N)(?:,(-?\d+))?\))?(?:@([a-z]+))?$")


def camel(name):
    return name[:1].upper() + name[1:]


def split_default(item):
    name, _, value = item.partition(":")
    return name, int(value, 0) if value else 0


def read_keywords(path):
    entries, rows, fields, specials, firsts = [], [], {k: [] for k in RECORDS}, [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            cells = line.split()
            if not cells or cells[0].startswith("#"):
                continue
            where = "%s:%d" % (path, number)
            head, rest = cells[0], cells[1:]
            if head == "first":
                firsts = rest
            elif head == "sym":
                entries.append((rest[2], 0, 0, int(rest[0]), int(rest[1])))
            elif head == "char":
                entries += [(name, 0, 0, 1, int(rest[0])) for name in rest[1:]]
            elif head == "quote":
                entries += [(n, 0, 0, 2, int(v, 16)) for n, v in (item.split(":") for item in rest)]
            elif head == "dest":
                entries += [(n, d, 0, 3, int(rest[0])) for n, d in map(split_default, rest[1:])]
            elif head in ("special", "ignore", "info"):
                entries += [(name, 0, 0, KINDS[head], 0) for name in rest]
            elif head in ("fldpart", "shape"):
                entries += [(n, d, 0, KINDS[head], d) for n, d in map(split_default, rest)]
            elif head == "noword":
                record, field = rest
                if field not in fields[record]:
                    fields[record].append(field)
                rows.append((ACTION_INT, RECORDS[record][0], fields[record].index(field), record))
            elif head == "prop":
                record = rest[0]
                for item in rest[1:]:
                    m = WORD.match(item)
                    if not m:
                        raise ValueError(where + ": cannot read " + item)
                    name, fixed, param, default, field = m.groups()
                    field = field or name
                    if field not in fields[record]:
                        fields[record].append(field)
                    if fixed:
                        action, value, passes = ACTION_INT, int(fixed[1:]), 1
                    elif param:
                        action, value, passes = ACTION_INT, int(default or 0), 0
                    else:
                        action, value, passes = ACTION_FLAG, 0, 0
                    entries.append((name, value, passes, 4, len(rows)))
                    rows.append((action, RECORDS[record][0], fields[record].index(field), record))
            elif head == "action":
                for name, value in map(split_default, rest):
                    entries.append((name, value, 0, 4, len(rows)))
                    rows.append((ACTION_SPECIAL, 0, len(specials), None))
                    specials.append(name)
            else:
                raise ValueError(where + ": unknown line")
    return entries, rows, fields, specials, firsts


def order_keywords(entries, firsts):
    """Symbols first, then a to z; in each group its named first entry leads."""
    groups = [[] for _ in range(27)]
    for entry in entries:
        c = entry[0][0]
        groups[ord(c) - ord("a") + 1 if "a" <= c <= "z" else 0].append(entry)
    ordered = []
    for group, first in zip(groups, firsts):
        lead = [e for e in group if e[0] == first][:1]
        if not lead:
            raise ValueError("no entry %s leads its group" % first)
        rest = list(group)
        rest.remove(lead[0])
        ordered += lead + rest
    return ordered


def read_fields(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.split()
            if cells and not cells[0].startswith("#"):
                names += [(name, int(cells[0])) for name in cells[1:]]
    return names


def read_para_rows(path, rows_of_field):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.split()
            if not cells or cells[0].startswith("#"):
                continue
            code = int(cells[0], 0)
            written = len(cells) > 1 and cells[1] == "written"
            prop = rows_of_field.get(cells[2], PROPERTIES) if written else PROPERTIES
            rows.append((code, 0, 0, prop, 1 if written else 0, 0))
    rows.append((0xFFFF, 0, 0, PROPERTIES, 0, 0))
    return rows


def c_string(name):
    return '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'


def generate(keyword_path, field_path, para_path, header, source):
    entries, rows, fields, specials, firsts = read_keywords(keyword_path)
    entries = order_keywords(entries, firsts)
    names = read_fields(field_path)
    # The paragraph fields a record row names, by the row of the property word that sets them.
    pa_rows = {}
    for n, row in enumerate(rows):
        if row[3] == "pa":
            pa_rows.setdefault(fields["pa"][row[2]], n)
    para = read_para_rows(para_path, pa_rows)
    counts = [(len(entries), KEYWORDS, "keywords"), (len(rows), PROPERTIES, "property rows"),
              (len(names), FIELDS, "field names"), (len(para), PARA_ROWS, "paragraph-record rows")]
    for have, want, what in counts:
        if have != want:
            raise ValueError("%d %s, not %d" % (have, what, want))
    stamp = "// Generated by tools/gen_rtf_tables.py from tools/data/rtf_*.txt; do not edit."
    h = [stamp, "#pragma once", "", "#include <cstddef>", "#include <cstdint>", "",
         "namespace mavo::ovmavo::rtf {", ""]
    for key, (number, prefix, enum) in RECORDS.items():
        h.append("enum %s : int {" % enum)
        h += ["  k%s%s," % (prefix, camel(f)) for f in fields[key]]
        h += ["  k%sFieldCount" % prefix, "};", ""]
    h.append("enum RtfSpecialAction : int {")
    h += ["  kAction%s," % camel(s) for s in specials]
    h += ["  kActionCount", "};", ""]
    h += ["inline constexpr std::size_t kKeywordCount = %d;" % KEYWORDS,
          "inline constexpr std::size_t kPropertyCount = %d;" % PROPERTIES,
          "inline constexpr std::size_t kFieldNameCount = %d;" % FIELDS,
          "inline constexpr std::size_t kParaRecordRowCount = %d;" % PARA_ROWS,
          "inline constexpr std::size_t kLetterGroupCount = 27;", "",
          "struct KeywordEntry {", "  const char* name;", "  std::int32_t defaultValue;",
          "  std::int32_t passDefault;", "  std::int32_t kind;", "  std::int32_t index;", "};", "",
          "struct PropertyRow {", "  std::int32_t action;", "  std::int32_t record;", "  std::int32_t field;",
          "  std::int32_t id;", "};", "",
          "struct FieldName {", "  const char* name;", "  std::int32_t kind;", "};", "",
          "struct ParaRecordRow {", "  std::int32_t code;", "  std::int32_t valueKind;", "  std::int32_t defaultValue;",
          "  std::int32_t property;", "  std::int32_t written;", "  std::int32_t converted;", "};", "",
          "extern const KeywordEntry kKeywords[kKeywordCount];",
          "// The name of each letter group's first entry: the symbols, then a to z.",
          "extern const char* const kLetterFirst[kLetterGroupCount];",
          "extern const PropertyRow kProperties[kPropertyCount];",
          "// An empty name first (it takes part in the prefix test), then the names, then a null name.",
          "extern const FieldName kFieldNames[kFieldNameCount + 2];",
          "extern const ParaRecordRow kParaRecordRows[kParaRecordRowCount];", "",
          "}  // namespace mavo::ovmavo::rtf", ""]
    s = [stamp, "", '#include "editor-control/converters/rtf_keyword_data.h"', "",
         "namespace mavo::ovmavo::rtf {", "", "const KeywordEntry kKeywords[kKeywordCount] = {"]
    s += ["    {%s, %d, %d, %d, %d}," % (c_string(n), d, p, k, i) for n, d, p, k, i in entries]
    s += ["};", "", "const char* const kLetterFirst[kLetterGroupCount] = {"]
    s += ["    %s," % c_string(n) for n in firsts]
    s += ["};", "", "const PropertyRow kProperties[kPropertyCount] = {"]
    s += ["    {%d, %d, %d, %d}," % (a, r, f, n) for n, (a, r, f, _) in enumerate(rows)]
    s += ["};", "", "const FieldName kFieldNames[kFieldNameCount + 2] = {", '    {"", 0},']
    s += ["    {%s, %d}," % (c_string(n), k) for n, k in names]
    s += ["    {nullptr, 0},", "};", "", "const ParaRecordRow kParaRecordRows[kParaRecordRowCount] = {"]
    s += ["    {0x%X, %d, %d, %d, %d, %d}," % row for row in para]
    s += ["};", "", "}  // namespace mavo::ovmavo::rtf", ""]
    for path, lines in ((header, h), (source, s)):
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    try:
        generate(*sys.argv[1:])
    except ValueError as e:
        sys.exit(str(e))
