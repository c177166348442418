#pragma once
// The index table: the document's index entries in table order, one line
// each with the entry's page numbers, grouped under first-letter headings,
// and each line given the style of its heading or its level.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/editing/content_table.h"

namespace mavo::ovmavo {

struct IndexEntryLine {
  std::u16string text;
  std::u16string reading;
  std::int32_t level = 1;
  bool enabled = true;
};

// How the entries of one level (index word) are written.
struct IndexWordFormat {
  std::int32_t pageNumbers = 2;
  std::int32_t pageNumberSize = 1;
  std::int32_t leftMargin = 0;
  std::u16string styleSheetName;
  SpacingRecord leader;  // kind, position, colour
};

// The first-letter headings: whether they are written, the kana
// arrangement (1 every kana a group, else the ten rows), the five templates
// and the style of the heading lines.
struct IndexHeadingSetup {
  bool headings = false;
  std::int32_t arrangement = 1;
  std::u16string kana, alphabet, numeral, symbol, other;
  std::u16string styleSheetName;
};

class IndexTableSource {
 public:
  virtual ~IndexTableSource() = default;
  [[nodiscard]] virtual std::int32_t CountIndexEntries() = 0;
  // Entry index from 0 in table order; false past the end.
  [[nodiscard]] virtual bool ReadIndexEntry(std::int32_t index, IndexEntryLine& out) = 0;
  // The entry's page numbers as text in a form (1 ASCII digits and ",", else full-width).
  [[nodiscard]] virtual bool FormatIndexPages(std::int32_t index, std::int32_t form, std::u16string& out) = 0;
  [[nodiscard]] virtual bool ReadHeadingSetup(IndexHeadingSetup& out) = 0;
  // Level 1 or 2.
  [[nodiscard]] virtual bool ReadIndexWord(std::int32_t level, IndexWordFormat& out) = 0;
};

// The first-letter group of a reading's first unit.
struct IndexGroup {
  enum Kind { kNumeral, kSymbol, kOther, kLetter, kKana };
  Kind kind = kOther;
  std::int32_t index = 0;  // a letter 0-25; a kana's table index
  // The group's place in the table of written headings.
  [[nodiscard]] std::int32_t Slot() const;
};

class CIndexTableBuilder final : public CGeneratedTable {
 public:
  static constexpr std::uint16_t kStartMarker = 64;
  static constexpr std::uint16_t kEndMarker = 65;
  static constexpr std::int32_t kGroupSlots = 77;
  static constexpr std::size_t kTemplateUnits = 12;
  static constexpr std::size_t kPageTextUnits = 16384 / sizeof(char16_t) - 1;  // the NUL takes the last place
  // Check 104.
  static constexpr std::int32_t kInObject = 0x01011BBD;
  static constexpr std::int32_t kInFrameText = 0x01011B91;
  static constexpr std::int32_t kInDecoration = 0x01011B92;
  static constexpr std::int32_t kInKind12 = -4;
  static constexpr std::int32_t kOnBlankCell = 0x010111FD;
  static constexpr std::int32_t kOnFlaggedLine = 0x01010FE8;

  // source null: the document's own entries and setup, and the table is automatic.
  CIndexTableBuilder(CEditPublic* engine, const CEditLocation& target, IndexTableSource* source);

  [[nodiscard]] int InsertIndexTable();
  [[nodiscard]] std::int32_t CheckPlace();

  [[nodiscard]] static IndexGroup ClassifyReading(char16_t unit, std::int32_t arrangement);
  // The heading of a group from the templates; empty when none is written.
  [[nodiscard]] static std::u16string HeadingText(const IndexGroup& group, const IndexHeadingSetup& setup);

 protected:
  [[nodiscard]] std::uint32_t TableFlag() const override { return kIndexFlag; }
  [[nodiscard]] std::uint16_t GetStartKind() const override { return kStartMarker; }
  [[nodiscard]] std::uint16_t GetEndKind() const override { return kEndMarker; }
  [[nodiscard]] bool IsAutomatic() const override { return automatic_; }
  [[nodiscard]] std::int32_t GetEntryCount() override;
  [[nodiscard]] bool GetEntryText(std::int32_t entry, std::u16string& out) override;
  [[nodiscard]] std::int32_t GetSpaceWidth(std::int32_t entry) override;
  [[nodiscard]] bool GetSpaceRecord(std::int32_t entry, SpacingRecord& out) override;
  [[nodiscard]] std::int32_t GetPageNumberKind(std::int32_t entry) override;
  [[nodiscard]] std::int32_t NoPageKind() const override { return 0; }
  [[nodiscard]] bool GetPageText(std::int32_t entry, std::u16string& out) override;
  [[nodiscard]] bool GetLeaderRecord(std::int32_t entry, SpacingRecord& out) override;
  [[nodiscard]] std::u16string GetLevelStyleName(std::int32_t entry) override;

 private:
  struct WrittenLine {
    std::int32_t position;
    std::int32_t source;  // 0 a heading, else the entry's level
  };
  [[nodiscard]] bool Read(std::int32_t entry, IndexEntryLine& line, IndexWordFormat& word);
  void PrepareHeadings();
  // Before a level-1 entry: its group's heading and a line feed, once per group.
  [[nodiscard]] bool InsertHeading(CEditText& text, const IndexEntryLine& entry, std::int32_t& position);
  [[nodiscard]] bool StyleWrittenLines(CEditText& text);

  IndexTableSource* source_;
  bool automatic_;
  IndexHeadingSetup setup_;
  std::array<bool, kGroupSlots> written_{};
  std::vector<WrittenLine> lines_;
};

}  // namespace mavo::ovmavo
