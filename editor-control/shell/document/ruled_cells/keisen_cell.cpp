/*
 * Reads and changes the pattern, colours, italic, bold and alignment of ruled-line cells for
 * macros. A cell object concerns the cell at the caret or, when it was given a range source, the
 * cells of that range. Get and Apply share one path: CellWalk gathers stretches of lines grouped
 * by part, and CellsOf turns each stretch into cells by reading the layout. Alignment is kept in
 * the cell's tag, the other attributes in the record of its first text unit. Reading folds the
 * cells into one summary, while writing changes them, lays out the part again and updates the
 * caret.
 */
#include "editor-control/shell/document/ruled_cells/keisen_cell.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/cell_text_trims.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo::cell_objects {

// Declared ahead because the constructor needs it, while its definition has to follow the member
// table at the end.
const platform::UvraClassInfo& KeisenCellClassInfo();

namespace {

using A = CKeisenCell::Attribute;

// Italic and bold are two-bit switches, italic in bits 28 and 29 and bold in bits 26 and 27. The
// field holds 0 for unset, 1 for on and 3 for off, so "off" and "not set" stay different.
constexpr std::uint32_t kItalicBits = 0x30000000u;
constexpr std::uint32_t kBoldBits = 0x0C000000u;
constexpr std::uint32_t kSwitchOn = 1;
constexpr std::uint32_t kSwitchOff = 3;
// These values mean that a cell has no setting of its own, so a value equal to one of them cannot
// be told from a reset.
constexpr std::uint16_t kUnsetAlignment = 255;
constexpr std::int32_t kUnsetColor = -1;
constexpr std::uint8_t kUnsetPattern = 255;
// Modes a macro passes as the first argument: 1 gets or puts the value, 2 asks on a get whether
// the cells differ and on a put resets the attribute.
constexpr std::int32_t kModeValue = 1;
constexpr std::int32_t kModeDiffers = 2;

// Everything but italic is taken for bold here and in SwitchMask, so callers have to deal with the
// other attributes first.
int SwitchShift(int attribute) { return attribute == A::kItalic ? 28 : 26; }
std::uint32_t SwitchMask(int attribute) { return attribute == A::kItalic ? kItalicBits : kBoldBits; }

// One attribute of one cell: set or not, and its value.
struct Reading {
  bool set = false;
  std::int32_t value = 0;
};

// What a line or a range holds of one attribute.
struct Summary {
  // kNone means that the cells seen have no setting, kUniform that they share one value, kMixed
  // that they differ. Whether there was a cell at all is told by any, not by the state.
  enum State { kNone, kUniform, kMixed } state = kNone;
  std::int32_t value = 0;
  bool any = false;  // a cell was seen
  friend bool operator==(const Summary&, const Summary&) = default;
};

// A cell that begins on its line: its tag and its first text unit.
struct CellPlace {
  std::int32_t line = 0;
  std::int32_t number = 0;
  std::int32_t tag = 0;
  std::int32_t text = 0;
};

// The stretch of a line a walk takes: cells that reach the first column
// and whose text begins before the limit.
struct LineStretch {
  std::int32_t line = 0;
  std::int32_t firstColumn = 0;
  std::int32_t limit = INT_MAX;
};

// The ruled cells that begin on the line and lie in the stretch, left to right.
std::vector<CellPlace> CellsOf(CEditText& text, const LineStretch& s) {
  std::vector<CellPlace> out;
  CTextFlow* flow = text.GetFlow();
  // SetLine also moves the text to the line, which IsKeisenLine then asks about, so the order of
  // these checks matters.
  if (!flow || text.SetLine(s.line) != s.line || !text.IsKeisenLine() || flow->GetLineKeisenCellCount(s.line) < 1) {
    return out;
  }
  const CLayoutLine* laid = flow->GetLine(s.line);
  if (!laid) return out;
  for (const LineKeisenCell& c : laid->keisenCells) {
    // Keeps a cell to the line it begins on, so that a cell listed on other lines too is not taken
    // twice. An entry with both columns 0 has no width and is passed over.
    if (c.rowId != s.line || (c.firstColumn == 0 && c.lastColumn == 0)) continue;
    // lastColumn is exclusive: a cell over columns 4 to 7 has lastColumn 8, so it is in when the
    // stretch starts at 7 and out when it starts at 8. Text that starts exactly at the limit is
    // out too.
    if (c.lastColumn <= s.firstColumn || c.textStart >= s.limit) continue;
    // The tag stands headerLength units before the text: text at 120 with a header of 10 units
    // puts the tag at 110.
    out.push_back({s.line, c.cellNumber, c.textStart - c.headerLength, c.textStart});
  }
  return out;
}

CTextStore* StoreOf(CEditText& text) { return text.GetAccess() ? text.GetAccess()->GetStore() : nullptr; }

Reading ReadCell(CEditText& text, const CellPlace& cell, int attribute) {
  CTextStore* store = StoreOf(text);
  if (!store) return {};
  if (attribute == A::kAlignment) {
    const std::uint16_t v = CKeisenTags(store).GetValue3(cell.tag);
    return v == kUnsetAlignment ? Reading{} : Reading{true, v};
  }
  CharAttr a;
  // The first text unit stands for the whole cell. A unit that cannot be read counts as not set.
  if (store->ReadCharAttrs(cell.text, 1, &a) != 1) return {};
  switch (attribute) {
    case A::kPattern:
      return a.pattern == kUnsetPattern ? Reading{} : Reading{true, a.pattern};
    case A::kDecoColor:
      return static_cast<std::int32_t>(a.decoColor) == kUnsetColor ? Reading{}
                                                                   : Reading{true, static_cast<std::int32_t>(a.decoColor)};
    case A::kCharColor:
      return static_cast<std::int32_t>(a.charColor) == kUnsetColor ? Reading{}
                                                                   : Reading{true, static_cast<std::int32_t>(a.charColor)};
    default: {
      // For italic, flags of 0x30000000 give 3, which is set with value 0, and 0x10000000 gives 1,
      // which is set with value 1.
      const std::uint32_t bits = (a.flags & SwitchMask(attribute)) >> SwitchShift(attribute);
      return bits == 0 ? Reading{} : Reading{true, bits == kSwitchOn ? 1 : 0};
    }
  }
}

void Fold(Summary& s, const Reading& r) {
  const Summary::State state = r.set ? Summary::kUniform : Summary::kNone;
  // The first cell fixes the state and value, and a later one that departs from it makes the
  // summary mixed. Patterns 3, 3 and unset give kMixed. It stays mixed, since a single reading is
  // either kUniform or kNone and so never matches that state again.
  if (!s.any) {
    s = {state, r.value, true};
  } else if (s.state != state || (r.set && s.value != r.value)) {
    s.state = Summary::kMixed;
  }
}

// The fields of a record changed or reset as asked; bit 31 marks a set switch.
void ChangeRecord(CharAttr& a, const bool given[], const std::int32_t values[], bool reset) {
  // The record keeps eight bits of the pattern, so 258 is stored as 2.
  if (given[A::kPattern]) a.pattern = reset ? kUnsetPattern : static_cast<std::uint8_t>(values[A::kPattern]);
  if (given[A::kDecoColor]) a.decoColor = static_cast<std::uint32_t>(reset ? kUnsetColor : values[A::kDecoColor]);
  if (given[A::kCharColor]) a.charColor = static_cast<std::uint32_t>(reset ? kUnsetColor : values[A::kCharColor]);
  for (int k : {A::kItalic, A::kBold}) {
    if (!given[k]) continue;
    // Both bits are cleared first: "on" is 1 and "off" is 3, so setting "on" over an old "off"
    // would leave it off. For a reset the cleared bits are already the result.
    a.flags &= ~SwitchMask(k);
    if (reset) continue;
    a.flags |= (values[k] != 0 ? kSwitchOn : kSwitchOff) << SwitchShift(k);
    a.flags |= kCharAttrMayDiffer;
  }
}

// The stretches of the lines from the piece's start to its end.
void AddStretches(const CEditLocation& start, const CEditLocation& end, std::vector<LineStretch>& out) {
  for (std::int32_t line = start.line; line <= end.line; ++line) {
    LineStretch s{line, line == start.line ? start.column : 0, INT_MAX};
    if (line == end.line && end.position >= 0) s.limit = end.position;
    out.push_back(s);
  }
}

// The caret's line, with the cell that holds the caret's column.
bool CaretStretch(CEditPublic& engine, CEditText& text, LineStretch& out) {
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return false;
  const CEditLocation& at = caret->GetLocation();
  // This also moves the text to the caret's part, which Gather relies on when it asks for the part
  // number afterwards.
  if (text.SelectPart(at.PartNumber()) != 1 || text.SetLine(at.line) != at.line) return false;
  const CLayoutLine* laid = text.GetFlow() ? text.GetFlow()->GetLine(at.line) : nullptr;
  if (!laid) return false;
  for (const LineKeisenCell& c : laid->keisenCells) {
    if (c.rowId != at.line || at.column < c.firstColumn || at.column >= c.lastColumn) continue;
    // The limits narrow the stretch to this one cell: cells to its left end at or before its first
    // column, and a cell whose text starts later fails the limit of textStart + 1.
    out = {at.line, c.firstColumn, c.textStart + 1};
    return true;
  }
  return false;
}

}  // namespace

