/*
 * Reads character and paragraph attributes over a span of one text part, or at the caret, and
 * answers a value with a state. The value comes from one reference character or from the span's
 * first paragraph. For characters and the paragraph style name, state 1 means set nowhere, 0 set
 * alike throughout and -1 mixed. Character reads fetch the units and their stored records, choose
 * the reference, ask a text part object for the value in effect, then compare the records. Range
 * codes are first translated to caret codes, which the tables here use. Text cursors and text
 * parts are made anew for each read.
 */
#include "editor-control/caret/caret_attribute_source.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/styles/paragraph_reads.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tag_positions.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

// Past this many units a range examines no records.
constexpr std::int32_t kMostExamined = 5000;
constexpr std::uint16_t kStyleIdRecord = 0;
constexpr std::uint16_t kRankRecord = 80;
// What the element reader answers at a unit that begins no element.
constexpr std::uint16_t kNoElement = 0xFFFF;

// The 2-bit switch at a bit of the flag word.
std::uint32_t Switch(const CharAttr& r, int bit) { return (r.flags >> bit) & 0x3u; }

// A stored 0 means unset, and a value n picks the n-th entry of the map. With {1, 1, 0}, 1 and 2
// answer 1 and 3 answers 0; with a two-entry map a 3 counts as unset.
std::optional<std::int32_t> FromSwitch(std::uint32_t value, std::initializer_list<std::int32_t> map) {
  if (value == 0 || value > map.size()) return std::nullopt;
  return *(map.begin() + (value - 1));
}

// The font's face name, or for the second-name codes the entry's second
// name: the "face,style" string its styled variants are made from.
std::u16string FontName(const CFontTable* fonts, std::int32_t id, bool second) {
  std::u16string name;
  // The font table takes signed 16-bit numbers, so the id is narrowed before the lookup. A missing
  // table and a failed lookup both answer an empty name.
  const auto number = static_cast<std::int16_t>(id);
  if (!fonts || !(second ? fonts->GetSecondName(number, name) : fonts->GetFaceName(number, name))) return {};
  return name;
}

// Searches the 28 pairs of range and caret codes for the one that matches. A code without a pair
// comes back unchanged, so the caller's own check decides whether it is known.
int CaretCodeOfRangeCode(int code) {
  for (int i = 0; i < 28; ++i) {
    if (CharPropertyRangeCode(i) == code) return CharPropertyCode(i);
  }
  if (code == CCharStyleReader::kSecondFontOverRange) return CCharStyleReader::kSecondFontAtCaret;
  return code;
}

}  // namespace

