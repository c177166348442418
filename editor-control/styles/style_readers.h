#pragma once
// The shared property readers of the character and paragraph style objects:
// a property index maps to an attribute code, the code is read at the caret
// or over a range, and the value is turned into the property's result.

#include <cstdint>
#include <optional>

#include "editor-control/automation/macro_value.h"

namespace mavo::ovmavo {

// One read: the value (Empty when it could not be read) and its state:
// 0 set alike everywhere, 1 set nowhere, -1 mixed or unreadable.
struct AttributeRead {
  automation::MacroValue value;
  std::int16_t state = -1;
};

// The attribute readers by code of one place, the caret or a range.
class AttributeSource {
 public:
  virtual ~AttributeSource() = default;
  // alternative: the stored value instead of the one in effect.
  virtual void ReadCharacter(int code, bool alternative, AttributeRead& out) = 0;
  virtual void ReadParagraph(int code, AttributeRead& out) = 0;
};

// Attribute codes of the property indexes, at the caret and over a range.
[[nodiscard]] int CharPropertyCode(int index);
[[nodiscard]] int CharPropertyRangeCode(int index);
[[nodiscard]] int ParaPropertyCode(int index);
[[nodiscard]] int ParaPropertyRangeCode(int index);

// Reads a character style object's properties through its kind's source.
class CCharStyleReader {
 public:
  // Kinds: 0 none (an object made by class name), 1 at the caret, 2 over a
  // range, 3 and 4 through a paragraph style at either.
  static constexpr int kNone = 0;
  static constexpr int kAtCaret = 1;
  static constexpr int kOverRange = 2;
  static constexpr int kCaretParagraph = 3;
  static constexpr int kRangeParagraph = 4;
  static constexpr int kFontNameIndex = 24;
  // AbsCharSpace, RelCharSpace, AbsBaseShift, RelBaseShift.
  static constexpr int kAbsCharSpaceIndex = 14;
  static constexpr int kRelBaseShiftIndex = 17;
  static constexpr int kSecondFontAtCaret = 85;
  static constexpr int kSecondFontOverRange = 107;
  static constexpr int kStyleFormatNameCode = 144;
  static constexpr int kVirtualFontCode = 158;

  CCharStyleReader(int kind, AttributeSource* source) : kind_(kind), source_(source) {}
  [[nodiscard]] int Kind() const { return kind_; }
  // mode: the member's optional argument.
  void ReadProperty(std::optional<std::int32_t> mode, int index, automation::MacroValue& result);
  void ReadVirtualFont(std::optional<std::int32_t> mode, automation::MacroValue& result);
  void ReadStyleFormatName(automation::MacroValue& result);

 private:
  void ReadCode(int code, bool alternative, AttributeRead& out);
  int kind_;
  AttributeSource* source_;
};

class CParaStyle {
 public:
  static constexpr int kAtCaret = 1;
  static constexpr int kOverRange = 2;
  static constexpr int kCommentLineIndex = 20;

  CParaStyle(int kind, AttributeSource* source) : kind_(kind), source_(source) {}
  [[nodiscard]] int Kind() const { return kind_; }
  void ReadProperty(std::optional<std::int32_t> mode, int index, automation::MacroValue& result);

 private:
  int kind_;
  AttributeSource* source_;
};

// The value of a paragraph property from the value its code reads.
void ConvertParaValue(int index, const automation::MacroValue& value, automation::MacroValue& result);

}  // namespace mavo::ovmavo
