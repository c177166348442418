#pragma once
// The element accessors of the edit commands: attached at a place of a text
// part, they insert, change, cancel or test the element of their kind there.
// Until the element editing is built, each attach and operation goes to a
// journal with the record's fields, and the journal's answer stands.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/common/element_access.h"
#include "editor-control/common/work_journal.h"
#include "editor-control/elements/element_records.h"

namespace mavo::ovmavo {

class CElementAccessor {
 public:
  CElementAccessor(AccessorKind kind, WorkJournal& journal) : kind_(kind), journal_(journal) {}

  // 1 when an element of the kind can be worked at the place.
  [[nodiscard]] int AttachAtCaret(std::uint16_t part, std::int32_t position);
  // The record is the kind's own (element_records.h); a test takes an AccessorTestRecord.
  [[nodiscard]] int Run(AccessorOperation op, void* record);
  // The variable space's distance to the next tab stop, in hundredths of a millimetre.
  [[nodiscard]] int DistanceToNextTabStop(std::int32_t& distance);
  // The ruby's flag is cleared.
  [[nodiscard]] int ClearRubyFlag();
  // The check of the refer point as the target of the kind's reference: 1
  // when it ran, with its code (0 allowed) and the value it noted (a
  // numbering target's 1-based level).
  [[nodiscard]] int CheckMarkedPoint(std::int32_t& code, std::int32_t& value);

  static std::string_view KindName(AccessorKind kind);

 private:
  [[nodiscard]] std::string Fields(AccessorOperation op, const void* record) const;
  [[nodiscard]] std::string Step(std::string_view step) const;

  AccessorKind kind_;
  WorkJournal& journal_;
};

}  // namespace mavo::ovmavo
