#pragma once
// IInputStyle: the attributes the next typed characters take, reached from
// IEditSetup.InputStyle. Its members read and change the engine's input
// style record item by item, and choose the classical-text input size.

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditCaret;
class CFontTable;
class CInputStyle;

class CInputStyleObject final : public CDocumentChild {
 public:
  explicit CInputStyleObject(const CVantorControl& control);

  void MemberGetParent(Args& args, Value& result);
  template <int Item>
  void MemberGetItem(Args& args, Value& result);
  template <int Item>
  void MemberPutItem(Args& args, Value& result);
  // The members that neither store nor answer anything.
  void MemberNothing(Args& args, Value& result);
  void MemberGetRuredInputSize(Args& args, Value& result);
  void MemberPutRuredInputSize(Args& args, Value& result);
  void MemberShiftRuredInputSize(Args& args, Value& result);

 private:
  struct Reach {
    CVantorControl* control = nullptr;
    CInputStyle* style = nullptr;
    CEditCaret* caret = nullptr;
    CFontTable* fonts = nullptr;  // null while no document is loaded
  };
  [[nodiscard]] bool Find(Reach& out) const;
  void GetItem(int item, Args& args, Value& result);
  void PutItem(int item, Args& args);
  void SetItem(const Reach& r, int item, const Value& value);
  void ClearItem(const Reach& r, int item);
  // The font items: the slot of a script, or the text's font at the caret.
  void GetFontItem(const Reach& r, int item, std::int32_t mode, Value& result);
  void SetFontItem(const Reach& r, int item, const Value& value);
  // In the classical-text mode, the preset follows the pending ratios.
  void UpdateSizePreset(const Reach& r);
};

const platform::UvraClassInfo& InputStyleObjectClassInfo();

}  // namespace mavo::ovmavo