// The return value says whether the code is known here, and an empty out says that the record
// leaves it unset. The two must be kept apart: an unset field is a normal answer and takes part in
// comparing a range. The unset mark is 0 for the size and the ratios, and the field's highest
// value for the angle, edge, patterns, colours, shadow and font.
bool StoredCharValue(int code, const CharAttr& r, std::optional<std::int32_t>& out) {
  out.reset();
  switch (code) {
    case 5:
      if (r.charSize != 0) out = r.charSize;
      return true;
    case 8:
      out = FromSwitch(Switch(r, 0), {0, 1});
      return true;
    case 11:
      if (r.vertRatio != 0) out = r.vertRatio;
      return true;
    case 14:
      if (r.horzRatio != 0) out = r.horzRatio;
      return true;
    case 23:
      if (r.rotateAngle != 0xFFFF) out = r.rotateAngle;
      return true;
    case 27:
      if (r.openFaceEdge != 0xFF) out = r.openFaceEdge;
      return true;
    case 28:
      if (r.openFacePattern != 0xFF) out = r.openFacePattern;
      return true;
    case 35:
      if (r.pattern != 0xFF) out = r.pattern;
      return true;
    case 50:
      if (r.charColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.charColor);
      return true;
    case 64:
      if (r.decoColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.decoColor);
      return true;
    case 70:
      if (r.shadowColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.shadowColor);
      return true;
    case 67:
      if (r.shadow != 0xFFFF) out = r.shadow;
      return true;
    case 59:
      out = FromSwitch(Switch(r, 2), {0, 1});
      return true;
    case 102:
      out = FromSwitch(Switch(r, 10), {0, 1, 2});
      return true;
    case 81:
      out = FromSwitch(Switch(r, 20), {0, 1, 1});
      return true;
    case 73:
      out = FromSwitch(Switch(r, 22), {0, 1, 1});
      return true;
    case 76:
      out = FromSwitch(Switch(r, 24), {0, 1, 2});
      return true;
    case 96:
      // Unlike the switches above, the third setting is the one that means off here, and the first
      // two both mean on.
      out = FromSwitch(Switch(r, 26), {1, 1, 0});
      return true;
    case 93:
      out = FromSwitch(Switch(r, 28), {1, 1, 0});
      return true;
    case 84:
    case 85:
      // Both font codes answer the font's number, which serves for comparing records; the name is
      // looked up in EffectiveValue.
      if (r.fontId != 0xFFFF) out = r.fontId;
      return true;
    case 38:
    case 41:
    case 44:
    case 47: {
      // Each decoration counts only with its presence bit.
      const int which = (code - 38) / 3;
      // The four codes are three apart and select a presence bit and a group of four bits. Code 44
      // gives which = 2, so bit 6 of the flags must be set and the value is bits 8 to 11 of the
      // decoration word.
      if (r.flags & (1u << (4 + which))) out = (r.decoration >> (4 * which)) & 0xF;
      return true;
    }
    default:
      return false;
  }
}

// Finds the first and last line of a span whose end is exclusive. The last line is that of the
// unit before the end, so a span that stops exactly at a line's start does not take in that line.
// An empty span has its start's line as both, and both stay -1 when the part cannot be selected.
void SpanLines(CEditPublic& engine, std::uint16_t part, std::int32_t start, std::int32_t end, std::int32_t& first,
               std::int32_t& last) {
  CEditText text(&engine);
  first = last = -1;
  if (!text.SelectPart(part)) return;
  first = text.SetLineOfPosition(start);
  last = end > start ? text.SetLineOfPosition(end - 1) : first;
}

// Stores the span without checking it; the reads do that. The end position is exclusive while the
// last line is inclusive. The engine is held by reference and must outlive this object.
CSpanAttributeSource::CSpanAttributeSource(CEditPublic& engine, std::uint16_t part, std::int32_t start,
                                           std::int32_t end, std::int32_t firstLine, std::int32_t lastLine,
                                           bool rangeCodes)
    : engine_(engine),
      part_(part),
      start_(start),
      end_(end),
      firstLine_(firstLine),
      lastLine_(lastLine),
      rangeCodes_(rangeCodes) {}

