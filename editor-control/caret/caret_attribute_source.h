#pragma once
// The attribute readers by code at the caret and over a span of a text part:
// character attributes from the units' records (set alike, set nowhere or
// mixed), the paragraph's style format name and outline rank from its records.

#include <cstdint>
#include <optional>
#include <vector>

#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditPublic;
class CEditText;
struct CharAttr;

// The stored value of a character attribute code in one record; none when
// the record leaves it unset. False for a code the records do not carry.
[[nodiscard]] bool StoredCharValue(int code, const CharAttr& record, std::optional<std::int32_t>& out);

// A span of units of one text part: [start, end).
class CSpanAttributeSource : public AttributeSource {
 public:
  static constexpr int kRankCode = 161;
  static constexpr int kStyleNameCode = 144;

  // The units [start, end) on the lines firstLine .. lastLine; rangeCodes: the
  // codes come from the range table.
  CSpanAttributeSource(CEditPublic& engine, std::uint16_t part, std::int32_t start, std::int32_t end,
                       std::int32_t firstLine, std::int32_t lastLine, bool rangeCodes);
  void ReadCharacter(int code, bool alternative, AttributeRead& out) override;
  void ReadParagraph(int code, AttributeRead& out) override;
  // GetCharAttribute's 26 keyed values and their states (Empty for mixed)
  // into two runtime arrays; false, the arrays partly filled, when the span
  // cannot be read.
  [[nodiscard]] bool ReadCharacterArrays(automation::MacroValue& values, automation::MacroValue& states);

 private:
  // A caret code, whichever table the source was made for.
  void ReadCharacterCode(int code, bool alternative, AttributeRead& out);
  // The first line of each paragraph the span touches; false when a line cannot be reached.
  [[nodiscard]] bool ParagraphStarts(CEditText& text, std::vector<std::int32_t>& starts);
  CEditPublic& engine_;
  std::uint16_t part_;
  std::int32_t start_;
  std::int32_t end_;
  std::int32_t firstLine_;
  std::int32_t lastLine_;
  bool rangeCodes_;
};

// The caret's place: the unit at its column and its paragraph.
class CCaretAttributeSource final : public CSpanAttributeSource {
 public:
  CCaretAttributeSource(CEditPublic& engine, const CEditCaret& caret);

  // The caret's unit (-1 when its column holds none that can be read) and line.
  struct Spot {
    std::int32_t start = -1;
    std::int32_t line = -1;
  };

 private:
  CCaretAttributeSource(CEditPublic& engine, std::uint16_t part, Spot spot)
      : CSpanAttributeSource(engine, part, spot.start, spot.start + 1, spot.line, spot.line, false) {}
};

// The lines of a span of a part: the line of its first unit and of its last.
void SpanLines(CEditPublic& engine, std::uint16_t part, std::int32_t start, std::int32_t end, std::int32_t& first,
               std::int32_t& last);

}  // namespace mavo::ovmavo
