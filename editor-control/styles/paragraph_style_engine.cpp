// The paragraph style engine's sets, cancels, combined writer, argument
// lists and line spacing steps.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/cell_alignment.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/indent_columns.h"
#include "editor-control/editing/line_widths.h"
#include "editor-control/editing/paragraph_row_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/trailing_blanks.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/paragraph_reads.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Paragraph record codes.
enum Record : std::uint16_t {
  // The tables and the record lists further down repeat these codes as bare numbers (36 for
  // alignment, 38 for indents and so on), so a code changed here has to be changed in kSetRows,
  // kCancelRows, kExplicit and kByArgument too.
  kStyleRecord = 0,
  kCharSizeRecord = 1,
  kLineLengthRecord = 2,
  kFontsRecord = 3,
  kBasePositionRecord = 23,
  kSpacingRecord = 32,
  kLineSpaceRecord = 33,
  kTopRecord = 34,
  kBottomRecord = 35,
  kAlignmentRecord = 36,
  kLineEndRecord = 37,
  kIndentRecord = 38,
  kTabsRecord = 42,
  kChainedRecord = 44,
  kCommentRecord = 45,
  kContentRecord = 46,
  kRankRecord = 80,
};

// Messages for the host.
constexpr std::int32_t kNotInFootnotes = 0x01011134;
constexpr std::int32_t kNotInFrames = 0x01011135;
constexpr std::int32_t kNotInLinkedHeads = 0x01011136;
// The same number as the alignment row's range code in kSetRows. SetRangeAttr tests it before any
// table lookup, so a cell block never reaches the alignment record while every other range unit
// does.
constexpr std::int32_t kRangeAlignmentCode = 156;
constexpr std::int32_t kCellBlockUnit = 5;
constexpr std::int32_t kNoHeadOnRows = 0x01011137;

// Bounds of the stepped spacing values: StepLineSpacing holds an absolute result within 0 to 10000
// and a relative one within 0 to 2000.
constexpr std::int32_t kMostSpacing = 10000;
constexpr std::int32_t kMostRelativeSpacing = 2000;
// Spacing types share one number line: up to 7 they stand for themselves, 8 carries an absolute
// value and 9 a relative one. Type 7 is special twice: StepLineSpacing passes such paragraphs by,
// and WriteChange does not keep the closing pair when it sets it.
constexpr std::int32_t kNeverStepped = 7;
constexpr std::int32_t kAbsolute = 8;
constexpr std::int32_t kRelative = 9;

// What a single code does and how it takes its value block.
enum class Op {
  kCharRecord,  // a paragraph character record, one unit
  kCharColor,   // two units, the 32-bit slot low half first
  kFontSlot,    // record 3, one element
  kCharSpacing,
  kBaseShift,
  kLineLength,
  kBasePosition,
  kSpacing,
  kChained,
  kComment,
  kContent,
  kTop,
  kBottom,
  kAlignment,
  kLineEnd,
  kTabs,
  kStyleKey,
  kRulerIndents,
  kRank,
  kShiftRanks,
  kLineSpace,
};
// Which part of the value block holds the unit: the low or high half of slot 0, the low half of
// slot 1, slot 0 reduced to 0 or 1, or a 32-bit value in slot 0 or 6. Only the kCharRecord and
// kCharColor branches of SetAttr consult it; the other operations read their slots by a layout of
// their own.
enum class Take { kLow0, kHigh0, kSlot1, kBool0, kSlot0, kSlot6 };

// One settable attribute under its two codes, one for ranges and one for the caret. A code of -1
// marks a form that does not exist: shifting ranks has no caret code, line space no range code.
// The element counts only for kFontSlot, where it picks one of the four fonts.
struct SetRow {
  std::int16_t range;
  std::int16_t caret;
  Op op;
  std::uint16_t record;
  Take take;
  std::int16_t element;
};

// FindSetRow answers the first match, so a code may stand only once in its column. Several codes
// may lead to one record, as 15 and 27 both do to record 1. Example: range code 41 and caret code
// 18 both write the high half of slot 0 into record 6.
constexpr SetRow kSetRows[] = {
    {15, 4, Op::kCharRecord, 1, Take::kLow0, 0},       {27, 168, Op::kCharRecord, 1, Take::kLow0, 0},
    {33, 10, Op::kCharRecord, 5, Take::kLow0, 0},      {36, 13, Op::kCharRecord, 4, Take::kLow0, 0},
    {39, 16, Op::kCharRecord, 7, Take::kLow0, 0},      {41, 18, Op::kCharRecord, 6, Take::kHigh0, 0},
    {45, 22, Op::kCharRecord, 11, Take::kLow0, 0},     {48, 25, Op::kCharRecord, 9, Take::kLow0, 0},
    {49, 26, Op::kCharRecord, 10, Take::kSlot1, 0},    {54, 31, Op::kCharRecord, 8, Take::kLow0, 0},
    {57, 34, Op::kCharRecord, 17, Take::kLow0, 0},     {60, 37, Op::kCharRecord, 13, Take::kLow0, 0},
    {63, 40, Op::kCharRecord, 14, Take::kLow0, 0},     {66, 43, Op::kCharRecord, 15, Take::kLow0, 0},
    {69, 46, Op::kCharRecord, 16, Take::kLow0, 0},     {72, 49, Op::kCharColor, 20, Take::kSlot0, 0},
    {75, 52, Op::kCharSpacing, 2, Take::kSlot0, 0},    {78, 55, Op::kBaseShift, 24, Take::kSlot0, 0},
    {81, 58, Op::kCharRecord, 12, Take::kBool0, 0},    {86, 63, Op::kCharColor, 21, Take::kSlot0, 0},
    {89, 66, Op::kCharRecord, 18, Take::kSlot1, 0},    {92, 69, Op::kCharColor, 22, Take::kSlot6, 0},
    {95, 72, Op::kCharRecord, 57, Take::kBool0, 0},    {98, 75, Op::kCharRecord, 19, Take::kLow0, 0},
    {110, 88, Op::kFontSlot, 3, Take::kHigh0, 0},      {111, 89, Op::kFontSlot, 3, Take::kHigh0, 1},
    {112, 90, Op::kFontSlot, 3, Take::kHigh0, 2},      {113, 91, Op::kFontSlot, 3, Take::kHigh0, 3},
    {126, 98, Op::kLineLength, 2, Take::kSlot0, 0},    {129, 101, Op::kBasePosition, 23, Take::kSlot0, 0},
    {132, 104, Op::kSpacing, 32, Take::kSlot0, 0},     {135, 107, Op::kChained, 44, Take::kSlot0, 0},
    {138, 110, Op::kComment, 45, Take::kSlot0, 0},     {141, 113, Op::kContent, 46, Take::kSlot0, 0},
    {144, 116, Op::kTop, 34, Take::kSlot0, 0},         {150, 122, Op::kTop, 34, Take::kSlot0, 0},
    {147, 119, Op::kBottom, 35, Take::kSlot0, 0},      {153, 125, Op::kBottom, 35, Take::kSlot0, 0},
    {156, 128, Op::kAlignment, 36, Take::kLow0, 0},    {159, 131, Op::kLineEnd, 37, Take::kSlot0, 0},
    {162, 134, Op::kTabs, 42, Take::kSlot0, 0},        {165, 137, Op::kTabs, 42, Take::kSlot0, 0},
    {184, 146, Op::kTabs, 42, Take::kSlot0, 0},        {180, 143, Op::kStyleKey, 0, Take::kLow0, 0},
    {185, 147, Op::kRulerIndents, 38, Take::kSlot0, 0}, {9, 162, Op::kRank, 80, Take::kSlot0, 0},
    {12, -1, Op::kShiftRanks, 80, Take::kSlot0, 0},    {-1, 164, Op::kLineSpace, 33, Take::kSlot0, 0},
};

// The caller has to say which column is meant, because the two number ranges overlap: 69 writes
// record 16 as a range code but the colour record 22 as a caret code. Unknown codes give null,
// which SetAttr turns into 0.
const SetRow* FindSetRow(std::int32_t code, bool caret) {
  for (const SetRow& row : kSetRows) {
    if ((caret ? row.caret : row.range) == code) return &row;
  }
  return nullptr;
}

// Cancelling needs no value block, so a row is just the record to delete and the two codes that
// ask for it.
struct CancelRow {
  std::uint16_t record;
  std::int16_t range;
  std::int16_t caret;
};

// Codes that differ only in unit when setting lead to one record here, as 146 and 152 do for
// record 34. Record 2 is shared by character spacing and line length, so 77 and 128 both take out
// whatever it holds.
constexpr CancelRow kCancelRows[] = {
    {80, 11, 163},  {1, 29, 6},     {5, 35, 12},    {4, 38, 15},    {7, 43, 20},    {6, 44, 21},
    {11, 47, 24},   {9, 52, 29},    {10, 53, 30},   {8, 56, 33},    {17, 59, 36},   {13, 62, 39},
    {14, 65, 42},   {15, 68, 45},   {16, 71, 48},   {20, 74, 51},   {2, 77, 54},    {2, 128, 100},
    {24, 80, 57},   {12, 83, 60},   {21, 88, 65},   {18, 91, 68},   {22, 94, 71},   {57, 97, 74},
    {19, 100, 77},  {3, 109, 87},   {23, 131, 103}, {32, 134, 106}, {44, 137, 109}, {45, 140, 112},
    {46, 143, 115}, {34, 146, 118}, {34, 152, 124}, {35, 149, 121}, {35, 155, 127}, {36, 158, 130},
    {37, 161, 133}, {42, 164, 136}, {42, 167, 139}, {38, 170, 142}, {0, 182, 145},  {33, -1, 166},
};

