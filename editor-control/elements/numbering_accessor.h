#pragma once
// The numbering accessor: a numbering element (type 10) made at the caret
// with a link of the level asked for, in the numbering set of the caret's
// flow, and the numbering at the caret read back. A reference's read gives
// the number of the numbering it points at.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

struct NumberingReadRecord;

class CNumberingAccessor final : public CElementAccessor {
 public:
  // Noted as the insertion's result when the caret's flow took another set.
  static constexpr std::int32_t kSetSwitched = 0x01011B5A;

  CNumberingAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // From a numbering to the reference that last jumped to it (or the first
  // made), from a reference to its numbering.
  [[nodiscard]] bool JumpTarget(std::uint16_t& part, std::int32_t& position) override;

 private:
  // level: the level index; initial: a fixed number 0-999, any other none.
  // 1 made, 0 not; result gets the refusal, the set notice or 0.
  [[nodiscard]] int InsertAtCaret(std::int32_t level, std::int32_t initial, std::int32_t& result);
  [[nodiscard]] int Read(NumberingReadRecord& out);
};

class CReferNumberingAccessor final : public CElementAccessor {
 public:
  CReferNumberingAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // As the numbering accessor's.
  [[nodiscard]] bool JumpTarget(std::uint16_t& part, std::int32_t& position) override;

 private:
  // A reference at the caret to the numbering in the cell of point: 1 made,
  // 0 not (no numbering there, or the caret refuses it).
  [[nodiscard]] int InsertAtCaret(const CEditLocation* point);
  // The reference in the place's cell: its target's number; 0 when none.
  [[nodiscard]] int Read(NumberingReadRecord& out);
};

}  // namespace mavo::ovmavo
