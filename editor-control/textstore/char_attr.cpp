/*
 * Turns character records into their stored bytes and back, and edits the packed switches in
 * decoration and flags. Encoding and decoding use the same byte offsets, 0 to 39, so a field moved
 * in one must move in the other. The setters change only their own bit group and raise bit 31, on
 * which IsDefault relies: with that bit clear it compares no fields.
 */
#include "editor-control/textstore/char_attr.h"

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {

void EncodeCharAttr(const CharAttr& a, std::uint8_t out[kCharAttrSize]) {
  PutLE16(out + 0, a.charStyleKey);
  PutLE16(out + 2, a.charSize);
  PutLE16(out + 4, a.fontId);
  PutLE16(out + 6, a.rotateAngle);
  out[8] = a.horzRatio;
  out[9] = a.vertRatio;
  out[10] = static_cast<std::uint8_t>(a.slantHAngle);
  out[11] = static_cast<std::uint8_t>(a.slantVAngle);
  out[12] = a.boldEdge;
  out[13] = a.openFaceEdge;
  out[14] = a.openFacePattern;
  out[15] = a.pattern;
  PutLE16(out + 16, a.decoration);
  PutLE16(out + 18, a.shadow);
  PutLE16(out + 20, static_cast<std::uint16_t>(a.charSpace));
  PutLE16(out + 22, static_cast<std::uint16_t>(a.baseShift));
  PutLE32(out + 24, a.charColor);
  PutLE32(out + 28, a.decoColor);
  PutLE32(out + 32, a.shadowColor);
  PutLE32(out + 36, a.flags);
}

CharAttr DecodeCharAttr(const std::uint8_t in[kCharAttrSize]) {
  CharAttr a;
  a.charStyleKey = GetLE16(in + 0);
  a.charSize = GetLE16(in + 2);
  a.fontId = GetLE16(in + 4);
  a.rotateAngle = GetLE16(in + 6);
  a.horzRatio = in[8];
  a.vertRatio = in[9];
  a.slantHAngle = static_cast<std::int8_t>(in[10]);
  a.slantVAngle = static_cast<std::int8_t>(in[11]);
  a.boldEdge = in[12];
  a.openFaceEdge = in[13];
  a.openFacePattern = in[14];
  a.pattern = in[15];
  a.decoration = GetLE16(in + 16);
  a.shadow = GetLE16(in + 18);
  a.charSpace = static_cast<std::int16_t>(GetLE16(in + 20));
  a.baseShift = static_cast<std::int16_t>(GetLE16(in + 22));
  a.charColor = GetLE32(in + 24);
  a.decoColor = GetLE32(in + 28);
  a.shadowColor = GetLE32(in + 32);
  a.flags = GetLE32(in + 36);
  return a;
}

void EncodeCharAttrs(const CharAttr* a, std::size_t n, std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) EncodeCharAttr(a[i], out + i * kCharAttrSize);
}

void DecodeCharAttrs(const std::uint8_t* in, std::size_t n, CharAttr* out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = DecodeCharAttr(in + i * kCharAttrSize);
}

void FillDefaultCharAttrs(CharAttr* dst, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) dst[i] = kDefaultCharAttr;
}

void SetPositionSwitchOnRecords(CharAttr* records, int type, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    CharAttr& r = records[i];
    // The old two bits go first, so a type outside 1 to 3 leaves them zero and bit 31 as it was;
    // type 2 on zero flags gives 0x80020000.
    r.flags &= ~(3u << 16);
    if (type >= 1 && type <= 3) r.flags |= (static_cast<std::uint32_t>(type) << 16) | kCharAttrMayDiffer;
  }
}

bool CharAttrRef::IsDefault(const CharAttr& a) {
  if ((a.flags & kCharAttrMayDiffer) == 0) return true;
  // Bit 31 itself is not a difference: a marked record whose fields all hold their unset values
  // still counts as default.
  CharAttr plain = a;
  plain.flags &= ~kCharAttrMayDiffer;
  return plain == kDefaultCharAttr;
}

int CharAttrRef::GivenDecoration(const CharAttr& a, int which) {
  if (which < 0 || which > 3 || (a.flags & (1u << (4 + which))) == 0) return -1;
  // Kind 2 sits in bits 8 to 11 under flag bit 6, so decoration 0x0300 with that bit set answers
  // 3.
  return (a.decoration >> (4 * which)) & 0xF;
}

// which must be 0 to 3. Its flag bit is raised for kind 0 too, so an explicit zero differs from
// not given.
void CharAttrRef::SetDecoration(int which, int kind) {
  const unsigned shift = 4u * static_cast<unsigned>(which);
  a_.decoration = static_cast<std::uint16_t>((a_.decoration & ~(0xFu << shift)) | ((static_cast<unsigned>(kind) & 0xFu) << shift));
  a_.flags |= (1u << (4 + which)) | kCharAttrMayDiffer;
}

void CharAttrRef::SetSwitch(int shift, unsigned value) {
  a_.flags = (a_.flags & ~(3u << shift)) | ((value & 3u) << shift) | kCharAttrMayDiffer;
}

}  // namespace mavo::ovmavo