// Hundredths of a millimetre from millimetres, truncated towards zero; the
// nudge keeps a decimal like 0.29 from losing its last hundredth.
std::int32_t Hundredths(double millimetres, double scale = 100.0) {
  // The scale decides what one stored unit is worth: 2.5 gives 250 with the default 100, 25 with
  // the 10 used for relative values and 5 with the 2 used for the line length.
  const double v = millimetres * scale;
  // Infinity and NaN become 0 here, since neither can be converted to an integer further down.
  if (!std::isfinite(v)) return 0;
  const double nudged = v + (v >= 0 ? 1e-7 : -1e-7);
  // The clamp comes before the cast because converting a double outside the integer's range is
  // undefined in C++. The lower bound is one above the smallest int32, so a result can be negated
  // without overflow.
  return static_cast<std::int32_t>(std::clamp(std::trunc(nudged), -2147483647.0, 2147483647.0));
}

std::int16_t Clamp16(std::int32_t v) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767)); }

// The records a ruled-line row loses, cleared in its values.
void ClearRecordIn(ParaProps& props, std::uint16_t record) {
  // A freshly constructed ParaProps supplies the unset values, so this function need not know what
  // unset looks like for each member. Only the caller's copy changes, not the text: RowsMayLose
  // uses it to ask how the rows would stand after the deletion.
  const ParaProps cleared;
  switch (record) {
    case kAlignmentRecord: props.alignment = cleared.alignment; break;
    case kLineEndRecord: props.lineEndType = cleared.lineEndType; break;
    case kIndentRecord:
      std::copy(std::begin(cleared.indent), std::end(cleared.indent), std::begin(props.indent));
      // The named bit and the next higher one are cleared together, as a pair belonging to this
      // value. Were the named bit 0x10, the mask would take out 0x30. Leaving one of the two would
      // still mark the value as present.
      props.presentMask &= ~(para_mask::kIndentOff | (para_mask::kIndentOff << 1));
      break;
    case kSpacingRecord:
      props.lineSpacingType = cleared.lineSpacingType;
      props.lineSpacingType2 = cleared.lineSpacingType2;
      props.lineSpacing = cleared.lineSpacing;
      props.lineSpacing2 = cleared.lineSpacing2;
      break;
    case kTopRecord:
      props.paraTopSpace = cleared.paraTopSpace;
      props.presentMask &= ~(para_mask::kTopSpaceOff | (para_mask::kTopSpaceOff << 1));
      break;
    case kBottomRecord:
      props.paraBottomSpace = cleared.paraBottomSpace;
      props.presentMask &= ~(para_mask::kBottomSpaceOff | (para_mask::kBottomSpaceOff << 1));
      break;
    case kBasePositionRecord: props.basePosition = cleared.basePosition; break;
    case kContentRecord: props.contentLine = cleared.contentLine; break;
    case kChainedRecord: props.presentMask &= ~(para_mask::kChainedLineOff | (para_mask::kChainedLineOff << 1)); break;
    case kCommentRecord: props.presentMask &= ~(para_mask::kCommentLineOff | (para_mask::kCommentLineOff << 1)); break;
    case kLineLengthRecord:
      props.lineLength = cleared.lineLength;
      props.presentMask &= ~(para_mask::kLineLengthChars | para_mask::kLineLengthSpacing);
      break;
    case kTabsRecord:
      props.tabCount = 0;
      props.presentMask &= ~(para_mask::kTabsOff | (para_mask::kTabsOff << 1));
      break;
    // Records without a case, such as the character size or the fonts, leave the values as they
    // are, so the row check then sees the paragraph unchanged.
    default: break;
  }
}

// The paragraph's values with the change's given values in place.
void ApplyToProps(ParaProps& p, const ParaChange& c, const ParaChangeFlags& given) {
  // This is a preview for RowsMayChange, not the write itself; WriteChange stores from the same
  // change afterwards. Values not given keep what FirstRowProps read. Indents have no line here,
  // and WriteChange stores none on ruled rows either.
  if (given[kParaAlignment]) p.alignment = static_cast<std::uint8_t>(c.alignment);
  if (given[kParaLineEnd]) p.lineEndType = static_cast<std::uint8_t>(c.lineEndType);
  if (given[kParaSpacingType] || given[kParaAbsSpacing] || given[kParaRelSpacing]) {
    // Both type and value pairs take the new spacing, matching what WriteSpacing stores when it
    // does not keep the closing pair.
    p.lineSpacingType = p.lineSpacingType2 = static_cast<std::uint8_t>(c.spacingType);
    p.lineSpacing = p.lineSpacing2 = Clamp16(c.spacingValue);
  }
  if (given[kParaBasePosition]) p.basePosition = static_cast<std::uint8_t>(c.basePosition);
  if (given[kParaContentLine]) p.contentLine = Clamp16(c.contentLine);
  if (given[kParaLineLength]) p.lineLength = static_cast<std::uint16_t>(c.lineLength);
  if (given[kParaAbsTop] || given[kParaRelTop]) p.paraTopSpace = c.top;
  if (given[kParaAbsBottom] || given[kParaRelBottom]) p.paraBottomSpace = c.bottom;
  if (given[kParaAbsTabs] || given[kParaRelTabs]) {
    p.tabCount = static_cast<std::int16_t>(c.tabCount);
    // The loop stops at the capacity of the fixed tab arrays even if the count is larger.
    // Positions are held to 16 bits, so 40000 would become 32767.
    for (int i = 0; i < c.tabCount && i < kParaMostTabStops; ++i) {
      p.tabKind[i] = static_cast<std::uint8_t>(c.tabTypes[i]);
      p.tabPosition[i] = Clamp16(c.tabPositions[i]);
    }
  }
}

bool AnyIndent(const ParaChangeFlags& given) {
  // Relies on the eight indent flags following one another without a gap, the absolute four before
  // the relative four. A flag inserted between them would be taken for an indent.
  for (int f = kParaAbsHead; f <= kParaRelEndShift; ++f) {
    if (given[static_cast<std::size_t>(f)]) return true;
  }
  return false;
}

// The given flag of an indent value in its unit.
bool IndentGiven(const ParaChangeFlags& given, int which) {
  // The index runs head, end, head shift, end shift, in step with the pointer arrays in SetAttrs
  // and SetIndentValue. Either unit's flag counts, since the unit itself travels in indentUnit.
  return given[static_cast<std::size_t>(kParaAbsHead + which)] || given[static_cast<std::size_t>(kParaRelHead + which)];
}

void PutKeyed(MacroValue& list, const char16_t* key, MacroValue& value) {
  automation::MacroArray::SetByKey(list, key, value);
}

}  // namespace

// ---- Places ----------------------------------------------------------------------------

bool CEditParagraph::PlaceOfRange(const CRangeUnit& range, ParaPlace& out) const {
  if (!engine_) return false;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  // A range must lie in one part and start on a real line. Whether its lines are text is not asked
  // here; the writers skip heads that are not.
  if (low.line < 0 || high.line < low.line || low.PartNumber() != high.PartNumber()) return false;
  out.part = low.PartNumber();
  out.first = low.line;
  out.last = high.line;
  // The area is taken from the lower end alone, so the restrictions for decorations and frames
  // follow the place where the range starts.
  const std::int32_t kind = low.GetArea(*engine_).kind;
  out.flags = (out.part == 0 ? kParaInMainText : 0) | (out.part == 1 ? kParaInFootnotes : 0) |
              (kind == AreaRef::kPageDecoration ? kParaInDecoration : 0) | (kind == AreaRef::kFrameText ? kParaInFrame : 0);
  return true;
}

bool CEditParagraph::PlaceOfCaret(const CEditLocation& caret, ParaPlace& out) const {
  if (!engine_) return false;
  CEditText text(engine_);
  // The caret has to stand on a text line, and the place then covers that line alone. The writers
  // widen it to the whole paragraph through SpanHeads.
  if (!text.SelectPart(caret.PartNumber()) || !text.IsTextLine(caret.line)) return false;
  out.part = caret.PartNumber();
  out.first = out.last = caret.line;
  const std::int32_t kind = caret.GetArea(*engine_).kind;
  out.flags = (out.part == 0 ? kParaInMainText : 0) | (out.part == 1 ? kParaInFootnotes : 0) |
              (kind == AreaRef::kPageDecoration ? kParaInDecoration : 0) | (kind == AreaRef::kFrameText ? kParaInFrame : 0);
  return true;
}

std::int32_t CEditParagraph::RestrictionOf(int placeFlags, bool commentLine) {
  // Comment lines pass the footnote test but still meet the two tests below. The decoration test
  // comes first, so its message wins if both area flags are set. 0 means the attribute is allowed.
  if (!commentLine && (placeFlags & kParaInFootnotes) != 0) return kNotInFootnotes;
  if ((placeFlags & kParaInDecoration) != 0) return kNotInLinkedHeads;
  if ((placeFlags & kParaInFrame) != 0) return kNotInFrames;
  return 0;
}

std::int32_t CEditParagraph::StoredSpacingType(std::int32_t automationType) {
  // The automation numbers spacing types differently from the record: 0 becomes 1, 1 becomes 4, 2
  // becomes 3 and 3 becomes 2, while 4 to 8 move up by one. So 7 and 8 land on the absolute and
  // relative types. Anything outside 0 to 8 gives -1, which SetAttrs ignores.
  if (automationType < 0 || automationType > 8) return -1;
  if (automationType == 0) return 1;
  if (automationType == 1) return 4;
  if (automationType == 3) return 2;
  return automationType + 1;
}

void CEditParagraph::ShowPending() {
  // The shown message stays readable in lastMessage_, even when it is 0, while pending_ is emptied
  // so that the next operation does not tell it again. SetAttrs relies on this to find out whether
  // a message has already gone out.
  lastMessage_ = pending_;
  if (pending_ != 0) Tell(pending_);
  pending_ = 0;
}

