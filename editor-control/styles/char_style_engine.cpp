// The character style engine's walks: single-attribute codes, the argument
// lists of SetCharAttribute and CancelCharAttribute, the range's pieces, the
// unit at the caret, the size and spacing steps, and the relayout after.

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// The attribute a single-attribute code names, and how wide its value is.
enum Attribute : int {
  kNoAttribute = -1,
  kSizeAttr, kAdjustmentAttr, kVRatioAttr, kHRatioAttr, kRotateAttr, kOpenEdgeAttr, kOpenPatternAttr, kPatternAttr,
  kUnderlineAttr, kUpperLineAttr, kStrikeAttr, kBorderAttr, kCharColorAttr, kSpacingAttr, kShiftAttr, kReverseAttr,
  // TakeValue relies on the font enumerators standing together and in slot order: it tests the
  // span from kFont0Attr to kFontAllAttr and subtracts kFont0Attr to get a slot, so kFont2Attr
  // gives slot 2.
  kDecoColorAttr, kShadowAttr, kShadowColorAttr, kClosenessAttr, kAsideDotAttr, kProhibitAttr, kFont0Attr,
  kFont1Attr, kFont2Attr, kFont3Attr, kFontAllAttr, kItalicAttr, kBoldAttr, kStyleFormatAttr
};
enum Width : int { kI32, kI16, kSpacingBlock, kShiftBlock, kFontBlock };

// Range codes and caret codes are two separate numberings, so a number means nothing without its
// mode: 25 sets the size on a range and the open edge at the caret. The relayout column marks
// attributes whose change has to be followed by a layout down to the end of the text.
struct CodeRow {
  Attribute attribute;
  std::int32_t rangeSet[2];
  std::int32_t rangeCancel;
  std::int32_t caretSet[2];
  std::int32_t caretCancel;
  Width width;
  bool relayout;
};

// Marks a column in which the attribute has no code. FindCode compares it like any other number,
// so the codes handed in have to be zero or more.
constexpr std::int32_t kNone = -1;
// FindCode takes the first row that matches. Size has two set codes on a range (25 and 27) and
// prohibit-divide two at the caret (78 and 80). The single font slots can be set on a range but
// have neither a cancel nor a caret code; fonts are cancelled through the kFontAllAttr row, all
// slots together.
constexpr CodeRow kCodes[] = {
    {kSizeAttr, {25, 27}, 29, {4, kNone}, 6, kI32, true},
    {kAdjustmentAttr, {30, kNone}, 32, {7, kNone}, 9, kI16, true},
    {kVRatioAttr, {33, kNone}, 35, {10, kNone}, 12, kI16, true},
    {kHRatioAttr, {36, kNone}, 38, {13, kNone}, 15, kI16, true},
    {kRotateAttr, {45, kNone}, 47, {22, kNone}, 24, kI16, true},
    {kOpenEdgeAttr, {48, kNone}, 52, {25, kNone}, 29, kI16, false},
    {kOpenPatternAttr, {49, kNone}, 53, {26, kNone}, 30, kI32, false},
    {kPatternAttr, {57, kNone}, 59, {34, kNone}, 36, kI32, false},
    {kUnderlineAttr, {60, kNone}, 62, {37, kNone}, 39, kI16, false},
    {kUpperLineAttr, {63, kNone}, 65, {40, kNone}, 42, kI16, false},
    {kStrikeAttr, {66, kNone}, 68, {43, kNone}, 45, kI16, false},
    {kBorderAttr, {69, kNone}, 71, {46, kNone}, 48, kI16, false},
    {kCharColorAttr, {72, kNone}, 74, {49, kNone}, 51, kI32, false},
    {kSpacingAttr, {75, kNone}, 77, {52, kNone}, 54, kSpacingBlock, true},
    {kShiftAttr, {78, kNone}, 80, {55, kNone}, 57, kShiftBlock, true},
    {kReverseAttr, {81, kNone}, 83, {58, kNone}, 60, kI32, false},
    {kDecoColorAttr, {86, kNone}, 88, {63, kNone}, 65, kI32, false},
    {kShadowAttr, {89, kNone}, 91, {66, kNone}, 68, kI16, false},
    {kShadowColorAttr, {92, kNone}, 94, {69, kNone}, 71, kI32, false},
    {kClosenessAttr, {95, kNone}, 97, {72, kNone}, 74, kI32, true},
    {kAsideDotAttr, {98, kNone}, 100, {75, kNone}, 77, kI32, false},
    {kProhibitAttr, {101, kNone}, 104, {78, 80}, 82, kI32, true},
    {kFont0Attr, {110, kNone}, kNone, {kNone, kNone}, kNone, kFontBlock, true},
    {kFont1Attr, {111, kNone}, kNone, {kNone, kNone}, kNone, kFontBlock, true},
    {kFont2Attr, {112, kNone}, kNone, {kNone, kNone}, kNone, kFontBlock, true},
    {kFont3Attr, {113, kNone}, kNone, {kNone, kNone}, kNone, kFontBlock, true},
    {kFontAllAttr, {198, kNone}, 109, {159, kNone}, 87, kFontBlock, true},
    {kItalicAttr, {114, kNone}, 116, {92, kNone}, 94, kI32, true},
    {kBoldAttr, {117, kNone}, 119, {95, kNone}, 97, kI32, true},
    {kStyleFormatAttr, {180, kNone}, 182, {143, kNone}, 145, kI16, true},
};

// SlantVAngle, SlantHAngle and BoldEdge: rewritten and redrawn, nothing changed.
constexpr std::int32_t kRangeNoAttribute[] = {39, 43, 41, 44, 54, 56};
constexpr std::int32_t kCaretNoAttribute[] = {16, 20, 18, 21, 31, 33};

// kNothing stands for a code that is accepted but carries no attribute; the walk then runs with no
// flag set. kUnknown makes IsRangeCode and IsCaretCode answer false.
enum class CodeUse { kSet, kCancel, kNothing, kUnknown };

