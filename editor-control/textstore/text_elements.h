#pragma once
// Read-side access to the tags embedded in a text: unit 28 opens every tag but
// the part close tag (its next unit is the kind), unit 30 opens the 5-unit
// part close tag. Every walk checks each length against the text it has and
// reports a tag that runs past the end instead of following it.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;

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
inline constexpr std::uint32_t kComputedResult = 0x80;
inline constexpr std::int32_t kPartIdOffset = 4;
inline constexpr std::int32_t kPartFlagsOffset = 5;
}  // namespace tag

// The type, subtype, flags and payload length of one element header.
struct ElementInfo {
  std::uint16_t type = 0xFFFF;
  std::uint16_t subtype = 0xFFFF;
  std::uint32_t flags = 0;
  std::int32_t payloadLength = -1;
};

// What a part open tag carries for the text later put into the part: one font
// id per character class and the size fields of its first unit's record.
struct PartFontSet {
  std::uint16_t fontIds[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  std::uint16_t charStyleKey = 0xFFFF;
  std::uint16_t charSize = 0;
  std::uint8_t horzRatio = 0;
  std::uint8_t vertRatio = 0;
};

// The kind and length of what starts at units[0] (available units from
// there): -1 and 1 for text, 2 and 5 for a part close tag. False when a tag's
// head is cut off or its length is below its head.
[[nodiscard]] bool GetTagKindAndLength(const char16_t* units, std::size_t available, int& kind, std::int32_t& length);

class CTextElements {
 public:
  static constexpr int kMaxNesting = 64;

  explicit CTextElements(CTextStore* store) : store_(store) {}

  [[nodiscard]] bool IsElementAt(std::int32_t pos) const;
  [[nodiscard]] bool IsPartTagAt(std::int32_t pos) const;
  [[nodiscard]] std::uint16_t GetElementType(std::int32_t pos) const;
  [[nodiscard]] std::uint16_t GetElementSubtype(std::int32_t pos) const;
  [[nodiscard]] bool GetElementFlags(std::int32_t pos, std::uint32_t& flags) const;
  [[nodiscard]] std::int32_t GetElementHeaderLength(std::int32_t pos) const;
  [[nodiscard]] std::int32_t GetElementPayloadLength(std::int32_t pos) const;
  // The whole element with its parts, nested elements included; -1 when none
  // is at pos or the text ends (or nests too deep) first.
  [[nodiscard]] std::int32_t GetElementLength(std::int32_t pos) const;
  [[nodiscard]] std::int32_t GetFirstPartPos(std::int32_t pos) const;
  [[nodiscard]] std::int32_t GetElementEnd(std::int32_t pos) const;
  // Open tag to the end of the close tag, from a part open tag; -1 when the
  // text ends first.
  [[nodiscard]] std::int32_t GetPartLength(std::int32_t pos) const;
  [[nodiscard]] std::int32_t GetPartId(std::int32_t pos) const;
  // The open tag of part id among the element's parts; -1 when absent.
  [[nodiscard]] std::int32_t FindPart(std::int32_t pos, std::uint16_t id) const;
  // Next element header at or after pos up to end (-1: the whole text).
  [[nodiscard]] bool FindNextElement(std::int32_t& pos, std::int32_t end) const;
  // Nearest element header whose trailer lies at or before pos.
  [[nodiscard]] bool FindElementBefore(std::int32_t& pos) const;
  // Next part close tag stepping over whole tags; -1 when the text ends.
  [[nodiscard]] std::int32_t FindPartClose(std::int32_t pos) const;

  // Header fields. The setters overwrite units in place (undo recorded by the store).
  [[nodiscard]] bool SetElementSubtype(std::int32_t pos, std::uint16_t subtype);
  // The kind unit; an element of one kind becomes another in place.
  [[nodiscard]] bool SetElementType(std::int32_t pos, std::uint16_t type);
  [[nodiscard]] bool SetElementFlags(std::int32_t pos, std::uint32_t flags);
  [[nodiscard]] bool ReadElementInfo(std::int32_t pos, ElementInfo& out) const;
  // Copies the payload; -1 when no element is at pos or it does not fit capacity.
  [[nodiscard]] std::int32_t ReadElementPayload(std::int32_t pos, char16_t* dst, std::int32_t capacity) const;
  // The link-table units at the front of the payload: 5 for type 9, 1 for
  // types 10-15 and 25; false for other types or a payload too short.
  [[nodiscard]] bool ReadLinkPayload(std::int32_t pos, std::uint16_t type, char16_t* dst) const;
  // The 32-bit id in the first two payload units; -1 when none.
  [[nodiscard]] std::int32_t ReadElementId(std::int32_t pos) const;
  [[nodiscard]] std::int32_t ReadUnits(std::int32_t pos, char16_t* dst, std::int32_t n) const;