// ---- Single codes ----------------------------------------------------------------------

int CEditParagraph::SetRangeAttr(const CRangeUnit& range, std::int32_t code, const void* value) {
  // A block of rows and columns aligns the cells' own texts with spaces.
  if (code == kRangeAlignmentCode && range.GetUnit() == kCellBlockUnit) {
    // The cells' text itself is changed here and no paragraph record is written, so the work goes
    // to ApplyCellAlignment with the range's ordered ends. Only the low 16 bits of the value are
    // the alignment.
    if (!engine_ || !value) return 0;
    const auto alignment = static_cast<int>(static_cast<std::uint32_t>(*static_cast<const std::int32_t*>(value)) & 0xFFFF);
    std::int32_t highest = -1;
    return ApplyCellAlignment(*engine_, alignment, range.NormalizedStart(), range.NormalizedEnd(), highest);
  }
  ParaPlace place;
  return PlaceOfRange(range, place) ? SetAttr(place, false, code, value) : 0;
}

int CEditParagraph::SetCaretAttr(const CEditLocation& caret, std::int32_t code, const void* value) {
  ParaPlace place;
  return PlaceOfCaret(caret, place) ? SetAttr(place, true, code, value) : 0;
}

int CEditParagraph::CancelRangeAttr(const CRangeUnit& range, std::int32_t code) {
  ParaPlace place;
  return PlaceOfRange(range, place) ? CancelAttr(place, false, code) : 0;
}

int CEditParagraph::CancelCaretAttr(const CEditLocation& caret, std::int32_t code) {
  ParaPlace place;
  return PlaceOfCaret(caret, place) ? CancelAttr(place, true, code) : 0;
}

int CEditParagraph::SetAttr(const ParaPlace& place, bool caretCodes, std::int32_t code, const void* value) {
  // Both message fields start at 0, so a refusal left by an earlier operation cannot be shown or
  // reported for this one.
  pending_ = 0;
  lastMessage_ = 0;
  const SetRow* row = FindSetRow(code, caretCodes);
  if (!row || !engine_ || !value) return 0;
  // The value is read as 32-bit slots without any length, so the caller must supply as many as the
  // code reads: seven for a colour taken from slot 6, two for spacing, a whole ParaTabBlock for
  // tabs.
  const auto* slots = static_cast<const std::int32_t*>(value);
  const auto low = [&](int i) { return static_cast<char16_t>(static_cast<std::uint32_t>(slots[i]) & 0xFFFF); };
  // The shift is done on the unsigned value so that a negative slot does not drag its sign along.
  // A slot of 0x00120034 gives 0x0034 as its low and 0x0012 as its high half.
  const auto high = [&](int i) { return static_cast<char16_t>(static_cast<std::uint32_t>(slots[i]) >> 16); };
  ParaChange change;
  ParaChangeFlags given;
  // Two kinds of case follow. Character records, fonts, ranks and ruler indents write on their own
  // and return at once. The others only fill the change and its given flag, then leave the switch
  // for the common write at the end.
  switch (row->op) {
    case Op::kCharRecord: {
      char16_t unit = 0;
      switch (row->take) {
        case Take::kHigh0: unit = high(0); break;
        case Take::kSlot1: unit = low(1); break;
        case Take::kBool0: unit = slots[0] != 0 ? 1 : 0; break;
        default: unit = low(0); break;
      }
      return WriteCharRecord(place, row->record, 1, &unit) ? 1 : 0;
    }
    case Op::kCharColor: {
      const int slot = row->take == Take::kSlot6 ? 6 : 0;
      const char16_t color[2] = {low(slot), high(slot)};
      return WriteCharRecord(place, row->record, 2, color) ? 1 : 0;
    }
    case Op::kCharSpacing: {
      // The block's two values go in reversed behind a leading 1: slots 5 and 2 are stored as 1,
      // 2, 5. The leading unit sets this apart from a line length, which WriteChange puts into the
      // same record with a leading 0.
      const char16_t spacing[3] = {1, low(1), low(0)};
      return WriteCharRecord(place, row->record, 3, spacing) ? 1 : 0;
    }
    case Op::kBaseShift: {
      const char16_t shift[2] = {low(1), low(0)};
      return WriteCharRecord(place, row->record, 2, shift) ? 1 : 0;
    }
    case Op::kFontSlot: {
      // The four fonts of the span's first paragraph (-1 without a record)
      // with the code's one replaced; the fifth unit as read (0 without).
      CEditText text(engine_);
      std::vector<std::int32_t> heads;
      if (!text.SelectPart(place.part) || !SpanHeads(text, place.first, place.last, heads) ||
          text.SetLine(heads.front()) < 0 || !text.GetAccess()) {
        return 0;
      }
      char16_t fonts[5] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0};
      char16_t old[5] = {};
      std::int32_t count = 0;
      // A record of fewer than four units counts as absent. With 7, 8, 9, 10 stored and 30 given
      // for element 2, the units written are 7, 8, 30, 10 and the old fifth one. The whole set
      // goes to the span's other paragraphs too, replacing their own fonts.
      if (text.GetAccess()->ReadParagraphRecord(text.GetLineStart(), kFontsRecord, old, 5, count) == 1 && count >= 4) {
        std::copy(old, old + std::min<std::int32_t>(count, 5), fonts);
      }
      fonts[row->element] = high(0);
      return WriteCharRecord(place, kFontsRecord, 5, fonts) ? 1 : 0;
    }
    case Op::kRank: {
      // Setting a rank passes only the low 16 bits of the slot, whereas shifting below passes the
      // slot whole with its sign. A negative answer from ApplyValue becomes 0 for the caller.
      const std::int32_t first = ApplyValue(kSetRankCode, place.part, place.first, place.last, slots[0] & 0xFFFF);
      return first >= 0 ? 1 : 0;
    }
    case Op::kShiftRanks:
      return ApplyValue(kShiftRankCode, place.part, place.first, place.last, slots[0]) >= 0 ? 1 : 0;
    case Op::kRulerIndents: return SetIndentsFromBlock(place, *static_cast<const ParaIndentBlock*>(value));
    case Op::kLineLength:
      change.lineLength = slots[0];
      given.set(kParaLineLength);
      break;
    case Op::kBasePosition:
      change.basePosition = slots[0];
      given.set(kParaBasePosition);
      break;
    case Op::kSpacing:
      change.spacingType = slots[0];
      change.spacingValue = slots[1];
      // Types up to 7 are plain, 8 is absolute and anything higher counts as relative. The three
      // flags lead to the same branch of WriteChange, which goes by spacingType.
      given.set(slots[0] <= kNeverStepped ? kParaSpacingType : slots[0] == kAbsolute ? kParaAbsSpacing : kParaRelSpacing);
      break;
    case Op::kChained:
    case Op::kComment:
    case Op::kContent: {
      // Refused before anything is written: the message is shown and the call answers 0. SetAttrs
      // treats the same case differently, dropping only the forbidden values.
      if (const std::int32_t refused = RestrictionOf(place.flags, row->op == Op::kComment); refused != 0) {
        pending_ = refused;
        ShowPending();
        return 0;
      }
      const ParaChangeFlag flag = row->op == Op::kChained   ? kParaChainedLine
                                  : row->op == Op::kComment ? kParaCommentLine
                                                            : kParaContentLine;
      (row->op == Op::kChained ? change.chainedLine : row->op == Op::kComment ? change.commentLine : change.contentLine) =
          slots[0];
      given.set(flag);
      break;
    }
    case Op::kTop:
    case Op::kBottom: {
      const bool top = row->op == Op::kTop;
      // Any nonzero low half of slot 0 means an absolute space and zero a relative one; the space
      // itself is in slot 1.
      const std::int32_t unit = low(0) != 0 ? 1 : 0;
      (top ? change.topUnit : change.bottomUnit) = unit;
      (top ? change.top : change.bottom) = slots[1];
      given.set(top ? (unit == 1 ? kParaAbsTop : kParaRelTop) : (unit == 1 ? kParaAbsBottom : kParaRelBottom));
      break;
    }
    case Op::kAlignment:
      // The 16-bit value is widened with its sign, so 0xFFFF becomes -1. WriteChange casts it back
      // to one unit, which restores the same bits.
      change.alignment = static_cast<std::int16_t>(low(0));
      given.set(kParaAlignment);
      break;
    case Op::kLineEnd:
      change.lineEndType = slots[0];
      given.set(kParaLineEnd);
      break;
    case Op::kTabs: {
      const auto& block = *static_cast<const ParaTabBlock*>(value);
      change.tabKind = block.kindAndCount & 0xFFFF;
      // Kind and count share one slot, the count in the high half: 0x00030001 is three stops of
      // kind 1. The cap keeps the copying loop inside the change's arrays.
      change.tabCount = std::min<std::int32_t>((static_cast<std::uint32_t>(block.kindAndCount) >> 16) & 0xFFFF,
                                               kParaMostTabStops);
      for (int i = 0; i < change.tabCount; ++i) {
        change.tabTypes[i] = block.types[i] & 0xFFFF;
        change.tabPositions[i] = block.positions[i];
      }
      // A single stop at position 0 is the way to ask for no tabs at all. With the count at 0,
      // WriteChange deletes the tab record instead of writing one.
      if (change.tabCount == 1 && change.tabPositions[0] == 0) change.tabCount = 0;
      given.set(change.tabKind == 1 ? kParaAbsTabs : kParaRelTabs);
      break;
    }
    case Op::kStyleKey:
      change.styleKey = low(0);
      given.set(kParaStyleKey);
      break;
    case Op::kLineSpace:
      change.lineSpaceUnit = slots[0] != 0 ? 1 : 0;
      change.lineSpace = slots[1];
      given.set(kParaLineSpace);
      break;
  }
  return ApplyOverPlace(change, given, place);
}

