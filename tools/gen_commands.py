#!/usr/bin/env python3
"""The editor control's command table: from the design's markdown to a data
file, and from the data file to the control's constexpr table.

  gen_commands.py extract DOCUMENT.md tools/data/commands.tsv
  gen_commands.py generate tools/data/commands.tsv editor-control/shell/commands/command_table_data.cpp

extract reads the section whose heading ends with "Command handlers and macro
recording" (or --section). Rows written in the section's own notation (caret
moves, edit calls, keys handed to the host, the empty handler) are read from
its tables and sentences; the rows whose behaviour branches on context are
named in READING below, one line per group of identifiers. Every identifier
the section mentions must end with exactly one row. generate writes the C++
from the data file alone.

Data file columns: id, handler (or =ID: shares the handler of row ID), args
(comma list), checks (+ list), record (; list of statements n(a, b)).
"""

import re
import sys
import table_tool

ID = re.compile(r"\b(2042|30724|3[23]\d{3})\b")
STATEMENT = re.compile(r"(0x[0-9A-Fa-f]+|\d+)\(([^()]*)\)")
MOVES = re.compile(r"^(key )?move (\d+/\d+(?:, \d+/\d+)*)(?: \([^)]*\))?$")
EDIT_CALL = re.compile(r"^`CEditPublic::(\w+)`((?: ?\(\d+\),?)*)")

CHECKS = ["NoJump", "HoldClear", "RecordOutside13", "NoFrameIdleOrBusy", "NoFrameBusy", "NoFrameBusyOrKey",
          "FrameNotReady", "FrameIdleFree", "NoKeisenEdit", "DocBit0", "DocBit1", "DocBit29", "NotRecording",
          "FigureFree", "SubModeAllowed"]

GUARDS = {
    "": [],
    "flags 14 and 36 clear": ["NoJump"],
    "flags 14 and 36 clear; hold clear": ["NoJump", "HoldClear"],
    "hold clear": ["HoldClear"],
    "record only outside edit mode 13": ["RecordOutside13"],
    "no frame unit idle or busy": ["NoFrameIdleOrBusy"],
    "no frame unit busy": ["NoFrameBusy"],
    "frame unit not ready": ["FrameNotReady"],
    "no ruled-line edit active": ["NoKeisenEdit"],
    "no ruled-line edit active; document bit 1 clear": ["NoKeisenEdit", "DocBit1"],
}

