#pragma once
// The document's Edit object (IEdit): the members that type and delete at the
// caret through the engine's typed-input text. Each answers 0 on success,
// else the worker's refusal as an automation result code.

#include <cstdint>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CEditCaret;
class CTextInput;

class CEditObject final : public CDocumentChild {
 public:
  CEditObject(const platform::UvraClassInfo& info, const CVantorControl& control)
      : CDocumentChild(&info, control) {}

  void MemberInsert(Args& args, Value& result);
  void MemberInsertTab(Args& args, Value& result);
  void MemberInsertReturn(Args& args, Value& result);
  void MemberXovInsertReturn(Args& args, Value& result);
  void MemberInsertPageBreak(Args& args, Value& result);
  void MemberBackSpace(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberDeleteLeft(Args& args, Value& result);
  void MemberDeleteRight(Args& args, Value& result);
  void MemberDeleteLine(Args& args, Value& result);
  void MemberInsertLine(Args& args, Value& result);
  void MemberUndelete(Args& args, Value& result);
  void MemberReleasePageBreak(Args& args, Value& result);

 private:
  struct Typing {
    CVantorControl* control = nullptr;
    CTextInput* input = nullptr;
    CEditCaret* caret = nullptr;
  };
  // The engine's typed-input text and caret, with the error word cleared; false when they are gone.
  [[nodiscard]] bool Reach(Typing& out) const;
};

}  // namespace mavo::ovmavo
