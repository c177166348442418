"""The frame every table generator shares: an `extract` step that reads a
markdown section into a checked-in data file, a `generate` step that writes
C++ from the data file alone, and the writer of the generated file."""

import argparse
import sys


def section_lines(path, section):
    """The lines under the first-level headings ending with section."""
    lines, inside = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# "):
                inside = line.rstrip().endswith(section)
                continue
            if inside:
                lines.append(line.rstrip("\n"))
    if not lines:
        raise ValueError("no section with a heading ending with '%s'" % section)
    return lines


def section_rows(path, section, pattern):
    """The groups of every line of the section that pattern matches."""
    rows = [m.groups() for m in map(pattern.match, section_lines(path, section)) if m]
    if not rows:
        raise ValueError("no rows found under a heading ending with '%s'" % section)
    return rows


def data_rows(source, fields):
    """The tab-separated rows of a data file, comments and blank lines left
    out; a row without exactly that many fields stops the tool."""
    rows = []
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            row = line.split("\t")
            if len(row) != fields:
                sys.exit("%s:%d: %d fields expected" % (source, number, fields))
            rows.append(row)
    return rows


def write_generated(target, lines, summary):
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
    print(summary + " written to " + target)


def run(doc, tables):
    """tables: (suffix, default section, extract(document, data, section),
    generate(data, output)); suffix "" names the steps plain extract/generate."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    steps = {}
    for suffix, section, extract, generate in tables:
        tail = "-" + suffix if suffix else ""
        p = sub.add_parser("extract" + tail)
        p.add_argument("document")
        p.add_argument("data")
        p.add_argument("--section", default=section)
        steps["extract" + tail] = lambda a, f=extract: f(a.document, a.data, a.section)
        p = sub.add_parser("generate" + tail)
        p.add_argument("data")
        p.add_argument("output")
        steps["generate" + tail] = lambda a, f=generate: f(a.data, a.output)
    args = parser.parse_args()
    try:
        steps[args.command](args)
    except ValueError as e:
        sys.exit(str(e))
