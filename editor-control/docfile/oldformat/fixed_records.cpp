/*
 * Describes each fixed-size record as a list of fields and runs one shared decoder and encoder
 * over that list. LayoutBuilder turns the descriptions into offsets, GetFixedLayout keeps the
 * finished layouts, and a FixedRecord gives every field a slot in its integer or raw storage.
 * Decode and Encode walk the same fields, so a change to a description alters reading and writing
 * together. The stream and cursor functions at the end only move whole records in and out. Callers
 * name a field by its byte offset, so moving a field in a layout also means changing those
 * callers.
 */
#include "editor-control/docfile/oldformat/fixed_records.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using Kind = FixedField::Kind;

// A bit field by its lowest bit and its width. The keepShift moves the value in memory only: {10,
// 2, 2} takes bits 10 and 11 and holds them shifted left by 2, so stored bits 3 are held as 12.
struct BitSpec {
  std::uint8_t first;
  std::uint8_t width;
  std::uint8_t keepShift = 0;
};

// Lays fields out one after another from offset 0.
class LayoutBuilder {
 public:
  LayoutBuilder& I16(int n = 1) { return Repeat(Kind::kSigned16, 2, n); }
  LayoutBuilder& U16(int n = 1) { return Repeat(Kind::kUnsigned16, 2, n); }
  LayoutBuilder& U32(int n = 1) { return Repeat(Kind::kUnsigned32, 4, n); }
  LayoutBuilder& Byte(int n = 1) { return Repeat(Kind::kByte, 1, n); }
  // A run is a single field whose size is its length, unlike the other calls, where n makes n
  // separate fields.
  LayoutBuilder& Raw(std::uint16_t n) {
    fields_.push_back({Kind::kRaw, at_, n, 0, 0, 0});
    at_ = static_cast<std::uint16_t>(at_ + n);
    return *this;
  }
  // Moves the offset without adding a field. Decode therefore passes over these bytes, and Encode
  // leaves them at the 0 it filled the buffer with.
  LayoutBuilder& Reserved(std::uint16_t n) {
    at_ = static_cast<std::uint16_t>(at_ + n);
    return *this;
  }
  // A flag byte split into bit fields; with pad the byte after it is 0.
  LayoutBuilder& Flags(std::initializer_list<BitSpec> bits, bool pad = true) {
    Carrier(1, bits);
    return Reserved(pad ? 1 : 0);
  }
  // Four bools in bits 0-3.
  LayoutBuilder& FourFlags(bool pad = true) { return Flags({{0, 1}, {1, 1}, {2, 1}, {3, 1}}, pad); }
  LayoutBuilder& Bits16(std::initializer_list<BitSpec> bits) { return Carrier(2, bits); }
  template <typename Unit>
  LayoutBuilder& Times(int n, Unit unit) {
    for (int i = 0; i < n; ++i) unit(*this);
    return *this;
  }
  // Moves only the field list away. The offset stays, so Size does not depend on whether Take was
  // called before it.
  [[nodiscard]] std::vector<FixedField> Take() { return std::move(fields_); }
  [[nodiscard]] std::size_t Size() const { return at_; }

 private:
  LayoutBuilder& Repeat(Kind kind, std::uint16_t size, int n) {
    for (int i = 0; i < n; ++i) {
      fields_.push_back({kind, at_, size, 0, 0, 0});
      at_ = static_cast<std::uint16_t>(at_ + size);
    }
    return *this;
  }
  // All bit fields of one carrier get the same offset, and the offset moves on once, after the
  // loop. That is why looking up a bit field needs its first bit as well as its offset.
  LayoutBuilder& Carrier(std::uint16_t size, std::initializer_list<BitSpec> bits) {
    for (const BitSpec& b : bits) fields_.push_back({Kind::kBits, at_, size, b.first, b.width, b.keepShift});
    at_ = static_cast<std::uint16_t>(at_ + size);
    return *this;
  }

  std::vector<FixedField> fields_;
  std::uint16_t at_ = 0;
};