// kind_ is worked out from range_, because the parameter has been moved from by then. This needs
// range_ to be declared before kind_ in the class.
CKeisenCell::CKeisenCell(const CVantorControl& control, automation::CAutomationTarget* parent, RangeOf range)
    : CDocumentChild(&KeisenCellClassInfo(), control), parent_(parent), range_(std::move(range)), kind_(range_ ? kRange : kCaret) {}

void CKeisenCell::MemberGetParent(Args&, Value& result) {
  if (parent_) panes::SetObjectResult(result, *parent_);
}

namespace {

// The walk over the cells a cell object concerns; visit answers whether it changed the cell.
class CellWalk {
 public:
  CellWalk(CEditPublic& engine, CRangeUnit* range) : engine_(engine), range_(range), text_(&engine) {}

  // The stretches, grouped by part; false when nothing can be reached.
  bool Gather() {
    // A null range means the caret's cell, so callers have to turn away a range that could not be
    // found before they get here.
    if (!range_) {
      LineStretch s;
      if (!CaretStretch(engine_, text_, s)) return false;
      parts_.push_back({text_.GetPartNumber(), {s}});
      return true;
    }
    CEditLocation start;
    CEditLocation end;
    for (std::int32_t piece = -1;
         (piece = range_->GetNextPiece(piece, start, end, CRangeUnit::kPieceRoundStartUp)) >= 0;) {
      // Neighbouring pieces of one part share a group. Pieces in parts 1, 1, 2, 1 give three
      // groups, and the last is selected anew.
      if (parts_.empty() || parts_.back().part != start.PartNumber()) parts_.push_back({start.PartNumber(), {}});
      AddStretches(start, end, parts_.back().stretches);
    }
    return !parts_.empty();
  }