// One change over the place's paragraphs, laid out again from the first line
// written to the text's end; 0 when no paragraph took it.
int CEditParagraph::ApplyOverPlace(const ParaChange& change, const ParaChangeFlags& given, const ParaPlace& place) {
  const std::int32_t line = ApplyParaChange(change, given, place.part, place.first, place.last);
  // A negative line means that the engine, the part or the span could not be resolved. Paragraphs
  // passed over and refused rows still give 1, the refusal having been told through the message.
  if (line < 0) return 0;
  CEditText text(engine_);
  if (text.SelectPart(place.part) && text.SetLine(line) >= 0) {
    text.FlagCaretAfterAttributeChange();
    static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
  }
  return 1;
}

int CEditParagraph::CancelAttr(const ParaPlace& place, bool caretCodes, std::int32_t code) {
  pending_ = 0;
  lastMessage_ = 0;
  if (!engine_) return 0;
  for (const CancelRow& row : kCancelRows) {
    if ((caretCodes ? row.caret : row.range) != code) continue;
    // Ranks are cancelled through ApplyValue, just as they are set and shifted there, while the
    // other records are simply deleted.
    if (row.record == kRankRecord) return ApplyValue(kCancelRankCode, place.part, place.first, place.last, 0) >= 0 ? 1 : 0;
    return DeleteRecords(place, &row.record, 1);
  }
  return 0;
}

bool CEditParagraph::RowsMayLose(CEditText& text, std::uint16_t record, std::int32_t first, std::int32_t end) {
  // A style format is checked by a question of its own. For any other record the first ruled row's
  // values are read, the record is blanked in that copy and the result is put to CheckParaCancel.
  // If the values cannot be read, the answer is no.
  if (record == kStyleRecord) return CheckParaStyleCancel(text, first, end);
  std::unique_ptr<ParaProps> props = NewParaProps();
  if (!props || !FirstRowProps(text, first, end, *props)) return false;
  ClearRecordIn(*props, record);
  return CheckParaCancel(text, first, end, *props);
}

bool CEditParagraph::FirstRowProps(CEditText& text, std::int32_t first, std::int32_t end, ParaProps& props) {
  CTextStore* store = text.GetAccess() ? text.GetAccess()->GetStore() : nullptr;
  if (!store) return false;
  // The search ends at the first ruled line, whose paragraph stands for all rows. Without a ruled
  // line, or without records on it, the values stay as passed in and the answer is still true. The
  // text's current line moves, so callers must set it again before reading a line start.
  for (std::int32_t line = first; line <= end; ++line) {
    if (text.Lines().IsKeisenLine(line) && text.SetLine(line) >= 0) {
      CParaRecordBlock block(store);
      if (block.Locate(text.GetLineStart()) == 1) static_cast<void>(block.Parse(props));  // no records: all unset
      break;
    }
  }
  return true;
}

int CEditParagraph::DeleteRecords(const ParaPlace& place, const std::uint16_t* records, std::size_t count) {
  CEditText text(engine_);
  std::vector<std::int32_t> heads;
  if (!text.SelectPart(place.part) || !text.GetAccess() || !SpanHeads(text, place.first, place.last, heads)) return 0;
  const std::int32_t first = heads.front();
  const std::int32_t end = LastLineOf(text, heads.back());
  // Asked once per operation, for the first ruled-line row's loss.
  int rowsMay = -1;
  bool refused = false;
  std::int32_t lastVisited = first;
  // Last to first: a record's removal moves only what follows it.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    const std::int32_t head = *h;
    // SetLine makes the head the current line, and the two questions about border and ruled lines
    // refer to that line, so the order of these tests matters.
    if (!text.IsTextLine(head) || text.SetLine(head) < 0 || text.IsPageStyleBorderLine()) continue;
    if (text.IsKeisenLine()) {
      if (rowsMay < 0) {
        rowsMay = 1;
        for (std::size_t i = 0; i < count && rowsMay == 1; ++i) {
          rowsMay = RowsMayLose(text, records[i], first, end) ? 1 : 0;
        }
        // The checks above have moved the current line. Without this the line start read below
        // could belong to another paragraph.
        if (text.SetLine(head) < 0) continue;
      }
      if (rowsMay == 0) {
        refused = true;
        continue;
      }
    }
    // Going backwards, this start is read only when its paragraph's turn comes, after the
    // deletions behind it, and it serves for each record removed here.
    const std::int32_t start = text.GetLineStart();
    for (std::size_t i = 0; i < count; ++i) {
      if (!Delete(text, start, records[i], head)) text.SetError(CEditText::kChangeFailed);
    }
    // The last line is asked for again after the deletion, and paragraphs that were skipped do not
    // count. The result bounds the first layout pass below.
    lastVisited = std::max(lastVisited, LastLineOf(text, head));
  }
  if (text.SetLine(first > 0 ? first - 1 : 0) >= 0) static_cast<void>(text.RelayoutFromLine(lastVisited));  // always 1
  text.FlagCaretAfterAttributeChange();
  if (text.SetLine(first > 0 ? first - 1 : 0) >= 0) {
    static_cast<void>(text.RelayoutLineSpan(text.GetCurrentLine(), CEditText::kToTextEnd));  // always 1
  }
  // Told at the end, after the other paragraphs have lost their records: one refused row does not
  // undo or stop the rest.
  if (refused) pending_ = kRowsRefusedChange;
  ShowPending();
  return 1;
}

bool CEditParagraph::Delete(CEditText& text, std::int32_t start, std::uint16_t record, std::int32_t head) {
  CTextStoreAccess* access = text.GetAccess();
  // Two units are enough, because only the presence of the record matters and not its content. A
  // missing record counts as success; otherwise the callers would set kChangeFailed for paragraphs
  // that never had it.
  char16_t probe[2] = {};
  std::int32_t count = 0;
  // Nothing to lose without the record.
  if (!access || access->ReadParagraphRecord(start, record, probe, 2, count) != 1 || count == 0) return true;
  return text.DeleteParagraphRecordAt(start, record, head) > 0;
}

bool CEditParagraph::WriteCharRecord(const ParaPlace& place, std::uint16_t record, std::int32_t count,
                                     const char16_t* payload) {
  CEditText text(engine_);
  std::vector<std::int32_t> heads;
  if (!text.SelectPart(place.part) || !text.GetAccess() || !SpanHeads(text, place.first, place.last, heads)) {
    return false;
  }
  // Character records go to ruled rows as well, without the row checks that ApplyParaChange makes.
  // The answer is true once the span has been found, whatever became of the single writes.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine()) continue;
    // A refused write leaves its error word; the walk goes on.
    static_cast<void>(Store(text, text.GetLineStart(), record, count, payload, *h));
  }
  RelayoutSpan(text, heads.front(), LastLineOf(text, heads.back()));
  return true;
}

void CEditParagraph::RelayoutSpan(CEditText& text, std::int32_t first, std::int32_t end) {
  // The changed span whole, then on to the text's end as far as lines move.
  const std::int32_t from = first > 0 ? first - 1 : 0;
  if (text.SetLine(from) < 0) return;
  static_cast<void>(text.RelayoutFromLine(end));  // always 1
  text.FlagCaretAfterAttributeChange();
  if (text.SetLine(from) >= 0) static_cast<void>(text.RelayoutLineSpan(from, CEditText::kToTextEnd));  // always 1
}

// ---- The combined writer ---------------------------------------------------------------

bool CEditParagraph::RowsMayChange(CEditText& text, const ParaChange& change, const ParaChangeFlags& given,
                                   std::int32_t first, std::int32_t end) {
  // Three questions, in the order in which WriteChange picks its branch. A style key must exist in
  // the table and its format suit the rows; a rank is judged by the format that RankFormatOf
  // builds for its level; otherwise the first row's future values are checked.
  CStyleTable* styles = Styles();
  if (given[kParaStyleKey]) {
    const CStyleEntry* entry = styles ? styles->FindStyleFormatByKey(static_cast<std::uint16_t>(change.styleKey)) : nullptr;
    return entry && CheckParaStyleChange(text, first, end, entry->record);
  }
  if (given[kParaRank]) {
    StyleFormatRecord rank{};
    std::int32_t value = 0;
    return RankFormatOf(change.rankLevel, rank, value) && CheckParaStyleChange(text, first, end, rank);
  }
  // The first row's values as they will be.
  std::unique_ptr<ParaProps> props = NewParaProps();
  if (!props || !FirstRowProps(text, first, end, *props)) return false;
  ApplyToProps(*props, change, given);
  return CheckParaChange(text, first, end, *props);
}

// Writes one change to the paragraphs of the span from last to first, so that growing records do
// not shift the starts still to be visited. It answers the line where layout began, or -1 when the
// span cannot be resolved. A message the caller left in pending_ is shown here too, unless a
// refused row replaces it.
std::int32_t CEditParagraph::ApplyParaChange(const ParaChange& change, const ParaChangeFlags& given,
                                             std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine) {
  if (!engine_) return -1;
  CEditText text(engine_);
  std::vector<std::int32_t> heads;
  if (!text.SelectPart(part) || !text.GetAccess() || lastLine < firstLine ||
      !SpanHeads(text, firstLine, lastLine, heads)) {
    return -1;
  }
  const std::int32_t first = heads.front();
  const std::int32_t end = LastLineOf(text, heads.back());
  const bool oneLine = heads.size() == 1 && end == first;
  // The row check runs only if the span contains a ruled row at all, and once for the span as a
  // whole. A refusal then affects just the ruled rows; ordinary paragraphs between them still take
  // the change.
  const bool rowsMay = !HasRuledRow(text, heads) || RowsMayChange(text, change, given, first, end);
  bool refused = false;
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine()) continue;
    if (!rowsMay && text.IsKeisenLine()) {
      refused = true;
      continue;
    }
    // The comparison with rbegin marks the paragraph at the span's end, not the first one actually
    // written. If that paragraph is skipped, no other takes over its role for the closing spacing
    // pair.
    if (!WriteChange(text, *h, change, given, h == heads.rbegin(), oneLine)) text.SetError(CEditText::kChangeFailed);
  }
  const std::int32_t from = first > 0 ? first - 1 : 0;
  if (text.SetLine(from) >= 0) static_cast<void>(text.RelayoutFromLine(end));  // always 1
  // A refusal replaces a message that WriteChange may have left, such as the one about head
  // indents on rows. Styles and ranks have their own wording.
  if (refused) pending_ = given[kParaStyleKey] || given[kParaRank] ? kRowsRefusedStyle : kRowsRefusedChange;
  ShowPending();
  return from;
}

