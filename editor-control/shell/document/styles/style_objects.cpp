/*
 * Lets macros read and change character and paragraph attributes and the caret paragraph's outline
 * rank, at the caret or over a range. The style objects keep a kind and callbacks for their span
 * and range, not positions, so each call resolves the document, engine, caret and range again. A
 * read builds an attribute source for that call and passes it to a style reader. A put binds to
 * the engine, converts the macro's value to stored units, and runs a numeric attribute code that
 * depends on whether the target is the caret or a range. Changes close the open undo step before
 * they write. The member tables at the end tie the macro names to these methods through template
 * indexes, which must stay in step with the code tables.
 */
#include "editor-control/shell/document/styles/style_objects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/caret_attribute_source.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/cursor/range_object.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "editor-control/model/document_model.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace children;

// No argument and an empty first argument both give nullopt, which the readers receive as "no mode
// given" and can tell from an explicit 0.
std::optional<std::int32_t> ModeArg(const automation::MacroArgList& args) {
  if (args.GetCount() == 0 || args.IsArgEmpty(0)) return std::nullopt;
  return args.GetArgNamed(0)->ToLong();
}

struct Engine {
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
};

// False means there is no caret to work with, because the document, the engine or the caret is
// gone. The engine may already be filled in then, so callers use the pair only after true.
bool Reach(const CDocumentChild& child, Engine& out) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return false;
  out.engine = c.control->GetEditPublic();
  out.caret = out.engine ? out.engine->GetCaret() : nullptr;
  return out.caret != nullptr;
}

// Runs read with the attribute source of the caret or of the span.
template <class Read>
void WithSource(const CDocumentChild& child, bool atCaret, bool rangeCodes, const StyleSpanOf& span, Read read) {
  // When nothing can be reached the read callback does not run, so a getter leaves its result as
  // it was on entry.
  Engine e;
  if (!Reach(child, e)) return;
  // At the caret the span callback is never asked, which is why the caret's own style objects can
  // be made without one.
  if (atCaret) {
    CCaretAttributeSource source(*e.engine, *e.caret);
    read(source);
    return;
  }
  // The span is asked for on each read, so the answer follows a range that has moved since the
  // style object was made. A missing callback, or one that reports no span, ends the read quietly.
  StyleSpan s;
  if (!span || !span(s)) return;
  std::int32_t first = -1;
  std::int32_t last = -1;
  // The source needs the lines of the span as well as its positions, so they are worked out before
  // it is built.
  SpanLines(*e.engine, s.part, s.start, s.end, first, last);
  CSpanAttributeSource source(*e.engine, s.part, s.start, s.end, first, last, rangeCodes);
  read(source);
}

// Declared ahead because the constructors below need the class tables, while the tables can only
// be built at the end, once the member templates they point to are defined.
const UvraClassInfo& CharStyleClassInfo();
const UvraClassInfo& ParaStyleClassInfo();

// Millimetres (or per cent, with scale 10) to the stored units, truncated.
std::int32_t Scaled(const automation::MacroValue& v, double scale) {
  // The small nudge away from zero keeps binary rounding from losing a unit: 0.29 mm x 100 comes
  // out as 28.999999999999996, which would truncate to 28, but gives 29 here. NaN and infinity
  // become 0, and larger values stop at plus or minus 2147483647, so the cast stays in range.
  const double x = v.ToDouble() * scale;
  if (!std::isfinite(x)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(x + (x >= 0 ? 1e-7 : -1e-7)), -2147483647.0, 2147483647.0));
}

// Called before a change is written so that the change does not join the undo step left open by
// earlier edits. Without an undo manager it does nothing.
void CloseStep(CVantorControl& control) {
  if (control.GetUndoManager()) static_cast<void>(control.GetUndoManager()->EndStep());  // an empty step closes as well
}

// The line space properties' read indexes.
constexpr int kParaAbsLineSpace = 25;
constexpr int kParaRelLineSpace = 26;

}  // namespace

// Refuses a negative start, an empty range and a range whose ends lie in different text parts,
// since a span names one part only. On refusal the output is left untouched.
bool SpanOfRange(const CRangeUnit& range, StyleSpan& out) {
  const CEditLocation& start = range.NormalizedStart();
  const CEditLocation& end = range.NormalizedEnd();
  if (start.position < 0 || end.position <= start.position || start.PartNumber() != end.PartNumber()) return false;
  out = {start.PartNumber(), start.position, end.position};
  return true;
}

// ---- ICharcterStyle ----------------------------------------------------------------

CCharStyle::CCharStyle(const CVantorControl& control, int kind, StyleSpanOf span, StyleRangeOf range)
    : CDocumentChild(&CharStyleClassInfo(), control), kind_(kind), span_(std::move(span)), range_(std::move(range)) {}

template <class Read>
void CCharStyle::WithReader(Read read) {
  // Kinds 1 and 3 read at the caret, 2 and 4 over the span. The range codes are asked for with
  // kind 2 alone: a paragraph style's character style over a range uses the span but not those
  // codes.
  const bool atCaret = kind_ == CCharStyleReader::kAtCaret || kind_ == CCharStyleReader::kCaretParagraph;
  WithSource(*this, atCaret, kind_ == CCharStyleReader::kOverRange, span_, [&](AttributeSource& source) {
    CCharStyleReader style(kind_, &source);
    read(style);
  });
}

template <int Index>
void CCharStyle::MemberGetProperty(Args& args, Value& result) {
  // Only a single argument is a mode; none or more read the value.
  const std::optional<std::int32_t> mode = args.GetCount() == 1 ? ModeArg(args) : std::nullopt;
  WithReader([&](CCharStyleReader& style) { style.ReadProperty(mode, Index, result); });
}

// Unlike the plain properties, which take a mode only when exactly one argument is given, this
// takes the first argument as the mode even when a second one follows.
void CCharStyle::MemberGetVirtualFont(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithReader([&](CCharStyleReader& style) { style.ReadVirtualFont(mode, result); });
}

void CCharStyle::MemberGetStyleFormatName(Args&, Value& result) {
  WithReader([&](CCharStyleReader& style) { style.ReadStyleFormatName(result); });
}

