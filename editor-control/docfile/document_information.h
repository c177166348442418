#pragma once
// The document-information automation object: the file facts of a document
// as the host reads them by name (FullName, Name, Path, Title, Keyword,
// ReadOnly, Editable). Made by a file-information object, which keeps one
// reference and refreshes the copy of the facts it shows.

#include "editor-control/docfile/doc_file_info.h"
#include "editor-control/automation/automation_target.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CDocumentInformation : public automation::CAutomationTarget {
 public:
  CDocumentInformation();

  void SetFacts(const DocFileFacts& facts) { facts_ = facts; }
  const DocFileFacts& Facts() const { return facts_; }

  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;
  void MemberGetFullName(Args& args, Value& result);
  void MemberGetName(Args& args, Value& result);
  void MemberGetPath(Args& args, Value& result);
  void MemberGetTitle(Args& args, Value& result);
  void MemberGetKeyword(Args& args, Value& result);
  void MemberGetType(Args& args, Value& result);
  void MemberGetReadOnly(Args& args, Value& result);
  void MemberGetEditable(Args& args, Value& result);
  void MemberIsSamePath(Args& args, Value& result);

 private:
  DocFileFacts facts_;
};

}  // namespace mavo::ovmavo
