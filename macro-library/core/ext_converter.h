#pragma once
// The external file converter object "OV.ExtConvertFile" (COvExtCnv): a
// foreign file becomes a word-processor file through a plain converter
// library of the program folder, loaded for each conversion, its entry
// (export 10) called, and freed again. The object keeps the last error code,
// the owner window and the converter's last output text. While it lives it
// holds the library module's application lock.

#include <cstdint>
#include <string>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr char16_t kExtConvertProgId[] = u"OV.ExtConvertFile";
// ERRORCODE of a new object, and of a converter that cannot be loaded or
// called (or a name the buffers cannot hold).
inline constexpr std::int32_t kExtConvertNotRun = 1;
inline constexpr std::int32_t kExtConvertNotLoaded = -10;
// The converter's entry: its export by ordinal.
inline constexpr std::uint32_t kExtConvertOrdinal = 10;

class COvExtCnv final : public automation::CAutomationTarget {
 public:
  COvExtCnv();

  void GetErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void PutErrorCode(automation::MacroArgList& args, automation::MacroValue& result);
  void GetOwnerWindow(automation::MacroArgList& args, automation::MacroValue& result);
  void PutOwnerWindow(automation::MacroArgList& args, automation::MacroValue& result);
  void ConvertFileToMavoFile(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // Runs the converter; the error code and the result text say how it went.
  void Convert(const std::u16string& source, const std::u16string& library);

  platform::ModuleObjectToken lock_;
  std::int32_t errorCode_ = kExtConvertNotRun;
  std::int32_t ownerWindow_ = 0;
  std::string resultText_;  // ANSI, as the converter wrote it
};

}  // namespace mavo::mavolib