# How the branching rows read: ids | handler | args | checks | record. A list
# of ids takes one args / record entry each (';'), or one for all; an entry
# may hold several statements.
READING = """
32769 | Arrow | 1,3,1352,1354,33046,33047 | - | -
32770 | Arrow | 2,1,1353,1352,32978,32979 | - | -
32774 | Arrow | 3,0,1354,1355,32979,32978 | - | -
32777 | Arrow | 0,2,1355,1353,33047,33046 | - | -
33050,33051,33099,33048 | RepeatArrow | 32769;32770;32774;32777 | - | -
32793 | KeyMoveByWriting | 0,2,2,1355,1353 | - | -
32794 | KeyMoveByWriting | 1,3,2,1352,1354 | - | -
32795 | KeyMoveByWriting | 2,1,2,1353,1352 | - | -
32796 | KeyMoveByWriting | 3,0,2,1354,1355 | - | -
32786 | MoveWithWaitGuidance | 5,0 | NoJump | 1327(1)
33134,33133,33135 | AsCommand | 33110;33108;33111 | NoFrameIdleOrBusy | -
33170,33171 | WritingCommandOrKey | 1,32982,0x26,2;1,32983,0x28,2 | - | -
33172,33173 | WritingCommandOrKey | 0,32982,0x26,2;0,32983,0x28,2 | - | -
33174,33176 | VerticalCommand | 32991 | - | -
33175,33177 | VerticalCommand | 32992 | - | -
33178,33179 | PageStep | 19,1388;20,1391 | - | -
32768 | Backspace | 1 | - | 1192(1)
32953 | ClearField | - | - | 1193()
33136 | ToggleTabJump | - | - | -
32893 | TypedPageBreak | - | - | -
32773 | TypedLineEnd | - | - | -
33196 | LineEndOrPageBreak | - | - | -
32984 | OpenAtCaret | - | - | -
32993 | OpenAtCaretShifted | - | - | -
32967 | TypeTab | - | - | -
33071 | MoveToPreviousCell | - | - | -
32976 | MoveToNextCellOrLine | 0 | - | -
33151,33152 | MoveToFieldOrLine | 0;1 | - | -
32798 | RunRangeListOperation | 0 | - | 1218()
32797 | RunRangeListOperation | 1 | DocBit29+DocBit0 | 1223()
33069 | CopyFrameSelection | - | NoFrameBusyOrKey | 1218()
33068 | CutFrameSelection | - | DocBit0+NoFrameBusyOrKey | 1223()
32904 | DeleteFrameSelection | 2 | DocBit0+NoFrameBusyOrKey | 1194()
32941 | Undo | - | NotRecording+NoFrameBusyOrKey | -
32966 | Redo | - | NotRecording+NoFrameBusyOrKey | -
32928 | RaiseOutlineLevel | - | - | 1037()
32952 | LowerOutlineLevel | - | - | 1031()
33153,33154 | OutlineDisplayLevel | -1;1 | - | -
33155,33156 | FilteredParagraph | -1;1 | - | 1034(1);1034(0)
32994 | RangeMode | - | DocBit29 | -
32999 | RemoveRangeMark | - | DocBit29 | -
33027 | EndAndCancelRanges | - | DocBit29 | -
33043 | EndRangeList | - | - | -
32915,32917 | RangeIndexStatus | 2,1;3,0 | - | -
33067,33090 | ReleaseMouseDrag | 4;0 | - | -
33075,33164 | RangeStatus | 2,5;2,20 | - | -
32972,33160 | NextPaneOrEndRange | 0;1 | - | -
32997 | PreviousPane | - | NoFrameBusy | 1329(2)
33066 | RangeAction | 1,1 | DocBit1 | 1637(1)
32892 | CancelDrags | - | - | -
32916,33049,33092,33130,33165 | PointStatus | 1;0;2;3;20 | - | -
33040 | CancelTracker | - | - | -
33019 | StartRectSelection | - | - | -
33020 | EndRectSelection | - | - | -
33166 | RectStatus | 20 | - | -
32900,32895,32897,32899 | StepFrameUnit | 0,4,1355;1,4,1352;2,4,1353;3,4,1354 | DocBit0 | -
33081,33082,33084,33083 | StepFrameUnitOrJumpPane | 0,8,1355,33056;1,8,1352,33055;2,8,1353,33058;3,8,1354,33057 | - | -
32902,32903 | MarkFrameUnitPoint | 0;1 | DocBit0 | -
33085,33086 | JumpFrameUnit | 0;4 | DocBit0 | -
32905,33127 | FrameEscape | 0,0;1,1 | - | -
33122 | AdvanceFrameUnit | - | - | -
32824,33091 | StartFrameUnit | 0;8 | - | -
32875 | CancelFrameOperation | - | - | 0x80000002() 22()
33137 | FinishOrCancelFrameUnit | - | - | -
32877 | FinishFrameUnit | - | - | -
33016,33021 | EndRectUnit | 1;0 | - | -
33079,33080 | StepFrameSelection | 1;-1 | - | -
33105,33106 | StepFigureHost | 1;-1 | - | -
32836,32869 | KeisenRectangleStep | 0;1 | - | -
32838,33103 | FinishKeisenEdit | 0,0;1,0 | - | -
32837 | KeisenEndStep | - | - | -
32968,32969 | ScrollScreen | -1,0;1,0 | FigureFree | 1373(1);1372(1)
32974,32975 | ScrollScreen | -1,2;1,2 | FigureFree | 1373(1);1372(1)
32978,32979,33046,33047 | ScrollLine | 2;3;1;0 | FigureFree | 1371(1);1374(1);1376(1);1375(1)
33138 | AsCommandOutsideArea4 | 33046 | - | -
33140,33141 | AsCommand | 33047;33046 | NoFrameIdleOrBusy | -
33059,33060,33061,33062 | ScrollOtherPane | 0x115,1;0x115,0;0x114,1;0x114,0 | NoKeisenEdit | 1380(1);1377(1);1379(1);1378(1)
33055,33056,33057,33058 | JumpPane | 1;0;3;2 | NoKeisenEdit+NoFrameBusy | 1345(1);1348(1);1347(1);1346(1)
32957 | ToggleDisplayOption | - | - | -
33102 | ShortcutMenu | - | - | -
33074 | Area4Command | - | - | -
32775,33070 | HeldConversion | 0;1 | - | -
2042 | TileManagerCommand | - | - | -
33022,33030,33023,33031,33024,33028,33025,33029,33094,33095 | MoveTracker | 0,2;0,3;1,2;1,3;2,2;2,3;3,2;3,3;3,0;2,0 | - | -
33032,33033 | TrackerToPaneCentre | 1;-1 | - | -
33035,33036 | SwitchTrackedBar | 0;1 | - | -
33129 | ApplyTracker | - | - | -
33039 | EndTracker | - | - | -
32811,32912,32913,32914 | RuledLineOperation | 0;4;8;16 | - | -
33180,33181 | ToggleSubMode | 3;4 | SubModeAllowed | -
33182,33185,33188,33191 | SubModeArrow | 1,32769;1,32770;1,32774;1,32777 | SubModeAllowed | -
33183,33184,33187,33190 | SubModeArrow | 2,32769;2,32770;2,32774;2,32777 | SubModeAllowed | -
33193,33186,33189,33192 | SubModeStep | 32769,1;32770,2;32774,3;32777,0 | SubModeAllowed | -
33194 | EndRuledLineStep | - | SubModeAllowed | -
33195 | RuledLineDrawingStart | - | SubModeAllowed | -
33144,33145,33146,33147,33148,33149,33150 | HostKey | 0xDC,2;0xE2,2;0x4E,2;0x4F,2;0x53,2;0x32,2;0x50,2 | FrameIdleFree | -
"""


