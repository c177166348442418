/*
 * Answers the macro members that read and change the character and paragraph style at the caret or
 * over a range of text. Each read builds an attribute source and a short-lived style reader, lets
 * the reader fill the result and drops both. A paragraph put first binds to a place in the text,
 * picks the command code that fits that place, closes the open undo step and then hands the change
 * to CEditParagraph. One property index ties these steps together: it is the template argument in
 * the member tables at the end, the reader's index, and the key of CodesOf and PutValue.
 */
#include "editor-control/shell/document/style_objects.h"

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
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/shell/document/range_object.h"
#include "editor-control/shell/edit_command_workers.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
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

// A missing or empty first argument comes back as nullopt, not as 0, so the readers can tell "no
// mode given" from a mode of 0.
std::optional<std::int32_t> ModeArg(const automation::MacroArgList& args) {
  if (args.GetCount() == 0 || args.IsArgEmpty(0)) return std::nullopt;
  return args.GetArgNamed(0)->ToLong();
}

// Borrowed pointers, good for the length of one call. Both are set when Reach answers true.
struct Engine {
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
};

// On false the engine may already be filled in while the caret is null, so callers must leave at
// once and use neither.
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
  // Failure is silent throughout: read does not run, and the caller's result keeps what it held.
  Engine e;
  if (!Reach(child, e)) return;
  if (atCaret) {
    // The source lives on this stack frame, so read must finish with it before it returns and must
    // not store its address.
    CCaretAttributeSource source(*e.engine, *e.caret);
    read(source);
    return;
  }
  StyleSpan s;
  // The span is asked for afresh at each read, so a style object that a macro holds on to follows
  // its range as it is now. An empty function, or one that answers false, ends the read.
  if (!span || !span(s)) return;
  std::int32_t first = -1;
  std::int32_t last = -1;
  SpanLines(*e.engine, s.part, s.start, s.end, first, last);
  CSpanAttributeSource source(*e.engine, s.part, s.start, s.end, first, last, rangeCodes);
  read(source);
}

// Declared ahead because the constructors below need them, while their definitions need the member
// tables, which in turn name the members of both classes.
const UvraClassInfo& CharStyleClassInfo();
const UvraClassInfo& ParaStyleClassInfo();

// The line space properties' read indexes.
constexpr int kParaAbsLineSpace = 25;
constexpr int kParaRelLineSpace = 26;

}  // namespace

// Fills out just for a real stretch of text in one part; otherwise out stays untouched. Positions
// 5 to 6 give a span, 5 to 5 is empty and is refused, and so is a range whose ends lie in
// different parts.
bool SpanOfRange(const CRangeUnit& range, StyleSpan& out) {
  const CEditLocation& start = range.NormalizedStart();
  const CEditLocation& end = range.NormalizedEnd();
  if (start.position < 0 || end.position <= start.position || start.PartNumber() != end.PartNumber()) return false;
  out = {start.PartNumber(), start.position, end.position};
  return true;
}

// ---- ICharcterStyle ----------------------------------------------------------------

CCharStyleObject::CCharStyleObject(const CVantorControl& control, int kind, StyleSpanOf span)
    : CDocumentChild(&CharStyleClassInfo(), control), kind_(kind), span_(std::move(span)) {}

// Two of the kinds read at the caret: the caret's own character and the paragraph that holds it.
// The rest read over span_, and of these kOverRange alone asks the source for range codes, so a
// range's paragraph reads the same span without them.
template <class Read>
void CCharStyleObject::WithReader(Read read) {
  const bool atCaret = kind_ == CCharStyle::kAtCaret || kind_ == CCharStyle::kCaretParagraph;
  WithSource(*this, atCaret, kind_ == CCharStyle::kOverRange, span_, [&](AttributeSource& source) {
    CCharStyle style(kind_, &source);
    read(style);
  });
}

// The index is a template argument so that each property gets a member function of its own with
// the plain signature that the member tables need.
template <int Index>
void CCharStyleObject::MemberGetProperty(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithReader([&](CCharStyle& style) { style.ReadProperty(mode, Index, result); });
}

void CCharStyleObject::MemberGetVirtualFont(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithReader([&](CCharStyle& style) { style.ReadVirtualFont(mode, result); });
}