namespace {

constexpr int kSpacingCode = 53;
constexpr int kShiftCode = 56;
// A span past the examined length reads just this many units from its start, enough to look for a
// reference character without loading the whole text.
constexpr std::int32_t kUnitsWithoutRecords = 1024;
// Style word bits of the font in effect.
constexpr std::uint32_t kFaceItalic = 1u << 17;
constexpr std::uint32_t kFaceBold = 1u << 18;

// The raw value of a record for the state, the spacing and the shift as
// (unit, value); none when unset. False for a code the records do not carry.
bool RawOf(int code, const CharAttr& r, std::optional<std::int64_t>& out) {
  out.reset();
  if (code == kSpacingCode || code == kShiftCode) {
    const std::uint32_t unit = Switch(r, code == kSpacingCode ? 8 : 12);
    const std::int16_t value = code == kSpacingCode ? r.charSpace : r.baseShift;
    // Unit and value are packed into one number, so comparing two records compares both at once.
    // Unit 1 with value -5 becomes 0x1FFFB; without the cast to 16 unsigned bits, the sign of a
    // negative value would overwrite the unit.
    if (unit != 0) out = (static_cast<std::int64_t>(unit) << 16) | static_cast<std::uint16_t>(value);
    return true;
  }
  std::optional<std::int32_t> v;
  if (!StoredCharValue(code, r, v)) return false;
  if (v) out = *v;
  return true;
}

// Units up to 31 are left to tags and controls. A tab falls among them too, which is why
// ReadCharacterCode handles a lone tab itself.
bool IsCharacter(char16_t u) { return u > 31 && u != 0xFFFF; }

// The first ordinary character of the units, tags skipped whole; -1 when none.
std::int32_t FindFirstCharacter(const char16_t* u, std::int32_t n) {
  for (std::int32_t i = 0; i < n;) {
    if (IsCharacter(u[i])) return i;
    if (u[i] == tag::kOpen && i + 3 < n) {
      const char16_t kind = u[i + 1];
      // A tag's length stands in its third and fourth units, low half first: 0x0012 and 0x0000
      // give 18. A part's open tag has a fixed length instead. Stepping by at least 1 keeps the
      // loop moving when a stored length is 0 or negative.
      const std::int32_t length = static_cast<std::int32_t>(u[i + 2] | (static_cast<std::uint32_t>(u[i + 3]) << 16));
      i += kind == tag::kPartOpenKind ? tag::kPartOpenLength : std::max<std::int32_t>(length, 1);
    } else if (u[i] == tag::kPartClose) {
      i += tag::kPartCloseLength;
    } else {
      ++i;
    }
  }
  return -1;
}

// The last ordinary character, tags skipped whole from their closing unit;
// a part's close tag alone, unless its element is one that is never shown.
std::int32_t FindLastCharacter(CTextStoreAccess& access, std::int32_t first, const char16_t* u, std::int32_t n) {
  // Answers 0 outside the buffer, so the tag tests may look back from a unit near its start
  // without reading before it.
  const auto at = [&](std::int32_t q) { return q >= 0 && q < n ? u[q] : char16_t{0}; };
  CTextElements* elements = access.GetElements();
  for (std::int32_t i = n - 1; i >= 0;) {
    if (IsCharacter(u[i])) return i;
    if (IsPartCloseEndIn(at, i)) {
      const std::int32_t start = access.GetStore() ? ElementStartFromCloseEnd(*access.GetStore(), first + i) : -1;
      const std::uint16_t kind = start >= 0 && elements ? elements->GetElementType(start) : 0;
      // These three kinds are skipped back to the unit before their element, translated into a
      // buffer index: with first = 100 and start = 110 the search goes on at 9. An element that
      // began before the span gives a negative index, which ends the search with no character
      // found.
      i = kind == 25 || kind == 65 || kind == 66 ? start - first - 1 : i - tag::kPartCloseLength;
    } else if (IsPartOpenEndIn(at, i)) {
      i -= tag::kPartOpenLength;
    } else if (u[i] == tag::kTrailerEnd) {
      const std::int32_t length = TagLengthFromTrailerIn(at, i);
      // A trailer whose length cannot be told is stepped over by one unit, so the search still
      // moves on.
      i -= length > 0 ? length : 1;
    } else {
      --i;
    }
  }
  return -1;
}

void SetKeyed(automation::MacroValue& array, const char16_t* key, automation::MacroValue value) {
  automation::MacroArray::SetByKey(array, key, value);
}

// A spacing or shift as {"unit", "value"}: 1 absolute in millimetres, 0 relative.
void UnitValue(automation::MacroValue& out, std::int32_t unit, automation::MacroValue value) {
  out.MakeArray();
  automation::MacroValue u;
  u.SetLong(unit);
  SetKeyed(out, u"unit", std::move(u));
  SetKeyed(out, u"value", std::move(value));
}

// The value in effect at the text part's character, as the property answers it.
// direct: the character's own record gives a font or a style switch, which
// the character format alone does not carry.
bool EffectiveValue(int code, CTextPart& part, CFontTable* fonts, bool direct, automation::MacroValue& v) {
  // The part reports sizes in hundredths and ratios and angles in tenths: a width of 350 answers
  // 3.5, a ratio of 955 answers 95 as the remainder is dropped. False means that there is no
  // value, and then v has not been touched.
  switch (code) {
    case 5: v.SetDouble(part.GetCharCellWidth() * 0.01); return true;
    case 8: v.SetLong(part.GetCharAdjustment() != 0 ? 1 : 0); return true;
    case 11: v.SetLong(part.GetCharVertRatio() / 10); return true;
    case 14: v.SetLong(part.GetCharHorzRatio() / 10); return true;
    case 23: v.SetLong(part.GetRotateAngle() / 10); return true;
    case 27: v.SetLong(part.GetOpenFaceEdge()); return true;
    case 28: v.SetLong(part.GetOpenFacePattern()); return true;
    case 35: {
      CharDecorationSummary d;
      part.GetEffectiveCharDecoration(d);
      // One number carries two kinds of pattern: kind 3 answers 103, while with no kind a value of
      // 250 answers 25.
      v.SetLong(d.patternKind > 0 ? 100 + d.patternKind : d.patternValue / 10);
      return true;
    }
    case 38: v.SetLong(part.GetCharDecoration(0)); return true;
    case 41: v.SetLong(part.GetCharDecoration(1)); return true;
    case 44: v.SetLong(part.GetCharDecoration(2)); return true;
    case 47: v.SetLong(part.GetCharDecoration(3)); return true;
    case 50: v.SetLong(static_cast<std::int32_t>(part.GetCharLongAttr())); return true;
    case 64: v.SetLong(static_cast<std::int32_t>(part.GetDecoColor())); return true;
    case 67: v.SetLong(part.GetCharShortAttr() & 0xFFFF); return true;
    case 70: v.SetLong(static_cast<std::int32_t>(part.GetShadowColor())); return true;
    case 59: v.SetLong(part.GetReverse() != 0 ? 1 : 0); return true;
    case 73: v.SetLong(part.GetCloseness() != 0 ? 1 : 0); return true;
    case 76: v.SetLong(part.GetAsideDot()); return true;
    case 81: v.SetLong(part.GetProhibitDivide() != 0 ? 1 : 0); return true;
    case 102: v.SetLong(part.GetBasePosition()); return true;
    case kSpacingCode: {
      const FormValue s = part.GetCharSpace();
      automation::MacroValue value;
      if (s.form != 0) {
        value.SetDouble(s.value * 0.01);
      } else {
        // A relative spacing is stored in 1024ths and answered in percent, rounded by its first
        // decimal away from zero. For 128, m / 10240 is 12 and the tenth is 5, so it answers 13;
        // -128 answers -13 in the same way. The product is formed in 64 bits so that a large value
        // cannot overflow.
        const std::int64_t m = static_cast<std::int64_t>(s.value) * 1000;
        const std::int64_t tenth = (m / 1024) % 10;
        value.SetLong(static_cast<std::int32_t>(m / 10240 + (tenth > 4 ? 1 : tenth < -4 ? -1 : 0)));
      }
      UnitValue(v, s.form != 0 ? 1 : 0, std::move(value));
      return true;
    }
    case kShiftCode: {
      const FormValue s = part.GetBaseShift();
      automation::MacroValue value;
      if (s.form != 0) {
        // The answer's sign is opposite to the stored one in both forms: an absolute 150 answers
        // -1.5 and a relative 50 answers -5.
        value.SetDouble(-(s.value * 0.01));
      } else {
        value.SetLong(s.value / -10);
      }
      UnitValue(v, s.form != 0 ? 1 : 0, std::move(value));
      return true;
    }
    case 84:
    case 85:
    case 93:
    case 96: {
      char16_t unit = 0;
      const auto font = static_cast<std::int16_t>(part.GetCurrentFont(direct ? 0 : -1, unit));
      if (code == 93 || code == 96) {
        // Italic and bold are read from the style word of the font in effect, not from the
        // record's switches, so a font that is bold by itself answers 1. Without a font table both
        // answer 0, whereas the name below fails.
        const std::uint32_t style = fonts ? fonts->GetFaceStyleCode(font) : 0;
        v.SetLong((style & (code == 93 ? kFaceItalic : kFaceBold)) != 0 ? 1 : 0);
        return true;
      }
      const std::u16string name = FontName(fonts, font, code == 85);
      if (name.empty()) return false;
      automation::MacroStringRef s(name.c_str());
      v.SetString(s);
      return true;
    }
    default: return false;
  }
}

bool IsCaretOnlyCode(int code) {
  return code == CCharStyleReader::kStyleFormatNameCode || code == CCharStyleReader::kVirtualFontCode;
}

// The name of the character style format the text part reports at its
// character, or the face name of the logical font it shows; Empty when none.
void ReadCaretOnlyValue(int code, CTextPart& part, CDocumentModel& model, bool direct, automation::MacroValue& v) {
  std::u16string name;
  if (code == CCharStyleReader::kStyleFormatNameCode) {
    FontDescriptor descriptor;
    // Its answer says whether the descriptor may be kept, not whether it was made.
    static_cast<void>(part.GetFontDescriptor(descriptor));
    const CStyleTable* styles = model.GetStyleTable();
    // The key 0xFFFF marks a character without a style format and is not looked up.
    const CStyleEntry* entry =
        styles && descriptor.styleKey != 0xFFFF ? styles->FindStyleFormatByKey(descriptor.styleKey) : nullptr;
    if (entry) name = entry->name;
  } else {
    char16_t unit = 0;
    const auto font = static_cast<std::int16_t>(part.GetCurrentFont(direct ? 0 : -1, unit));
    const CFontTable* fonts = model.GetFontTable();
    platform::TexFontBlock info;
    platform::TexFontBlock logical;
    if (fonts && fonts->GetFontInfoBlock(font, info) && fonts->GetLogFont(font, logical)) {
      // The face name sits in a fixed array that may be filled to its end without a terminator.
      // The search stops at the end of the array, and the name is taken by its length.
      const std::size_t n = std::find(std::begin(logical.faceName), std::end(logical.faceName), u'\0') -
                            std::begin(logical.faceName);
      name.assign(logical.faceName, n);
    }
  }
  // With no name found, v is left as it came in.
  if (name.empty()) return;
  automation::MacroStringRef s(name.c_str());
  v.SetString(s);
}

}  // namespace