// The record holds two pairs of type and value. Normally both take the new one; with keepClosing
// the second pair survives, so 9 and 1100 over a stored 2, 0, 2, 0 gives 9, 1100, 2, 0. The write
// goes to the start of the current line, so callers must have the head set.
bool CEditParagraph::WriteSpacing(CEditText& text, std::int32_t head, std::int32_t type, std::int32_t value,
                                  bool keepClosing, bool closingUnset) {
  const std::int32_t start = text.GetLineStart();
  char16_t pairs[4] = {static_cast<char16_t>(type), static_cast<char16_t>(value), static_cast<char16_t>(type),
                       static_cast<char16_t>(value)};
  if (keepClosing) {
    char16_t old[4] = {};
    std::int32_t count = 0;
    const bool full = text.GetAccess()->ReadParagraphRecord(start, kSpacingRecord, old, 4, count) == 1 && count == 4;
    // Without a complete old record there is no closing pair to keep. Its type then becomes 255
    // for the stepping caller and 0 for the combined writer, with a value of 0.
    pairs[2] = full ? old[2] : closingUnset ? 255 : 0;
    pairs[3] = full ? old[3] : 0;
  }
  return Store(text, start, kSpacingRecord, 4, pairs, head);
}

// Writes the given values into one paragraph whose head is the current line. A style key, a rank
// or a line space is written alone and ends the call. All other values are stored one after
// another; a failure is remembered in the answer but does not keep the later ones from being
// tried.
bool CEditParagraph::WriteChange(CEditText& text, std::int32_t head, const ParaChange& c, const ParaChangeFlags& given,
                                 bool lastOfSpan, bool oneLineSpan) {
  CTextStoreAccess* access = text.GetAccess();
  const std::int32_t start = text.GetLineStart();
  if (!access || start < 0) return false;
  if (given[kParaStyleKey]) {
    const char16_t key = static_cast<char16_t>(c.styleKey);
    // The key goes in first, and the paragraph's own records are removed only if that worked. A
    // refused style therefore leaves the paragraph as it was.
    if (!Store(text, start, kStyleRecord, 1, &key, head)) return false;
    // A paragraph that takes a style format loses its own paragraph values.
    static constexpr std::uint16_t kExplicit[] = {36, 37, 38, 32, 34, 35, 23, 46, 44, 45, 2, 42, 1};
    bool ok = true;
    // Delete stands on the left of the && so that it runs for each record even after a failure.
    for (std::uint16_t record : kExplicit) ok = Delete(text, start, record, head) && ok;
    return ok;
  }
  if (given[kParaRank]) {
    const char16_t rank[2] = {static_cast<char16_t>(c.rankLevel), static_cast<char16_t>(c.rankKey)};
    return Store(text, start, kRankRecord, 2, rank, head);
  }
  if (given[kParaLineSpace]) {
    char16_t packed[2] = {};
    static_cast<void>(PackFlaggedValue(packed, c.lineSpaceUnit == 1, c.lineSpace));  // always two units
    return Store(text, start, kLineSpaceRecord, 2, packed, head);
  }
  bool ok = true;
  const bool ruled = text.IsKeisenLine();
  if (given[kParaAlignment]) {
    // Blanks without attributes of their own at the paragraph's end would
    // hold the aligned text off its edge.
    const std::int32_t last = LastLineOf(text, head);
    if (ruled) {
      // Each row line of the paragraph, last first: the rows before keep their places.
      for (std::int32_t line = last; line >= head; --line) {
        static_cast<void>(TrimCellTrailingBlanks(text, line));  // the units removed
      }
    } else if (text.SetLine(last) >= 0 && text.GetLineLength() > 0) {
      const std::int32_t lineStart = text.GetLineStart();
      static_cast<void>(TrimTrailingBlanks(text, lineStart, lineStart + text.GetLineLength() - 1, true));  // likewise
    }
    const char16_t v = static_cast<char16_t>(c.alignment);
    ok = text.SetLine(head) >= 0 && Store(text, start, kAlignmentRecord, 1, &v, head) && ok;
  }
  if (given[kParaLineEnd]) {
    const char16_t v = static_cast<char16_t>(c.lineEndType);
    ok = Store(text, start, kLineEndRecord, 1, &v, head) && ok;
  }
  if (AnyIndent(given)) {
    if (ruled) {
      // Ruled rows take no indents. Only a request for the head indent leaves a message; the other
      // three are passed over without one.
      if (IndentGiven(given, 0)) pending_ = kNoHeadOnRows;
    } else {
      std::int32_t v[4] = {};
      char16_t old[5] = {};
      std::int32_t count = 0;
      // Old indents are kept only if they are in the change's unit, since numbers of two units
      // cannot stand in one record. Otherwise the values not given become 0. The first unpacked
      // element is the unit, so the four indents start at index 1.
      if (access->ReadParagraphRecord(start, kIndentRecord, old, 5, count) == 1 && count == 5 && old[0] == c.indentUnit) {
        std::int32_t unpacked[5] = {};
        UnpackIndentValues(old, unpacked);
        std::copy(unpacked + 1, unpacked + 5, v);
      }
      // Head and end come first because the shifts are measured from their final values. A head of
      // 500 with a shift of -200 puts the first line at 300; an end of 100 with a shift of 50 puts
      // the first line's end at 50. A head given alone leaves the stored first line where it was.
      if (IndentGiven(given, 0)) v[0] = c.head;
      if (IndentGiven(given, 1)) v[1] = c.end;
      const auto sum = [](std::int64_t a, std::int64_t b) {
        // Adding in 64 bits and clamping afterwards keeps extreme shifts from overflowing. The end
        // shift is widened before it is negated for the same reason.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, INT32_MIN, INT32_MAX));
      };
      if (IndentGiven(given, 2)) v[2] = sum(v[0], c.headShift);
      if (IndentGiven(given, 3)) v[3] = sum(v[1], -static_cast<std::int64_t>(c.endShift));
      char16_t packed[5] = {};
      static_cast<void>(PackIndentValues(packed, c.indentUnit, v[0], v[1], v[2], v[3]));  // always five units
      ok = Store(text, start, kIndentRecord, 5, packed, head) && ok;
    }
  }
  if (given[kParaSpacingType] || given[kParaAbsSpacing] || given[kParaRelSpacing]) {
    // Only the last paragraph of a span of more than one line keeps its closing pair, and not for
    // type 7. A single one-line paragraph gets both pairs.
    const bool keep = lastOfSpan && !oneLineSpan && c.spacingType != kNeverStepped;
    ok = text.SetLine(head) >= 0 && WriteSpacing(text, head, c.spacingType, c.spacingValue, keep, false) && ok;
  }
  if (given[kParaAbsTop] || given[kParaRelTop]) {
    char16_t packed[2] = {};
    static_cast<void>(PackFlaggedValue(packed, c.topUnit == 1, c.top));  // always two units
    ok = Store(text, start, kTopRecord, 2, packed, head) && ok;
  }
  if (given[kParaAbsBottom] || given[kParaRelBottom]) {
    char16_t packed[2] = {};
    static_cast<void>(PackFlaggedValue(packed, c.bottomUnit == 1, c.bottom));  // always two units
    ok = Store(text, start, kBottomRecord, 2, packed, head) && ok;
  }
  const auto one = [&](ParaChangeFlag flag, std::uint16_t record, std::int32_t value) {
    if (!given[flag]) return;
    const char16_t v = static_cast<char16_t>(value);
    ok = Store(text, start, record, 1, &v, head) && ok;
  };
  one(kParaBasePosition, kBasePositionRecord, c.basePosition);
  one(kParaContentLine, kContentRecord, c.contentLine);
  one(kParaChainedLine, kChainedRecord, c.chainedLine != 0 ? 1 : 0);
  one(kParaCommentLine, kCommentRecord, c.commentLine != 0 ? 1 : 0);
  if (given[kParaLineLength]) {
    // The leading 0 tells this record from a character spacing, which starts with 1 under the same
    // code. The length is the middle unit.
    const char16_t v[3] = {0, static_cast<char16_t>(c.lineLength), 0};
    ok = Store(text, start, kLineLengthRecord, 3, v, head) && ok;
  }
  if (given[kParaAbsTabs] || given[kParaRelTabs]) {
    if (c.tabCount == 0) {
      ok = Delete(text, start, kTabsRecord, head) && ok;
    } else {
      std::array<std::uint8_t, kParaMostTabStops> kinds{};
      for (int i = 0; i < c.tabCount; ++i) kinds[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.tabTypes[i]);
      // Room for two units in front and two for each of the most stops allowed. PackTabStops
      // answers how many it filled, and just those are stored.
      std::array<char16_t, 2 + 2 * kParaMostTabStops> packed{};
      const int units = PackTabStops(packed.data(), c.tabKind, c.tabCount, kinds.data(), c.tabPositions);
      ok = Store(text, start, kTabsRecord, units, packed.data(), head) && ok;
    }
  }
  return ok;
}