  struct Part {
    std::uint16_t part = 0;
    std::vector<LineStretch> stretches;
  };
  std::vector<Part>& Parts() { return parts_; }
  CEditText& Text() { return text_; }
  // Line numbers count within a part, so a part has to be selected before CellsOf reads its
  // stretches.
  bool Select(std::uint16_t part) { return text_.SelectPart(part) == 1; }

 private:
  CEditPublic& engine_;
  CRangeUnit* range_;
  CEditText text_;
  std::vector<Part> parts_;
};

}  // namespace

void CKeisenCell::Get(int attribute, Args& args, Value& result) {
  Context c;
  if (!parent_ || !Resolve(c) || !c.control->GetEditPublic()) return;
  const std::int32_t mode = args.GetCount() > 0 && !args.IsArgEmpty(0) ? args.GetArg(0)->ToLong() : kModeValue;
  if (mode != kModeValue && mode != kModeDiffers) return;
  CRangeUnit* range = range_ ? range_() : nullptr;
  // Without this check a range that is gone would be taken by CellWalk as a request for the
  // caret's cell.
  if (range_ && !range) return;
  CellWalk walk(*c.control->GetEditPublic(), range);
  Summary total;
  if (walk.Gather()) {
    // A line's own answer; a line that differs from the first makes the whole mixed.
    bool first = true;
    Summary firstLine;
    for (CellWalk::Part& part : walk.Parts()) {
      if (!walk.Select(part.part)) continue;
      for (const LineStretch& s : part.stretches) {
        Summary line;
        for (const CellPlace& cell : CellsOf(walk.Text(), s)) Fold(line, ReadCell(walk.Text(), cell, attribute));
        // Lines without ruled cells have no say, so ordinary text between two tables does not make
        // the answer mixed.
        if (!line.any) continue;
        total = line;
        if (first) {
          firstLine = line;
          first = false;
        } else if (!(line == firstLine)) {
          total.state = Summary::kMixed;
        }
        if (total.state == Summary::kMixed) break;
      }
      if (total.state == Summary::kMixed) break;
    }
  }
  // Cells that all lack the attribute are not uniform. For them, as for no cells at all, mode 2
  // answers 1 and mode 1 leaves the result empty.
  const bool uniform = total.any && total.state == Summary::kUniform;
  if (mode == kModeDiffers) {
    result.SetBool(uniform ? 0 : 1);
  } else if (uniform) {
    result.SetLong(total.value);
  }
}

