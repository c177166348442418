/*
 * Answers character and paragraph property reads by turning a property index into an attribute
 * code, reading that code through `source_`, and shaping the reading for the macro caller. A
 * reading carries a state and a value: mode 2 answers the state, the other accepted modes the
 * value. The reader's kind picks the code table and, for characters, whether the character or the
 * paragraph is read. Values may be keyed lists, from which one entry is taken if its unit or type
 * fits the property. When nothing fits, `result` stays as the caller passed it.
 */
#include "editor-control/styles/style_readers.h"

#include <array>
#include <string_view>

#include "editor-control/automation/macro_string_ref.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Position is the property index, so this table and the range table must keep the same order.
// Index 4, for example, gives 23 here and 46 over a range. Two indexes may share one code, as 14
// and 15 do with 53.
constexpr std::array<int, 28> kCharCodes{5,  8,  11, 14, 23, 27, 28, 35, 38, 41, 44, 47, 50, 64,
                                         53, 53, 56, 56, 59, 67, 70, 73, 76, 81, 84, 93, 96, 102};
constexpr std::array<int, 28> kCharRangeCodes{28, 31, 34, 37, 46, 50, 51, 58, 61, 64, 67, 70, 73,  87,
                                              76, 76, 79, 79, 82, 90, 93, 96, 99, 103, 106, 115, 118, 130};
// -1: the property reads nothing.
constexpr std::array<int, 27> kParaCodes{129, 132, 141, 141, 141, 141, 141, 141, 141, 141, 105, 160, 167, 123,
                                         126, 117, 120, 102, 114, 108, 111, 99,  138, 135, 144, 165, 165};
// The line space has no range code.
constexpr std::array<int, 27> kParaRangeCodes{157, 160, 169, 169, 169, 169, 169, 169, 169, 169, 133, 202, 211, 151,
                                              154, 145, 148, 130, 142, 136, 139, 127, 166, 163, 181, -1,  -1};

// An index outside the table is returned unchanged as the code itself: with 28 entries, index 4 is
// looked up but index 40 yields 40.
template <std::size_t N>
int CodeOf(const std::array<int, N>& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : index;
}

// The read value, already the member's result, moves into it.
void Hand(MacroValue& from, MacroValue& to) {
  to.Clear();
  static_cast<platform::MacroValueRecord&>(to) = from;
  // After the record assignment both sides refer to the same payload, so the source is reset to
  // leave a single holder.
  from.InitEmpty();
}

// A state of -1 means there is none to report, and `result` is left alone.
void AnswerState(const AttributeRead& read, MacroValue& result) {
  if (read.state != -1) result.SetLong(read.state);
}

// An entry of a named value list; null when the list has none.
const platform::MacroValueRecord* Entry(const MacroValue& list, std::u16string_view key) {
  return list.Type() == platform::kMacroArray ? platform::MacroArrayFindKey(list, key) : nullptr;
}

// A missing key counts as no match, as does a value that isn't a list.
bool EntryIs(const MacroValue& list, std::u16string_view key, std::int32_t want) {
  const platform::MacroValueRecord* e = Entry(list, key);
  if (!e) return false;
  MacroValue v;
  v.CopyViewDeref(*e);
  return v.ToLong() == want;
}

enum class As { kNumber, kReal, kCopy };

// A missing key leaves `result` untouched, so callers need no check of their own before the call.
void TakeEntry(const MacroValue& list, std::u16string_view key, As as, MacroValue& result) {
  const platform::MacroValueRecord* e = Entry(list, key);
  if (!e) return;
  MacroValue v;
  v.CopyViewDeref(*e);
  if (as == As::kNumber) {
    result.SetLong(v.ToLong());
  } else if (as == As::kReal) {
    result.SetDouble(v.ToDouble());
  } else {
    platform::MacroCopyValue(result, v);
  }
}

}  // namespace

int CharPropertyCode(int index) { return CodeOf(kCharCodes, index); }
int CharPropertyRangeCode(int index) { return CodeOf(kCharRangeCodes, index); }
int ParaPropertyCode(int index) { return CodeOf(kParaCodes, index); }
// Indexes 25 and 26 give -1 here, which makes the paragraph reader return before it reads.
int ParaPropertyRangeCode(int index) { return CodeOf(kParaRangeCodes, index); }

// The two direct kinds read the character; the two paragraph kinds read through the paragraph,
// where `alternative` plays no part. With no source or another kind, `out` keeps its initial
// contents.
void CCharStyleReader::ReadCode(int code, bool alternative, AttributeRead& out) {
  if (!source_) return;
  if (kind_ == kAtCaret || kind_ == kOverRange) {
    source_->ReadCharacter(code, alternative, out);
  } else if (kind_ == kCaretParagraph || kind_ == kRangeParagraph) {
    source_->ReadParagraph(code, out);
  }
}