void CCharStyleObject::MemberGetStyleFormatName(Args&, Value& result) {
  WithReader([&](CCharStyle& style) { style.ReadStyleFormatName(result); });
}

// ---- IParagrapghStyle ---------------------------------------------------------------

CParaStyleObject::CParaStyleObject(const CVantorControl& control, int kind, StyleSpanOf span, StyleRangeOf range)
    : CDocumentChild(&ParaStyleClassInfo(), control), kind_(kind), span_(std::move(span)), range_(std::move(range)) {}

// Reads over the span unless the object stands for the caret. The early return for the two line
// space properties leaves the result as it came, without an error.
template <int Index>
void CParaStyleObject::MemberGetProperty(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  // The line space is the caret's alone.
  if (kind_ != CParaStyle::kAtCaret && (Index == kParaAbsLineSpace || Index == kParaRelLineSpace)) return;
  WithSource(*this, kind_ == CParaStyle::kAtCaret, kind_ == CParaStyle::kOverRange, span_, [&](AttributeSource& source) {
    CParaStyle style(kind_, &source);
    style.ReadProperty(mode, Index, result);
  });
}

// What one put or method call needs after binding. The place and caretCodes belong together: a
// caret place takes the caret form of a command code, a range place the range form.
struct CParaStyleObject::Bound {
  CVantorControl* control = nullptr;
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
  ParaPlace place;
  bool caretCodes = false;
};

// Has to succeed before anything is changed; on false out may be half filled and callers return
// without acting.
bool CParaStyleObject::Bind(Bound& out) {
  Context c;
  Engine e;
  // CEditParagraph takes the command workers by reference, so a null pointer has to be turned away
  // here before it is dereferenced below.
  if (!Resolve(c) || !Reach(*this, e) || !c.control->CommandWorkers()) return false;
  out.control = c.control;
  out.engine = e.engine;
  out.caret = e.caret;
  CEditParagraph paragraphs(*c.control->CommandWorkers(), e.engine);
  if (kind_ == CParaStyle::kAtCaret) {
    out.caretCodes = true;
    return paragraphs.PlaceOfCaret(e.caret->GetLocation(), out.place);
  }
  // Kinds other than the caret and kOverRange, or an object made without a range function, get no
  // place. Their puts therefore do nothing, although they can still be read through the span.
  CRangeUnit* range = kind_ == CParaStyle::kOverRange && range_ ? range_() : nullptr;
  return range && paragraphs.PlaceOfRange(*range, out.place);
}

namespace {

// The set and cancel codes of a property, range form then caret form; -1 where none.
struct ParaPropertyCodes {
  std::int16_t setRange, setCaret, cancelRange, cancelCaret;
};

// Indexes that share one stored attribute share codes. 10, 11 and 12 are a single line spacing
// attribute and have the same four codes; 13 and 15, the absolute and relative top space, are set
// by different codes but cancelled by the same pair, 146 and 118. Index 0 over a range is set with
// 156, at the caret with 128.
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
    // There is no range form, so a line space put on a range ends at the check for a negative
    // code.
    case kParaAbsLineSpace:
    case kParaRelLineSpace: return {-1, 164, -1, 166};
    default:
      // Indents have cancel codes but no set codes, because PutValue sends them through
      // SetIndentValue before it looks at a code.
      if (index >= 2 && index <= 9) return {-1, -1, 170, 142};
      return {-1, -1, -1, -1};
  }
}

// Millimetres (or per cent, with scale 10) to the stored units, truncated.
std::int32_t Scaled(const automation::MacroValue& v, double scale) {
  // The nudge of 1e-7 away from zero keeps binary rounding from losing a unit: 0.29 times 100
  // comes out just under 29 and would be cut to 28. A true fraction is still dropped, so 12.349
  // becomes 1234. The clamp comes before the cast because casting a double that does not fit an
  // int32 is undefined; infinities and NaN become 0.
  const double x = v.ToDouble() * scale;
  if (!std::isfinite(x)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(x + (x >= 0 ? 1e-7 : -1e-7)), -2147483647.0, 2147483647.0));
}

// Called just before a change so that the change does not join the edits already gathered in the
// open undo step. Does nothing when the control has no undo manager.
void CloseStep(CVantorControl& control) {
  if (control.GetUndoManager()) static_cast<void>(control.GetUndoManager()->EndStep());  // an empty step closes as well
}

}  // namespace

