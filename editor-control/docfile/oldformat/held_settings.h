#pragma once
// The fixed-size settings records of the document record stream, held as
// decoded copies with a presence mask: a load keeps what the file had for
// the document's settings converter to take, a save writes what that
// converter set. Owned by the record codec.

#include <cstdint>
#include <optional>
#include <vector>

#include "editor-control/docfile/oldformat/fixed_records.h"

namespace mavo::ovmavo::oldformat {

class RecordStream;

class HeldSettings {
 public:
  static constexpr int kCount = 16;

  HeldSettings();

  // Bits 0-15, one per held record, in the order of kHeldIds.
  [[nodiscard]] std::uint32_t Mask() const { return mask_; }
  void Clear();
  // The bit of a held record's id; -1 for an id that is not held.
  [[nodiscard]] static int BitOf(std::uint16_t id);
  [[nodiscard]] static std::uint16_t IdOfBit(int bit);
  [[nodiscard]] static FixedLayoutId LayoutOf(std::uint16_t id);

  // The held copy; null when the record is not held.
  [[nodiscard]] const FixedRecord* Get(std::uint16_t id) const;
  // Copies a record of the id's layout and marks it held; false for another
  // id or layout.
  [[nodiscard]] bool Set(std::uint16_t id, const FixedRecord& record);
  // The character-set groups: head 0x3071 (0x3073) with strings 0x3072
  // (0x3074); without strings only the head is marked.
  [[nodiscard]] bool SetCharSetGroup(bool second, const FixedRecord& head, const FixedRecord* strings);
  // Head and strings; false (both null) when the head is not held, strings
  // null when they are not.
  [[nodiscard]] bool GetCharSetGroup(bool second, const FixedRecord*& head, const FixedRecord*& strings) const;

  // Reads the layout's size from a payload of payloadLength bytes: a longer
  // payload's rest is skipped, a shorter one fails (-2).
  void Read(std::uint16_t id, RecordStream& in, std::uint32_t payloadLength);
  // Writes the record with its head; answers the bytes written. An optional
  // record not held writes nothing; a required one not held, or 0x3079 for
  // the version-3 layouts, fails (-3).
  std::uint32_t Write(std::uint16_t id, RecordStream& out, bool version3Layouts) const;

 private:
  std::uint32_t mask_ = 0;
  std::vector<FixedRecord> records_;
};

}  // namespace mavo::ovmavo::oldformat