  // Parts, addressed by an element (its first part, or part id when id is not
  // -1), a part open tag, or (for flags) the first unit of a close tag.
  // From an element: -1 for id -1 or a text that ends first, 0 when the part
  // is absent; 0 too when pos is neither an element nor an open tag.
  [[nodiscard]] std::int32_t GetPartLength(std::int32_t pos, std::int32_t id) const;
  [[nodiscard]] bool GetPartFlags(std::int32_t pos, std::int32_t id, std::uint16_t& flags) const;
  [[nodiscard]] bool SetPartFlags(std::int32_t pos, std::int32_t id, std::uint16_t flags);
  [[nodiscard]] std::int32_t GetPartContentStart(std::int32_t pos) const;
  [[nodiscard]] std::int32_t GetPartEnd(std::int32_t pos) const;
  [[nodiscard]] bool ReadPartFontSet(std::int32_t pos, PartFontSet& out) const;

  // Typed scans, forward up to end (-1: the whole text) and backward.
  [[nodiscard]] bool FindElementOfType(std::int32_t& pos, std::int32_t end, std::uint16_t type) const;
  [[nodiscard]] bool FindElementWithFlags(std::int32_t& pos, std::int32_t end, std::uint32_t mask) const;
  [[nodiscard]] std::int32_t FindMarkupElement(std::int32_t pos, std::int32_t end) const;
  [[nodiscard]] bool FindElementBeforeBounded(std::int32_t& pos, std::int32_t low) const;
  [[nodiscard]] bool FindElementOfTypeBefore(std::int32_t& pos, std::uint16_t type) const;
  // Nearest markup element whose header trailer lies in [low, pos]; -1 when none.
  [[nodiscard]] std::int32_t FindMarkupElementBefore(std::int32_t low, std::int32_t pos) const;
  // Start of the innermost element one of whose parts holds pos; -1 when none.
  [[nodiscard]] std::int32_t FindEnclosingElement(std::int32_t pos) const;

 private:
  char16_t Unit(std::int32_t pos) const;
  [[nodiscard]] std::int32_t TextEnd() const;  // position of the end unit
  [[nodiscard]] std::uint32_t Value32(std::int32_t pos) const;
  // How far one step from pos goes (whole tags, nested elements measured), or -1.
  [[nodiscard]] std::int32_t StepOver(std::int32_t pos, int depth) const;
  // The same from units already read at pos (available of them).
  [[nodiscard]] std::int32_t StepFrom(std::int32_t pos, const char16_t* head, std::int32_t available, int depth) const;
  [[nodiscard]] std::int32_t ElementLength(std::int32_t pos, int depth) const;
  [[nodiscard]] std::int32_t PartLength(std::int32_t pos, int depth) const;
  [[nodiscard]] std::int32_t ElementBefore(std::int32_t pos, std::int32_t low) const;
  // Backward walk over whole tags from pos down to low: the nearest element
  // header, or with `enclosing` the header of the innermost element one of
  // whose parts holds pos.
  [[nodiscard]] std::int32_t WalkBack(std::int32_t pos, std::int32_t low, bool enclosing) const;
  // The open tag of the part that pos addresses (see the part operations).
  [[nodiscard]] std::int32_t AddressedPart(std::int32_t pos, std::int32_t id) const;
  template <typename Match>
  [[nodiscard]] bool FindNextMatching(std::int32_t& pos, std::int32_t end, Match match) const;
  template <typename Match>
  [[nodiscard]] std::int32_t FindBeforeMatching(std::int32_t pos, std::int32_t low, Match match) const;

  CTextStore* store_;
};

// Binds to any tag starting with unit 28.
class TagReader {
 public:
  explicit TagReader(CTextStore* store) : store_(store) {}
  [[nodiscard]] bool Bind(std::int32_t pos);
  [[nodiscard]] std::int32_t Position() const { return pos_; }
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }

 private:
  CTextStore* store_;
  std::int32_t pos_ = -1;
  int kind_ = -1;
  std::int32_t length_ = 0;
};

}  // namespace mavo::ovmavo
