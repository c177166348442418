#pragma once
// The select list of a document: up to nine search expressions, each a level
// that narrows the paragraphs the panes show. The members read their
// arguments and write their results as the automation members give them.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CSelectList {
 public:
  static constexpr int kMaxLevels = 9;
  static constexpr std::size_t kMaxExpression = 256;
  static constexpr std::int32_t kErrorLevelsFull = 0x010101BA;

  void SelectListBuild(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListCancel(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListReplay(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListGetString(automation::MacroArgList& args, automation::MacroValue& result);
  [[nodiscard]] std::int16_t Level() const { return level_; }
  [[nodiscard]] std::int16_t Count() const { return count_; }
  // Entries 1-9 as a file gives them; others are ignored.
  void SetEntryText(int entry, std::u16string text);
  [[nodiscard]] const std::optional<std::u16string>* EntryText(int entry) const;
  void SetCountAndLevel(std::int16_t count, std::int16_t level) {
    count_ = count;
    level_ = level;
  }

 private:
  std::int16_t level_ = 0;
  std::int16_t count_ = 0;
  std::optional<std::u16string> expressions_[kMaxLevels];
  std::uint16_t useRules_ = 0;
};

}  // namespace mavo::ovmavo