namespace {

// How a put's value becomes the block its engine takes.
enum class CharPutForm : std::uint8_t {
  kSize,       // millimetres x 100, truncated; Empty sets nothing
  // The value is cut to its low 16 bits, signed: 65537 is stored as 1. An Empty value is not
  // skipped here but converted like any other.
  kShort,
  kEmptyShort,  // a short; Empty sets nothing
  kLong,
  // Millimetres x 100 with unit 1; the relative form uses unit 0, so both can run the same engine
  // code.
  kAbsSpace,
  kRelSpace,
  // The sign is turned round on the way in, for the absolute and the relative form alike: 1.5 mm
  // is stored as -150.
  kAbsShift,
  kRelShift,
  kFont,
  // The name of a character format, replaced by that format's key. Unknown names and paragraph
  // formats change nothing.
  kStyleName,
};

// Kinds as bits: 1 caret, 2 range, 3 and 4 through a paragraph style.
constexpr std::uint8_t kAllKinds = 0x1E;
// 0x06 is bits 1 and 2, so the put works at the caret and over a range but not through a paragraph
// style.
constexpr std::uint8_t kOwnKinds = 0x06;
// 0x1C is bits 2, 3 and 4: a single script's font can be set over a range or through a paragraph
// style, while the same put at the caret does nothing.
constexpr std::uint8_t kScriptFontKinds = 0x1C;

// One row holds the four engine codes of a property, with -1 where there is none. For the first
// row, a set runs code 4 at the caret and 27 over a range, and a cancel runs 6 and 29. The kind
// masks decide whether the put applies at all; fontKind matters to the font form only. The row's
// position is the Item number used by the member table, so a row inserted in the middle shifts
// every later member.
struct CharPutRow {
  CharPutForm form;
  std::int16_t caretSet, caretCancel, rangeSet, rangeCancel;
  std::uint8_t setKinds = kAllKinds;
  std::uint8_t cancelKinds = kAllKinds;
  std::int8_t fontKind = -1;
};

using F = CharPutForm;
// In the members' order.
constexpr CharPutRow kCharPuts[] = {
    {F::kSize, 4, 6, 27, 29},                                     // CharSize
    {F::kEmptyShort, 7, 9, 30, 32, kOwnKinds, kOwnKinds},         // CharAdjustment
    {F::kShort, 10, 12, 33, 35},                                  // CharVRatio
    {F::kShort, 13, 15, 36, 38},                                  // CharHRatio
    {F::kShort, 16, 20, 39, 43},                                  // SlantVAngle
    {F::kShort, 18, 21, 41, 44},                                  // SlantHAngle
    {F::kShort, 22, 24, 45, 47, kOwnKinds},                       // RotateAngle
    {F::kShort, 25, 29, 48, 52},                                  // OpenFaceEdge
    {F::kShort, 26, 30, 49, 53},                                  // OpenFacePattern
    {F::kShort, 31, 33, 54, 56},                                  // BoldEdge
    {F::kLong, 34, 36, 57, 59},                                   // Pattern
    {F::kShort, 37, 39, 60, 62},                                  // UnderLine
    {F::kShort, 40, 42, 63, 65},                                  // UpperLine
    {F::kShort, 43, 45, 66, 68},                                  // StrikeThrough
    {F::kShort, 46, 48, 69, 71},                                  // CharBorder
    {F::kLong, 49, 51, 72, 74},                                   // CharColor
    {F::kLong, 63, 65, 86, 88},                                   // DecoColor
    {F::kAbsSpace, 52, 54, 75, 77},                               // AbsCharSpace
    {F::kRelSpace, 52, 54, 75, 77},                               // RelCharSpace
    {F::kAbsShift, 55, 57, 78, 80},                               // AbsBaseShift
    {F::kRelShift, 55, 57, 78, 80},                               // RelBaseShift
    {F::kShort, 58, 60, 81, 83},                                  // Reverse
    {F::kFont, 159, 87, 198, 109, kOwnKinds, kAllKinds, 4},       // FontName
    {F::kFont, 88, -1, 110, -1, kScriptFontKinds, 0, 0},          // JapaneseFontName
    {F::kFont, 89, -1, 111, -1, kScriptFontKinds, 0, 1},          // KanaFontName
    {F::kFont, 90, -1, 112, -1, kScriptFontKinds, 0, 2},          // RomanFontName
    {F::kFont, 91, -1, 113, -1, kScriptFontKinds, 0, 3},          // NumericFontName
    {F::kShort, 66, 68, 89, 91},                                  // Shadow
    {F::kLong, 69, 71, 92, 94},                                   // ShadowColor
    {F::kLong, 72, 74, 95, 97},                                   // Closeness
    {F::kShort, 80, 82, 101, 104},                                // ProhibitDivide
    {F::kLong, 75, 77, 98, 100},                                  // AsideDot
    {F::kStyleName, 143, 145, 180, 182, kOwnKinds, kOwnKinds},    // StyleFormatName
    {F::kLong, 92, 94, 114, 116},                                 // Italic
    {F::kLong, 95, 97, 117, 119},                                 // Bold
};
// The position of the FontName row in kCharPuts, counted from 0. It has to move with that row,
// because Put treats mode 3 specially for this item.
constexpr int kFontNameItem = 22;

// The range check keeps the shift within the eight bits of the mask. With mask 0x06, kind 1 tests
// bit value 2 and passes, while kind 3 tests 8 and fails.
bool InKinds(std::uint8_t kinds, int kind) { return kind >= 0 && kind < 8 && (kinds & (1u << kind)) != 0; }

// A block of value slots for either engine: the character engine takes the
// value at its start, the paragraph engine each code from its own slot.
struct CharValueBlock {
  std::int32_t slots[8] = {};
  void Fill(std::int32_t v) { std::fill(std::begin(slots), std::end(slots), v); }
};

}  // namespace

// What one put works on. The pointers are borrowed and looked up again by every call, so a Bound
// must not be kept between calls. The range stays null for the caret kinds.
struct CCharStyle::Bound {
  CVantorControl* control = nullptr;
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
  CRangeUnit* range = nullptr;
};