// Shared units.
void Pair16(LayoutBuilder& b) { b.I16(2); }
void QuadPair(LayoutBuilder& b) { b.I16(8); }
void FlagValue(LayoutBuilder& b) { b.Flags({{0, 1}, {1, 2}}).I16(); }
void Head16(LayoutBuilder& b) { b.Flags({{0, 4}, {4, 1}, {5, 2}}).I16(6).Reserved(2); }
void LayoutBlock(LayoutBuilder& b) {
  b.Times(3, Pair16).Times(1, Pair16).Times(1, FlagValue).Times(2, Pair16).Times(1, QuadPair).FourFlags().Reserved(18);
}
void HeadedLayoutBlock(LayoutBuilder& b) {
  b.Times(1, Head16).Times(4, Pair16).Times(1, FlagValue).Times(1, Pair16).Times(1, QuadPair).FourFlags().Reserved(6);
}
void Entry24(LayoutBuilder& b) { b.I16(2).Times(1, QuadPair).I16(2); }
void TextItem(LayoutBuilder& b) { b.Flags({{0, 2}, {2, 2}}).Raw(51).Reserved(1); }
void TextGroup(LayoutBuilder& b) { b.I16().Times(4, TextItem); }
void SlotHead(LayoutBuilder& b) { b.FourFlags().Reserved(4).Raw(34); }
void PageStylePart(LayoutBuilder& b) {
  b.Times(1, Head16).Times(4, Pair16).Times(1, FlagValue).Times(2, Pair16).Times(1, QuadPair).FourFlags().Reserved(102);
  b.Times(2, TextGroup);
}
void LineSpec(LayoutBuilder& b) {
  // The middle field is kept at shift 2: the word 0x0C05 gives 5 for bits 0 to 9, and 12, not 3,
  // for bits 10 and 11.
  b.Bits16({{0, 10}, {10, 2, 2}, {12, 4}});
  b.Flags({{0, 7}, {7, 1}}, false).Flags({{0, 2}, {2, 6}}, false);
  b.Bits16({{0, 10}, {10, 4}, {14, 1}}).I16(2).U32(2).I16(7).I16().Reserved(2);
}
void BoxTexts(LayoutBuilder& b) { b.I16().Raw(8).Raw(32).Raw(72).Raw(128); }
void BoxTable(LayoutBuilder& b) {
  b.U16().I16(3).U16().Reserved(6);
  // The entries are packed with no alignment gap: entry i starts at 16 + 6 * i within the table,
  // its 32-bit value two bytes later. 104 entries take 624 bytes, which makes the table 640.
  for (int i = 0; i < 104; ++i) b.U16().U32();
}
// The tail takes 32 + 36 + 242 + 4 + 2 + 640 = 956 bytes and starts at offset 96 in both box
// layouts. PackedWordsOf has that 96 and two offsets of the first row written out, so they must
// change together.
void BoxTail(LayoutBuilder& b) {
  b.I16().Reserved(2).I16(2).Raw(3).Reserved(1).Raw(3).Reserved(1).Reserved(16);
  b.Times(1, LineSpec).Times(1, BoxTexts).Reserved(4).I16().Times(1, BoxTable);
}

// A size of 0 marks a layout whose parts do not add up. Decode and ReadFixedRecord then answer 0
// for it.
FixedLayout Build(FixedLayoutId id, std::size_t size, void (*describe)(LayoutBuilder&)) {
  LayoutBuilder b;
  describe(b);
  // A layout that does not add up to its size is a fault of this file.
  return {id, b.Size() == size ? size : 0, b.Take()};
}