void CSpanAttributeSource::ReadCharacter(int code, bool alternative, AttributeRead& out) {
  // The style format name and the shown face are the caret's only.
  if (IsCaretOnlyCode(code) && rangeCodes_) return;
  ReadCharacterCode(rangeCodes_ ? CaretCodeOfRangeCode(code) : code, alternative, out);
}

// Fills two arrays under the same keys, one with the values and one with the states. It answers
// false when either is not an array or when the span has no reference character. The key list
// holds caret codes, so the reads skip the translation of range codes.
bool CSpanAttributeSource::ReadCharacterArrays(automation::MacroValue& values, automation::MacroValue& states) {
  struct Key {
    const char16_t* name;
    int code;
  };
  static constexpr Key kKeys[] = {
      {u"CharSize", 5},      {u"Adjustment", 8},     {u"CharVRatio", 11},   {u"CharHRatio", 14},
      {u"CharSpace", 53},    {u"BaseShift", 56},     {u"Font", 84},         {u"UnderLine", 38},
      {u"UpperLine", 41},    {u"StrikeThrough", 44}, {u"CharBorder", 47},   {u"Pattern", 35},
      {u"CharColor", 50},    {u"DecoColor", 64},     {u"RotateAngle", 23},  {u"AsideDot", 76},
      {u"Reverse", 59},      {u"OpenEdge", 27},      {u"OpenPattern", 28},  {u"Shadow", 67},
      {u"ShadowColor", 70},  {u"ProhibitDivide", 81}, {u"Closeness", 73},   {u"Italic", 93},
      {u"Bold", 96},         {u"BasePosition", 102},
  };
  if (values.Type() != platform::kMacroArray || states.Type() != platform::kMacroArray) return false;
  for (const Key& key : kKeys) {
    AttributeRead read;
    ReadCharacterCode(key.code, false, read);
    // No reference character: nothing can be read.
    if (key.code == 5 && read.value.Type() == platform::kMacroEmpty) return false;
    automation::MacroArray::SetByKey(values, key.name, read.value);
    automation::MacroValue state;
    // A mixed attribute is stored as an empty state, so the macro sees 0, 1 or nothing, not -1.
    if (read.state != -1) state.SetLong(read.state);
    automation::MacroArray::SetByKey(states, key.name, state);
  }
  return true;
}