// Row points into kCodes for kSet and kCancel and is null for the other two answers, so callers
// test the answer or the pointer before they read the row.
CodeUse FindCode(std::int32_t op, bool caret, const CodeRow*& row) {
  row = nullptr;
  for (const CodeRow& r : kCodes) {
    const std::int32_t* set = caret ? r.caretSet : r.rangeSet;
    if (op == set[0] || op == set[1]) {
      row = &r;
      return CodeUse::kSet;
    }
    if (op == (caret ? r.caretCancel : r.rangeCancel)) {
      row = &r;
      return CodeUse::kCancel;
    }
  }
  // The two lists need the same number of entries: with different lengths the conditional would
  // yield a plain pointer, and std::begin and std::end would no longer compile.
  const auto& nothing = caret ? kCaretNoAttribute : kRangeNoAttribute;
  if (std::find(std::begin(nothing), std::end(nothing), op) != std::end(nothing)) return CodeUse::kNothing;
  return CodeUse::kUnknown;
}

// Lengths from automation: hundredths of a millimetre, the third decimal rounding.
std::int32_t Hundredths(double value) {
  // Cut to three decimals before rounding, so a fourth decimal has no say: 1.2349 becomes 1234 and
  // then 123, while 1.236 ends as 124.
  const double scaled = std::trunc(value * 1000.0);
  // Written as a negated comparison so that a NaN, which fails every comparison, also ends here
  // with 0, as do infinities and values too large for the cast below.
  if (!(std::fabs(scaled) < 2147483647.0)) return 0;
  const auto t = static_cast<std::int32_t>(scaled);
  // The remainder takes the sign of t, so for a negative length it does not pass the test and the
  // value is cut towards zero: -1236 gives -123.
  return t / 10 + (t % 10 > 4 ? 1 : 0);
}


// Both tables are indexed by font slot, 0 to 3. A slot gets its font flag when a font was named
// and its style-only flag when just style words were given.
constexpr CharSetFlag kFontFlags[4] = {kSetFont0, kSetFont1, kSetFont2, kSetFont3};
constexpr CharSetFlag kStyleOnlyFlags[4] = {kSetStyleOnly0, kSetStyleOnly1, kSetStyleOnly2, kSetStyleOnly3};

// The macro runtime's test whether the kana and Roman slots (the numeric
// slot) take their own argument: they do unless the Japanese (Roman)
// argument is a style phrase, which speaks for every script.
bool SlotsTakeOwnArgument(const automation::MacroValue* value) {
  // A missing argument or one that is not a string counts as "own argument"; the slot's parse then
  // deals with whatever its own position holds, and an omitted one leaves the slot unset.
  if (!value || value->Type() != platform::kMacroString) return true;
  automation::MacroStringRef s;
  value->ToString(s);
  return !std::u16string_view(s.GetText(), s.GetLength()).starts_with(u"不変,");
}

}  // namespace

// The step codes are not in kCodes, so they are tested as a span, which relies on kCharSizePlus to
// kCharSpaceMinus being consecutive values.
bool CEditAttrText::IsRangeCode(std::int32_t op) {
  const CodeRow* row = nullptr;
  return FindCode(op, false, row) != CodeUse::kUnknown || (op >= kCharSizePlus && op <= kCharSpaceMinus);
}

// The step codes are left out here: stepping size or spacing works on ranges alone.
bool CEditAttrText::IsCaretCode(std::int32_t op) {
  const CodeRow* row = nullptr;
  return FindCode(op, true, row) != CodeUse::kUnknown;
}

// An argument left out and an argument passed as empty are treated alike; neither sets a flag, so
// the attribute keeps its present value.
bool CEditAttrText::IsArgumentGiven(const automation::MacroValue* value) {
  return value != nullptr && value->Type() != platform::kMacroEmpty;
}

// Null when there is no engine or no document model. Callers take that as "no font can be
// resolved" and leave the font slots alone.
CFontTable* CEditAttrText::Fonts() {
  CDocumentModel* model = GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr;
  return model ? model->GetFontTable() : nullptr;
}

bool CEditAttrText::InFieldMode() {
  constexpr std::uint32_t kFieldMode = 0x1;
  return GetEngine() && (GetEngine()->Host().GetDocumentFlags() & kFieldMode) != 0;
}

// Answers from flags_, so it is meaningful after a set has been parsed and before the flags are
// cleared for the next operation.
bool CEditAttrText::AnyFont() const {
  for (int k = 0; k < 4; ++k) {
    if (flags_[kFontFlags[k]] || flags_[kStyleOnlyFlags[k]]) return true;
  }
  return false;
}

// Set and cancel operations share flags_ with different numberings, so cancel has to match what
// filled it: bit 23 is kSetOpenPattern in a set but kCancelItalic in a cancel.
bool CEditAttrText::NeedsTextPart(bool cancel) const {
  return cancel ? flags_[kCancelItalic] || flags_[kCancelBold] : AnyFont();
}

