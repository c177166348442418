#pragma once
// The document's element pointer: points at the numbering reference, the
// page reference or the variable space at a place, so that the user can
// pick what it refers to. Until the element editing carries it, each ask
// goes to the journal, whose answer is the pointer's result.

#include <cstdint>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

class CElementPointer {
 public:
  // Kinds of what is pointed at.
  static constexpr int kNumberingReference = 1;
  static constexpr int kPageReference = 2;
  static constexpr int kVariableSpace = 3;

  explicit CElementPointer(WorkJournal& journal) : journal_(journal) {}
  // The pointer's result code.
  [[nodiscard]] std::int32_t Point(int kind, std::uint16_t part, std::int32_t position);

 private:
  WorkJournal& journal_;
};

}  // namespace mavo::ovmavo