// Answers 1 when the key was stored, 0 when the name leads to no paragraph format or a ruled row
// would not bear it, and -1 when the line cannot be reached or the write fails. Only the style
// record is written: the paragraph's other records stay and no layout is run.
int CEditParagraph::ApplyStyleByName(const std::u16string& name, std::uint16_t part, std::int32_t line) {
  CStyleTable* styles = Styles();
  const CStyleEntry* entry = styles && !name.empty() ? styles->GetStyleFormatByName(name) : nullptr;
  constexpr std::uint8_t kCharacterFormat = 1;
  if (!entry || entry->record.Type == kCharacterFormat) return 0;
  CEditText text(engine_);
  if (!engine_ || !text.SelectPart(part) || !text.GetAccess() || text.SetLine(line) < 0) return -1;
  const std::int32_t head = text.GetParagraphFirstLine(line);
  if (head < 0 || text.SetLine(head) < 0) return -1;
  if (text.IsKeisenLine() && !CheckParaStyleChange(text, head, LastLineOf(text, head), entry->record)) return 0;
  if (text.SetLine(head) < 0) return -1;
  const char16_t key = entry->key;
  return Store(text, text.GetLineStart(), kStyleRecord, 1, &key, head) ? 1 : -1;
}

// ---- Argument lists -------------------------------------------------------------------

int CEditParagraph::SetAttrs(const ParaPlace& place, const automation::MacroArgList& args) {
  pending_ = 0;
  lastMessage_ = 0;
  if (!engine_) return 0;
  // Null stands both for an argument beyond the end of the list and for one left out, so the
  // blocks below need a single test.
  const auto given = [&](std::uint32_t i) -> const MacroValue* {
    const MacroValue* v = i < args.GetCount() ? args.GetArgNamed(i) : nullptr;
    return CEditAttrText::IsArgumentGiven(v) ? v : nullptr;
  };
  ParaChange c;
  ParaChangeFlags flags;
  // The flag is set together with the field, and only for an argument that was given. What was
  // left out therefore keeps its value in the paragraph instead of being written as 0.
  const auto number = [&](std::uint32_t i, ParaChangeFlag flag, std::int32_t& field) {
    if (const MacroValue* v = given(i)) {
      field = v->ToLong();
      flags.set(flag);
    }
  };
  number(0, kParaAlignment, c.alignment);
  number(1, kParaLineEnd, c.lineEndType);
  // Indents: any absolute one puts the relative ones aside.
  std::int32_t* indents[4] = {&c.head, &c.end, &c.headShift, &c.endShift};
  for (std::uint32_t k = 0; k < 4; ++k) {
    if (const MacroValue* v = given(2 + k)) {
      *indents[k] = Hundredths(v->ToDouble());
      flags.set(static_cast<std::size_t>(kParaAbsHead + k));
      c.indentUnit = 1;
    }
  }
  // Arguments 6 to 9 are read only if none of the absolute indents came. They are whole numbers
  // taken without scaling and share the fields of the absolute ones, with unit 0.
  if (!flags[kParaAbsHead] && !flags[kParaAbsEnd] && !flags[kParaAbsHeadShift] && !flags[kParaAbsEndShift]) {
    // RelIndentHead .. RelIndentEndShirt.
    for (std::uint32_t k = 0; k < 4; ++k) number(6 + k, static_cast<ParaChangeFlag>(kParaRelHead + k), *indents[k]);
    c.indentUnit = 0;
  }
  // Line spacing: the last one given decides.
  // A type the automation does not number changes nothing.
  if (const MacroValue* v = given(10); v && StoredSpacingType(v->ToLong()) >= 0) {
    c.spacingType = StoredSpacingType(v->ToLong());
    c.spacingValue = 0;
    flags.set(kParaSpacingType);
  }
  if (const MacroValue* v = given(11)) {
    // This overwrites a type from argument 10, and argument 12 below overwrites both. The earlier
    // flags may stay set, because WriteChange handles the three alike and reads only the final
    // type and value.
    c.spacingType = kAbsolute;
    c.spacingValue = Hundredths(v->ToDouble());
    flags.set(kParaAbsSpacing);
  }
  if (const MacroValue* v = given(12)) {
    c.spacingType = kRelative;
    c.spacingValue = Hundredths(v->ToDouble(), 10.0);
    flags.set(kParaRelSpacing);
  }
  // Spaces before and after: a relative one replaces its absolute twin.
  const auto space = [&](std::uint32_t i, ParaChangeFlag flag, std::int32_t unit, std::int32_t& unitField,
                         std::int32_t& field, ParaChangeFlag twin) {
    if (const MacroValue* v = given(i)) {
      field = Hundredths(v->ToDouble(), unit == 1 ? 100.0 : 10.0);
      unitField = unit;
      // Both units share one field, so just one of the twin flags may remain or the value would be
      // taken in the wrong unit. The relative calls come after the absolute ones and thus win.
      flags.set(flag);
      flags.reset(twin);
    }
  };
  space(13, kParaAbsTop, 1, c.topUnit, c.top, kParaRelTop);
  space(14, kParaAbsBottom, 1, c.bottomUnit, c.bottom, kParaRelBottom);
  space(15, kParaRelTop, 0, c.topUnit, c.top, kParaAbsTop);
  space(16, kParaRelBottom, 0, c.bottomUnit, c.bottom, kParaAbsBottom);
  number(17, kParaBasePosition, c.basePosition);
  number(18, kParaContentLine, c.contentLine);
  number(19, kParaChainedLine, c.chainedLine);
  number(20, kParaCommentLine, c.commentLine);
  // The forbidden values are taken out of the change and the rest still goes through. Comment
  // lines are allowed in footnotes and stay.
  if ((place.flags & kParaInFootnotes) != 0 && (flags[kParaContentLine] || flags[kParaChainedLine])) {
    pending_ = kNotInFootnotes;
    flags.reset(kParaContentLine);
    flags.reset(kParaChainedLine);
  }
  if ((place.flags & (kParaInDecoration | kParaInFrame)) != 0 &&
      (flags[kParaContentLine] || flags[kParaChainedLine] || flags[kParaCommentLine])) {
    // Passing true skips the footnote test, so the answer is the message for a decoration or a
    // frame. It replaces one set just above.
    pending_ = RestrictionOf(place.flags, true);
    flags.reset(kParaContentLine);
    flags.reset(kParaChainedLine);
    flags.reset(kParaCommentLine);
  }
  if (const MacroValue* v = given(21)) {
    c.lineLength = Hundredths(v->ToDouble(), 2.0);
    flags.set(kParaLineLength);
  }
  // Tabs: the whole array is counted before the count is limited.
  for (std::uint32_t i = 22; i <= 23; ++i) {
    const MacroValue* v = given(i);
    if (!v) continue;
    MacroValue array;
    array.CopyViewDeref(*v);
    const bool absolute = i == 22;
    // A plain value instead of an array counts as one stop. An empty array gives a count of 0,
    // which removes the paragraph's tabs.
    std::uint32_t n = 1;
    if (array.Type() == platform::kMacroArray) n = platform::MacroArrayCount(array);
    const std::int32_t count = static_cast<std::int32_t>(std::min<std::uint32_t>(n, kParaMostTabStops));
    for (std::int32_t k = 0; k < count; ++k) {
      MacroValue element;
      if (array.Type() == platform::kMacroArray) {
        element.CopyViewDeref(automation::MacroArray::InOrder(array, static_cast<std::uint32_t>(k)));
      } else {
        element.CopyViewDeref(array);
      }
      c.tabTypes[k] = 0;
      c.tabPositions[k] = absolute ? Hundredths(element.ToDouble()) : element.ToLong();
    }
    c.tabKind = absolute ? 1 : 0;
    // The same rule as in SetAttr: one stop at 0 means no tabs. With both arguments given, the
    // relative one is read last, overwrites the stops and clears the absolute flag.
    c.tabCount = count == 1 && c.tabPositions[0] == 0 ? 0 : count;
    flags.set(absolute ? kParaAbsTabs : kParaRelTabs);
    if (!absolute) flags.reset(kParaAbsTabs);
  }
  // Kept aside because ApplyParaChange shows and empties pending_, possibly with another message
  // in its place.
  const std::int32_t message = pending_;
  const std::int32_t line = flags.any() ? ApplyParaChange(c, flags, place.part, place.first, place.last) : -1;
  if (line >= 0) {
    CEditText text(engine_);
    if (text.SelectPart(place.part) && text.SetLine(line) >= 0) text.FlagCaretAfterAttributeChange();
  }
  // The argument's refusal is shown even when the rest went through.
  if (message != 0 && lastMessage_ == 0) {
    pending_ = message;
    ShowPending();
  }
  return 1;
}

int CEditParagraph::CancelAttrs(const ParaPlace& place, const automation::MacroArgList& args) {
  pending_ = 0;
  lastMessage_ = 0;
  if (!engine_) return 0;
  // The position in this list is the argument's index: a nonzero argument 0 removes record 36,
  // argument 10 record 2 and argument 11 record 42. Arguments left out or 0 keep their record.
  static constexpr std::uint16_t kByArgument[] = {36, 37, 38, 32, 34, 35, 23, 46, 44, 45, 2, 42};
  std::vector<std::uint16_t> records;
  for (std::uint32_t i = 0; i < std::size(kByArgument); ++i) {
    const MacroValue* v = i < args.GetCount() ? args.GetArgNamed(i) : nullptr;
    if (CEditAttrText::IsArgumentGiven(v) && v->ToLong() != 0) records.push_back(kByArgument[i]);
  }
  // Nothing to cancel counts as done, without touching or laying out the text.
  if (records.empty()) return 1;
  static_cast<void>(DeleteRecords(place, records.data(), records.size()));  // answers 1 once the span was found
  return 1;
}