// Takes the value alone or a mode followed by the value. Mode 1, also used when the mode is absent
// or empty, sets the property; mode 2 cancels it; other modes are ignored.
template <int Index>
void CParaStyleObject::MemberPutProperty(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  std::int32_t mode = 1;
  if (args.GetCount() >= 2 && !args.IsArgEmpty(0)) mode = args.GetArgNamed(0)->ToLong();
  const Value& value = panes::LastArg(args);
  if (mode == 2) {
    // For a cancel the value is a flag judged by its low 16 bits. True arrives as -1 and cancels,
    // 0 does not, and neither does 65536, whose low half is zero.
    if ((static_cast<std::uint32_t>(value.ToLong()) & 0xFFFF) != 0) Cancel(Index);
    return;
  }
  if (mode == 1) PutValue(Index, value);
}

// Takes the attribute off the bound place. The undo step is closed after the code has been
// checked, so a property without a cancel code leaves the undo state alone.
void CParaStyleObject::Cancel(int index) {
  Bound b;
  if (!Bind(b)) return;
  const ParaPropertyCodes codes = CodesOf(index);
  const std::int32_t code = b.caretCodes ? codes.cancelCaret : codes.cancelRange;
  if (code < 0) return;
  CloseStep(*b.control);
  CEditParagraph paragraphs(*b.control->CommandWorkers(), b.engine);
  static_cast<void>(paragraphs.CancelAttr(b.place, b.caretCodes, code));  // a put answers nothing
}

// Turns the value into the parameter block that the property's set code expects and sends both to
// SetAttr. Each case has to lay out its block to match the code CodesOf gives for the same index,
// since SetAttr receives an untyped pointer and the compiler cannot check the match.
void CParaStyleObject::PutValue(int index, const Value& value) {
  Bound b;
  if (!Bind(b)) return;
  const ParaPropertyCodes codes = CodesOf(index);
  CEditParagraph paragraphs(*b.control->CommandWorkers(), b.engine);
  // Indents change as SetParaAttribute changes them for that one argument.
  if (index >= 2 && index <= 9) {
    // Indexes 2 to 5 are the absolute indents and 6 to 9 the relative ones, in the same order, so
    // the remainder names the indent. Index 7, RelIndentEnd, gives (7 - 2) % 4 = 1, as does index
    // 3, AbsIndentEnd. An absolute 5 is sent as 500, a relative 5 as 5.
    const bool absolute = index < 6;
    CloseStep(*b.control);
    static_cast<void>(paragraphs.SetIndentValue(b.place, absolute ? 1 : 0, (index - 2) % 4,
                                                absolute ? Scaled(value, 100.0) : value.ToLong()));  // a put answers nothing
    return;
  }
  const std::int32_t code = b.caretCodes ? codes.setCaret : codes.setRange;
  if (code < 0) return;
  // This has to come before the block is built, as the caret operation takes the plain number. A
  // put over a range goes on to SetAttr.
  if (index == CParaStyle::kCommentLineIndex && b.caretCodes) {
    // At the caret through the guarded caret command.
    constexpr int kCommentLineOperation = 110;
    CloseStep(*b.control);
    static_cast<void>(b.caret->RunAttributeOperation(kCommentLineOperation, value.ToLong()));  // a put answers nothing
    return;
  }
  // Zero-filled, so slots that a case does not set are sent as 0. The block pointer refers to
  // these locals and is used before they go out of scope.
  std::int32_t slots[7] = {};
  ParaTabBlock tabs;
  const void* block = slots;
  switch (index) {
    // Keeps the low 16 bits, so -1 is sent as 65535.
    case 0: slots[0] = value.ToLong() & 0xFFFF; break;
    case 10:
      // A type the automation does not number changes nothing.
      slots[0] = CEditParagraph::StoredSpacingType(value.ToLong());
      if (slots[0] < 0) return;
      slots[1] = 0;
      break;
    case 11:
      // The absolute and relative forms write the same attribute and differ in the first slot and
      // in the scale: AbsLineSpacing 4.5 sends 8 and 450, RelLineSpacing 150 sends 9 and 1500.
      slots[0] = 8;
      slots[1] = Scaled(value, 100.0);
      break;
    case 12:
      slots[0] = 9;
      slots[1] = Scaled(value, 10.0);
      break;
    case 13:
    case 14:
      // The first slot marks the amount as absolute (1) or relative (0), here and for the line
      // space below. AbsParaTopSpace 2.5 sends 1 and 250, RelParaTopSpace 50 sends 0 and 500.
      slots[0] = 1;
      slots[1] = Scaled(value, 100.0);
      break;
    case 15:
    case 16:
      slots[0] = 0;
      slots[1] = Scaled(value, 10.0);
      break;
    // The length is sent doubled, so halves survive: 20.5 becomes 41.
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
      // A value that is not an array counts as a single tab stop. An empty array gives a count of
      // 0 and still goes to SetAttr, with no positions filled in.
      const bool isArray = array.Type() == kMacroArray;
      const std::uint32_t n = isArray ? MacroArrayCount(array) : 1;
      const auto count = static_cast<std::int32_t>(std::min<std::uint32_t>(n, kParaMostTabStops));
      for (std::int32_t k = 0; k < count; ++k) {
        Value element;
        // Elements can themselves be references, so each is followed to its value before it is
        // converted.
        element.CopyViewDeref(isArray ? automation::MacroArray::InOrder(array, static_cast<std::uint32_t>(k)) : array);
        tabs.positions[k] = absolute ? Scaled(element, 100.0) : element.ToLong();
      }
      // The kind sits in the low bit and the count in the upper 16 bits: three absolute stops give
      // 1 | (3 << 16) = 196609.
      tabs.kindAndCount = (absolute ? 1 : 0) | (count << 16);
      block = &tabs;
      break;
    }
    // The command takes the style's key, not its name. Without a model, a style table or an entry
    // of that name nothing changes, and a character format is refused because it cannot be applied
    // as a paragraph's style.
    case 24: {
      automation::MacroStringRef name;
      value.ToString(name);
      CDocumentModel* model = b.control->GetDocumentModel();
      CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
      const CStyleEntry* entry = styles ? styles->GetStyleFormatByName(std::u16string(name.GetText())) : nullptr;
      constexpr std::uint8_t kCharacterFormat = 1;
      if (!entry || entry->record.Type == kCharacterFormat) return;
      slots[0] = entry->key;
      break;
    }
    // Properties such as LineEndType and ChainedLine are sent as the whole number they were given.
    default: slots[0] = value.ToLong(); break;
  }
  // Closed this late on purpose: a put turned away above, for an unknown spacing type or style
  // name, returns without ending the user's undo step.
  CloseStep(*b.control);
  static_cast<void>(paragraphs.SetAttr(b.place, b.caretCodes, code, block));  // a put answers nothing
}