void CKeisenCell::BeginUndoStep() const {
  Context c;
  CUndoManager* log = Resolve(c) ? c.control->GetUndoManager() : nullptr;
  if (!log) return;
  // The old step is closed before the marker is recorded, so the marker falls into the new step
  // along with the changes that follow.
  static_cast<void>(log->EndStep());                        // an empty step closes as well
  static_cast<void>(log->Record(undo::kOperationMarker));  // a marker the log cannot take changes nothing
}

bool CKeisenCell::Apply(const Change& change) {
  Context c;
  if (!parent_ || !Resolve(c) || !c.control->GetEditPublic()) return false;
  CRangeUnit* range = range_ ? range_() : nullptr;
  if (range_ && !range) return false;
  CEditPublic& engine = *c.control->GetEditPublic();
  CellWalk walk(engine, range);
  if (!walk.Gather()) return false;
  // The scan stops short of kAlignment, so the attributes kept in the text record must have the
  // lower numbers. With alignment alone the records are neither read nor written.
  const bool records = std::any_of(change.given, change.given + A::kAlignment, [](bool g) { return g; });
  bool changedAny = false;
  for (CellWalk::Part& part : walk.Parts()) {
    if (!walk.Select(part.part)) continue;
    CEditText& text = walk.Text();
    CTextStore* store = StoreOf(text);
    if (!store) continue;
    // lowest is where the new layout starts; highest stays -1 as long as no cell of the part has
    // changed.
    std::int32_t lowest = INT_MAX;
    std::int32_t highest = -1;
    // From the last line up, so that a trimmed line moves no cell still to come.
    for (auto s = part.stretches.rbegin(); s != part.stretches.rend(); ++s) {
      const std::vector<CellPlace> cells = CellsOf(text, *s);
      // These point into cells, which therefore has to stay unchanged until the trim below is
      // done.
      const CellPlace* firstAligned = nullptr;
      const CellPlace* lastAligned = nullptr;
      for (const CellPlace& cell : cells) {
        bool changed = false;
        if (change.given[A::kAlignment]) {
          const auto v = static_cast<std::uint16_t>(change.reset ? kUnsetAlignment : change.values[A::kAlignment]);
          changed = CKeisenTags(store).SetValue3(cell.tag, v);
          if (changed && !change.reset) {
            if (!firstAligned) firstAligned = &cell;
            lastAligned = &cell;
          }
        }
        CharAttr a;
        // The whole record is read and written back, so the fields that were not asked for keep
        // their values.
        if (records && store->ReadCharAttrs(cell.text, 1, &a) == 1) {
          ChangeRecord(a, change.given, change.values, change.reset);
          // The call stands to the left of the || so that it also runs when the alignment has
          // already changed the cell.
          changed = text.SetSpanAttributes(cell.text, 1, &a, false) == 1 || changed;
        }
        if (!changed) continue;
        lowest = std::min(lowest, s->line);
        highest = std::max(highest, s->line);
      }
      // The trim follows a newly set alignment, not a reset. It comes after the loop because it
      // can move text, which would make the places in cells out of date.
      if (firstAligned && text.GetFlow()) {
        // It trims blanks only; nothing to undo.
        static_cast<void>(TrimCellsBetween(text, *text.GetFlow(), s->line, firstAligned->line, firstAligned->number,
                                           lastAligned->line, lastAligned->number));
      }
    }
    if (highest < 0) continue;
    changedAny = true;
    // The part is laid out once, from its first changed line, after all its stretches are done,
    // since CellsOf takes the cell places from the layout.
    if (text.SetLine(lowest) == lowest) static_cast<void>(text.RelayoutFromLine(-1));  // the old layout stays on failure
  }
  if (!changedAny) return false;
  // The cells are changed already: the caret and the ranges follow as far as they can.
  if (CEditCaret* caret = engine.GetCaret()) static_cast<void>(caret->UpdateCaretPosition());
  // Answers what it took away; the ranges left stand.
  if (range && engine.GetRangeList()) static_cast<void>(engine.GetRangeList()->DeleteMarkedRanges(nullptr));
  return true;
}

