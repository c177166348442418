#pragma once
// The element accessors the edit commands attach at their targets, and what
// a command asks of one. The editing engine names them; the elements room
// carries them out.

#include <cstdint>

namespace mavo::ovmavo {

enum class AccessorKind : std::int32_t {
  kNumbering,
  kFootnote,
  kLeader,
  kVariableSpace,
  kNumberingReference,
  kPageReference,
  kCharacterField,
  kNumeralField,
  kDateField,
  kTimeField,
  kDocumentInfoField,
  kPageNumberField,
  kRectUnit,
  kRuby,
  kField,
  kIndexEntry,
  kMemoField,
  kDocumentButton,
  kHyperlink,
};
inline constexpr int kAccessorKinds = 19;

// kRead fills a record the caller reads back; kHas answers whether the element is there.
enum class AccessorOperation : std::int32_t { kInsert, kChange, kCancel, kTest, kFirst, kSecond, kRead, kHas };

// An accessor's test: which test, two values, and its answer (0 when the
// command can run, else the control's error number).
struct AccessorTestRecord {
  std::int32_t which = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t result = 0;
};

}  // namespace mavo::ovmavo
