#pragma once
// The width manager the Edit object's Create…Manager members hand out: it
// works the caret's rectangle unit while the caret keeps one, and answers
// nothing once the caret has let it go.

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CRectUnit;

class CRectangleUnitObject final : public CDocumentChild {
 public:
  explicit CRectangleUnitObject(const CVantorControl& control);

  void MemberGetWidth(Args& args, Value& result);
  void MemberPutWidth(Args& args, Value& result);
  void MemberGetRelWidth(Args& args, Value& result);
  void MemberPutRelWidth(Args& args, Value& result);
  void MemberGetAbsWidth(Args& args, Value& result);
  void MemberPutAbsWidth(Args& args, Value& result);
  void MemberGetMinWidth(Args& args, Value& result);
  void MemberGetHeight(Args& args, Value& result);
  void MemberReflect(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberXovDelete(Args& args, Value& result);
  template <int Direction>
  void MemberStep(Args& args, Value& result);

 private:
  [[nodiscard]] CRectUnit* Unit(Context& c) const;
};

}  // namespace mavo::ovmavo