// The range kinds fail when the callback is missing or returns no range, and a kind outside the
// four known ones fails too. The output may be partly filled on failure, so it counts only after
// true.
bool CCharStyle::Bind(Bound& out) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e)) return false;
  out.control = c.control;
  out.engine = e.engine;
  out.caret = e.caret;
  if (kind_ == CCharStyleReader::kOverRange || kind_ == CCharStyleReader::kRangeParagraph) {
    out.range = range_ ? range_() : nullptr;
    return out.range != nullptr;
  }
  return kind_ == CCharStyleReader::kAtCaret || kind_ == CCharStyleReader::kCaretParagraph;
}

// A null value means cancel, anything else set. Kinds 1 and 2 go to the character engine, 3 and 4
// to the paragraph engine, which uses the same code numbers.
void CCharStyle::Run(const Bound& b, std::int32_t caretCode, std::int32_t rangeCode, const void* value) {
  const bool atCaret = kind_ == CCharStyleReader::kAtCaret || kind_ == CCharStyleReader::kCaretParagraph;
  const std::int32_t code = atCaret ? caretCode : rangeCode;
  // A negative code is a table entry without an operation, such as the cancel of JapaneseFontName,
  // and is dropped before an edit operation is opened.
  if (code < 0 || (!atCaret && !b.range)) return;
  // Declared outside the try block, so the operation stays open until after the handler has run
  // and covers a write that stopped halfway too.
  EditOperation operation(b.engine);
  try {
    // The engines' answers are not the member's: a put answers nothing.
    if (kind_ == CCharStyleReader::kAtCaret || kind_ == CCharStyleReader::kOverRange) {
      CEditAttrText characters(b.engine);
      if (atCaret) {
        // a put answers nothing
        static_cast<void>(value ? characters.SetCaretAttr(b.caret->GetLocation(), code, value)
                                : characters.CancelCaretAttr(b.caret->GetLocation(), code));
      } else {
        // a put answers nothing
        static_cast<void>(value ? characters.SetRangeAttr(*b.range, code, value)
                                : characters.CancelRangeAttr(*b.range, code));
      }
      return;
    }
    // The paragraph engine takes the command workers by reference, so without them a put through a
    // paragraph style changes nothing.
    if (!CommandWorkersOf(*b.control)) return;
    CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
    if (atCaret) {
      // a put answers nothing
      static_cast<void>(value ? paragraphs.SetCaretAttr(b.caret->GetLocation(), code, value)
                              : paragraphs.CancelCaretAttr(b.caret->GetLocation(), code));
    } else {
      // a put answers nothing
      static_cast<void>(value ? paragraphs.SetRangeAttr(*b.range, code, value)
                              : paragraphs.CancelRangeAttr(*b.range, code));
    }
  } catch (const std::exception&) {
    // What was written stays written; the put reports nothing.
  }
}

template <int Item>
void CCharStyle::MemberPutProperty(Args& args, Value&) {
  Put(Item, args);
}

// Takes either the value alone or a mode followed by the value. Mode 1 sets, mode 2 cancels, and
// other modes change nothing. The row of kCharPuts supplies the codes, the permitted kinds and the
// way the value is converted.
void CCharStyle::Put(int item, Args& args) {
  if (args.GetCount() == 0) return;
  const CharPutRow& row = kCharPuts[item];
  Bound b;
  if (!Bind(b)) return;
  // This comes before the mode and the value are checked, so the undo step is closed even when the
  // put then turns out to change nothing.
  CloseStep(*b.control);
  std::int32_t mode = 1;
  // With two arguments an empty mode counts as 0 and the put has no effect. The paragraph put
  // differs: there an empty mode still means set.
  if (args.GetCount() == 2) mode = args.IsArgEmpty(0) ? 0 : args.GetArgNamed(0)->ToLong();
  // For FontName alone, mode 3 is accepted as another way to ask for a set.
  if (mode == 3 && item == kFontNameItem) mode = 1;
  const Value& value = panes::LastArg(args);
  if (mode == 2) {
    // Only the low 16 bits decide whether to cancel, so 0 and also 65536 leave the attribute in
    // place.
    if (static_cast<std::int16_t>(value.ToLong()) != 0 && InKinds(row.cancelKinds, kind_)) {
      Run(b, row.caretCancel, row.rangeCancel, nullptr);
    }
    return;
  }
  if (mode != 1 || !InKinds(row.setKinds, kind_)) return;
  const bool empty = value.Type() == kMacroEmpty;
  // All possible value blocks are declared before the switch because the pointer handed to Run at
  // the end refers to one of them.
  CharValueBlock block;
  const void* given = block.slots;
  CharSpacingValue spacing;
  CharShiftValue shift;
  CharFontSlotValue font;
  switch (row.form) {
    case F::kSize:
      if (empty) return;
      // A size of 3.5 mm becomes 350 in every slot.
      block.Fill(Scaled(value, 100.0));
      break;
    case F::kEmptyShort:
      if (empty) return;
      block.Fill(static_cast<std::int16_t>(value.ToLong()));
      break;
    case F::kShort: block.Fill(static_cast<std::int16_t>(value.ToLong())); break;
    case F::kLong: block.Fill(value.ToLong()); break;
    case F::kAbsSpace:
    case F::kRelSpace:
      // The unit tells the engine how to read the number, as both spacing forms share the codes 52
      // and 75. A relative value goes through the engine's own conversion rather than being scaled
      // here.
      spacing.unit = row.form == F::kAbsSpace ? 1 : 0;
      spacing.value = row.form == F::kAbsSpace ? Scaled(value, 100.0) : CEditAttrText::RelativeSpacing(value.ToLong());
      given = &spacing;
      break;
    case F::kAbsShift:
    case F::kRelShift:
      shift.unit = row.form == F::kAbsShift ? 1 : 0;
      // The relative value is negated in 64 bits, because the lowest 32-bit number has no positive
      // counterpart and negating it directly would overflow.
      shift.value = row.form == F::kAbsShift ? Scaled(value, -100.0)
                                             : static_cast<std::int32_t>(-static_cast<std::int64_t>(value.ToLong()));
      given = &shift;
      break;
    case F::kFont: {
      CDocumentModel* model = b.control->GetDocumentModel();
      CFontTable* fonts = model ? model->GetFontTable() : nullptr;
      // Font arguments can be parsed only against the document's font table, so without a document
      // model or table the put ends here.
      if (!fonts) return;
      std::int16_t number = 0;
      const CharFontResult result = CEditAttrText::ParseFontArgument(*fonts, value, row.fontKind, number, &font.record);
      if (result == kCharFontRefused) return;
      font.result = result;
      font.number = number;
      // The whole-font form skips these checks. The single-script forms get here only with kinds
      // 2, 3 and 4, since their row's mask has already turned the caret away.
      if (row.fontKind != kFontKindAll) {
        if (kind_ == CCharStyleReader::kOverRange) {
          // A script that follows another script's font has none of its own to set.
          const bool follows = (number == kFontSameAsJapanese && row.fontKind != kFontKindJapanese) ||
                               (number == kFontSameAsRoman && row.fontKind == kFontKindNumeric);
          if (follows) return;
        } else if (result > 0) {
          // Through a paragraph style a result above zero sets nothing; the rule about one script
          // following another is applied to kind 2 only.
          return;
        }
      }
      given = &font;
      break;
    }
    case F::kStyleName: {
      automation::MacroStringRef name;
      value.ToString(name);
      CDocumentModel* model = b.control->GetDocumentModel();
      CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
      const CStyleEntry* entry = styles ? styles->GetStyleFormatByName(std::u16string(name.GetText(), name.GetLength()))
                                        : nullptr;
      constexpr std::uint8_t kCharacterFormat = 1;
      // A paragraph format cannot be applied to characters, so a name that belongs to one is
      // ignored just like an unknown name.
      if (!entry || entry->record.Type != kCharacterFormat) return;
      block.Fill(static_cast<std::int16_t>(entry->key));
      break;
    }
  }
  Run(b, row.caretSet, row.rangeSet, given);
}