int CEditParagraph::GetAttrs(const ParaPlace& place, MacroValue& values, MacroValue& states) {
  if (!engine_) return 0;
  // These are caret codes even for a range, as ReadParagraphAttribute expects. Apart from the one
  // for Indent, each is one above the caret code that sets the same attribute: 128 sets the
  // alignment and 129 reads it.
  static constexpr struct {
    const char16_t* key;
    int code;
  } kReads[] = {{u"Alignment", 129},   {u"LineEndType", 132}, {u"Indent", 141},      {u"LineSpacing", 105},
                {u"ParaTop", 117},     {u"ParaBottom", 120},  {u"BasePosition", 102}, {u"ContentLine", 114},
                {u"ChainedLine", 108}, {u"CommentLine", 111}, {u"LineLength", 99},   {u"CharSize", 5},
                {u"Tab", 135}};
  values.MakeArray();
  states.MakeArray();
  for (const auto& read : kReads) {
    AttributeRead out;
    ReadParagraphAttribute(*engine_, place.part, place.first, place.last, read.code, out);
    PutKeyed(values, read.key, out.value);
    MacroValue state;
    // A state of -1 means that the code was not read. The key is still entered, with an empty
    // value, so both lists carry the same keys.
    if (out.state != -1) state.SetLong(out.state);
    PutKeyed(states, read.key, state);
  }
  return 1;
}

int CEditParagraph::SetIndentValue(const ParaPlace& place, std::int32_t unit, int which, std::int32_t value) {
  pending_ = 0;
  lastMessage_ = 0;
  if (which < 0 || which > 3) return 0;
  ParaChange c;
  ParaChangeFlags given;
  c.indentUnit = unit == 1 ? 1 : 0;
  std::int32_t* fields[4] = {&c.head, &c.end, &c.headShift, &c.endShift};
  *fields[which] = value;
  // One flag is set, so WriteChange keeps the other indents of a record in the same unit. For 2
  // and 3 the value is a shift: with a stored head of 500, -200 puts the first line at 300.
  given.set(static_cast<std::size_t>((unit == 1 ? kParaAbsHead : kParaRelHead) + which));
  return ApplyOverPlace(c, given, place);
}

int CEditParagraph::SetIndentsFromBlock(const ParaPlace& place, const ParaIndentBlock& block) {
  CEditText text(engine_);
  std::vector<std::int32_t> heads;
  if (!engine_ || !text.SelectPart(place.part) || !text.GetAccess() ||
      !SpanHeads(text, place.first, place.last, heads)) {
    return 0;
  }
  // Unlike the steps and jumps, this works on each paragraph's own record, so paragraphs with
  // different indents keep the values that the block leaves open.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine() || text.IsKeisenLine()) continue;
    const std::int32_t start = text.GetLineStart();
    char16_t old[5] = {};
    std::int32_t count = 0;
    std::int32_t v[5] = {};
    const bool has = text.GetAccess()->ReadParagraphRecord(start, kIndentRecord, old, 5, count) == 1 && count == 5;
    if (has) UnpackIndentValues(old, v);
    // A unit of -1 in the block keeps the record's unit, or 0 where there is no record.
    std::int32_t unit = block.unit != -1 ? block.unit : has ? v[0] : 0;
    if (has && block.unit != -1 && v[0] != block.unit) {
      // Another unit: the record's values are converted through the text part.
      ModelObjectPtr holder;
      CDocumentModel* model = engine_->Host().GetDocumentModel();
      const TextId id = text.GetAccess()->GetTextId();
      auto* part = model && model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) == 1
                       ? dynamic_cast<CTextPart*>(holder.get())
                       : nullptr;
      // The stored numbers are the starting point. They stay in use when no text part can be had
      // or when it answers in a unit other than the block's.
      std::int32_t converted[4] = {v[1], v[2], v[3], v[4]};
      if (part) {
        part->LoadParagraph(start);
        part->SetPosition(start);
        std::int32_t effective[4] = {};
        if (part->GetParaIndents(effective) == block.unit) std::copy(effective, effective + 4, converted);
      }
      std::copy(converted, converted + 4, v + 1);
    }
    const std::int32_t given[4] = {block.head, block.end, block.firstHead, block.firstEnd};
    // Applied after the conversion, because the block's values are already in the target unit. -1
    // means leave as is. The third and fourth values are the first line's own indents and not
    // shifts.
    for (int k = 0; k < 4; ++k) {
      if (given[k] != -1) v[k + 1] = given[k];
    }
    char16_t packed[5] = {};
    static_cast<void>(PackIndentValues(packed, unit, v[1], v[2], v[3], v[4]));  // always five units
    static_cast<void>(Store(text, start, kIndentRecord, 5, packed, *h));  // a refused write leaves its error word
  }
  RelayoutSpan(text, heads.front(), LastLineOf(text, heads.back()));
  return 1;
}

// ---- Indent steps -----------------------------------------------------------------------

struct CEditParagraph::IndentSpan {
  std::vector<std::int32_t> heads;
  std::int32_t head = 0;
  ModelObjectPtr holder;  // keeps the text part alive
  // Borrowed from the holder and valid only as long as it lives, so the two must stay together in
  // this struct.
  CTextPart* part = nullptr;
  // Head, end, first line's head, first line's end, the order in which PackIndentValues takes
  // them.
  std::int32_t v[4] = {};
  std::int32_t unit = 0;
};

// The span's paragraph heads and the indents in effect at its first;
// false when they cannot be read (at the caret also on a ruled or border line).
bool CEditParagraph::ReadSpanIndents(CEditText& text, const ParaPlace& place, bool caretForm, IndentSpan& out) {
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  if (!model || !text.SelectPart(place.part) || !text.GetAccess() ||
      !SpanHeads(text, place.first, place.last, out.heads)) {
    return false;
  }
  out.head = out.heads.front();
  if (text.SetLine(out.head) < 0) return false;
  if (caretForm && (text.IsKeisenLine() || text.IsPageStyleBorderLine())) return false;
  const TextId id = text.GetAccess()->GetTextId();
  if (model->CreateObject(CDocumentModel::kTextPartObject, out.holder, &id) != 1) return false;
  out.part = dynamic_cast<CTextPart*>(out.holder.get());
  if (!out.part) return false;
  const std::int32_t start = text.GetLineStart();
  // The part has to be put on the paragraph before it is asked. Its answer covers indents that
  // come from a style as well as the paragraph's own, unlike a read of record 38. Any unit but 1
  // is treated as characters.
  out.part->LoadParagraph(start);
  out.part->SetPosition(start);
  out.unit = out.part->GetParaIndents(out.v) == 1 ? 1 : 0;
  return true;
}

// The packed indents into the paragraphs of the targets (the caret's alone,
// or the span's), laid out again from the first.
void CEditParagraph::WriteIndents(CEditText& text, const IndentSpan& span, bool caretForm, const char16_t packed[5]) {
  // One set of indents, worked out from the first paragraph, goes to each target. Stepping a span
  // therefore also evens out differences between its paragraphs.
  const std::vector<std::int32_t> targets = caretForm ? std::vector<std::int32_t>{span.head} : span.heads;
  for (auto h = targets.rbegin(); h != targets.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine() || text.IsKeisenLine()) continue;
    // A refused write leaves its error word; the walk goes on.
    static_cast<void>(Store(text, text.GetLineStart(), kIndentRecord, 5, packed, *h));
  }
  RelayoutSpan(text, span.head, LastLineOf(text, targets.back()));
}


std::int32_t CEditParagraph::GetAreaLineLength(const AreaRef& area, std::int32_t page, std::int32_t line) {
  CEditText text(engine_);
  if (text.AttachToArea(area, page) != 1) return -1;
  return AreaLineLength(text, line);
}

int CEditParagraph::StepIndent(const ParaPlace& place, bool plus, bool caretForm) {
  CEditText text(engine_);
  IndentSpan span;
  if (!ReadSpanIndents(text, place, caretForm, span)) return 0;
  const std::int32_t head = span.head;
  CTextPart* part = span.part;
  std::int32_t (&v)[4] = span.v;
  std::int32_t& unit = span.unit;
  // Nothing is left to take back, so the call is done without writing a record of zeros.
  if (caretForm && !plus && v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) return 1;
  // Columns are those of the caret's line, or of the span's first.
  const std::int32_t line = caretForm ? place.first : head;
  const std::int32_t box = LineBoxWidth(text, line);
  // Forward means the start of the next column, held to the width left beside the opposite indent.
  // Back means the start of the current column, or of the one before if already at a start. With
  // columns at 0, 100 and 200 and each position counted to the column it lies in, 150 goes to 200
  // or 100, and 200 goes back to 100.
  const auto step = [&](std::int32_t position, std::int32_t other) {
    if (plus) {
      const std::int32_t limit = box - other;
      if (limit < 1) return 0;
      return std::min(IndentColumnStart(text, line, IndentColumnOf(text, line, position) + 1), limit);
    }
    if (position == 0) return 0;
    const std::int32_t c = IndentColumnOf(text, line, position - 1);
    const std::int32_t at = IndentColumnStart(text, line, c);
    if (at < position) return at;
    return c < 1 ? 0 : IndentColumnStart(text, line, c - 1);
  };
  // With the caret on a later line only the body's indents move and the first line stays. On the
  // first line, and for a span, both move.
  const bool moveFirst = !caretForm || place.first == head;
  // After this a span is always in positions, so the branch for characters below is reached only
  // from the caret.
  if (!caretForm && unit == 0) {
    // Characters become positions first.
    for (std::int32_t& value : v) value = IndentColumnStart(text, line, value);
    unit = 1;
  }
  if (unit == 1) {
    v[0] = step(v[0], v[1]);
    if (moveFirst) v[2] = step(v[2], v[3]);
  } else {
    // In characters the caret form steps one character while there is room,
    // bounded by the line length in force at the caret's line.
    std::int32_t perLine = -1;
    AreaRef area;
    if (caretForm && text.GetLineAreaCopy(area, place.first) == 1) {
      perLine = GetAreaLineLength(area, text.GetPageOfLine(place.first), place.first);
    }
    // The part's characters per line stand in when the caret's area or its line length cannot be
    // found.
    if (perLine < 0) perLine = part->GetCharsPerLine();
    // With 40 characters per line and 2 taken on the other side, 37 steps to 38 and 38 stays.
    // Going back stops at 0.
    const auto byOne = [&](std::int32_t value, std::int32_t other) {
      if (plus) return value < perLine - other ? value + 1 : value;
      return value > 0 ? value - 1 : value;
    };
    v[0] = byOne(v[0], v[1]);
    if (moveFirst) v[2] = byOne(v[2], v[3]);
  }
  char16_t packed[5] = {};
  static_cast<void>(PackIndentValues(packed, unit, v[0], v[1], v[2], v[3]));  // always five units
  WriteIndents(text, span, caretForm, packed);
  return 1;
}