// The parent is the paragraph or range the style belongs to, not the document. Kinds that are
// neither at the caret nor over a range leave the result as it came.
void CParaStyleObject::MemberGetParent(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (kind_ == CParaStyle::kAtCaret) {
    // The document keeps its current paragraph object and hands it out again.
    static_cast<void>(MacroGetProperty(*c.document->GetDispatch(), u"CurrentParagraph", result));  // empty when it cannot
    return;
  }
  if (kind_ == CParaStyle::kOverRange && range_) CRangeObject::Answer(result, *c.control, range_());
}

// The answer is set to False first so that each early return reports failure. The argument list
// goes to SetAttrs whole, and anything but 0 from it becomes True.
void CParaStyleObject::MemberSetParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CloseStep(*b.control);
  CEditParagraph paragraphs(*b.control->CommandWorkers(), b.engine);
  result.SetBool(paragraphs.SetAttrs(b.place, args) != 0);
}

void CParaStyleObject::MemberCancelParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CloseStep(*b.control);
  CEditParagraph paragraphs(*b.control->CommandWorkers(), b.engine);
  result.SetBool(paragraphs.CancelAttrs(b.place, args) != 0);
}

// Answers through the arguments: the first receives the array of values, the second the array of
// states. Being a read it leaves the undo step open, and on failure neither argument is touched.
void CParaStyleObject::MemberGetParaAttribute(Args& args, Value& result) {
  Bound b;
  result.SetBool(0);
  if (!Bind(b)) return;
  CEditParagraph paragraphs(*b.control->CommandWorkers(), b.engine);
  Value values;
  Value states;
  if (paragraphs.GetAttrs(b.place, values, states) == 0) return;
  // Each array goes to its by-reference argument; the error context stays as it was.
  automation::ArgErrorScope keep;
  for (std::uint32_t i = 0; i < 2 && i < args.GetCount(); ++i) {
    const MacroValueRecord* given = args.GetArg(i);
    // Arguments not passed by reference are skipped, and the call still answers True.
    if (!given || MacroTypeOf(given->tag) != kMacroReference || !given->payload.ref.target) continue;
    auto* target = static_cast<Value*>(given->payload.ref.target);
    // The old content has to be released before the record is overwritten. The assignment then
    // copies the bare record, so for a moment two values own one array; InitEmpty makes the local
    // forget it without freeing it, otherwise its destructor would destroy the array the macro has
    // just received.
    target->Clear();
    // The array moves into the target.
    *static_cast<MacroValueRecord*>(target) = i == 0 ? values : states;
    (i == 0 ? values : states).InitEmpty();
  }
  result.SetBool(1);
}

