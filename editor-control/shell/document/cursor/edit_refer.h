#pragma once
// The document's refer point (IReferPoint): the place the user designated as
// the target of the next numbering reference or page reference, or for a
// variable space. The document makes it when a point is designated and keeps
// it until Delete.

#include <cstdint>

#include "editor-control/editing/edit_location.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CEditRefer final : public CDocumentChild {
 public:
  // Kinds of designation.
  static constexpr int kNumbering = 1;
  static constexpr int kPage = 2;
  static constexpr int kVariableSpace = 3;
  // A kind the checks refuse, or a check that could not attach.
  static constexpr std::int32_t kCannotPoint = 0x0101000A;

  explicit CEditRefer(const CVantorControl& control);

  // Checks the place for the kind and, when the check allows it (0), makes it
  // the document's refer point; the check's code otherwise.
  [[nodiscard]] static std::int32_t PointRefer(CVantorControl& control, int kind, const CEditLocation& at);

  [[nodiscard]] const CEditLocation& Location() const { return location_; }
  [[nodiscard]] int Kind() const { return kind_; }

  void MemberGetPage(Args& args, Value& result);
  void MemberGetRow(Args& args, Value& result);
  void MemberGetColumn(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberGetNumbering(Args& args, Value& result);
  void MemberPutNumbering(Args& args, Value& result);

 private:
  CEditLocation location_;
  int kind_ = 0;
  std::int32_t numbering_ = 0;
};

}  // namespace mavo::ovmavo
