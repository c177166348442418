#pragma once
// The text's mark list as the caret's mark members see it: numbered marks
// (key, text part, position, comment) and named ones, kept in the document's
// MarkTag table so that they follow edits, undo and the saved file. A
// numbered mark's comment is its tag name; a mark without one (or with a
// comment another mark already has) gets the table's automatic name, which
// reads back as no comment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CDocumentModel;
class CMarkTagTable;

struct MarkListEntry {
  std::uint16_t key = 0;
  std::uint16_t part = 0;
  std::int32_t position = -1;
  std::u16string comment;
};

class CMarkList {
 public:
  // Results of the control's family.
  static constexpr std::uint32_t kNoTable = 0x01010001;
  static constexpr std::uint32_t kRefused = 0x0101000A;

  // Makes the table on first use when create is set; without a model every call refuses.
  CMarkList(CDocumentModel* model, bool create);

  [[nodiscard]] bool HasTable() const { return table_ != nullptr; }
  // 0 set (a mark already under the key moves), else kRefused.
  [[nodiscard]] std::uint32_t Add(std::uint16_t key, std::uint16_t part, std::int32_t position,
                                  std::u16string_view comment);
  // By name: 0, the table's own refusal, or kNoTable.
  [[nodiscard]] std::uint32_t AddNamed(std::uint16_t part, std::int32_t position, std::u16string_view name);
  [[nodiscard]] bool Remove(std::uint16_t key);
  [[nodiscard]] std::uint32_t RemoveNamed(std::u16string_view name);
  [[nodiscard]] bool Find(std::uint16_t key, MarkListEntry& out) const;
  // The table's no-such-tag code when no mark has the name; kNoTable without a table.
  [[nodiscard]] std::uint32_t FindNamed(std::u16string_view name, std::uint16_t& key) const;
  // The mark standing at a position of a part.
  [[nodiscard]] bool FindAt(std::uint16_t part, std::int32_t position, std::uint16_t& key) const;
  [[nodiscard]] std::size_t Count() const;
  // Every mark's name, sorted by name (sort type 1) or by place (any other).
  [[nodiscard]] std::vector<std::u16string> Names(int sortType) const;

 private:
  CMarkTagTable* table_ = nullptr;
};

}  // namespace mavo::ovmavo