// Reads one attribute by its caret code. The early returns leave out as the caller passed it, so
// an untouched value means that nothing could be read. With alternative set, the number stored in
// the reference's record is answered and the state is not set.
void CSpanAttributeSource::ReadCharacterCode(int code, bool alternative, AttributeRead& out) {
  std::optional<std::int64_t> probe;
  const CharAttr blank = kDefaultCharAttr;
  const bool caretOnly = IsCaretOnlyCode(code);
  // The default record serves as a probe: its content is of no interest, just whether RawOf knows
  // the code. This settles unknown codes and empty spans before any text is read.
  if ((!caretOnly && !RawOf(code, blank, probe)) || (caretOnly && alternative) || start_ < 0 || end_ <= start_) return;
  CEditText text(&engine_);
  CTextStoreAccess* access = text.SelectPart(part_) ? text.GetAccess() : nullptr;
  if (!access) return;
  const std::int32_t count = end_ - start_;
  const bool examined = count <= kMostExamined;
  // A span of 5000 units is read whole with its records. One of 6000 reads 1024 units and no
  // records, so it still gets a value, but its state stays -1.
  const std::int32_t read = examined ? count : std::min(count, kUnitsWithoutRecords);
  std::vector<char16_t> units(static_cast<std::size_t>(read));
  std::vector<CharAttr> records(examined ? static_cast<std::size_t>(count) : 0);
  // A short read counts as a failure, since the rest of the buffers would hold blanks that look
  // like unset records.
  const bool got = examined ? access->ReadUnitsAndCharAttrs(start_, count, units.data(), records.data()) == count
                            : access->ReadUnits(start_, read, units.data()) == read;
  if (!got) return;
  // The reference: the last ordinary character, the first past the examined length.
  std::int32_t reference = examined ? FindLastCharacter(*access, start_, units.data(), read)
                                    : FindFirstCharacter(units.data(), read);
  // The caret's tab reads as a character.
  if (count == 1 && units[0] == u'\t') reference = 0;
  if (reference < 0) return;
  if (alternative) {
    // The stored value only where the record's field is the property's own.
    static constexpr int kRawCodes[] = {23, 27, 28, 35, 38, 41, 44, 47, 50, 59, 64, 67, 70, 76, 93, 96};
    // Codes missing from this list, such as size, spacing and font name, are answered in another
    // form than the record stores, so their raw number is withheld.
    if (std::find(std::begin(kRawCodes), std::end(kRawCodes), code) == std::end(kRawCodes)) return;
    std::optional<std::int32_t> value;
    CharAttr record = kDefaultCharAttr;
    // An unset field ends the read with no value instead of falling back to the value in effect.
    if (!access->GetCharAttr(start_ + reference, record) || !StoredCharValue(code, record, value) || !value) return;
    out.value.SetLong(*value);
    return;
  }
  // The spacing after a range's last character is not the range's.
  if (code == kSpacingCode && reference + 1 == count && reference > 0) --reference;
  CDocumentModel* model = engine_.Host().GetDocumentModel();
  ModelObjectPtr holder;
  const TextId id = access->GetTextId();
  // The holder owns the new text part, and part below merely points into it, so the holder has to
  // stay alive until the value has been read.
  if (!model || model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return;
  auto* part = dynamic_cast<CTextPart*>(holder.get());
  if (!part) return;
  const std::int32_t position = start_ + reference;
  const std::int32_t line = text.SetLineOfPosition(position);
  const std::int32_t head = line >= 0 ? text.GetParagraphFirstLine(line) : -1;
  // Selecting the paragraph's first line makes GetLineStart answer the paragraph's start. The
  // paragraph is loaded before the position is set, so its settings are there when the character's
  // values are worked out. If no line is found, the load is skipped and the read goes on.
  if (head >= 0 && text.SetLine(head) >= 0) part->LoadParagraph(text.GetLineStart());
  part->SetPosition(position);
  CharAttr own = kDefaultCharAttr;
  // A font number or a bold or italic switch in the character's own record is enough; the flag
  // chooses how the part is asked for its current font.
  const bool direct = access->GetCharAttr(position, own) &&
                      (own.fontId != 0xFFFF || Switch(own, 26) != 0 || Switch(own, 28) != 0);
  if (caretOnly) {
    ReadCaretOnlyValue(code, *part, *model, direct, out.value);
    return;
  }
  // Without a value there is no state either, so a font that has no name leaves both alone.
  if (!EffectiveValue(code, *part, model->GetFontTable(), direct, out.value)) return;
  // Set alike everywhere, set nowhere, or mixed; the spacing of a longer
  // range leaves its last unit out.
  const std::size_t n = code == kSpacingCode && records.size() > 1 ? records.size() - 1 : records.size();
  // Compares the stored values, not the effective ones. Two unset records give 1, 12 and 12 give
  // 0, and 12 with 14 or with an unset record gives -1. Two characters that look alike can
  // therefore still count as mixed when one of them gets its value from elsewhere.
  std::optional<std::int64_t> first;
  bool anyUnset = false;
  // Starts from set nowhere and is corrected as values turn up. With no records loaded nothing can
  // be compared, and the answer is -1.
  out.state = n == 0 ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<std::int64_t> v;
    static_cast<void>(RawOf(code, records[i], v));  // the code is known above
    if (!v) {
      anyUnset = true;
      if (first) {
        out.state = -1;
        break;
      }
      continue;
    }
    // The second half catches a set value that follows unset ones; the branch above catches the
    // opposite order. Both end the loop, since nothing later can undo a mixture.
    if ((first && *first != *v) || (!first && anyUnset)) {
      out.state = -1;
      break;
    }
    first = v;
    out.state = 0;
  }
}