// The returned pointer is borrowed from holder, so the caller keeps holder in scope for as long as
// it uses the part. Null means that the model, the store access or the object could not be had,
// and callers then leave the piece unchanged.
CTextPart* CEditAttrText::MakeTextPart(std::int32_t position, ModelObjectPtr& holder) {
  CDocumentModel* model = GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr;
  CTextStoreAccess* access = GetAccess();
  if (!model || !access) return nullptr;
  const TextId id = access->GetTextId();
  if (model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return nullptr;
  auto* part = dynamic_cast<CTextPart*>(holder.get());
  // The part is given its paragraph and position before it is handed out, so a caller can use it
  // for the text at position straight away.
  if (part) SelectParagraphAt(*part, position);
  return part;
}

// Loads from the start of the paragraph's first line, not from the line holding the position, and
// sets the position afterwards. It moves the engine's current line on the way, which is why
// callers select their line again before a relayout.
void CEditAttrText::SelectParagraphAt(CTextPart& part, std::int32_t position) {
  const std::int32_t line = SetLineOfPosition(position);
  const std::int32_t head = line >= 0 ? GetParagraphFirstLine(line) : -1;
  if (head >= 0 && SetLine(head) >= 0) part.LoadParagraph(GetLineStart());
  part.SetPosition(position);
}

// ---- Values of the single-attribute codes ---------------------------------------------

bool CEditAttrText::TakeValue(int attribute, const void* value, CharChange& c) {
  // Without a value no flag is set and the answer is false, so the caller's walk changes no
  // attribute and asks for no layout to the text end.
  if (!value) return false;
  // The attribute alone decides how the untyped pointer is read. The caller has to pass the type
  // that belongs to the code, since a 16-bit value behind a 32-bit attribute would be read past
  // its end.
  const auto i32 = [&] { return *static_cast<const std::int32_t*>(value); };
  const auto i16 = [&] { return static_cast<std::int32_t>(*static_cast<const std::int16_t*>(value)); };
  switch (attribute) {
    case kSizeAttr: c.size = i32(); flags_.set(kSetSize); return true;
    case kAdjustmentAttr: c.adjustment = i16(); flags_.set(kSetAdjustment); return true;
    case kVRatioAttr: c.vRatio = i16(); flags_.set(kSetVRatio); return true;
    case kHRatioAttr: c.hRatio = i16(); flags_.set(kSetHRatio); return true;
    case kRotateAttr: c.rotate = i16(); flags_.set(kSetRotate); return true;
    case kOpenEdgeAttr: c.openEdge = i16(); flags_.set(kSetOpenEdge); return true;
    case kOpenPatternAttr: c.openPattern = i32(); flags_.set(kSetOpenPattern); return true;
    case kPatternAttr: c.pattern = i32(); flags_.set(kSetPattern); return true;
    case kUnderlineAttr: c.underline = i16(); flags_.set(kSetUnderline); return true;
    case kUpperLineAttr: c.upperLine = i16(); flags_.set(kSetUpperLine); return true;
    case kStrikeAttr: c.strike = i16(); flags_.set(kSetStrike); return true;
    case kBorderAttr: c.border = i16(); flags_.set(kSetBorder); return true;
    case kCharColorAttr: c.charColor = i32(); flags_.set(kSetCharColor); return true;
    case kReverseAttr: c.reverse = i32(); flags_.set(kSetReverse); return true;
    case kDecoColorAttr: c.decoColor = i32(); flags_.set(kSetDecoColor); return true;
    case kShadowAttr: c.shadow = i16(); flags_.set(kSetShadow); return true;
    case kShadowColorAttr: c.shadowColor = i32(); flags_.set(kSetShadowColor); return true;
    case kClosenessAttr: c.closeness = i32(); flags_.set(kSetCloseness); return true;
    case kAsideDotAttr: c.asideDot = i32(); flags_.set(kSetAsideDot); return true;
    case kProhibitAttr: c.prohibitDivide = i32(); flags_.set(kSetProhibitDivide); return true;
    case kItalicAttr: c.italic = i32(); flags_.set(kSetItalic); return true;
    case kBoldAttr: c.bold = i32(); flags_.set(kSetBold); return true;
    case kStyleFormatAttr:
      // Goes through the signed 16-bit type, so a passed -1 becomes 0xFFFF, the same value
      // styleKey starts with.
      c.styleKey = static_cast<std::uint16_t>(*static_cast<const std::int16_t*>(value));
      flags_.set(kSetStyleFormat);
      return true;
    case kSpacingAttr: {
      const auto& v = *static_cast<const CharSpacingValue*>(value);
      // Any non-zero unit is brought down to 1, and the same test picks the flag, so a spacing
      // block sets one of the absolute and relative flags and not both.
      c.spaceUnit = v.unit != 0 ? 1 : 0;
      c.spaceValue = v.value;
      flags_.set(v.unit != 0 ? kSetAbsSpace : kSetRelSpace);
      return true;
    }
    case kShiftAttr: {
      const auto& v = *static_cast<const CharShiftValue*>(value);
      c.shiftUnit = v.unit != 0 ? 1 : 0;
      // Taken over without a change of sign, unlike the shift arguments in ParseSetArguments, so
      // the block has to carry the sign that is to be stored.
      c.shiftValue = v.value;
      flags_.set(v.unit != 0 ? kSetAbsShift : kSetRelShift);
      return true;
    }
    default: break;
  }
  // Codes without a case above end up here; all but the five font attributes are refused, because
  // the cast below is valid for a CharFontSlotValue alone.
  if (attribute < kFont0Attr || attribute > kFontAllAttr) return false;
  const auto& block = *static_cast<const CharFontSlotValue*>(value);
  // The result decides what a slot gets. A font number or face brings its record and the font
  // flag; another result above zero brings the style-only flag. Anything else, such as the block's
  // initial -1, is noted in the slot without a flag, so nothing is applied for it.
  const auto fill = [&](int k) {
    c.fontResults[k] = block.result;
    c.fonts[k] = block.number;
    if (block.result == kCharFontNumber || block.result == kCharFontFace) {
      c.fontRecords[k] = block.record;
      flags_.set(kFontFlags[k]);
    } else if (block.result > 0) {
      flags_.set(kStyleOnlyFlags[k]);
    }
  };
  if (attribute != kFontAllAttr) {
    fill(attribute - kFont0Attr);
    return true;
  }
  // Every slot the font can serve; style words serve every slot.
  platform::TexFontBlock info;
  CFontTable* fonts = Fonts();
  const bool font = block.result == kCharFontNumber || block.result == kCharFontFace;
  // A font with a number of zero or more has to be found in the font table before it may fill a
  // slot. If the table or the entry is missing, no slot is filled, although the code still counts
  // as taken.
  const bool known = font && block.number >= 0 && fonts && fonts->GetFontInfoBlock(block.number, info);
  for (int k = 0; k < 4; ++k) {
    // Style words and fonts with a negative number have no table entry to check, so they go to all
    // four slots. A known font goes just to the slots whose kind it suits, and the others keep
    // what they have.
    if (!font || block.number < 0 || (known && FontSuitsKind(info, k))) fill(k);
  }
  return true;
}

// Spacing and shift have one cancel flag each, covering the absolute and the relative form. The
// four single font slots fall to the default, as fonts are cancelled together.
void CEditAttrText::TakeCancel(int attribute) {
  switch (attribute) {
    case kSizeAttr: flags_.set(kCancelSize); return;
    case kAdjustmentAttr: flags_.set(kCancelAdjustment); return;
    case kVRatioAttr: flags_.set(kCancelVRatio); return;
    case kHRatioAttr: flags_.set(kCancelHRatio); return;
    case kRotateAttr: flags_.set(kCancelRotate); return;
    case kOpenEdgeAttr: flags_.set(kCancelOpenEdge); return;
    case kOpenPatternAttr: flags_.set(kCancelOpenPattern); return;
    case kPatternAttr: flags_.set(kCancelPattern); return;
    case kUnderlineAttr: flags_.set(kCancelUnderline); return;
    case kUpperLineAttr: flags_.set(kCancelUpperLine); return;
    case kStrikeAttr: flags_.set(kCancelStrike); return;
    case kBorderAttr: flags_.set(kCancelBorder); return;
    case kCharColorAttr: flags_.set(kCancelCharColor); return;
    case kSpacingAttr: flags_.set(kCancelSpace); return;
    case kShiftAttr: flags_.set(kCancelShift); return;
    case kReverseAttr: flags_.set(kCancelReverse); return;
    case kDecoColorAttr: flags_.set(kCancelDecoColor); return;
    case kShadowAttr: flags_.set(kCancelShadow); return;
    case kShadowColorAttr: flags_.set(kCancelShadowColor); return;
    case kClosenessAttr: flags_.set(kCancelCloseness); return;
    case kAsideDotAttr: flags_.set(kCancelAsideDot); return;
    case kProhibitAttr: flags_.set(kCancelProhibitDivide); return;
    case kFontAllAttr: flags_.set(kCancelFont); return;
    case kItalicAttr: flags_.set(kCancelItalic); return;
    case kBoldAttr: flags_.set(kCancelBold); return;
    case kStyleFormatAttr: flags_.set(kCancelStyleFormat); return;
    default: return;
  }
}

// ---- Arguments ----------------------------------------------------------------------------

int CEditAttrText::ParseSetArguments(const automation::MacroArgList& args, CharChange& c) {
  // Null for an argument beyond the list's end as well as for an empty one, so short lists are
  // accepted and each omitted attribute keeps its value.
  const auto given = [&](std::uint32_t i) -> const automation::MacroValue* {
    const automation::MacroValue* v = i < args.GetCount() ? args.GetArgNamed(i) : nullptr;
    return IsArgumentGiven(v) ? v : nullptr;
  };
  // Set by any given argument that can change widths or line breaks; decoration and colour
  // arguments leave it alone, so their lines can be laid out without going on to the text end.
  bool relayout = false;
  const auto number = [&](std::uint32_t i, CharSetFlag flag, std::int32_t& field, bool layout) {
    if (const automation::MacroValue* v = given(i)) {
      field = v->ToLong();
      flags_.set(flag);
      relayout = relayout || layout;
    }
  };
  const auto truth = [&](std::uint32_t i, CharSetFlag flag, std::int32_t& field, bool layout) {
    if (const automation::MacroValue* v = given(i)) {
      field = v->ToBool() ? 1 : 0;
      flags_.set(flag);
      relayout = relayout || layout;
    }
  };
  if (const automation::MacroValue* v = given(0)) {
    c.size = Hundredths(v->ToDouble());
    flags_.set(kSetSize);
    relayout = true;
  }
  truth(1, kSetAdjustment, c.adjustment, true);
  number(2, kSetVRatio, c.vRatio, true);
  number(3, kSetHRatio, c.hRatio, true);
  if (const automation::MacroValue* v = given(4)) {
    c.spaceUnit = 1;
    c.spaceValue = Hundredths(v->ToDouble());
    flags_.set(kSetAbsSpace);
    relayout = true;
  }
  // Arguments 4 and 5 write the same two fields. When both are given, the relative spacing read
  // here replaces the absolute one, while both flags stay set.
  if (const automation::MacroValue* v = given(5)) {
    c.spaceUnit = 0;
    c.spaceValue = RelativeSpacing(v->ToLong());
    flags_.set(kSetRelSpace);
    relayout = true;
  }
  if (const automation::MacroValue* v = given(6)) {
    c.shiftUnit = 1;
    // Shifts are kept negated, so an argument of 1.5 mm is held as -150.
    c.shiftValue = -Hundredths(v->ToDouble());
    flags_.set(kSetAbsShift);
    relayout = true;
  }
  if (const automation::MacroValue* v = given(7)) {
    c.shiftUnit = 0;
    // Kept to the field's width when stored; the smallest long has no negation of its own.
    c.shiftValue = static_cast<std::int32_t>(-static_cast<std::int64_t>(v->ToLong()));
    flags_.set(kSetRelShift);
    relayout = true;
  }
  // Fonts: the kana and Roman slots follow the Japanese argument's test, the
  // numeric slot the Roman one's; a slot that does not parse copies its model.
  CFontTable* fonts = Fonts();
  // Slot k reads argument 8 + k. Without a font table the argument is passed over and the slot
  // gets no flag.
  const auto parseSlot = [&](int k) {
    const automation::MacroValue* v = given(8 + static_cast<std::uint32_t>(k));
    if (!v || !fonts) return;
    const CharFontResult r = ParseFontArgument(*fonts, *v, k, c.fonts[k], &c.fontRecords[k]);
    c.fontResults[k] = r;
    if (r == kCharFontNumber || r == kCharFontFace) {
      flags_.set(kFontFlags[k]);
    } else if (r > 0) {
      flags_.set(kStyleOnlyFlags[k]);
    }
    relayout = relayout || r >= 0;
  };
  // Both flags are copied even when they are clear, so the target slot ends up in exactly the
  // state of its model, including "nothing to apply".
  const auto copySlot = [&](int from, int to) {
    c.fontResults[to] = c.fontResults[from];
    c.fonts[to] = c.fonts[from];
    c.fontRecords[to] = c.fontRecords[from];
    flags_[kFontFlags[to]] = flags_[kFontFlags[from]];
    flags_[kStyleOnlyFlags[to]] = flags_[kStyleOnlyFlags[from]];
  };
  parseSlot(0);
  const automation::MacroValue* japanese = 8 < args.GetCount() ? args.GetArg(8) : nullptr;
  const automation::MacroValue* roman = 10 < args.GetCount() ? args.GetArg(10) : nullptr;
  // Slot 0 has to be parsed before this, because its result is what gets copied. A style phrase as
  // the Japanese argument overrides the kana and Roman arguments even when those are given.
  const bool ownKanaRoman = SlotsTakeOwnArgument(japanese);
  if (ownKanaRoman) {
    parseSlot(1);
    parseSlot(2);
  } else {
    copySlot(0, 1);
    copySlot(0, 2);
  }
  // The test looks at the Roman argument itself, not at how slot 2 was filled. With a Japanese
  // style phrase and a plain Roman argument, slot 2 is a copy of slot 0 while slot 3 still reads
  // argument 11. It comes after slot 2 is settled, since that is what it may copy.
  if (SlotsTakeOwnArgument(roman)) {
    parseSlot(3);
  } else {
    copySlot(2, 3);
  }
  number(12, kSetUnderline, c.underline, false);
  number(13, kSetUpperLine, c.upperLine, false);
  number(14, kSetStrike, c.strike, false);
  number(15, kSetBorder, c.border, false);
  number(16, kSetPattern, c.pattern, false);
  number(17, kSetCharColor, c.charColor, false);
  number(18, kSetDecoColor, c.decoColor, false);
  number(19, kSetRotate, c.rotate, true);
  number(20, kSetAsideDot, c.asideDot, false);
  truth(21, kSetReverse, c.reverse, false);
  number(22, kSetOpenEdge, c.openEdge, false);
  number(23, kSetOpenPattern, c.openPattern, false);
  number(24, kSetShadow, c.shadow, false);
  number(25, kSetShadowColor, c.shadowColor, false);
  truth(26, kSetProhibitDivide, c.prohibitDivide, true);
  truth(27, kSetCloseness, c.closeness, true);
  // This flag has no field in CharChange: a true argument sets it, and false has the same effect
  // as leaving the argument out.
  if (const automation::MacroValue* v = given(28); v && v->ToBool()) flags_.set(kSetDecoMode);
  truth(29, kSetItalic, c.italic, true);
  truth(30, kSetBold, c.bold, true);
  number(31, kSetBasePos, c.basePos, true);
  return relayout ? 1 : 0;
}

// Turns a percentage into 1024ths, rounding halves away from zero on both sides: 5 gives 5120 and
// then 51; 15 gives 15360, whose tenths digit 6 lifts 153 to 154; -15 gives -154. The product is
// formed in 64 bits because a large percentage times 1024 would overflow 32.
std::int32_t CEditAttrText::RelativeSpacing(std::int32_t percent) {
  const std::int64_t m = static_cast<std::int64_t>(percent) * 1024;
  const std::int64_t tenth = (m / 10) % 10;
  return static_cast<std::int32_t>(m / 100 + (tenth > 4 ? 1 : tenth < -4 ? -1 : 0));
}

int CEditAttrText::ParseCancelArguments(const automation::MacroArgList& args) {
  bool relayout = false;
  // The argument's index is used directly as the flag, which holds as long as CharCancelFlag keeps
  // the argument order. The loop stops before kCancelStyleFormat, which has no argument here and
  // is reached through its own single code.
  for (std::uint32_t i = 0; i < kCancelStyleFormat && i < args.GetCount(); ++i) {
    const automation::MacroValue* v = args.GetArgNamed(i);
    if (!IsArgumentGiven(v)) continue;
    // Decided before the truth test: an argument given as false asks for the layout too, although
    // it cancels nothing.
    if (i <= kCancelFont || i >= kCancelProhibitDivide) relayout = true;
    if (v->ToBool()) flags_.set(i);
  }
  return relayout ? 1 : 0;
}

// ---- Range mode -----------------------------------------------------------------------------

int CEditAttrText::RunRangeCode(CRangeUnit& range, std::int32_t op, const void* value) {
  // Steps are taken out first because kCodes does not know them. Of the rest, whatever is not a
  // cancel goes to SetRangeAttr, including the codes without an attribute, which walk the range
  // with no flag set.
  if (op >= kCharSizePlus && op <= kCharSpaceMinus) return StepRangeSizeOrSpacing(range, op);
  const CodeRow* row = nullptr;
  if (FindCode(op, false, row) == CodeUse::kCancel) return CancelRangeAttr(range, op);
  return SetRangeAttr(range, op, value);
}

int CEditAttrText::SetRangeAttr(CRangeUnit& range, std::int32_t code, const void* value) {
  // flags_ belongs to the object and outlives a call, so each entry point clears it first;
  // leftovers would be applied along with the new attribute.
  ClearChangeFlags();
  CharChange change;
  const CodeRow* row = nullptr;
  const CodeUse use = FindCode(code, false, row);
  // The order of the tests matters: row is null unless the code is a set code, and the value is
  // read only after that is known.
  const bool taken = use == CodeUse::kSet && TakeValue(row->attribute, value, change);
  return WalkRange(range, change, false, taken && row->relayout);
}

int CEditAttrText::CancelRangeAttr(CRangeUnit& range, std::int32_t code) {
  ClearChangeFlags();
  const CodeRow* row = nullptr;
  if (FindCode(code, false, row) == CodeUse::kCancel) TakeCancel(row->attribute);
  // A cancel needs no values, just flags, so an empty change is passed. For a code that is no
  // cancel code row may be null, and the test in front covers that.
  return WalkRange(range, CharChange{}, true, row && row->relayout);
}

int CEditAttrText::SetRangeAttrs(CRangeUnit& range, const automation::MacroArgList& args) {
  ClearChangeFlags();
  CharChange change;
  const bool relayout = ParseSetArguments(args, change) != 0;
  return WalkRange(range, change, false, relayout);
}

int CEditAttrText::CancelRangeAttrs(CRangeUnit& range, const automation::MacroArgList& args) {
  ClearChangeFlags();
  const bool relayout = ParseCancelArguments(args) != 0;
  return WalkRange(range, CharChange{}, true, relayout);
}

// Common walk of the set and cancel operations; flags_ must already be filled. It answers 0 when
// the first piece cannot be reached. After that a piece that fails is skipped, the others are
// still changed, and the answer is 1.
int CEditAttrText::WalkRange(CRangeUnit& range, const CharChange& change, bool cancel, bool relayout) {
  CEditLocation start;
  CEditLocation end;
  std::int32_t piece = range.GetNextPiece(-1, start, end, CRangeUnit::kPieceForward);
  if (piece < 0 || SelectPart(start.PartNumber()) != 1 || SetLine(start.line) < 0) return 0;
  const std::int32_t first = start.line;
  std::int32_t last = end.line;
  // For units 6 and 7 the last line is replaced by -1, which RefreshRange takes as "to the end of
  // the text" whatever the attribute.
  const bool toPartEnd = range.GetUnit() == 6 || range.GetUnit() == 7;
  const bool fieldMode = InFieldMode();
  std::vector<char16_t> units;
  for (; piece >= 0; piece = range.GetNextPiece(piece, start, end, CRangeUnit::kPieceForward)) {
    if (SelectPart(start.PartNumber()) != 1) continue;
    last = toPartEnd ? -1 : end.line;
    // Comes before the length is worked out because it can move start.position past an element.
    // With a 12-unit element at 100 and the piece's end at 150, the span becomes 112 to 150, 38
    // units instead of 50.
    const std::int32_t field = cancel ? CancelOnFieldAtLocation(start) : ApplyToFieldAtLocation(start, &change);
    const std::int32_t count = end.position - start.position;
    // Also reached when the piece held nothing beyond the element just stepped over; the field
    // itself has been dealt with by then.
    if (count < 1 || start.position < 0) continue;
    units.assign(static_cast<std::size_t>(count) + 1, 0);
    if (ReadUnits(start.position, count, units.data()) != count) continue;
    ModelObjectPtr holder;
    CTextPart* part = nullptr;
    // Built for each piece, since the part is tied to a text and a paragraph, and only for changes
    // that need it. Holder lives inside the loop body, so it lasts for this piece.
    if (NeedsTextPart(cancel)) {
      part = MakeTextPart(start.position, holder);
      if (!part) continue;
    }
    if (cancel) {
      CancelOnSpan(part, start.position, count, units.data(), fieldMode, field);
    } else if (fieldMode) {
      ApplyToSpanInFieldMode(change, part, start.position, count, units.data(), field);
    } else {
      ApplyToSpan(change, part, start.position, count, units.data());
    }
  }
  // One refresh after all pieces, from the first piece's line to the last one's, so that lines are
  // not laid out again for each piece.
  RefreshRange(first, last, relayout);
  return 1;
}

void CEditAttrText::RefreshRange(std::int32_t first, std::int32_t last, bool relayout) {
  // While the range list lumps the changes of its ranges, their lines are
  // laid out once when the lump ends.
  CEditRange* list = GetEngine() ? GetEngine()->GetRangeList() : nullptr;
  // A last line of -1 cannot be recorded as a span, so such a change is laid out at once. When the
  // list accepts the lines, nothing more is done here, not even the caret flag.
  if (last >= 0 && list && list->RecordLines(GetPartNumber(), first, last)) return;
  if (SetLine(first) < 0) return;
  // An attribute that can move line breaks affects the lines after the range too, so the layout
  // runs on to the text end; otherwise it stops at the range's last line.
  static_cast<void>(RelayoutLineSpan(first, last < 0 || relayout ? kToTextEnd : last));  // always 1
  FlagCaretAfterAttributeChange();
}

// Handles a field tag at the location and reports what it found: -1 for none or a failure, the
// tag's position when its own record was written, or the position after an element that was
// stepped over. A null change means a cancel, and flags_ then has to hold cancel flags.
std::int32_t CEditAttrText::ApplyToFieldAtLocation(CEditLocation& at, const CharChange* change) {
  if (SetLine(at.line) < 0) return -1;
  const std::int32_t units = GetColumnUnitCount(at.column);
  if (units < 1) return -1;
  // The last unit of the column is the one examined for a tag.
  const std::int32_t position = GetColumnPosition(at.column, units - 1, false);
  char16_t head[8] = {};
  CharAttr record;
  CTextStoreAccess* access = GetAccess();
  // Up to eight units are asked for, but five are enough, as the kind is the fifth; fewer may come
  // back near the end of the text.
  if (position < 0 || ReadUnits(position, 8, head) < 5 || head[0] != tag::kOpen || head[1] != tag::kElementKind ||
      !access->GetCharAttr(position, record)) {
    return -1;
  }
  const char16_t kind = head[4];
  if (kind >= 49 && kind <= 54) {
    if (change) {
      // The tag takes the appearance only, its break switches without the last mark.
      const bool styleFormat = flags_[kSetStyleFormat];
      // Taken out just for the tag and put back afterwards, because the same flags are still
      // needed for the characters of the piece that follow.
      flags_.reset(kSetStyleFormat);
      ApplyAppearance(record, *change, 0);
      flags_[kSetStyleFormat] = styleFormat;
    } else {
      CancelFieldRecord(record);
    }
    // Writes one record, that of the tag's first unit; the field's content is left to the span
    // step.
    static_cast<void>(SetSpanAttributes(position, 1, &record, false));  // a field that cannot be written stays as it was
    return position;
  }
  if (kind == 65 || kind == 66) {
    CTextElements* elements = access->GetElements();
    const std::int32_t length = elements ? elements->GetElementLength(position) : -1;
    if (length < 0) return -1;
    // Moves the caller's location past the whole element, so a span measured from it afterwards
    // leaves the element out. This is why at is not const.
    at.position = position + length;
    return at.position;
  }
  return -1;
}

// ---- Caret mode -----------------------------------------------------------------------------

int CEditAttrText::RunAtCaret(const CEditLocation& caret, const CharChange& change, bool cancel, bool relayout) {
  // Everything up to the first write can still answer 0 with the text unchanged: the part, the
  // line and one readable unit at the caret are required.
  if (SelectPart(caret.PartNumber()) != 1 || SetLine(caret.line) < 0 || caret.position < 0) return 0;
  char16_t unit[2] = {};
  if (ReadUnits(caret.position, 1, unit) != 1) return 0;
  // A copy, because the field step may move the location, while the original line and position are
  // needed below.
  CEditLocation at = caret;
  const std::int32_t field = cancel ? CancelOnFieldAtLocation(at) : ApplyToFieldAtLocation(at, &change);
  if (field == caret.position) {
    ModelObjectPtr holder;
    CTextPart* part = nullptr;
    if (NeedsTextPart(cancel)) {
      part = MakeTextPart(caret.position, holder);
      if (!part) return 0;
    }
    if (cancel) {
      CancelOnSpan(part, caret.position, 1, unit, false, -1);
    } else {
      ApplyToSpan(change, part, caret.position, 1, unit);
    }
  }
  // The steps above can move the engine's current line, so the caret's line is selected again
  // before the layout starts from it.
  if (SetLine(caret.line) >= 0) static_cast<void>(RelayoutLineSpan(caret.line, relayout ? kToTextEnd : caret.line));  // always 1
  FlagCaretAfterAttributeChange();
  return 1;
}

// The code is looked up in the caret columns, so a range code must not be passed here. The rest
// matches SetRangeAttr, with one unit in place of a walk.
int CEditAttrText::SetCaretAttr(const CEditLocation& caret, std::int32_t code, const void* value) {
  ClearChangeFlags();
  CharChange change;
  const CodeRow* row = nullptr;
  const bool taken = FindCode(code, true, row) == CodeUse::kSet && TakeValue(row->attribute, value, change);
  return RunAtCaret(caret, change, false, taken && row->relayout);
}

int CEditAttrText::CancelCaretAttr(const CEditLocation& caret, std::int32_t code) {
  ClearChangeFlags();
  const CodeRow* row = nullptr;
  if (FindCode(code, true, row) == CodeUse::kCancel) TakeCancel(row->attribute);
  static_cast<void>(RunAtCaret(caret, CharChange{}, true, row && row->relayout));  // the single cancel answers 0
  return 0;
}

int CEditAttrText::SetCaretAttrs(const CEditLocation& caret, const automation::MacroArgList& args) {
  ClearChangeFlags();
  CharChange change;
  const bool relayout = ParseSetArguments(args, change) != 0;
  return RunAtCaret(caret, change, false, relayout);
}

int CEditAttrText::CancelCaretAttrs(const CEditLocation& caret, const automation::MacroArgList& args) {
  ClearChangeFlags();
  const bool relayout = ParseCancelArguments(args) != 0;
  return RunAtCaret(caret, CharChange{}, true, relayout);
}

// Applies an argument list to a span given by position, without a range and without the field
// step. The whole span has to be readable, otherwise nothing is changed. The layout starts at
// line.
int CEditAttrText::ApplyAttrsToSpan(const automation::MacroArgList& args, std::uint16_t part, std::int32_t line,
                                    std::int32_t position, std::int32_t count) {
  ClearChangeFlags();
  if (count < 1 || SelectPart(part) != 1 || SetLine(line) < 0) return 0;
  std::vector<char16_t> units(static_cast<std::size_t>(count) + 1, 0);
  if (ReadUnits(position, count, units.data()) != count) return 0;
  CharChange change;
  const bool relayout = ParseSetArguments(args, change) != 0;
  ModelObjectPtr holder;
  CTextPart* textPart = nullptr;
  if (AnyFont()) {
    textPart = MakeTextPart(position, holder);
    if (!textPart) return 0;
  }
  ApplyToSpan(change, textPart, position, count, units.data());
  if (SetLine(line) >= 0) {
    // The last line is looked up after the change, from the span's last unit: position 200 and
    // count 10 ask for 209. The lookup moves the current line, and a failure (-1) sends the layout
    // to the text end.
    const std::int32_t last = SetLineOfPosition(position + count - 1);
    static_cast<void>(SetLine(line));  // back to the line read above
    static_cast<void>(RelayoutLineSpan(line, relayout || last < 0 ? kToTextEnd : last));  // always 1
  }
  FlagCaretAfterAttributeChange();
  return 1;
}

// ---- Steps ----------------------------------------------------------------------------------

int CEditAttrText::StepRangeSizeOrSpacing(CRangeUnit& range, std::int32_t op) {
  ClearChangeFlags();
  CEditLocation start;
  CEditLocation end;
  std::int32_t piece = range.GetNextPiece(-1, start, end, CRangeUnit::kPieceForward);
  if (piece < 0 || SelectPart(start.PartNumber()) != 1 || SetLine(start.line) < 0) return 0;
  const std::int32_t first = start.line;
  std::int32_t last = end.line;
  for (; piece >= 0; piece = range.GetNextPiece(piece, start, end, CRangeUnit::kPieceForward)) {
    if (SelectPart(start.PartNumber()) != 1) continue;
    last = end.line;
    const std::int32_t count = end.position - start.position;
    if (count >= 1 && start.position >= 0) static_cast<void>(StepPiece(start.position, count, op));  // a piece that cannot be read stays
  }
  // Relayout is asked for without a test, as both size and spacing alter character widths.
  RefreshRange(first, last, true);
  return 1;
}

namespace {

// One step of the size (in tenths of a point, 2 points a step, 3 to 500 points).
std::uint16_t SteppedSize(std::int32_t width, int step) {
  // From hundredths of a millimetre to hundredths of a point, then rounded to tenths. A width of
  // 353 gives 1000 and then 100, which is 10 points; two points more is 120, stored as 423.
  // Without the rounding, 423 would read back as 119 instead of 120 and repeated steps would
  // drift.
  const std::int32_t t = width * 1000 / 353;
  const std::int32_t q = t / 10 + (t % 10 > 4 ? 1 : 0);
  // The step counts whole points, hence the factor 10. The upper limit also keeps the result
  // within 16 bits: 5000 gives 17650.
  const std::int32_t n = std::clamp(q + 10 * step, 30, 5000);
  return static_cast<std::uint16_t>(n * 353 / 100);
}

// The mask covers both forms of spacing; it is cleared before one form's bit is set, so a record
// does not end up marked as both.
constexpr std::uint32_t kSpacingBits = 0x300;
constexpr std::uint32_t kRelativeSpacing = 0x100;
constexpr std::uint32_t kAbsoluteSpacing = 0x200;

}  // namespace

// Reads units and records side by side, changes the records in memory and writes them back in one
// go. Units that are skipped get the record they had. False means that nothing could be read or
// that not every record was written.
bool CEditAttrText::StepPiece(std::int32_t first, std::int32_t count, std::int32_t op) {
  std::vector<char16_t> units(static_cast<std::size_t>(count) + 1, 0);
  std::vector<CharAttr> records(static_cast<std::size_t>(count));
  CTextStoreAccess* access = GetAccess();
  if (!access || access->ReadUnitsAndCharAttrs(first, count, units.data(), records.data()) != count) return false;
  ModelObjectPtr holder;
  // Needed for each step, unlike in WalkRange, because the present width, spacing and pitch are
  // asked of the part rather than taken from the records.
  CTextPart* part = MakeTextPart(first, holder);
  if (!part) return false;
  CTextElements* elements = access->GetElements();
  const bool size = op == kCharSizePlus || op == kCharSizeMinus;
  const bool plus = op == kCharSizePlus || op == kCharSpacePlus;
  const auto step = [&](std::int32_t i) {
    CharAttr& r = records[static_cast<std::size_t>(i)];
    // Has to come before the queries below, which answer for the part's current position.
    part->SetPosition(first + i);
    if (size) {
      r.charSize = SteppedSize(part->GetCharCellWidth(), plus ? 2 : -2);
      r.flags |= kCharAttrMayDiffer;
      return;
    }
    // The piece's last unit keeps its spacing.
    if (i == count - 1) return;
    const FormValue spacing = part->GetCharSpace();
    std::int32_t v = 0;
    std::uint32_t bits = 0;
    if (spacing.form != 0) {
      const std::int64_t w = part->GetCharPitch();
      // Up takes 5/100 of the pitch and down 5/105, so that a step down can undo a step up: if the
      // pitch grows with the spacing, 420 gains 21 and becomes 441, and 441 loses 21 again. The
      // negative divisor supplies the sign.
      const std::int64_t delta = plus ? w * 5 / 100 : w * 5 / -105;
      // The limit of 20000 either way keeps the value inside the 16-bit field it is stored in.
      v = static_cast<std::int32_t>(std::clamp<std::int64_t>(spacing.value + delta, -20000, 20000));
      bits = kAbsoluteSpacing;
    } else {
      // Relative spacing moves by 51, which is what RelativeSpacing gives for 5 percent, and stays
      // within twice the character size, 2048 being two times 1024.
      v = std::clamp(spacing.value + (plus ? 51 : -51), -2048, 2048);
      bits = kRelativeSpacing;
    }
    r.charSpace = static_cast<std::int16_t>(v);
    // The form is written again with the value, so a character whose spacing had no form bit yet
    // ends with an explicit one.
    r.flags = (r.flags & ~kSpacingBits) | bits | kCharAttrMayDiffer;
  };
  std::int32_t i = 0;
  while (i < count) {
    std::int32_t length = 1;
    const std::uint32_t cls = ClassifyUnit(units.data() + i, static_cast<std::size_t>(count - i), length);
    // At least one unit is consumed in each round; a length of zero would keep the loop from
    // ending.
    length = std::max<std::int32_t>(length, 1);
    if (cls & kClassCharacter) {
      step(i);
    } else if (cls & kClassElementHead) {
      // The kind is the fifth unit of the head. When the piece ends before it, 0 is used, which
      // matches none of the kinds below.
      const char16_t kind = i + 4 < count ? units[static_cast<std::size_t>(i) + 4] : 0;
      // The bound is checked before the part's second unit is read, and it also keeps the record
      // index i + length inside the piece.
      if (kind >= 10 && kind <= 15 && i + length + 7 < count && units[static_cast<std::size_t>(i + length) + 1] == 1) {
        // The number's own attributes sit on the first unit of its part 1; the walk goes on inside.
        step(i + length);
        i += length + tag::kPartOpenLength;
        continue;
      }
      // These kinds are passed over whole, so the text inside keeps its size and spacing. If no
      // length can be had, the walk moves past the head alone.
      if (kind == 25 || kind == 65 || kind == 66) {
        const std::int32_t whole = elements ? elements->GetElementLength(first + i) : -1;
        if (whole > 0) length = whole;
      }
    } else if (cls & kClassPartOpen) {
      const char16_t flags = i + 5 < count ? units[static_cast<std::size_t>(i) + 5] : 0;
      // A part is entered when bit 0x1 is set and 0x80 is clear: 0x01 is walked into, while 0x00
      // and 0x81 are skipped whole. A flags unit cut off by the end of the piece counts as 0 and
      // is skipped too.
      if ((flags & 0x1) == 0 || (flags & 0x80) != 0) {
        const std::int32_t whole = elements ? elements->GetPartLength(first + i) : -1;
        if (whole > 0) length = whole;
      }
    } else if (cls & kClassLineEnd) {
      // The text part works on one loaded paragraph, so after a line end the paragraph of the next
      // unit is selected before its characters are measured. At the end of the piece there is no
      // next unit to prepare for.
      if (first + i + 1 < first + count) SelectParagraphAt(*part, first + i + 1);
    }
    // Length may reach beyond the piece when a skipped element does; the loop condition then ends
    // the walk.
    i += length;
  }
  // The first write to the store in this method. Until here the part measures the text as it was,
  // so stepping one character does not change what is read for the next.
  return SetSpanAttributes(first, count, records.data(), false) == count;
}

}  // namespace mavo::ovmavo