void CKeisenCell::Put(int attribute, Args& args) {
  BeginUndoStep();
  if (!parent_ || args.GetCount() == 0) return;
  std::fill(std::begin(given_), std::end(given_), false);
  given_[attribute] = true;
  Change change;
  change.given[attribute] = true;
  // The value comes last: a lone argument is the value itself, and with two the first is the mode.
  // Mode 1 with 5 sets 5, mode 2 with 1 resets the attribute, and mode 2 with 0 changes nothing.
  const automation::MacroValue& value = panes::LastArg(args);
  if (args.GetCount() >= 2) {
    const std::int32_t mode = args.GetArg(0)->ToLong();
    if (mode == kModeDiffers) {
      if (value.ToLong() == 0) return;
      change.reset = true;
    } else if (mode != kModeValue) {
      return;
    }
  }
  // On a reset the value is carried along but not used, as Apply writes the unset values instead.
  change.values[attribute] = value.ToLong();
  static_cast<void>(Apply(change));  // a put answers nothing
}

// The parameter A is the attribute's number and hides the alias A inside the template; the member
// table makes one get and one put for each attribute.
template <int A>
void CKeisenCell::MemberGetAttribute(Args& args, Value& result) {
  Get(A, args, result);
}

template <int A>
void CKeisenCell::MemberPutAttribute(Args& args, Value&) {
  Put(A, args);
}