namespace {
// At the caret the document's current object (it keeps it and hands it out
// again), over a range the range's object; otherwise nothing.
void AnswerStyleParent(const CDocumentChild::Context& c, bool atCaret, std::u16string_view currentObject,
                       bool overRange, const StyleRangeOf& range, automation::MacroValue& result) {
  // The current object is fetched by name through the document's own dispatch, so the macro
  // receives the object the document holds and not a second one.
  if (atCaret) {
    static_cast<void>(MacroGetProperty(*c.document->GetDispatch(), currentObject, result));  // empty when it cannot
    return;
  }
  // The range is asked for at this moment and not remembered. In the remaining cases the result
  // stays as it was.
  if (overRange && range) CRangeObject::Answer(result, *c.control, range());
}
}  // namespace

void CCharStyle::MemberGetParent(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Through a paragraph style there is no parent of its own.
  AnswerStyleParent(c, kind_ == CCharStyleReader::kAtCaret, u"CurrentCharacter", kind_ == CCharStyleReader::kOverRange, range_,
                    result);
}

// Shared by the set and cancel methods, which pass their whole argument list to the engine. The
// answer starts as False so that each early return reports failure, including for a character
// style reached through a paragraph style, where the method does not apply.
void CCharStyle::ApplyCharAttributes(Args& args, Value& result, bool cancel) {
  result.SetBool(0);
  Bound b;
  if ((kind_ != CCharStyleReader::kAtCaret && kind_ != CCharStyleReader::kOverRange) || !Bind(b)) return;
  CloseStep(*b.control);
  // One operation spans the whole argument list, so several attributes given in one call are
  // handled as a single edit.
  EditOperation operation(b.engine);
  CEditAttrText characters(b.engine);
  int done = 0;
  if (kind_ == CCharStyleReader::kAtCaret) {
    const CEditLocation& at = b.caret->GetLocation();
    done = cancel ? characters.CancelCaretAttrs(at, args) : characters.SetCaretAttrs(at, args);
  } else {
    done = cancel ? characters.CancelRangeAttrs(*b.range, args) : characters.SetRangeAttrs(*b.range, args);
  }
  result.SetBool(done != 0);
}

void CCharStyle::MemberSetCharAttribute(Args& args, Value& result) { ApplyCharAttributes(args, result, false); }

void CCharStyle::MemberCancelCharAttribute(Args& args, Value& result) { ApplyCharAttributes(args, result, true); }

// Fills two arrays, values and states, and hands them to the macro through its first two arguments
// when those are by-reference. The answer tells whether the arrays were filled, even if the macro
// passed no argument to receive them.
void CCharStyle::MemberGetCharAttribute(Args& args, Value& result) {
  result.SetBool(0);
  Value values;
  Value states;
  values.MakeArray();
  states.MakeArray();
  bool filled = false;
  if (kind_ == CCharStyleReader::kAtCaret || kind_ == CCharStyleReader::kOverRange) {
    WithSource(*this, kind_ == CCharStyleReader::kAtCaret, kind_ == CCharStyleReader::kOverRange, span_,
               [&](AttributeSource& source) {
                 // The cast has no run-time check. It relies on both sources that WithSource
                 // creates, the caret's and the span's, being span attribute sources, so a new
                 // kind of source there must keep to that.
                 filled = static_cast<CSpanAttributeSource&>(source).ReadCharacterArrays(values, states);
               });
  }
  if (!filled) {
    // Dropped, not merely freed: both outputs must read as Empty.
    values.Reset();
    states.Reset();
  }
  // Each array (or Empty) goes to its by-reference argument.
  automation::ArgErrorScope keep;
  // An argument that is missing or not by-reference is skipped without failing the call, and the
  // other one is still served.
  for (std::uint32_t i = 0; i < 2 && i < args.GetCount(); ++i) {
    const MacroValueRecord* target = args.GetArg(i);
    if (!target || MacroTypeOf(target->tag) != kMacroReference || !target->payload.ref.target) continue;
    auto* out = static_cast<Value*>(target->payload.ref.target);
    // The target's old content is released first, then the raw record is copied and the local one
    // set to Empty. Ownership moves with the record; without that last step both would release the
    // same array. If a macro passes one variable for both arguments, it ends up holding the
    // states.
    out->Clear();
    *static_cast<MacroValueRecord*>(out) = i == 0 ? values : states;
    (i == 0 ? values : states).InitEmpty();
  }
  result.SetBool(filled ? 1 : 0);
}

// ---- IParagrapghStyle ---------------------------------------------------------------