// Made at the first request and kept, so later requests answer the same object. It gets its own
// copy of span_ and, by its kind, reads at the caret or over the span just as this object does.
void CParaStyleObject::MemberGetCharStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!charStyle_.Get()) {
    const int kind = kind_ == CParaStyle::kAtCaret ? CCharStyle::kCaretParagraph : CCharStyle::kRangeParagraph;
    charStyle_.Reset(new CCharStyleObject(*c.control, kind, span_));
  }
  panes::SetObjectResult(result, *charStyle_.Get());
}

// ---- ICurrentCharacter and ICurrentParagraph -----------------------------------------

void CCurrentCharacterObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Needs no span, because this kind reads at the caret; the object stays with its owner and is
  // handed out again.
  if (!style_.Get()) style_.Reset(new CCharStyleObject(*c.control, CCharStyle::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

void CCurrentParagraphObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Created without span or range functions: both reading and Bind use the caret for this kind.
  if (!style_.Get()) style_.Reset(new CParaStyleObject(*c.control, CParaStyle::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

// Works out the rank at each call from the attributes at the caret; nothing is stored here.
void CCurrentParagraphObject::MemberGetRank(Args&, Value& result) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e)) return;
  OutlineCaretOf caret(*e.caret);
  COutlineRank rank(c.control->GetDocumentModel(), e.engine, caret);
  CCaretAttributeSource source(*e.engine, *e.caret);
  result.SetLong(rank.GetRank(source));
}

// Common frame for the three rank changes. It checks everything the change needs, closes the undo
// step, and runs step with a rank helper and a paragraph editor that live for this call. The caret
// is drawn again just when step reports a change with a value other than 0.
template <class Step>
void CCurrentParagraphObject::ChangeRank(Step step) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e) || !c.control->CommandWorkers()) return;
  CloseStep(*c.control);
  OutlineCaretOf caret(*e.caret);
  COutlineRank rank(c.control->GetDocumentModel(), e.engine, caret);
  CEditParagraph paragraphs(*c.control->CommandWorkers(), e.engine);
  if (step(rank, paragraphs) != 0) e.caret->Redisplay();
}

// The number is taken out of the arguments before the frame runs, and the lambda holds it by
// value.
void CCurrentParagraphObject::MemberPutRank(Args& args, Value&) {
  const std::int32_t level = panes::LastArg(args).ToLong();
  ChangeRank([level](COutlineRank& rank, CEditParagraph& paragraphs) { return rank.SetCaretRank(paragraphs, level); });
}

void CCurrentParagraphObject::MemberRankUp(Args&, Value&) {
  ChangeRank([](COutlineRank& rank, CEditParagraph& paragraphs) { return rank.RankUp(paragraphs); });
}

void CCurrentParagraphObject::MemberRankDown(Args&, Value&) {
  ChangeRank([](COutlineRank& rank, CEditParagraph& paragraphs) { return rank.RankDown(paragraphs); });
}

// ---- Member tables ------------------------------------------------------------------