int CEditParagraph::JumpIndent(const ParaPlace& place, bool right, bool caretForm) {
  CEditText text(engine_);
  IndentSpan span;
  if (!ReadSpanIndents(text, place, caretForm, span)) return 0;
  const std::int32_t head = span.head;
  CTextPart* part = span.part;
  std::int32_t (&v)[4] = span.v;
  const std::int32_t unit = span.unit;
  if (caretForm && !right && v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) return 1;
  const std::int32_t line = caretForm ? place.first : head;
  const auto toPosition = [&](std::int32_t chars) { return IndentColumnStart(text, line, chars); };
  // Stops, interval and box width are all compared as positions, so indents in characters are
  // converted first. They may be turned back at the end.
  if (unit == 0) {
    for (std::int32_t& value : v) value = toPosition(value);
  }
  // The tab stops as positions, and the default interval beyond them.
  std::int32_t count = 0;
  std::array<std::uint8_t, kParaMostTabStops> kinds{};
  std::array<std::int32_t, kParaMostTabStops> stops{};
  const bool relativeTabs = part->GetParaTabStops(count, kinds.data(), stops.data()) != 1;
  // The count serves as an index into the fixed arrays, so it is limited before any stop is read.
  count = std::clamp<std::int32_t>(count, 0, kParaMostTabStops);
  if (relativeTabs) {
    for (std::int32_t i = 0; i < count; ++i) stops[static_cast<std::size_t>(i)] = toPosition(stops[static_cast<std::size_t>(i)]);
  }
  const FormValue interval = part->GetDefaultTabInterval();
  // The final stop is taken as the farthest, which needs the stops in ascending order; the two
  // searches below depend on that too. Without stops it is 0 and the interval alone decides.
  const std::int32_t last = count > 0 ? stops[static_cast<std::size_t>(count - 1)] : 0;
  const bool onFirst = !caretForm || place.first == head;
  const std::int32_t c = onFirst ? v[2] : v[0];
  std::int32_t moved = c;
  bool byInterval = false;
  // Explicit stops count as long as one lies in the way, the default interval only beyond the
  // last. With stops at 300 and 700, 300 goes right to 700, 700 goes left to 300 and 200 goes left
  // to 0. Beyond the last stop with an interval of 0 nothing moves.
  if (right ? c < last : c <= last) {
    if (right) {
      for (std::int32_t i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] > c) {
          moved = stops[static_cast<std::size_t>(i)];
          break;
        }
      }
    } else {
      moved = 0;
      for (std::int32_t i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] < c) moved = stops[static_cast<std::size_t>(i)];
      }
    }
  } else if (interval.value > 0) {
    byInterval = true;
    const std::int32_t step = interval.value;
    if (interval.form == 1) {
      // With an interval of 400, 900 goes right to 1200 and left to 800. Subtracting 1 first makes
      // an exact multiple go back a full interval, so 800 goes to 400 and does not stay.
      moved = right ? (c / step + 1) * step : (c < 1 ? 0 : (c - 1) / step * step);
    } else if (right) {
      moved = toPosition((IndentColumnOf(text, line, c) / step + 1) * step);
    } else {
      // The last column multiple of the interval that starts before c.
      moved = 0;
      for (std::int32_t k = IndentColumnOf(text, line, c) / step * step; k >= 0; k -= step) {
        if (toPosition(k) < c) {
          moved = toPosition(k);
          break;
        }
      }
    }
    // Going left by the interval must not leap over an explicit stop: from 800, with the last stop
    // at 700 and an interval of 400, the result is 700 and not 400.
    if (!right) moved = std::max(moved, last);
  }
  const std::int32_t box = LineBoxWidth(text, line);
  const auto limited = [&](std::int32_t value, std::int32_t other) {
    const std::int32_t limit = box - other;
    return limit < 1 ? 0 : std::min(value, limit);
  };
  if (onFirst) {
    // The body moves by the same distance as the first line, so the difference between them is
    // kept: 200 and 500 with a jump to 700 become 400 and 700. It stops at 0, where the difference
    // shrinks.
    v[0] = std::max(v[0] + (moved - c), 0);
    v[2] = limited(moved, v[3]);
  } else {
    v[0] = moved;
  }
  v[0] = limited(v[0], v[1]);
  std::int32_t written = 1;
  // At the caret the indents go back to characters when the stops that gave the place are.
  const bool relativeSource = byInterval ? interval.form != 1 : relativeTabs;
  // Only the caret form goes back to characters; a span's indents remain positions. The unit
  // written has to follow the conversion, hence the 0.
  if (caretForm && relativeSource) {
    for (std::int32_t& value : v) value = IndentColumnOf(text, line, value);
    written = 0;
  }
  char16_t packed[5] = {};
  static_cast<void>(PackIndentValues(packed, written, v[0], v[1], v[2], v[3]));  // always five units
  WriteIndents(text, span, caretForm, packed);
  return 1;
}

// ---- Line spacing steps ----------------------------------------------------------------

int CEditParagraph::StepLineSpacing(const ParaPlace& place, bool plus) {
  CEditText text(engine_);
  std::vector<std::int32_t> heads;
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  if (!model || !text.SelectPart(place.part) || !text.GetAccess() || !SpanHeads(text, place.first, place.last, heads)) {
    return 0;
  }
  const std::int32_t first = heads.front();
  const std::int32_t end = LastLineOf(text, heads.back());
  const bool oneLine = heads.size() == 1 && end == first;
  const TextId id = text.GetAccess()->GetTextId();
  const std::int32_t step = plus ? 100 : -100;
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine()) continue;
    ModelObjectPtr holder;
    if (model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return 0;
    auto* part = dynamic_cast<CTextPart*>(holder.get());
    if (!part) return 0;
    const std::int32_t start = text.GetLineStart();
    part->LoadParagraph(start);
    part->SetPosition(start);
    std::int32_t type = 0;
    std::int32_t value = 0;
    part->GetLineSpacingRule(false, type, value);
    // The paragraph's own stored type, which the rule reads as a default.
    char16_t own[2] = {};
    std::int32_t owned = 0;
    // A record of one unit gives the type with a value of 0. The value is read as signed 16 bits.
    if (text.GetAccess()->ReadParagraphRecord(start, kSpacingRecord, own, 2, owned) == 1 && owned >= 1) {
      type = own[0];
      value = owned >= 2 ? static_cast<std::int16_t>(own[1]) : 0;
    }
    std::int32_t newType = kRelative;
    std::int32_t newValue = 0;
    // Skipped before anything is written, so these paragraphs keep their record while others in
    // the span are stepped.
    if (type == kNeverStepped) continue;
    if (type == 0 || type == kAbsolute) {
      // Type 0 has no value to step from, so the line feed in effect is used and the paragraph
      // becomes absolute. The steps are about a tenth and undo each other on round values: 100
      // goes up to 110, and 110 goes down to 100.
      const std::int32_t feed = type == kAbsolute ? value : part->ComputeLineFeed().value;
      newType = kAbsolute;
      // Halves round up.
      newValue = plus ? (feed + 5) / 10 * 11 : (2 * feed + 11) / 22 * 10;
      newValue = std::clamp(newValue, 0, kMostSpacing);
    } else {
      // Named types store no usable number, so each is given a relative value to start from. Type
      // 2 counts as 500 and steps to 600 or 400, after which the paragraph is of the relative
      // type. Types not listed step from their own value.
      std::int32_t base = value;
      switch (type) {
        case 2: base = 500; break;
        case 3: base = 330; break;
        case 4: base = 250; break;
        case 5: base = 670; break;
        case 6: base = 750; break;
        case 255: base = 1000; break;
        default: break;
      }
      // The ends hold: 50 stepped down gives 0, and 1950 stepped up gives 2000.
      newValue = std::clamp(base + step, 0, kMostRelativeSpacing);
    }
    // The span's last paragraph keeps its closing pair, as in WriteChange, but here one that was
    // never stored is marked 255.
    const bool keep = h == heads.rbegin() && !oneLine;
    if (!WriteSpacing(text, *h, newType, newValue, keep, true)) text.SetError(CEditText::kChangeFailed);
  }
  if (text.SetLine(first) >= 0) {
    text.FlagCaretAfterAttributeChange();
    static_cast<void>(text.RelayoutFromLine(end));  // always 1
  }
  return 1;
}

}  // namespace mavo::ovmavo
