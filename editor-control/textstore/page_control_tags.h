#pragma once
// Accessor of one page control tag (kind 32) in a text: a subtype, a 32-bit
// and a 16-bit value and a payload. Column changes, page breaks and paper
// breaks are such tags; the store is held, not owned.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;

struct PageControlHeader {
  std::uint16_t subtype = 0;
  std::uint32_t value32 = 0;
  std::uint16_t value16 = 0;
  std::int32_t payloadLength = 0;
};

// The start and end tags of the tables a document holds once (a table of
// contents, an index table and the 96/97 pair): the document's state bit
// while it holds one, and the bit its editing engine keeps while a move
// inside the control has put a pair in again and the moved-away one is
// still to go.
struct PageControlPair {
  std::uint16_t start;
  std::uint16_t end;
  std::uint32_t stateBit;
  std::uint32_t movedBit;
};
inline constexpr PageControlPair kPageControlPairs[] = {
    {48, 49, 0x100, 1}, {64, 65, 0x200, 2}, {96, 97, 0x800, 4}};

class CPageControlTags {
 public:
  // What the subtypes mean to the layout and the converters alike.
  static constexpr std::uint16_t kColumnCount = 0;     // value: columns - 1
  static constexpr std::uint16_t kSingleColumn = 1;    // back to one column
  static constexpr std::uint16_t kPageBreak = 16;      // value: the next page's style, 0 the document's
  static constexpr std::uint16_t kPageStyleBreak = 80;
  static constexpr std::uint16_t kPaperBreak = 81;
  static constexpr std::int32_t kPageBreakUnits = 13;

  explicit CPageControlTags(CTextStore* store = nullptr) : store_(store) {}

  [[nodiscard]] bool Bind(CTextStore* store, std::int32_t pos);
  [[nodiscard]] bool IsBound() const { return pos_ >= 0; }
  [[nodiscard]] std::int32_t Position() const { return pos_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }
  void GetHeader(PageControlHeader& out) const { out = header_; }
  [[nodiscard]] bool ReadPayload(std::int32_t offset, std::int32_t n, char16_t* dst) const;
  // Inserts a tag at pos in the held store and binds to it; nothing stays
  // inserted on failure. length receives the tag's length.
  [[nodiscard]] bool InsertTag(std::int32_t pos, std::uint16_t subtype, std::uint32_t value32, std::uint16_t value16,
                 const char16_t* payload, std::int32_t n, std::int32_t& length);
  [[nodiscard]] bool DeleteTag(std::int32_t& length);
  CTextStore* DetachStore();

  // The tag without payload followed by a line end, in the form its name
  // has always written: subtype 1 for the value 0, else 0 with the value.
  // The layout takes it as the column change these subtypes mean.
  [[nodiscard]] static bool InsertPageBreakTag(std::int32_t pos, CTextStore* store, std::uint32_t value);

 private:
  CTextStore* store_;
  std::int32_t pos_ = -1;
  std::int32_t length_ = 0;
  PageControlHeader header_;
};

}  // namespace mavo::ovmavo
