#pragma once
// The shortcut object "OV.ShortCut.1" (COvShrct): each member opens the
// shortcut file it is given, asks it one thing, closes it again and keeps
// the status of its last step as ERRORCODE; nothing is raised to the macro.
// The Send To folder is the file commands' shell function. While the object
// lives it holds the library module's application lock.

#include <cstdint>
#include <string>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr char16_t kShortcutProgId[] = u"OV.ShortCut.1";
// GETPATH's path kind that asks for the network form; any other the local one.
inline constexpr std::int32_t kShortcutNetworkPath = 2;

class COvShrct final : public automation::CAutomationTarget {
 public:
  COvShrct();

  void GetErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void GetDescription(automation::MacroArgList& args, automation::MacroValue& result);
  void GetWorkingDirectory(automation::MacroArgList& args, automation::MacroValue& result);
  void GetPath(automation::MacroArgList& args, automation::MacroValue& result);
  void GetArguments(automation::MacroArgList& args, automation::MacroValue& result);
  void GetShowCmd(automation::MacroArgList& args, automation::MacroValue& result);
  void GetSendToDirectory(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  void AnswerText(automation::MacroArgList& args, int field, automation::MacroValue& result);

  platform::ModuleObjectToken lock_;
  std::int32_t errorCode_ = 0;
};

}  // namespace mavo::mavolib