bool CSpanAttributeSource::ParagraphStarts(CEditText& text, std::vector<std::int32_t>& starts) {
  if (firstLine_ < 0 || lastLine_ < firstLine_) return false;
  std::int32_t previous = -1;
  for (std::int32_t line = firstLine_; line <= lastLine_; ++line) {
    if (!text.IsTextLine(line)) break;
    const std::int32_t head = text.GetParagraphFirstLine(line);
    if (head < 0 || text.SetLine(head) < 0) return false;
    if (head == previous) continue;
    // Lines of one paragraph follow one another, so remembering the last first line is enough to
    // drop repeats.
    previous = head;
    starts.push_back(text.GetLineStart());
  }
  return !starts.empty();
}

void CSpanAttributeSource::ReadParagraph(int code, AttributeRead& out) {
  if (rangeCodes_) code = CaretParaCodeOfRangeCode(code);
  // The paragraph style engine reads every code but the rank and the style name.
  if (code != kRankCode && code != kStyleNameCode) {
    // The paragraph engine works by lines, so the span's positions play no part from here on.
    ReadParagraphAttribute(engine_, part_, firstLine_, lastLine_, code, out);
    return;
  }
  CEditText text(&engine_);
  CTextStoreAccess* access = text.SelectPart(part_) ? text.GetAccess() : nullptr;
  std::vector<std::int32_t> starts;
  if (!access || !ParagraphStarts(text, starts)) return;
  const std::uint16_t record = code == kRankCode ? kRankRecord : kStyleIdRecord;
  std::vector<std::int32_t> values;
  for (const std::int32_t start : starts) {
    std::array<char16_t, 2> data{};
    std::int32_t count = 0;
    // The record must exist and hold at least one unit. A missing one becomes -1, which cannot be
    // confused with a stored value, as those run from 0 to 65535.
    const bool has = access->ReadParagraphRecord(start, record, data.data(), 2, count) == 1 && count >= 1;
    values.push_back(has ? static_cast<std::int32_t>(data[0]) : -1);
  }
  if (code == kRankCode) {
    // The rank is answered for the first paragraph, and the state tells whether a later one has a
    // rank as well. Ranks 2, none, none give state 1 with value 2; none, 3 gives state -1 with
    // value 0. State 0 does not occur for the rank. The starts are not empty here, so begin() + 1
    // is valid.
    const bool laterRank = std::any_of(values.begin() + 1, values.end(), [](std::int32_t v) { return v >= 0; });
    out.state = values.size() == 1 || !laterRank ? 1 : -1;
    out.value.SetLong(std::max(values.front(), 0));
    return;
  }
  const bool same = std::all_of(values.begin(), values.end(), [&](std::int32_t v) { return v == values.front(); });
  // Style keys 4 and 4 give 0, two paragraphs without a key give 1, and 4 beside none gives -1.
  // The name below is the first paragraph's even when the state is mixed.
  out.state = !same ? -1 : values.front() < 0 ? 1 : 0;
  CStyleTable* styles = engine_.Host().GetDocumentModel() ? engine_.Host().GetDocumentModel()->GetStyleTable() : nullptr;
  const CStyleEntry* entry =
      values.front() >= 0 && styles ? styles->FindStyleFormatByKey(static_cast<std::uint16_t>(values.front())) : nullptr;
  if (entry && !entry->name.empty()) {
    automation::MacroStringRef s(entry->name.c_str());
    out.value.SetString(s);
  }
}