CParaStyleObject::CParaStyleObject(const CVantorControl& control, int kind, StyleSpanOf span, StyleRangeOf range)
    : CDocumentChild(&ParaStyleClassInfo(), control), kind_(kind), span_(std::move(span)), range_(std::move(range)) {}

template <int Index>
void CParaStyleObject::MemberGetProperty(Args& args, Value& result) {
  // Here the first argument is the mode however many are given. For the two line space indexes a
  // range style leaves the result untouched.
  const std::optional<std::int32_t> mode = ModeArg(args);
  // The line space is the caret's alone.
  if (kind_ != CParaStyle::kAtCaret && (Index == kParaAbsLineSpace || Index == kParaRelLineSpace)) return;
  WithSource(*this, kind_ == CParaStyle::kAtCaret, kind_ == CParaStyle::kOverRange, span_, [&](AttributeSource& source) {
    CParaStyle style(kind_, &source);
    style.ReadProperty(mode, Index, result);
  });
}

// What one paragraph call works on. The place says which paragraphs are meant, and caretCodes
// selects the caret column of the code table over the range column.
struct CParaStyleObject::Bound {
  CVantorControl* control = nullptr;
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
  ParaPlace place;
  bool caretCodes = false;
  // Over a range: the range itself, whose unit some codes ask for.
  CRangeUnit* range = nullptr;
};

// Also requires the command workers, which lets the callers below dereference them without a
// further check once this has returned true.
bool CParaStyleObject::Bind(Bound& out) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e) || !CommandWorkersOf(*c.control)) return false;
  out.control = c.control;
  out.engine = e.engine;
  out.caret = e.caret;
  CEditParagraph paragraphs(*CommandWorkersOf(*c.control), e.engine);
  if (kind_ == CParaStyle::kAtCaret) {
    out.caretCodes = true;
    return paragraphs.PlaceOfCaret(e.caret->GetLocation(), out.place);
  }
  // A kind other than caret or range ends with a null range here and so fails to bind.
  CRangeUnit* range = kind_ == CParaStyle::kOverRange && range_ ? range_() : nullptr;
  out.range = range;
  return range && paragraphs.PlaceOfRange(*range, out.place);
}

namespace {

// The set and cancel codes of a property, range form then caret form; -1 where none.
struct ParaPropertyCodes {
  std::int16_t setRange, setCaret, cancelRange, cancelCaret;
};

// Maps a property index to its engine codes. Properties that describe one stored attribute in two
// units share codes: absolute and relative top space (13 and 15) have set codes of their own, 150
// and 144 over a range, but both cancel with 146. The three line spacing indexes share all four
// codes and differ only in the block PutValue builds.
ParaPropertyCodes CodesOf(int index) {
  switch (index) {
    case 0: return {156, 128, 158, 130};
    case 1: return {159, 131, 161, 133};
    case 10:
    case 11:
    case 12: return {132, 104, 134, 106};
    case 13: return {150, 122, 146, 118};
    case 14: return {153, 125, 149, 121};
    case 15: return {144, 116, 146, 118};
    case 16: return {147, 119, 149, 121};
    case 17: return {129, 101, 131, 103};
    case 18: return {141, 113, 143, 115};
    case 19: return {135, 107, 137, 109};
    case 20: return {138, 110, 140, 112};
    case 21: return {126, 98, 128, 100};
    case 22: return {165, 137, 164, 136};
    case 23: return {162, 134, 164, 136};
    case 24: return {180, 143, 182, 145};
    // Line space has no range codes, so a put over a range stops at the negative code.
    case kParaAbsLineSpace:
    case kParaRelLineSpace: return {-1, 164, -1, 166};
    default:
      // The eight indents have no set code because PutValue sends them to SetIndentValue. They
      // share one cancel code, 170 over a range or 142 at the caret, so cancelling one index runs
      // the same operation as cancelling any other.
      if (index >= 2 && index <= 9) return {-1, -1, 170, 142};
      return {-1, -1, -1, -1};
  }
}


}  // namespace

template <int Index>
void CParaStyleObject::MemberPutProperty(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  std::int32_t mode = 1;
  // The mode is read only when a value follows it. Left out or empty, it stays 1, which sets.
  if (args.GetCount() >= 2 && !args.IsArgEmpty(0)) mode = args.GetArgNamed(0)->ToLong();
  const Value& value = panes::LastArg(args);
  if (mode == 2) {
    // The same 16-bit test as for characters: a value whose low half is zero cancels nothing.
    if ((static_cast<std::uint32_t>(value.ToLong()) & 0xFFFF) != 0) Cancel(Index);
    return;
  }
  if (mode == 1) PutValue(Index, value);
}

void CParaStyleObject::Cancel(int index) {
  Bound b;
  if (!Bind(b)) return;
  const ParaPropertyCodes codes = CodesOf(index);
  // For top space, index 13, this picks 118 at the caret and 146 over a range.
  const std::int32_t code = b.caretCodes ? codes.cancelCaret : codes.cancelRange;
  if (code < 0) return;
  // Closed only once a code is known to exist, so a property that cannot be cancelled leaves the
  // open undo step alone.
  CloseStep(*b.control);
  CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
  static_cast<void>(paragraphs.CancelAttr(b.place, b.caretCodes, code));  // a put answers nothing
}

