#pragma once
// The attribute group: [tag][payload length][payload], big-endian, the unit
// in which every style record is written. Holds the header helpers, the
// delta-group writer and reader that the layout codecs drive, the group
// sequence loop and the stored style name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "editor-control/attributes/big_endian_cursor.h"

namespace mavo::ovmavo {

class CKeyedBlobList;
class CKeptGroupList;

inline constexpr std::uint16_t kEndGroupTag = 0xFFFF;
inline constexpr std::size_t kGroupHeaderSize = 4;
inline constexpr std::size_t kMaxGroupPayload = 0xFFFF;
inline constexpr int kGroupOutOfMemory = -7;
inline constexpr int kGroupReadError = -2;

// The buffers records are built and read in.
inline constexpr std::size_t kStyleFormatBufferSize = 1024;
inline constexpr std::size_t kPageStyleBufferSize = 4096;
// Name buffers in units, terminating NUL included: the chunk readers' and the
// undo name blocks'.
inline constexpr std::size_t kStyleNameUnits = 33;
inline constexpr std::size_t kUndoNameUnits = 256;

// The newest format version; it selects the 32-bit group variants.
inline constexpr int kCurrentFormatVersion = 6;

struct GroupHeader {
  std::uint16_t tag;
  std::uint16_t length;
};

// The two list slots of every record holder; both start empty.
struct GroupListSlots {
  std::unique_ptr<CKeptGroupList> whole;
  std::unique_ptr<CKeyedBlobList> tails;

  GroupListSlots();
  ~GroupListSlots();
  GroupListSlots(GroupListSlots&&) noexcept;
  GroupListSlots& operator=(GroupListSlots&&) noexcept;
};

[[nodiscard]] int ReadGroupHeader(GroupHeader& header, BigEndianReader& in);
[[nodiscard]] int WriteGroupHeader(BigEndianWriter& out, const GroupHeader& header);
[[nodiscard]] int WriteEndGroup(BigEndianWriter& out);

// How a value sits in the stream. Two-byte values of 32-bit fields are their
// low 16 bits; on reading they are sign- or zero-extended. The Unset kinds
// write an unset 32-bit value as FFFF and read FFFF back as unset.
enum class ValueWidth : std::uint8_t { k1, k2, k2Signed, k2Zero, k4, k2UnsetZero, k2UnsetSigned };

// What a tri-state switch or a conditional field becomes when the group does
// not carry it.
enum class Absent : std::uint8_t { kKeep, kUnset };

inline constexpr std::uint8_t kUnsetByte = 255;
inline constexpr std::int32_t kUnsetInt = 0x7FFFFFFF;

// Writes one delta group. The layout calls Pair / Flags to open the next
// pair or flag byte, Bit(cond) for each bit in order, and Value for the
// values a set bit announces. Finish leaves the group out when it carries
// nothing and has no kept tail.
class DeltaGroupWriter {
 public:
  static constexpr bool kWriting = true;

  DeltaGroupWriter(BigEndianWriter& out, std::uint16_t tag);

  void Pair();
  void Flags();
  [[nodiscard]] bool Bit(bool set);
  template <class A, class B>
  void Switch(bool present, const A& from, B& /*into*/, Absent /*absent*/) {
    SwitchBit(present, from != 0);
  }
  template <class F>
  void Value(const F& field, ValueWidth width) {
    PutValue(static_cast<std::uint32_t>(static_cast<std::int64_t>(field)), width);
  }
  void Bytes(const std::uint8_t* data, std::size_t count) { out_.PutBytes(data, count); }
  template <class F, class U>
  void Unset(const F& /*field*/, U /*value*/) {}
  [[nodiscard]] int Version() const { return 0; }

  // Appends the kept tail of the tag, then writes the header or leaves the
  // group out. force writes the group even with nothing set. 1, or 0 when
  // the output ran out of room.
  [[nodiscard]] int Finish(const CKeyedBlobList* tails, std::size_t& size, bool force = false);

 private:
  void SwitchBit(bool present, bool value);
  void PutValue(std::uint32_t value, ValueWidth width);

  BigEndianWriter& out_;
  std::uint16_t tag_;
  std::size_t start_;
  std::size_t pairPos_ = 0;
  int pairBit_ = 0;
  std::uint8_t pairPresence_ = 0;
  std::uint8_t pairValues_ = 0;
  std::size_t flagPos_ = 0;
  int flagBit_ = 0;
  std::uint8_t flags_ = 0;
  bool any_ = false;
};

// Reads one delta group's payload with the same layout calls. A value that
// would run past the payload fails the group; bytes after the last value are
// the group tail.
class DeltaGroupReader {
 public:
  static constexpr bool kWriting = false;

