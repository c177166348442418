#pragma once
// The page-reference accessor: a page reference (type 13) made at the caret,
// showing the page of its target (type 12), which goes in at the refer
// point; the jump from a reference to its target.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

class CReferPageAccessor final : public CElementAccessor {
 public:
  CReferPageAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  [[nodiscard]] bool JumpTarget(std::uint16_t& part, std::int32_t& position) override;

 private:
  // 1 made, 0 not: no point, a caret that refuses it, or a point in
  // another text than the main one.
  [[nodiscard]] int InsertAtCaret(const CEditLocation* point);
  // The page the reference at the caret shows; 0 when there is none.
  [[nodiscard]] int Read(std::int32_t& page);
};

}  // namespace mavo::ovmavo
