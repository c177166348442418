#pragma once
// The document's EditSetup object (IEditSetup): insert or overwrite, where
// typed text takes its attributes from, whether typing replaces a range,
// whether the input style is held, and the input style itself. The settings
// live in the engine's edit setup and the caret's state word.

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditSetup;

class CInputStyleObject;

class CEditSetupObject final : public CDocumentChild {
 public:
  explicit CEditSetupObject(const CVantorControl& control);
  ~CEditSetupObject() override;
  CEditSetupObject(const CEditSetupObject&) = delete;
  CEditSetupObject& operator=(const CEditSetupObject&) = delete;

  void MemberGetInsertMode(Args& args, Value& result);
  void MemberPutInsertMode(Args& args, Value& result);
  void MemberGetInputReference(Args& args, Value& result);
  void MemberPutInputReference(Args& args, Value& result);
  void MemberGetReplaceSelected(Args& args, Value& result);
  void MemberPutReplaceSelected(Args& args, Value& result);
  void MemberGetHoldInputStyle(Args& args, Value& result);
  void MemberPutHoldInputStyle(Args& args, Value& result);
  void MemberGetInputStyle(Args& args, Value& result);

 private:
  struct Reach {
    CEditSetup* setup = nullptr;
    CEditCaret* caret = nullptr;
  };
  // The engine's setup and caret; false when the control or its engine is gone.
  [[nodiscard]] bool Find(Reach& out) const;

  CInputStyleObject* inputStyle_ = nullptr;  // one reference, made on the first request
};

const platform::UvraClassInfo& EditSetupObjectClassInfo();

}  // namespace mavo::ovmavo