  DeltaGroupReader(std::span<const std::uint8_t> payload, std::uint16_t tag, int version = kCurrentFormatVersion);

  void Pair();
  void Flags();
  [[nodiscard]] bool Bit(bool /*set*/);
  template <class A, class B>
  void Switch(bool /*present*/, const A& /*from*/, B& into, Absent absent) {
    bool value = false;
    if (NextSwitch(value)) {
      into = static_cast<B>(value ? 1 : 0);
    } else if (absent == Absent::kUnset) {
      into = static_cast<B>(kUnsetByte);
    }
  }
  template <class F>
  void Value(F& field, ValueWidth width) {
    std::int64_t v = 0;
    if (GetValue(v, width)) field = static_cast<F>(v);
  }
  // A short group reads as zero; Finish answers the reader's state.
  void Bytes(std::uint8_t* data, std::size_t count) { static_cast<void>(in_.GetBytes(data, count)); }
  template <class F, class U>
  void Unset(F& field, U value) {
    field = static_cast<F>(value);
  }
  [[nodiscard]] int Version() const { return version_; }

  // Keeps the tail under the tag when a slot is given; consumed is the whole
  // payload. 1, or 0 when a value ran past the payload or the tail could not
  // be kept.
  [[nodiscard]] int Finish(std::unique_ptr<CKeyedBlobList>* tailSlot, std::size_t& consumed);

 private:
  [[nodiscard]] bool NextSwitch(bool& value);
  [[nodiscard]] bool GetValue(std::int64_t& value, ValueWidth width);

  BigEndianReader in_;
  std::span<const std::uint8_t> payload_;
  std::uint16_t tag_;
  int version_;
  std::uint8_t presence_ = 0;
  std::uint8_t values_ = 0;
  int pairBit_ = 0;
  std::uint8_t flags_ = 0;
  int flagBit_ = 0;
};

// The commonest bit: a field written when it differs from the base.
template <class V, class F>
void DeltaField(V& v, F& field, const std::remove_const_t<F>& base, ValueWidth width) {
  if (v.Bit(field != base)) v.Value(field, width);
}

// A field written when it is not its unset value; absent on reading, it is
// set unset again.
template <class V, class F>
void SetField(V& v, F& field, std::remove_const_t<F> unset, ValueWidth width, Absent absent = Absent::kKeep) {
  if (v.Bit(field != unset)) {
    v.Value(field, width);
  } else if (absent == Absent::kUnset) {
    v.Unset(field, unset);
  }
}

// Answers of a record's group dispatcher.
enum class GroupResult : std::uint8_t { kDecoded, kFailed, kUnknown };

// What a record decoder does with a group whose tag it does not know.
enum class UnknownGroup : std::uint8_t { kEndDecoding, kSkip };

template <class Dispatch>
[[nodiscard]] int DecodeGroupSequence(std::span<const std::uint8_t> input, UnknownGroup unknown, std::size_t& consumed,
                        Dispatch&& dispatch);

// The stored name: a 16-bit count of units including the NUL, then the units.
// EncodeStyleName reports 2 + 2 x count, or 0 when the output is full.
[[nodiscard]] std::size_t EncodeStyleName(BigEndianWriter& out, std::u16string_view name);
// Refuses (-2) a count of 0, a count above capacity (units, NUL included) or
// a count the input does not hold; the name is taken up to its first NUL.
[[nodiscard]] int DecodeStyleName(BigEndianReader& in, std::size_t capacity, std::u16string& name, std::size_t& size);

// --- implementation of the sequence loop -----------------------------------

template <class Dispatch>
[[nodiscard]] int DecodeGroupSequence(std::span<const std::uint8_t> input, UnknownGroup unknown, std::size_t& consumed,
                        Dispatch&& dispatch) {
  consumed = 0;
  BigEndianReader in(input);
  while (in.Position() < input.size()) {
    GroupHeader header{};
    if (ReadGroupHeader(header, in) != 1) return 0;
    if (header.tag == kEndGroupTag) {
      consumed = in.Position();
      return header.length == 0 ? 1 : 0;
    }
    if (header.length > in.Remaining()) return 0;
    auto payload = input.subspan(in.Position(), header.length);
    const GroupResult result = dispatch(header.tag, payload);
    if (result == GroupResult::kFailed) return 0;
    if (result == GroupResult::kUnknown && unknown == UnknownGroup::kEndDecoding) {
      consumed = input.size();
      return 1;
    }
    static_cast<void>(in.Skip(header.length));  // the length was checked against what remains
    consumed = in.Position();
  }
  // Every writer ends the sequence with its end group: without one the data
  // was cut short, and what it held would be lost at the next save.
  return 0;
}

}  // namespace mavo::ovmavo
