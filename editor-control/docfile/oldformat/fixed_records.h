#pragma once
// The fixed-size records of the older format (settings records, font records,
// table slots, box records, side-stream records), each decoded field by field
// through its layout: integers little-endian, bit fields split out of their
// flag bytes, reserved bytes and the byte after a flag byte dropped on
// reading and written as 0.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo::oldformat {

class ByteCursor;

enum class FixedLayoutId : std::uint8_t {
  kPaper3061,
  kPageFormat3062,
  kSettings3069,
  kSettings306A,
  kSettings306B,
  kSettings306C,
  kCharSetHead3071,  // also 0x3073
  kCharSetStrings3072,  // also 0x3074
  kSettings3079,
  kLineBreakSets3081,
  kLinePitches30B9,
  kPositions30C1,
  kPositions30C2,
  kMarkTags30D1,
  kSettings3141,
  kOldFont,
  kPageStyleSlotV3,
  kPageStyleSlotV4,
  kStyleSlot,
  kBoxRecordA,
  kBoxRecordB,
  kSideRecord21,
  kSideRecord22,
  kSideRecord13,
  kSideRecord23,  // also stream 24
  kCount
};

// One decoded field: an integer (a bit field, a byte, a 16- or 32-bit value)
// or a run of raw bytes, at its offset in the record.
struct FixedField {
  enum class Kind : std::uint8_t { kSigned16, kUnsigned16, kUnsigned32, kByte, kBits, kRaw };
  Kind kind = Kind::kByte;
  std::uint16_t offset = 0;
  std::uint16_t size = 1;      // bytes the field's carrier takes (the raw run's length)
  std::uint8_t firstBit = 0;   // bit fields: inside the carrier
  std::uint8_t width = 0;
  std::uint8_t keepShift = 0;  // a bit field kept at this shift instead of 0
};

struct FixedLayout {
  FixedLayoutId id;
  std::size_t size;
  std::vector<FixedField> fields;
};

[[nodiscard]] const FixedLayout& GetFixedLayout(FixedLayoutId id);

// A record decoded through one layout: an integer per non-raw field and the
// bytes of every raw run, in layout order.
class FixedRecord {
 public:
  explicit FixedRecord(FixedLayoutId id);

  [[nodiscard]] FixedLayoutId Id() const { return id_; }
  // The integer field at offset (and first bit); 0 for none.
  [[nodiscard]] std::int32_t Value(std::size_t offset, std::uint8_t firstBit = 0) const;
  // False when no integer field starts there.
  [[nodiscard]] bool SetValue(std::size_t offset, std::int32_t value, std::uint8_t firstBit = 0);
  // For writers whose offsets are the layout's own constants: a miss there is
  // a fault of the writer, never of a file.
  void Put(std::size_t offset, std::int32_t value, std::uint8_t firstBit = 0);
  // The raw run at offset; empty for none.
  [[nodiscard]] std::span<const std::uint8_t> Raw(std::size_t offset) const;
  [[nodiscard]] std::span<std::uint8_t> Raw(std::size_t offset);
  [[nodiscard]] const std::vector<std::int32_t>& Values() const { return values_; }

  // The layout's bytes from a buffer the caller checked; 0 when fewer than
  // the layout's size are available (the record is then untouched).
  std::size_t Decode(const std::uint8_t* bytes, std::size_t available);
  // Writes the layout's size of bytes (reserved and pad bytes 0).
  std::size_t Encode(std::uint8_t* out) const;

 private:
  [[nodiscard]] int FieldIndex(std::size_t offset, std::uint8_t firstBit, bool raw) const;

  FixedLayoutId id_;
  std::vector<std::int32_t> values_;
  std::vector<std::uint8_t> raw_;
  // Per field: its place in values_ or raw_.
  std::vector<std::uint32_t> slots_;
};

// The two packed words the frame conversion keeps beside a box record of the
// second form, taken when it is written: the i16 at the tail's +6 and the
// tail's second three-byte run as a 24-bit little-endian value.
struct BoxPackedWords {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};
[[nodiscard]] BoxPackedWords PackedWordsOf(const FixedRecord& box);

// Reads exactly the layout's size; 0 (record untouched) when fewer bytes come.
[[nodiscard]] std::size_t ReadFixedRecord(platform::Stream& stream, FixedRecord& record);
// Answers the bytes written, which the caller compares with the layout's size.
[[nodiscard]] std::size_t WriteFixedRecord(platform::Stream& stream, const FixedRecord& record, std::size_t& written);
// Table slots and box records from memory the caller holds whole.
std::size_t DecodeSlot(ByteCursor& in, FixedRecord& record);
std::size_t EncodeSlot(ByteCursor& out, const FixedRecord& record);
std::size_t DecodeBoxRecord(ByteCursor& in, FixedRecord& record);
std::size_t EncodeBoxRecord(ByteCursor& out, const FixedRecord& record);

}  // namespace mavo::ovmavo::oldformat
