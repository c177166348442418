#pragma once
// The six presentation attributes of ruled cells as macros read and change
// them (IKeisenCell): for every cell a range covers, or for the cell at the
// caret. Its parent keeps one and detaches it when the parent goes.

#include <cstdint>
#include <functional>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CRangeUnit;

// Apart from the drawing code's cell edge of the same name.
namespace cell_objects {

class CKeisenCell final : public CDocumentChild {
 public:
  // Attribute order: arguments of SetAttribute and CancelAttribute, given flags.
  enum Attribute { kPattern = 0, kDecoColor, kCharColor, kItalic, kBold, kAlignment, kAttributeCount };
  enum Kind { kRange = 0, kCaret = 1 };
  using RangeOf = std::function<CRangeUnit*()>;

  // range: the range kind's range, found again at every call; empty for the caret kind.
  CKeisenCell(const CVantorControl& control, automation::CAutomationTarget* parent, RangeOf range);
  // The parent went: every member then fails.
  void Detach() { parent_ = nullptr; }

  void MemberGetParent(Args& args, Value& result);
  template <int A>
  void MemberGetAttribute(Args& args, Value& result);
  template <int A>
  void MemberPutAttribute(Args& args, Value& result);
  void MemberSetAttribute(Args& args, Value& result);
  void MemberCancelAttribute(Args& args, Value& result);

 private:
  struct Change {
    bool given[kAttributeCount] = {};
    std::int32_t values[kAttributeCount] = {};
    bool reset = false;
  };
  void Get(int attribute, Args& args, Value& result);
  void Put(int attribute, Args& args);
  // Every cell concerned; true when any changed.
  bool Apply(const Change& change);
  void BeginUndoStep() const;

  automation::CAutomationTarget* parent_;
  RangeOf range_;
  Kind kind_;
  bool given_[kAttributeCount] = {};
};

}  // namespace cell_objects
}  // namespace mavo::ovmavo
