#pragma once
// The document's macros as macros reach them: the hosted macro object of the
// document's macro site (Count, Add, Item by number or name, Item being the
// default member) and one macro of it (Name, Comments, Script). Both find the
// site afresh at every call, so a macro held past a new document answers
// Empty.

#include <string>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CVantMacrosSite;

class CDocumentMacrosObject final : public CDocumentChild {
 public:
  explicit CDocumentMacrosObject(const CVantorControl& control);

  // The macro that value names: a 1-based number or a name; Empty when none.
  void AnswerItem(const automation::MacroValue& which, Value& result);

  void MemberGetCount(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);

 private:
  CVantMacrosSite* Site(bool create);
};

class CDocumentMacroObject final : public CDocumentChild {
 public:
  CDocumentMacroObject(const CVantorControl& control, std::u16string name);

  void MemberGetName(Args& args, Value& result);
  void MemberGetComments(Args& args, Value& result);
  void MemberPutComments(Args& args, Value& result);
  void MemberGetScript(Args& args, Value& result);
  void MemberPutScript(Args& args, Value& result);

 private:
  std::u16string name_;
};

}  // namespace mavo::ovmavo
