#pragma once
// The error-message object: one message of a message module, its text with
// the placeholder values filled in, its type, button rows, default button,
// button ids, help reference, category and codes. Made only by the
// message-file object; it borrows that object's module, so it must not be
// used after the message-file object is gone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor-control/automation/automation_target.h"

namespace mavo::platform {
class ResourceModule;
}

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr std::uint16_t kMaxPlaceholders = 4;

// Moves a proposed line break away from brackets (the formatting commands'
// rule); the module binds it at its start.
using LineBreakMover = std::int32_t (*)(std::u16string_view text, std::int32_t at, std::int32_t steps);
void SetLineBreakMover(LineBreakMover mover);

// The characters a message line holds at most on this screen: its width in
// pixels / 16, at most 60.
[[nodiscard]] std::int32_t MessageLineWidth();

class CErrorMessage final : public automation::CAutomationTarget {
 public:
  CErrorMessage();

  // Reads number's record (and its placeholder table) from module; false
  // when the record is missing or short, or a table it names is missing.
  [[nodiscard]] bool Load(const platform::ResourceModule* module, std::uint32_t number);

  void Message(automation::MacroArgList& args, automation::MacroValue& result);
  void GetPlaceFolder(automation::MacroArgList& args, automation::MacroValue& result);
  void PutPlaceFolder(automation::MacroArgList& args, automation::MacroValue& result);
  void PlaceFolderCount(automation::MacroArgList& args, automation::MacroValue& result);
  void Type(automation::MacroArgList& args, automation::MacroValue& result);
  void Buttons(automation::MacroArgList& args, automation::MacroValue& result);
  void Focus(automation::MacroArgList& args, automation::MacroValue& result);
  void GetButtonId(automation::MacroArgList& args, automation::MacroValue& result);
  void HelpContextId(automation::MacroArgList& args, automation::MacroValue& result);
  void HelpFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void HelpWindowName(automation::MacroArgList& args, automation::MacroValue& result);
  void Category(automation::MacroArgList& args, automation::MacroValue& result);
  void ErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void OvErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void InnerErrorCode(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // The message text in multibyte lines, placeholders filled in.
  [[nodiscard]] std::string BuildText() const;
  // Word k of the button-set table, nullopt when the table cannot be read.
  [[nodiscard]] std::optional<std::uint16_t> ButtonWord(std::int32_t row, std::int32_t word) const;
  void SetText(automation::MacroValue& result, std::uint16_t id, std::size_t buffer) const;

  const platform::ResourceModule* module_ = nullptr;
  std::uint16_t innerHigh_ = 0, innerLow_ = 0;
  std::uint16_t templateId_ = 0, helpFileId_ = 0, helpWindowId_ = 0, categoryId_ = 0;
  std::uint16_t buttonTableId_ = 0;
  std::uint16_t placeholderCount_ = 0;
  std::uint16_t placeholderNames_[kMaxPlaceholders] = {};
  std::uint16_t placeholderPositions_[kMaxPlaceholders] = {};
  std::optional<std::string> placeholderValues_[kMaxPlaceholders];
  std::uint32_t helpContextId_ = 0, errorCode_ = 0;
  std::uint16_t makerErrorCode_ = 0, type_ = 0;
};

}  // namespace mavo::mavolib