namespace {

using CS = CCharStyleObject;
using PS = CParaStyleObject;

// One entry for each class and index, with the mode as its optional argument. An index has meaning
// only within its class: 0 is CharSize for the character style but Alignment for the paragraph
// style.
template <class T, int I>
inline constexpr UvraEntry kGetIndexed{Fn<T, &T::template MemberGetProperty<I>>, &kMin0, &kOptional<1>, kTypesAny};

constexpr UvraEntry kGetVirtualFont{Fn<CS, &CS::MemberGetVirtualFont>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kGetCharStyleFormatName{Fn<CS, &CS::MemberGetStyleFormatName>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetCharStyle{Fn<PS, &PS::MemberGetCharStyle>, &kMin0, &kNoParams, kTypesObject};
inline constexpr UvraParams kModeAndValue{0, 2, nullptr};

// These rows name a getter and no put, so the character style is read-only to macros. The number
// in a row is the reader's property index, not the row's position.
constexpr Row kCharStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"CharSize", &kGetIndexed<CS, 0>},
    {u"CharAdjustment", &kGetIndexed<CS, 1>},
    {u"CharVRatio", &kGetIndexed<CS, 2>},
    {u"CharHRatio", &kGetIndexed<CS, 3>},
    {u"RotateAngle", &kGetIndexed<CS, 4>},
    {u"OpenFaceEdge", &kGetIndexed<CS, 5>},
    {u"OpenFacePattern", &kGetIndexed<CS, 6>},
    {u"Pattern", &kGetIndexed<CS, 7>},
    {u"UnderLine", &kGetIndexed<CS, 8>},
    {u"UpperLine", &kGetIndexed<CS, 9>},
    {u"StrikeThrough", &kGetIndexed<CS, 10>},
    {u"CharBorder", &kGetIndexed<CS, 11>},
    {u"CharColor", &kGetIndexed<CS, 12>},
    {u"DecoColor", &kGetIndexed<CS, 13>},
    {u"AbsCharSpace", &kGetIndexed<CS, 14>},
    {u"RelCharSpace", &kGetIndexed<CS, 15>},
    {u"AbsBaseShift", &kGetIndexed<CS, 16>},
    {u"RelBaseShift", &kGetIndexed<CS, 17>},
    {u"Reverse", &kGetIndexed<CS, 18>},
    {u"Shadow", &kGetIndexed<CS, 19>},
    {u"ShadowColor", &kGetIndexed<CS, 20>},
    {u"Closeness", &kGetIndexed<CS, 21>},
    {u"AsideDot", &kGetIndexed<CS, 22>},
    {u"ProhibitDivide", &kGetIndexed<CS, 23>},
    {u"FontName", &kGetIndexed<CS, 24>},
    {u"Italic", &kGetIndexed<CS, 25>},
    {u"Bold", &kGetIndexed<CS, 26>},
    {u"VirtualFont", &kGetVirtualFont},
    {u"StyleFormatName", &kGetCharStyleFormatName},
};
constexpr IID kCharStyleIid{0x5E0C2B47, 0x91D3, 0x4A6E, {0xB0, 0x5C, 0x27, 0x8F, 0x3D, 0x61, 0xC4, 0x19}};

// Accepts up to two arguments, which is how MemberPutProperty can receive a mode in front of the
// value.
template <int I>
inline constexpr UvraEntry kPutIndexed{Fn<PS, &PS::template MemberPutProperty<I>>, &kMin0, &kModeAndValue,
                                       kTypesPutAny};
// Builds getter and put from one index, so a row cannot read one property and write another.
template <int I>
constexpr Row Property(std::u16string_view name) {
  return {name, &kGetIndexed<PS, I>, &kPutIndexed<I>};
}
constexpr UvraEntry kParaParent{Fn<PS, &PS::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSetParaAttribute{Fn<PS, &PS::MemberSetParaAttribute>, &kMin0, &kOptional<24>, kTypesBool};
constexpr UvraEntry kCancelParaAttribute{Fn<PS, &PS::MemberCancelParaAttribute>, &kMin0, &kOptional<12>, kTypesBool};
// The two optional arguments are the references that receive the values and the states.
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

const UvraClassInfo& CharStyleClassInfo() { return ClassTable<kCharStyleRows, kCharStyleIid>::info; }
const UvraClassInfo& ParaStyleClassInfo() { return ClassTable<kParaStyleRows, kParaStyleIid>::info; }

}  // namespace

}  // namespace mavo::ovmavo