// Indents and the caret's comment line take paths of their own. Everything else is converted to a
// small block whose layout depends on the index, then run with the code from CodesOf. A value that
// cannot be used returns before the undo step is closed.
void CParaStyleObject::PutValue(int index, const Value& value) {
  Bound b;
  if (!Bind(b)) return;
  const ParaPropertyCodes codes = CodesOf(index);
  CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
  // Indents change as SetParaAttribute changes them for that one argument.
  if (index >= 2 && index <= 9) {
    // Indexes 2 to 5 are absolute and 6 to 9 relative, each group in the order head, end, head
    // shift, end shift. Index 7 gives (7 - 2) % 4 = 1, the relative end indent, and index 3 gives
    // 1 as well, the absolute one, where 5 mm is passed as 500.
    const bool absolute = index < 6;
    CloseStep(*b.control);
    // A put answers nothing.
    static_cast<void>(paragraphs.SetIndentValue(b.place, absolute ? 1 : 0, (index - 2) % 4,
                                                absolute ? Scaled(value, 100.0) : value.ToLong()));
    return;
  }
  const std::int32_t code = b.caretCodes ? codes.setCaret : codes.setRange;
  if (code < 0) return;
  // Only the caret form branches off here; over a range the comment line goes through the general
  // path with its code from the table.
  if (index == CParaStyle::kCommentLineIndex && b.caretCodes) {
    // At the caret through the guarded caret command.
    constexpr int kCommentLineOperation = 110;
    CloseStep(*b.control);
    static_cast<void>(b.caret->RunAttributeOperation(kCommentLineOperation, value.ToLong()));  // a put answers nothing
    return;
  }
  // Both possible blocks live until the end of the method, since the pointer to the chosen one is
  // used only by the last call. Slots that a case does not fill stay 0.
  std::int32_t slots[7] = {};
  ParaTabBlock tabs;
  const void* block = slots;
  switch (index) {
    // Only the low 16 bits of the alignment are kept.
    case 0: slots[0] = value.ToLong() & 0xFFFF; break;
    case 10:
      // A type the automation does not number changes nothing.
      slots[0] = CEditParagraph::StoredSpacingType(value.ToLong());
      if (slots[0] < 0) return;
      slots[1] = 0;
      break;
    case 11:
      // An absolute line spacing carries its own type, 8, so setting it also changes the spacing
      // type: 6 mm gives the pair 8 and 600. The relative form does the same with type 9 and
      // tenths of a per cent, so 150 per cent gives 9 and 1500.
      slots[0] = 8;
      slots[1] = Scaled(value, 100.0);
      break;
    case 12:
      slots[0] = 9;
      slots[1] = Scaled(value, 10.0);
      break;
    case 13:
    case 14:
      // The first slot is the unit, 1 for hundredths of a millimetre and 0 for tenths of a per
      // cent, and the second is the amount. The relative cases and the line space use the same
      // layout.
      slots[0] = 1;
      slots[1] = Scaled(value, 100.0);
      break;
    case 15:
    case 16:
      slots[0] = 0;
      slots[1] = Scaled(value, 10.0);
      break;
    // The line length is stored doubled, so halves survive the truncation: 20.5 becomes 41.
    case 21: slots[0] = Scaled(value, 2.0); break;
    case kParaAbsLineSpace:
      slots[0] = 1;
      slots[1] = Scaled(value, 100.0);
      break;
    case kParaRelLineSpace:
      slots[0] = 0;
      slots[1] = Scaled(value, 10.0);
      break;
    case 22:
    case 23: {
      // The whole array is counted before it is limited to 32 stops.
      const bool absolute = index == 22;
      Value array;
      array.CopyViewDeref(value);
      const bool isArray = array.Type() == kMacroArray;
      // A value that is not an array counts as a single tab stop. An empty array gives a count of
      // 0, and the block is still sent.
      const std::uint32_t n = isArray ? MacroArrayCount(array) : 1;
      const auto count = static_cast<std::int32_t>(std::min<std::uint32_t>(n, kParaMostTabStops));
      for (std::int32_t k = 0; k < count; ++k) {
        Value element;
        element.CopyViewDeref(isArray ? automation::MacroArray::InOrder(array, static_cast<std::uint32_t>(k)) : array);
        tabs.positions[k] = absolute ? Scaled(element, 100.0) : element.ToLong();
      }
      // The unit sits in the low half and the count in the high half: three absolute stops give 1
      // | (3 << 16), which is 196609.
      tabs.kindAndCount = (absolute ? 1 : 0) | (count << 16);
      block = &tabs;
      break;
    }
    case 24: {
      automation::MacroStringRef name;
      value.ToString(name);
      CDocumentModel* model = b.control->GetDocumentModel();
      CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
      const CStyleEntry* entry = styles ? styles->GetStyleFormatByName(std::u16string(name.GetText())) : nullptr;
      constexpr std::uint8_t kCharacterFormat = 1;
      // The opposite test to the character put: here a character format is refused, as is an
      // unknown name.
      if (!entry || entry->record.Type == kCharacterFormat) return;
      slots[0] = entry->key;
      break;
    }
    default: slots[0] = value.ToLong(); break;
  }
  CloseStep(*b.control);
  // Over a range the whole range is passed, not just the place found by Bind, because some codes
  // depend on the range's unit.
  if (b.range) {
    static_cast<void>(paragraphs.SetRangeAttr(*b.range, code, block));  // a put answers nothing
  } else {
    static_cast<void>(paragraphs.SetAttr(b.place, b.caretCodes, code, block));  // likewise
  }
}

void CParaStyleObject::MemberGetParent(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  AnswerStyleParent(c, kind_ == CParaStyle::kAtCaret, u"CurrentParagraph", kind_ == CParaStyle::kOverRange, range_,
                    result);
}

void CParaStyleObject::MemberSetParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CloseStep(*b.control);
  CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
  // The place alone is passed, without the caretCodes flag that the single puts use. A zero from
  // the engine is answered as False, the same as a failed bind.
  result.SetBool(paragraphs.SetAttrs(b.place, args) != 0);
}

void CParaStyleObject::MemberCancelParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CloseStep(*b.control);
  CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
  result.SetBool(paragraphs.CancelAttrs(b.place, args) != 0);
}

void CParaStyleObject::MemberGetParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CEditParagraph paragraphs(*CommandWorkersOf(*b.control), b.engine);
  Value values;
  Value states;
  // On failure the macro's variables keep their old content, whereas GetCharAttribute overwrites
  // them with Empty.
  if (paragraphs.GetAttrs(b.place, values, states) == 0) return;
  // Each array goes to its by-reference argument; the error context stays as it was.
  automation::ArgErrorScope keep;
  for (std::uint32_t i = 0; i < 2 && i < args.GetCount(); ++i) {
    const MacroValueRecord* given = args.GetArg(i);
    if (!given || MacroTypeOf(given->tag) != kMacroReference || !given->payload.ref.target) continue;
    auto* target = static_cast<Value*>(given->payload.ref.target);
    // Clearing comes first because the raw copy that follows would otherwise lose whatever the
    // variable held. The local record is then emptied so that the array has a single owner.
    target->Clear();
    // The array moves into the target.
    *static_cast<MacroValueRecord*>(target) = i == 0 ? values : states;
    (i == 0 ? values : states).InitEmpty();
  }
  result.SetBool(1);
}