def number(text):
    return int(text, 16) if text.lower().startswith("0x") else int(text)


def statements(text):
    """'rec 1356(2), 1367(1)' -> ['1356(2)', '1367(1)']; 'none' or '' -> []."""
    out = []
    for fn, args in STATEMENT.findall(text):
        values = [str(number(a.strip())) for a in args.split(",") if a.strip()]
        out.append("%d(%s)" % (number(fn), ", ".join(values)))
    return out


def per_id(values, ids, what):
    if len(values) == 1:
        return values * len(ids)
    if len(values) != len(ids):
        raise ValueError("%s: %d values for %d identifiers" % (what, len(values), len(ids)))
    return values


class Rows:
    def __init__(self):
        self.rows = {}

    def add(self, ident, handler, args, checks, record):
        if ident in self.rows:
            raise ValueError("identifier %d read twice" % ident)
        for c in checks:
            if c not in CHECKS:
                raise ValueError("unknown check %s" % c)
        self.rows[ident] = (handler, args, checks, record)


def read_reading(rows):
    for line in READING.strip().splitlines():
        ids_text, handler, args, checks, record = [f.strip() for f in line.split("|")]
        ids = [int(i) for i in ids_text.split(",")]
        arg_list = per_id(args.split(";"), ids, line) if args != "-" else ["-"] * len(ids)
        rec_list = per_id(record.split(";"), ids, line) if record != "-" else ["-"] * len(ids)
        check_list = checks.split("+") if checks != "-" else []
        for i, ident in enumerate(ids):
            a = ",".join(str(number(v)) for v in arg_list[i].split(",")) if arg_list[i] != "-" else "-"
            rows.add(ident, handler, a, check_list, statements(rec_list[i]) if rec_list[i] != "-" else [])


def read_table_row(rows, cells, previous_guard):
    """A row of a table with columns id | operation | guard | recorded."""
    ids = [int(i) for i in ID.findall(cells[0])]
    if not ids or all(i in rows.rows for i in ids):
        return previous_guard
    if len(cells) != 4:
        raise ValueError("row not read: " + " | ".join(cells))
    operation, guard, recorded = cells[1], cells[2], cells[3]
    if guard == "as above":
        checks = previous_guard
    elif guard.startswith("as "):
        checks = rows.rows[int(ID.search(guard).group(1))][2]
    elif guard in GUARDS:
        checks = GUARDS[guard]
    else:
        raise ValueError("unknown guard: " + guard)
    records = per_id(statements(recorded), ids, recorded) if statements(recorded) else [[]] * len(ids)
    m = MOVES.match(operation)
    if m:
        handler = "KeyMove" if m.group(1) else "Move"
        pairs = per_id(m.group(2).split(", "), ids, operation)
        for ident, pair, rec in zip(ids, pairs, records):
            rows.add(ident, handler, pair.replace("/", ","), checks, [rec] if isinstance(rec, str) else rec)
        return checks
    m = EDIT_CALL.match(operation)
    if m:
        args = re.findall(r"\((\d+)\)", m.group(2)) or ["-"]
        for ident, a, rec in zip(ids, per_id(args, ids, operation), records):
            rows.add(ident, m.group(1), a, checks, [rec] if isinstance(rec, str) else rec)
        return checks
    raise ValueError("operation not read: " + operation)


KEY_ITEM = re.compile(r"^(\d{5})(?: and (\d{5}))? (?:the key )?(\w+)(?: \((0x[0-9A-F]+)\))?/(\d)(?: \(([^)]*)\))?$")


def read_host_keys(rows, text):
    codes = {}
    for item in text.rstrip(".").split("; "):
        item = re.sub(r"^.*?\): ", "", item)
        m = KEY_ITEM.match(item)
        if not m:
            ids = [int(i) for i in ID.findall(item)]
            if ids and all(i in rows.rows for i in ids):
                continue
            raise ValueError("key not read: " + item)
        first, second, name, code, shift, guard = m.groups()
        if code:
            codes[name] = number(code)
        key = number(name) if name.startswith("0x") else codes.get(name)
        if key is None:
            raise ValueError("key without code: " + item)
        checks = GUARDS[guard or ""]
        rows.add(int(first), "HostKey", "%d,%s" % (key, shift), checks, [])
        if second:
            rows.add(int(second), "=" + first, "-", [], [])


