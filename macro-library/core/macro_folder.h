#pragma once
// The macro folder: the object through which macros written for the classic
// command set keep working. It answers 704 names (APPLICATION, PARENT and
// 702 classic commands, each declaring its command's parameter count) and
// forwards every command to the macro function object, then the old-style
// function object, whichever knows the name first; a command neither knows
// does nothing. One folder, made by GETMAVOMACROFOLDER.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"

namespace mavo::mavolib {

struct MacroFolderCommand {
  std::u16string_view name;
  std::uint16_t parameters;  // declared parameter count
};
inline constexpr std::size_t kMacroFolderCommandCount = 702;
inline constexpr std::size_t kMacroFolderMemberCount = kMacroFolderCommandCount + 2;
inline constexpr std::uint16_t kMacroFolderMostParameters = 54;

class CMavoMacroFolder final : public automation::CAutomationTarget {
 public:
  CMavoMacroFolder();
  ~CMavoMacroFolder() override;

  // The forward targets, borrowed from the shared objects' cache.
  void InitForwardTargets();
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

 private:
  platform::ModuleObjectToken lock_;  // the application lock
  platform::IUvraObject* macroFunctions_ = nullptr;
  platform::IUvraObject* oldStyleFunctions_ = nullptr;
};

// The folder's class descriptor (first member number 1).
const platform::UvraClassInfo& MacroFolderClassInfo();
// The name of a member number, empty outside 1 .. 704.
[[nodiscard]] std::u16string_view MacroFolderMemberName(std::int32_t member);

void BindMacroFolderFunctions();
// The library object's destruction lets the folder go.
void ReleaseMacroFolder();

}  // namespace mavo::mavolib
