#pragma once
// Accessor of the ruled-line tags (kind 48) in a text: three values, tag
// flags and, with flags bit 0, a short text. The ruled-line tables read and
// write their anchors through it; the store is not owned.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;

// The units that close a line or a cell's text.
[[nodiscard]] constexpr bool IsCellLineEnd(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }
// A blank of a cell's text: one that carries no character formatting of its
// own, so that taking it away changes nothing that shows.
[[nodiscard]] bool IsCellBlank(char16_t unit, const CharAttr& record);

struct KeisenTagInfo {
  std::uint16_t value1 = 0;
  std::uint16_t value2 = 0;
  std::uint16_t value3 = 0;
  std::uint16_t flags = 0;
  std::uint16_t textLength = 0;
};

class CKeisenTags {
 public:
  static constexpr std::uint16_t kNoTag = 0xFFFF;
  static constexpr std::uint16_t kHasText = 1;
  // The cell's text goes on from the same cell of the line above.
  static constexpr std::uint16_t kContinuationMark = 2;
  static constexpr std::int32_t kBareLength = 12;

  explicit CKeisenTags(CTextStore* store) { Init(store); }
  void Init(CTextStore* store);

  [[nodiscard]] bool IsTagAt(std::int32_t pos) const;
  [[nodiscard]] std::uint16_t GetValue1(std::int32_t pos) const { return Field(pos, 4, kNoTag); }
  [[nodiscard]] std::uint16_t GetValue2(std::int32_t pos) const { return Field(pos, 5, kNoTag); }
  [[nodiscard]] std::uint16_t GetValue3(std::int32_t pos) const { return Field(pos, 6, kNoTag); }
  [[nodiscard]] std::uint16_t GetFlags(std::int32_t pos) const { return Field(pos, 7, 0); }
  [[nodiscard]] bool SetValue1(std::int32_t pos, std::uint16_t v) { return SetField(pos, 4, v); }
  [[nodiscard]] bool SetValue2(std::int32_t pos, std::uint16_t v) { return SetField(pos, 5, v); }
  [[nodiscard]] bool SetValue3(std::int32_t pos, std::uint16_t v) { return SetField(pos, 6, v); }
  [[nodiscard]] bool SetFlags(std::int32_t pos, std::uint16_t v) { return SetField(pos, 7, v); }
  // 0 without text, kNoTag when no tag is at pos.
  [[nodiscard]] std::uint16_t GetTextLength(std::int32_t pos) const;
  // Copies the text; 0 without text, kNoTag when no tag is at pos or the
  // text does not fit capacity.
  [[nodiscard]] std::int32_t ReadText(std::int32_t pos, char16_t* dst, std::int32_t capacity) const;
  [[nodiscard]] std::int32_t GetTagLength(std::int32_t pos) const;  // -1 when no tag
  [[nodiscard]] bool ReadTag(std::int32_t pos, KeisenTagInfo& out, CharAttr* record = nullptr) const;
  [[nodiscard]] std::int32_t ReadCharAttrs(std::int32_t pos, CharAttr* dst, std::int32_t n) const;

  // Answers the units inserted; 0 (nothing left inserted) on failure. Flags
  // bit 0 is set exactly when text is given; record, when given, is unit 0's.
  [[nodiscard]] std::int32_t InsertTag(std::int32_t pos, std::uint16_t value1, std::uint16_t value2, std::uint16_t value3,
                         std::uint16_t flags, const char16_t* text, std::int32_t t, const CharAttr* record = nullptr);
  // The same tag with new text; without a record unit 0 keeps its own.
  // delta receives the change in length; on failure the old tag stays.
  [[nodiscard]] bool ReplaceTag(std::int32_t pos, const char16_t* text, std::int32_t t, const CharAttr* record,
                  std::int32_t& delta);
  // A copy of the tag at source written at pos without its text: values 1
  // and 2 replaced, value 3 kept, the flag word given (bit 0 cleared), each
  // unit keeping its record. Answers the units inserted (12), 0 on failure.
  [[nodiscard]] std::int32_t CopyTagWithoutText(std::int32_t source, std::int32_t pos, std::uint16_t value1,
                                                std::uint16_t value2, std::uint16_t flags);
  // 1 when no tag is at pos, else the units deleted (0 on failure).
  [[nodiscard]] std::int32_t DeleteTag(std::int32_t pos);

  CTextStore* Store() const { return store_; }
  [[nodiscard]] std::int32_t Position() const { return pos_; }

  // The tables' process-wide batch mode: while its state is not 0 the layout
  // moves no text in overflowing cells and leaves the position of the last
  // such cell piece here, for the table code to fit once the batch ends.
  static void SetBatchMode(std::uint16_t state, std::int32_t position);
  [[nodiscard]] static std::uint16_t GetBatchState();
  [[nodiscard]] static std::int32_t GetBatchPosition();
  static void RememberBatchPiece(std::int32_t position);

 private:
  // The tag's checked length, or -1.
  [[nodiscard]] std::int32_t CheckedLength(std::int32_t pos) const;
  [[nodiscard]] std::uint16_t Field(std::int32_t pos, int offset, std::uint16_t none) const;
  [[nodiscard]] bool SetField(std::int32_t pos, int offset, std::uint16_t v);

  CTextStore* store_ = nullptr;
  std::int32_t pos_ = -1;
};

}  // namespace mavo::ovmavo