// The entries must stand in the order of the FixedLayoutId values, because GetFixedLayout indexes
// this array by the number of the id and does not compare the id stored in the entry.
std::array<FixedLayout, static_cast<std::size_t>(FixedLayoutId::kCount)> BuildAll() {
  using Id = FixedLayoutId;
  return {{
      Build(Id::kPaper3061, 16, Head16),
      Build(Id::kPageFormat3062, 64, LayoutBlock),
      Build(Id::kSettings3069, 16, [](LayoutBuilder& b) { b.I16(4).Flags({{0, 1}, {1, 1}}).Reserved(6); }),
      Build(Id::kSettings306A, 16,
            [](LayoutBuilder& b) { b.Flags({{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}}).Raw(12).Reserved(2); }),
      Build(Id::kSettings306B, 16,
            [](LayoutBuilder& b) {
              b.Flags({{0, 1}, {1, 1}, {2, 1}}).I16().Reserved(4);
              b.Flags({{0, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}).Reserved(6);
            }),
      Build(Id::kSettings306C, 16, [](LayoutBuilder& b) { b.I16(2).Reserved(12); }),
      Build(Id::kCharSetHead3071, 10,
            [](LayoutBuilder& b) { b.I16().Times(4, [](LayoutBuilder& u) { u.Flags({{0, 2}, {2, 2}}); }); }),
      Build(Id::kCharSetStrings3072, 204, [](LayoutBuilder& b) { b.Raw(51).Raw(51).Raw(51).Raw(51); }),
      Build(Id::kSettings3079, 240, [](LayoutBuilder& b) { b.Times(9, Entry24).Reserved(24); }),
      Build(Id::kLineBreakSets3081, 124, [](LayoutBuilder& b) { b.Raw(60).I16().Raw(60).I16(); }),
      Build(Id::kLinePitches30B9, 16, [](LayoutBuilder& b) { b.I16(3).Reserved(10); }),
      Build(Id::kPositions30C1, 34, [](LayoutBuilder& b) { b.Raw(32).Byte(2); }),
      Build(Id::kPositions30C2, 13, [](LayoutBuilder& b) { b.Raw(12).Byte(); }),
      Build(Id::kMarkTags30D1, 684, [](LayoutBuilder& b) { b.Times(9, [](LayoutBuilder& u) { u.U32().I16(4).Raw(64); }); }),
      Build(Id::kSettings3141, 26, [](LayoutBuilder& b) { b.I16().U16(7).Raw(8).I16(); }),
      Build(Id::kOldFont, 64,
            [](LayoutBuilder& b) { b.I16(2).Byte(2).I16().Byte(4).I16(4).Byte(2).Reserved(10).Raw(32); }),
      Build(Id::kPageStyleSlotV3, 640, [](LayoutBuilder& b) { b.Times(1, SlotHead).Times(1, PageStylePart); }),
      Build(Id::kPageStyleSlotV4, 912,
            [](LayoutBuilder& b) {
              // The first 640 bytes are built from the same two parts as the V3 slot, so an offset
              // in that range names the same field in both versions. The rest is 16 + 216 + 40 =
              // 272 bytes, 912 in all.
              b.Times(1, SlotHead).Times(1, PageStylePart).Reserved(16).Times(9, Entry24).Reserved(12 + 16 + 12);
            }),
      Build(Id::kStyleSlot, 128,
            [](LayoutBuilder& b) {
              b.Flags({{0, 1}, {1, 1}, {2, 1}}).Reserved(4).Raw(34).Times(1, Pair16).Raw(4);
              // The first flag byte, at offset 48, has its pad byte. The second, at 50, has none,
              // because byte 51 is a field of its own.
              b.Flags({{0, 1}, {1, 1}, {2, 2}}).Flags({{0, 1}, {1, 2}}, false).Byte().I16().Reserved(2).Raw(8);
              b.FourFlags().Reserved(6).Times(1, QuadPair).Raw(2).Reserved(38);
            }),
      Build(Id::kBoxRecordA, 1052,
            [](LayoutBuilder& b) { b.I16(10).Reserved(12).Times(1, HeadedLayoutBlock).Times(1, BoxTail); }),
      Build(Id::kBoxRecordB, 1052,
            [](LayoutBuilder& b) {
              // Form A puts 32 bytes before the 64-byte block and nothing after it; this form puts
              // 16 before and 16 after. Both reach 96 where the tail begins.
              b.I16(7).Byte(2).Times(1, HeadedLayoutBlock).I16(6).FourFlags().Raw(2).Times(1, BoxTail);
            }),
      Build(Id::kSideRecord21, 26,
            [](LayoutBuilder& b) {
              b.I16(4).Byte().Reserved(1).I16(2).Byte(2);
              b.Byte().Reserved(1).I16().Byte().Reserved(1).I16();
              // These two flag bytes sit side by side at offsets 24 and 25. A pad byte after
              // either would take the record past its 26 bytes.
              b.Flags({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, false).Flags({{0, 1}}, false);
            }),
      Build(Id::kSideRecord22, 16,
            [](LayoutBuilder& b) { b.I16(6).Flags({{0, 1}}, false).Flags({{0, 1}, {4, 1}}, false).Reserved(2); }),
      Build(Id::kSideRecord13, 476,
            [](LayoutBuilder& b) { b.U16().I16(2).Raw(50).U16().Reserved(2).U32(5).Raw(256).Raw(128).I16(6); }),
      Build(Id::kSideRecord23, 16, [](LayoutBuilder& b) { b.I16(8); }),
  }};
}

// Reads the whole unit that holds a bit field: a 16-bit word for size 2, otherwise one byte.
std::uint32_t Carrier(const std::uint8_t* p, std::uint16_t size) { return size == 2 ? GetLE16(p) : p[0]; }

}  // namespace

// The layouts are built on the first call and live until the program ends, so the returned
// reference can be kept. The id must be a real layout: kCount is one past the last entry, and the
// index is not checked.
const FixedLayout& GetFixedLayout(FixedLayoutId id) {
  static const auto layouts = BuildAll();
  return layouts[static_cast<std::size_t>(id)];
}

// Starts with every integer and raw byte at 0. A slot is an index into values_ for an integer
// field but a byte offset into raw_ for a run: the four 51-byte runs of kCharSetStrings3072 get
// slots 0, 51, 102 and 153.
FixedRecord::FixedRecord(FixedLayoutId id) : id_(id) {
  for (const FixedField& f : GetFixedLayout(id).fields) {
    if (f.kind == Kind::kRaw) {
      slots_.push_back(static_cast<std::uint32_t>(raw_.size()));
      raw_.resize(raw_.size() + f.size);
    } else {
      slots_.push_back(static_cast<std::uint32_t>(values_.size()));
      values_.push_back(0);
    }
  }
}

// The first bit counts only for bit fields; for a plain integer it is ignored. The raw argument
// keeps the two storages apart, so an integer lookup never returns a slot that points into raw_.
int FixedRecord::FieldIndex(std::size_t offset, std::uint8_t firstBit, bool raw) const {
  const auto& fields = GetFixedLayout(id_).fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FixedField& f = fields[i];
    if (f.offset != offset || (f.kind == Kind::kRaw) != raw) continue;
    if (f.kind == Kind::kBits && f.firstBit != firstBit) continue;
    return static_cast<int>(i);
  }
  return -1;
}