// An absent mode or 1 reads the plain value, 2 the state, 3 the second font, and 100 the
// alternative reading, which only the direct kinds have. Only `kOverRange` uses range codes;
// `kRangeParagraph` takes the ordinary ones.
void CCharStyleReader::ReadProperty(std::optional<std::int32_t> mode, int index, MacroValue& result) {
  const bool direct = kind_ == kAtCaret || kind_ == kOverRange;
  const int code = kind_ == kOverRange ? CharPropertyRangeCode(index) : CharPropertyCode(index);
  AttributeRead read;
  if (mode == 2) {
    ReadCode(code, false, read);
    AnswerState(read, result);
    return;
  }
  bool alternative = false;
  int readCode = code;
  if (mode == 3) {
    if (!direct) {
      // Through a paragraph style the mode changes nothing.
    } else if (index != kFontNameIndex) {
      // For the direct kinds mode 3 has an answer only for the font name.
      return;
    } else {
      readCode = kind_ == kAtCaret ? kSecondFontAtCaret : kSecondFontOverRange;
    }
  } else if (mode == 100) {
    alternative = direct;
  } else if (mode && *mode != 1 && *mode != 3) {
    return;
  }
  ReadCode(readCode, alternative, read);
  // Spacing and shift come as {"unit", "value"}: each property answers its own unit.
  if (direct && !alternative && index >= kAbsCharSpaceIndex && index <= kRelBaseShiftIndex) {
    // Absolute and relative properties alternate from `kAbsCharSpaceIndex`: even offsets want unit
    // 1 and answer a double, odd ones want unit 0 and answer a long. A unit mismatch answers
    // nothing, so of such a pair only one property has a value.
    const bool absolute = (index - kAbsCharSpaceIndex) % 2 == 0;
    if (EntryIs(read.value, u"unit", absolute ? 1 : 0)) {
      TakeEntry(read.value, u"value", absolute ? As::kReal : As::kNumber, result);
    }
    return;
  }
  // The read value is already the member's result.
  if (read.value.Type() != platform::kMacroEmpty) Hand(read.value, result);
}

// Mode 2 is refused here, so no state is ever answered, and the same code serves both caret and
// range.
void CCharStyleReader::ReadVirtualFont(std::optional<std::int32_t> mode, MacroValue& result) {
  if (mode && *mode != 1 && *mode != 3 && *mode != 4) return;
  if (kind_ != kAtCaret && kind_ != kOverRange) return;
  AttributeRead read;
  ReadCode(kVirtualFontCode, false, read);
  if (read.value.Type() != platform::kMacroEmpty) Hand(read.value, result);
}

void CCharStyleReader::ReadStyleFormatName(MacroValue& result) {
  if (kind_ != kAtCaret) return;
  AttributeRead read;
  ReadCode(kStyleFormatNameCode, false, read);
  if (read.value.Type() != platform::kMacroEmpty) Hand(read.value, result);
}

void CParaStyle::ReadProperty(std::optional<std::int32_t> mode, int index, MacroValue& result) {
  const int code = kind_ == kOverRange ? ParaPropertyRangeCode(index) : ParaPropertyCode(index);
  // A negative code comes from a -1 table entry or from a negative index passed through unchanged.
  if (code < 0 || !source_) return;
  AttributeRead read;
  if (mode == 2) {
    source_->ReadParagraph(code, read);
    AnswerState(read, result);
    return;
  }
  if (mode && *mode != 1) return;
  source_->ReadParagraph(code, read);
  if (read.state == -1 && read.value.Type() == platform::kMacroEmpty) return;
  ConvertParaValue(index, read.value, result);
}

// Indexes are those of the paragraph code tables. Several share one code and hence one list, so
// each case checks the unit or type before answering.
void ConvertParaValue(int index, const MacroValue& value, MacroValue& result) {
  if (value.Type() == platform::kMacroEmpty) return;
  switch (index) {
    case 0:
    case 1:
    case 17:
    case 18:
    case 19:
    case 20:
      result.SetLong(value.ToLong());
      return;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
      static constexpr std::u16string_view kKeys[] = {u"head", u"end", u"headshift", u"endshift"};
      // Indexes 2 to 5 are the absolute four and 6 to 9 the relative four, in the same key order.
      // Index 7 gives (7 - 2) % 4 = 1, so it answers "end" as a long, provided the unit is 0.
      const bool absolute = index < 6;
      if (EntryIs(value, u"unit", absolute ? 1 : 0)) {
        TakeEntry(value, kKeys[(index - 2) % 4], absolute ? As::kReal : As::kNumber, result);
      }
      return;
    }
    case 10: {
      const platform::MacroValueRecord* type = Entry(value, u"type");
      if (!type) return;
      MacroValue t;
      t.CopyViewDeref(*type);
      // Types 7 and 8 are left out because they carry a value, which the next two cases answer.
      if (t.ToLong() >= 0 && t.ToLong() <= 6) result.SetLong(t.ToLong());
      return;
    }
    case 11:
      if (EntryIs(value, u"type", 7)) TakeEntry(value, u"value", As::kReal, result);
      return;
    case 12:
      if (EntryIs(value, u"type", 8)) TakeEntry(value, u"value", As::kNumber, result);
      return;
    case 13:
    case 14:
    case 25:
      if (EntryIs(value, u"unit", 1)) TakeEntry(value, u"value", As::kReal, result);
      return;
    case 15:
    case 16:
    case 26:
      if (EntryIs(value, u"unit", 0)) TakeEntry(value, u"value", As::kNumber, result);
      return;
    case 21:
      result.SetDouble(value.ToDouble());
      return;
    case 22:
    case 23: {
      const platform::MacroValueRecord* count = Entry(value, u"count");
      if (!count || !EntryIs(value, u"unit", index == 22 ? 1 : 0)) return;
      MacroValue n;
      n.CopyViewDeref(*count);
      // A count below 1 answers nothing, even if the list has a "value" entry.
      if (n.ToLong() >= 1) TakeEntry(value, u"value", As::kCopy, result);
      return;
    }
    case 24: {
      automation::MacroStringRef name;
      value.ToString(name);
      // An empty name counts as no answer rather than as an empty string.
      if (name.GetLength() > 0) result.SetString(name);
      return;
    }
    default:
      return;
  }
}

}  // namespace mavo::ovmavo
