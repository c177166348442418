#pragma once
// The message-file object "OV.ErrorMessage.1": the list of message-module
// files that hands out one error message per message number, and the
// library's own one (made on first need, with MAVO_QEM.TBL from the program
// folder). Modules are read as data, never loaded as code. While the object
// lives it holds the library module's application lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"

namespace mavo::platform {
class IUvraObject;
class ResourceModule;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr char16_t kErrorMessageProgId[] = u"OV.ErrorMessage.1";
inline constexpr char16_t kLibraryMessageTable[] = u"MAVO_QEM.TBL";
inline constexpr std::size_t kMaxMessageModules = 7;
inline constexpr std::uint16_t kMaxGroupKeys = 7;

// ADDFILE's answers.
inline constexpr std::int32_t kAddFileDone = 0;
inline constexpr std::int32_t kAddFileBadName = 1;
inline constexpr std::int32_t kAddFileTableFull = 2;
inline constexpr std::int32_t kAddFileNoMemory = 3;

// One entry of the table: the file, its module once read, its group keys
// once a valid header was read (count 0 until then).
struct MessageModule {
  std::string fileName;  // multibyte, as added
  std::unique_ptr<platform::ResourceModule> module;
  std::uint16_t groupKeyCount = 0;
  std::uint16_t groupKeys[kMaxGroupKeys] = {};
  ~MessageModule();
};

class CErrMsgFile final : public automation::CAutomationTarget {
 public:
  CErrMsgFile();
  ~CErrMsgFile() override;

  // The module that holds number's group, or null; reads files and headers
  // that were not readable before.
  [[nodiscard]] const platform::ResourceModule* FindModule(std::uint32_t number);
  [[nodiscard]] std::int32_t AddFile(std::u16string_view name);

  void GetErrorMessage(automation::MacroArgList& args, automation::MacroValue& result);
  void AddFileMember(automation::MacroArgList& args, automation::MacroValue& result);
  void GetFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void PutFileName(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  platform::ModuleObjectToken lock_;
  std::vector<std::unique_ptr<MessageModule>> table_;
};

// 1 when the library's message-file object exists (made here when needed),
// 0 when it cannot be made.
[[nodiscard]] std::int32_t EnsureMessageFile();
// ADDFILE on the library's object: its answer, or 0 when the object cannot
// be made.
[[nodiscard]] std::int32_t AddMessageFile(const char16_t* name);
// The library's message-file object (borrowed), null before EnsureMessageFile.
[[nodiscard]] platform::IUvraObject* LibraryMessageFile();
// The library object's release: lets go of the object and the table path.
void ReleaseLibraryMessageFile();

}  // namespace mavo::mavolib
