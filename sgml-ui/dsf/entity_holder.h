#pragma once
// The entity characters of a DSF: which character the SGML text writes as
// which entity reference, in two lists (X and Y). An entry is the
// character, a TAB and the reference; within a list a character is unique.
// Owned by the DSF editor.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

enum class EntityList { kX, kY };

class CEntityHolder {
 public:
  // The defaults of the string table, ids upward from firstId.
  [[nodiscard]] static std::unique_ptr<CEntityHolder> LoadDefaults(std::int32_t firstId);

  [[nodiscard]] std::int32_t Count(EntityList list) const { return static_cast<std::int32_t>(Of(list).size()); }
  // Empty for an index out of range.
  [[nodiscard]] std::u16string EntryAt(EntityList list, std::int32_t index) const;
  // The character, a blank or TAB, and a non-empty reference: the blank
  // becomes a TAB, an entry of the same character is replaced in place,
  // another appended. The entry's index; -1 when refused (a character
  // below 0x20, no blank or TAB after it, no reference).
  std::int32_t Add(std::u16string_view entry, EntityList list);
  void Clear();

 private:
  [[nodiscard]] const std::vector<std::u16string>& Of(EntityList list) const { return list == EntityList::kX ? x_ : y_; }
  std::vector<std::u16string> x_, y_;
};

}  // namespace mavo::sgml
