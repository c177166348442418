#pragma once
// The structure of a fixed form as its DSF keeps it (the STRUCTUREINFO
// text): a pre-order list of items, each with its depth, name, kind, content
// code and flag, and for fields their character-attribute and content
// texts. StructureInfoList reads a text into items; StructureNode is the
// record a tree node carries, and WriteStructureNode writes one back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

// The reader's op numbers ("+", ">", "<", "-", "*", "=", "#", "?"), 0 for another.
inline constexpr std::int32_t kOpElement = 1;
inline constexpr std::int32_t kOpOptionalAttribute = 2;
inline constexpr std::int32_t kOpRequiredAttribute = 3;
inline constexpr std::int32_t kOpField4 = 4;
inline constexpr std::int32_t kOpField5 = 5;
inline constexpr std::int32_t kOpUnboundField = 6;
inline constexpr std::int32_t kOpField6 = 7;
inline constexpr std::int32_t kOpField7 = 8;

// Node kinds (bits 12-19 of a node's kind word).
inline constexpr std::uint32_t kNodeElement = 0x01;
inline constexpr std::uint32_t kNodeOptionalAttribute = 0x02;
inline constexpr std::uint32_t kNodeRequiredAttribute = 0x03;
inline constexpr std::uint32_t kNodeBoundField = 0x04;  // 0x04-0x07
inline constexpr std::uint32_t kNodeLastBoundField = 0x07;
inline constexpr std::uint32_t kNodeUnboundField = 0xA1;
// Content codes (bits 20-23): field, attribute, element classes 101-105.
inline constexpr std::uint32_t kCodeField = 1;
inline constexpr std::uint32_t kCodeAttribute = 2;
inline constexpr std::uint32_t kCodeFirstClass = 3;
inline constexpr std::uint32_t kCodeLastClass = 7;
// Flags (bits 8-11): "0" may be deleted, "1" the structure requires it.
inline constexpr std::uint32_t kFlagFree = 1;
inline constexpr std::uint32_t kFlagRequired = 2;

// The text shown for a field not bound to a region.
inline constexpr char16_t kUnregisteredText[] = u"未登録";

struct StructureItem {
  std::int32_t level = 0;
  std::u16string name;  // escapes removed
  std::int32_t op = 0;
  std::int32_t code = 0;  // 1-7, 0 for another
  std::int32_t flag = 0;  // 1 "0", 2 "1", 0 another
  std::optional<std::u16string> attributes;
  std::optional<std::u16string> content;  // raw, quotes and escapes kept
};

class StructureInfoList {
 public:
  // Replaces the text and reads it; the reading stops at the first item
  // that cannot be read, the items before it stay.
  void SetText(std::u16string_view text);
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // Null out of range.
  [[nodiscard]] const StructureItem* Item(std::int32_t index) const;

 private:
  std::u16string text_;
  std::vector<StructureItem> items_;
};

struct StructureNode {
  std::uint32_t kind = 0;  // bits 0-7 level, 8-11 flag, 12-19 node kind, 20-23 code
  std::int32_t level = 0;  // the whole level (the word keeps its low 8 bits)
  std::u16string name;
  std::int32_t region = -1;
  std::optional<std::u16string> attributes;
  std::optional<std::u16string> content;

  [[nodiscard]] std::uint32_t Flag() const { return (kind >> 8) & 0xF; }
  [[nodiscard]] std::uint32_t NodeKind() const { return (kind >> 12) & 0xFF; }
  [[nodiscard]] std::uint32_t Code() const { return (kind >> 20) & 0xF; }
  [[nodiscard]] bool IsBoundKind() const { return NodeKind() >= kNodeBoundField && NodeKind() <= kNodeLastBoundField; }
  [[nodiscard]] bool IsField() const { return Code() == kCodeField; }
  [[nodiscard]] bool IsElement() const { return Code() >= kCodeFirstClass && Code() <= kCodeLastClass; }
};

[[nodiscard]] std::uint32_t KindWord(std::int32_t level, std::uint32_t flag, std::uint32_t nodeKind, std::uint32_t code);
// The node of an item (its region from its name).
[[nodiscard]] StructureNode NodeOfItem(const StructureItem& item);
// The shown text of a node and its region number (-1 unbound, 0 for a
// region text that is no number).
struct NodeDisplay {
  std::u16string text;
  std::int32_t region = -1;
};
[[nodiscard]] NodeDisplay DisplayOfNode(const StructureNode& node);
// Appends the node's item; false for a kind, code or flag no item expresses.
[[nodiscard]] bool WriteStructureNode(const StructureNode& node, std::u16string& out);
// The content class (101-105) of an element's code, or its name in the text.
[[nodiscard]] std::u16string CodeText(std::uint32_t code);

}  // namespace mavo::sgml
