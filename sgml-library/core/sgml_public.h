#pragma once
// The automation object of one library object: the document's SGML property
// hands it to macros. Made by SetHost and ended (Detach) when the library
// replaces or ends it; after that its members answer their failure.

#include <cstdint>

#include "editor-control/automation/automation_target.h"

namespace mavo::sgml {

class CSGMLCore;

class CSGMLPublic : public automation::CAutomationTarget {
 public:
  explicit CSGMLPublic(CSGMLCore* library);

  void Detach() { library_ = nullptr; }

  void MemberDTD(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberLoadDTD(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberStyleFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKindOfDSF(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDTDFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDTDPath(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberErrorCount(automation::MacroArgList& args, automation::MacroValue& result);
  // The members whose work the library does not have yet.
  void MemberNotAvailable(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberNotSupported(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  CSGMLCore* library_;
};

}  // namespace mavo::sgml
