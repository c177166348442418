/*
 * Turns the fixed heads of the older format into plain structs and back, one field at a time
 * through a ByteCursor, so struct padding never reaches the stored bytes. The decoders that take a
 * buffer check it once, before the destination is touched, and then read without further tests.
 * The encoders take no buffer size: the caller must have room for the constant they return. The
 * long element head is the short one plus 18 bytes, and both directions use the short-head
 * function for the first 12.
 */
#include "editor-control/docfile/oldformat/element_heads.h"

#include "editor-control/docfile/oldformat/byte_cursor.h"

namespace mavo::ovmavo::oldformat {

std::size_t DecodeElementHead(const std::uint8_t* bytes, std::size_t available, ElementHead& head) {
  if (!bytes || available < kElementHeadSize) return 0;
  ByteCursor in(bytes);
  head.marker = in.GetByte();
  head.headFlags = in.GetByte();
  head.length = in.GetUInt16();
  head.width = in.GetUInt16();
  head.kind = in.GetUInt16();
  // Bits outside the mask are dropped here and again on writing: a stored 0xFFFFFFFF is held as
  // 0x001FFF3F.
  head.flags = in.GetUInt32() & kElementFlagsMask;
  return kElementHeadSize;
}

std::size_t DecodeElementHeadEx(const std::uint8_t* bytes, std::size_t available, ElementHeadEx& head) {
  if (!bytes || available < kElementHeadExSize) return 0;
  ElementHeadEx out;
  static_cast<void>(DecodeElementHead(bytes, available, out.head));  // the length was checked above
  // The call above used a cursor of its own, so this one has to start at byte 12. The numbers in
  // the field names are offsets in the record: flags2 fills bytes 12 to 15, byte16 is next, and
  // extraLength ends the head at bytes 28 and 29.
  ByteCursor in(bytes + kElementHeadSize);
  out.flags2 = in.GetUInt32() & kElementFlags2Mask;
  out.byte16 = in.GetByte();
  out.byte17 = in.GetByte();
  out.value18 = in.GetInt16();
  out.value20 = in.GetInt16();
  out.value22 = in.GetInt16();
  out.value24 = in.GetInt16();
  out.value26 = in.GetInt16();
  out.extraLength = in.GetUInt16();
  head = out;
  return kElementHeadExSize;
}

std::size_t DecodePartHead(const std::uint8_t* bytes, std::size_t available, PartHead& head) {
  if (!bytes || available < kPartHeadSize) return 0;
  ByteCursor in(bytes);
  head.partMarker = in.GetByte();
  head.partFlags = in.GetByte();
  head.partLength = in.GetInt16();
  for (std::int16_t& v : head.values) v = in.GetInt16();
  return kPartHeadSize;
}

std::size_t DecodeShortHead(const std::uint8_t* bytes, std::size_t available, ShortHead& head) {
  if (!bytes || available < kShortHeadSize) return 0;
  ByteCursor in(bytes);
  head.shortKind = in.GetByte();
  // Byte 1 is not kept, and EncodeShortHead writes it as 0. Without the skip the length would be
  // read from offset 1 instead of 2.
  in.Skip(1);
  head.shortLength = in.GetInt16();
  return kShortHeadSize;
}

// Bit 15 chooses between two readings, and the fields of the other reading keep their defaults.
// 0xC078 is absolute with pointSize 120 and bit14 set; 0x0221 is relative with widthCode 1,
// heightCode 2 and twoThirds set.
SizeSpec DecodeSizeWord(std::uint16_t w) {
  SizeSpec size;
  size.absolute = (w & kSizeWordAbsolute) != 0;
  if (size.absolute) {
    size.pointSize = w & 0x0FFF;
    size.bit14 = (w & 0x4000) != 0;
  } else {
    size.widthCode = w & 0x0F;
    size.heightCode = (w >> 4) & 0x0F;
    size.bit8 = (w & 0x100) != 0;
    size.twoThirds = (w & 0x200) != 0;
  }
  return size;
}

std::size_t DecodeSizeWord(const std::uint8_t* bytes, std::size_t available, SizeSpec& size) {
  if (!bytes || available < kSizeWordSize) return 0;
  ByteCursor in(bytes);
  size = DecodeSizeWord(in.GetUInt16());
  return kSizeWordSize;
}

// Leaves the caller's cursor just after the 12 bytes, which EncodeElementHeadEx needs to go on
// with flags2.
std::size_t EncodeElementHead(const ElementHead& head, ByteCursor& out) {
  out.PutByte(head.marker);
  out.PutByte(head.headFlags);
  out.PutUInt16(head.length);
  out.PutUInt16(head.width);
  out.PutUInt16(head.kind);
  out.PutUInt32(head.flags & kElementFlagsMask);
  return kElementHeadSize;
}

std::size_t EncodeElementHead(const ElementHead& head, std::uint8_t* out) {
  ByteCursor cursor(out);
  return EncodeElementHead(head, cursor);
}

std::size_t EncodeElementHeadEx(const ElementHeadEx& head, std::uint8_t* bytes) {
  ByteCursor out(bytes);
  static_cast<void>(EncodeElementHead(head.head, out));  // always the 12 bytes
  out.PutUInt32(head.flags2 & kElementFlags2Mask);
  out.PutByte(head.byte16);
  out.PutByte(head.byte17);
  out.PutInt16(head.value18);
  out.PutInt16(head.value20);
  out.PutInt16(head.value22);
  out.PutInt16(head.value24);
  out.PutInt16(head.value26);
  out.PutUInt16(head.extraLength);
  return kElementHeadExSize;
}

std::size_t EncodePartHead(const PartHead& head, std::uint8_t* bytes) {
  ByteCursor out(bytes);
  out.PutByte(head.partMarker);
  out.PutByte(head.partFlags);
  out.PutInt16(head.partLength);
  for (std::int16_t v : head.values) out.PutInt16(v);
  return kPartHeadSize;
}

std::size_t EncodeShortHead(const ShortHead& head, std::uint8_t* bytes) {
  ByteCursor out(bytes);
  out.PutByte(head.shortKind);
  out.PutByte(0);
  out.PutInt16(head.shortLength);
  return kShortHeadSize;
}

std::size_t EncodeSmallRecord(const SmallRecord& record, std::uint8_t* bytes) {
  ByteCursor out(bytes);
  out.PutByte(record.byte0);
  out.PutByte(record.byte1);
  out.PutInt16(record.value2);
  out.PutInt16(record.value4);
  out.PutByte(record.flag ? 1 : 0);
  out.PutByte(0);
  return kSmallRecordSize;
}

}  // namespace mavo::ovmavo::oldformat
