#pragma once
// Read-side access to the tags embedded in a text: unit 28 opens every tag but
// the part close tag (its next unit is the kind), unit 30 opens the 5-unit
// part close tag. Every walk checks each length against the text it has and
// reports a tag that runs past the end instead of following it.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;

namespace tag {
inline constexpr char16_t kOpen = 28;
inline constexpr char16_t kPartOpenEnd = 29;
inline constexpr char16_t kPartClose = 30;
inline constexpr char16_t kTrailerEnd = 31;
inline constexpr int kElementKind = 0;
inline constexpr int kPartOpenKind = 1;
inline constexpr int kPartCloseKind = 2;  // the answer for a part close tag
inline constexpr int kParagraphBlockKind = 16;
inline constexpr int kPageControlKind = 32;
inline constexpr int kRuledLineKind = 48;
inline constexpr std::int32_t kPartOpenLength = 7;
inline constexpr std::int32_t kPartCloseLength = 5;
inline constexpr std::int32_t kElementHeaderMin = 12;
inline constexpr std::int32_t kTagHeadUnits = 4;
inline constexpr std::uint32_t kHasParts = 4;
}  // namespace tag

// The kind and length of what starts at units[0] (available units from
// there): -1 and 1 for text, 2 and 5 for a part close tag. False when a tag's
// head is cut off or its length is below its head.
bool GetTagKindAndLength(const char16_t* units, std::size_t available, int& kind, std::int32_t& length);

class CTextElements {
 public:
  static constexpr int kMaxNesting = 64;

  explicit CTextElements(CTextStore* store) : store_(store) {}

  bool IsElementAt(std::int32_t pos) const;
  bool IsPartTagAt(std::int32_t pos) const;
  std::uint16_t GetElementType(std::int32_t pos) const;
  std::uint16_t GetElementSubtype(std::int32_t pos) const;
  bool GetElementFlags(std::int32_t pos, std::uint32_t& flags) const;
  std::int32_t GetElementHeaderLength(std::int32_t pos) const;
  std::int32_t GetElementPayloadLength(std::int32_t pos) const;
  // The whole element with its parts, nested elements included; -1 when none
  // is at pos or the text ends (or nests too deep) first.
  std::int32_t GetElementLength(std::int32_t pos) const;
  std::int32_t GetFirstPartPos(std::int32_t pos) const;
  std::int32_t GetElementEnd(std::int32_t pos) const;
  // Open tag to the end of the close tag, from a part open tag; -1 when the
  // text ends first.
  std::int32_t GetPartLength(std::int32_t pos) const;
  std::int32_t GetPartId(std::int32_t pos) const;
  // The open tag of part id among the element's parts; -1 when absent.
  std::int32_t FindPart(std::int32_t pos, std::uint16_t id) const;
  // Next element header at or after pos up to end (-1: the whole text).
  bool FindNextElement(std::int32_t& pos, std::int32_t end) const;
  // Nearest element header whose trailer lies at or before pos.
  bool FindElementBefore(std::int32_t& pos) const;
  // Next part close tag stepping over whole tags; -1 when the text ends.
  std::int32_t FindPartClose(std::int32_t pos) const;

 private:
  char16_t Unit(std::int32_t pos) const;
  std::int32_t TextEnd() const;  // position of the end unit
  std::uint32_t Value32(std::int32_t pos) const;
  // How far one step from pos goes (whole tags, nested elements measured), or -1.
  std::int32_t StepOver(std::int32_t pos, int depth) const;
  std::int32_t ElementLength(std::int32_t pos, int depth) const;
  std::int32_t PartLength(std::int32_t pos, int depth) const;

  CTextStore* store_;
};

// Binds to any tag starting with unit 28.
class TagReader {
 public:
  explicit TagReader(CTextStore* store) : store_(store) {}
  bool Bind(std::int32_t pos);
  std::int32_t Position() const { return pos_; }
  int Kind() const { return kind_; }
  std::int32_t Length() const { return length_; }

 private:
  CTextStore* store_;
  std::int32_t pos_ = -1;
  int kind_ = -1;
  std::int32_t length_ = 0;
};

}  // namespace mavo::ovmavo