void CKeisenCell::MemberSetAttribute(Args& args, Value& result) {
  if (!parent_) {
    result.SetBool(0);
    return;
  }
  Change change;
  for (std::uint32_t k = 0; k < kAttributeCount && k < args.GetCount(); ++k) {
    const automation::MacroValue* v = args.GetArg(k);
    // The argument's place is the attribute's number. One left out or empty leaves its attribute
    // alone, so filling just the first and third changes attributes 0 and 2.
    if (!v || args.IsArgEmpty(k) || v->Type() == platform::kMacroEmpty) continue;
    change.given[k] = true;
    change.values[k] = v->ToLong();
  }
  // With nothing given Apply is not called. The answer is 1 when at least one cell was changed,
  // not merely when the arguments were accepted.
  result.SetBool(std::any_of(change.given, change.given + kAttributeCount, [](bool g) { return g; }) && Apply(change)
                     ? 1
                     : 0);
}

void CKeisenCell::MemberCancelAttribute(Args& args, Value& result) {
  if (!parent_) {
    result.SetBool(0);
    return;
  }
  Change change;
  change.reset = true;
  for (std::uint32_t k = 0; k < kAttributeCount && k < args.GetCount(); ++k) {
    const automation::MacroValue* v = args.GetArg(k);
    // Here an argument is a yes or no: a nonzero one resets its attribute, while zero, empty or
    // left out keeps it.
    change.given[k] = v && !args.IsArgEmpty(k) && v->Type() != platform::kMacroEmpty && v->ToLong() != 0;
  }
  result.SetBool(std::any_of(change.given, change.given + kAttributeCount, [](bool g) { return g; }) && Apply(change)
                     ? 1
                     : 0);
}

// ---- Member table ------------------------------------------------------------------

namespace {

using namespace automation;
using namespace children;
using namespace platform;
using K = CKeisenCell;

// The first entry is the type of the answer and the rest are those of the arguments, so each list
// is one longer than the largest number of arguments.
constexpr std::uint8_t kTypesGetMode[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutMode[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesSix[] = {kUvraTypeBool,     kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                      kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};

template <int N>
struct AttributeEntries {
  // A get takes at most the mode, a put the mode and the value. Both are optional to the table, so
  // Get and Put check the count themselves.
  static constexpr UvraEntry get{Fn<K, &K::MemberGetAttribute<N>>, &kMin0, &kOptional<1>, kTypesGetMode};
  static constexpr UvraEntry put{Fn<K, &K::MemberPutAttribute<N>>, &kMin0, &kOptional<2>, kTypesPutMode};
};

constexpr UvraEntry kParent{Fn<K, &K::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSet{Fn<K, &K::MemberSetAttribute>, &kMin0, &kOptional<6>, kTypesSix};
constexpr UvraEntry kCancel{Fn<K, &K::MemberCancelAttribute>, &kMin0, &kOptional<6>, kTypesSix};

// The second entry of a row handles puts; Application and Parent have none, and the two methods
// pass null to reach the kind that follows.
constexpr Row kRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kParent},
    {u"Pattern", &AttributeEntries<A::kPattern>::get, &AttributeEntries<A::kPattern>::put},
    {u"DecoColor", &AttributeEntries<A::kDecoColor>::get, &AttributeEntries<A::kDecoColor>::put},
    {u"CharColor", &AttributeEntries<A::kCharColor>::get, &AttributeEntries<A::kCharColor>::put},
    {u"Italic", &AttributeEntries<A::kItalic>::get, &AttributeEntries<A::kItalic>::put},
    {u"Bold", &AttributeEntries<A::kBold>::get, &AttributeEntries<A::kBold>::put},
    {u"Alignment", &AttributeEntries<A::kAlignment>::get, &AttributeEntries<A::kAlignment>::put},
    {u"SetAttribute", &kSet, nullptr, kUvraKindMethod},
    {u"CancelAttribute", &kCancel, nullptr, kUvraKindMethod},
};
constexpr IID kKeisenCellIid{0x94940767, 0xB6E4, 0x4FE2, {0xBA, 0x43, 0x02, 0x7A, 0xD9, 0x54, 0x1A, 0x6F}};

}  // namespace

const platform::UvraClassInfo& KeisenCellClassInfo() { return ClassTable<kRows, kKeisenCellIid>::info; }

}  // namespace mavo::ovmavo::cell_objects