// A missing field and a stored 0 look the same here. An unsigned 32-bit field above 0x7FFFFFFF
// comes back negative, and the caller must cast it to get the stored bits.
std::int32_t FixedRecord::Value(std::size_t offset, std::uint8_t firstBit) const {
  const int i = FieldIndex(offset, firstBit, false);
  return i < 0 ? 0 : values_[slots_[static_cast<std::size_t>(i)]];
}

// The value is stored as given, without a range check, and Encode cuts it to the width of the
// field. A 2-bit field set to 5 answers 5 from Value but is written as 1.
bool FixedRecord::SetValue(std::size_t offset, std::int32_t value, std::uint8_t firstBit) {
  const int i = FieldIndex(offset, firstBit, false);
  if (i < 0) return false;
  values_[slots_[static_cast<std::size_t>(i)]] = value;
  return true;
}

void FixedRecord::Put(std::size_t offset, std::int32_t value, std::uint8_t firstBit) {
  // The call stands outside the assert because an assert is removed when NDEBUG is defined, and
  // the value must still be set then.
  [[maybe_unused]] const bool set = SetValue(offset, value, firstBit);
  assert(set && "no field of the layout at this offset");
}

// The span points into the record's own storage, so it must not outlive the record. Its length is
// fixed by the layout.
std::span<const std::uint8_t> FixedRecord::Raw(std::size_t offset) const {
  const int i = FieldIndex(offset, 0, true);
  if (i < 0) return {};
  const FixedField& f = GetFixedLayout(id_).fields[static_cast<std::size_t>(i)];
  return std::span<const std::uint8_t>(raw_).subspan(slots_[static_cast<std::size_t>(i)], f.size);
}

std::span<std::uint8_t> FixedRecord::Raw(std::size_t offset) {
  const int i = FieldIndex(offset, 0, true);
  if (i < 0) return {};
  const FixedField& f = GetFixedLayout(id_).fields[static_cast<std::size_t>(i)];
  return std::span<std::uint8_t>(raw_).subspan(slots_[static_cast<std::size_t>(i)], f.size);
}

std::size_t FixedRecord::Decode(const std::uint8_t* bytes, std::size_t available) {
  const FixedLayout& layout = GetFixedLayout(id_);
  // This one test covers every read below, since each field lies inside the size of the layout. It
  // comes before the first store, so a refused record keeps its old values.
  if (!bytes || layout.size == 0 || available < layout.size) return 0;
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FixedField& f = layout.fields[i];
    const std::uint8_t* p = bytes + f.offset;
    const std::uint32_t slot = slots_[i];
    switch (f.kind) {
      // The cast to 16 bits carries the sign: bytes FF FF become -1 here and 65535 in the unsigned
      // case below.
      case Kind::kSigned16: values_[slot] = static_cast<std::int16_t>(GetLE16(p)); break;
      case Kind::kUnsigned16: values_[slot] = GetLE16(p); break;
      case Kind::kUnsigned32: values_[slot] = static_cast<std::int32_t>(GetLE32(p)); break;
      case Kind::kByte: values_[slot] = p[0]; break;
      case Kind::kBits: {
        const std::uint32_t mask = (1u << f.width) - 1;
        values_[slot] = static_cast<std::int32_t>(((Carrier(p, f.size) >> f.firstBit) & mask) << f.keepShift);
        break;
      }
      case Kind::kRaw: std::memcpy(raw_.data() + slot, p, f.size); break;
    }
  }
  return layout.size;
}