def extract(source, target, section):
    lines = table_tool.section_lines(source, section)
    text = "\n".join(lines)
    rows = Rows()
    read_reading(rows)
    guard = []
    for line in lines:
        if line.startswith("|") and not re.match(r"^\|\s*-", line) and not line.startswith("| id"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            guard = read_table_row(rows, cells, guard)
        elif line.startswith("Keys handed to the host"):
            read_host_keys(rows, line.split(": ", 1)[1])
        elif line.startswith("Do nothing: "):
            ids = [int(i) for i in ID.findall(line)]
            rows.add(ids[0], "Nothing", "-", [], [])
            for ident in ids[1:]:
                rows.add(ident, "=%d" % ids[0], "-", [], [])
    mentioned = {int(i) for i in ID.findall(text)}
    missing = sorted(mentioned - rows.rows.keys())
    extra = sorted(rows.rows.keys() - mentioned)
    if missing or extra:
        sys.exit("identifiers without a row: %s; rows without an identifier: %s" % (missing, extra))
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Command table of the editor control: id, handler (=ID shares that row's handler),\n")
        out.write("# args, checks, macro statements recorded on success.\n")
        for ident in sorted(rows.rows):
            handler, args, checks, record = rows.rows[ident]
            out.write("%d\t%s\t%s\t%s\t%s\n" % (ident, handler, args, "+".join(checks) or "-",
                                                 ";".join(record) or "-"))
    print("%d commands written to %s" % (len(rows.rows), target))


def read_data(path):
    return table_tool.data_rows(path, 5)


def cpp_statement(text):
    m = re.fullmatch(r"(\d+)\(([^()]*)\)", text)
    if not m:
        raise ValueError("statement: " + text)
    fn = int(m.group(1))
    args = [int(a) for a in m.group(2).split(",") if a.strip()]
    if len(args) > 5:
        raise ValueError("too many arguments: " + text)
    fn_text = "static_cast<std::int32_t>(0x%X)" % fn if fn > 0x7FFFFFFF else str(fn)
    return "{%s, %d, {%s}}" % (fn_text, len(args), ", ".join(str(a) for a in args))


def generate(source, target):
    rows = read_data(source)
    by_id = {int(r[0]): r for r in rows}
    handlers = set()
    body = []
    for ident, handler, args, checks, record in rows:
        if not 0 < int(ident) <= 0xFFFF:
            raise ValueError("identifier out of range: " + ident)
        shares = 0
        if handler.startswith("="):
            # A row bound to another's handler does exactly what that row does.
            shares = int(handler[1:])
            _, handler, args, checks, record = by_id[shares]
            if handler.startswith("="):
                raise ValueError("row %s shares a row that shares" % ident)
        handlers.add(handler)
        arg_values = [int(a) for a in args.split(",")] if args != "-" else []
        if len(arg_values) > 6:
            raise ValueError("row %s: too many args" % ident)
        check_text = " | ".join("kCheck" + c for c in checks.split("+")) if checks != "-" else "0"
        recs = record.split(";") if record != "-" else []
        if len(recs) > 2:
            raise ValueError("row %s: too many statements" % ident)
        rec_text = ", ".join(cpp_statement(r) for r in recs)
        body.append("    {%s, &Cmd%s, {%s}, %s, %d, {{%s}}, %d}," % (
            ident, handler, ", ".join(str(a) for a in arg_values), check_text, len(recs), rec_text, shares))
    lines = [
        "// Generated by tools/gen_commands.py from tools/data/commands.tsv; do not edit.",
        "",
        '#include "editor-control/shell/commands/command_table.h"',
        "",
        '#include "editor-control/shell/commands/command_handlers.h"',
        "",
        "namespace mavo::ovmavo {",
        "namespace {",
        "",
        "// clang-format off",
        "constexpr CommandRow kRows[] = {",
    ] + body + [
        "};",
        "// clang-format on",
        "",
        "}  // namespace",
        "",
        "std::span<const CommandRow> CommandRows() { return kRows; }",
        "",
        "}  // namespace mavo::ovmavo",
        "",
    ]
    table_tool.write_generated(target, lines, "%d commands, %d handler functions" % (len(rows), len(handlers)))


def main():
    table_tool.run(__doc__, [("", "Command handlers and macro recording", extract, generate)])


if __name__ == "__main__":
    main()
