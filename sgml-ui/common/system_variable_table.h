#pragma once
// The system variables a fixed-form text may name as "<<" name ">>": their
// names in the order the dialogs list them, with the descriptions shown
// beside them. The tool's check and the library's expansion read this one
// table, so that a name the check lets through is one the expansion knows.

#include <cstdint>
#include <string_view>

namespace mavo::sgml {

class SystemVariableTable {
 public:
  static constexpr std::int32_t kCount = 15;

  [[nodiscard]] std::int32_t Count() const { return kCount; }
  // Empty out of range.
  [[nodiscard]] std::u16string_view Name(std::int32_t index) const;
  [[nodiscard]] std::u16string_view Description(std::int32_t index) const;
  // The index of the name compared unit by unit; -1 when it is none.
  [[nodiscard]] std::int32_t IndexOf(std::u16string_view name) const;
  [[nodiscard]] bool Contains(std::u16string_view name) const { return IndexOf(name) >= 0; }
  // Every "<<" opened is closed by ">>" around a known name.
  [[nodiscard]] bool CheckText(std::u16string_view text) const;
};

}  // namespace mavo::sgml