std::size_t FixedRecord::Encode(std::uint8_t* out) const {
  const FixedLayout& layout = GetFixedLayout(id_);
  // The fill must come first. Reserved bytes get their 0 from it, and bit fields are ORed into
  // their carrier, so old buffer content would otherwise show through.
  std::memset(out, 0, layout.size);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FixedField& f = layout.fields[i];
    std::uint8_t* p = out + f.offset;
    const std::uint32_t slot = slots_[i];
    // The slot of a raw run is a byte offset into raw_, which may lie beyond the end of values_,
    // so it must not be used as an index there.
    const auto value = static_cast<std::uint32_t>(f.kind == Kind::kRaw ? 0 : values_[slot]);
    switch (f.kind) {
      case Kind::kSigned16:
      case Kind::kUnsigned16: PutLE16(p, static_cast<std::uint16_t>(value)); break;
      case Kind::kUnsigned32: PutLE32(p, value); break;
      case Kind::kByte: p[0] = static_cast<std::uint8_t>(value); break;
      case Kind::kBits: {
        const std::uint32_t mask = (1u << f.width) - 1;
        // Reverses the step in Decode: a held 12 with keepShift 2 becomes 3, and at first bit 10
        // that is 0x0C00. Reading the carrier back keeps the bits that earlier fields of the same
        // carrier have placed.
        const std::uint32_t bits = Carrier(p, f.size) | (((value >> f.keepShift) & mask) << f.firstBit);
        if (f.size == 2) {
          PutLE16(p, static_cast<std::uint16_t>(bits));
        } else {
          p[0] = static_cast<std::uint8_t>(bits);
        }
        break;
      }
      case Kind::kRaw: std::memcpy(p, raw_.data() + slot, f.size); break;
    }
  }
  return layout.size;
}

BoxPackedWords PackedWordsOf(const FixedRecord& box) {
  constexpr std::size_t kTail = 96;
  BoxPackedWords words;
  // The field is signed, so a negative value fills the upper half with ones: -1 becomes
  // 0xFFFFFFFF.
  words.first = static_cast<std::uint32_t>(box.Value(kTail + 6));
  const std::span<const std::uint8_t> run = box.Raw(kTail + 12);
  // The bytes 01 02 03 give 0x030201. For a layout without a three-byte run at this offset, second
  // stays 0.
  if (run.size() == 3) words.second = run[0] | (std::uint32_t{run[1]} << 8) | (std::uint32_t{run[2]} << 16);
  return words;
}

std::size_t ReadFixedRecord(platform::Stream& stream, FixedRecord& record) {
  const std::size_t size = GetFixedLayout(record.Id()).size;
  std::vector<std::uint8_t> buffer(size);
  std::uint32_t got = 0;
  // The count is compared as well as the status, because a read can succeed with fewer bytes. The
  // record is decoded only from a full buffer.
  if (size == 0 || platform::Failed(stream.Read(buffer.data(), static_cast<std::uint32_t>(size), &got)) || got != size) {
    return 0;
  }
  return record.Decode(buffer.data(), size);
}

std::size_t WriteFixedRecord(platform::Stream& stream, const FixedRecord& record, std::size_t& written) {
  written = 0;
  const std::size_t size = GetFixedLayout(record.Id()).size;
  std::vector<std::uint8_t> buffer(size);
  static_cast<void>(record.Encode(buffer.data()));  // always the layout's size
  std::uint32_t put = 0;
  // A failed write answers 0 and leaves written at 0. A short write is not treated as a failure:
  // its smaller count goes back to the caller.
  if (platform::Failed(stream.Write(buffer.data(), static_cast<std::uint32_t>(size), &put))) return 0;
  written = put;
  return written;
}

// The size passed as available is the layout's own, so Decode cannot notice a short buffer; the
// caller has to know that the whole slot is there. When Decode answers 0 the cursor stays where it
// was.
std::size_t DecodeSlot(ByteCursor& in, FixedRecord& record) {
  const std::size_t n = record.Decode(in.Here(), GetFixedLayout(record.Id()).size);
  in.Skip(n);
  return n;
}

std::size_t EncodeSlot(ByteCursor& out, const FixedRecord& record) {
  const std::size_t n = record.Encode(out.HereToWrite());
  // Encode works on a plain pointer and does not move the cursor, so the next slot would overwrite
  // this one without the skip.
  out.Skip(n);
  return n;
}

std::size_t DecodeBoxRecord(ByteCursor& in, FixedRecord& record) { return DecodeSlot(in, record); }
std::size_t EncodeBoxRecord(ByteCursor& out, const FixedRecord& record) { return EncodeSlot(out, record); }

}  // namespace mavo::ovmavo::oldformat