namespace {

// Works out where the caret's attributes are read: a line for the paragraph and a start unit for
// the character. Each is filled in as far as it can be found, so a spot may have a line and no
// start.
CCaretAttributeSource::Spot SpotOfCaret(CEditPublic& engine, const CEditCaret& caret) {
  CCaretAttributeSource::Spot span;
  CEditText text(&engine);
  if (!text.SelectPart(caret.GetPartNumber())) return span;
  span.line = caret.GetLine();
  // A line past the text reads the text's last line.
  while (span.line > 0 && !text.IsTextLine(span.line)) --span.line;
  const std::int32_t position = caret.GetPositionOfLocation();
  // This tests the caret's own line, not the one corrected above. A caret past the text thus still
  // reads paragraph attributes from the last line, but gets no character position.
  if (position < 0 || !text.IsTextLine(caret.GetLine()) || text.SetLine(caret.GetLine()) < 0) return span;
  if (text.GetElementTypeAt(position) == kNoElement) {
    span.start = position;
    return span;
  }
  // An element reads at the first unit of its shown first part.
  CTextElements* elements = text.GetAccess() ? text.GetAccess()->GetElements() : nullptr;
  // The element's first part should open right behind its header. Without an element reader open
  // is -1, which fails the test below just as a header of length 0 does.
  const std::int32_t open = elements ? position + elements->GetElementHeaderLength(position) : -1;
  char16_t tagUnits[tag::kPartOpenLength] = {};
  // The units must really be a part's open tag with the lowest flag bit set, which marks the part
  // as shown. Position 40 with a header of 12 puts the tag at 52, and the start is the first unit
  // behind it. Otherwise the start stays unset.
  if (open > position && text.ReadUnits(open, tag::kPartOpenLength, tagUnits) == tag::kPartOpenLength &&
      tagUnits[0] == tag::kOpen && tagUnits[1] == tag::kPartOpenKind && (tagUnits[tag::kPartFlagsOffset] & 0x1) != 0) {
    span.start = open + tag::kPartOpenLength;
  }
  return span;
}

}  // namespace

// The spot is worked out once, here; the source does not follow the caret if it moves afterwards.
CCaretAttributeSource::CCaretAttributeSource(CEditPublic& engine, const CEditCaret& caret)
    : CCaretAttributeSource(engine, caret.GetPartNumber(), SpotOfCaret(engine, caret)) {}

}  // namespace mavo::ovmavo