void CParaStyleObject::MemberGetCharStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Made on the first request and kept, so later reads return the same object. It gets the same
  // span and range callbacks and therefore covers the same text, with a kind that routes its puts
  // to the paragraph engine.
  if (!charStyle_.Get()) {
    const int kind = kind_ == CParaStyle::kAtCaret ? CCharStyleReader::kCaretParagraph : CCharStyleReader::kRangeParagraph;
    charStyle_.Reset(new CCharStyle(*c.control, kind, span_, range_));
  }
  panes::SetObjectResult(result, *charStyle_.Get());
}

// ---- ICurrentCharacter and ICurrentParagraph -----------------------------------------

void CCurrentCharacterObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Made once and kept like the paragraph's character style. The caret kind never asks for a span
  // or a range, so none is given.
  if (!style_.Get()) style_.Reset(new CCharStyle(*c.control, CCharStyleReader::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

void CCurrentParagraphObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!style_.Get()) style_.Reset(new CParaStyleObject(*c.control, CParaStyle::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

// Reads the rank from the attributes at the caret. Without a caret the result is left untouched,
// which differs from any rank number.
void CCurrentParagraphObject::MemberGetRank(Args&, Value& result) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e)) return;
  OutlineCaretOf caret(*e.caret);
  COutlineRank rank(c.control->GetDocumentModel(), e.engine, caret);
  CCaretAttributeSource source(*e.engine, *e.caret);
  result.SetLong(rank.GetRank(source));
}

// 1 changed, 0 refused (the control beeps), -1 with no caret to change at.
template <class Step>
int CCurrentParagraphObject::ChangeRank(Step step) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e) || !CommandWorkersOf(*c.control)) return -1;
  // The step is closed before the change is tried, so a refused change closes it as well.
  CloseStep(*c.control);
  OutlineCaretOf caret(*e.caret);
  COutlineRank rank(c.control->GetDocumentModel(), e.engine, caret);
  CEditParagraph paragraphs(*CommandWorkersOf(*c.control), e.engine);
  if (step(rank, paragraphs) == 0) {
    c.control->Beep();
    return 0;
  }
  // The caret is redrawn only after a change; a refusal returns earlier, with nothing but the
  // beep.
  e.caret->Redisplay();
  return 1;
}

void CCurrentParagraphObject::MemberPutRank(Args& args, Value&) {
  const std::int32_t level = panes::LastArg(args).ToLong();
  // A put answers nothing; a refusal beeps.
  static_cast<void>(ChangeRank([level](COutlineRank& rank, CEditParagraph& paragraphs) {
    return rank.SetCaretRank(paragraphs, level);  // a refused rank changes nothing
  }));
}

void CCurrentParagraphObject::MemberRankUp(Args&, Value& result) {
  const int done = ChangeRank([](COutlineRank& rank, CEditParagraph& paragraphs) { return rank.RankUp(paragraphs); });
  // The macro sees 0 for a changed rank and -1 for a refused one. With no caret the internal -1
  // leaves the result unset, so that case is not mistaken for a refusal.
  if (done >= 0) result.SetLong(done == 1 ? 0 : -1);
}

void CCurrentParagraphObject::MemberRankDown(Args&, Value& result) {
  const int done =
      ChangeRank([](COutlineRank& rank, CEditParagraph& paragraphs) { return rank.RankDown(paragraphs); });
  if (done >= 0) result.SetLong(done == 1 ? 0 : -1);
}

// ---- Member tables ------------------------------------------------------------------

namespace {

using CS = CCharStyle;
using PS = CParaStyleObject;

// One entry per class and read index, shared by both style classes. The single optional argument
// is the mode.
template <class T, int I>
inline constexpr UvraEntry kGetIndexed{Fn<T, &T::template MemberGetProperty<I>>, &kMin0, &kOptional<1>, kTypesAny};

constexpr UvraEntry kGetVirtualFont{Fn<CS, &CS::MemberGetVirtualFont>, &kMin0, &kOptional<2>, kTypesAny};
constexpr UvraEntry kGetCharStyleFormatName{Fn<CS, &CS::MemberGetStyleFormatName>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetCharStyle{Fn<PS, &PS::MemberGetCharStyle>, &kMin0, &kNoParams, kTypesObject};
// Room for two arguments, the optional mode and then the value; the put members take the last one
// as the value.
inline constexpr UvraParams kModeAndValue{0, 2, nullptr};

template <int Item>
inline constexpr UvraEntry kCharPut{Fn<CS, &CS::template MemberPutProperty<Item>>, &kMin0, &kModeAndValue,
                                    kTypesPutAny};
// Two separate numberings meet here: Get is the reader's index and Item the row in kCharPuts.
// RotateAngle, for example, reads with 4 and writes with 6, so one must not be derived from the
// other.
template <int Get, int Item>
constexpr Row CharProperty(std::u16string_view name) {
  return {name, &kGetIndexed<CS, Get>, &kCharPut<Item>};
}
// The members that read nothing.
void GetNothing(void*, MacroArgFrame&, MacroValueRecord&) {}
// Reading such a member succeeds but leaves the result as it was, even when a mode is given.
constexpr UvraEntry kGetNothing{&GetNothing, &kMin0, &kOptional<1>, kTypesAny};
template <int Item>
constexpr Row CharPutOnly(std::u16string_view name) {
  return {name, &kGetNothing, &kCharPut<Item>};
}
constexpr UvraEntry kSetCharAttribute{Fn<CS, &CS::MemberSetCharAttribute>, &kMin0, &kOptional<32>, kTypesBool};
constexpr UvraEntry kCancelCharAttribute{Fn<CS, &CS::MemberCancelCharAttribute>, &kMin0, &kOptional<26>, kTypesBool};
constexpr UvraEntry kGetCharAttribute{Fn<CS, &CS::MemberGetCharAttribute>, &kMin0, &kOptional<2>, kTypesBool};

constexpr UvraEntry kCharParent{Fn<CS, &CS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};

// The put numbers run from 0 to 34 in the order of the rows of kCharPuts, while the read numbers
// jump about. VirtualFont has no put, and the three methods are marked as such so that they are
// not treated as properties.
constexpr Row kCharStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kCharParent},
    CharProperty<0, 0>(u"CharSize"),
    CharProperty<1, 1>(u"CharAdjustment"),
    CharProperty<2, 2>(u"CharVRatio"),
    CharProperty<3, 3>(u"CharHRatio"),
    CharPutOnly<4>(u"SlantVAngle"),
    CharPutOnly<5>(u"SlantHAngle"),
    CharProperty<4, 6>(u"RotateAngle"),
    CharProperty<5, 7>(u"OpenFaceEdge"),
    CharProperty<6, 8>(u"OpenFacePattern"),
    CharPutOnly<9>(u"BoldEdge"),
    CharProperty<7, 10>(u"Pattern"),
    CharProperty<8, 11>(u"UnderLine"),
    CharProperty<9, 12>(u"UpperLine"),
    CharProperty<10, 13>(u"StrikeThrough"),
    CharProperty<11, 14>(u"CharBorder"),
    CharProperty<12, 15>(u"CharColor"),
    CharProperty<13, 16>(u"DecoColor"),
    CharProperty<14, 17>(u"AbsCharSpace"),
    CharProperty<15, 18>(u"RelCharSpace"),
    CharProperty<16, 19>(u"AbsBaseShift"),
    CharProperty<17, 20>(u"RelBaseShift"),
    CharProperty<18, 21>(u"Reverse"),
    CharProperty<24, 22>(u"FontName"),
    CharPutOnly<23>(u"JapaneseFontName"),
    CharPutOnly<24>(u"KanaFontName"),
    CharPutOnly<25>(u"RomanFontName"),
    CharPutOnly<26>(u"NumericFontName"),
    CharProperty<19, 27>(u"Shadow"),
    CharProperty<20, 28>(u"ShadowColor"),
    CharProperty<21, 29>(u"Closeness"),
    CharProperty<23, 30>(u"ProhibitDivide"),
    CharProperty<22, 31>(u"AsideDot"),
    {u"StyleFormatName", &kGetCharStyleFormatName, &kCharPut<32>},
    CharProperty<25, 33>(u"Italic"),
    CharProperty<26, 34>(u"Bold"),
    {u"VirtualFont", &kGetVirtualFont},
    {u"SetCharAttribute", &kSetCharAttribute, nullptr, kUvraKindMethod},
    {u"CancelCharAttribute", &kCancelCharAttribute, nullptr, kUvraKindMethod},
    {u"GetCharAttribute", &kGetCharAttribute, nullptr, kUvraKindMethod},
};
constexpr IID kCharStyleIid{0x5E0C2B47, 0x91D3, 0x4A6E, {0xB0, 0x5C, 0x27, 0x8F, 0x3D, 0x61, 0xC4, 0x19}};

template <int I>
inline constexpr UvraEntry kPutIndexed{Fn<PS, &PS::template MemberPutProperty<I>>, &kMin0, &kModeAndValue,
                                       kTypesPutAny};
// Paragraph properties use one index for both directions, unlike the character ones. The same
// number selects the codes in CodesOf and the conversion in PutValue, so changing it here means
// changing it in those places too.
template <int I>
constexpr Row Property(std::u16string_view name) {
  return {name, &kGetIndexed<PS, I>, &kPutIndexed<I>};
}
constexpr UvraEntry kParaParent{Fn<PS, &PS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSetParaAttribute{Fn<PS, &PS::MemberSetParaAttribute>, &kMin0, &kOptional<24>, kTypesBool};
constexpr UvraEntry kCancelParaAttribute{Fn<PS, &PS::MemberCancelParaAttribute>, &kMin0, &kOptional<12>, kTypesBool};
constexpr UvraEntry kGetParaAttribute{Fn<PS, &PS::MemberGetParaAttribute>, &kMin0, &kOptional<2>, kTypesBool};

// In dispatch-identifier order.
constexpr Row kParaStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kParaParent},
    {u"CharStyle", &kGetCharStyle},
    Property<21>(u"LineLength"),
    Property<17>(u"BasePosition"),
    Property<10>(u"LineSpacingType"),
    Property<12>(u"RelLineSpacing"),
    Property<11>(u"AbsLineSpacing"),
    Property<kParaRelLineSpace>(u"RelLineSpace"),
    Property<kParaAbsLineSpace>(u"AbsLineSpace"),
    Property<19>(u"ChainedLine"),
    Property<20>(u"CommentLine"),
    Property<18>(u"ContentLine"),
    Property<15>(u"RelParaTopSpace"),
    Property<16>(u"RelParaBottomSpace"),
    Property<13>(u"AbsParaTopSpace"),
    Property<14>(u"AbsParaBottomSpace"),
    Property<0>(u"Alignment"),
    Property<1>(u"LineEndType"),
    Property<23>(u"RelFreeTab"),
    Property<22>(u"AbsFreeTab"),
    Property<6>(u"RelIndentHead"),
    Property<7>(u"RelIndentEnd"),
    Property<8>(u"RelIndentHeadShift"),
    Property<9>(u"RelIndentEndShift"),
    Property<2>(u"AbsIndentHead"),
    Property<3>(u"AbsIndentEnd"),
    Property<4>(u"AbsIndentHeadShift"),
    Property<5>(u"AbsIndentEndShift"),
    Property<24>(u"StyleFormatName"),
    {u"SetParaAttribute", &kSetParaAttribute, nullptr, kUvraKindMethod},
    {u"CancelParaAttribute", &kCancelParaAttribute, nullptr, kUvraKindMethod},
    {u"GetParaAttribute", &kGetParaAttribute, nullptr, kUvraKindMethod},
};
constexpr IID kParaStyleIid{0x2C7A9E05, 0x6B14, 0x4F8D, {0x9A, 0x33, 0xE1, 0x52, 0x7C, 0x08, 0xB6, 0x4D}};

// Defined after the rows because the table is built from them at compile time; the constructors
// reach it through the earlier declaration.
const UvraClassInfo& CharStyleClassInfo() { return ClassTable<kCharStyleRows, kCharStyleIid>::info; }
const UvraClassInfo& ParaStyleClassInfo() { return ClassTable<kParaStyleRows, kParaStyleIid>::info; }

}  // namespace

}  // namespace mavo::ovmavo
